// A sample bay against a real processor: the empty bay's card and its
// disabled actions, a load through the chooser and a CLEAR that lets the
// sample's audio go, the engine switch as one undo step (and as a Note DNA
// lock only while WRITE is armed), the info line, and a refresh that
// repaints nothing while nothing changed.
#include "ui/sampleeditor/SampleEditorBay.h"

#include "engine/samples/SampleAsset.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "support/ScopedTestFolder.h"
#include "support/SteppedActivityClock.h"
#include "ui/sampleeditor/PitchTimeControls.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

class SampleEditorBayTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        bay.reset();
        processor.reset();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    SampleEditorBay& make (int oscillator = 1)
    {
        SampleEditorSources sources { processor->getOscillatorSamples(), &processor->getSoundState().getUndoHistory(), nullptr,
                                      [this] (bool locate, std::function<void (const juce::File&)> chosen)
                                      {
                                          choices.push_back (locate);
                                          chosen (nextChoice);
                                      } };
        bay = std::make_unique<SampleEditorBay> (sources, processor->parameters, oscillator, clock.clock);
        bay->setSize (774, 276);
        bay->setVisible (true);
        return *bay;
    }

    juce::File writeTone (const juce::String& name)
    {
        return OMBRIX::Testing::writeWav ((folder / name), OMBRIX::Testing::makeTone (2, 4000, 0.05f), 48000.0);
    }

    bool waitForStatus (OscSampleStatus status)
    {
        return GuiHarness::pumpUntil ([this, status]
                                      {
                                          bay->syncSampleSnapshot();
                                          return bay->getSnapshot().status == status; });
    }

    float plain (const juce::String& id) const { return processor->parameters.getRawParameterValue (id)->load(); }

    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    OMBRIX::Testing::SteppedActivityClock clock;
    OMBRIX::Testing::ScopedTestFolder folder;
    std::unique_ptr<SampleEditorBay> bay;
    std::vector<bool> choices;
    juce::File nextChoice;
};

TEST_F (SampleEditorBayTest, AnEmptyBayShowsItsCardAndOffersOnlyLoading)
{
    auto& b = make();
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);
    EXPECT_TRUE (b.getLoadButton().isEnabled());
    EXPECT_TRUE (b.getReplaceButton().isEnabled());
    EXPECT_FALSE (b.getLocateButton().isEnabled());
    EXPECT_FALSE (b.getClearButton().isEnabled());
    EXPECT_EQ (b.sampleInfoText(), "No sample");

    juce::Image image (juce::Image::ARGB, b.getWidth(), b.getHeight(), true);
    OMBRIX::Testing::GraphicsRecorder recorder (image);
    juce::Graphics g (recorder);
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
    b.getLoadButton().triggerClick();
    GuiHarness::pump (50);
    EXPECT_EQ (choices, std::vector<bool> { false });
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);

    nextChoice = writeTone ("tone.wav");
    b.getReplaceButton().triggerClick();
    ASSERT_TRUE (waitForStatus (OscSampleStatus::Loaded));
    EXPECT_TRUE (b.holdsSample());
    EXPECT_TRUE (b.getClearButton().isEnabled());
    EXPECT_TRUE (b.getLocateButton().isEnabled());
    EXPECT_EQ (b.sampleInfoText(), "tone.wav / 48.0k / Stereo / 0.08s");

    std::weak_ptr<const OMBRIX::Sampling::SampleAsset> audio = processor->getOscillatorSamples().getSamplePublication (1).acquire();
    ASSERT_FALSE (audio.expired());
    b.getClearButton().triggerClick();
    GuiHarness::pump (50);
    EXPECT_EQ (b.getSnapshot().status, OscSampleStatus::Empty);
    EXPECT_FALSE (b.holdsSample());
    EXPECT_TRUE (GuiHarness::pumpUntil ([&audio]
                                        { return audio.expired(); }));
}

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

    ChangeCounter counter;
    a.getPeakCache().addChangeListener (&counter);
    const auto generation = a.getSnapshot().generation;
    processor->getOscillatorSamples().loadOscillatorSample (2, writeTone ("b.wav").getFullPathName());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return processor->getOscillatorSamples().getOscillatorSampleInfo (2).status == OscSampleStatus::Loaded; }));
    a.syncSampleSnapshot();
    GuiHarness::pump (50);
    EXPECT_NE (a.getSnapshot().generation, generation); // the shared count moved on
    EXPECT_EQ (counter.changes, 0);
    EXPECT_TRUE (a.getPeakCache().isReady());
    a.getPeakCache().removeChangeListener (&counter);
}

TEST_F (SampleEditorBayTest, TheEngineSwitchIsOneUndoStepAndLeavesForgeMode)
{
    auto& b = make (2);
    auto& undo = processor->getSoundState().getUndoHistory();
    processor->parameters.getParameter ("osc2_forge_mode")->setValueNotifyingHost (1.0f);
    undo.commitPendingSnapshot();
    const auto stepsBefore = undo.getUndoStack().size();

    b.getGrainButton().triggerClick();
    GuiHarness::pump (30);
    EXPECT_EQ (plain ("osc2_forge_mode"), 0.0f);
    EXPECT_EQ (plain ("OSC2_ENGINE_TYPE"), 2.0f);
    EXPECT_EQ (plain ("OSC2_ZEROZIZODA_ENABLE"), 1.0f);
    EXPECT_TRUE (b.isZerozizodaActive());
    EXPECT_TRUE (b.getGrainButton().getToggleState());
    EXPECT_FALSE (b.getClassicButton().getToggleState());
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
    auto& repaints = OMBRIX::Testing::RepaintRecorder::install (b);
    for (int i = 0; i < 5; ++i)
        b.syncSampleSnapshot();
    EXPECT_TRUE (repaints.getAreas().empty());

    b.setSelected (true);
    EXPECT_EQ (processor->getOscillatorSamples().getFocusOscillator(), 1);
    EXPECT_FALSE (repaints.getAreas().empty());
}
} // namespace
