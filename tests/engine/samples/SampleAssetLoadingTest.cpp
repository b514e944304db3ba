// The work of one sample request: decoding in each format, the limits, the
// table of bad files, the hash checks of re-links and restores, the cache
// copy (written once, reused, distrusted when it is not the sample), onsets,
// and a bounded fuzz of damaged headers.
#include <gtest/gtest.h>

#include "engine/samples/SampleAssetManager.h"
#include "engine/samples/SampleCache.h"
#include "engine/samples/SampleTestFiles.h"
#include "support/ScopedTestFolder.h"
#include "platform/MessageThreadDelivery.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <functional>
#include <limits>

using namespace OMBRIX::Sampling;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Builds sample requests and runs them through loadSample, which hands back its result directly,
// so these tests need no message loop. Input files go in one folder and the manager's root is
// another, so whatever appears under the root was put there by the loader. Each test gets a new
// fixture and therefore starts with an empty cache.
class SampleLoading : public ::testing::Test
{
protected:
    SampleAssetManager::LoadResult load (const juce::File& file) { return run (plain (file)); }

    // The oscillator, request id and token are distinct non-zero values, so a result that mixed
    // them up or left them at zero would show. The expected hash is not set here; callers that
    // want a check add it.
    SampleAssetRequest plain (const juce::File& file)
    {
        SampleAssetRequest r;
        r.oscIndex = 1;
        r.requestId = 7;
        r.callerToken = 11;
        r.path = file.getFullPathName();
        return r;
    }

    // The expected hash is the record's contentHash, or its assetId when that is empty. With both
    // empty the request carries no hash at all, a case the re-link test uses. The path must be
    // absolute, since it goes through juce::File.
    SampleAssetRequest restore (const juce::String& path, const OscSampleRecord& record, int kind)
    {
        SampleAssetRequest r = plain (juce::File (path));
        r.expectedContentHash = record.contentHash.isNotEmpty() ? record.contentHash : record.assetId;
        r.record = record;
        r.sourceKind = kind;
        r.isRestore = r.isRelink = true;
        return r;
    }

    SampleAssetManager::LoadResult run (const SampleAssetRequest& r) { return manager.loadSample (r); }

    juce::File cacheFolder() const { return root / "Samples/User"; }

    // Must stay declared before the manager: members are built in this order and destroyed in
    // reverse, so the root exists when the manager takes its path and outlives it.
    ScopedTestFolder root, files;
    // The delivery callback does nothing because the tests read what loadSample returns.
    SampleAssetManager manager { root.get(), OMBRIX::Platform::messageThreadDelivery(), [] (const auto&) {} };
};
} // namespace

TEST_F (SampleLoading, LoadsAMonoWavAndCachesItsCanonicalCopy)
{
    const auto wav = OMBRIX::Testing::writeWav (files / "kick.wav", OMBRIX::Testing::makeTone (1, 48000), 48000.0, 16);
    const auto r = load (wav);

    ASSERT_EQ (r.status, Ok) << r.message;
    EXPECT_EQ (r.message, "Sample loaded.");
    EXPECT_EQ (r.oscIndex, 1);
    EXPECT_EQ (r.requestId, 7u);
    EXPECT_EQ (r.callerToken, 11u);
    ASSERT_NE (r.asset, nullptr);
    const auto& a = *r.asset;
    EXPECT_EQ (a.numChannels, 1);
    EXPECT_EQ (a.lengthSamples, 48000);
    EXPECT_EQ (a.buffer.getNumSamples(), 48000);
    EXPECT_EQ (a.sampleRate, 48000.0);
    EXPECT_EQ (a.assetId, a.contentHash);
    // Hashing the decoded buffer again ties the reported hash to the audio held in memory, at the
    // file's own rate.
    EXPECT_EQ (a.contentHash, computeSampleContentHash (a.buffer, 48000.0));
    EXPECT_EQ (a.displayName, "kick.wav");
    EXPECT_EQ (a.originalPath, wav.getFullPathName());
    // The tone peaks at 0.5, so a sine's RMS is 0.5 / sqrt(2), about 0.354. The tolerances are far
    // wider than one 16-bit step, about 0.00003.
    EXPECT_NEAR (a.peak, 0.5f, 0.001f);
    EXPECT_NEAR (a.rms, 0.5f / std::sqrt (2.0f), 0.002f);
    EXPECT_TRUE (a.transientsAnalysed);

    // The record keeps the path relative to the root, while the asset holds the absolute one. The
    // folder is named by the content hash and the file by the source's name.
    const auto relative = "Samples/User/" + a.contentHash + "/kick.wav";
    EXPECT_EQ (r.record.cachedRelativePath, relative);
    EXPECT_EQ (a.cachePath, (root / relative).getFullPathName());
    EXPECT_EQ (r.record.contentHash, a.contentHash);
    EXPECT_EQ (r.record.assetId, a.contentHash);
    EXPECT_EQ (r.record.originalPath, wav.getFullPathName());
    EXPECT_EQ (r.record.sourceSampleRate, 48000.0);
    EXPECT_EQ (r.record.numChannels, 1);
    EXPECT_EQ (r.record.lengthSamples, 48000);
    EXPECT_FALSE (r.record.missing);

    juce::MemoryBlock cache;
    ASSERT_TRUE ((root / relative).loadFileAsData (cache));
    // A 44-byte header plus 48000 mono frames of 4 bytes each: the 16-bit source is cached as
    // 32-bit float. Format tag 3 at offset 20 says the same, and the rate sits at offset 24.
    EXPECT_EQ (cache.getSize(), 44u + 192000u);
    EXPECT_EQ (juce::ByteOrder::littleEndianShort (static_cast<const char*> (cache.getData()) + 20), 3);
    EXPECT_EQ ((std::uint32_t) juce::ByteOrder::littleEndianInt (static_cast<const char*> (cache.getData()) + 24), 48000u);
}

TEST_F (SampleLoading, ReadsEachSupportedFormat)
{
    const auto tone = OMBRIX::Testing::makeTone (2, 4000);
    juce::AiffAudioFormat aiff;
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    // The order matters: made[5] and made[8] are picked out by index below to receive their tags,
    // so a new file belongs at the end.
    const juce::File made[] = {
        OMBRIX::Testing::writeWav (files / "a.wav", tone, 44100.0, 24),
        OMBRIX::Testing::writeWav (files / "f.wav", tone, 44100.0, 32),
        OMBRIX::Testing::writeSampleFile (files / "b.aif", aiff, tone, 44100.0, 16),
        OMBRIX::Testing::writeSampleFile (files / "c.flac", flac, tone, 44100.0, 16),
        OMBRIX::Testing::writeSampleFile (files / "d.ogg", ogg, tone, 44100.0, 16),
        OMBRIX::Testing::writeSampleFile (files / "tagged.flac", flac, tone, 44100.0, 24),
        OMBRIX::Testing::writeSampleFile (files / "long.flac", flac, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16),
        OMBRIX::Testing::writeSampleFile (files / "long.ogg", ogg, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16),
        OMBRIX::Testing::writeSampleFile (files / "id3.flac", flac, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16),
    };

    // A tag appended after the audio, or an ID3v2 tag before it, leaves the file whole.
    juce::FileOutputStream (made[5]).write (juce::String ("TAG").paddedRight (' ', 128).toRawUTF8(), 128);
    juce::MemoryBlock stream, tagged;
    made[8].loadFileAsData (stream);
    // A ten-byte ID3v2 header: the letters, version 3.0, no flags, and a four-byte size that does
    // not count the header itself. Size 20 matches the 20 padding bytes, so the FLAC stream starts
    // at byte 30.
    const char id3[] = { 'I', 'D', '3', 3, 0, 0, 0, 0, 0, 20 };
    tagged.append (id3, sizeof (id3));
    const char padding[20] = {};
    tagged.append (padding, sizeof (padding));
    tagged.append (stream.getData(), stream.getSize());
    // Rewrites the file as tag, padding, then the untouched stream. The stream was read into
    // memory first, so replacing the file loses nothing.
    made[8].replaceWithData (tagged.getData(), tagged.getSize());

    for (const auto& file : made)
    {
        const auto r = load (file);
        ASSERT_EQ (r.status, Ok) << file.getFileName() << ": " << r.message;
        EXPECT_EQ (r.asset->numChannels, 2);
        // One loose bound serves the files of 4000 frames and those of 88200; the exact length is
        // not checked here.
        EXPECT_GT (r.asset->lengthSamples, 3000);
        // Whatever the source format, the cached name ends in .wav: "b.aif" is cached as "b.wav".
        EXPECT_TRUE (r.record.cachedRelativePath.endsWith ("/" + file.getFileNameWithoutExtension() + ".wav"))
            << r.record.cachedRelativePath;
    }
}

TEST_F (SampleLoading, BadFilesGiveClearStatuses)
{
    // Prepared here but written only near the end of the test, after the check that refused files
    // leave no cache folder.
    juce::AudioBuffer<float> nanTone = OMBRIX::Testing::makeTone (1, 2000);
    nanTone.setSample (0, 10, std::numeric_limits<float>::quiet_NaN());

    (files / "empty.wav").create();
    (files / "text.wav").replaceWithText ("this is not a sample at all, only words");
    (files / "folder.wav").createDirectory();
    // 600 bytes make 100 whole frames of three 16-bit channels, so the channel count is the only
    // thing to refuse.
    OMBRIX::Testing::writeRawWav (files / "three.wav", OMBRIX::Testing::makeWavHeader (3, 16, 1, 44100, 600), 600);
    // At one byte per frame the header declares 2147483648 frames, one more than a signed 32-bit
    // integer can hold. Only 64 bytes follow, so the refusal has to come from the declared length.
    OMBRIX::Testing::writeRawWav (files / "huge.wav", OMBRIX::Testing::makeWavHeader (1, 8, 1, 44100, 0x80000000u), 64);
    // The header promises 100000 frames and 5000 bytes hold just 2500. The header itself is
    // acceptable, so this is a decoding failure and not a rejection.
    OMBRIX::Testing::writeRawWav (files / "truncated.wav", OMBRIX::Testing::makeWavHeader (1, 16, 1, 44100, 200000), 5000);
    // A plain open of a pipe for reading blocks until a writer appears, and none does here. A
    // loader that opened it that way would hang the test instead of failing it.
    ASSERT_EQ (mkfifo ((files / "pipe.wav").getFullPathName().toRawUTF8(), 0600), 0);

    // Compressed files cut short, as a failed copy or download leaves them: their readers would fill the
    // missing end with silence.
    const auto cutShort = [this] (const char* name, juce::AudioFormat& format, double keep)
    {
        // Writes a complete two-second file, reads it back and keeps only the leading share of its
        // bytes. With 0.99 just the last hundredth is gone, so the start of the stream and nearly
        // all its audio are intact.
        juce::MemoryBlock whole;
        OMBRIX::Testing::writeSampleFile (files / name, format, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16).loadFileAsData (whole);
        (files / name).replaceWithData (whole.getData(), (size_t) ((double) whole.getSize() * keep));
    };
    juce::FlacAudioFormat flac;
    juce::OggVorbisAudioFormat ogg;
    cutShort ("truncated.flac", flac, 0.3);
    cutShort ("nearly.flac", flac, 0.99);
    cutShort ("truncated.ogg", ogg, 0.9);

    // Damaged in the middle, as a bad disk or a transfer leaves them: JUCE's readers would play the damaged
    // frames or pages as silence, or drop them. Each is refused, down to one flipped byte.
    const auto damaged = [this] (const char* name, juce::AudioFormat& format, std::function<void (juce::MemoryBlock&)> damage)
    {
        // The damage is done to a copy in memory and the file is then replaced using the block's
        // size after the call, because dropBytes makes the block shorter.
        juce::MemoryBlock whole;
        OMBRIX::Testing::writeSampleFile (files / name, format, OMBRIX::Testing::makeTone (2, 88200), 44100.0, 16).loadFileAsData (whole);
        damage (whole);
        (files / name).replaceWithData (whole.getData(), whole.getSize());
    };
    // Halfway into the bytes of a two-second file, so the damage lands in the audio and the
    // headers still read correctly.
    const auto middle = [] (juce::MemoryBlock& m)
    { return (char*) m.getData() + m.getSize() / 2; };
    const auto corrupt64 = [middle] (juce::MemoryBlock& m)
    { std::fill_n (middle (m), 64, (char) 0x5a); };
    // XOR changes exactly one bit, so the byte is sure to differ; writing a fixed value could
    // match what was already there.
    const auto flipOne = [middle] (juce::MemoryBlock& m)
    { *middle (m) ^= 0x10; };
    // Unlike the other two kinds of damage this moves everything behind the gap 700 bytes forward,
    // so the file is shorter and the bytes that remain are all genuine.
    const auto dropBytes = [] (juce::MemoryBlock& m)
    { m.removeSection (m.getSize() / 2, 700); };
    damaged ("corrupted.flac", flac, corrupt64);
    damaged ("flipped.flac", flac, flipOne);
    damaged ("lostsync.flac", flac, dropBytes);
    damaged ("corrupted.ogg", ogg, corrupt64);
    damaged ("flipped.ogg", ogg, flipOne);
    damaged ("gap.ogg", ogg, dropBytes);
    OMBRIX::Testing::writeRawWav (files / "oversized.wav", OMBRIX::Testing::makeWavHeader (1, 16, 1, 44100, 0), 0);
    // Extends the bare header to one byte over the file limit. The added range reads as zeros and
    // need not be written out, so the test avoids producing 272 MiB of data.
    ASSERT_EQ (truncate ((files / "oversized.wav").getFullPathName().toRawUTF8(), SampleAssetManager::kMaxFileBytes + 1), 0);

    // The message is a juce::String because the missing-file texts are joined with the test
    // folder's full path at run time.
    struct Case
    {
        const char* name;
        std::int32_t status;
        juce::String message;
    };

    // Three outcomes are kept apart. Rejected covers files refused for their kind, shape or size,
    // Failed covers files whose header is accepted but whose audio does not decode whole, and
    // Missing covers paths with no file, a directory included.
    const Case cases[] = {
        { "empty.wav", Rejected, "Unsupported or unreadable sample file: empty.wav" },
        { "text.wav", Rejected, "Unsupported or unreadable sample file: text.wav" },
        { "pipe.wav", Rejected, "Unsupported or unreadable sample file: pipe.wav" },
        { "three.wav", Rejected, "OMBRIX V1 accepts mono or stereo samples only." },
        { "huge.wav", Rejected, "Sample length is unsupported." },
        { "truncated.wav", Failed, "Failed to decode sample file: truncated.wav" },
        { "truncated.flac", Failed, "Failed to decode sample file: truncated.flac" },
        { "nearly.flac", Failed, "Failed to decode sample file: nearly.flac" },
        { "truncated.ogg", Failed, "Failed to decode sample file: truncated.ogg" },
        { "corrupted.flac", Failed, "Failed to decode sample file: corrupted.flac" },
        { "flipped.flac", Failed, "Failed to decode sample file: flipped.flac" },
        { "lostsync.flac", Failed, "Failed to decode sample file: lostsync.flac" },
        { "corrupted.ogg", Failed, "Failed to decode sample file: corrupted.ogg" },
        { "flipped.ogg", Failed, "Failed to decode sample file: flipped.ogg" },
        { "gap.ogg", Failed, "Failed to decode sample file: gap.ogg" },
        { "oversized.wav", Rejected, "Sample file is larger than the 272 MiB file limit: oversized.wav" },
        { "absent.wav", Missing, "Sample file is missing: " + (files / "absent.wav").getFullPathName() },
        { "folder.wav", Missing, "Sample file is missing: " + (files / "folder.wav").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        const auto r = load (files / c.name);
        EXPECT_EQ (r.status, c.status) << c.name;
        EXPECT_EQ (r.message, c.message) << c.name;
        EXPECT_EQ (r.asset, nullptr) << c.name;
    }

    // Has to run before the NaN file below is loaded, since that load succeeds and creates the
    // cache folder.
    EXPECT_FALSE (cacheFolder().exists()) << "nothing is cached for a file that was refused";

    // A missing file yields no asset but still a usable record: it is flagged missing and keeps
    // the name and path, so the sample can be shown and looked for.
    const auto missing = load (files / "absent.wav");
    EXPECT_TRUE (missing.record.missing);
    EXPECT_EQ (missing.record.displayName, "absent.wav");
    EXPECT_EQ (missing.record.originalPath, (files / "absent.wav").getFullPathName());

    // NaN samples load as silence, in the buffer, the cache file and the hash alike.
    const auto nanFile = OMBRIX::Testing::writeWav (files / "nan.wav", nanTone, 44100.0, 32);
    const auto r = load (nanFile);
    ASSERT_EQ (r.status, Ok) << r.message;
    EXPECT_EQ (r.asset->buffer.getSample (0, 10), 0.0f);
    // The expected hash comes from a copy with frame 10 set to zero, so it matches only if the
    // loader replaces the NaN before it hashes.
    auto clean = nanTone;
    clean.setSample (0, 10, 0.0f);
    EXPECT_EQ (r.asset->contentHash, computeSampleContentHash (clean, 44100.0));

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // Opens the cache file with JUCE's own reader, independently of the loader. createReaderFor
    // hands over ownership, and returns null when no format can read the file.
    std::unique_ptr<juce::AudioFormatReader> cached (formats.createReaderFor (juce::File (r.asset->cachePath)));
    ASSERT_NE (cached, nullptr);
    juce::AudioBuffer<float> back (1, 2000);
    cached->read (&back, 0, 2000, 0, true, true);
    EXPECT_EQ (back.getSample (0, 10), 0.0f);
    // The neighbouring frame must be exactly equal, which shows that only the bad sample was
    // zeroed and that the float cache loses no precision.
    EXPECT_EQ (back.getSample (0, 11), clean.getSample (0, 11));
}

TEST_F (SampleLoading, TheDecodedSizeLimitHoldsAtItsEdge)
{
    // 8-bit stereo files: 16777216 frames are exactly 128 MiB decoded, one frame more is too much.
    const auto edge = OMBRIX::Testing::writeRawWav (files / "edge.wav",
                                                    OMBRIX::Testing::makeWavHeader (2, 8, 1, 44100, 2u * 16777216u),
                                                    2 * 16777216, (char) 0x80);
    // The source is only 32 MiB plus its header, far below the file limit, so the decoded limit
    // alone is tested. Decoded size counts 4 bytes per sample: 16777216 x 2 x 4 = 134217728.
    auto r = load (edge);
    ASSERT_EQ (r.status, Ok) << r.message;
    EXPECT_EQ (r.asset->lengthSamples, 16777216);
    EXPECT_EQ (r.asset->numChannels, 2);
    // Lets go of this result's hold on the 128 MiB buffer before the next load; the source file
    // and its cache copy are then deleted to free the disk space too.
    r = {};
    edge.deleteFile();
    cacheFolder().deleteRecursively();

    const auto over = OMBRIX::Testing::writeRawWav (files / "over.wav",
                                                    OMBRIX::Testing::makeWavHeader (2, 8, 1, 44100, 2u * 16777217u), 1024);
    // Only 1024 bytes follow the header, yet the status is Rejected and not Failed, so the limit
    // is applied to the declared length before any decoding. That length is one frame, 8 decoded
    // bytes, over.
    r = load (over);
    EXPECT_EQ (r.status, Rejected);
    EXPECT_EQ (r.message, "Sample exceeds the 128 MB decoded-memory limit per oscillator.");

    // Three channels are refused before the size is looked at.
    const auto wide = OMBRIX::Testing::writeRawWav (files / "wide.wav",
                                                    OMBRIX::Testing::makeWavHeader (3, 8, 1, 44100, 3u * 16777217u), 1024);
    EXPECT_EQ (load (wide).message, "OMBRIX V1 accepts mono or stereo samples only.");
}

TEST_F (SampleLoading, EqualAudioSharesOneHashAndFolder)
{
    const auto tone = OMBRIX::Testing::makeTone (1, 3000);
    // Three loads of the same audio: a file, the same file again, and an equal tone under another
    // name.
    const auto first = load (OMBRIX::Testing::writeWav (files / "one.wav", tone));
    const auto again = load (files / "one.wav");
    const auto other = load (OMBRIX::Testing::writeWav (files / "two.wav", tone));

    ASSERT_EQ (first.status, Ok);
    EXPECT_EQ (again.asset->contentHash, first.asset->contentHash);
    EXPECT_EQ (again.record.cachedRelativePath, first.record.cachedRelativePath);
    EXPECT_EQ (other.asset->contentHash, first.asset->contentHash);

    const auto folder = juce::File (first.asset->cachePath).getParentDirectory();
    EXPECT_EQ (cacheFolder().getNumberOfChildFiles (juce::File::findDirectories), 1);
    // One hash folder holds one.wav and two.wav. Loading one.wav a second time adds nothing, while
    // a new source name adds a file beside the first. Dot files are left out here and counted on
    // the next line.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles), 2);
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, ".*"), 0) << "no staged file left behind";
}

TEST_F (SampleLoading, RelinksAndRestoresCheckTheSavedHash)
{
    const auto wav = OMBRIX::Testing::writeWav (files / "snare?.wav", OMBRIX::Testing::makeTone (2, 3000));
    const auto loaded = load (wav);
    ASSERT_EQ (loaded.status, Ok);
    // The question mark is allowed in the source name but becomes an underscore in the cached one.
    EXPECT_TRUE (loaded.record.cachedRelativePath.endsWith ("/snare_.wav"));
    const auto hash = loaded.asset->contentHash;

    // A located file with the hash in capitals is the same sample.
    auto locate = plain (wav);
    locate.expectedContentHash = hash.toUpperCase();
    locate.sourceKind = OriginalFile;
    // A located file sets isRelink but not isRestore, and its hash is compared all the same.
    locate.isRelink = true;
    EXPECT_EQ (run (locate).status, Ok);

    // The same channel count and length as the real sample, so only a comparison of the audio can
    // tell them apart.
    const auto impostor = OMBRIX::Testing::writeWav (files / "other.wav", OMBRIX::Testing::makeTone (2, 3000, 0.07f));
    locate.path = impostor.getFullPathName();
    auto r = run (locate);
    EXPECT_EQ (r.status, Rejected);
    EXPECT_EQ (r.message, "Located sample does not match the preset sample hash.");

    // A restore from the original file: compared, and cached anew under the saved names.
    auto record = loaded.record;
    record.displayName = "My Snare";
    // Deleted so that the existence check below proves a new write. The copy returns at its old
    // path although the display name has changed, so the display name does not decide the cached
    // file's name.
    juce::File (loaded.asset->cachePath).deleteFile();
    r = run (restore (wav.getFullPathName(), record, OriginalFile));
    ASSERT_EQ (r.status, Ok) << r.message;
    EXPECT_EQ (r.asset->displayName, "My Snare");
    EXPECT_EQ (r.record.displayName, "My Snare");
    EXPECT_TRUE (juce::File (loaded.asset->cachePath).existsAsFile());

    // Only the saved asset id: it stands in for the hash.
    auto byId = record;
    // With contentHash empty, restore() puts the assetId in as the expected hash; the impostor
    // must still be refused and the real file accepted.
    byId.contentHash = {};
    EXPECT_EQ (run (restore (impostor.getFullPathName(), byId, OriginalFile)).message,
               "Located sample does not match the preset sample hash.");
    EXPECT_EQ (run (restore (wav.getFullPathName(), byId, OriginalFile)).status, Ok);

    // No hash at all: no file can be shown to be the sample, so it is reported missing.
    auto noHash = byId;
    // The path still leads to the right file. The result is Missing purely because there is
    // nothing to compare it with.
    noHash.assetId = {};
    EXPECT_EQ (run (restore (wav.getFullPathName(), noHash, OriginalFile)).status, Missing);
}

TEST_F (SampleLoading, ACacheCopyIsReusedOnlyWhenItIsTheSample)
{
    const auto wav = OMBRIX::Testing::writeWav (files / "pad.wav", OMBRIX::Testing::makeTone (1, 3000));
    const auto loaded = load (wav);
    ASSERT_EQ (loaded.status, Ok);
    const juce::File cache (loaded.asset->cachePath);
    const auto written = cache.getLastModificationTime();
    // Lets the clock move on, so that a rewritten cache file would carry a later modification time
    // than the one just noted.
    juce::Thread::sleep (20);

    auto r = run (restore (cache.getFullPathName(), loaded.record, CachedCopy));
    ASSERT_EQ (r.status, Ok) << r.message;
    EXPECT_EQ (r.asset->cachePath, cache.getFullPathName());
    EXPECT_EQ (r.record.cachedRelativePath, loaded.record.cachedRelativePath);
    EXPECT_EQ (cache.getLastModificationTime(), written) << "a reused cache copy is not written again";
    EXPECT_EQ (r.asset->contentHash, loaded.asset->contentHash);

    // A foreign file of the same shape where the cache copy should be: the original is read instead,
    // checked, and the cache copy replaced.
    OMBRIX::Testing::writeWav (cache, OMBRIX::Testing::makeTone (1, 3000, 0.09f), 44100.0, 32);
    r = run (restore (cache.getFullPathName(), loaded.record, CachedCopy));
    ASSERT_EQ (r.status, Ok) << r.message;
    // The request named the cache copy, but the result reports the source that was really read,
    // which the loader reached through the record's original path.
    EXPECT_EQ (r.sourceKind, OriginalFile);
    EXPECT_EQ (r.asset->contentHash, loaded.asset->contentHash);
    // Hashes the returned buffer itself, so a result that merely repeated the saved hash over the
    // foreign audio would not pass.
    EXPECT_EQ (computeSampleContentHash (r.asset->buffer, 44100.0), loaded.asset->contentHash);

    // ... and without the original the restore fails rather than playing the wrong sound.
    OMBRIX::Testing::writeWav (cache, OMBRIX::Testing::makeTone (1, 3000, 0.09f), 44100.0, 32);
    // The restore before this one repaired the cache copy, so the foreign file had to be planted
    // again. With the original gone as well, no source matches, and the status is Rejected because
    // a file was found and compared.
    wav.deleteFile();
    r = run (restore (cache.getFullPathName(), loaded.record, CachedCopy));
    EXPECT_EQ (r.status, Rejected);
    EXPECT_EQ (r.message, "Located sample does not match the preset sample hash.");
}

TEST_F (SampleLoading, OnsetsAreFoundAtClicks)
{
    juce::AudioBuffer<float> clicks (1, 44100);
    clicks.clear();

    // The clicks start 12288 frames apart, far more than the 256 frames each one lasts, so they
    // count as three separate onsets.
    const int clickAt[] = { 8192, 20480, 32768 };

    for (int at : clickAt)
        for (int i = 0; i < 256; ++i)
            clicks.setSample (0, at + i, 0.9f);

    // Analysed directly on a hand-made asset; the manager and its files play no part.
    SampleAsset asset;
    asset.buffer = clicks;
    asset.analyseTransients();
    ASSERT_TRUE (asset.transientsAnalysed);
    ASSERT_EQ (asset.transientPositions.size(), 3u);

    // Positions are fractions of the last frame index, 44099, so 8192 is stored as about 0.186.
    // Each may be off by up to 512 frames.
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR (asset.transientPositions[i] * 44099.0f, (float) clickAt[i], 512.0f);

    SampleAsset shortAsset;
    // A short, silent buffer still ends up marked as analysed, with an empty list, so "no onsets"
    // stays distinct from "not analysed yet".
    shortAsset.buffer.setSize (2, 1023);
    shortAsset.buffer.clear();
    shortAsset.analyseTransients();
    EXPECT_TRUE (shortAsset.transientsAnalysed);
    EXPECT_TRUE (shortAsset.transientPositions.empty());
}

TEST_F (SampleLoading, DamagedHeadersNeverCrashTheLoader)
{
    juce::MemoryBlock valid;
    OMBRIX::Testing::writeWav (files / "seed.wav", OMBRIX::Testing::makeTone (2, 600), 44100.0, 16).loadFileAsData (valid);
    // The fixed seed makes each run damage the same bytes, so the round number printed on a
    // failure leads back to the same file.
    juce::Random random (0x5eed);

    for (int round = 0; round < 300; ++round)
    {
        // Each round starts from a new copy of the valid file, so damage does not build up from
        // one round to the next.
        auto bytes = valid;
        auto* data = static_cast<std::uint8_t*> (bytes.getData());

        // One to four writes at offsets 0 to 63, where the header lies. A random value may equal
        // the byte it replaces, so a round can leave the file valid, and Ok is an accepted
        // outcome.
        for (int flips = 1 + random.nextInt (4); flips > 0; --flips)
            data[random.nextInt (64)] = (std::uint8_t) random.nextInt (256);

        const auto file = files / "fuzz.wav";
        file.replaceWithData (bytes.getData(), bytes.getSize());
        const auto r = load (file);

        // The file exists and nothing newer was requested, so Missing and Superseded would be
        // wrong here.
        ASSERT_TRUE (r.status == Ok || r.status == Rejected || r.status == Failed) << round << ": " << r.message;

        if (r.status == Ok)
        {
            ASSERT_TRUE (r.asset->numChannels == 1 || r.asset->numChannels == 2);

            // A damaged header can make the audio bytes be read in another format, where they may
            // form NaN or infinity; none of these may reach the buffer.
            for (int c = 0; c < r.asset->buffer.getNumChannels(); ++c)
                for (int i = 0; i < r.asset->buffer.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (r.asset->buffer.getSample (c, i)));
        }
    }
}
