// The sample cache's file names, its WAV layout byte for byte, the content
// hash against the documented hash input, and the path check that keeps a
// saved cache path inside the cache.
#include <gtest/gtest.h>

#include "engine/samples/SampleCache.h"
#include "support/ScopedTestFolder.h"

#include <juce_cryptography/juce_cryptography.h>

#include <cmath>
#include <limits>

using namespace OMBRIX::Sampling;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// Reads four bytes as little-endian on any host. There is no bounds check, so offset + 4 must lie
// within the block.
std::uint32_t readU32 (const juce::MemoryBlock& b, size_t offset)
{
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (b.getData()) + offset);
}

std::uint16_t readU16 (const juce::MemoryBlock& b, size_t offset)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (b.getData()) + offset);
}

// Copies the bits instead of casting the pointer, so neither alignment nor aliasing rules are
// broken, and takes the byte order from readU32.
float floatAt (const juce::MemoryBlock& b, size_t offset)
{
    float v;
    const auto bits = readU32 (b, offset);
    std::memcpy (&v, &bits, 4);
    return v;
}

// Two channels, three frames, with the values that must survive bit for bit and those that must not.
juce::AudioBuffer<float> awkwardStereo()
{
    juce::AudioBuffer<float> b (2, 3);
    b.setSample (0, 0, 0.25f);
    // Negative zero compares equal to zero, so the tests look at its bits, 0x80000000. The
    // denormal set below has the bit pattern 1.
    b.setSample (1, 0, -0.0f);
    b.setSample (0, 1, std::numeric_limits<float>::quiet_NaN());
    b.setSample (1, 1, std::numeric_limits<float>::denorm_min());
    b.setSample (0, 2, -std::numeric_limits<float>::infinity());
    b.setSample (1, 2, -1.0f);
    return b;
}

// 64 letters that are valid hex digits, the length of a SHA-256 in hex; no real sample stands
// behind it.
const juce::String kHash = juce::String::repeatedString ("a", 64);
} // namespace

TEST (SampleCache, SafeFileNames)
{
    // The cases show the rules: only the part after the last slash or backslash counts, outer
    // blanks go, forbidden characters each become an underscore, and an empty name becomes
    // "sample". An existing .wav ending keeps its case and other extensions are replaced, but the
    // leading dot of ".hidden" does not start an extension.
    const std::pair<const char*, const char*> cases[] = {
        { "C:\\Drums\\Kick 01.aif", "Kick 01.wav" },
        { "/home/me/loop.WAV", "loop.WAV" },
        { "a:b.flac", "a_b.wav" },
        { ".hidden", ".hidden.wav" },
        { "  pad.ogg  ", "pad.wav" },
        { "", "sample.wav" },
        { "   ", "sample.wav" },
        { "what?.wav", "what_.wav" },
        { "noext", "noext.wav" },
        { "x<y>z|\"*.aiff", "x_y_z___.wav" },
    };

    for (const auto& [input, expected] : cases)
        EXPECT_EQ (sanitizeSampleFileName (input), expected) << input;
}

TEST (SampleCache, WritesTheDocumentedFloatWavByteForByte)
{
    ScopedTestFolder folder;
    // None of these folders exist yet, so the writer has to create the whole chain.
    const auto file = folder / "Samples/User/h/s.wav";
    juce::String error;
    ASSERT_TRUE (writeSampleCacheWav (file, awkwardStereo(), 44100.5, error)) << error;

    juce::MemoryBlock bytes;
    ASSERT_TRUE (file.loadFileAsData (bytes));
    // Two channels of three frames at 4 bytes: 24 bytes of audio, a file of 68, and a RIFF size of
    // 60, which leaves out the first 8 bytes.
    const auto d = 2u * 3u * 4u;
    ASSERT_EQ (bytes.getSize(), 44u + d);
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()), 4), "RIFF");
    EXPECT_EQ (readU32 (bytes, 4), 36u + d);
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()) + 8, 8), "WAVEfmt ");
    EXPECT_EQ (readU32 (bytes, 16), 16u);
    EXPECT_EQ (readU16 (bytes, 20), 3u);
    EXPECT_EQ (readU16 (bytes, 22), 2u);
    EXPECT_EQ (readU32 (bytes, 24), 44100u) << "44100.5 rounds to even";
    // The byte rate uses the rounded rate: 2 x 4 x 44100 = 352800. The 8 further on is the size of
    // one stereo frame.
    EXPECT_EQ (readU32 (bytes, 28), 2u * 4u * 44100u);
    EXPECT_EQ (readU16 (bytes, 32), 8u);
    EXPECT_EQ (readU16 (bytes, 34), 32u);
    EXPECT_EQ (juce::String (static_cast<const char*> (bytes.getData()) + 36, 4), "data");
    EXPECT_EQ (readU32 (bytes, 40), d);

    // Interleaved, channel 0 first; NaN and infinity as +0.0; -0.0 and denormals unchanged.
    EXPECT_EQ (floatAt (bytes, 44), 0.25f);
    // Compared as bits, since a float comparison would accept +0.0 as well. A sample lies at 44 +
    // 4 x (2 x frame + channel), so frame 1 of channel 1 is at 56.
    EXPECT_EQ (readU32 (bytes, 48), 0x80000000u);
    EXPECT_EQ (readU32 (bytes, 52), 0u);
    EXPECT_EQ (readU32 (bytes, 56), 1u);
    EXPECT_EQ (readU32 (bytes, 60), 0u);
    EXPECT_EQ (floatAt (bytes, 64), -1.0f);

    // Nothing but the file itself is left in its folder.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    // Dot files are counted separately because the line above ignores hidden ones; a leftover
    // temporary file would show up here.
    EXPECT_EQ (file.getParentDirectory().getNumberOfChildFiles (juce::File::findFiles, ".*"), 0);
}

TEST (SampleCache, RoundsTheHeaderRateToEven)
{
    ScopedTestFolder folder;
    // 44101.5 goes up to the even 44102, while the 44100.5 of the test before goes down to 44100;
    // together they rule out plain rounding up or down at the half.
    const std::pair<double, std::uint32_t> rates[] = { { 44101.5, 44102u }, { 47999.4, 47999u }, { 48000.0, 48000u } };

    for (const auto& [rate, expected] : rates)
    {
        juce::String error;
        // Every pass writes to the same name, so from the second one on an existing file is
        // replaced.
        ASSERT_TRUE (writeSampleCacheWav (folder / "r.wav", awkwardStereo(), rate, error));
        juce::MemoryBlock bytes;
        (folder / "r.wav").loadFileAsData (bytes);
        EXPECT_EQ (readU32 (bytes, 24), expected) << rate;
    }
}

TEST (SampleCache, RefusesBadBuffersAndUnwritableFolders)
{
    ScopedTestFolder folder;
    juce::String error;

    // Refused for its shape alone, three channels here and no frames below, so the unset sample
    // values do not matter.
    EXPECT_FALSE (writeSampleCacheWav (folder / "a.wav", juce::AudioBuffer<float> (3, 4), 44100.0, error));
    EXPECT_EQ (error, "Invalid canonical sample buffer.");
    EXPECT_FALSE (writeSampleCacheWav (folder / "a.wav", juce::AudioBuffer<float> (1, 0), 44100.0, error));
    EXPECT_EQ (error, "Invalid canonical sample buffer.");

    // A file where the folder should be: the folder cannot be made, and the old target stays untouched.
    (folder / "blocked").replaceWithText ("x");
    EXPECT_FALSE (writeSampleCacheWav (folder / "blocked/a.wav", awkwardStereo(), 44100.0, error));
    EXPECT_EQ (error, "Could not create sample cache directory: " + (folder / "blocked").getFullPathName());
}

TEST (SampleCache, HashDigestsTheDocumentedInput)
{
    const auto buffer = awkwardStereo();
    const double rate = 44100.5;

    juce::MemoryOutputStream input;
    // 21 characters and then a separate zero byte. The longer input below writes 22 bytes at once,
    // taking in the literal's terminator, which gives the same prefix.
    input.write ("OMBRIX_SAMPLE_HASH_V1", 21);
    input.writeByte (0);
    input.writeInt (2);
    input.writeInt64 (3);
    // The exact rate is hashed, not the whole number that goes in the WAV header.
    input.writeDouble (rate);

    // Frames on the outside and channels on the inside give the interleaved order. Swapping the
    // loops would change the digest of any stereo sample whose channels differ.
    for (int i = 0; i < 3; ++i)
        for (int c = 0; c < 2; ++c)
        {
            const auto v = buffer.getSample (c, i);
            input.writeFloat (std::isfinite (v) ? v : 0.0f);
        }

    // 22 bytes of prefix, 4 for channels, 8 for frames and 8 for the rate make 42; six floats add
    // 24.
    ASSERT_EQ (input.getDataSize(), 42u + 24u);
    const auto expected = juce::SHA256 (input.getMemoryBlock()).toHexString().removeCharacters (" ");

    const auto hash = computeSampleContentHash (buffer, rate);
    EXPECT_EQ (hash, expected.toLowerCase());
    EXPECT_TRUE (isContentHash (hash));
    EXPECT_EQ (hash, hash.toLowerCase());

    // Streamed in blocks: a buffer longer than one block still digests the same input.
    juce::AudioBuffer<float> longer (1, 5000);

    for (int i = 0; i < 5000; ++i)
        longer.setSample (0, i, (float) i);

    juce::MemoryOutputStream longInput;
    longInput.write ("OMBRIX_SAMPLE_HASH_V1", 22);
    longInput.writeInt (1);
    longInput.writeInt64 (5000);
    longInput.writeDouble (48000.0);

    for (int i = 0; i < 5000; ++i)
        longInput.writeFloat ((float) i);

    EXPECT_EQ (computeSampleContentHash (longer, 48000.0),
               juce::SHA256 (longInput.getMemoryBlock()).toHexString().removeCharacters (" ").toLowerCase());

    // NaN and infinities hash as zero; the rate is part of the identity.
    juce::AudioBuffer<float> zeroed (buffer);
    // These two places held the NaN and the negative infinity. The copy has its own samples, so
    // the buffer hashed two lines further on is unchanged.
    zeroed.setSample (0, 1, 0.0f);
    zeroed.setSample (0, 2, 0.0f);
    EXPECT_EQ (computeSampleContentHash (zeroed, rate), hash);
    // 44100.5 and 44100.0 give the same header rate but different hashes, so the rate read from a
    // cache file's header is not always enough to reproduce the hash.
    EXPECT_NE (computeSampleContentHash (buffer, 44100.0), hash);
}

TEST (SampleCache, HashesMatchIgnoringCase)
{
    EXPECT_TRUE (contentHashesMatch ("ABCdef", "abcDEF"));
    // Two empty hashes do not match, so two samples without a hash are not taken for the same one.
    EXPECT_FALSE (contentHashesMatch ("", ""));
    EXPECT_FALSE (contentHashesMatch ("abc", "abd"));
}

TEST (SampleCache, SavedCachePathsLeadOnlyIntoTheCache)
{
    ScopedTestFolder root;
    const auto good = "Samples/User/" + kHash + "/kick.wav";
    EXPECT_EQ (resolveCachedSamplePath (root.get(), good, kHash), root / good);
    // Case is ignored when the folder is compared with the hash, but the returned path keeps the
    // spelling it was saved with.
    EXPECT_EQ (resolveCachedSamplePath (root.get(), "Samples/User/" + kHash.toUpperCase() + "/kick.wav", kHash),
               root / ("Samples/User/" + kHash.toUpperCase() + "/kick.wav"));

    // Each entry breaks the expected form, Samples/User/<hash>/<name>.wav, in its own way. The
    // path through "User/../User" would end up in the right folder and is refused all the same, so
    // it is the written form that counts and not just where it leads.
    const juce::String refused[] = {
        "Samples/User/" + kHash + "/../../../etc/passwd",
        "Samples/User/" + juce::String::repeatedString ("b", 64) + "/kick.wav", // another sample's folder
        "Samples/User/" + kHash + "/sub/kick.wav",
        "Samples/User/" + kHash + "/kick.aif", // not a name the cache writes
        "Samples/User/" + kHash + "/..wav",
        "/Samples/User/" + kHash + "/kick.wav",
        "Samples\\User\\" + kHash + "\\kick.wav",
        "Samples/User/../User/" + kHash + "/kick.wav",
        "Other/User/" + kHash + "/kick.wav",
        "",
    };

    for (const auto& path : refused)
        EXPECT_EQ (resolveCachedSamplePath (root.get(), path, kHash), juce::File()) << path;

    EXPECT_EQ (resolveCachedSamplePath (root.get(), good, ""), juce::File()) << "no hash, no cache file";
    // Without a root there is nothing to resolve against, so even a well-formed path gives the
    // empty File.
    EXPECT_EQ (resolveCachedSamplePath (juce::File(), good, kHash), juce::File());
}
