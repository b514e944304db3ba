// The oscillators' samples: loading and its statuses, the "SampleAssets"
// state child, stale results, clearing, restoring a remembered sample from
// its cache copy or original, and the voices pinning what they play, on the
// processor; and the samples on their own, with their hooks.
#include "support/ProcessorFixture.h"

#include "engine/samples/SampleCache.h"
#include "engine/samples/SampleTestFiles.h"
#include "engine/voice/SynthVoice.h"
#include "processor/samples/OscSampleState.h"
#include "processor/state/TreeStateOwner.h"
#include "support/ScopedTestFolder.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Voice;

using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Runs on a whole processor, with audio files in a temporary folder and the real sample cache
// below the data root. Loads finish through the message loop, so a test must pump messages before
// it looks at a result.
class ProcessorOscillatorSamples : public ProcessorFixture
{
protected:
    void TearDown() override
    {
        ProcessorFixture::TearDown();
        // The data root is shared by all processors and outlives the test. A cache copy left here
        // could let a later test find a sample that it expects to be missing.
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    OscSampleInfo info (int oscillator = 1) const { return processor->getOscillatorSamples().getOscillatorSampleInfo (oscillator); }

    /** Pumps messages until the oscillator leaves Loading. */
    OscSampleInfo settle (int oscillator = 1)
    {
        // Waits at most about 2000 times 5 ms, ten seconds, so a load that never finishes fails
        // the test instead of hanging it. Sleeping would not do, because the result is delivered
        // on this thread.
        for (int i = 0; i < 2000 && info (oscillator).status == OscSampleStatus::Loading; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // Also runs when the status was not Loading to begin with, for example after a clear. It
        // gives a late or outdated result time to arrive, so that a test can see it being ignored.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return info (oscillator);
    }

    // Looked up again on each call, because a save or a restore may replace the child. If there is
    // none, the returned tree is invalid.
    juce::ValueTree sampleAssets() const { return processor->parameters.state.getChildWithName ("SampleAssets"); }

    // Writes 2000 samples. A different step gives different audio and so a different content hash,
    // while the same name overwrites the earlier file.
    juce::File wav (const juce::String& name, float step = 0.05f, int channels = 1)
    {
        return OMBRIX::Testing::writeWav (files / name, OMBRIX::Testing::makeTone (channels, 2000, step));
    }

    ScopedTestFolder files;
};
} // namespace

TEST_F (ProcessorOscillatorSamples, ALoadReportsItsProgressPublishesAndSavesTheSample)
{
    const auto kick = wav ("kick.wav");
    const auto generation = processor->getOscillatorSamples().getSampleStateGeneration();
    // The return value identifies the request, and 0 means that none was made.
    EXPECT_NE (processor->getOscillatorSamples().loadOscillatorSample (1, kick.getFullPathName()), 0u);
    EXPECT_EQ (info().status, OscSampleStatus::Loading);
    EXPECT_EQ (info().statusMessage, "Loading kick.wav");
    // The counter already rises when the load is requested, so an editor that compares it can show
    // the Loading state without waiting for the result.
    EXPECT_GT (processor->getOscillatorSamples().getSampleStateGeneration(), generation);

    const auto loaded = settle();
    ASSERT_EQ (loaded.status, OscSampleStatus::Loaded) << loaded.statusMessage;
    EXPECT_EQ (loaded.statusMessage, "Sample loaded.");
    EXPECT_TRUE (loaded.hasRecord);
    EXPECT_EQ (loaded.displayName, "kick.wav");
    EXPECT_EQ (loaded.numChannels, 1);
    EXPECT_EQ (loaded.lengthSamples, 2000);
    EXPECT_TRUE (OMBRIX::Sampling::isContentHash (loaded.contentHash));
    // The path is kept relative to the data root. The hash names the folder, so two files with the
    // same name but different audio do not collide, and the file keeps its own name inside it.
    EXPECT_EQ (loaded.cachedRelativePath, "Samples/User/" + loaded.contentHash + "/kick.wav");
    EXPECT_TRUE (TarnwickAudioProcessor::getDataRootFolder().getChildFile (loaded.cachedRelativePath).existsAsFile());
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire()->contentHash, loaded.contentHash);
    EXPECT_EQ (info (2).status, OscSampleStatus::Empty);

    const auto assets = sampleAssets();
    ASSERT_TRUE (assets.isValid());
    EXPECT_EQ ((int) assets["schemaVersion"], 1);
    ASSERT_EQ (assets.getNumChildren(), 1);
    const auto child = assets.getChild (0);
    EXPECT_TRUE (child.hasType ("OscSample"));
    EXPECT_EQ ((int) child["osc"], 1);
    EXPECT_EQ (child["contentHash"].toString(), loaded.contentHash);
    // For a sample loaded from a file, the asset id is the content hash itself.
    EXPECT_EQ (child["assetId"].toString(), loaded.contentHash);
    EXPECT_EQ (child["displayName"].toString(), "kick.wav");
    EXPECT_EQ (child["originalPath"].toString(), kick.getFullPathName());
    EXPECT_EQ (child["cachedRelativePath"].toString(), loaded.cachedRelativePath);
    EXPECT_EQ ((double) child["sourceSampleRate"], 44100.0);
    EXPECT_EQ ((juce::int64) child["lengthSamples"], 2000);
    EXPECT_FALSE ((bool) child["missing"]);
    // Optional properties are left out when they hold nothing, rather than saved empty.
    EXPECT_FALSE (child.hasProperty ("generatorProvenance"));
    EXPECT_FALSE (child.hasProperty ("ptPlayback"));
    // The sample child is the last one in the state tree.
    EXPECT_EQ (processor->parameters.state.indexOf (assets), processor->parameters.state.getNumChildren() - 1);

    // Other oscillator numbers change nothing.
    EXPECT_EQ (processor->getOscillatorSamples().loadOscillatorSample (3, kick.getFullPathName()), 0u);
    EXPECT_EQ (processor->getOscillatorSamples().getOscillatorSampleInfo (3).status, OscSampleStatus::Empty);
}

TEST_F (ProcessorOscillatorSamples, AVoicePinsTheSampleItStartsWithUntilItsNoteEnds)
{
    processor->getOscillatorSamples().loadOscillatorSample (1, wav ("a.wav").getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Loaded);
    // Loading a sample does not make it sound by itself; the oscillator must also be switched to
    // the sample engine.
    ASSERT_TRUE (processor->getOscillatorSamples().switchOscillatorToSampleEngine (1));
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("OSC1_ENGINE_TYPE")->load()), 2);

    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    // The voice takes its sample when the note starts, which happens inside this render. Before
    // it, voice 0 has nothing pinned.
    render (on);

    auto* voice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (0));
    ASSERT_NE (voice, nullptr);
    const auto* pinned = voice->getPinnedSample (1);
    ASSERT_NE (pinned, nullptr);
    // A weak pointer watches the sample without keeping it alive. It expires when the last owner
    // lets go, which is how the test can see the memory being freed.
    const std::weak_ptr<const OMBRIX::Sampling::SampleAsset> first = pinned->source;

    processor->getOscillatorSamples().loadOscillatorSample (1, wav ("b.wav", 0.09f).getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Loaded);
    EXPECT_EQ (voice->getPinnedSample (1), pinned) << "the note keeps the sample it started with";
    EXPECT_FALSE (first.expired());
    // The replaced sample waits as retired because the voice still plays it. Freeing it at once
    // would leave the voice reading released memory.
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).getNumRetired(), 1);

    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    // Channel 0 means all channels, and false skips the release tail, so the voice ends now and
    // the next render finds it without a pin.
    processor->getSynth().allNotesOff (0, false);
    render (off);
    EXPECT_EQ (voice->getPinnedSample (1), nullptr);

    processor->getOscillatorSamples().clearOscillatorSample (2); // any writer pass frees what nobody plays any more
    processor->getOscillatorSamples().getSamplePublication (1).reclaimRetired();

    // The pitch/time preparation lets go of the old sample on the processor's next timer tick, which
    // a loaded machine may not have run yet; a sample still kept after a second of ticks is a leak.
    for (int i = 0; i < 200 && ! first.expired(); ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    EXPECT_TRUE (first.expired());
}

TEST_F (ProcessorOscillatorSamples, OnlyTheNewestRequestIsApplied)
{
    const auto first = wav ("first.wav");
    const auto second = wav ("second.wav", 0.11f);
    processor->getOscillatorSamples().loadOscillatorSample (1, first.getFullPathName());
    // Requested before the first result can be delivered, since no messages have been pumped in
    // between. The first result then belongs to an older request and must be dropped.
    processor->getOscillatorSamples().loadOscillatorSample (1, second.getFullPathName());
    EXPECT_EQ (info().statusMessage, "Loading second.wav");

    const auto loaded = settle();
    EXPECT_EQ (loaded.status, OscSampleStatus::Loaded);
    EXPECT_EQ (loaded.displayName, "second.wav");
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire()->displayName, "second.wav");

    // A load followed at once by a clear: its result is ignored and the oscillator stays empty.
    processor->getOscillatorSamples().loadOscillatorSample (1, first.getFullPathName());
    processor->getOscillatorSamples().clearOscillatorSample (1);
    // The status is Empty already, so this just pumps for a moment and lets the abandoned load's
    // result arrive.
    const auto cleared = settle();
    EXPECT_EQ (cleared.status, OscSampleStatus::Empty);
    EXPECT_FALSE (cleared.hasRecord);
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire(), nullptr);
    // Clearing removes the oscillator's entry but leaves the parent child and its schema version
    // in place.
    EXPECT_EQ (sampleAssets().getNumChildren(), 0);
    EXPECT_EQ ((int) sampleAssets()["schemaVersion"], 1);
}

TEST_F (ProcessorOscillatorSamples, AFailedLoadKeepsThePreviousSamplePlaying)
{
    processor->getOscillatorSamples().loadOscillatorSample (1, wav ("good.wav").getFullPathName());
    const auto good = settle();
    ASSERT_EQ (good.status, OscSampleStatus::Loaded);

    const auto broken = OMBRIX::Testing::writeRawWav (files / "broken.wav",
                                                      OMBRIX::Testing::makeWavHeader (1, 16, 1, 44100, 100000), 100);
    processor->getOscillatorSamples().loadOscillatorSample (1, broken.getFullPathName());
    auto failed = settle();
    EXPECT_EQ (failed.status, OscSampleStatus::Error);
    EXPECT_EQ (failed.statusMessage, "Failed to decode sample file: broken.wav");
    // The status describes the failed request, while the record and the published sample still
    // belong to the good one. Code that reads the info must not take Error to mean that nothing is
    // loaded.
    EXPECT_EQ (failed.contentHash, good.contentHash);
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire()->contentHash, good.contentHash);

    // So does a FLAC with one byte flipped in its middle, which JUCE's reader would play with a silent gap.
    juce::FlacAudioFormat flac;
    juce::MemoryBlock bytes;
    const auto damaged = OMBRIX::Testing::writeSampleFile (files / "damaged.flac", flac, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16);
    damaged.loadFileAsData (bytes);
    // Flips one bit halfway through two seconds of stereo audio. The header and the file length
    // stay as they were, so the file still looks like a FLAC and the damage shows only when its
    // audio is decoded and checked.
    static_cast<char*> (bytes.getData())[bytes.getSize() / 2] ^= 0x10;
    damaged.replaceWithData (bytes.getData(), bytes.getSize());
    processor->getOscillatorSamples().loadOscillatorSample (1, damaged.getFullPathName());
    failed = settle();
    EXPECT_EQ (failed.status, OscSampleStatus::Error);
    EXPECT_EQ (failed.statusMessage, "Failed to decode sample file: damaged.flac");
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire()->contentHash, good.contentHash);

    // A file that vanished withdraws the sample and reports it missing, keeping the record.
    processor->getOscillatorSamples().loadOscillatorSample (1, (files / "gone.wav").getFullPathName());
    failed = settle();
    EXPECT_EQ (failed.status, OscSampleStatus::Missing);
    EXPECT_EQ (failed.statusMessage, "Sample file is missing: " + (files / "gone.wav").getFullPathName());
    // Unlike a decoding error, a missing file also stops the old sample. The kept hash is what a
    // later search for the file is compared with.
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire(), nullptr);
    EXPECT_EQ (failed.contentHash, good.contentHash);

    // An empty text falls back to a general message, and the error can be reported for an
    // oscillator that never had a sample.
    processor->getOscillatorSamples().reportSampleError (2, {});
    EXPECT_EQ (info (2).status, OscSampleStatus::Error);
    EXPECT_EQ (info (2).statusMessage, "Unsupported sample file.");
}

TEST_F (ProcessorOscillatorSamples, ARememberedSampleComesBackFromItsCacheOrIsReportedMissing)
{
    const auto pad = wav ("pad.wav");
    processor->getOscillatorSamples().loadOscillatorSample (2, pad.getFullPathName());
    ASSERT_EQ (settle (2).status, OscSampleStatus::Loaded);
    const auto child = sampleAssets().getChild (0);
    // Copied before the clear below, which removes the state child these values come from.
    auto record = OMBRIX::Sampling::OscSampleRecord();
    record.assetId = child["assetId"].toString();
    record.contentHash = child["contentHash"].toString();
    // Differs from the file name pad.wav, so the checks below show that the name in the record
    // wins over the one on disk.
    record.displayName = "Warm Pad";
    record.cachedRelativePath = child["cachedRelativePath"].toString();
    record.originalPath = child["originalPath"].toString();
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (record.cachedRelativePath);
    const auto written = cache.getLastModificationTime();
    // Gives the clock time to move on, so that writing the cache copy again would show as a later
    // modification time.
    juce::Thread::sleep (20);

    processor->getOscillatorSamples().clearOscillatorSample (2);
    pad.deleteFile(); // only the cache copy is left
    processor->getOscillatorSamples().restoreOscillatorSample (2, record);
    EXPECT_EQ (info (2).statusMessage, "Restoring Warm Pad");
    const auto restored = settle (2);
    ASSERT_EQ (restored.status, OscSampleStatus::Loaded) << restored.statusMessage;
    EXPECT_EQ (restored.displayName, "Warm Pad");
    EXPECT_EQ (restored.contentHash, record.contentHash);
    EXPECT_EQ (cache.getLastModificationTime(), written) << "restored from the cache copy as it is";

    // Neither file left: missing, nothing requested, and saved as missing.
    cache.deleteFile();
    processor->getOscillatorSamples().restoreOscillatorSample (2, record);
    // Read without pumping messages: finding neither file is settled inside the restore call
    // itself, so there is no Loading state in between.
    const auto missing = info (2);
    EXPECT_EQ (missing.status, OscSampleStatus::Missing);
    EXPECT_EQ (missing.statusMessage, "Sample file is missing.");
    EXPECT_TRUE ((bool) sampleAssets().getChild (0)["missing"]);

    // A saved cache path that leads out of the cache, or a record without a hash, reads nothing.
    const auto outside = wav ("outside.wav");
    auto hostile = record;
    // The path starts like a proper cache path, so comparing its beginning would not be enough.
    // The hash folder lies three levels below the data root and four steps up lead to the folder
    // above it. The original path is emptied so that it cannot supply the source instead.
    hostile.cachedRelativePath = "Samples/User/" + record.contentHash + "/../../../../" + outside.getFileName();
    hostile.originalPath = {};
    EXPECT_TRUE (processor->getOscillatorSamples().resolveSampleSource (hostile).first.isEmpty());
    auto unhashed = record;
    // The asset id must go too, because it stands in for an absent hash. The original file does
    // exist here, but there is nothing left to compare its audio with, so it is not used.
    unhashed.contentHash = unhashed.assetId = {};
    unhashed.originalPath = outside.getFullPathName();
    EXPECT_TRUE (processor->getOscillatorSamples().resolveSampleSource (unhashed).first.isEmpty());
}

// The values differ from the defaults where there are any, such as root note 48 instead of 60 and
// 96000 Hz instead of 44100, so a property that gets lost cannot pass unnoticed.
TEST (OscSampleState, ARecordRoundTripsThroughItsStateChild)
{
    OMBRIX::Sampling::OscSampleRecord r;
    r.assetId = "id";
    r.displayName = "Loop";
    r.cachedRelativePath = "Samples/User/x/Loop.wav";
    r.originalPath = "/a/Loop.flac";
    r.contentHash = "hash";
    r.detectedRootNote = 48;
    r.rootDetected = true;
    r.sourceSampleRate = 96000.0;
    r.numChannels = 2;
    // Larger than the 32-bit limit of 2147483647, so the length must stay a 64-bit value while
    // writing and reading.
    r.lengthSamples = 5000000000LL;
    r.missing = true;
    r.generatorProvenance = "korrin";
    r.tempo.sourceBpm = 90.0;

    const auto tree = OMBRIX::Sampling::makeOscSampleTree (2, r);
    juce::MemoryOutputStream stored; // through the binary form a host keeps
    tree.writeToStream (stored);
    // Reading back from bytes also checks the types of the stored values, which copying the tree
    // in memory would not.
    const auto back = OMBRIX::Sampling::readOscSampleTree (juce::ValueTree::readFromData (stored.getData(), stored.getDataSize()));

    EXPECT_EQ (back.oscIndex, 2);
    EXPECT_EQ (back.assetId, r.assetId);
    EXPECT_EQ (back.displayName, r.displayName);
    EXPECT_EQ (back.cachedRelativePath, r.cachedRelativePath);
    EXPECT_EQ (back.originalPath, r.originalPath);
    EXPECT_EQ (back.contentHash, r.contentHash);
    EXPECT_EQ (back.detectedRootNote, 48);
    EXPECT_TRUE (back.rootDetected);
    EXPECT_EQ (back.sourceSampleRate, 96000.0);
    EXPECT_EQ (back.numChannels, 2);
    EXPECT_EQ (back.lengthSamples, 5000000000LL);
    EXPECT_TRUE (back.missing);
    EXPECT_EQ (back.generatorProvenance, "korrin");
    EXPECT_EQ (back.tempo, r.tempo);

    // Absent properties take the defaults, and an absent hash is the asset id.
    juce::ValueTree sparse ("OscSample");
    sparse.setProperty ("assetId", "only-id", nullptr);
    const auto defaults = OMBRIX::Sampling::readOscSampleTree (sparse);
    // An absent oscillator number reads as 0, which is neither of the two oscillators, so such an
    // entry is not taken for oscillator 1.
    EXPECT_EQ (defaults.oscIndex, 0);
    EXPECT_EQ (defaults.contentHash, "only-id");
    EXPECT_EQ (defaults.detectedRootNote, 60);
    EXPECT_EQ (defaults.sourceSampleRate, 44100.0);
}

TEST (OscSampleState, AGeneratedSamplesHintBecomesItsTempoSettings)
{
    // Builds a hint with its pitch and time part switched on, leaving other fields at their
    // defaults, so that a row in the table below shows just what matters to the decision.
    const auto hint = [] (bool loop, bool pitched, double bpm, int beats, int kind, bool hasRoot, double cents)
    {
        PendingGeneratedSample h;
        h.hasPitchTimeHint = true;
        h.isLoop = loop;
        h.isPitched = pitched;
        h.tempoBpm = bpm;
        h.tempoBeats = beats;
        h.tempoKind = kind;
        h.hasRoot = hasRoot;
        h.rootCents = cents;
        return h;
    };

    // The hint goes in and the remaining fields are the settings expected from it.
    struct Case
    {
        PendingGeneratedSample hint;
        int keepLength, fitToProject;
        double bpm;
        int beats, provenance;
        double cents;
    };

    // Read in pairs, the rows change one thing at a time. The first two differ in the kind alone,
    // and kind 2 turns both switches off but keeps the tempo. At 1200 bpm the tempo, beats and
    // provenance go together. In the last row 90 bpm is remembered without turning on either
    // switch.
    const Case cases[] = {
        { hint (true, false, 120.0, 8, 1, false, 0.0), 1, 1, 120.0, 8, 1, 0.0 }, // a loop on a grid tempo fits the project
        { hint (true, false, 120.0, 8, 2, false, 0.0), 0, 0, 120.0, 8, 2, 0.0 }, // an estimated tempo is kept, not applied
        { hint (true, false, 1200.0, 8, 1, false, 0.0), 0, 0, 0.0, 0, 0, 0.0 },  // an implausible tempo is dropped
        { hint (false, true, 0.0, 0, 0, true, -30.0), 1, 0, 0.0, 0, 0, -30.0 },  // a pitched one-shot keeps its length
        { hint (false, true, 0.0, 0, 0, false, 0.0), 0, 0, 0.0, 0, 0, 0.0 },     // without a root it repitches
        { hint (false, false, 90.0, 0, 1, true, 140.0), 0, 0, 90.0, 0, 1, 0.0 }, // cents beyond 100 are ignored
    };

    for (const auto& c : cases)
    {
        const auto s = tempoSettingsFromHint (c.hint);
        EXPECT_EQ (s.keepLength, c.keepLength) << c.hint.tempoBpm;
        EXPECT_EQ (s.fitToProject, c.fitToProject) << c.hint.tempoBpm;
        EXPECT_EQ (s.sourceBpm, c.bpm);
        EXPECT_EQ (s.sourceBeats, c.beats);
        EXPECT_EQ (s.tempoProvenance, c.provenance);
        EXPECT_EQ (s.rootCents, c.cents);
    }
}

//==============================================================================
// Whole-state restores: the host's blob brings its samples back.

namespace
{
juce::MemoryBlock saveState (TarnwickAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

// The size is cast because setStateInformation takes an int.
void restoreState (TarnwickAudioProcessor& p, const juce::MemoryBlock& blob) { p.setStateInformation (blob.getData(), (int) blob.getSize()); }
} // namespace

TEST_F (ProcessorOscillatorSamples, AHostRestoreReloadsTheSavedSamples)
{
    const auto kick = wav ("kick.wav");
    processor->getOscillatorSamples().loadOscillatorSample (1, kick.getFullPathName());
    const auto saved = settle();
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto blob = saveState (*processor);
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath);
    const auto written = cache.getLastModificationTime();
    juce::Thread::sleep (20);

    // A second instance works on the same data root, so it can find the cache copy that the first
    // one made, just as a host reopening a project would.
    TarnwickAudioProcessor other;
    const auto epoch = other.getOscillatorSamples().getSampleRestoreEpoch();
    restoreState (other, blob);
    // The epoch goes up by one with the restore, which sets apart loads requested before it from
    // those requested after.
    EXPECT_EQ (other.getOscillatorSamples().getSampleRestoreEpoch(), epoch + 1);
    // The record is read and the load requested inside the restore call, so Loading is visible
    // before any message is pumped.
    EXPECT_EQ (other.getOscillatorSamples().getOscillatorSampleInfo (1).status, OscSampleStatus::Loading);
    EXPECT_EQ (other.getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage, "Restoring kick.wav");

    // The fixture's settle looks at its own processor, so the second one needs its own wait with
    // the same limit.
    for (int i = 0; i < 2000 && other.getOscillatorSamples().getOscillatorSampleInfo (1).status == OscSampleStatus::Loading; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    const auto restored = other.getOscillatorSamples().getOscillatorSampleInfo (1);
    ASSERT_EQ (restored.status, OscSampleStatus::Loaded) << restored.statusMessage;
    EXPECT_EQ (restored.contentHash, saved.contentHash);
    EXPECT_EQ (other.getOscillatorSamples().getSamplePublication (1).acquire()->contentHash, saved.contentHash);
    EXPECT_EQ (cache.getLastModificationTime(), written) << "reloaded from the cache copy as it is";

    // The restored sound saves the same sample child again.
    juce::MemoryBlock again;
    other.getStateInformation (again);
    TarnwickAudioProcessor third;
    restoreState (third, again);
    // The message is enough here: its name can only have come from the record that the second
    // instance saved again.
    EXPECT_EQ (third.getOscillatorSamples().getOscillatorSampleInfo (1).statusMessage, "Restoring kick.wav");
}

TEST_F (ProcessorOscillatorSamples, ARestoreReportsMissingAndChangedFiles)
{
    processor->getOscillatorSamples().loadOscillatorSample (2, wav ("pad.wav").getFullPathName());
    const auto saved = settle (2);
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto blob = saveState (*processor);
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath);

    // The cache copy is gone and the original now holds other audio: the hash check refuses it. (Cleared
    // first: a restore keeps a sample of the same hash that still plays, and would read no file.)
    cache.deleteFile();
    // Same path, other audio: finding a file where the record says is not enough, its content must
    // match as well.
    wav ("pad.wav", 0.13f);
    processor->getOscillatorSamples().clearOscillatorSample (2);
    restoreState (*processor, blob);
    auto r = settle (2);
    EXPECT_EQ (r.status, OscSampleStatus::Error);
    EXPECT_EQ (r.statusMessage, "Located sample does not match the preset sample hash.");
    // Unlike a failed ordinary load, no earlier sample carries on here, because the oscillator was
    // cleared before the restore.
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (2).acquire(), nullptr) << "the refused file plays nothing";

    // Both files gone: missing, nothing requested, and saved as missing.
    (files / "pad.wav").deleteFile();
    restoreState (*processor, blob);
    // No waiting is needed, because with both files gone no load is requested.
    r = info (2);
    EXPECT_EQ (r.status, OscSampleStatus::Missing);
    EXPECT_EQ (r.statusMessage, "Sample file is missing.");
    EXPECT_TRUE ((bool) sampleAssets().getChild (0)["missing"]);
    EXPECT_EQ (info (1).status, OscSampleStatus::Empty);
}

TEST_F (ProcessorOscillatorSamples, ARestoreIgnoresLoadsFromBeforeItAndEmptiesWhatTheStateLacks)
{
    // Taken before any load, so restoring it must leave both oscillators without a sample.
    const auto fresh = saveState (*processor); // a sound without samples

    processor->getOscillatorSamples().loadOscillatorSample (1, wav ("late.wav").getFullPathName());
    // The load's result is still to come when the state changes. If it were applied afterwards, a
    // sample the user never saved with this sound would appear in it.
    restoreState (*processor, fresh); // before the load's result arrives
    const auto r = settle();
    EXPECT_EQ (r.status, OscSampleStatus::Empty);
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire(), nullptr);

    // A state without any "SampleAssets" child leaves both oscillators empty and writes none.
    processor->getOscillatorSamples().loadOscillatorSample (2, wav ("x.wav").getFullPathName());
    ASSERT_EQ (settle (2).status, OscSampleStatus::Loaded);
    // A detached copy, so removing the child does not touch the live state. Going through XML and
    // copyXmlToBinary gives the same kind of block that a host hands back.
    auto state = processor->parameters.copyState();
    state.removeChild (state.getChildWithName ("SampleAssets"), nullptr);
    juce::MemoryBlock noSamples;
    processor->copyXmlToBinary (*state.createXml(), noSamples);
    const auto epoch = processor->getOscillatorSamples().getSampleRestoreEpoch();
    restoreState (*processor, noSamples);
    // The epoch rises even when the state has no samples, so older loads are outdated in that case
    // too.
    EXPECT_EQ (processor->getOscillatorSamples().getSampleRestoreEpoch(), epoch + 1);
    EXPECT_EQ (info (2).status, OscSampleStatus::Empty);
    // This differs from clearing an oscillator, which keeps an empty child with its schema
    // version: a state without the child gets none added.
    EXPECT_FALSE (sampleAssets().isValid());
}

TEST_F (ProcessorOscillatorSamples, AMissingSampleIsRelinkedOnlyToItsOwnAudio)
{
    const auto original = wav ("lead.wav");
    processor->getOscillatorSamples().loadOscillatorSample (1, original.getFullPathName());
    const auto saved = settle();
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto moved = original.getSiblingFile ("moved lead.wav");
    ASSERT_TRUE (original.moveFileTo (moved));
    // With the original moved and the cache copy deleted, neither remembered path leads to the
    // audio any more.
    TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath).deleteFile();

    // Asking for the old path turns the oscillator to Missing but keeps its record, whose hash the
    // search below depends on.
    processor->getOscillatorSamples().loadOscillatorSample (1, original.getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Missing);

    processor->getOscillatorSamples().locateMissingSample (1, wav ("impostor.wav", 0.3f).getFullPathName());
    EXPECT_EQ (info().statusMessage, "Locating impostor.wav");
    // The refused file must leave the remembered hash alone. Were it replaced by that of the wrong
    // file, the right one would be refused in the next step.
    EXPECT_EQ (settle().statusMessage, "Located sample does not match the preset sample hash.");

    processor->getOscillatorSamples().locateMissingSample (1, moved.getFullPathName());
    // The file has another name and path than the saved one; the equal hash is what makes it
    // acceptable.
    const auto relinked = settle();
    EXPECT_EQ (relinked.status, OscSampleStatus::Loaded);
    EXPECT_EQ (relinked.contentHash, saved.contentHash);
    EXPECT_EQ (processor->getOscillatorSamples().getSamplePublication (1).acquire()->contentHash, saved.contentHash);
}

//==============================================================================
// The samples on their own: a parameter tree, no voices and no asset manager.

namespace
{
// Holds just the parameters these tests touch, for both oscillators. Forge mode starts at 1 and
// the engine type at 0, so switching to the sample engine must visibly change both.
juce::AudioProcessorValueTreeState::ParameterLayout oscillatorLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    for (const juce::String o : { "1", "2" })
    {
        layout.add (std::make_unique<juce::AudioParameterFloat> ("osc" + o + "_forge_mode", "Forge", 0.0f, 1.0f, 1.0f));
        layout.add (std::make_unique<juce::AudioParameterFloat> ("OSC" + o + "_ENGINE_TYPE", "Engine",
                                                                 juce::NormalisableRange<float> (0.0f, 3.0f, 1.0f), 0.0f));
        layout.add (std::make_unique<juce::AudioParameterFloat> ("OSC" + o + "_SAMPLE_ROOT_NOTE", "Root",
                                                                 juce::NormalisableRange<float> (0.0f, 127.0f, 1.0f), 60.0f));
    }

    return layout;
}

// Builds the samples without a processor, so that their effects can be seen through the parameter
// tree, the recorded hook calls and the change messages.
class OscillatorSamplesAlone : public ::testing::Test, private juce::ChangeListener
{
protected:
    OscillatorSamplesAlone() { changes.addChangeListener (this); }
    ~OscillatorSamplesAlone() override { changes.removeChangeListener (this); }

    /** Delivers the change messages sent so far; the number of them since the last call. */
    int takeChanges()
    {
        // Delivers on this thread at once, without a message loop. Several change messages sent
        // before this are merged into one callback, so a result of 1 means that at least one was
        // sent.
        changes.dispatchPendingMessages();
        return std::exchange (changesSeen, 0);
    }

    float value (const juce::String& id) const { return owner.state.getRawParameterValue (id)->load(); }

    // A finished sample made by hand: one silent channel of 16 samples, with its hash also used as
    // its id. The cache path need not exist, as no test here reads the file.
    std::shared_ptr<const OMBRIX::Sampling::SampleAsset> asset (const juce::String& hash) const
    {
        auto made = std::make_shared<OMBRIX::Sampling::SampleAsset>();
        made->assetId = made->contentHash = hash;
        made->displayName = "tone.wav";
        made->cachePath = "/cache/" + hash + "/tone.wav";
        made->numChannels = 1;
        made->lengthSamples = 16;
        made->buffer.setSize (1, 16);
        made->buffer.clear();
        return made;
    }

    OMBRIX::Testing::TreeOwner owner { oscillatorLayout() };
    // All pointers are null, so publishing tables or samples has to cope with voices that are not
    // there.
    std::array<SynthVoice*, OMBRIX::kNumVoices> voices {};
    juce::ChangeBroadcaster changes;
    std::atomic<double> tempo { 120.0 };
    std::vector<juce::String> calls;
    // Must come after the members above. It takes references to them, and its hooks write to the
    // list of calls, so they have to be built before it and destroyed after it.
    OscillatorSamples samples { owner.state, voices, changes, tempo, recordingHooks() };

    // Two hooks write down their calls in order, so a test can check what was called and when. The
    // other two do nothing useful: the data root is an empty path and the record change is
    // ignored.
    OscillatorSamples::Hooks recordingHooks()
    {
        OscillatorSamples::Hooks hooks;
        hooks.dataRootFolder = []
        { return juce::File(); };
        hooks.applyTablesToVoices = [this]
        { calls.push_back ("tables"); };
        hooks.leaveGeneratedWavetable = [this] (int oscillator)
        { calls.push_back ("leave " + juce::String (oscillator)); };
        hooks.sampleRecordChanged = [] {};
        return hooks;
    }

private:
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++changesSeen; }

    int changesSeen = 0;
};
} // namespace

TEST_F (OscillatorSamplesAlone, OtherOscillatorNumbersChangeNothing)
{
    const auto generation = samples.getSampleStateGeneration();

    // Covers the numbers just outside 1 and 2 on both sides, and a negative one.
    for (const auto oscillator : { 0, 3, -1 })
    {
        EXPECT_FALSE (samples.switchOscillatorToSampleEngine (oscillator));
        samples.setSampleRootNote (oscillator, 40);
        samples.clearOscillatorSample (oscillator);
        samples.reportSampleError (oscillator, "bad");
        // The same call with oscillator 1 publishes the sample and makes a record, so only the
        // number is at fault here.
        samples.onSampleLoadFinished (oscillator, asset ("aa"), nullptr);
        EXPECT_EQ (samples.findSampleRecord (oscillator), nullptr);
        EXPECT_FALSE (samples.getSampleTempoSettings (oscillator).has_value());
        EXPECT_FALSE (samples.getOscillatorSampleInfo (oscillator).hasRecord);
    }

    EXPECT_TRUE (calls.empty());
    EXPECT_EQ (value ("OSC1_SAMPLE_ROOT_NOTE"), 60.0f);
    EXPECT_EQ (samples.getSampleStateGeneration(), generation);
    EXPECT_EQ (takeChanges(), 0);
    // This method returns a reference and cannot report a bad number, so 3 gives the publication
    // of oscillator 1. Callers must check the number themselves if that matters.
    EXPECT_EQ (&samples.getSamplePublication (3), &samples.getSamplePublication (1));
    EXPECT_NE (&samples.getSamplePublication (2), &samples.getSamplePublication (1));
}

TEST_F (OscillatorSamplesAlone, SwitchingToTheSampleEngineFirstLeavesTheGeneratedTable)
{
    // The generated table must be left before the engine type changes. The hook is called once,
    // with the number of the oscillator concerned.
    EXPECT_TRUE (samples.switchOscillatorToSampleEngine (2));
    EXPECT_EQ (calls, std::vector<juce::String> { "leave 2" });
    EXPECT_EQ (value ("osc2_forge_mode"), 0.0f);
    EXPECT_EQ (value ("OSC2_ENGINE_TYPE"), 2.0f);
    // The other oscillator keeps its starting value, so the switch affects just the one that was
    // asked for.
    EXPECT_EQ (value ("osc1_forge_mode"), 1.0f);

    // Forge mode was already on, so the change of the engine type from 0 to 1 is what shows the
    // effect of this call.
    samples.setOscillatorEngine (1, true, 1);
    EXPECT_EQ (value ("osc1_forge_mode"), 1.0f);
    EXPECT_EQ (value ("OSC1_ENGINE_TYPE"), 1.0f);
}

TEST_F (OscillatorSamplesAlone, AFinishedLoadIsPublishedRecordedSavedAndAnnounced)
{
    const auto generation = samples.getSampleStateGeneration();
    // No earlier record is handed over, as for a plain load, so the new record is filled from the
    // asset alone.
    samples.onSampleLoadFinished (1, asset ("abc"), nullptr);

    // The tables reach the voices before the samples do.
    EXPECT_EQ (calls, std::vector<juce::String> { "tables" });
    EXPECT_EQ (takeChanges(), 1);
    EXPECT_GT (samples.getSampleStateGeneration(), generation);
    ASSERT_NE (samples.getSamplePublication (1).acquire(), nullptr);

    const auto* record = samples.findSampleRecord (1);
    ASSERT_NE (record, nullptr);
    EXPECT_EQ (record->contentHash, "abc");
    // The asset's own cache path starts with /cache, but the record holds a path made from the
    // hash and the file name, which does not depend on where the data root lies.
    EXPECT_EQ (record->cachedRelativePath, "Samples/User/abc/tone.wav");
    EXPECT_EQ (samples.getOscillatorSampleInfo (1).status, OscSampleStatus::Loaded);
    EXPECT_EQ (samples.getOscillatorSampleInfo (1).statusMessage, "Sample loaded.");
    EXPECT_EQ (owner.state.state.getChildWithName ("SampleAssets").getNumChildren(), 1);

    // The converter's status line replaces the message and counts as a change; the status stays.
    const auto before = samples.getSampleStateGeneration();
    samples.setStatusMessage (1, "Converting");
    EXPECT_EQ (samples.getOscillatorSampleInfo (1).statusMessage, "Converting");
    EXPECT_EQ (samples.getOscillatorSampleInfo (1).status, OscSampleStatus::Loaded);
    EXPECT_GT (samples.getSampleStateGeneration(), before);

    // A restore's first stage withdraws and forgets both oscillators' samples.
    EXPECT_TRUE (samples.clearSamplePublications());
    EXPECT_EQ (samples.getSamplePublication (1).acquire(), nullptr);
    EXPECT_EQ (samples.findSampleRecord (1), nullptr);
    EXPECT_EQ (samples.getOscillatorSampleInfo (1).status, OscSampleStatus::Empty);
}

TEST_F (OscillatorSamplesAlone, AGeneratedSamplesProvenanceWaitsForItsLoadThenComesFromTheRecord)
{
    // Request number 0 means that no load was started, so there is nothing to wait for and nothing
    // is remembered.
    samples.rememberGeneratedSampleLoad (1, 0, "korrin");
    EXPECT_EQ (samples.findPendingGeneratedSample (1), nullptr);

    samples.rememberGeneratedSampleLoad (1, 7, "korrin");
    auto* pending = samples.findPendingGeneratedSample (1);
    ASSERT_NE (pending, nullptr);
    EXPECT_EQ (pending->generatorProvenance, "korrin");
    EXPECT_EQ (samples.findPendingGeneratedSample (0), pending); // the nearer oscillator's

    // Without an asset manager no request is the newest, so only a record's provenance counts.
    EXPECT_EQ (samples.getSampleProvenance (1), juce::String());

    OMBRIX::Sampling::OscSampleRecord record;
    record.contentHash = "abc";
    record.generatorProvenance = "earlier";
    // The record passed in carries its provenance over to the new one, although the asset itself
    // knows nothing about it. Oscillator 2 has no record and so gives an empty text.
    samples.onSampleLoadFinished (1, asset ("abc"), &record);
    EXPECT_EQ (samples.getSampleProvenance (1), "earlier");
    EXPECT_EQ (samples.getSampleProvenance (2), juce::String());
}
