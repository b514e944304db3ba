// The oscillator panel's sample controls as the sample view drives them:
// the taps and their cycles, a marker drag that is one gesture and sends
// clamped values only when they move, the ZEROZIZODA choice that brings
// the Sample engine with it, and a dropped WAV that reaches the view and
// sounds.
#include "ui/editor/EditorTestFixture.h"

#include "processor/samples/OscillatorSamples.h"
#include "processor/notedna/NoteDnaController.h"
#include "ui/controls/NoteDnaInteractionService.h"
#include "support/GestureCounter.h"
#include "support/ScopedTestFolder.h"
#include "support/WavetableFiles.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/lookandfeel/PaletteLookup.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"
#include "support/RepaintRecorder.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class SampleControls : public EditorTest
{
protected:
    // The first call opens the editor and sizes its synth panel; later calls in the same test
    // reuse both, so a reference taken earlier stays good.
    OscillatorPanel& panel (int n)
    {
        if (editor == nullptr)
            openEditor().getSynthPanel()->setSize (1060, 660);
        return editor->getSynthPanel()->getOscillatorPanel (n);
    }
    // Returns the value in the parameter's own units, such as mode 2. Writing through
    // setValueNotifyingHost takes 0 to 1 instead, which is why the tests convert with
    // convertTo0to1.
    float raw (const juce::String& id) { return processor->parameters.getRawParameterValue (id)->load(); }
    juce::RangedAudioParameter& parameter (const juce::String& id) { return *processor->parameters.getParameter (id); }
};

TEST_F (SampleControls, TapsCycleTheirParameterAsOneGestureEach)
{
    auto& a = panel (1);
    struct Case
    {
        const char* id;
        void (OscillatorPanel::*tap)();
        // The first value is where the parameter starts, and each later one is expected after one
        // more tap. { 0, 1, 2, 0 } is therefore three taps, the last of which wraps.
        std::vector<float> values;
    };
    const Case cases[] = { { "OSC1_SAMPLE_MODE", &OscillatorPanel::cycleSampleMode, { 0, 1, 2, 0 } },
                           { "OSC1_SAMPLE_REVERSE", &OscillatorPanel::toggleSampleReverse, { 0, 1, 0 } },
                           { "OSC1_GRAIN_DIRECTION", &OscillatorPanel::cycleGrainDirection, { 0, 1, 2, 3, 0 } },
                           { "OSC1_GRAIN_FREEZE", &OscillatorPanel::toggleGrainFreeze, { 0, 1, 0 } } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        auto& p = parameter (c.id);
        // The start value is written before the counter is attached, so that what it counts comes
        // from the taps.
        p.setValueNotifyingHost (p.convertTo0to1 (c.values[0]));
        GestureCounter gestures (p);
        for (size_t i = 1; i < c.values.size(); ++i)
        {
            (a.*c.tap)();
            EXPECT_EQ (raw (c.id), c.values[i]) << i;
        }
        // One gesture for each tap: four values mean three taps and three begins. Equal begins and
        // ends show that no gesture is left open, which a host would take for a control still
        // held.
        EXPECT_EQ (gestures.begins, (int) c.values.size() - 1);
        EXPECT_EQ (gestures.ends, gestures.begins);
    }
    EXPECT_EQ (raw ("OSC2_SAMPLE_MODE"), 1.0f) << "panel A never writes oscillator B";
}

TEST_F (SampleControls, AMarkerDraggedToOnePointThreeSendsOneInOneGesturePair)
{
    auto& a = panel (1);
    auto& end = parameter ("OSC1_SAMPLE_END");
    // Starts the marker away from 1.0, so that the first move is a real change and is counted.
    end.setValueNotifyingHost (end.convertTo0to1 (0.5f));
    GestureCounter gestures (end);

    a.beginSampleMarkerEdit (SampleHexWaveformComponent::endMarker);
    // Clamped to 1.0, the first of the two changes counted below.
    a.moveSampleMarker (SampleHexWaveformComponent::endMarker, 1.3f);
    a.moveSampleMarker (SampleHexWaveformComponent::endMarker, 1.00002f); // still 1.0: nothing is sent
    // A value that is not a number fails every ordinary comparison, so it needs its own rule. It
    // lands on the lowest end allowed, which differs from 1.0 and is the second change.
    a.moveSampleMarker (SampleHexWaveformComponent::endMarker, NAN);
    a.endSampleMarkerEdit (SampleHexWaveformComponent::endMarker);

    EXPECT_EQ (gestures.begins, 1);
    EXPECT_EQ (gestures.ends, 1);
    EXPECT_EQ (gestures.changes, 2) << "1.0, then the least span past the start for the value that is not a number";
    // The start marker has not been moved from 0 here, so the lowest end allowed is 0 plus
    // kLeastSpan.
    EXPECT_NEAR (raw ("OSC1_SAMPLE_END"), SampleHexWaveformComponent::kLeastSpan, 1.0e-4f) << "the end never passes the start";
    // No timer tick runs between the drag and this check, so the move itself has to update the
    // view.
    EXPECT_EQ (a.getSampleView().getViewState().end, raw ("OSC1_SAMPLE_END")) << "the view follows each move";

    // A kind that names no marker touches nothing.
    a.beginSampleMarkerEdit (7);
    a.moveSampleMarker (7, 0.4f);
    a.endSampleMarkerEdit (7);
    EXPECT_EQ (gestures.begins, 1);
}

TEST_F (SampleControls, ZerozizodaBringsTheSampleEngineAndClassicKeepsIt)
{
    auto& a = panel (1);
    parameter ("OSC1_ENGINE_TYPE").setValueNotifyingHost (0.0f);
    ASSERT_FALSE (a.getSampleView().isVisible());

    // One call writes two parameters, the engine type and the ZEROZIZODA switch. The bay button
    // and the view must follow without a timer tick.
    ASSERT_TRUE (a.selectZerozizoda());
    EXPECT_EQ ((int) raw ("OSC1_ENGINE_TYPE"), 2);
    EXPECT_GT (raw ("OSC1_ZEROZIZODA_ENABLE"), 0.5f);
    EXPECT_TRUE (a.getBayButton (OscillatorPanel::baySample).getToggleState());
    EXPECT_TRUE (a.getSampleView().isVisible());
    EXPECT_TRUE (a.getSampleView().isZerozizodaMode());

    auto& position = parameter ("OSC1_GRAIN_POSITION");
    position.setValueNotifyingHost (position.convertTo0to1 (0.25f));
    // Carries the grain position from the parameter to the view at once, without waiting for the
    // panel's timer.
    a.refreshGrainState();
    EXPECT_FLOAT_EQ (a.getSampleView().getGrainView().getPosition(), 0.25f);
    EXPECT_FALSE (a.getSampleView().getGrainView().isTelemetryValid()) << "no voice has published grains";

    // Going back clears the switch and leaves the engine at 2, so the player stays on the sample
    // view.
    ASSERT_TRUE (a.selectClassicSample());
    EXPECT_EQ ((int) raw ("OSC1_ENGINE_TYPE"), 2);
    EXPECT_LT (raw ("OSC1_ZEROZIZODA_ENABLE"), 0.5f);
    EXPECT_FALSE (a.getSampleView().isZerozizodaMode());
}

TEST_F (SampleControls, AWavDroppedOnTheSampleViewLoadsShowsAndPlays)
{
    auto& a = panel (1);
    // The editor has to be on the desktop: isShowing needs it, and without it there is no peer to
    // take the drop.
    gui.show (*editor);
    parameter ("OSC1_ENGINE_TYPE").setValueNotifyingHost (1.0f);
    a.ensureSampleEngine();
    ASSERT_TRUE (a.getSampleView().isShowing());

    const ScopedTestFolder folder;
    const auto wav = folder / "Break.wav";
    ASSERT_TRUE (writeWavetableFile (wav, 2, 3));
    auto* peer = editor->getPeer();
    ASSERT_NE (peer, nullptr);
    juce::ComponentPeer::DragInfo drop;
    // The peer belongs to the editor and expects positions in its coordinates, so the centre of
    // the waveform is converted from the sample view's space.
    drop.position = editor->getLocalPoint (&a.getSampleView(), a.getSampleView().getWaveformArea().getCentre().toInt());
    drop.files = { wav.getFullPathName() };
    EXPECT_TRUE (peer->handleDragMove (drop));
    EXPECT_TRUE (peer->handleDragDrop (drop));

    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            // Calling the timer callback by hand on each round
                                            // lets the panel pick up the finished load without
                                            // depending on its own clock.
                                            a.timerCallback();
                                            return a.getSampleView().getViewState().status == 2; }));
    EXPECT_EQ (a.getSampleView().getViewState().displayName, "Break.wav");
    EXPECT_GT (a.getSampleView().getViewState().length, 0);
    EXPECT_EQ (a.getSampleView().getPitchTimeCaption(), "Pitch / Time: Repitch");

    // The envelope comes from the bay's peak levels, which a worker reads from the sample: on a busy
    // machine they come some refreshes after the sample shows. Once it is there it was built once, and
    // refreshes with nothing new build it no more and repaint nothing of the view, in either display.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        {
                                            a.timerCallback();
                                            return a.getSampleView().getEnvelopeColumns() > 0; }));
    EXPECT_EQ (a.getSampleView().getWaveformCacheBuilds(), 1) << "one sample, one envelope";
    for (int i = 0; i < 5; ++i)
        a.timerCallback();
    EXPECT_EQ (a.getSampleView().getWaveformCacheBuilds(), 1) << "an unchanged sample keeps its envelope";
    auto& repaints = RepaintRecorder::install (a.getSampleView());
    // Classic, grains, then classic again, so that the return to a display seen before is checked
    // too.
    for (const auto grains : { 0.0f, 1.0f, 0.0f })
    {
        parameter ("OSC1_ZEROZIZODA_ENABLE").setValueNotifyingHost (grains);
        for (int i = 0; i < 3; ++i)
            a.timerCallback();
        // The switch itself may repaint. Three ticks and a short pump let that happen before the
        // record is cleared, so what is counted comes from the five idle refreshes.
        GuiHarness::pump (30);
        repaints.clear();
        for (int i = 0; i < 5; ++i)
            a.timerCallback();
        EXPECT_TRUE (repaints.getAreas().empty()) << (grains > 0.5f ? "ZEROZIZODA" : "classic");
    }

    // And it plays: a note sounds oscillator A's sample, and nothing once the sample is cleared.
    parameter ("OSC2_LEVEL").setValueNotifyingHost (0.0f);
    // Two outputs at 48 kHz in blocks of 512, the same size the play lambda uses. Oscillator B is
    // silent by now, so it adds nothing to the level measured.
    processor->setPlayConfigDetails (0, 2, 48000.0, 512);
    processor->prepareToPlay (48000.0, 512);
    // Plays one note and returns the mean left-channel level over 8 blocks, 4096 samples or about
    // 85 ms. It then runs 40 more blocks, about 427 ms, after an all-notes-off, so the first
    // note's tail does not count in the next call.
    auto play = [&]
    {
        juce::AudioBuffer<float> block (2, 512);
        juce::MidiBuffer midi;
        midi.addEvent (juce::MidiMessage::noteOn (1, 60, 0.9f), 0);
        double sum = 0.0;
        for (int i = 0; i < 8; ++i)
        {
            processor->processBlock (block, midi);
            // The note-on belongs to the first block alone; left in the buffer it would start the
            // note again in every block.
            midi.clear();
            sum += block.getRMSLevel (0, 0, 512);
        }
        juce::MidiBuffer off;
        off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
        for (int i = 0; i < 40; ++i)
        {
            processor->processBlock (block, off);
            off.clear();
        }
        return sum / 8.0;
    };
    const auto withSample = play();
    processor->getOscillatorSamples().clearOscillatorSample (1);
    // The clear is waited for, since a note played while the old sample was still held would spoil
    // the comparison.
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! a.readSampleMenuState().decoded; }));
    const auto without = play();
    processor->releaseResources();
    EXPECT_GT (withSample, 1.0e-3) << without;
    // The second render need not be silent. It is enough that the sample raises the level to more
    // than four times whatever else sounds.
    EXPECT_GT (withSample, 4.0 * without);
}
} // namespace

namespace
{
TEST_F (SampleControls, TheSampleViewTakesTheSkinsColoursAndReturnsToItsOwn)
{
    auto& view = panel (1).getSampleView();
    // Taken before any theme is applied, so the last check also proves that the skin the editor
    // opens with gives the same colours as ombrix.cobalt.
    const auto cobalt = view.getColours().colours;
    editor->applyTheme ("ombrix.albino", false);
    const auto light = SampleViewColours::forSkin (getSkinPaletteFor (*findThemeByKey ("ombrix.albino"))).colours;
    EXPECT_EQ (view.getColours().colours, light);
    // Without this the test would pass even if both skins gave the view the same colours.
    EXPECT_NE (light, cobalt);
    {
        // The grain display paints with the chrome of the skin that governs it.
        juce::Image image (juce::Image::ARGB, 60, 30, true);
        // The chrome is settled by painting, so the grain view is given a size and painted
        // offscreen before the active chrome is read.
        juce::Graphics g (image);
        view.getGrainView().setSize (60, 30);
        view.getGrainView().paintEntireComponent (g, false);
        EXPECT_TRUE (activeChromeIsLight()) << "the grain display follows";
    }
    editor->applyTheme ("ombrix.cobalt", false);
    EXPECT_EQ (view.getColours().colours, cobalt);
}
} // namespace

namespace
{
TEST_F (SampleControls, WhileANoteIsTargetedTapsWriteOnlyItsLocks)
{
    auto& a = panel (1);
    auto* service = editor->getNoteDnaService();
    ASSERT_NE (service, nullptr);
    parameter ("OSC1_ENGINE_TYPE").setValueNotifyingHost (0.0f);
    // Arming and choosing a note are both done before the state is checked. Unless the note is
    // really targeted, the taps below would say nothing about locks.
    service->toggleWriteArm();
    service->selectNote (60);
    ASSERT_EQ (service->getState(), NoteDnaInteractionService::State::NoteSelected);

    // Finds the note's lock by parameter id and returns its value in the parameter's own steps, or
    // -1 when the note holds no such lock.
    auto lockOf = [&] (const juce::String& id)
    {
        for (const auto& lock : processor->getNoteDnaLockStore().getController().getNoteLocks (60))
            if (lock.targetText == id)
                return lock.nativeIndex;
        return -1;
    };

    // On another engine the sample mode cannot be locked: the tap is refused and writes nothing.
    a.cycleSampleMode();
    EXPECT_EQ (lockOf ("OSC1_SAMPLE_MODE"), -1);
    EXPECT_EQ (raw ("OSC1_SAMPLE_MODE"), 1.0f);

    ASSERT_TRUE (a.ensureSampleEngine());

    // Loop (1) on the note's effective value: 2, then 0.
    a.cycleSampleMode();
    // With no lock yet, the note's effective value is the parameter's 1, so the tap locks 2. The
    // next tap starts from that lock and wraps to 0; counting from the parameter again would give
    // 2 twice.
    EXPECT_EQ (lockOf ("OSC1_SAMPLE_MODE"), 2);
    a.cycleSampleMode();
    EXPECT_EQ (lockOf ("OSC1_SAMPLE_MODE"), 0);
    EXPECT_EQ (raw ("OSC1_SAMPLE_MODE"), 1.0f) << "the parameter stays";

    ASSERT_TRUE (a.selectZerozizoda());
    EXPECT_EQ (lockOf ("OSC1_ZEROZIZODA_ENABLE"), 1);
    // The engine type stands at 2 in the parameter itself, while the ZEROZIZODA switch is 1 in the
    // note's lock and still off in the parameter.
    EXPECT_EQ ((int) raw ("OSC1_ENGINE_TYPE"), 2);
    EXPECT_LT (raw ("OSC1_ZEROZIZODA_ENABLE"), 0.5f);
}
} // namespace
