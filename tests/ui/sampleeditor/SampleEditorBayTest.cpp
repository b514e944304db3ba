// A sample bay against a real processor: the empty bay's card and its
// disabled actions, a load through the chooser and a CLEAR that lets the
// sample's audio go, the engine switch as one undo step (and as a Note DNA
// lock only while WRITE is armed), the info line, a refresh that repaints
// nothing while nothing changed, granular mode with its grain field and
// deck, the grain position drag as a host gesture or a Note DNA write, and
// the classic row's mode, reverse and root controls.
#include "ui/sampleeditor/SampleEditorBay.h"

#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GestureCounter.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "processor/notedna/NoteDnaController.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/notedna/NoteDnaWriteGesture.h"
#include "ui/sampleeditor/PitchTimeControls.h"

#include <gtest/gtest.h>

#include <optional>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

// Sets a SampleEditorBay on a real processor, while the fixture itself plays the file chooser and
// the source of grain frames. make() wires those callbacks to the members below: tests fill
// nextChoice, frame and frameValid beforehand and read choices and interest afterwards. Parameter
// and sample changes go through the processor, and syncSampleSnapshot() brings them into the bay
// where a test needs its refreshed state.
class SampleEditorBayTest : public ::testing::Test
{
protected:
    // The bay is built on the processor's samples, undo history and parameters, so it goes first.
    // The Samples folder is removed once this test's processor is gone.
    void TearDown() override
    {
        bay.reset();
        processor.reset();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    // Without a noteDna service the bay's drags go to the host parameters. The reference holds
    // until the next make() or TearDown.
    SampleEditorBay& make (int oscillator = 1, NoteDnaInteractionService* noteDna = nullptr)
    {
        // The chooser stands in for a dialog: it notes whether it was opened to locate a file and
        // answers at once with nextChoice, so a test must set nextChoice before the click.
        SampleEditorSources sources { processor->getOscillatorSamples(), &processor->getSoundState().getUndoHistory(), noteDna,
                                      [this] (bool locate, std::function<void (const juce::File&)> chosen)
                                      {
                                          choices.push_back (locate);
                                          chosen (nextChoice);
                                      } };
        // Each call is logged in order, so a test can tell a repeated request from a single one
        // and see which consumer made it.
        sources.grainInterest = [this] (int n, const void* consumer, bool on)
        { interest.push_back ({ n, consumer, on }); };
        // Copies out the fixture's frame whatever the oscillator; the result says whether there is
        // one to show, and it stays false until a test sets frameValid.
        sources.grainFrame = [this] (int, OMBRIX::Oscillators::GrainTelemetry& out)
        {
            out = frame;
            return frameValid;
        };
        bay = std::make_unique<SampleEditorBay> (sources, processor->parameters, oscillator, clock.clock);
        // The layout checks further down, such as the deck's bounds and the classic row's
        // positions, are worked out for this size.
        bay->setSize (774, 276);
        // A juce::Component starts hidden, and the bay's grain frames depend on its being visible.
        bay->setVisible (true);
        return *bay;
    }

    // 4000 stereo frames at 48000 Hz last 0.083 s, which the info line shows as 0.08s.
    juce::File writeTone (const juce::String& name)
    {
        return OMBRIX::Testing::writeWav ((folder / name), OMBRIX::Testing::makeTone (2, 4000, 0.05f), 48000.0);
    }

    // Refreshes the bay on every poll, because the bay's own snapshot is compared and not the
    // processor's status. On success the bay has therefore already taken in the new state.
    bool waitForStatus (OscSampleStatus status)
    {
        return GuiHarness::pumpUntil ([this, status]
                                      {
                                          bay->syncSampleSnapshot();
                                          return bay->getSnapshot().status == status; });
    }

    // Reads the value in the parameter's own units, so an engine type reads 2.0 here and not a
    // fraction of 0 to 1.
    float plain (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    // First among the members, so it is destroyed last and outlives the bay.
    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    OMBRIX::Testing::SteppedActivityClock clock;
    OMBRIX::Testing::ScopedTestFolder folder;
    std::unique_ptr<SampleEditorBay> bay;
    // One entry for each opening of the chooser: true when it was opened to locate a file, false
    // for a plain load.
    std::vector<bool> choices;
    juce::File nextChoice;
    struct Interest
    {
        int oscillator;
        const void* consumer;
        bool on;
    };
    // The last entry is the bay's present wish; the size shows how often it asked.
    std::vector<Interest> interest;
    OMBRIX::Oscillators::GrainTelemetry frame;
    bool frameValid = false;
};

TEST_F (SampleEditorBayTest, AnEmptyBayShowsItsCardAndOffersOnlyLoading)
{
    auto& b = make();
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);
    EXPECT_TRUE (b.getLoadButton().isEnabled());
    EXPECT_TRUE (b.getReplaceButton().isEnabled());
    // Locating and clearing both need a sample, while LOAD and REPLACE work on an empty bay too.
    EXPECT_FALSE (b.getLocateButton().isEnabled());
    EXPECT_FALSE (b.getClearButton().isEnabled());
    EXPECT_EQ (b.sampleInfoText(), "No sample");

    juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
    // Paints the children as well, since the card's texts may come from the bay or from its
    // controls.
    b.paintEntireComponent (g, false);
    for (const auto* text : { "OSC A", "STANDBY", "EMPTY", "No sample loaded", "SAMPLE BAY" })
        EXPECT_TRUE (recorder.drewText (text)) << text;
    GuiHarness::save (GuiHarness::snapshot (b), "sampler-empty.png");

    // The veil lies over the pitch/time panel, under and over its controls.
    const auto veil = b.getPitchTimeBounds();
    ASSERT_FALSE (veil.isEmpty());
    EXPECT_TRUE (b.getPitchTimeControls().isVisible());
}

TEST_F (SampleEditorBayTest, LoadThroughTheChooserThenClearLetsTheAudioGo)
{
    auto& b = make();
    nextChoice = (folder / "missing.wav"); // not there: nothing is loaded
    // triggerClick() posts the click as a message, so nothing happens until the queue is pumped.
    b.getLoadButton().triggerClick();
    GuiHarness::pump (50);
    // Exactly one opening, and not in locate mode. The missing file is dropped without an error
    // status: the bay stays Empty.
    EXPECT_EQ (choices, std::vector<bool> { false });
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);

    nextChoice = writeTone ("tone.wav");
    // REPLACE on an empty bay loads just as LOAD does.
    b.getReplaceButton().triggerClick();
    ASSERT_TRUE (waitForStatus (OscSampleStatus::Loaded));
    EXPECT_TRUE (b.holdsSample());
    EXPECT_TRUE (b.getClearButton().isEnabled());
    EXPECT_TRUE (b.getLocateButton().isEnabled());
    EXPECT_EQ (b.sampleInfoText(), "tone.wav / 48.0k / Stereo / 0.08s");

    // A weak pointer watches the audio without owning it. A shared pointer kept here would hold
    // the audio alive, and the last check could never pass.
    std::weak_ptr<const OMBRIX::Sampling::SampleAsset> audio = processor->getOscillatorSamples().getSamplePublication (1).acquire();
    ASSERT_FALSE (audio.expired());
    b.getClearButton().triggerClick();
    GuiHarness::pump (50);
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);
    EXPECT_FALSE (b.holdsSample());
    // Polled, because the bay can read Empty before the last owner of the audio has let go.
    EXPECT_TRUE (GuiHarness::pumpUntil ([&audio]
                                        { return audio.expired(); }));
}

// Counts deliveries, not sends: a juce::ChangeBroadcaster merges messages sent before the first is
// delivered, so one count can stand for several sends.
struct ChangeCounter : juce::ChangeListener
{
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changes; }
    int changes = 0;
};

TEST_F (SampleEditorBayTest, ALoadIntoTheOtherOscillatorRebuildsNothingHere)
{
    auto& a = make (1);
    processor->getOscillatorSamples().loadOscillatorSample (1, writeTone ("a.wav").getFullPathName());
    ASSERT_TRUE (waitForStatus (OscSampleStatus::Loaded));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&a]
                                        { return a.getPeakCache().isReady(); }));
    // The build says it is ready just before it posts its change: that message is delivered here,
    // so that only what the other oscillator's load causes is counted.
    GuiHarness::pump (100);
    a.getPeakCache().dispatchPendingMessages();

    ChangeCounter counter;
    a.getPeakCache().addChangeListener (&counter);
    // The generation is shared by the oscillators, so it cannot by itself tell the bay that its
    // own sample changed. The checks below hold the bay to that: the number differs, yet the peaks
    // stay as they are.
    const auto generation = a.getSnapshot().generation;
    processor->getOscillatorSamples().loadOscillatorSample (2, writeTone ("b.wav").getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return processor->getOscillatorSamples().getOscillatorSampleInfo (2).status == OscSampleStatus::Loaded; }));
    // This refresh is the moment when a bay that trusted the generation alone would rebuild its
    // peaks.
    a.syncSampleSnapshot();
    GuiHarness::pump (50);
    EXPECT_NE (a.getSnapshot().generation, generation); // the shared count moved on
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (a.getPeakCache().isReady());
    // The cache belongs to the fixture's bay and outlives this local counter, so the counter has
    // to be taken off before it goes out of scope.
    a.getPeakCache().removeChangeListener (&counter);
}

TEST_F (SampleEditorBayTest, TheEngineSwitchIsOneUndoStepAndLeavesForgeMode)
{
    auto& b = make (2);
    auto& undo = processor->getSoundState().getUndoHistory();
    // Forge mode is turned on first so that the switch has something to turn off.
    processor->parameters.getParameter ("osc2_forge_mode")->setValueNotifyingHost (1.0f);
    // Closes the setup change as a step of its own. Left pending, it would be mixed into the step
    // counted below.
    undo.commitPendingSnapshot();
    const auto stepsBefore = undo.getUndoStack().size();

    b.getGrainButton().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (plain ("osc2_forge_mode"), 0.0f);
    // The one click moves three parameters: forge mode from 1 to 0, the engine type to 2 and the
    // granular switch to 1. All three have to share a single undo step.
    EXPECT_EQ (plain ("OSC2_ENGINE_TYPE"), 2.0f);
    EXPECT_EQ (plain ("OSC2_ZEROZIZODA_ENABLE"), 1.0f);
    EXPECT_TRUE (b.isZerozizodaActive());
    EXPECT_TRUE (b.getGrainButton().getToggleState());
    EXPECT_FALSE (b.getClassicButton().getToggleState());
    // Changes wait in the history until they are committed, so the stack is measured only after
    // this call.
    undo.commitPendingSnapshot();
    EXPECT_EQ (undo.getUndoStack().size(), stepsBefore + 1);

    // Granular mode hides the pitch/time controls; CLASSIC brings them back.
    EXPECT_FALSE (b.getPitchTimeControls().isVisible());
    b.getClassicButton().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (plain ("OSC2_ZEROZIZODA_ENABLE"), 0.0f);
    EXPECT_TRUE (b.getClassicButton().getToggleState());
    EXPECT_TRUE (b.getPitchTimeControls().isVisible());
}

// The text is made from an OscSampleInfo alone, so no bay or file is needed. 24960 frames at 48000
// Hz give 0.52s; a missing sample shows its path in place of the format, or only its name when the
// path is empty.
TEST_F (SampleEditorBayTest, InfoLineReadsNameRateChannelsAndLength)
{
    OscSampleInfo info;
    const struct
    {
        juce::String name, path;
        OscSampleStatus status;
        double rate;
        int channels;
        std::int64_t length;
        const char* expected;
    } cases[] = {
        { "kick.wav", "", OscSampleStatus::Loaded, 48000.0, 2, 24960, "kick.wav / 48.0k / Stereo / 0.52s" },
        { "hat.wav", "", OscSampleStatus::Loaded, 44100.0, 1, 44100, "hat.wav / 44.1k / Mono / 1.00s" },
        { "gone.wav", "/s/gone.wav", OscSampleStatus::Missing, 0.0, 0, 0, "gone.wav / /s/gone.wav" },
        { "gone.wav", "", OscSampleStatus::Missing, 0.0, 0, 0, "gone.wav" },
        { "", "", OscSampleStatus::Empty, 0.0, 0, 0, "No sample" },
    };
    // One info object serves all cases, so every field used is set each time; otherwise a value
    // from the case before would carry over.
    for (const auto& c : cases)
    {
        info.displayName = c.name;
        info.originalPath = c.path;
        info.status = c.status;
        info.sourceSampleRate = c.rate;
        info.numChannels = c.channels;
        info.lengthSamples = c.length;
        EXPECT_EQ (SampleEditorBay::sampleInfoText (info), c.expected);
    }
}

TEST_F (SampleEditorBayTest, ARefreshWithNothingNewRepaintsNothing)
{
    auto& b = make();
    // Installed after make(), so the repaints of building and sizing the bay are not counted.
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (b);
    for (int i = 0; i < 5; ++i)
        b.syncSampleSnapshot();
    EXPECT_TRUE (repaints.getAreas().empty());

    // Selecting is a real change and proves that the recorder does see repaints, so the empty list
    // above means something. It also moves the processor's focus to this bay's oscillator.
    b.setSelected (true);
    EXPECT_EQ (processor->getOscillatorSamples().getFocusOscillator(), 1);
    EXPECT_FALSE (repaints.getAreas().empty());
}

TEST_F (SampleEditorBayTest, TheBaysOwnDrawingIsRenderedOnceUntilWhatItShowsChanges)
{
    auto& b = make();
    juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
    // Returns whether the status text reached the recorder as text. A text drawn into the kept
    // surface would arrive as part of an image and not be found.
    const auto paint = [&]
    {
        OMBRIX::Testing::GraphicsRecorder recorder (image);
        juce::Graphics g (recorder);
        b.paint (g);
        return recorder.drewText ("STANDBY") || recorder.drewText ("ACTIVE");
    };
    EXPECT_TRUE (paint()) << "the card's texts stay texts";
    EXPECT_TRUE (paint());
    // Two paints share one rendering of the surface. After that, a new selection and a new size
    // each cost one more, so the count goes 1, 2, 3.
    EXPECT_EQ (b.getSurfaceRenders(), 1);
    b.setSelected (true);
    paint();
    EXPECT_EQ (b.getSurfaceRenders(), 2);
    b.setSize (700, 276);
    paint();
    EXPECT_EQ (b.getSurfaceRenders(), 3);
}
// Builds a left-button event for calling the mouse handlers directly. The press position equals
// the current one and the dragged flag is false, even for a drag or release, so a handler can rely
// only on the position, not on the event's drag distance.
juce::MouseEvent pressOn (juce::Component& c, juce::Point<int> at)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), at.toFloat(), juce::ModifierKeys::leftButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, at.toFloat(), now, 1, false };
}

// Paints the view once so that its plot area is known, then drags it from x0 to x1.
void dragGrainField (ZerozIzodaView& view, int x0, int x1, const std::function<void()>& midway = {})
{
    // A juce::Image needs at least one pixel each way, so a view without a size still gets an
    // image to paint into.
    juce::Image image (juce::Image::ARGB, juce::jmax (1, view.getWidth()), juce::jmax (1, view.getHeight()), true);
    juce::Graphics g (image);
    view.paint (g);
    const auto y = view.getHeight() / 2;
    view.mouseDown (pressOn (view, { x0, y }));
    view.mouseDrag (pressOn (view, { x1, y }));
    // Runs between the drag and the release, the only time a test can see the gesture while it is
    // open. An empty std::function would throw if called, hence the check.
    if (midway)
        midway();
    view.mouseUp (pressOn (view, { x1, y }));
}

TEST_F (SampleEditorBayTest, GranularModeShowsTheGrainFieldAndDeckAndHoldsGrainFramesWhileShowing)
{
    GuiHarness gui;
    auto& b = make (1);
    gui.show (b);
    EXPECT_FALSE (b.getGrainView().isVisible());
    EXPECT_TRUE (b.getWaveformEditor().isVisible());
    // Being shown is not enough to ask for frames; granular mode has to be on as well.
    EXPECT_TRUE (interest.empty()) << "classic mode wants no grain frames";

    b.getGrainButton().triggerClick();
    GuiHarness::pump (30);
    EXPECT_TRUE (b.getGrainView().isVisible());
    EXPECT_TRUE (b.getGrainDeck().isVisible());
    EXPECT_TRUE (b.getGrainDeck().isActive());
    EXPECT_FALSE (b.getWaveformEditor().isVisible());
    EXPECT_FALSE (b.getOverviewStrip().isVisible());
    EXPECT_FALSE (b.getModeBox().isVisible()) << "the classic row goes with classic mode";
    // Main column from x 140, 626 wide; the control panel is 156 high at y 111.
    EXPECT_EQ (b.getGrainView().getBounds(), juce::Rectangle<int> (145, 12, 616, 89));
    // The deck lies 5 px inside the control panel: 111 + 5 = 116 down, and 156 - 10 = 146 high.
    EXPECT_EQ (b.getGrainDeck().getBounds(), juce::Rectangle<int> (262, 116, 496, 146));
    EXPECT_EQ (b.getGrainView().grainStateText(), "READY");
    // One request for the whole switch, with the bay itself as the consumer, so that the later
    // release can be matched to it.
    ASSERT_EQ (interest.size(), 1u);
    EXPECT_TRUE (interest.back().on);
    EXPECT_EQ (interest.back().consumer, &b);

    // The fill is a fraction: 0.146 is 14.6 percent and reads as 15%.
    frame.activeCount = 7;
    frame.fill = 0.146f;
    frameValid = true;
    // The frame is picked up by a refresh, so without this call the view would still read READY.
    b.syncSampleSnapshot();
    EXPECT_EQ (b.getGrainView().grainStateText(), "7 GRAINS  15%");
    // Frozen wins over the count: the frame still holds seven grains, but the text no longer shows
    // them.
    processor->parameters.getParameter ("OSC1_GRAIN_FREEZE")->setValueNotifyingHost (1.0f);
    b.syncSampleSnapshot();
    EXPECT_EQ (b.getGrainView().grainStateText(), "FROZEN");

    b.setVisible (false);
    ASSERT_EQ (interest.size(), 2u);
    EXPECT_FALSE (interest.back().on) << "hidden, the bay lets the frames go";
    b.setVisible (true);
    b.getClassicButton().triggerClick();
    GuiHarness::pump (30);
    // Only the last entry matters here: however often the bay asked while it was visible again, it
    // must end by letting go.
    EXPECT_FALSE (interest.back().on);
    EXPECT_FALSE (b.getGrainView().isVisible());
    EXPECT_TRUE (b.getModeBox().isVisible());

    // An undo or the host moving the parameter switches the view at once, not at the next refresh.
    processor->parameters.getParameter ("OSC1_ZEROZIZODA_ENABLE")->setValueNotifyingHost (1.0f);
    // Checked with neither a pump nor a refresh in between, so the parameter change itself has to
    // switch the view.
    EXPECT_TRUE (b.getGrainView().isVisible());
    // The bay belongs to the fixture and outlives this local harness, so it is taken out of it
    // first.
    gui.hide (b);
}

TEST_F (SampleEditorBayTest, AGrainFieldDragIsOneHostGestureOnThePosition)
{
    auto& b = make (2);
    processor->getOscillatorSamples().loadOscillatorSample (2, writeTone ("g.wav").getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&b]
                                        {
                                            b.syncSampleSnapshot();
                                            return b.holdsSample(); }));
    // Called directly instead of through the button, so the view is ready for the next line
    // without pumping messages.
    b.switchEngine (true);
    auto& view = b.getGrainView();
    ASSERT_TRUE (view.isPlayable());
    // Made just before the drag, so that the load and the engine switch are not counted.
    OMBRIX::Testing::GestureCounter gestures (*processor->parameters.getParameter ("OSC2_GRAIN_POSITION"));
    // The plot area is known only after a paint, so the view is painted once before the target x
    // is worked out from it.
    const auto plot = [&view]
    {
        juce::Image image (juce::Image::ARGB, view.getWidth(), view.getHeight(), true);
        juce::Graphics g (image);
        view.paint (g);
        return view.getPlotArea();
    }();
    // The target is a quarter of the way across the plot. The drag starts 40 px to its right, so a
    // result of 0.25 shows that the position follows the end of the drag and not the press.
    const auto quarter = juce::roundToInt (plot.getX() + plot.getWidth() * 0.25f);
    dragGrainField (view, quarter + 40, quarter);
    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    // The tolerance covers the rounding of the target to a whole pixel.
    EXPECT_NEAR (plain ("OSC2_GRAIN_POSITION"), 0.25f, 0.005f);
    // Zero means no edit is open; the next test meets 1 while a lock is being written and 2 while
    // the drag is refused.
    EXPECT_EQ (b.getGrainPositionEditState(), 0);
}

TEST_F (SampleEditorBayTest, WhileWriteIsArmedTheDragWritesTheNotesLockOrNothingWhenRefused)
{
    // Declared before the service that is given its address, so it outlives the service.
    juce::Component host;
    NoteDnaInteractionService service (noteDnaServiceContextOf (*processor), &host);
    auto& b = make (1, &service);
    processor->getOscillatorSamples().loadOscillatorSample (1, writeTone ("n.wav").getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([&b]
                                        {
                                            b.syncSampleSnapshot();
                                            return b.holdsSample(); }));
    b.switchEngine (true);
    ASSERT_TRUE (b.isZerozizodaActive());
    auto& view = b.getGrainView();
    const auto w = view.getWidth();

    // Armed without a note: the gesture refuses and the drag moves nothing, not even the line.
    service.toggleWriteArm();
    // The state is read mid-drag, since the release sets it back to 0. The parameter and the drawn
    // line must both stay at 0.5.
    dragGrainField (view, w / 2, w / 5, [&]
                    { EXPECT_EQ (b.getGrainPositionEditState(), 2); });
    EXPECT_EQ (plain ("OSC1_GRAIN_POSITION"), 0.5f);
    EXPECT_EQ (view.getPosition(), 0.5f);

    // With a note the lock moves and the line follows the drag through a refresh; the parameter stays.
    service.selectNote (60);
    // The drag ends a fifth of the way across the view, so the line has to lie below 0.3 while the
    // parameter still reads 0.5. The refresh inside is the risk: it could set the line back to the
    // parameter's value.
    dragGrainField (view, w / 2, w / 5, [&]
                    {
                        EXPECT_EQ (b.getGrainPositionEditState(), 1);
                        b.syncSampleSnapshot();
                        EXPECT_LT (view.getPosition(), 0.3f) << "the refresh keeps the dragged line"; });
    EXPECT_EQ (plain ("OSC1_GRAIN_POSITION"), 0.5f);
    // Optional, so that a note without a lock can be told from a lock whose value is 0.
    std::optional<float> lockedValue;
    for (const auto& lock : processor->getNoteDnaLockStore().getController().getNoteLocks (60))
        if (lock.targetText == "OSC1_GRAIN_POSITION")
            lockedValue = lock.value;
    ASSERT_TRUE (lockedValue.has_value()) << "the note holds a lock of the position";
    const auto locked = *lockedValue;
    EXPECT_NE (locked, 0.0f) << "moved from where the parameter stands";

    // Closing mid-drag puts the note back as it was.
    const auto y = view.getHeight() / 2;
    // This time the drag goes the other way, to the right edge, so a lock that was not put back
    // would hold a clearly different value.
    view.mouseDown (pressOn (view, { w / 2, y }));
    view.mouseDrag (pressOn (view, { w - 10, y }));
    // Ends the gesture without a release. The lock must return to the value of the finished drag
    // before it, not be removed.
    b.cancelActiveGesture();
    EXPECT_FALSE (service.writeGesture.isActive());
    for (const auto& lock : processor->getNoteDnaLockStore().getController().getNoteLocks (60))
    {
        if (lock.targetText == "OSC1_GRAIN_POSITION")
        {
            EXPECT_FLOAT_EQ (lock.value, locked);
        }
    }
    // The late release reaches a view whose gesture is already cancelled, and must not open or
    // finish another one.
    view.mouseUp (pressOn (view, { w - 10, y }));
    EXPECT_EQ (b.getGrainPositionEditState(), 0);
}

TEST_F (SampleEditorBayTest, TheClassicRowsModeReverseAndRootFollowTheParametersAndTheSample)
{
    auto& b = make (1);
    EXPECT_FALSE (b.getModeBox().isEnabled()) << "nothing to edit without a sample";
    EXPECT_FALSE (b.getReverseToggle().isEnabled());
    EXPECT_FALSE (b.getRootSlider().isEnabled());
    // The bay works without knobs: asking for one gives null and its label has no area, so callers
    // have to check before using it.
    EXPECT_EQ (b.getKnob (0), nullptr) << "no knobs outside the editor";
    EXPECT_TRUE (b.getValueLabel (0).getBounds().isEmpty());
    EXPECT_EQ (b.getModeBox().getNumItems(), 3);

    processor->getOscillatorSamples().loadOscillatorSample (1, writeTone ("r.wav").getFullPathName());
    ASSERT_TRUE (waitForStatus (OscSampleStatus::Loaded));
    EXPECT_TRUE (b.getModeBox().isEnabled());
    EXPECT_TRUE (b.getReverseToggle().isEnabled());

    // 1.0 is the top of the normalised range, which picks the mode shown as LOOP; for the reverse
    // switch it means on.
    processor->parameters.getParameter ("OSC1_SAMPLE_MODE")->setValueNotifyingHost (1.0f);
    processor->parameters.getParameter ("OSC1_SAMPLE_REVERSE")->setValueNotifyingHost (1.0f);
    GuiHarness::pump (30);
    b.syncSampleSnapshot();
    EXPECT_EQ (b.getModeBox().getText(), "LOOP");
    EXPECT_EQ (b.getReverseToggle().getButtonText(), "REV");
    auto& editor = b.getWaveformEditor();
    // Mirrored, the sample's start lies to the right of its end, so position 0 has the larger x.
    EXPECT_GT (editor.positionToX (0.0f), editor.positionToX (1.0f)) << "the marker editor shows the sample mirrored";
    // Now the other way round: the button has to write the parameter, where before the parameter
    // set the button.
    b.getReverseToggle().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (plain ("OSC1_SAMPLE_REVERSE"), 0.0f);
    EXPECT_EQ (b.getReverseToggle().getButtonText(), "FWD");
    EXPECT_LT (editor.positionToX (0.0f), editor.positionToX (1.0f));

    // The row at 774 px: MODE after the actions and the spacer, DIR and ROOT beside it.
    EXPECT_EQ (b.getModeBox().getX(), 152 + 46 + 5 + 54 + 5 + 48 + 5 + 42 + 5 + 4);
    // The sum above puts the box at x 366, so at 72 px wide it ends at 438.
    EXPECT_EQ (b.getModeBox().getWidth(), 72);
    EXPECT_EQ (b.getReverseToggle().getWidth(), 52);
    EXPECT_EQ (b.getRootSlider().getWidth(), 70);
}
} // namespace
