// The Prism core on a real processor and editor, 400 x 300 on the desktop:
// its layout and colours, the tabs and the Flip through the window's peer,
// the parameter bindings and value texts, the JSON state, AUTO's debounce
// and job key, Reforge's pulse, the HQ toggle and the host's change
// gestures while the shared controls are rebound.
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"

#include "processor/forge/RdnaCoordinator.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GestureCounter.h"
#include "support/GraphicsRecorder.h"
#include "support/ImageDifference.h"
#include "ui/controls/OmbrixNoteDnaDiscreteControls.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/modulation/ModulatableKnob.h"
#include "ui/oscillators/VederIzurComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using Auto = VederIzurComponent::AutoMutateOverlayButton;

// Runs the prism panel inside a real editor and reads it back through its child controls, its
// paint calls, and the processor's parameters and state tree. childrenOf finds controls by type
// among the direct children, in child order, and most of the fixture's accessors build on it. A
// test calls make first, since the other helpers use the window and panel it creates. After that,
// ticks steps the panel by hand, while GuiHarness pumps real messages where delays matter. One
// test opens the full editor instead and does without the fixture's own panel.
template <class T>
std::vector<T*> childrenOf (juce::Component& parent)
{
    std::vector<T*> found;
    for (auto* c : parent.getChildren())
        if (auto* t = dynamic_cast<T*> (c))
            found.push_back (t);
    return found;
}

// Holds one panel on a plain 400 x 300 window beside the editor it was built with. The panel is
// given the processor and the editor, so it must not outlive them.
class PrismCore : public EditorTest
{
protected:
    VederIzurComponent& make (int osc = 1)
    {
        if (editor == nullptr)
            openEditor();
        // The window has to exist before another() runs, which adds the new panel to it, and it is
        // shown only once the panel is in place.
        window = std::make_unique<juce::Component>();
        window->setSize (400, 300);
        prism = another (osc);
        gui.show (*window);
        return *prism;
    }

    /** A further panel of the oscillator on the window (after make). */
    std::unique_ptr<VederIzurComponent> another (int osc = 1)
    {
        auto panel = std::make_unique<VederIzurComponent> (prismCoreSourcesOf (*processor, editor->getNoteDnaService()), *editor, osc, editor->getActivityClock());
        // The prefix carries the oscillator number into each id, so osc 2 binds OSC2_WARP_AMOUNT
        // and the rest of that set.
        const auto p = "OSC" + juce::String (osc) + "_";
        panel->setWarpParameterIds (p + "WARP_AMOUNT", p + "WARP_MODE");
        panel->setMutateParameterIds (p + "MUTATE_AMOUNT", p + "MUTATE_MODE", p + "MUTATE_SMF_DENSITY", p + "MUTATE_SMF_DECAY",
                                      p + "MUTATE_SMF_GAIN");
        panel->setBounds (0, 0, 400, 300);
        window->addAndMakeVisible (*panel);
        return panel;
    }

    void TearDown() override
    {
        // The order matters: the panel goes first, then its parent window, and only then does the
        // base class take down what the panel was built on.
        prism.reset();
        window.reset();
        EditorTest::TearDown();
    }

    // The id must belong to a child that exists, because the result is dereferenced unchecked.
    juce::Component& child (const juce::String& id) { return *prism->findChildWithID (id); }
    OmbrixNoteDnaDiscreteDropdown& warpBox() { return *childrenOf<OmbrixNoteDnaDiscreteDropdown> (*prism).front(); }
    OmbrixDropdown& mutateBox()
    {
        // The Note DNA dropdown also passes as an OmbrixDropdown, so it has to be skipped to reach
        // the Mutate box.
        for (auto* box : childrenOf<OmbrixDropdown> (*prism))
            if (dynamic_cast<OmbrixNoteDnaDiscreteDropdown*> (box) == nullptr)
                return *box;
        throw std::logic_error ("no mutate box");
    }
    std::vector<ModulatableKnob*> knobs() { return childrenOf<ModulatableKnob> (*prism); }
    /** The plain sliders: the Mutation Amount first, then the three shape rows. */
    std::vector<juce::Slider*> plainSliders()
    {
        std::vector<juce::Slider*> s;
        // Modulatable knobs are sliders too and are filtered out. The indices the tests use rest
        // on child order, so reordering the panel's children changes what [0] to [3] mean.
        for (auto* slider : childrenOf<juce::Slider> (*prism))
            if (dynamic_cast<ModulatableKnob*> (slider) == nullptr)
                s.push_back (slider);
        return s;
    }
    Auto& autoButton() { return *childrenOf<Auto> (*prism).front(); }
    juce::String uiJson() { return state().getProperty ("OSC1_PRISM_UI_JSON").toString(); }
    void setRaw (const juce::String& id, float value)
    {
        // value is in the parameter's own range, such as a mode index of 5, and is converted
        // because setValueNotifyingHost takes 0..1.
        auto* p = processor->parameters.getParameter (id);
        p->setValueNotifyingHost (p->convertTo0to1 (value));
    }
    void ticks (int n)
    {
        // Calls the callback directly without running the message loop, so work that waits on a
        // timer or a posted message does not happen here. Tests pump for that.
        for (int i = 0; i < n; ++i)
            prism->timerCallback();
    }

    std::unique_ptr<juce::Component> window;
    std::unique_ptr<VederIzurComponent> prism;
};

TEST_F (PrismCore, LaysItsPartsOutAt400x300)
{
    auto& p = make();
    EXPECT_EQ (p.getPreviewRect(), juce::Rectangle<float> (7, 28, 386, 203));
    const auto hex = p.getPrismBounds();
    EXPECT_NEAR (hex.getCentreX(), 200.0f, 0.01f);
    EXPECT_NEAR (hex.getCentreY(), 129.0f, 0.01f);
    EXPECT_NEAR (hex.getWidth(), 2.0f * 94.95f, 0.05f) << "radius 0.45 x 211, points left and right";

    const std::pair<const char*, juce::Rectangle<int>> rows[] = {
        { "VederIzur.Audition", { 12, 34, 22, 22 } },
        { "VederIzur.Reforge", { 366, 34, 22, 22 } },
        { "VederIzur.Quality", { 12, 203, 22, 22 } },
        { "VederIzur.DNAFluxToggle", { 366, 203, 22, 22 } },
    };
    for (const auto& [id, bounds] : rows)
        EXPECT_EQ (child (id).getBounds(), bounds) << id;
    EXPECT_EQ (warpBox().getBounds(), juce::Rectangle<int> (144, 240, 112, 17));
    EXPECT_EQ (mutateBox().getBounds(), juce::Rectangle<int> (144, 240, 112, 17));
    // The two probes lie on either side of the middle at x = 200: 8 must give tab 0 and 201 tab 1.
    for (auto* tab : { "WARP", "MUTATE" })
        EXPECT_EQ (p.tabAtPosition (tab[0] == 'W' ? 8.0f : 201.0f, 8.0f), tab[0] == 'W' ? 0 : 1);

    // MUTATE with a mode that has shape rows: four knobs in a row at y 265.
    p.setAspect (1);
    // The mode decides which shape rows exist, so it is picked before the sliders are looked up.
    // The synchronous notification has the layout ready by the next line.
    mutateBox().setSelectedItemIndex (3, juce::sendNotificationSync);
    auto sliders = plainSliders();
    ASSERT_EQ (sliders.size(), 4u);
    // Each knob is 28 px wide with 6 px between, a step of 34. The row runs from 135 to 265 and is
    // centred on x = 200.
    const int xs[] = { 135, 169, 203, 237 };
    for (size_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE (sliders[i]->isVisible());
        EXPECT_EQ (sliders[i]->getBounds(), juce::Rectangle<int> (xs[i], 265, 28, 28)) << i;
    }
    EXPECT_TRUE (autoButton().getX() >= 4);
    // The pictures are written for a person to look at; nothing compares them.
    GuiHarness::save (GuiHarness::snapshot (p), "prism-mutate.png");
    p.setAspect (0);
    GuiHarness::save (GuiHarness::snapshot (p), "prism-warp.png");
}

TEST_F (PrismCore, TabsLampsAndGlyphsTakeTheAspectsColours)
{
    auto& p = make();
    const auto paintRecorded = [&p]
    {
        juce::Image image (juce::Image::ARGB, p.getWidth(), p.getHeight(), true);
        auto recorder = std::make_unique<GraphicsRecorder> (image);
        juce::Graphics g (*recorder);
        // Calling paint directly draws the panel alone, without its children, so the recorded
        // fills and texts cannot come from a button or knob.
        p.paint (g);
        return recorder;
    };
    const auto lampOf = [] (const GraphicsRecorder& r, float tabRight)
    {
        // A lamp is looked for in the 11 px left of the tab's right edge and told from other fills
        // there by its alpha of 242. If none is found the result is a transparent colour, which
        // matches none of the opaque ones expected.
        for (const auto& f : r.fillsWithin ({ tabRight - 11.0f, 8.0f, 11.0f, 11.0f }))
            if (f.colour.getAlpha() == 242)
                return f.colour.withAlpha (1.0f);
        return juce::Colour();
    };
    auto& look = dynamic_cast<VederIzurLookAndFeel&> (p.getLookAndFeel());

    auto warp = paintRecorded();
    EXPECT_EQ (lampOf (*warp, 199.0f), juce::Colour (0xff3cc8dc));
    EXPECT_EQ (look.modeColour(), juce::Colour (0xff3cc8dc));
    EXPECT_EQ (look.knobBody(), juce::Colour (0xff081b2e));

    p.setAspect (1);
    auto mutate = paintRecorded();
    EXPECT_TRUE (mutate->drewText ("MUTATE"));
    EXPECT_EQ (lampOf (*mutate, 392.0f), juce::Colour (0xffd86a00));
    EXPECT_EQ (look.modeColour(), juce::Colour (0xffd86a00)) << "glyphs turn orange";
    EXPECT_EQ (look.knobBody(), juce::Colour (0xff3a1b00)) << "and the knob body brown";

    setRaw ("OSC1_DNAFLUX_ENABLE", 1.0f);
    // The panel takes the new parameter value up on its tick, so DNA Flux shows only after this.
    ticks (1);
    ASSERT_TRUE (p.isDnaFluxShown());
    auto dna = paintRecorded();
    const auto dnaText = dna->coloursOfText ("DNA FLUX");
    ASSERT_EQ (dnaText.size(), 1u);
    EXPECT_EQ (dnaText[0].withAlpha (1.0f), juce::Colour (0xffb195ff));
    EXPECT_EQ (lampOf (*dna, 392.0f), VederIzurLookAndFeel::dnaFluxViolet());
    EXPECT_EQ (dynamic_cast<juce::Button&> (child ("VederIzur.RerollDNA")).getTooltip(), "Reroll DNA variant");
    EXPECT_FALSE (autoButton().isVisible()) << "no AUTO with DNA Flux";
}

TEST_F (PrismCore, PeerClicksPickTabsAndTheFlipSwitchesOnItsSeventhTick)
{
    auto& p = make();
    // The tab strip's limits are tested at their edges: x = 200 already belongs to the right tab,
    // and y = 24 must leave the aspect alone.
    gui.click (p, { 200.0f, 10.0f });
    EXPECT_EQ (p.getAspect(), 1) << "x = w/2 is the MUTATE tab";
    gui.click (p, { 100.0f, 24.0f });
    EXPECT_EQ (p.getAspect(), 1) << "y = 24 is below the strip";
    gui.click (p, { 100.0f, 10.0f });
    ASSERT_EQ (p.getAspect(), 0);
    ticks (20); // the turn settles

    auto& flip = child ("VederIzur.Flip");
    ASSERT_TRUE (flip.isVisible());
    gui.click (flip, flip.getLocalBounds().getCentre().toFloat());
    // The real timer may tick during the click as well: step until the aspect changes.
    auto before = p.getFlipPosition();
    // before is refreshed ahead of each tick, so it ends as the last position on WARP. Steps of
    // 0.075 give 6 x 0.075 = 0.45 and then 0.525, the first past the half where the aspect
    // switches. The limit of 20 stops the loop if it never does.
    for (int i = 0; i < 20 && p.getAspect() == 0; ++i)
    {
        before = p.getFlipPosition();
        ticks (1);
    }
    ASSERT_EQ (p.getAspect(), 1);
    EXPECT_NEAR (before, 0.45f, 1.0e-5f) << "the sixth tick stays on WARP";
    EXPECT_NEAR (p.getFlipPosition(), 0.525f, 1.0e-5f) << "the seventh switches";
    EXPECT_TRUE (mutateBox().isVisible()) << "the controls are rebound for MUTATE";
    // From 0.525 seven more ticks reach the end; the other three show that the position stays at
    // 1.
    ticks (10);
    EXPECT_FLOAT_EQ (p.getFlipPosition(), 1.0f);
    // The aspect reaches the state tree some time after the switch, so the test waits for it with
    // messages running.
    EXPECT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return juce::JSON::parse (uiJson()).getProperty ("aspect", {}) == "mutate"; }));
}

TEST_F (PrismCore, BindsEachOscillatorsIdsAndWritesItsValueTexts)
{
    auto& p = make (2);
    EXPECT_EQ (p.getAspect(), 0) << "the attachments' selections while binding switch no tab";
    EXPECT_EQ (warpBox().getBoundParameterId(), "OSC2_WARP_MODE");
    std::vector<int> destinations;
    for (auto* k : knobs())
        destinations.push_back (k->getDestination());
    EXPECT_EQ (destinations, (std::vector<int> { 38, 40 }));

    // Index 0 is the warp amount knob because it comes first among the panel's children.
    auto* warpKnob = knobs()[0];
    // The text is made from the number passed in, not from the knob's current value: 0.126 is
    // rounded to two decimals.
    EXPECT_EQ (warpKnob->getTextFromValue (0.126), "WARP 0.13");
    setRaw ("OSC2_WARP_AMOUNT", 0.5f);
    ticks (1); // the tick shows moved values: nothing listens to the parameters on the audio thread
    EXPECT_NEAR (warpKnob->getValue(), 0.5, 1.0e-6) << "attached to OSC2_WARP_AMOUNT";

    // A warp pick in MUTATE goes to WARP, a Mutate pick in WARP to MUTATE.
    p.setAspect (1);
    // Each pick starts from the opposite aspect: this one leaves the panel in WARP, which is what
    // makes the Mutate pick below a real switch.
    warpBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    EXPECT_EQ (p.getAspect(), 0);
    mutateBox().setSelectedItemIndex (5, juce::sendNotificationSync);
    EXPECT_EQ (p.getAspect(), 1);
    EXPECT_NEAR (processor->parameters.getRawParameterValue ("OSC2_MUTATE_MODE")->load(), 5.0f, 1.0e-6f);
    // Index 0 is the Mutation Amount, so the second shape row is index 2.
    EXPECT_EQ (plainSliders()[2]->getTextFromValue (1.0), "STABL 1.00") << "Chaos Core's second row";
    EXPECT_EQ (plainSliders()[0]->getTextFromValue (0.5), "AMT 0.50");
}

TEST_F (PrismCore, ReadsItsJsonStateAndCoalescesItsWrites)
{
    auto& p = make();
    struct Case
    {
        const char* text;
        int aspect;
        bool audition;
    };
    // The rows run in order on one panel, and some depend on the row before. An object is read in
    // full: an unknown or wrongly cased aspect falls back to WARP and a missing audition to false.
    // Text that is not a JSON object leaves the panel as it was, which is why the array, the
    // broken text and the bare string still expect audition to be true.
    const Case cases[] = {
        { R"({"aspect": "mutate", "audition": true})", 1, true },
        { R"({"aspect": "MUTATE", "audition": true})", 0, true },
        { R"([1, 2])", 0, true },
        { "not json {", 0, true },
        { R"("mutate")", 0, true },
        { R"({"aspect": "mutate"})", 1, false },
        { "{}", 0, false },
    };
    for (const auto& c : cases)
    {
        // ValueTree calls its listeners during setProperty, so the panel can be checked on the
        // next line without pumping.
        state().setProperty ("OSC1_PRISM_UI_JSON", c.text, nullptr);
        EXPECT_EQ (p.getAspect(), c.aspect) << c.text;
        EXPECT_EQ (p.isAuditionOn(), c.audition) << c.text;
        EXPECT_EQ (dynamic_cast<juce::Button&> (child ("VederIzur.Audition")).getToggleState(), c.audition) << c.text;
    }

    int writes = 0;
    struct Counter : juce::ValueTree::Listener
    {
        int& n;
        explicit Counter (int& count) : n (count) {}
        // Adds 1 only when the changed property is this panel's JSON, so other writes to the state
        // do not count.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& id) override { n += id.toString() == "OSC1_PRISM_UI_JSON"; }
    } counter (writes);
    // ValueTree keeps listeners on the handle object and not on the shared data. The handle is
    // therefore held in a local until the listener is removed; on a temporary the listener would
    // be lost at once.
    auto tree = state();
    tree.addListener (&counter);
    // Three changes inside one write delay must end as a single write that holds the last aspect,
    // so the JSON is built when the write runs.
    p.setAspect (1);
    p.setAspect (0);
    p.setAspect (1);
    GuiHarness::pump (150);
    tree.removeListener (&counter);
    EXPECT_EQ (writes, 1);
    const auto written = juce::JSON::parse (uiJson());
    EXPECT_EQ (written.getProperty ("aspect", {}), juce::var ("mutate"));
    EXPECT_EQ (written.getProperty ("audition", {}), juce::var (false));
}

TEST_F (PrismCore, AutoMutatesOnceAfterADragAndSkipsAnIdenticalJob)
{
    auto& p = make();
    p.setAspect (1);
    mutateBox().setSelectedItemIndex (2, juce::sendNotificationSync);
    gui.click (autoButton(), autoButton().getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (processor->getTableMutation().isAutoMutateEnabled (1));
    // The stamp is below zero until the first flash, so reaching zero or more means that a job has
    // run.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return autoButton().flashStartMs >= 0.0; },
                                        2000))
        << "switching AUTO on applies the current mutation once";
    // Leaves time for a debounce still running to finish before the flash stamp is recorded as the
    // baseline for the drag.
    GuiHarness::pump (400);

    auto* amount = plainSliders()[0];
    const auto startFlash = autoButton().flashStartMs;
    const auto c = amount->getLocalBounds().getCentre().toFloat();
    gui.mouseDown (*amount, c);
    double lastMove = 0.0;
    int flashesDuringDrag = 0;
    // The moves come about 50 ms apart, well under the 160 ms debounce, so each one restarts the
    // wait and no job may run until the drag stops.
    for (int step = 1; step <= 40; ++step) // about two seconds of dragging
    {
        gui.mouseDrag (*amount, c.translated (0.0f, -2.0f * (float) step));
        // Taken right after the move and before the pump, so the gap measured later starts at the
        // last change of value.
        lastMove = juce::Time::getMillisecondCounterHiRes();
        GuiHarness::pump (50);
        flashesDuringDrag += autoButton().flashStartMs != startFlash;
    }
    // The release is at the point of the last drag step (40 x 2 = 80 px up), so it adds no
    // movement of its own.
    gui.mouseUp (*amount, c.translated (0.0f, -80.0f));
    EXPECT_EQ (flashesDuringDrag, 0) << "no job while the value keeps moving";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return autoButton().flashStartMs != startFlash; },
                                        3000));
    // JUCE's timer thread may call a new 160 ms timer early by as long as it last slept (a frame or
    // two on a loaded machine); a job run at the move itself would come within a few ms.
    EXPECT_GE (autoButton().flashStartMs - lastMove, 125.0) << "160 ms after the last move";
    const auto jobFlash = autoButton().flashStartMs;
    GuiHarness::pump (500);
    EXPECT_EQ (autoButton().flashStartMs, jobFlash) << "exactly one mutation";

    // The same settings again: no job. A new Forge snapshot alone is a new job in Forge mode.
    const auto key = p.mutationJobKey();
    amount->setValue (amount->getValue(), juce::sendNotificationSync);
    GuiHarness::pump (300);
    EXPECT_EQ (autoButton().flashStartMs, jobFlash);
    setRaw ("osc1_forge_mode", 1.0f);
    // The key is worked out from the current parameters and state when it is asked for, so it
    // follows setRaw without a tick.
    const auto forgeKey = p.mutationJobKey();
    EXPECT_TRUE (forgeKey.contains ("|forge=1|")) << forgeKey;
    // Only the Forge JSON changes here. The key has to differ all the same, or a mutation of new
    // Forge material would be skipped as a repeat.
    state().setProperty ("OSC1_FORGE_JSON", "{\"other\": 1}", nullptr);
    EXPECT_NE (p.mutationJobKey(), forgeKey);
    EXPECT_NE (forgeKey, key);
}

TEST_F (PrismCore, ReforgePulsesOnlyOnceItsResultIsInstalled)
{
    auto& p = make();
    p.setAspect (1);
    auto& reforge = dynamic_cast<juce::Button&> (child ("VederIzur.Reforge"));
    gui.click (reforge, reforge.getLocalBounds().getCentre().toFloat());
    auto& mutation = processor->getTableMutation();
    // The job may already be done by now, so the pulse is checked only while the Mutate is still
    // pending.
    if (mutation.isMutatePending (1))
    {
        EXPECT_FALSE (p.isReforgePulseActive()) << "the Mutate is only queued";
    }
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! mutation.isMutatePending (1); }));
    ticks (1);
    // Both outcomes are accepted: an empty message must come with the pulse, and a message must
    // come without it.
    EXPECT_EQ (p.isReforgePulseActive(), mutation.getMutateMessage (1).isEmpty());

    // DNA Flux on in WARP: Reforge (now Reroll) only switches to MUTATE.
    setRaw ("OSC1_DNAFLUX_ENABLE", 1.0f);
    p.setAspect (0);
    // The tick puts the Reroll button in Reforge's place, so the child is looked up only
    // afterwards.
    ticks (1);
    auto& reroll = dynamic_cast<juce::Button&> (child ("VederIzur.RerollDNA"));
    // triggerClick posts the click as a message, so its effect appears only once messages are
    // pumped.
    reroll.triggerClick();
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return p.getAspect() == 1; }));
}

TEST_F (PrismCore, TheHqToggleFollowsTheGlobalQualityEachTick)
{
    make();
    auto& hq = dynamic_cast<juce::Button&> (child ("VederIzur.Quality"));
    setRaw ("GLOBAL_WT_QUALITY", 1.0f);
    ticks (1);
    EXPECT_TRUE (hq.getToggleState()) << "automation, presets and the other panel show here";
    // The tick before this has to show the button as on, because the click flips the state it
    // finds: on becomes off and the parameter drops below 0.5.
    gui.click (hq, hq.getLocalBounds().getCentre().toFloat());
    EXPECT_LT (processor->parameters.getRawParameterValue ("GLOBAL_WT_QUALITY")->load(), 0.5f);
    ticks (1);
    EXPECT_FALSE (hq.getToggleState());
}

TEST_F (PrismCore, ARebindOrItsOwnStateEchoMidDragKeepsTheHostsGesturesBalanced)
{
    auto& p = make();
    p.setAspect (1);
    mutateBox().setSelectedItemIndex (0, juce::sendNotificationSync);
    GuiHarness::pump (120); // the tab's state write is done
    // Created after the setup, so it counts only gestures made by the dragging below.
    GestureCounter gestures (*processor->parameters.getParameter ("OSC1_MUTATE_AMOUNT"));
    auto* amount = plainSliders()[0];
    const auto c = amount->getLocalBounds().getCentre().toFloat();

    gui.mouseDown (*amount, c);
    gui.mouseDrag (*amount, c.translated (0.0f, -10.0f));
    ASSERT_EQ (gestures.begins, 1);
    gui.click (child ("VederIzur.Audition"), { 11.0f, 11.0f }); // a state write, 50 ms later
    // Pressing the knob again may begin another gesture, so the end of the test compares begins
    // with ends and expects no fixed count.
    gui.mouseDown (*amount, c);
    gui.mouseDrag (*amount, c.translated (0.0f, -20.0f));
    // The write comes 50 ms after the Audition click, so 120 ms is enough for it and its echo to
    // land while the knob is held.
    GuiHarness::pump (120); // its echo arrives mid-drag
    setRaw ("OSC1_DNAFLUX_ENABLE", 1.0f);
    // The change must wait for the release. Rebinding the slider under a held button would cut it
    // off from its parameter before the host was told that the gesture had ended.
    ticks (2); // DNA Flux wants the knobs rebound mid-drag
    gui.mouseDrag (*amount, c.translated (0.0f, -30.0f));
    gui.mouseUp (*amount, c.translated (0.0f, -30.0f));
    EXPECT_EQ (gestures.begins, gestures.ends) << "every gesture the host saw begin also ended";
    // The first tick after the release carries out the rebind that was put off.
    ticks (1);
    EXPECT_FALSE (amount->isVisible()) << "the rebind ran once the button was up";
    EXPECT_TRUE (knobs()[1]->isVisible()) << "the DNA Flux Amount knob took the amount's place";
}

TEST_F (PrismCore, PulseRingsAndTheAutoGlowFollowTheirTimes)
{
    const auto ringsAt = [] (float t)
    {
        juce::Image image (juce::Image::ARGB, 200, 200, true);
        GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            drawReforgePulseRings (g, { 100.0f, 100.0f }, 120.0f, t, false);
        }
        // The count works because each visible ring is one fill and nothing else is drawn here.
        return recorder.getFills().size();
    };
    EXPECT_EQ (ringsAt (0.53f), 3u);
    EXPECT_EQ (ringsAt (0.55f), 4u) << "the last ring starts 0.54 s in";
    EXPECT_EQ (ringsAt (0.999f), 4u);

    Auto button;
    button.setSize (38, 12);
    button.setToggleState (true, juce::dontSendNotification);
    const auto glowOf = [&button] (double msAgo)
    {
        // The stamp is set back by msAgo instead of sleeping, so any moment of the glow can be
        // drawn at once.
        button.flashStartMs = juce::Time::getMillisecondCounterHiRes() - msAgo;
        juce::Image image (juce::Image::ARGB, 40, 14, true);
        GraphicsRecorder recorder (image);
        {
            juce::Graphics g (recorder);
            button.paintButton (g, false, false);
        }
        juce::Rectangle<float> outer;
        juce::Colour colour;
        // The widest fill is taken as the outer glow, and its colour is kept with it. The recorded
        // bounds may reach past the image, which is why negative x values can be checked below.
        for (const auto& f : recorder.getFills())
            if (f.bounds.getWidth() > outer.getWidth())
                std::tie (outer, colour) = std::tie (f.bounds, f.colour);
        return std::pair { outer, colour };
    };
    const auto [fresh, freshColour] = glowOf (0.0);
    // The badge starts 1 px in, so the fresh glow begins at 1 - 5 - 1.1 = -5.1. At rest, 400 ms
    // later, it begins at 1 - 2 - 0.6 = -1.6.
    EXPECT_NEAR (fresh.getX(), 1.0f - 5.0f - 1.1f, 0.05f) << "5 px out, half its 2.2 px stroke beyond that";
    EXPECT_NEAR (freshColour.getFloatAlpha(), 0.38f, 0.01f);
    const auto [rest, restColour] = glowOf (400.0);
    EXPECT_NEAR (rest.getX(), 1.0f - 2.0f - 0.6f, 0.05f) << "2 px out at rest, stroked 1.2 px";
    EXPECT_NEAR (restColour.getFloatAlpha(), 0.16f, 0.01f);
}
TEST_F (PrismCore, EachStepOfTheTurnPaintsAsAPanelThatPaintsThatStepFirst)
{
    // The card keeps what does not turn (its plate, its shadows' masks) from frame to frame: at every
    // step the panel that painted the whole turn must show the pixels of one that paints only that step.
    auto& p = make();
    // Paints the panel without its children, straight into an image, so it does not matter that
    // the fresh panels lie on top of it in the window.
    const auto paintOf = [] (VederIzurComponent& panel)
    {
        juce::Image image (juce::Image::ARGB, panel.getWidth(), panel.getHeight(), true);
        juce::Graphics g (image);
        panel.paint (g);
        return image;
    };
    // This first paint in WARP gives the panel kept material from before the turn, which must not
    // show in any later step.
    paintOf (p);
    p.setAspect (1);
    for (int step = 1; step <= 14; ++step)
    {
        ticks (1);
        const auto turned = paintOf (p);
        auto fresh = another();
        fresh->setAspect (1);
        // The fresh panel catches up by ticks alone and is not painted until the comparison. No
        // messages are pumped in this loop, so no real timer adds a step, and the two positions
        // can be compared exactly.
        for (int i = 0; i < step; ++i)
            fresh->timerCallback();
        ASSERT_EQ (fresh->getFlipPosition(), p.getFlipPosition());
        const auto difference = compareImages (turned, paintOf (*fresh));
        EXPECT_EQ (difference.differing, 0) << "step " << step << ": " << difference.describe();
    }
    EXPECT_EQ (p.getFlipPosition(), 1.0f) << "the turn ended";
}

TEST_F (PrismCore, LiveForgeMaterialSwapsTheAuditionForTheTerrainAndBackAgain)
{
    auto& p = make();
    auto& audition = dynamic_cast<juce::Button&> (child ("VederIzur.Audition"));
    // Audition is switched on before the terrain appears, so that the end of the test can show
    // that the choice was kept while the button was disabled.
    gui.click (audition, audition.getLocalBounds().getCentre().toFloat());
    ASSERT_TRUE (p.isAuditionOn());
    const auto tooltip = audition.getTooltip();

    setRaw ("OSC1_ENGINE_TYPE", 1.0f);
    setRaw ("osc1_forge_mode", 1.0f);
    // Oscillator 1 has slot 0 here. The slot is a ValueTree handle on the processor's state, so
    // the properties set on it are what the panel reads at its next tick.
    auto slot = obfl::RdnaCoordinator::getOrCreateOscRdnaSlot (state(), 0, true);
    slot.setProperty ("engineId", "hme", nullptr);
    slot.setProperty ("mode", "realtime_dna", nullptr);
    ticks (1);
    ASSERT_TRUE (p.isTerrainShown());
    EXPECT_TRUE (p.getTerrainView().isVisible());
    EXPECT_FALSE (audition.isEnabled());
    // 0.45 x 255 = 114.75 has no exact byte. Both neighbours, 114 (0.447) and 115 (0.451), lie
    // inside the tolerance.
    EXPECT_NEAR (audition.getAlpha(), 0.45f, 0.005f) << "kept as a byte";
    EXPECT_TRUE (audition.getTooltip().contains ("TERRAIN"));
    EXPECT_EQ (p.getComponentAt (p.getTerrainView().getBounds().getCentre()), &p) << "the terrain takes no clicks";

    // Changing the slot's mode alone is enough to end the terrain, though both parameters stay
    // set.
    slot.setProperty ("mode", "off", nullptr);
    ticks (1);
    EXPECT_FALSE (p.isTerrainShown());
    EXPECT_FALSE (p.getTerrainView().isVisible());
    EXPECT_TRUE (audition.isEnabled());
    EXPECT_FLOAT_EQ (audition.getAlpha(), 1.0f);
    EXPECT_EQ (audition.getTooltip(), tooltip);
    EXPECT_TRUE (p.isAuditionOn());
}
TEST_F (PrismCore, OnTheSynthPageBothCoresTakeTabsFlipsAutoAndKnobsThroughThePeer)
{
    // This replaces make(), so prism and window stay null and helpers that use them, such as
    // child() or ticks(), must not be called here. The turns run on the panels' own timers while
    // messages are pumped.
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor); // the real pages
    auto& e = *editor;
    gui.show (e);
    e.showPageByName ("SynthPanel");
    GuiHarness::pump (100);
    GuiHarness::save (GuiHarness::snapshot (e), "synth-page-prism.png");
    for (int osc : { 1, 2 })
    {
        SCOPED_TRACE (osc);
        auto& core = e.getSynthPanel()->getPrism (osc);
        ASSERT_TRUE (core.isShowing());
        ASSERT_GT (core.getWidth(), 100);
        // Three quarters of the width lies in the MUTATE tab at whatever size the page gives the
        // core.
        gui.click (core, { core.getWidth() * 0.75f, 12.0f });
        EXPECT_EQ (core.getAspect(), 1);
        ASSERT_TRUE (GuiHarness::pumpUntil ([&core]
                                            { return core.getFlipPosition() == 1.0f; },
                                            3000))
            << "the card turns";
        auto* flip = core.findChildWithID ("VederIzur.Flip");
        gui.click (*flip, flip->getLocalBounds().getCentre().toFloat());
        EXPECT_TRUE (GuiHarness::pumpUntil ([&core]
                                            { return core.getAspect() == 0 && core.getFlipPosition() == 0.0f; },
                                            3000));
        // Goes back to MUTATE after the flip returned the card to WARP. The turn is not awaited,
        // because the controls must already be usable while it runs.
        gui.click (core, { core.getWidth() * 0.75f, 12.0f });

        auto* autoBadge = childrenOf<Auto> (core).front();
        ASSERT_TRUE (autoBadge->isShowing()) << "a tab click rebinds at once";
        gui.click (*autoBadge, autoBadge->getLocalBounds().getCentre().toFloat());
        EXPECT_TRUE (autoBadge->getToggleState());

        auto* amount = [&core]() -> juce::Slider*
        {
            // Takes the first visible slider, since hidden ones belong to the other aspect or mode
            // and could not be dragged.
            for (auto* s : childrenOf<juce::Slider> (core))
                if (s->isVisible())
                    return s;
            return nullptr;
        }();
        ASSERT_NE (amount, nullptr);
        const auto before = amount->getValue();
        gui.drag (*amount, amount->getLocalBounds().getCentre().toFloat(), amount->getLocalBounds().getCentre().toFloat().translated (0, -30));
        EXPECT_GT (amount->getValue(), before);
    }
    // Waits for both cores to finish the turns started by the last tab clicks, so the saved
    // picture shows neither of them halfway.
    for (int osc : { 1, 2 })
    {
        auto& core = e.getSynthPanel()->getPrism (osc);
        EXPECT_TRUE (GuiHarness::pumpUntil ([&core]
                                            { return core.getFlipPosition() == 1.0f; },
                                            3000))
            << osc << " " << core.getAspect() << " " << core.getFlipPosition();
    }
    GuiHarness::save (GuiHarness::snapshot (e), "synth-page-prism-mutate.png");
}
} // namespace

TEST_F (PrismCore, OnAHiddenPageTheTickLeavesTheFlipUntilThePageIsBack)
{
    auto& p = make();
    p.setAspect (1);
    const auto start = p.getFlipPosition();
    // Hides the parent only. The panel's own visible flag stays set, so the tick has to notice
    // that the panel is not showing on screen.
    window->setVisible (false);
    ticks (3);
    EXPECT_EQ (p.getFlipPosition(), start) << "nothing turns on a page nobody sees";

    window->setVisible (true);
    // A single tick must move the card on from where it stopped, with no new call to setAspect.
    ticks (1);
    EXPECT_GT (p.getFlipPosition(), start) << "the turn goes on once the page is back";
}
