// The EQ panel as a player uses it in the rack and in the focused view: band selection, the band rules
// of each type, the mode and analyser switches, its two layouts and their painting (saved as
// oeq-compact.png and oeq-expanded.png), the value texts, and the link to the running EQ: its instance,
// its analyser slot and what the graph is fed, tick by tick.
#include "../../editor/EditorTestFixture.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "support/GraphicsRecorder.h"
#include "support/OeqInstances.h"
#include "support/RepaintRecorder.h"
#include "ui/fx/oeq/OeqBaseResponse.h"
#include "ui/fx/oeq/OeqPanelLayout.h"
#include "ui/fx/oeq/OeqValueText.h"
#include "ui/fx/oeq/VavavovuzOmbrixEQPanel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;
using namespace OMBRIX::DSP;
using Rect = juce::Rectangle<int>;

constexpr int kLane = 1;

class OmbrixEQPanelTest : public EditorTest
{
protected:
    // The rack is emptied first so that the one EQ added here is the only module, and slot 0 later
    // refers to it.
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        auto& engine = *processor->getFxRack().getFxEngine();
        // Slot 0 is removed each time and the count is read afresh, so no index goes stale as the
        // rack shrinks.
        while (engine.getNumModules() > 0)
            processor->getFxRack().removeModule (engine.getSlot (0).id);
        instance = addOeqInstance (*processor, 0, kLane);
        // The binding gives the instance its analyser slot. Without it, publish and the analyser
        // tests could not resolve a slot, owner and token.
        ASSERT_TRUE (rack().bindOeqAnalyzerForPanel (*engine.findOeqAtLane ("OmbrixEQ", kLane), instance));
    }
    void TearDown() override
    {
        // The panel goes first, since it was built on the editor, the rack and the parameters that
        // the base class tears down next.
        closePanel();
        EditorTest::TearDown();
    }

    FxRack& rack() { return processor->getFxRack(); }
    VavavovuzOmbrixEQPanel& openPanel (bool expanded = false)
    {
        panel = std::make_unique<VavavovuzOmbrixEQPanel> (*editor, editor->getActivityClock(), &rack(), processor->parameters, kLane, sliders, combos, buttons);
        // The mode is set before the size, so that the layout triggered by the resize is already
        // the right one.
        panel->setExpanded (expanded);
        panel->setSize (expanded ? 1040 : 220, expanded ? 520 : 320);
        gui.show (*panel);
        return *panel;
    }
    void closePanel()
    {
        if (panel != nullptr)
            gui.hide (*panel);
        // The attachments are destroyed before the panel, because a JUCE attachment unregisters
        // from its control when it goes and the control must still exist. With no panel open, all
        // of this does nothing.
        sliders.clear();
        combos.clear();
        buttons.clear();
        panel.reset();
    }
    void setValue (const juce::String& suffix, float v)
    {
        auto& p = *processor->parameters.getParameter (makeOeqLaneParamId (kLane, suffix));
        p.setValueNotifyingHost (p.convertTo0to1 (v));
    }
    float value (const juce::String& suffix)
    {
        // The raw value is already in real units, unlike the normalised value that setValue has to
        // write.
        return processor->parameters.getRawParameterValue (makeOeqLaneParamId (kLane, suffix))->load();
    }
    int slotOf (const juce::String& id)
    {
        // Resolving also yields the owner and the token, which are dropped here. Publishing and
        // pushing audio need all three and resolve for themselves.
        int slot = -1;
        std::uint64_t owner = 0, token = 0;
        rack().resolveOeqAnalyzerSlot (id, slot, owner, token);
        return slot;
    }
    std::unique_ptr<GraphicsRecorder> record (juce::Component& c, const juce::String& savedAs = {})
    {
        juce::Image image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true);
        auto recorder = std::make_unique<GraphicsRecorder> (image);
        {
            juce::Graphics g (*recorder);
            // This records the component's own painting without its children, so the texts of
            // buttons have to be recorded button by button.
            c.paint (g);
        }
        if (savedAs.isNotEmpty())
        {
            // The saved picture is a separate snapshot that does include the children, unlike the
            // recorded calls.
            auto whole = c.createComponentSnapshot (c.getLocalBounds());
            GuiHarness::save (whole, savedAs);
        }
        return recorder;
    }
    /** Publishes a settings snapshot into the instance's slot as its running module does, each one the next
        of its sequence. */
    void publish (OeqAnalyzerSettings s)
    {
        // The settings arrive by value, so stamping them leaves the caller's copy unchanged and it
        // can be published again.
        int slot = -1;
        std::uint64_t owner = 0, token = 0;
        ASSERT_TRUE (rack().resolveOeqAnalyzerSlot (instance, slot, owner, token));
        s.slot = slot, s.owner = owner, s.token = token;
        s.sampleRate = rack().getEqAnalyzer().getSampleRate();
        // The number grows with each call, from 1 upwards, so republished settings differ in
        // sequence even when their content is the same.
        s.sequence = ++publications;
        rack().getEqAnalyzer().publishSettings (s);
    }
    /** Publishes and ticks twice, as the panel sees a module that runs. */
    void publishWhileRunning (const OeqAnalyzerSettings& s, VavavovuzOmbrixEQPanel& p)
    {
        // Each round publishes a higher sequence number before ticking, so the second tick sees
        // the number advance since the first. A single snapshot could not show that.
        for (int i = 0; i < 2; ++i)
        {
            publish (s);
            p.tick();
        }
    }

    juce::String instance;
    std::uint64_t publications = 0;
    OMBRIX::UI::SliderAttachmentList sliders;
    OMBRIX::UI::ComboBoxAttachmentList combos;
    OMBRIX::UI::ButtonAttachmentList buttons;
    std::unique_ptr<VavavovuzOmbrixEQPanel> panel;
};

TEST_F (OmbrixEQPanelTest, TheRailAndArrowsSelectABandWithinOneToSix)
{
    auto& p = openPanel();
    // Buttons are indexed from zero, so index 4 is the one labelled B5. The click position is
    // relative to the button.
    gui.click (p.getBandButton (4), { 15.0f, 7.0f });
    EXPECT_EQ (p.getSelectedBand(), 4) << "B5";
    EXPECT_TRUE (p.getBandButton (4).getToggleState());
    // Each band has knobs of its own, and selecting a band swaps which set is visible.
    EXPECT_TRUE (p.getBand (4).freqKnob->isVisible());
    EXPECT_FALSE (p.getBand (0).freqKnob->isVisible());
    EXPECT_EQ (p.getGraph().getSelectedBand(), 4);

    gui.click (p.getNextBandButton(), { 7.0f, 8.0f });
    EXPECT_EQ (p.getSelectedBand(), 5);
    EXPECT_FALSE (p.getNextBandButton().isEnabled());
    // Out-of-range selections are clamped: 9 becomes 5 and -3 becomes 0. At each end the arrow
    // pointing outwards is disabled.
    p.selectBand (9);
    EXPECT_EQ (p.getSelectedBand(), 5);
    p.selectBand (-3);
    EXPECT_EQ (p.getSelectedBand(), 0);
    EXPECT_FALSE (p.getPrevBandButton().isEnabled());
    EXPECT_TRUE (p.getNextBandButton().isEnabled());
}

TEST_F (OmbrixEQPanelTest, EachBandTypeEnablesOnlyWhatAppliesToItAndKeepsTheRest)
{
    auto& p = openPanel (true);
    p.selectBand (2);
    auto& band = p.getBand (2);
    struct Case
    {
        int type;
        bool gain, slope, dynSwitchShown, dynamicsOn, bandOn, dynamicsUsable;
    };
    // Dynamics are usable when the type offers the switch, the switch is on and the band is on.
    // Row one fails on the type, row two on the disabled band, row four on both type and switch,
    // and row three meets all three conditions.
    for (const auto c : { Case { 5, false, false, false, true, true, false }, Case { 4, true, false, true, true, false, false },
                          Case { 4, true, false, true, true, true, true }, Case { 0, false, true, false, false, true, false } })
    {
        setValue ("b3_type", (float) c.type);
        setValue ("b3_on", c.bandOn ? 1.0f : 0.0f);
        setValue ("b3_dyn_on", c.dynamicsOn ? 1.0f : 0.0f);
        // The tick lets the panel take in the parameters just written, before its controls are
        // inspected.
        p.tick();
        p.selectBand (2);
        EXPECT_EQ (band.gainKnob->isEnabled(), c.gain) << c.type;
        EXPECT_EQ (band.gainKnob->getTooltip(), c.gain ? "" : "Gain applies to Peak and Shelf bands. Value is kept.");
        EXPECT_EQ (band.slopeBox.isEnabled(), c.slope);
        EXPECT_EQ (band.slopeBox.getTooltip().isEmpty(), c.slope);
        // A slope that does not apply is hidden by making the text fully transparent, while the
        // box itself stays in place.
        EXPECT_EQ (band.slopeBox.findColour (juce::ComboBox::textColourId).getAlpha() == 0, ! c.slope) << "hidden slope text";
        EXPECT_EQ (band.dynSwitch.isVisible(), c.dynSwitchShown);
        // The dynamics knobs stay visible for each type and are merely disabled, so the section
        // keeps its shape when the switch disappears.
        EXPECT_TRUE (band.dynThresholdKnob->isVisible());
        EXPECT_EQ (band.dynThresholdKnob->isEnabled(), c.dynamicsUsable);
        EXPECT_EQ (band.dynAmountKnob->isEnabled(), c.dynamicsUsable);
    }

    // The last case left the band on type 0, so type 5 is set again to get both the notice about
    // gain and the N/A text.
    setValue ("b3_type", 5.0f);
    p.tick();
    const auto r = record (p);
    EXPECT_TRUE (r->drewText ("PEAK/SHELFONLY"));
    EXPECT_TRUE (r->drewText ("N/A"));
    const auto k = p.getOeqLookAndFeel().colours();
    EXPECT_EQ (r->coloursOfText ("N/A").front(), k[23]) << "dimmed";
    EXPECT_EQ (r->coloursOfText ("SLOPE").front(), k[23]);
}

TEST_F (OmbrixEQPanelTest, AModeSegmentWritesTheModeInOneGestureAndTheGraphShowsIt)
{
    auto& p = openPanel (true);
    struct Gestures : juce::AudioProcessorParameter::Listener
    {
        void parameterValueChanged (int, float) override {}
        void parameterGestureChanged (int, bool starting) override { (starting ? begins : ends)++; }
        int begins = 0, ends = 0;
    } gestures;
    auto* mode = processor->parameters.getParameter (makeOeqLaneParamId (kLane, "mode"));
    mode->addListener (&gestures);
    gui.click (p.getModeButton (1), { 20.0f, 9.0f });
    // The listener is a local of this test and the parameter outlives it, so it has to be removed
    // before the test returns.
    mode->removeListener (&gestures);
    // The mode is stored as a float, so it is rounded before being compared with the index of the
    // segment.
    EXPECT_EQ (juce::roundToInt (value ("mode")), 1);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_TRUE (p.getModeButton (1).getToggleState());
    EXPECT_EQ (p.getGraph().getChannelMode(), 1);
    EXPECT_TRUE (record (p.getGraph())->drewText ("MIDCHANNELRESPONSE"));
}

TEST_F (OmbrixEQPanelTest, TheAnalyserRunsOnlyWhileItsSwitchIsOnAndThePanelShows)
{
    auto& p = openPanel();
    // The slot is looked up once at the start, so the same slot can be watched while the panel
    // hides, shows and switches.
    const auto slot = slotOf (instance);
    auto& analyzer = rack().getEqAnalyzer();
    gui.click (p.getAnalyzerOnButton(), { 10.0f, 6.0f });
    EXPECT_TRUE (p.isAnalyzerEnabled());
    // The engine hears of it on the panel's next tick (the click's own message loop may already have run one).
    p.tick();
    EXPECT_TRUE (analyzer.isSlotActive (slot));
    EXPECT_EQ (analyzer.getSlotVisibleCount (slot), 1);

    gui.hide (p);
    // Hiding takes effect on the tick, which withdraws the panel's visible count and leaves the
    // slot inactive although the switch is still on.
    p.tick();
    EXPECT_FALSE (analyzer.isSlotActive (slot)) << "not showing";
    EXPECT_EQ (analyzer.getSlotVisibleCount (slot), 0);
    gui.show (p);
    // The panel is showing again here, so this time it is the switch that keeps the slot inactive.
    gui.click (p.getAnalyzerOffButton(), { 10.0f, 6.0f });
    p.tick();
    EXPECT_FALSE (analyzer.isSlotActive (slot));
}

TEST_F (OmbrixEQPanelTest, TheGraphGetsTheModulesSettingsAndTheBaseCurveOfTheLane)
{
    auto& p = openPanel();
    // Parameter names count bands from one and the settings from zero, so b2_gain appears as
    // bands[1].
    setValue ("b2_gain", -6.0f);
    p.tick();
    EXPECT_TRUE (p.getGraph().hasBaseSettings());
    EXPECT_EQ (p.getGraph().getBaseSettings().sampleRate, 48000.0);
    // Nothing published yet (no audio has run): the graph draws, and edits, the lane's own settings.
    ASSERT_TRUE (p.getGraph().hasEffectiveSettings());
    EXPECT_FLOAT_EQ (p.getGraph().getEffectiveSettings().bands[1].gainDb, -6.0f);
    EXPECT_EQ (p.getGraph().getEffectiveSettings().sampleRate, 48000.0);
    auto& graph = p.getGraph();
    const auto handle = graph.getBandHandlePosition (1);
    // Moving up 20 px raises the gain from -6 dB. More than 1 dB of change has to reach the
    // parameter for the check to pass.
    gui.drag (graph, handle, handle - juce::Point<float> (0.0f, 20.0f));
    EXPECT_GT (value ("b2_gain"), -5.0f) << "its handle drags with no audio running";

    auto published = makeEmptyOeqAnalyzerSettings();
    // The module's snapshot and the lane's parameters are given different contents on purpose. The
    // 3 dB output gain can come only from the snapshot and the 7.5 dB only from the lane, which
    // shows which source feeds which curve.
    published.outputGainDb = 3.0f;
    setValue ("b2_gain", 7.5f);
    publishWhileRunning (published, p);
    ASSERT_TRUE (p.getGraph().hasEffectiveSettings());
    EXPECT_EQ (p.getGraph().getEffectiveSettings().outputGainDb, 3.0f);
    EXPECT_EQ (p.getGraph().getBaseSettings().sampleRate, rack().getEqAnalyzer().getSampleRate()) << "built at the module's rate";
    EXPECT_FLOAT_EQ (p.getGraph().getBaseSettings().bands[1].gainDb, 7.5f);

    rack().setModuleBypassed (processor->getFxRack().getFxEngine()->getSlot (0).id, true);
    // The button is set without a notification, so no click handler runs and the tick has to carry
    // the bypass to the graph.
    p.bypassButton.setToggleState (true, juce::dontSendNotification);
    p.tick();
    EXPECT_TRUE (p.getGraph().isBypassed()) << "the bypass reaches the graph with the analyser off";
}

TEST_F (OmbrixEQPanelTest, IdleTicksNeitherRebuildNorRepaint)
{
    auto& p = openPanel (true);
    auto published = makeEmptyOeqAnalyzerSettings();
    // The panel first has to settle on the module's settings, or the change from the lane's own
    // settings would count as a rebuild.
    publishWhileRunning (published, p);
    GuiHarness::pump (50);
    auto& graphRepaints = RepaintRecorder::install (p.getGraph());
    auto& panelRepaints = RepaintRecorder::install (p);
    // Pending curve work is finished before the counts are read, and the recorded repaints are
    // cleared afterwards, so what is counted below comes from the ticks.
    p.getGraph().updateCurvesIfDirty();
    const auto rebuilds = p.getGraph().getCurveRebuildCount();
    const auto glows = p.getGraph().getGlowRenderCount();
    graphRepaints.clear();
    panelRepaints.clear();

    for (int tick = 0; tick < 100; ++tick)
    {
        // Each publication has the same content but a new sequence number, as from a module that
        // runs without changes.
        publish (published);
        p.tick();
    }
    GuiHarness::pump (50);
    EXPECT_EQ (p.getGraph().getCurveRebuildCount(), rebuilds);
    EXPECT_EQ (p.getGraph().getGlowRenderCount(), glows);
    EXPECT_TRUE (graphRepaints.getAreas().empty()) << graphRepaints.getAreas().size();
    EXPECT_TRUE (panelRepaints.getAreas().empty()) << panelRepaints.getAreas().size();

    // The published snapshot stays the same, so this redraw comes from the lane's parameters
    // alone.
    setValue ("b1_gain", 4.0f);
    p.tick();
    EXPECT_FALSE (graphRepaints.getAreas().empty()) << "a changed parameter redraws";
}

TEST_F (OmbrixEQPanelTest, AFrameReadRefusedWhileTheSlotsFlagsChangeKeepsTheLastFrame)
{
    auto& p = openPanel();
    p.setAnalyzerEnabled (true);
    // The tick passes the switch on to the engine, which must happen before audio is pushed into
    // the slot.
    p.tick();
    const auto slot = slotOf (instance);
    int s = -1;
    std::uint64_t o = 0, t = 0;
    ASSERT_TRUE (rack().resolveOeqAnalyzerSlot (instance, s, o, t));
    // The analyser drops what waited when it takes up a new binding: keep feeding until a frame comes.
    ASSERT_TRUE (GuiHarness::pumpUntil (
        [&]
        {
            // A constant signal is enough, because the test needs some frame to arrive and does
            // not look at its spectrum. Each round pushes 1024 sample frames and ticks once.
            for (int i = 0; i < 1024; ++i)
                rack().getEqAnalyzer().pushAudioFrame (slot, o, t, 0.5f, 0.5f, 0.25f, 0.25f);
            p.tick();
            return p.getGraph().hasAnalysisFrame();
        },
        5000));

    // A flag change bumps the slot's generation: the last frame is refused until the next one.
    rack().setOeqAnalyzerBypassed (instance, true);
    // The flag ends up as it began, so the refusal below is due to the slot's new generation and
    // not to a bypass still in force.
    rack().setOeqAnalyzerBypassed (instance, false);
    OeqAnalyzerFrame probe;
    // This proves that the tick below has no frame to read. Otherwise the graph might hold a new
    // one, and the test would say nothing about keeping the last.
    ASSERT_FALSE (rack().readOeqAnalyzerFrame (instance, probe));
    p.tick();
    EXPECT_TRUE (p.getGraph().hasAnalysisFrame()) << "the spectrum stays on screen";

    // Switching off is different from a refused read: it removes the spectrum.
    p.setAnalyzerEnabled (false);
    p.tick();
    EXPECT_FALSE (p.getGraph().hasAnalysisFrame());
}

TEST_F (OmbrixEQPanelTest, AnInstanceChangeReaddressesEveryBandKnobAndSwitchesTheOldSlotOff)
{
    auto& p = openPanel();
    p.setAnalyzerEnabled (true);
    p.tick();
    ASSERT_EQ (p.getInstanceId(), instance);
    for (int b = 0; b < 6; ++b)
        for (int k = 0; k < 5; ++k)
        {
            EXPECT_EQ (p.getBand (b).knobs()[(size_t) k]->getOeqInstanceId(), instance);
            // Destinations run from 1 to 30, five to a band: the first knob of the first band is
            // 1, the first of the second band is 5 * 1 + 0 + 1 = 6, and the last of all is 30.
            EXPECT_EQ (p.getBand (b).knobs()[(size_t) k]->getOeqDestination(), 5 * b + k + 1);
        }
    // The old slot is noted before the change, since the panel's instance no longer leads to it
    // afterwards.
    const auto oldSlot = slotOf (instance);
    ASSERT_TRUE (rack().getEqAnalyzer().isSlotActive (oldSlot));

    // Another instance takes the lane in the chain state.
    auto moduleState = findOeqModuleStateForLane (processor->parameters.state, kLane);
    ASSERT_TRUE (moduleState.isValid());
    // The ID is held both in the chain's slots and in the lane's module state, so both are renamed
    // to keep them in agreement.
    const auto chain = processor->parameters.state.getChildWithName ("VavavovuzChain");
    // A ValueTree is a handle to shared data, so setting a property on the loop's copy changes the
    // real state.
    for (auto slot : chain)
        if (slot.getProperty ("oeqInstanceId").toString() == instance)
            slot.setProperty ("oeqInstanceId", "oeq_other", nullptr);
    moduleState.setProperty ("oeqInstanceId", "oeq_other", nullptr);
    // The panel finds the new instance by looking at the state on its tick, with no call from the
    // test to tell it.
    p.tick();

    EXPECT_EQ (p.getInstanceId(), "oeq_other");
    // The panel has to give up its claim on the old slot, or that analyser would keep running with
    // nobody watching.
    EXPECT_EQ (rack().getEqAnalyzer().getSlotVisibleCount (oldSlot), 0);
    EXPECT_FALSE (rack().getEqAnalyzer().isSlotActive (oldSlot));
    int readdressed = 0;
    for (int b = 0; b < 6; ++b)
        for (auto* knob : p.getBand (b).knobs())
            readdressed += knob->getOeqInstanceId() == "oeq_other" ? 1 : 0;
    // Six bands of five knobs, including those of the bands that are hidden.
    EXPECT_EQ (readdressed, 30);
    ASSERT_TRUE (p.getGraph().hasEffectiveSettings()) << "an instance the rack does not know yet draws the lane's settings";
    EXPECT_EQ (p.getGraph().getEffectiveSettings().sampleRate, 48000.0);
    EXPECT_EQ (p.getGraph().getBaseSettings().sampleRate, 48000.0);
}

TEST_F (OmbrixEQPanelTest, TheCompactLayoutAndItsPainting)
{
    auto& p = openPanel();
    EXPECT_EQ (p.getBandButton (0).getBounds(), Rect (13, 44, 30, 14));
    EXPECT_EQ (p.getBandButton (5).getBounds(), Rect (179, 44, 30, 14));
    EXPECT_EQ (p.getGraph().getBounds(), Rect (6, 61, 208, 147));
    EXPECT_TRUE (p.getGraph().isCompact());
    // The two halves of the switch abut: ON starts at 40 and is 22 wide, so OFF starts at 62.
    EXPECT_EQ (p.getAnalyzerOnButton().getBounds(), Rect (40, 288, 22, 12));
    EXPECT_EQ (p.getAnalyzerOffButton().getBounds(), Rect (62, 288, 23, 12));
    EXPECT_TRUE (p.removeButton.isVisible());

    p.tick();
    GuiHarness::pump (50);
    const auto r = record (p, "oeq-compact.png");
    const auto k = p.getOeqLookAndFeel().colours();
    EXPECT_EQ (k[0], juce::Colour (0xff13181b));
    EXPECT_EQ (k[1], juce::Colour (0xff0c1012));
    ASSERT_TRUE (r->drewText ("B1"));
    EXPECT_EQ (r->coloursOfText ("B1").front(), k[25]);
    // The expected texts are written without spaces, although formatOeqFrequency puts one before
    // the unit. A new entry has to follow the same form.
    for (const auto* text : { "80Hz", "0.0dB", "0.71", "ANALYZER", "RANGE", "24dB", "FREQ", "GAIN", "BAND", "PARAMETERS" })
        EXPECT_TRUE (r->drewText (text)) << text;
    EXPECT_EQ (r->coloursOfText ("24dB").front(), k[25]) << "the middle slope segment marked";
    // The buttons paint themselves, so their labels are absent from the panel's own recording.
    EXPECT_TRUE (record (p.getAnalyzerOnButton())->drewText ("ON"));
    EXPECT_TRUE (record (p.getAnalyzerOffButton())->drewText ("OFF"));
}

TEST_F (OmbrixEQPanelTest, TheExpandedLayoutAndItsPainting)
{
    auto& p = openPanel (true);
    EXPECT_FALSE (p.getGraph().isCompact());
    EXPECT_EQ (p.getGraph().getBounds(), Rect (4, 81, 1032, 238));
    EXPECT_EQ (p.getModeButton (0).getBounds(), Rect (332, 56, 57, 19));
    // Three segments of 57 px make up the 171 px of the mode area.
    EXPECT_EQ (p.getModeButton (2).getBounds().getRight(), 332 + 171);
    EXPECT_EQ (p.getAnalyzerStatus().getBounds(), Rect (900, 56, 124, 19));
    EXPECT_TRUE (p.removeButton.isVisible()) << "kept in both layouts";
    EXPECT_EQ (p.removeButton.getBounds(), Rect (999, 15, 25, 25));

    p.tick();
    GuiHarness::pump (50);
    const auto r = record (p, "oeq-expanded.png");
    for (const auto* text : { "SPECTRALDYNAMICPROCESSOR", "BAND", "PARAMETERS", "DYNAMICS", "OUTPUT", "STEREO", "MID", "SIDE", "PRE", "POST",
                              "EFFECTIVE", "BASE", "THRESHOLD", "AMOUNT" })
        EXPECT_TRUE (r->drewText (text) || record (p.getModeButton (0))->drewText (text) || record (p.getModeButton (1))->drewText (text)
                     || record (p.getModeButton (2))->drewText (text))
            << text;

    // These are the narrowest and the widest layout, the two limits that the clamping checks below
    // confirm.
    for (const auto width : { 839, 1040 })
    {
        const auto L = OmbrixEQPanelLayout::forWidth (width);
        EXPECT_EQ (L.shell(), Rect (3, 3, width - 6, 489));
        EXPECT_EQ (L.legendStrip(), Rect (4, 458, width - 8, 34));
        EXPECT_FLOAT_EQ (L.sectionTitleX[0], 22.0f);
        EXPECT_FLOAT_EQ (L.sectionTitleX[1], 194.0f);
        // The first two titles stay at fixed positions, while the last two sit 16 px inside
        // columns whose position comes from the layout.
        EXPECT_FLOAT_EQ (L.sectionTitleX[2], L.e + 16.0f);
        EXPECT_FLOAT_EQ (L.sectionTitleX[3], L.g + 16.0f);
        EXPECT_EQ (L.modeArea(), Rect (332, 56, 171, 19));
    }
    // Widths outside the limits are clamped: 2000 gives 1040 and 600 gives 839.
    EXPECT_EQ (OmbrixEQPanelLayout::forWidth (2000).b, 1040);
    EXPECT_EQ (OmbrixEQPanelLayout::forWidth (600).b, 839);
}

TEST_F (OmbrixEQPanelTest, AThemeChangeRecoloursThePanelFromTheSkinsEqColours)
{
    auto& p = openPanel();
    const auto* albino = OMBRIX::UI::findThemeByKey ("ombrix.albino");
    // A missing theme stops the test here, before the pointer is dereferenced.
    ASSERT_NE (albino, nullptr);
    p.applyTheme (*albino);
    EXPECT_TRUE (p.getOeqLookAndFeel().colours().lightSkin);
    const auto published = makeEmptyOeqAnalyzerSettings();
    publish (published);
    p.tick();
    GuiHarness::pump (50);
    record (p, "oeq-compact-albino.png");
    // The panel's colour is compared with a palette derived afresh from the same theme, so the
    // test survives a change to the theme's actual colours.
    EXPECT_EQ (p.getOeqLookAndFeel().colours()[11], OMBRIX::UI::buildSkinPalette (*albino).warm[11]);
}

TEST (OmbrixEQPanelTexts, FormatsValuesAndTheHeaderKey)
{
    struct Case
    {
        juce::String got, want;
    };
    // The unit and the decimals are chosen before rounding. 999.6 is below 1000 and reads "1000
    // Hz", and 9999 is below 10000 and keeps two decimals as "10.00 kHz". Values that round to
    // zero lose their sign and the CUT or BOOST word.
    for (const auto& c : { Case { formatOeqFrequency (999.6), "1000 Hz" }, Case { formatOeqFrequency (1000), "1.00 kHz" },
                           Case { formatOeqFrequency (9999), "10.00 kHz" }, Case { formatOeqFrequency (20000), "20.0 kHz" },
                           Case { formatOeqDecibels (0.04), "0.0 dB" }, Case { formatOeqDecibels (6), "+6.0 dB" },
                           Case { formatOeqDecibels (-12), "-12.0 dB" }, Case { formatOeqAmount (-0.0004f), "0.00" },
                           Case { formatOeqAmount (-0.5f), "CUT 0.50" }, Case { formatOeqAmount (1.0f), "BOOST 1.00" },
                           Case { formatOeqQ (0.707), "0.71" }, Case { formatOeqQ (4), "4.0" } })
        EXPECT_EQ (c.got, c.want);
    // With true, a name is split before its inner capitals. With false, the text is kept and the
    // slope unit is added.
    EXPECT_EQ (makeOeqChoiceLabels ({ "LowPass", "HighShelf", "Peak" }, true), juce::StringArray ("Low Pass", "High Shelf", "Peak"));
    EXPECT_EQ (makeOeqChoiceLabels ({ "12", "48" }, false), juce::StringArray ("12 dB/oct", "48 dB/oct"));

    OeqBandCaps caps;
    caps.type = 3;
    caps.on = true;
    caps.dynamicsActive = true;
    // The key packs the header's state into one number, here 128 + 32 + 16 + 3 = 179. The band
    // counts in steps of 64, so it cannot collide with the two flags or the type below it.
    EXPECT_EQ (makeOeqHeaderKey (caps, 2), 2 * 64 + 32 + 16 + 3);
    caps.on = false;
    caps.dynamicsActive = false;
    EXPECT_EQ (makeOeqHeaderKey (caps, 0), 3);
}
} // namespace
