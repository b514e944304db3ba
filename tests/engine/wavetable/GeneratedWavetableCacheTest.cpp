// The generated-wavetable cache: the safe file name, the WAV laid out byte
// by byte, the metadata in its JSON and value-tree forms, what a failed
// write leaves, and the only cache paths a stored record may name.
#include <gtest/gtest.h>

#include "engine/wavetable/GeneratedWavetableCache.h"
#include "support/ScopedTestFolder.h"

#include <cmath>
#include <cstring>
#include <limits>

using namespace OMBRIX::Wavetable;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
// The id is 64 lower-case hex digits. The path tests below rely on this form, since an upper-case
// or shorter id is refused.
const juce::String kId = juce::String::repeatedString ("0f", 32);

std::uint32_t readU32 (const juce::MemoryBlock& bytes, size_t offset)
{
    // Reading as little-endian whatever the host keeps the header checks independent of the
    // machine. The offset is not checked against the block size, so the block must be long enough.
    return juce::ByteOrder::littleEndianInt (static_cast<const char*> (bytes.getData()) + offset);
}

std::uint16_t readU16 (const juce::MemoryBlock& bytes, size_t offset)
{
    return juce::ByteOrder::littleEndianShort (static_cast<const char*> (bytes.getData()) + offset);
}

juce::String readTag (const juce::MemoryBlock& bytes, size_t offset)
{
    // The length of 4 is needed because tags in the file have no terminating zero.
    return juce::String (static_cast<const char*> (bytes.getData()) + offset, 4);
}

juce::MemoryBlock bytesOf (const juce::File& file)
{
    juce::MemoryBlock block;
    // The load result is ignored: a missing file gives an empty block, which callers notice only
    // by checking the size.
    file.loadFileAsData (block);
    return block;
}

OMBRIX::Conversion::ConversionResult makeConversion (const juce::String& displayName, int frames = 2)
{
    OMBRIX::Conversion::ConversionResult conversion;
    conversion.status = OMBRIX::Conversion::Success;
    conversion.message = "Created Texture 64 wavetable.";
    // The buffer is flat, 2048 samples per frame, and must agree with the frameCount set below.
    conversion.frames.assign ((size_t) frames * 2048, 0.25f);
    auto& m = conversion.metadata;
    m.generatedId = kId;
    m.displayName = displayName;
    m.modeName = "Texture 64";
    m.frameCount = frames;
    m.regionStart01 = 0.25f;
    m.regionEnd01 = 0.75f;
    m.sourceSampleRate = 48000.0;
    m.sourceChannels = 2;
    // This length is above 2^32, so a 32-bit step on the way to the JSON would change it.
    m.sourceLengthSamples = 123456789012LL;
    return conversion;
}

OMBRIX::Sampling::SampleAsset makeSource()
{
    OMBRIX::Sampling::SampleAsset sample;
    sample.displayName = "pad.wav";
    sample.originalPath = "/music/pad.wav";
    sample.sampleRate = 48000.0;
    // The hash uses a different pattern from kId, so swapping the two in the metadata would show.
    sample.contentHash = juce::String::repeatedString ("cd", 32);
    return sample;
}
} // namespace

TEST (GeneratedWavetableCache, FileNamesAreSafeAndFitTheFileSystem)
{
    // A blank name falls back to a default, another extension is replaced, and a leading dot does
    // not start an extension. An upper-case .WAV is kept as it is. Each forbidden character
    // becomes one underscore, so the seven after q give seven, and the outer spaces are trimmed.
    const std::pair<const char*, const char*> cases[] = {
        { "   ", "Generated WT.wav" },
        { "take.aiff", "take.wav" },
        { ".x", ".x.wav" },
        { "Pad.WAV", "Pad.WAV" },
        { "a/b:c", "a_b_c.wav" },
        { "  q\\*?\"<>|.wav ", "q_______.wav" },
        { "Pad: A/B.wav", "Pad_ A_B.wav" },
    };

    for (const auto& [requested, expected] : cases)
        EXPECT_EQ (generatedWavetableFileName (requested), expected) << requested;

    // A long name keeps its extension and whole characters (here two-byte ones) within 255 bytes.
    const auto longName = generatedWavetableFileName (juce::String::repeatedString (juce::String::fromUTF8 ("\xc3\xa9"), 300) + ".wav");
    // The extension takes 4 of the 255 bytes, leaving 251. That holds 125 two-byte characters, or
    // 250 bytes, for a total of 254. The lower bound makes sure the name is not cut shorter than
    // needed.
    EXPECT_LE (longName.getNumBytesAsUTF8(), 255u);
    EXPECT_GE (longName.getNumBytesAsUTF8(), 253u);
    EXPECT_TRUE (longName.endsWith (".wav"));
    // A cut through the middle of a character would leave something other than é in the stem.
    EXPECT_TRUE (longName.dropLastCharacters (4).containsOnly (juce::String::fromUTF8 ("\xc3\xa9")));
}

TEST (GeneratedWavetableCache, TheWavHasTheFixedHeaderAndEverySampleBitForBit)
{
    ScopedTestFolder folder;
    // The sub folder does not exist yet, so the writer has to create it.
    const auto target = folder / "sub/table.wav";
    // NaN and both infinities must be stored as 0, while the denormal 1.0e-42 and the value 3.0
    // beyond full scale must pass unchanged.
    const std::vector<float> samples { 0.5f, -1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                                       -std::numeric_limits<float>::infinity(), 1.0e-42f, 3.0f };
    // A successful write must leave the caller's error text alone, which a preset value makes
    // visible.
    juce::String error = "untouched";
    ASSERT_TRUE (writeGeneratedWavetableWav (target, samples, 44100.4, error));
    EXPECT_EQ (error, "untouched");

    const auto bytes = bytesOf (target);
    // Checking the size first keeps the reads below inside the block. Seven samples give 44 + 28 =
    // 72 bytes.
    ASSERT_EQ (bytes.getSize(), 44u + samples.size() * 4);
    EXPECT_EQ (readTag (bytes, 0), "RIFF");
    // The RIFF size leaves out its own 8-byte chunk header: 72 - 8 = 64, the same as 28 + 36.
    EXPECT_EQ (readU32 (bytes, 4), samples.size() * 4 + 36);
    EXPECT_EQ (readTag (bytes, 8), "WAVE");
    EXPECT_EQ (readTag (bytes, 12), "fmt ");
    EXPECT_EQ (readU32 (bytes, 16), 16u);
    // Format tag 3 is IEEE float. One channel at 32 bits makes a block of 4 bytes, so the byte
    // rate is four times the sample rate.
    EXPECT_EQ (readU16 (bytes, 20), 3u);
    EXPECT_EQ (readU16 (bytes, 22), 1u);
    EXPECT_EQ (readU32 (bytes, 24), 44100u);
    EXPECT_EQ (readU32 (bytes, 28), 44100u * 4);
    EXPECT_EQ (readU16 (bytes, 32), 4u);
    EXPECT_EQ (readU16 (bytes, 34), 32u);
    EXPECT_EQ (readTag (bytes, 36), "data");
    EXPECT_EQ (readU32 (bytes, 40), samples.size() * 4);

    const float expected[] = { 0.5f, -1.0f, 0.0f, 0.0f, 0.0f, 1.0e-42f, 3.0f };

    // Comparing bytes instead of floats also tells 0.0 from -0.0.
    for (size_t i = 0; i < samples.size(); ++i)
        EXPECT_EQ (std::memcmp (static_cast<const char*> (bytes.getData()) + 44 + 4 * i, &expected[i], 4), 0) << i;

    // Rates are held to 8000..384000, and 44100.5 comes out as 44100, not 44101. The byte rate
    // must follow the adjusted value: 384000 * 4, not 1.0e6 * 4. Each pass also replaces an
    // existing file.
    for (const auto& [rate, header] : { std::pair { 1.0e6, 384000u }, std::pair { 4000.0, 8000u }, std::pair { 44100.5, 44100u } })
    {
        ASSERT_TRUE (writeGeneratedWavetableWav (target, samples, rate, error));
        const auto rewritten = bytesOf (target);
        EXPECT_EQ (readU32 (rewritten, 24), header) << rate;
        EXPECT_EQ (readU32 (rewritten, 28), header * 4) << rate;
    }

    // A 64-frame table, and nothing but the target left in the folder.
    ASSERT_TRUE (writeGeneratedWavetableWav (target, std::vector<float> (64 * 2048, 0.1f), 48000.0, error));
    EXPECT_EQ (target.getSize(), 44 + 64 * 2048 * 4);
    EXPECT_EQ (readU32 (bytesOf (target), 4), 64u * 2048u * 4u + 36u);
    // The first count skips hidden files and the second includes them, so a leftover temporary
    // file is found whether or not it is hidden.
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, "*"), 1);
    EXPECT_EQ (target.getParentDirectory().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1);
}

TEST (GeneratedWavetableCache, AFailedWriteSaysWhyAndLeavesTheOldFile)
{
    ScopedTestFolder folder;
    juce::String error;
    // An empty buffer is refused before anything appears on disk.
    EXPECT_FALSE (writeGeneratedWavetableWav (folder / "a.wav", {}, 44100.0, error));
    EXPECT_EQ (error, "Generated wavetable buffer is empty.");
    EXPECT_FALSE ((folder / "a.wav").exists());

    // The folder cannot be made where a file stands.
    (folder / "blocker").replaceWithText ("x");
    EXPECT_FALSE (writeGeneratedWavetableWav (folder / "blocker/a.wav", { 1.0f }, 44100.0, error));
    // The message names the folder that could not be made, not the target file.
    EXPECT_EQ (error, "Could not create generated wavetable directory: " + (folder / "blocker").getFullPathName());

    // The target is a folder: the rename fails, and no temporary file is left.
    (folder / "taken.wav").createDirectory();
    EXPECT_FALSE (writeGeneratedWavetableWav (folder / "taken.wav", { 1.0f }, 44100.0, error));
    EXPECT_EQ (error, "Could not finalize generated wavetable cache file: " + (folder / "taken.wav").getFullPathName());
    EXPECT_TRUE ((folder / "taken.wav").isDirectory());
    // The two entries are blocker and taken.wav. A leftover from any of the three failed writes
    // would raise the count.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 2);
}

TEST (GeneratedWavetableCache, CachingWritesTheTableAndItsMetadata)
{
    ScopedTestFolder root;
    // The display name holds characters a file name cannot. Only the file name is cleaned; the
    // JSON below keeps "Pad: A/B".
    const auto result = cacheGeneratedWavetable (root.get(), makeSource(), makeConversion ("Pad: A/B"));
    ASSERT_TRUE (result.success) << result.error;
    EXPECT_TRUE (result.error.isEmpty());
    EXPECT_EQ (result.cacheFile, root / (kId + "/Pad_ A_B.wav"));
    EXPECT_EQ (result.metadataFile, root / (kId + "/metadata.json"));
    EXPECT_EQ (result.cacheFile.getSize(), 44 + 2 * 2048 * 4);

    const auto& m = result.metadata;
    // The stored path begins with Generated/Wavetables/ although the table was written directly
    // under the root given here. The caller therefore passes the Wavetables folder itself, while
    // resolveGeneratedCacheFile takes the data root two levels above it.
    EXPECT_EQ (m.cacheRelativePath, "Generated/Wavetables/" + kId + "/Pad_ A_B.wav");
    EXPECT_EQ (m.metadataRelativePath, "Generated/Wavetables/" + kId + "/metadata.json");
    // makeConversion sets none of the three source sample fields, so these values can only come
    // from the sample asset.
    EXPECT_EQ (m.sourceSampleHash, makeSource().contentHash);
    EXPECT_EQ (m.sourceSampleOriginalPath, "/music/pad.wav");
    EXPECT_EQ (m.sourceSampleDisplayName, "pad.wav");
    EXPECT_EQ (m.frameCount, 2);

    const auto text = result.metadataFile.loadFileAsString();
    const auto expected = juce::StringArray { "{",
                                              "  \"schemaVersion\": 1,",
                                              "  \"generatedId\": \"" + kId + "\",",
                                              "  \"displayName\": \"Pad: A/B\",",
                                              "  \"cacheRelativePath\": \"Generated/Wavetables/" + kId + "/Pad_ A_B.wav\",",
                                              "  \"metadataRelativePath\": \"Generated/Wavetables/" + kId + "/metadata.json\",",
                                              "  \"sourceSampleHash\": \"" + makeSource().contentHash + "\",",
                                              "  \"sourceSampleDisplayName\": \"pad.wav\",",
                                              "  \"sourceSampleOriginalPath\": \"/music/pad.wav\",",
                                              "  \"modeName\": \"Texture 64\",",
                                              "  \"frameSize\": 2048,",
                                              "  \"frameCount\": 2,",
                                              "  \"regionStart01\": 0.25,",
                                              "  \"regionEnd01\": 0.75,",
                                              "  \"sourceSampleRate\": 48000.0,",
                                              "  \"sourceChannels\": 2,",
                                              "  \"sourceLengthSamples\": 123456789012,",
                                              "  \"missing\": false",
                                              "}" }
                              .joinIntoString ("\r\n");
    // Comparing the whole text fixes the key order, the indentation, the CRLF line ends, the
    // 48000.0 form and the unrounded 64-bit length. Any change to the written format shows up
    // here.
    EXPECT_EQ (text, expected);

    juce::var parsed = juce::JSON::parse (text);
    const auto reread = readGeneratedWavetableMetadata (result.metadataFile, parsed);
    // Comparing both sides as JSON covers every written field without naming each one.
    EXPECT_EQ (juce::JSON::toString (reread.toJson()), juce::JSON::toString (m.toJson()));

    // Nothing to cache: nothing is written.
    auto failed = makeConversion ("x");
    // This conversion still has frames and an id, so the status alone must stop it. The next one
    // has a good status and frames but no id.
    failed.status = OMBRIX::Conversion::RegionTooShort;
    auto anonymous = makeConversion ("x");
    anonymous.metadata.generatedId = {};
    ScopedTestFolder empty;

    for (const auto& conversion : { failed, anonymous })
    {
        const auto refused = cacheGeneratedWavetable (empty.get(), makeSource(), conversion);
        EXPECT_FALSE (refused.success);
        EXPECT_EQ (refused.error, "No valid generated wavetable to cache.");
        // A refusal must not leave even an empty id folder behind.
        EXPECT_EQ (empty.get().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 0);
    }
}

TEST (GeneratedWavetableCache, MetadataReadsEmptyValuesFromJson)
{
    // Only the path of this file matters: its name supplies the metadata path when the JSON gives
    // none.
    const auto read = [] (const juce::String& json)
    { return readGeneratedWavetableMetadata (juce::File ("/x/y/metadata.json"), juce::JSON::parse (json)); };

    const auto sparse = read (R"({"generatedId": "  abc  ", "displayName": " Pad "})");
    EXPECT_EQ (sparse.generatedId, "abc");
    EXPECT_EQ (sparse.displayName, "Pad");
    // A missing number reads as zero and is not replaced by a usual value such as 2048. The schema
    // version is the exception, with 1 as its lowest value.
    EXPECT_EQ (sparse.frameSize, 0);
    EXPECT_EQ (sparse.regionEnd01, 0.0f);
    EXPECT_EQ (sparse.sourceSampleRate, 0.0);
    EXPECT_EQ (sparse.schemaVersion, 1);
    EXPECT_EQ (sparse.metadataRelativePath, "metadata.json");

    // Zero and negative versions are raised to 1, while a higher version such as 7 is kept, not
    // lowered to the one the writer uses.
    for (const auto& [json, version] : { std::pair { "{\"schemaVersion\": 0}", 1 }, std::pair { "{\"schemaVersion\": -4}", 1 },
                                         std::pair { "{\"schemaVersion\": 7}", 7 } })
        EXPECT_EQ (read (json).schemaVersion, version) << json;

    // After JSON unescaping the path has single backslashes. These become slashes and the leading
    // "./" is dropped.
    EXPECT_EQ (read (R"({"cacheRelativePath": ".\\Generated\\Wavetables\\x\\a.wav"})").cacheRelativePath, "Generated/Wavetables/x/a.wav");
    // Only the leading slash goes. The "./" behind it stays, so the clean-up is not repeated until
    // nothing is left to strip.
    EXPECT_EQ (read (R"({"cacheRelativePath": "/./a.wav"})").cacheRelativePath, "./a.wav");
}

TEST (GeneratedWavetableCache, OnlyTheWritersOwnFormOfPathIsResolved)
{
    ScopedTestFolder dataRoot;
    const auto good = "Generated/Wavetables/" + kId + "/Pad.wav";
    dataRoot.get().getChildFile (good).create();
    (dataRoot / "secret.wav").create();
    // This folder has the right path form and extension, so only a check that the entry is a file
    // can refuse it.
    dataRoot.get().getChildFile ("Generated/Wavetables/" + kId + "/folder.wav").createDirectory();

    const auto resolve = [&dataRoot] (const juce::String& path)
    {
        // Only the path is filled in, so the outcome depends on that text and on what is on disk.
        GeneratedWavetableMetadata m;
        m.cacheRelativePath = path;
        return resolveGeneratedCacheFile (dataRoot.get(), m);
    };

    EXPECT_EQ (resolve (good), dataRoot.get().getChildFile (good));

    // Both paths with ".." lead to the real secret.wav, so they must be refused for their form,
    // not for a missing file. The others each break one part of the form: the id's case or length,
    // an extra folder, the extension, a leading slash or a full path. The folder and the missing
    // file have the right form but name no existing file.
    for (const auto& refused : juce::StringArray { "secret.wav", "Generated/Wavetables/" + kId + "/../../../secret.wav",
                                                   "Generated/Wavetables/../../secret.wav", "Generated/Wavetables/" + kId.toUpperCase() + "/Pad.wav",
                                                   "Generated/Wavetables/" + kId + "/sub/Pad.wav", "Generated/Wavetables/" + kId + "/Pad.txt",
                                                   "Generated/Wavetables/abc/Pad.wav", "/Generated/Wavetables/" + kId + "/Pad.wav",
                                                   (dataRoot / "secret.wav").getFullPathName(), "Generated/Wavetables/" + kId + "/folder.wav",
                                                   "Generated/Wavetables/" + kId + "/missing.wav", juce::String() })
    {
        // An empty File is the answer for every refusal, so a caller has to test for it before
        // using the result.
        EXPECT_EQ (resolve (refused), juce::File()) << refused;
    }
}
