// The Delta core on a real editor, driven through the window's peer: the
// activity's smoothing and when and where it repaints, the glow's colours and that a
// silent core has none, the wave stepper's one-gesture step with its wrap,
// host automation, Note DNA writes and the MIDI-learn menu, the noise
// glyphs, the light skin, a panel too small to lay out, and the layers what
// lies under the glow is kept in.
#include "ui/oscillators/DeltaCoreComponent.h"

#include "processor/notedna/NoteDnaController.h"
#include "processor/midilearn/MidiLearnManager.h"
#include "support/GestureCounter.h"
#include "support/ImageDifference.h"
#include "ui/controls/ControlMenus.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/modulation/ModulatableKnob.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Passed to the controller to read the lock that a click on the stepper writes. It has to follow
// any renumbering of the targets, or the test reads another target's lock.
constexpr int kDeltaWaveTarget = 198;

/** The panel with a count of its paints. */
struct CountingDeltaCore : DeltaCoreComponent
{
    using DeltaCoreComponent::DeltaCoreComponent;
    void paint (juce::Graphics& g) override
    {
        // Snapshots and direct calls of paint count as well as the window's own repaints, so
        // compare counts only across stretches that take no picture.
        ++paints;
        DeltaCoreComponent::paint (g);
    }
    int paints = 0;
};

/** Records the areas a component asks to be painted again; paints it as it would paint itself. */
struct RepaintRecorder : juce::CachedComponentImage
{
    explicit RepaintRecorder (juce::Component& c) : component (c) {}
    void paint (juce::Graphics& g) override { component.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        areas.add (component.getLocalBounds());
        // Returning true lets the request travel on to the window, so the component repaints as it
        // would without the recorder.
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        areas.add (area);
        return true;
    }
    void releaseResources() override {}

    juce::Component& component;
    // The list keeps the union of the areas as separate rectangles, so a test can ask about single
    // pixels and not just the bounding box.
    juce::RectangleList<int> areas;
};

// The core stands in a window of its own, next to a real editor that supplies its Note DNA service
// and activity clock. Most tests call tick by hand; only those that pump the message loop let the
// panel's own timer run.
class DeltaCore : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        // The editor has to be open first: the core takes its service and clock from it.
        openEditor();
        core = std::make_unique<CountingDeltaCore> (editor->getNoteDnaService(), *editor, processor->parameters, attachments, editor->getActivityClock());
        // At 140 by 140 the layout has the whole-number positions that the layout test spells out,
        // and the frame is a square of 112 at 14, 14.
        core->setSize (140, 140);
        gui.show (*core);
    }

    void TearDown() override
    {
        // A menu left open by a failed test would outlive the stepper it belongs to. The short
        // pump lets it close.
        juce::PopupMenu::dismissAllActiveMenus();
        GuiHarness::pump (30);
        // Attachments listen to sliders inside the core, so they must go before it, and the core
        // before the editor that serves it.
        attachments.clear();
        core.reset();
        EditorTest::TearDown();
    }

    // The id must exist, since the result is dereferenced unchecked.
    juce::RangedAudioParameter& parameter (const char* id) { return *processor->parameters.getParameter (id); }
    float waveValue() { return processor->parameters.getRawParameterValue ("DELTA_WAVE")->load(); }
    // Changes the value as host automation does, without opening a gesture. A GestureCounter
    // attached at the time sees one change but no begin or end.
    void setWave (int index) { parameter ("DELTA_WAVE").setValueNotifyingHost (parameter ("DELTA_WAVE").convertTo0to1 ((float) index)); }
    juce::Point<float> stepperCentre() { return core->getWaveStepper().getLocalBounds().getCentre().toFloat(); }
    /** The core painted over a copy of ground, what lies under its glow laid from its layers or drawn straight. */
    juce::Image paintOver (const juce::Image& ground, bool throughLayers)
    {
        // Images share their pixels when copied by value, so a true copy is needed to keep the
        // ground clean for the next paint.
        auto picture = ground.createCopy();
        juce::Graphics g (picture);
        // The switch stays as set after the call. paint is called directly, so the picture holds
        // the core's own drawing and none of its children.
        core->paintsBaseThroughLayers = throughLayers;
        core->paint (g);
        return picture;
    }

    SliderAttachmentList attachments;
    std::unique_ptr<CountingDeltaCore> core;
};

TEST_F (DeltaCore, ActivityMovesTwelvePercentOfTheWayToHalfAmountPlusHalfFeedbackEachTick)
{
    // No message loop runs between the ticks below, so the panel's own timer adds none.
    core->getFeedbackKnob().setValue (0.0);
    core->getAmountKnob().setValue (0.01); // t = 0.005: at most 0.01, so no wobble is added
    auto expected = core->getActivity();   // the default amount of 1 may have lit it while the window opened
    for (int i = 0; i < 5; ++i)
    {
        core->tick();
        // One step of the smoothing: 12 % of the target and 88 % of what was there. From 0.5
        // towards 0.005 the first tick gives 0.0006 + 0.44 = 0.4406.
        expected = 0.12f * 0.005f + 0.88f * expected;
        EXPECT_NEAR (core->getActivity(), expected, 1.0e-7f) << "tick " << i;
    }

    // Full amount and feedback: t = 1 + 0.1 sin(...) clamped to 1, so 0.9 .. 1.
    core->getAmountKnob().setValue (1.0);
    core->getFeedbackKnob().setValue (1.0);
    const auto before = core->getActivity();
    core->tick();
    // The wobble depends on the clock, so only bounds can be checked. From an activity of 0.01 the
    // tick must land between 0.1168 and 0.1288; the extra millionth allows for float rounding.
    EXPECT_GE (core->getActivity(), 0.12f * 0.9f + 0.88f * before - 1.0e-6f);
    EXPECT_LE (core->getActivity(), 0.12f * 1.0f + 0.88f * before + 1.0e-6f);
}

TEST_F (DeltaCore, ASilentCoreStopsRepaintingAndAnActiveOneKeepsGoing)
{
    core->getAmountKnob().setValue (0.0);
    core->getFeedbackKnob().setValue (0.0);

    // The fading glow repaints whenever it has moved a repaint step from its
    // last paint, so its last repaint can come long after the activity looks
    // spent (where the fade began depends on the clock's wobble): wait until
    // it lies a thousand times below that step.
    GuiHarness::pumpUntil ([this]
                           { return core->getActivity() < 1.0e-6f; });
    // Repaints already asked for are carried out before the count is taken.
    GuiHarness::pump (100);
    const auto idlePaints = core->paints;
    GuiHarness::pump (400);
    EXPECT_EQ (core->paints, idlePaints) << "twelve ticks of an unchanging activity paint nothing";

    core->getAmountKnob().setValue (1.0);
    GuiHarness::pump (400);
    // About twelve ticks fit into this time. Asking for five leaves room for a slow machine and
    // for repaints that are merged.
    EXPECT_GE (core->paints, idlePaints + 5) << "a glowing core repaints as its activity moves";
}

TEST_F (DeltaCore, TheGlowRunsPrimarySecondaryPeakAndIsAbsentUpToOneHundredth)
{
    const auto palette = deltaPaletteDefaults();
    EXPECT_EQ (deltaActivityColour (palette, 0.0f), palette.primaryAccent);
    // The middle of the scale must hit the secondary accent itself, not a blend near it.
    EXPECT_EQ (deltaActivityColour (palette, 0.5f), juce::Colour (0xffffa500)) << "exactly the secondary accent";
    EXPECT_EQ (deltaActivityColour (palette, 1.0f), juce::Colours::white.withAlpha (0.9f)) << "the activity peak";

    auto& look = core->getDeltaLookAndFeel();
    // The clock is fixed at 1000, so the pulse is the same in each picture and only the activity
    // can make them differ.
    const auto render = [&look] (float activity)
    {
        juce::Image image (juce::Image::ARGB, 120, 120, true);
        juce::Graphics g (image);
        look.drawDeltaFrame (g, { 10.0f, 10.0f, 100.0f, 100.0f }, activity, 1000);
        return image;
    };
    const auto none = render (0.0f), faint = render (0.01f), lit = render (0.5f);
    int changedByFaint = 0, changedByLit = 0;
    for (int y = 0; y < 120; ++y)
        for (int x = 0; x < 120; ++x)
        {
            changedByFaint += none.getPixelAt (x, y) != faint.getPixelAt (x, y) ? 1 : 0;
            changedByLit += none.getPixelAt (x, y) != lit.getPixelAt (x, y) ? 1 : 0;
        }
    // The glow starts strictly above 0.01, so a picture at exactly 0.01 must match the dark one
    // pixel for pixel.
    EXPECT_EQ (changedByFaint, 0) << "no glow and no strokes at 0.01";
    EXPECT_GT (changedByLit, 1000) << "the core glows at 0.5";
    // The "Y" strokes meet 10 px above the centre; at 0.5 they are orange.
    const auto stroke = lit.getPixelAt (60, 75);
    // The frame's centre is 60, 60 and the lower stroke runs from y 70 to 95, so the sampled pixel
    // lies on that stem. The margin of 60 separates orange from the neutral or bluish ground.
    EXPECT_GT (stroke.getRed(), stroke.getBlue() + 60);
}

TEST_F (DeltaCore, PaintsBetweenTwoTicksMatchSoAPartialRepaintLeavesNoSeam)
{
    core->getAmountKnob().setValue (1.0);
    for (int i = 0; i < 10; ++i)
        core->tick();
    const auto first = GuiHarness::snapshot (*core);
    // 120 ms move the sine's phase by 0.48 radians. Sleeping dispatches no messages, so no timer
    // tick comes between the two pictures.
    juce::Thread::sleep (120); // the pulse's sine moves visibly in this time
    const auto second = GuiHarness::snapshot (*core);
    int differing = 0;
    for (int y = 0; y < first.getHeight(); ++y)
        for (int x = 0; x < first.getWidth(); ++x)
            differing += first.getPixelAt (x, y) != second.getPixelAt (x, y) ? 1 : 0;
    EXPECT_EQ (differing, 0) << "the glow pulses by the clock of the last tick's repaint, not of each paint";
}

TEST_F (DeltaCore, AClickStepsTheWaveInOneGestureWrappingFromPinkNoiseToSine)
{
    // Attached before setWave, so the host's change is counted along with the two clicks.
    GestureCounter gestures (parameter ("DELTA_WAVE"));
    setWave (4);
    // The stepper follows the parameter on a tick, so this is needed before it shows wave 4.
    core->tick();
    EXPECT_EQ (core->getWaveStepper().getShownWave(), 4) << "host automation shows within one tick";

    gui.click (core->getWaveStepper(), stepperCentre());
    EXPECT_EQ (juce::roundToInt (waveValue()), 5);
    gui.click (core->getWaveStepper(), stepperCentre());
    // The indices run from 0 to 5, and a step from 5 must come back to 0 instead of stopping at
    // the end.
    EXPECT_EQ (juce::roundToInt (waveValue()), 0) << "after Noise (Pink) comes Sine";
    EXPECT_EQ (core->getWaveStepper().getShownWave(), 0);
    EXPECT_EQ (core->getShownWave(), 0);
    // Each click opens and closes its own gesture, so a host records two separate edits. Setting
    // the wave from outside opens none.
    EXPECT_EQ (gestures.begins, 2);
    EXPECT_EQ (gestures.ends, 2);
    EXPECT_EQ (gestures.changes, 3) << "the host's one and one per click";
}

TEST_F (DeltaCore, WithNoteDnaArmedAClickWritesOnlyTheNotesLock)
{
    auto* service = editor->getNoteDnaService();
    ASSERT_NE (service, nullptr);
    // WRITE is armed first and the note chosen after it; the clicks below write a lock only in the
    // NoteSelected state.
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);
    auto& controller = processor->getNoteDnaLockStore().getController();
    GestureCounter gestures (parameter ("DELTA_WAVE"));

    gui.click (core->getWaveStepper(), stepperCentre());
    EXPECT_EQ (controller.getEffectiveDiscreteIndex (60, kDeltaWaveTarget), 1);
    gui.click (core->getWaveStepper(), stepperCentre());
    // The second step starts from the note's own lock, 1, and not from the parameter, which is
    // still 0. Starting from the parameter would give 1 again.
    EXPECT_EQ (controller.getEffectiveDiscreteIndex (60, kDeltaWaveTarget), 2);
    EXPECT_EQ (juce::roundToInt (waveValue()), 0) << "the parameter keeps its value";
    EXPECT_EQ (gestures.changes, 0);
    EXPECT_EQ (core->getWaveStepper().getShownWave(), 0) << "the stepper shows the parameter's own wave";

    // The same click now reaches the parameter. It steps from 0 to 1, so the lock's value of 2 has
    // not leaked into it.
    service->toggleWriteArm();
    gui.click (core->getWaveStepper(), stepperCentre());
    EXPECT_EQ (juce::roundToInt (waveValue()), 1) << "WRITE off: a plain step";
}

TEST_F (DeltaCore, ARightClickOpensTheWavesMidiLearnMenuAndChangesNoWave)
{
    auto& stepper = core->getWaveStepper();
    // The editor and the core already have windows, so the menu shows as a rise in the count.
    const auto before = GuiHarness::desktopWindows().size();
    gui.click (stepper, stepperCentre(), juce::ModifierKeys::rightButtonModifier);
    EXPECT_TRUE (GuiHarness::pumpUntil ([before]
                                        { return GuiHarness::desktopWindows().size() > before; }));
    // Dismissed without a choice, so what remains is the effect of the right click alone, and it
    // must not have stepped the wave.
    juce::PopupMenu::dismissAllActiveMenus();
    EXPECT_EQ (juce::roundToInt (waveValue()), 0);

    // Builds the menu afresh at each call, because its items depend on whether a learn is pending
    // at that moment.
    const auto ids = [&stepper]
    {
        std::vector<int> result;
        const auto menu = stepper.buildMidiLearnMenu();
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
            result.push_back (it.getItem().itemID);
        return result;
    };
    EXPECT_EQ (ids(), std::vector<int> { midiLearnItemId });
    // Feeds the chosen id straight to the handler, which spares the test from steering an open
    // popup.
    stepper.handleMidiLearnResult (midiLearnItemId);
    EXPECT_TRUE (processor->getMidiLearnManager().getBindingInfo ("DELTA_WAVE").pending);
    // While a learn is pending, the learn item gives way to two entries, the second of which
    // cancels it.
    EXPECT_EQ (ids(), (std::vector<int> { -1, midiCancelItemId }));
    stepper.handleMidiLearnResult (midiCancelItemId);
    EXPECT_FALSE (processor->getMidiLearnManager().getBindingInfo ("DELTA_WAVE").pending);
}

// The expected heights are written as numbers instead of being computed here, so a change to the
// generator, its seeds or the pink filtering cannot pass unnoticed on both sides.
TEST (DeltaLook, NoiseGlyphsFollowThe48BitGeneratorFromTheirSeeds)
{
    // Written out from a = (a * 25214903917 + 11) mod 2^48, r = (a >> 16) / 2^32.
    const std::array<float, 12> white { 0.081132f, 0.604640f, 0.441643f, 0.434465f, 0.834211f, 0.749174f,
                                        0.610022f, 0.239669f, 0.826425f, 0.871464f, 0.033697f, 0.437182f };
    const std::array<float, 12> pink { 0.400833f, 0.347822f, 0.285395f, 0.227253f, 0.176437f, 0.226650f,
                                       0.135489f, 0.125345f, 0.151647f, 0.185087f, 0.146372f, 0.244206f };
    DeltaLookAndFeel look;
    for (const auto isPink : { false, true })
    {
        SCOPED_TRACE (isPink ? "pink" : "white");
        const auto& expected = isPink ? pink : white;
        const auto heights = deltaNoiseHeights (isPink ? DeltaLookAndFeel::pinkNoiseSeed : DeltaLookAndFeel::whiteNoiseSeed, isPink);
        // The glyph is a start point followed by twelve line ends, which makes 13 points. x1 and
        // y1 hold the end of each of these path elements.
        std::vector<juce::Point<float>> points;
        for (juce::Path::Iterator it (look.getNoiseGlyph (isPink)); it.next();)
            points.emplace_back (it.x1, it.y1);
        ASSERT_EQ (points.size(), 13u);
        EXPECT_EQ (points[0], juce::Point<float> (0.0f, 0.5f));
        for (size_t i = 0; i < 12; ++i)
        {
            EXPECT_NEAR (heights[i], expected[i], 1.0e-6f) << i;
            // The start point takes x = 0, so height i sits one step further on: i = 2 lies at 3 /
            // 12 = 0.25.
            EXPECT_NEAR (points[i + 1].x, (float) (i + 1) / 12.0f, 1.0e-6f);
            EXPECT_NEAR (points[i + 1].y, expected[i], 1.0e-6f);
        }
    }
}

TEST_F (DeltaCore, TheLightSkinRecoloursOnTheNextTickAndDarkThemesKeepTheDefaults)
{
    // Reads the palette anew at each call, so the checks see what the latest tick installed.
    const auto primary = [this]
    { return core->getDeltaLookAndFeel().getPalette().primaryAccent; };
    ASSERT_EQ (primary(), juce::Colour (0xff00ffff));

    editor->applyTheme ("ombrix.cobalt", false);
    // The theme is picked up by the tick, so each applyTheme needs one before its colours can be
    // checked.
    core->tick();
    EXPECT_EQ (core->getThemeKey(), "ombrix.cobalt");
    EXPECT_EQ (primary(), juce::Colour (0xff00ffff)) << "a dark theme keeps the default palette";

    editor->applyTheme ("ombrix.albino", false);
    core->tick();
    // The expected colours are derived from the theme here again, so the test holds when the
    // theme's own colours are changed.
    const auto skin = buildSkinPalette (*findThemeByKey ("ombrix.albino"));
    const auto& palette = core->getDeltaLookAndFeel().getPalette();
    EXPECT_EQ (palette.primaryAccent, skin.compass.primary);
    EXPECT_EQ (palette.insetTop, skin.visualizer.fillTop);
    EXPECT_EQ (palette.dropShadow.getAlpha(), juce::roundToInt (skin.surface.shade.getAlpha() * 0.42f));
    // The alpha is scaled up and capped at 255: 100 becomes 125, while 220 would become 275 and
    // stays at 255.
    EXPECT_EQ (palette.track.getAlpha(), std::min (255, juce::roundToInt (skin.visualizer.gridMinor.getAlpha() * 1.25f)));
}

TEST_F (DeltaCore, ChildrenLayOutAroundTheCentreAtAnySize)
{
    struct Case
    {
        int w, h;
        juce::Rectangle<int> ratio, wave, amount, feedback;
    };
    // m = 140: e 70, s1 44, s2 36, dx 42, dy -40, feedback dy 47.
    const Case cases[] = { { 140, 140, { 48, 48, 44, 44 }, { 10, 12, 36, 36 }, { 94, 12, 36, 36 }, { 52, 99, 36, 36 } },
                           { 3, 2, { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 }, { 1, 1, 0, 0 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.w) + "x" + juce::String (c.h));
        core->setSize (c.w, c.h);
        EXPECT_EQ (core->getRatioKnob().getBounds(), c.ratio);
        EXPECT_EQ (core->getWaveStepper().getBounds(), c.wave);
        EXPECT_EQ (core->getAmountKnob().getBounds(), c.amount);
        EXPECT_EQ (core->getFeedbackKnob().getBounds(), c.feedback);
        GuiHarness::snapshot (*core); // paints without a negative size
    }
    // The last case left the core at 3 by 2, where no caption could fit.
    core->setSize (140, 140);
    // Each knob is captioned beside it, clear of every control and inside the core, and the name fits.
    const char* names[] = { "Ratio", "Amount", "Feedback" };
    const auto captions = core->getKnobCaptions();
    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto& caption = *captions[i];
        SCOPED_TRACE (names[i]);
        EXPECT_EQ (caption.getText(), names[i]);
        EXPECT_TRUE (caption.isVisible());
        EXPECT_TRUE (core->getLocalBounds().contains (caption.getBounds()));
        // The controls have different types, so they are cast to their common base to share one
        // list.
        for (const juce::Component* control : { (juce::Component*) &core->getRatioKnob(), (juce::Component*) &core->getAmountKnob(),
                                                (juce::Component*) &core->getFeedbackKnob(), (juce::Component*) &core->getWaveStepper() })
            EXPECT_FALSE (caption.getBounds().intersects (control->getBounds()));
        EXPECT_LE (caption.getFont().getStringWidthFloat (caption.getText()), (float) caption.getWidth());
        EXPECT_GE (caption.getFont().getHeight(), 9.0f);
    }
    core->getAmountKnob().setValue (0.8);
    // Twenty ticks leave 0.88^20, about 8 %, of the starting difference, so the saved picture
    // shows a nearly settled glow.
    for (int i = 0; i < 20; ++i)
        core->tick();
    GuiHarness::save (GuiHarness::snapshot (*core), "delta-core.png");
}
} // namespace

TEST_F (DeltaCore, OnAHiddenPageTheTickNeitherReadsNorGlowsUntilThePageIsBack)
{
    core->getAmountKnob().setValue (1.0); // a glowing core moves its activity on every tick
    core->tick();
    const auto activity = core->getActivity();
    core->setVisible (false);
    // The parameter moves while the core is hidden, so there is something the tick could wrongly
    // pick up.
    setWave (3);
    core->tick();
    EXPECT_NE (core->getShownWave(), 3);
    // An exact comparison is right here: the tick must skip the smoothing altogether, and one step
    // at full amount would change the value.
    EXPECT_EQ (core->getActivity(), activity);

    core->setVisible (true);
    // No catch-up is needed for the missed ticks, because a tick reads the current values and not
    // a queue of changes.
    core->tick();
    EXPECT_EQ (core->getShownWave(), 3) << "the first tick back shows what moved meanwhile";
    EXPECT_NE (core->getActivity(), activity);
}

TEST_F (DeltaCore, AGlowTickRepaintsTheCoreAloneAndEveryPixelItChangesLiesWithin)
{
    // The glow moves only the core's pixels, so a tick asks for those alone: the frame round it,
    // its shadow and the knobs and captions over them are not painted again.
    core->getAmountKnob().setValue (1.0); // a glowing core moves its activity on every tick
    // Brings the activity well above 0.01 before measuring: from zero, ten ticks cover about 72 %
    // of the way, so a glow is there to move.
    for (int i = 0; i < 10; ++i)
        core->tick();
    auto* recorder = new RepaintRecorder (*core);
    // The component takes ownership of the recorder, so the plain pointer is good only until the
    // cached image is replaced at the end.
    core->setCachedComponentImage (recorder);
    for (int tick = 0; tick < 4; ++tick)
    {
        SCOPED_TRACE (tick);
        const auto before = GuiHarness::snapshot (*core);
        // Cleared after the first picture and right before the tick, so the list holds only what
        // the tick itself asks for.
        recorder->areas.clear();
        juce::Thread::sleep (40); // the pulse's sine moves on
        core->tick();
        const auto after = GuiHarness::snapshot (*core);

        ASSERT_FALSE (recorder->areas.isEmpty()) << "the glow moved";
        const auto asked = recorder->areas.getBounds();
        // For a core of 140 by 140 the asked area's bounding box must stay below 9800 square
        // pixels.
        EXPECT_LT (asked.getWidth() * asked.getHeight(), core->getWidth() * core->getHeight() / 2) << "the core alone";
        // Nor the lower corners of the core's box, which its sloping sides leave to the frame.
        const auto m = (float) core->getWidth();
        // The frame leaves a tenth of the size on each side, 14 to 126 at a width of 140. The
        // core's box comes from the same function the drawing code offers, so it follows a change
        // of shape.
        const auto box = deltaCoreBounds ({ 0.1f * m, 0.1f * m, 0.8f * m, 0.8f * m }).getSmallestIntegerContainer();
        // The bottom and right edges of a rectangle lie just outside it, so the points are moved
        // inwards to pixels within the box.
        for (const auto corner : { box.getBottomLeft() + juce::Point<int> (1, -2), box.getBottomRight() + juce::Point<int> (-2, -2) })
            EXPECT_FALSE (recorder->areas.containsPoint (corner)) << corner.toString();
        int changed = 0, outside = 0;
        for (int y = 0; y < after.getHeight(); ++y)
            for (int x = 0; x < after.getWidth(); ++x)
                if (before.getPixelAt (x, y) != after.getPixelAt (x, y))
                {
                    ++changed;
                    // Looks the pixel up in the list itself, not in its bounds, so a change in a
                    // gap between two areas counts as outside.
                    outside += recorder->areas.containsPoint ({ x, y }) ? 0 : 1;
                }
        // Without this floor the check below would also pass for a tick that changed nothing.
        EXPECT_GT (changed, 100) << "the glow shows";
        EXPECT_EQ (outside, 0) << "a changed pixel outside the area asked for would go stale on the screen";
    }
    // Deletes the recorder and puts the component back to plain painting before the fixture takes
    // it down.
    core->setCachedComponentImage (nullptr);
}

TEST_F (DeltaCore, WhatLiesUnderTheGlowIsLaidFromLayersAsItIsDrawnAndFollowsTheSkin)
{
    // Noise under the core makes blending visible: a wrong alpha or a shifted edge would hardly
    // show over a flat ground.
    const auto ground = noisyPicture (juce::Image::ARGB, core->getWidth(), core->getHeight(), 3);
    const auto paint = [&] (bool throughLayers)
    { return paintOver (ground, throughLayers); };
    core->getAmountKnob().setValue (1.0);
    core->tick();
    const auto first = paint (true);
    // The number of drawings needed to fill the layers depends on how they are split, so it is
    // only noted here and must then stay the same.
    const auto drawn = core->getBaseLayerDrawings();
    ASSERT_GE (drawn, 1);
    for (int tick = 0; tick < 4; ++tick)
    {
        SCOPED_TRACE (tick);
        juce::Thread::sleep (40); // the pulse moves on
        core->tick();
        // Both pictures are painted after the same tick, so they share one pulse and may differ
        // only in how the base was laid.
        const auto d = compareImages (paint (false), paint (true));
        EXPECT_EQ (d.differing, 0) << d.describe();
    }
    // The layers must not freeze the glow: the picture from before the loop has to differ clearly
    // from the current one.
    EXPECT_GT (compareImages (first, paint (true)).differing, 100) << "the glow moves over the layers";
    EXPECT_EQ (core->getBaseLayerDrawings(), drawn) << "the glow alone draws no layer again";
    EXPECT_GE (core->getCoreBandLays(), 4) << "the core's opaque middle is copied from its kept band";

    // The light skin recolours the frame and the core's ground: the layers follow.
    editor->applyTheme ("ombrix.albino", false);
    // The tick brings the new palette in; painting before it would still compare the old colours.
    core->tick();
    const auto d = compareImages (paint (false), paint (true));
    EXPECT_EQ (d.differing, 0) << d.describe();
    EXPECT_GT (core->getBaseLayerDrawings(), drawn);
    // Read after the first comparison in the new skin, so only band copies made by the next one
    // can raise it.
    const auto lays = core->getCoreBandLays();
    const auto again = compareImages (paint (false), paint (true));
    EXPECT_EQ (again.differing, 0) << "the band taken anew: " << again.describe();
    EXPECT_GT (core->getCoreBandLays(), lays);

    // A new size moves the core: its band is taken again where the core now lies.
    core->setSize (core->getWidth() + 24, core->getHeight() + 24);
    // The ground has to grow with the core, from 140 to 164, or the outer part would be painted
    // beyond the picture.
    const auto largerGround = noisyPicture (juce::Image::ARGB, core->getWidth(), core->getHeight(), 4);
    const auto paintLarger = [&] (bool throughLayers)
    { return paintOver (largerGround, throughLayers); };
    const auto bandLays = core->getCoreBandLays();
    // This extra paint at the new size lets the layers and the band be renewed before the compared
    // pair, which then tests the kept copies.
    paintLarger (true);
    const auto resized = compareImages (paintLarger (false), paintLarger (true));
    EXPECT_GT (core->getCoreBandLays(), bandLays);
    EXPECT_EQ (resized.differing, 0) << "at a new size: " << resized.describe();
}

TEST_F (DeltaCore, TheLayersUnderTheGlowFollowEveryColourOfThePaletteTheBaseIsDrawnWith)
{
    // The layers are laid while their key holds: a colour the key left out would leave them stale.
    const auto ground = noisyPicture (juce::Image::ARGB, core->getWidth(), core->getHeight(), 5);
    const auto paint = [&] (bool throughLayers)
    { return paintOver (ground, throughLayers); };
    using Field = juce::Colour DeltaPalette::*;
    // The fields are members chosen by pointer, so one loop can change each in turn. A colour
    // newly used for the base belongs in this list as well as in the layers' key.
    const std::pair<const char*, Field> fields[] = {
        { "dropShadow", &DeltaPalette::dropShadow },
        { "bodyTop", &DeltaPalette::bodyTop },
        { "bodyBottom", &DeltaPalette::bodyBottom },
        { "outline", &DeltaPalette::outline },
        { "insetTop", &DeltaPalette::insetTop },
        { "insetBottom", &DeltaPalette::insetBottom },
        { "insetShade", &DeltaPalette::insetShade },
        { "coreTop", &DeltaPalette::coreTop },
        { "coreBottom", &DeltaPalette::coreBottom },
    };
    auto& look = core->getDeltaLookAndFeel();
    paint (true);
    for (const auto& [name, field] : fields)
    {
        SCOPED_TRACE (name);
        // Brings the layers up to date first, so that the rise in drawings below is due to this
        // one colour.
        const auto before = paint (true);
        const auto drawings = core->getBaseLayerDrawings();
        auto palette = look.getPalette();
        // The result is four fifths blue and one fifth the old colour, enough to show while
        // keeping some of the old alpha. The changes add up over the loop, since each round starts
        // from the palette the last one set.
        palette.*field = juce::Colour (0xff2080e0).interpolatedWith (palette.*field, 0.2f);
        look.setPalette (palette);
        const auto laid = paint (true);
        EXPECT_GT (core->getBaseLayerDrawings(), drawings);
        // Proves that the base really uses the colour; otherwise the comparison with the straight
        // drawing would pass without testing the key.
        EXPECT_GT (compareImages (before, laid).differing, 0) << "the colour shows";
        const auto d = compareImages (paint (false), laid);
        EXPECT_EQ (d.differing, 0) << d.describe();
    }
    // The same palette again draws nothing anew.
    const auto drawings = core->getBaseLayerDrawings();
    // Setting the palette is no reason to draw by itself: the key goes by the colours' values.
    look.setPalette (look.getPalette());
    paint (true);
    EXPECT_EQ (core->getBaseLayerDrawings(), drawings);
}

TEST (DeltaLook, TheGlowLooksAsIfItsStrokesAndRimWereStrokedAtEveryPaint)
{
    // The glow fills outlines it keeps per place and pixel scale: each paint must give what stroking
    // the core's shapes there and then gives, also after a paint elsewhere or at another scale.
    const juce::ScopedJuceInitialiser_GUI gui;
    DeltaLookAndFeel look;
    // The reference drawing: it builds and strokes the shapes at each call and keeps nothing. A
    // change to the look of the glow must be made here as well.
    const auto straight = [&look] (juce::Graphics& g, juce::Rectangle<float> r, float activity, juce::uint32 clockMs)
    {
        const auto stroke = [&g] (const juce::Path& path, float width)
        { g.strokePath (path, juce::PathStrokeType (width, juce::PathStrokeType::mitered, juce::PathStrokeType::butt)); };
        const auto& palette = look.getPalette();
        const auto x = r.getX(), y = r.getY(), w = r.getWidth(), h = r.getHeight();
        const auto inner = makeDeltaShieldPath (deltaCoreBounds (r));
        if (activity > 0.01f)
        {
            // The clip to the core holds for the gradient and the strokes only. It ends with this
            // block, so the rim below is drawn at its full width and not cut to its inner half.
            juce::Graphics::ScopedSaveState saved (g);
            g.reduceClipRegion (inner);
            const auto c = deltaActivityColour (palette, activity);
            // At a clock of 1234 the phase is 4.936 and the sine about -0.975, so the factor is
            // about 0.704; with an activity of 0.8 the pulse is about 0.563.
            const auto pulse = juce::jlimit (0.0f, 1.0f, (float) (std::sin ((double) clockMs * 0.004) * 0.15 + 0.85) * activity);
            g.setGradientFill ({ c.withAlpha (0.6f * pulse), r.getCentre(), juce::Colours::transparentBlack, { x, y + h }, true });
            g.fillAll();
            const auto centre = r.getCentre();
            juce::Path strokes;
            strokes.startNewSubPath (centre.x, centre.y + 10.0f);
            strokes.lineTo (centre.x, y + h - 15.0f);
            strokes.startNewSubPath (centre.x, centre.y - 10.0f);
            strokes.lineTo (x + 15.0f, y + 15.0f);
            strokes.startNewSubPath (centre.x, centre.y - 10.0f);
            strokes.lineTo (x + w - 15.0f, y + 15.0f);
            g.setColour (c.withAlpha (0.9f * pulse));
            stroke (strokes, 1.5f);
        }
        // The rim is drawn at any activity, also when the block above is skipped.
        g.setColour (palette.insetShade.withAlpha (0.8f));
        stroke (inner, 2.0f);
    };
    struct Case
    {
        juce::Rectangle<float> bounds;
        float activity, scale;
    };
    // The order matters, because one look draws all five. A new place follows the first, then the
    // same place at twice the scale, then a shift of half a pixel, so an outline kept under too
    // loose a key would be reused wrongly. The last case returns to the first place at another
    // scale with no activity, which leaves the rim alone.
    const Case cases[] = { { { 14.0f, 14.0f, 112.0f, 112.0f }, 0.8f, 1.0f },
                           { { 12.0f, 12.0f, 96.0f, 96.0f }, 0.4f, 1.0f },
                           { { 12.0f, 12.0f, 96.0f, 96.0f }, 1.0f, 2.0f },
                           { { 12.5f, 12.0f, 96.0f, 96.0f }, 0.6f, 1.0f },
                           { { 14.0f, 14.0f, 112.0f, 112.0f }, 0.0f, 1.5f } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.bounds.toString() + " at " + juce::String (c.scale));
        const auto picture = [&] (const std::function<void (juce::Graphics&)>& draw)
        {
            // Each call starts from the same noise at the scaled size, so the two pictures can
            // differ only by what was drawn on them.
            auto image = noisyPicture (juce::Image::ARGB, (int) (140.0f * c.scale), (int) (140.0f * c.scale), 9);
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (c.scale));
            draw (g);
            return image;
        };
        const auto kept = picture ([&] (juce::Graphics& g)
                                   { look.drawDeltaGlow (g, c.bounds, c.activity, 1234u); });
        const auto d = compareImages (kept, picture ([&] (juce::Graphics& g)
                                                     { straight (g, c.bounds, c.activity, 1234u); }));
        EXPECT_EQ (d.differing, 0) << d.describe();
    }
}

TEST_F (DeltaCore, OnAnOpaquePageTheCoreLaysTheGroundBeneathItAndThePageShowsTheSamePixels)
{
    // A page that covers every pixel with a gradient, so ground taken from the wrong place would
    // show as a shift in colour.
    struct Page : juce::Component
    {
        void paint (juce::Graphics& g) override
        {
            g.setGradientFill (juce::ColourGradient (juce::Colour (0xff1a2230), 0.0f, 0.0f, juce::Colour (0xff3a3020), (float) getWidth(),
                                                     (float) getHeight(), false));
            g.fillAll();
        }
    } page;
    // The fixture shows the core in a window of its own; it is taken out of there before it
    // becomes a child of the page.
    gui.hide (*core);
    page.setOpaque (true);
    page.setSize (200, 200);
    juce::GroupComponent group ({}, "Oscillators");
    group.setBounds (0, 0, 200, 200);
    // Added before the core and so painted beneath it: the ground is more than the page's own
    // gradient.
    page.addAndMakeVisible (group);
    page.addAndMakeVisible (*core);
    core->setTopLeftPosition (30, 30);
    gui.show (page);
    const auto window = [&] (bool keep)
    {
        core->getGround().keeps = keep;
        // The first picture is thrown away. It gives the new setting a full paint to take effect,
        // and the second shows the settled state.
        GuiHarness::snapshot (page);
        return GuiHarness::snapshot (page);
    };
    core->getAmountKnob().setValue (1.0);
    for (int tick = 0; tick < 3; ++tick)
    {
        SCOPED_TRACE (tick);
        juce::Thread::sleep (40); // the pulse moves on
        core->tick();
        const auto lays = core->getCoreBandLays();
        const auto kept = window (true);
        EXPECT_TRUE (core->isOpaque());
        // The first round is left out: the bands over this ground may still have to be taken then.
        if (tick > 0)
        {
            EXPECT_GT (core->getCoreBandLays(), lays) << "the glow's rows are copied from bands laid over the ground";
        }
        const auto beneath = window (false);
        // Without the kept ground the core must stop claiming to be opaque, or JUCE would leave
        // out what lies beneath and stale pixels would show through.
        EXPECT_FALSE (core->isOpaque());
        const auto d = compareImages (kept, beneath);
        EXPECT_EQ (d.differing, 0) << d.describe();
    }
    gui.hide (page);
    // The page is a local and the core belongs to the fixture, so the two are parted before the
    // page goes out of scope.
    page.removeChildComponent (core.get());
}
