// The processor's pitch/time settings of its sample oscillators: the
// Playback and Tempo setters and their rule, what is saved and announced,
// the timer's sync with the preparation service (engine choice, grain
// mode, A/B compare) and the status the editor polls.
#include "support/ProcessorFixture.h"

#include "engine/samples/SampleTestFiles.h"
#include "processor/samples/SampleTempoState.h"
#include "support/ScopedTestFolder.h"

#include <thread>

using namespace OMBRIX::Processor;

using OMBRIX::Sampling::PitchTimeState;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Each test starts with oscillator 1 holding a loaded sample and with no sample loaded on the
// others. There is no running timer to rely on: a change to parameters or settings reaches the
// preparation service when a test calls syncOscillatorEngines() itself or through settle().
class SamplePitchTime : public ProcessorFixture
{
protected:
    void SetUp() override
    {
        ProcessorFixture::SetUp();
        // The tone is written to the fixture's own folder first, because loading takes a path to
        // an existing file.
        const auto file = OMBRIX::Testing::writeWav (files / "tone.wav", OMBRIX::Testing::makeTone (1, 2000, 0.05f));
        processor->getOscillatorSamples().loadOscillatorSample (1, file.getFullPathName());

        // Loading finishes while messages are dispatched, so the loop pumps the message queue, at
        // most 2000 times 5 ms, about 10 seconds. It ends as soon as the status leaves Loading,
        // which a failed load does too; the assertion below tells the two apart.
        for (int i = 0; i < 2000 && processor->getOscillatorSamples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loading; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        ASSERT_EQ (processor->getOscillatorSamples().getOscillatorSampleInfo (1).status, OscSampleStatus::Loaded);
    }

    void TearDown() override
    {
        // The Samples folder lies under the data root and not in `files`, so the scoped folder
        // does not remove it. Deleting it here keeps one test's samples from being there when the
        // next one starts.
        ProcessorFixture::TearDown();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    // Reads the settings back from the saved properties, not from the processor's getter, so a
    // test sees what would be stored. An oscillator without a record gives an invalid tree, which
    // reads as the default settings.
    OMBRIX::Sampling::SampleTempoSettings tempo (int oscillator = 1) const
    {
        const auto child = oscSample (oscillator);
        return OMBRIX::Sampling::readSampleTempoSettings (child);
    }

    juce::ValueTree sampleAssets() const { return processor->parameters.state.getChildWithName ("SampleAssets"); }
    juce::ValueTree oscSample (int oscillator) const { return sampleAssets().getChildWithProperty ("osc", oscillator); }

    // Takes the value in the parameter's own units, such as 64 for a root note, and converts it to
    // the 0 to 1 range the host interface expects. The cast gives null for an unknown ID, and the
    // assertion then leaves only this helper, not the calling test.
    void setParameter (const juce::String& id, float plain)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (processor->parameters.getParameter (id));
        ASSERT_NE (p, nullptr) << id;
        p->setValueNotifyingHost (p->convertTo0to1 (plain));
    }

    // Runs timer ticks until oscillator 1 is no longer preparing.
    SamplePlaybackInfo settle()
    {
        // Waits at most 6000 times 10 ms, about a minute. Any state but Preparing ends the wait,
        // Off included, so callers still have to check which state they got.
        for (int i = 0; i < 6000; ++i)
        {
            // The sync comes before the status is read, so a setting changed just before settle()
            // is taken up first and an outdated status is not returned.
            processor->getOscillatorSamples().syncOscillatorEngines();
            const auto info = processor->getOscillatorSamples().getSamplePlaybackInfo (1);

            if (info.state != PitchTimeState::Preparing)
                return info;

            std::this_thread::sleep_for (std::chrono::milliseconds (10));
        }

        // A fatal assertion cannot be used in a function that returns a value, so the timeout is
        // recorded as a plain failure and the last status is handed back.
        ADD_FAILURE() << "still preparing";
        return processor->getOscillatorSamples().getSamplePlaybackInfo (1);
    }

    ScopedTestFolder files;
};
} // namespace

TEST_F (SamplePitchTime, TheSettersKeepFitToProjectWithinKeepLength)
{
    processor->getOscillatorSamples().setSampleKeepLength (1, true);
    EXPECT_EQ (oscSample (1)["ptPlayback"].toString(), "keepLength");

    // Fit to Project without a source tempo is refused, and nothing is rewritten.
    const auto before = sampleAssets();
    const auto generation = processor->getOscillatorSamples().getSampleStateGeneration();
    EXPECT_FALSE (processor->getOscillatorSamples().setSampleFitToProject (1, 1));
    // ValueTree's == asks whether both refer to the same node, not whether their contents match.
    // It holds here because the SampleAssets node was not exchanged for another.
    EXPECT_EQ (sampleAssets(), before);
    EXPECT_EQ (processor->getOscillatorSamples().getSampleStateGeneration(), generation);

    // The setter takes the whole struct, so the current settings are read first and then edited.
    // Starting from an empty struct would switch Keep Length off again.
    auto typed = tempo();
    typed.sourceBpm = 96.0;
    typed.tempoProvenance = 3;
    processor->getOscillatorSamples().setSamplePitchTimeSettings (1, typed);
    EXPECT_TRUE (processor->getOscillatorSamples().setSampleFitToProject (1, 1));
    EXPECT_EQ (oscSample (1)["ptTempo"].toString(), "fit");
    EXPECT_EQ (processor->getOscillatorSamples().getSampleTempoSettings (1)->fitToProject, 1);

    // Repitch ends Fit to Project too.
    processor->getOscillatorSamples().setSampleKeepLength (1, false);
    // One call clears both modes, and their properties are removed instead of being stored as an
    // "off" value. The source tempo stays, which is why Fit to Project can be switched on again
    // below without entering it anew.
    EXPECT_EQ (tempo().keepLength, 0);
    EXPECT_EQ (tempo().fitToProject, 0);
    EXPECT_FALSE (oscSample (1).hasProperty ("ptPlayback"));
    EXPECT_FALSE (oscSample (1).hasProperty ("ptTempo"));
    EXPECT_EQ (tempo().sourceBpm, 96.0);

    // Fit to Project switched on implies Keep Length; switched off, Keep Length stays.
    EXPECT_TRUE (processor->getOscillatorSamples().setSampleFitToProject (1, 1));
    EXPECT_EQ (tempo().keepLength, 1);
    EXPECT_TRUE (processor->getOscillatorSamples().setSampleFitToProject (1, 0));
    EXPECT_EQ (tempo().keepLength, 1);
    EXPECT_EQ (tempo().fitToProject, 0);
}

TEST_F (SamplePitchTime, TheSameSettingsTwiceAreSavedOnce)
{
    auto settings = tempo();
    settings.keepLength = 1;
    settings.rootCents = 12.0;
    const auto generation = processor->getOscillatorSamples().getSampleStateGeneration();
    processor->getOscillatorSamples().setSamplePitchTimeSettings (1, settings);
    const auto saved = sampleAssets();
    // Two fields changed in one call raise the generation by one, not by two. The second, equal
    // call must leave it there.
    EXPECT_EQ (processor->getOscillatorSamples().getSampleStateGeneration(), generation + 1);
    processor->getOscillatorSamples().setSamplePitchTimeSettings (1, settings);
    EXPECT_EQ (sampleAssets(), saved);
    EXPECT_EQ (processor->getOscillatorSamples().getSampleStateGeneration(), generation + 1);

    // Oscillators without a record, and other numbers, are ignored.
    processor->getOscillatorSamples().setSampleKeepLength (2, true);
    // Oscillator 2 exists but has no sample record, while 3 is not an oscillator number. Neither
    // call may create a record or raise the generation.
    processor->getOscillatorSamples().setSampleKeepLength (3, true);
    EXPECT_FALSE (oscSample (2).isValid());
    EXPECT_FALSE (processor->getOscillatorSamples().getSampleTempoSettings (2).has_value());
    EXPECT_EQ (processor->getOscillatorSamples().getSampleStateGeneration(), generation + 1);
}

TEST_F (SamplePitchTime, KeepLengthIsPreparedOnlyWhileTheClassicSamplePlayerPlays)
{
    processor->getOscillatorSamples().setSampleKeepLength (1, true);
    EXPECT_EQ (settle().state, PitchTimeState::Off); // still the wavetable engine

    ASSERT_TRUE (processor->getOscillatorSamples().switchOscillatorToSampleEngine (1));
    setParameter ("OSC1_SAMPLE_ROOT_NOTE", 64.0f);
    const auto ready = settle();
    ASSERT_EQ (ready.state, PitchTimeState::Ready) << ready.text;
    // The prepared range reaches an octave to each side of the root note: 64 - 12 = 52 and 64 + 12
    // = 76.
    EXPECT_EQ (ready.lowNote, 52);
    EXPECT_EQ (ready.highNote, 76);
    EXPECT_EQ (ready.rootNote, 64);
    EXPECT_TRUE (ready.processedAvailable);
    // The service counts oscillators from 0, so publication 0 belongs to oscillator 1.
    // getSamplePublication (1) below takes the oscillator number itself.
    const auto set = processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire();
    ASSERT_NE (set, nullptr);
    // Renders are indexed by note number. At the root note no shift is needed, so the entry is the
    // loaded sample itself, the same object and not a processed copy.
    EXPECT_EQ (set->noteRenders[64], processor->getOscillatorSamples().getSamplePublication (1).acquire());

    // Grain playback withdraws the set on the next tick; switching back prepares it anew from the cache.
    setParameter ("OSC1_ZEROZIZODA_ENABLE", 1.0f);
    processor->getOscillatorSamples().syncOscillatorEngines();
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePlaybackInfo (1).state, PitchTimeState::Off);
    EXPECT_EQ (processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire(), nullptr);

    setParameter ("OSC1_ZEROZIZODA_ENABLE", 0.0f);
    // A single tick without settle() has to be enough here. If the renders were computed again,
    // the state could still be Preparing at the next line.
    processor->getOscillatorSamples().syncOscillatorEngines();
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePlaybackInfo (1).state, PitchTimeState::Ready);
    EXPECT_NE (processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire(), nullptr);
}

TEST_F (SamplePitchTime, CompareOriginalLetsNotesPlayTheUnprocessedSampleWhileStayingReady)
{
    ASSERT_TRUE (processor->getOscillatorSamples().switchOscillatorToSampleEngine (1));
    processor->getOscillatorSamples().setSampleKeepLength (1, true);
    ASSERT_EQ (settle().state, PitchTimeState::Ready);
    // Holding the set keeps it alive while it is withdrawn, so the last check can compare the very
    // same object.
    const auto set = processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire();
    const auto saved = sampleAssets();

    processor->getOscillatorSamples().setSampleCompareOriginal (1, true);
    processor->getOscillatorSamples().syncOscillatorEngines();
    // The state stays Ready although nothing is published: the renders are kept and only withheld
    // from the notes. Code that needs to know what is heard must look at compareOriginal as well
    // as the state.
    EXPECT_EQ (processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire(), nullptr);
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePlaybackInfo (1).state, PitchTimeState::Ready);
    EXPECT_TRUE (processor->getOscillatorSamples().getSamplePlaybackInfo (1).compareOriginal);
    EXPECT_EQ (sampleAssets(), saved); // nothing of the compare is saved

    processor->getOscillatorSamples().setSampleCompareOriginal (1, false);
    // There is no tick between the setter and this check, so switching the compare off must
    // publish the earlier set again by itself.
    EXPECT_EQ (processor->getOscillatorSamples().getPitchTimeService().getPublication (0).acquire(), set);
}

TEST_F (SamplePitchTime, OtherOscillatorNumbersGetTheResetStatus)
{
    const auto info = processor->getOscillatorSamples().getSamplePlaybackInfo (3);
    EXPECT_EQ (info.state, PitchTimeState::Off);
    EXPECT_EQ (info.lowNote, 0);
    // A low note of 0 with a high note of -1 is an empty range, so no note counts as prepared.
    EXPECT_EQ (info.highNote, -1);
    EXPECT_EQ (info.rootNote, -1);
    EXPECT_EQ (info.timeRatio, 1.0);
    EXPECT_EQ (info.peakDb, -100.0f);
    // Numbering starts at 1, so 0 gives no settings at all, as opposed to default ones.
    EXPECT_FALSE (processor->getOscillatorSamples().getSampleTempoSettings (0).has_value());
}
