// The oscillators' samples on the processor: loading and its statuses, the
// "SampleAssets" state child, stale results, clearing, restoring a
// remembered sample from its cache copy or original, and the voices
// pinning what they play.
#include "support/ProcessorFixture.h"

#include "engine/samples/SampleCache.h"
#include "engine/samples/SampleTestFiles.h"
#include "engine/voice/SynthVoice.h"
#include "processor/OscSampleState.h"
#include "support/ScopedTestFolder.h"

using OMBRIX::Testing::ScopedTestFolder;

namespace
{
class OscillatorSamples : public ProcessorFixture
{
protected:
    // The cache lives under the shared data root and not in the test's own folder. It is deleted
    // after the base has torn down, so no copy carries over into the next test.
    void TearDown() override
    {
        ProcessorFixture::TearDown();
        TarnwickAudioProcessor::getDataRootFolder().getChildFile ("Samples").deleteRecursively();
    }

    OscSampleInfo info (int oscillator = 1) const { return processor->getOscillatorSampleInfo (oscillator); }

    /** Pumps messages until the oscillator leaves Loading. */
    OscSampleInfo settle (int oscillator = 1)
    {
        // Results arrive through the message thread, so messages must be pumped; sleeping would
        // not do. The loop gives up after about 10 s (2000 times 5 ms) and returns whatever status
        // stands then.
        for (int i = 0; i < 2000 && info (oscillator).status == OscSampleStatus::Loading; ++i)
            juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

        // This last pump also runs when the status was never Loading, for example after a clear.
        // It gives a stale result the chance to arrive and be wrongly applied, which the tests
        // would then notice.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
        return info (oscillator);
    }

    // The child is looked up afresh on each call, because a restore can replace it. If it is
    // absent, the returned tree is invalid.
    juce::ValueTree sampleAssets() const { return processor->parameters.state.getChildWithName ("SampleAssets"); }

    // The step shapes the tone. Two files with different steps hold different audio and so
    // different content hashes, while files with the same step differ in name only.
    juce::File wav (const juce::String& name, float step = 0.05f, int channels = 1)
    {
        return OMBRIX::Testing::writeWav (files / name, OMBRIX::Testing::makeTone (channels, 2000, step));
    }

    ScopedTestFolder files;
};
} // namespace

TEST_F (OscillatorSamples, ALoadReportsItsProgressPublishesAndSavesTheSample)
{
    const auto kick = wav ("kick.wav");
    const auto generation = processor->getSampleStateGeneration();
    // A request that is taken up returns a number other than 0. The status and message change
    // within the call itself, before any messages are pumped.
    EXPECT_NE (processor->loadOscillatorSample (1, kick.getFullPathName()), 0u);
    EXPECT_EQ (info().status, OscSampleStatus::Loading);
    EXPECT_EQ (info().statusMessage, "Loading kick.wav");
    EXPECT_GT (processor->getSampleStateGeneration(), generation);

    const auto loaded = settle();
    ASSERT_EQ (loaded.status, OscSampleStatus::Loaded) << loaded.statusMessage;
    EXPECT_EQ (loaded.statusMessage, "Sample loaded.");
    EXPECT_TRUE (loaded.hasRecord);
    EXPECT_EQ (loaded.displayName, "kick.wav");
    EXPECT_EQ (loaded.numChannels, 1);
    EXPECT_EQ (loaded.lengthSamples, 2000);
    EXPECT_TRUE (OMBRIX::Sampling::isContentHash (loaded.contentHash));
    // The cache folder is named after the content hash and the path is relative to the data root,
    // so a saved state does not depend on where that root lies.
    EXPECT_EQ (loaded.cachedRelativePath, "Samples/User/" + loaded.contentHash + "/kick.wav");
    EXPECT_TRUE (TarnwickAudioProcessor::getDataRootFolder().getChildFile (loaded.cachedRelativePath).existsAsFile());
    EXPECT_EQ (processor->getSamplePublication (1).acquire()->contentHash, loaded.contentHash);
    EXPECT_EQ (info (2).status, OscSampleStatus::Empty);

    const auto assets = sampleAssets();
    ASSERT_TRUE (assets.isValid());
    EXPECT_EQ ((int) assets["schemaVersion"], 1);
    // Only an oscillator with a record gets a child, so oscillator 2 adds none.
    ASSERT_EQ (assets.getNumChildren(), 1);
    const auto child = assets.getChild (0);
    EXPECT_TRUE (child.hasType ("OscSample"));
    EXPECT_EQ ((int) child["osc"], 1);
    EXPECT_EQ (child["contentHash"].toString(), loaded.contentHash);
    EXPECT_EQ (child["assetId"].toString(), loaded.contentHash);
    EXPECT_EQ (child["displayName"].toString(), "kick.wav");
    EXPECT_EQ (child["originalPath"].toString(), kick.getFullPathName());
    EXPECT_EQ (child["cachedRelativePath"].toString(), loaded.cachedRelativePath);
    EXPECT_EQ ((double) child["sourceSampleRate"], 44100.0);
    EXPECT_EQ ((juce::int64) child["lengthSamples"], 2000);
    EXPECT_FALSE ((bool) child["missing"]);
    // Optional properties are left out when there is nothing to save, instead of being written
    // empty.
    EXPECT_FALSE (child.hasProperty ("generatorProvenance"));
    EXPECT_FALSE (child.hasProperty ("ptPlayback"));
    EXPECT_EQ (processor->parameters.state.indexOf (assets), processor->parameters.state.getNumChildren() - 1);

    // Other oscillator numbers change nothing.
    EXPECT_EQ (processor->loadOscillatorSample (3, kick.getFullPathName()), 0u);
    EXPECT_EQ (processor->getOscillatorSampleInfo (3).status, OscSampleStatus::Empty);
}

TEST_F (OscillatorSamples, AVoicePinsTheSampleItStartsWithUntilItsNoteEnds)
{
    processor->loadOscillatorSample (1, wav ("a.wav").getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Loaded);
    // The switch writes the engine type parameter, where 2 stands for the sample engine.
    ASSERT_TRUE (processor->switchOscillatorToSampleEngine (1));
    EXPECT_EQ (juce::roundToInt (processor->parameters.getRawParameterValue ("OSC1_ENGINE_TYPE")->load()), 2);

    juce::MidiBuffer on;
    on.addEvent (juce::MidiMessage::noteOn (1, 60, 0.8f), 0);
    render (on);

    // Nothing has played before, so the note is expected on voice 0. The ASSERT on the pinned
    // sample ends the test if it went elsewhere.
    auto* voice = dynamic_cast<SynthVoice*> (processor->getSynth().getVoice (0));
    ASSERT_NE (voice, nullptr);
    const auto* pinned = voice->getPinnedSample (1);
    ASSERT_NE (pinned, nullptr);
    // A weak pointer watches the asset's lifetime without prolonging it. A shared one would keep
    // the asset alive and the last check could never pass.
    const std::weak_ptr<const OMBRIX::Sampling::SampleAsset> first = pinned->source;

    processor->loadOscillatorSample (1, wav ("b.wav", 0.09f).getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Loaded);
    EXPECT_EQ (voice->getPinnedSample (1), pinned) << "the note keeps the sample it started with";
    EXPECT_FALSE (first.expired());
    // The replaced sample is retired and not freed, because the sounding voice still reads it.
    EXPECT_EQ (processor->getSamplePublication (1).getNumRetired(), 1);

    juce::MidiBuffer off;
    off.addEvent (juce::MidiMessage::allNotesOff (1), 0);
    // Channel 0 addresses all channels, and false forbids a tail, so the voice stops at once
    // instead of keeping its sample through a release.
    processor->getSynth().allNotesOff (0, false);
    render (off);
    EXPECT_EQ (voice->getPinnedSample (1), nullptr);

    processor->clearOscillatorSample (2); // any writer pass frees what nobody plays any more
    // With the pin gone, the retired list holds the last reference, and reclaiming releases it.
    processor->getSamplePublication (1).reclaimRetired();
    EXPECT_TRUE (first.expired());
}

TEST_F (OscillatorSamples, OnlyTheNewestRequestIsApplied)
{
    const auto first = wav ("first.wav");
    const auto second = wav ("second.wav", 0.11f);
    processor->loadOscillatorSample (1, first.getFullPathName());
    // The second request is made before any messages are pumped, so the first one's result arrives
    // when it is already out of date.
    processor->loadOscillatorSample (1, second.getFullPathName());
    EXPECT_EQ (info().statusMessage, "Loading second.wav");

    const auto loaded = settle();
    EXPECT_EQ (loaded.status, OscSampleStatus::Loaded);
    EXPECT_EQ (loaded.displayName, "second.wav");
    EXPECT_EQ (processor->getSamplePublication (1).acquire()->displayName, "second.wav");

    // A load followed at once by a clear: its result is ignored and the oscillator stays empty.
    processor->loadOscillatorSample (1, first.getFullPathName());
    processor->clearOscillatorSample (1);
    const auto cleared = settle();
    EXPECT_EQ (cleared.status, OscSampleStatus::Empty);
    EXPECT_FALSE (cleared.hasRecord);
    EXPECT_EQ (processor->getSamplePublication (1).acquire(), nullptr);
    // Clearing removes the oscillator's child but keeps the "SampleAssets" parent with its schema
    // version.
    EXPECT_EQ (sampleAssets().getNumChildren(), 0);
    EXPECT_EQ ((int) sampleAssets()["schemaVersion"], 1);
}

TEST_F (OscillatorSamples, AFailedLoadKeepsThePreviousSamplePlaying)
{
    processor->loadOscillatorSample (1, wav ("good.wav").getFullPathName());
    const auto good = settle();
    ASSERT_EQ (good.status, OscSampleStatus::Loaded);

    // The file exists but cannot be decoded, which must end as Error and not as Missing. The two
    // differ in effect: an error leaves the published sample in place, a missing file withdraws
    // it.
    const auto broken = OMBRIX::Testing::writeRawWav (files / "broken.wav",
                                                      OMBRIX::Testing::makeWavHeader (1, 16, 1, 44100, 100000), 100);
    processor->loadOscillatorSample (1, broken.getFullPathName());
    auto failed = settle();
    EXPECT_EQ (failed.status, OscSampleStatus::Error);
    EXPECT_EQ (failed.statusMessage, "Failed to decode sample file: broken.wav");
    // After a failure the info combines the new status with the record of the last good sample.
    EXPECT_EQ (failed.contentHash, good.contentHash);
    EXPECT_EQ (processor->getSamplePublication (1).acquire()->contentHash, good.contentHash);

    // A file that vanished withdraws the sample and reports it missing, keeping the record.
    processor->loadOscillatorSample (1, (files / "gone.wav").getFullPathName());
    failed = settle();
    EXPECT_EQ (failed.status, OscSampleStatus::Missing);
    EXPECT_EQ (failed.statusMessage, "Sample file is missing: " + (files / "gone.wav").getFullPathName());
    EXPECT_EQ (processor->getSamplePublication (1).acquire(), nullptr);
    EXPECT_EQ (failed.contentHash, good.contentHash);

    // An empty message is replaced by the default text.
    processor->reportSampleError (2, {});
    EXPECT_EQ (info (2).status, OscSampleStatus::Error);
    EXPECT_EQ (info (2).statusMessage, "Unsupported sample file.");
}

TEST_F (OscillatorSamples, ARememberedSampleComesBackFromItsCacheOrIsReportedMissing)
{
    const auto pad = wav ("pad.wav");
    processor->loadOscillatorSample (2, pad.getFullPathName());
    ASSERT_EQ (settle (2).status, OscSampleStatus::Loaded);
    const auto child = sampleAssets().getChild (0);
    // The record is copied out of the saved child before the clear below removes that child. The
    // display name is changed on purpose, to show that the restored name comes from the record and
    // not from the file.
    auto record = OMBRIX::Sampling::OscSampleRecord();
    record.assetId = child["assetId"].toString();
    record.contentHash = child["contentHash"].toString();
    record.displayName = "Warm Pad";
    record.cachedRelativePath = child["cachedRelativePath"].toString();
    record.originalPath = child["originalPath"].toString();
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (record.cachedRelativePath);
    const auto written = cache.getLastModificationTime();
    // The pause makes sure that rewriting the cache copy would give it a later modification time.
    // Without it, a rewrite could fall within the same clock step and go unnoticed.
    juce::Thread::sleep (20);

    processor->clearOscillatorSample (2);
    pad.deleteFile(); // only the cache copy is left
    processor->restoreOscillatorSample (2, record);
    EXPECT_EQ (info (2).statusMessage, "Restoring Warm Pad");
    const auto restored = settle (2);
    ASSERT_EQ (restored.status, OscSampleStatus::Loaded) << restored.statusMessage;
    EXPECT_EQ (restored.displayName, "Warm Pad");
    EXPECT_EQ (restored.contentHash, record.contentHash);
    EXPECT_EQ (cache.getLastModificationTime(), written) << "restored from the cache copy as it is";

    // Neither file left: missing, nothing requested, and saved as missing.
    cache.deleteFile();
    processor->restoreOscillatorSample (2, record);
    // The status is read without pumping messages: with no file to load, the restore settles it
    // within the call.
    const auto missing = info (2);
    EXPECT_EQ (missing.status, OscSampleStatus::Missing);
    EXPECT_EQ (missing.statusMessage, "Sample file is missing.");
    EXPECT_TRUE ((bool) sampleAssets().getChild (0)["missing"]);

    // A saved cache path that leads out of the cache, or a record without a hash, reads nothing.
    const auto outside = wav ("outside.wav");
    auto hostile = record;
    // The path starts in the right hash folder, but its four steps up lead through User and
    // Samples to above the data root. Checking only the beginning of the path would let it pass.
    // The empty original path leaves no other source to fall back on.
    hostile.cachedRelativePath = "Samples/User/" + record.contentHash + "/../../../../" + outside.getFileName();
    hostile.originalPath = {};
    EXPECT_TRUE (processor->resolveSampleSource (hostile).first.isEmpty());
    auto unhashed = record;
    // Both ids are cleared because an absent hash falls back to the asset id when a record is
    // read. The file named here does exist, but without a hash there is nothing to check its audio
    // against.
    unhashed.contentHash = unhashed.assetId = {};
    unhashed.originalPath = outside.getFullPathName();
    EXPECT_TRUE (processor->resolveSampleSource (unhashed).first.isEmpty());
}

TEST (OscSampleState, ARecordRoundTripsThroughItsStateChild)
{
    OMBRIX::Sampling::OscSampleRecord r;
    r.assetId = "id";
    r.displayName = "Loop";
    r.cachedRelativePath = "Samples/User/x/Loop.wav";
    r.originalPath = "/a/Loop.flac";
    r.contentHash = "hash";
    // The values differ from the defaults tested below, 60 for the root note and 44100 for the
    // rate, so a property lost on the way cannot look as if it had survived.
    r.detectedRootNote = 48;
    r.rootDetected = true;
    r.sourceSampleRate = 96000.0;
    r.numChannels = 2;
    // The length exceeds what 32 bits can hold (4294967296), so it comes back whole only if it is
    // stored as a 64-bit value.
    r.lengthSamples = 5000000000LL;
    r.missing = true;
    r.generatorProvenance = "korrin";
    r.tempo.sourceBpm = 90.0;

    const auto tree = OMBRIX::Sampling::makeOscSampleTree (2, r);
    juce::MemoryOutputStream stored; // through the binary form a host keeps
    tree.writeToStream (stored);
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
    EXPECT_EQ (defaults.oscIndex, 0);
    EXPECT_EQ (defaults.contentHash, "only-id");
    EXPECT_EQ (defaults.detectedRootNote, 60);
    EXPECT_EQ (defaults.sourceSampleRate, 44100.0);
}

TEST (OscSampleState, AGeneratedSamplesHintBecomesItsTempoSettings)
{
    // Every case has hasPitchTimeHint set, so the rows differ only in what the hint says.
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

    struct Case
    {
        PendingGeneratedSample hint;
        int keepLength, fitToProject;
        double bpm;
        int beats, provenance;
        double cents;
    };

    // The tempo kind becomes the provenance, but a rejected tempo clears bpm, beats and provenance
    // together, as 1200 bpm does. In the last row 90 bpm is kept without being applied, since the
    // sound is no loop, and 140 cents become 0.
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
// The helpers go through the same two calls a host uses, so the tests cover the whole saved state
// and not just the sample child.
juce::MemoryBlock saveState (TarnwickAudioProcessor& p)
{
    juce::MemoryBlock blob;
    p.getStateInformation (blob);
    return blob;
}

void restoreState (TarnwickAudioProcessor& p, const juce::MemoryBlock& blob) { p.setStateInformation (blob.getData(), (int) blob.getSize()); }
} // namespace

TEST_F (OscillatorSamples, AHostRestoreReloadsTheSavedSamples)
{
    const auto kick = wav ("kick.wav");
    processor->loadOscillatorSample (1, kick.getFullPathName());
    const auto saved = settle();
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto blob = saveState (*processor);
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath);
    const auto written = cache.getLastModificationTime();
    juce::Thread::sleep (20);

    // The new processor knows nothing of the sample, but it shares the data root on disk, which is
    // where it finds the cache copy.
    TarnwickAudioProcessor other;
    const auto epoch = other.getSampleRestoreEpoch();
    restoreState (other, blob);
    // The epoch rises by one for a restore. The restore only starts the load, so the status is
    // Loading right after it returns.
    EXPECT_EQ (other.getSampleRestoreEpoch(), epoch + 1);
    EXPECT_EQ (other.getOscillatorSampleInfo (1).status, OscSampleStatus::Loading);
    EXPECT_EQ (other.getOscillatorSampleInfo (1).statusMessage, "Restoring kick.wav");

    // settle() watches the fixture's own processor, so this one needs its own loop.
    for (int i = 0; i < 2000 && other.getOscillatorSampleInfo (1).status == OscSampleStatus::Loading; ++i)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);

    const auto restored = other.getOscillatorSampleInfo (1);
    ASSERT_EQ (restored.status, OscSampleStatus::Loaded) << restored.statusMessage;
    EXPECT_EQ (restored.contentHash, saved.contentHash);
    EXPECT_EQ (other.getSamplePublication (1).acquire()->contentHash, saved.contentHash);
    EXPECT_EQ (cache.getLastModificationTime(), written) << "reloaded from the cache copy as it is";

    // The restored sound saves the same sample child again.
    juce::MemoryBlock again;
    other.getStateInformation (again);
    TarnwickAudioProcessor third;
    restoreState (third, again);
    // The message alone shows that the child was saved again with its name, so this load is not
    // waited for.
    EXPECT_EQ (third.getOscillatorSampleInfo (1).statusMessage, "Restoring kick.wav");
}

TEST_F (OscillatorSamples, ARestoreReportsMissingAndChangedFiles)
{
    processor->loadOscillatorSample (2, wav ("pad.wav").getFullPathName());
    const auto saved = settle (2);
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto blob = saveState (*processor);
    const auto cache = TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath);

    // The cache copy is gone and the original now holds other audio: the hash check refuses it.
    cache.deleteFile();
    // The new file has the same name and path but another step, so only its hash tells it from the
    // saved sample.
    wav ("pad.wav", 0.13f);
    restoreState (*processor, blob);
    auto r = settle (2);
    EXPECT_EQ (r.status, OscSampleStatus::Error);
    EXPECT_EQ (r.statusMessage, "Located sample does not match the preset sample hash.");
    // The restore ran on the processor that was still publishing the old sample, so a null here
    // means that sample was withdrawn and not left playing under the restored state.
    EXPECT_EQ (processor->getSamplePublication (2).acquire(), nullptr) << "the restore cleared the old sample first";

    // Both files gone: missing, nothing requested, and saved as missing.
    (files / "pad.wav").deleteFile();
    restoreState (*processor, blob);
    // The status is read at once, without settle(), because a sample with neither file left is
    // reported within the restore.
    r = info (2);
    EXPECT_EQ (r.status, OscSampleStatus::Missing);
    EXPECT_EQ (r.statusMessage, "Sample file is missing.");
    EXPECT_TRUE ((bool) sampleAssets().getChild (0)["missing"]);
    EXPECT_EQ (info (1).status, OscSampleStatus::Empty);
}

TEST_F (OscillatorSamples, ARestoreIgnoresLoadsFromBeforeItAndEmptiesWhatTheStateLacks)
{
    const auto fresh = saveState (*processor); // a sound without samples

    processor->loadOscillatorSample (1, wav ("late.wav").getFullPathName());
    restoreState (*processor, fresh); // before the load's result arrives
    // The oscillator is already Empty, so the wait loop ends immediately and the final pump in
    // settle() is what lets the late result come in and be ignored.
    const auto r = settle();
    EXPECT_EQ (r.status, OscSampleStatus::Empty);
    EXPECT_EQ (processor->getSamplePublication (1).acquire(), nullptr);

    // A state without any "SampleAssets" child leaves both oscillators empty and writes none.
    processor->loadOscillatorSample (2, wav ("x.wav").getFullPathName());
    ASSERT_EQ (settle (2).status, OscSampleStatus::Loaded);
    // copyState returns a separate copy, so removing the child leaves the running processor's
    // state alone. The blob is then packed by hand in JUCE's binary form for XML.
    auto state = processor->parameters.copyState();
    state.removeChild (state.getChildWithName ("SampleAssets"), nullptr);
    juce::MemoryBlock noSamples;
    processor->copyXmlToBinary (*state.createXml(), noSamples);
    const auto epoch = processor->getSampleRestoreEpoch();
    restoreState (*processor, noSamples);
    // The epoch moves on even when the state has no samples to restore.
    EXPECT_EQ (processor->getSampleRestoreEpoch(), epoch + 1);
    EXPECT_EQ (info (2).status, OscSampleStatus::Empty);
    EXPECT_FALSE (sampleAssets().isValid());
}

TEST_F (OscillatorSamples, AMissingSampleIsRelinkedOnlyToItsOwnAudio)
{
    const auto original = wav ("lead.wav");
    processor->loadOscillatorSample (1, original.getFullPathName());
    const auto saved = settle();
    ASSERT_EQ (saved.status, OscSampleStatus::Loaded);
    const auto moved = original.getSiblingFile ("moved lead.wav");
    ASSERT_TRUE (original.moveFileTo (moved));
    // With the file renamed and the cache copy deleted, neither remembered place leads to the
    // audio any more.
    TarnwickAudioProcessor::getDataRootFolder().getChildFile (saved.cachedRelativePath).deleteFile();

    // Loading the old path turns the sample Missing but keeps its record, and the hash in that
    // record is what the located files are compared with.
    processor->loadOscillatorSample (1, original.getFullPathName());
    ASSERT_EQ (settle().status, OscSampleStatus::Missing);

    processor->locateMissingSample (1, wav ("impostor.wav", 0.3f).getFullPathName());
    EXPECT_EQ (info().statusMessage, "Locating impostor.wav");
    EXPECT_EQ (settle().statusMessage, "Located sample does not match the preset sample hash.");

    // The refused file has not changed the remembered hash, so a second attempt can succeed. The
    // moved file has a new name but the same audio, and only the audio counts.
    processor->locateMissingSample (1, moved.getFullPathName());
    const auto relinked = settle();
    EXPECT_EQ (relinked.status, OscSampleStatus::Loaded);
    EXPECT_EQ (relinked.contentHash, saved.contentHash);
    EXPECT_EQ (processor->getSamplePublication (1).acquire()->contentHash, saved.contentHash);
}
