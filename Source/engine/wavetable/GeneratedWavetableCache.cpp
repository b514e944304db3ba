/*
 * Stores a converted wavetable on disk and later turns the path kept in its metadata back into a
 * file. Writing runs from a cleaned file name through the WAV to the JSON record, and stops at the
 * first failure with the reason in the result. Reading checks the path as text before it looks at
 * the disk. Both directions share generatedWavetableFileName and the folder constant, so a change
 * to either also decides which stored paths are still accepted.
 */
#include "engine/wavetable/GeneratedWavetableCache.h"

#include "platform/BoundedFileRead.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace OMBRIX::Wavetable
{
namespace
{
// The trailing slash is needed: the path check takes what follows this prefix as the start of the
// id.
const char* const kCacheFolder = "Generated/Wavetables/";
const char* const kMetadataFileName = "metadata.json";
constexpr int kStreamBufferBytes = 32768;
constexpr int kGeneratedIdDigits = 64;

bool isGeneratedId (const juce::String& text)
{
    // The length test also rejects empty text, which containsOnly alone would accept. Upper-case
    // digits fail.
    return text.length() == kGeneratedIdDigits && text.containsOnly ("0123456789abcdef");
}

// A hidden, unique name beside the target that a folder scan for ".wav" or "metadata.json" never lists.
juce::File makeTemporarySibling (const juce::File& target)
{
    const auto hex = juce::String::toHexString (juce::Random::getSystemRandom().nextInt64());
    // Staying in the target's own folder keeps the later rename within one file system, where it
    // needs no copying.
    return target.getParentDirectory().getChildFile (".generated-" + hex + ".tmp");
}

// The header's rate: the source rate limited to 8000..384000 Hz, rounded half to even.
std::uint32_t headerSampleRate (double sampleRate) noexcept
{
    // A rate that is not finite becomes 44100 before the cast, since converting NaN to an integer
    // is undefined. A rate of 500 is written as 8000.
    const auto rate = std::isfinite (sampleRate) ? std::clamp (sampleRate, 8000.0, 384000.0) : 44100.0;
    return (std::uint32_t) std::nearbyint (rate);
}

void writeHeader (juce::OutputStream& out, std::uint32_t rate, std::uint32_t dataBytes)
{
    out.write ("RIFF", 4);
    // The RIFF size counts everything after its own first 8 bytes: 36 header bytes plus the data.
    // For 64 frames of 2048 samples the data is 524288 bytes and this field 524324.
    out.writeInt ((int) (dataBytes + 36));
    out.write ("WAVE", 4);
    out.write ("fmt ", 4);
    out.writeInt (16);
    out.writeShort (3); // IEEE float
    out.writeShort (1); // mono
    out.writeInt ((int) rate);
    // Bytes per second: one channel of 4-byte samples, so 44100 Hz gives 176400. The next two
    // fields are the bytes per sample frame and the bits per sample.
    out.writeInt ((int) (rate * 4));
    out.writeShort (4);
    out.writeShort (32);
    out.write ("data", 4);
    out.writeInt ((int) dataBytes);
}

bool renameOver (const juce::File& from, const juce::File& to)
{
    // One rename replaces the target atomically; the target is never deleted first.
    return std::rename (from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
}

int utf8Bytes (const juce::String& text) { return (int) text.getNumBytesAsUTF8(); }
} // namespace

//==============================================================================
juce::String generatedWavetableFileName (const juce::String& requestedName)
{
    auto name = requestedName.trim();

    if (name.isEmpty())
        name = "Generated WT.wav";

    // Path separators are among the replaced characters, so the result is a single name and not a
    // path: "a/b:c" ends up as "a_b_c.wav".
    for (const auto* c = "\\/:*?\"<>|"; *c != 0; ++c)
        name = name.replaceCharacter ((juce::juce_wchar) *c, '_');

    if (! name.endsWithIgnoreCase (".wav"))
    {
        // Only a dot after the first character starts an extension: "Pad.aiff" becomes "Pad.wav",
        // while ".pad" keeps its text and becomes ".pad.wav".
        const auto dot = name.lastIndexOfChar ('.');
        const auto stem = dot > 0 ? name.substring (0, dot) : name;
        name = stem + ".wav";
    }

    // Longer names are refused by the file system; the stem is shortened, whole characters at a time.
    if (utf8Bytes (name) > kMaxCacheFileNameBytes)
    {
        // Taken from the name itself, so an extension typed as ".WAV" keeps its case.
        const auto extension = name.getLastCharacters (4);
        auto stem = name.dropLastCharacters (4);

        // The limit is in bytes but the cut is in characters, so no UTF-8 sequence is split: 200
        // two-byte letters shrink to 125, which with the extension makes 254 bytes.
        while (stem.isNotEmpty() && utf8Bytes (stem) + utf8Bytes (extension) > kMaxCacheFileNameBytes)
            stem = stem.dropLastCharacters (1);

        name = stem + extension;
    }

    return name;
}

bool writeGeneratedWavetableWav (const juce::File& target, const std::vector<float>& samples, double sampleRate,
                                 juce::String& error)
{
    if (samples.empty())
    {
        error = "Generated wavetable buffer is empty.";
        return false;
    }

    const auto folder = target.getParentDirectory();

    // The temporary file is created in this folder, so it has to exist before the stream is
    // opened.
    if (! folder.isDirectory() && (folder.createDirectory().failed() || ! folder.isDirectory()))
    {
        error = "Could not create generated wavetable directory: " + folder.getFullPathName();
        return false;
    }

    const auto temporary = makeTemporarySibling (target);

    {
        // The inner scope closes the stream before the rename; some platforms refuse to rename a
        // file that is still open.
        juce::FileOutputStream out (temporary, kStreamBufferBytes);

        if (! out.openedOk())
        {
            temporary.deleteFile();
            error = "Could not open generated wavetable cache file: " + temporary.getFullPathName();
            return false;
        }

        writeHeader (out, headerSampleRate (sampleRate), (std::uint32_t) (samples.size() * 4));

        for (const auto s : samples)
            out.writeFloat (std::isfinite (s) ? s : 0.0f);

        // Pushes out the buffered tail before the status is read. Otherwise the last write would
        // happen in the destructor and its failure would go unnoticed.
        out.flush();

        if (out.getStatus().failed())
        {
            const auto why = out.getStatus().getErrorMessage();
            temporary.deleteFile();
            error = "Failed while writing generated wavetable cache: " + why;
            return false;
        }
    }

    if (! renameOver (temporary, target))
    {
        temporary.deleteFile();
        error = "Could not finalize generated wavetable cache file: " + target.getFullPathName();
        return false;
    }

    return true;
}

GeneratedWavetableCacheResult cacheGeneratedWavetable (const juce::File& generatedRoot,
                                                       const OMBRIX::Sampling::SampleAsset& sample,
                                                       const OMBRIX::Conversion::ConversionResult& conversion)
{
    GeneratedWavetableCacheResult result;
    const auto& converted = conversion.metadata;

    // An empty id would leave the files without a folder of their own, so it is refused like a
    // failed conversion.
    if (conversion.status != OMBRIX::Conversion::Success || converted.generatedId.isEmpty())
    {
        result.error = "No valid generated wavetable to cache.";
        return result;
    }

    const auto folder = generatedRoot.getChildFile (converted.generatedId);
    // The extension is added before cleaning so that a dot in the display name is not taken for
    // one: "Bass v1.2" gives "Bass v1.2.wav" instead of "Bass v1.wav".
    const auto cacheFile = folder.getChildFile (generatedWavetableFileName (converted.displayName + ".wav"));
    const auto metadataFile = folder.getChildFile (kMetadataFileName);
    // Built from the constant and not from generatedRoot, so the stored path resolves only if the
    // caller passes the Generated/Wavetables folder of the same data root.
    const auto relativeFolder = kCacheFolder + converted.generatedId + "/";

    GeneratedWavetableMetadata metadata;
    metadata.schemaVersion = 1;
    metadata.generatedId = converted.generatedId;
    metadata.displayName = converted.displayName;
    // Uses the cleaned and possibly shortened file name, not the display name, so that the path
    // matches the file on disk.
    metadata.cacheRelativePath = relativeFolder + cacheFile.getFileName();
    metadata.metadataRelativePath = relativeFolder + kMetadataFileName;
    metadata.sourceSampleHash = sample.contentHash;
    metadata.sourceSampleDisplayName = sample.displayName;
    metadata.sourceSampleOriginalPath = sample.originalPath;
    metadata.modeName = converted.modeName;
    metadata.frameSize = converted.frameSize;
    metadata.frameCount = converted.frameCount;
    metadata.regionStart01 = converted.regionStart01;
    metadata.regionEnd01 = converted.regionEnd01;
    metadata.sourceSampleRate = converted.sourceSampleRate;
    metadata.sourceChannels = converted.sourceChannels;
    metadata.sourceLengthSamples = converted.sourceLengthSamples;
    metadata.missing = false;

    // The WAV goes first, so a failure here leaves no new metadata describing a table that was not
    // written. The function fills result.error, and success is still false.
    if (! writeGeneratedWavetableWav (cacheFile, conversion.frames, sample.sampleRate, result.error))
        return result;

    const auto metadataFolder = metadataFile.getParentDirectory();

    if (! metadataFolder.isDirectory() && (metadataFolder.createDirectory().failed() || ! metadataFolder.isDirectory()))
    {
        result.error = "Could not create generated metadata directory.";
        return result;
    }

    const auto text = OMBRIX::Platform::toMultiLineJson (metadata.toJson(), OMBRIX::Platform::kJsonMaxDecimalPlaces);
    const auto utf8 = text.toUTF8();
    // sizeInBytes counts the terminating zero, which must not end up in the file. The pointer
    // refers to the storage of text, so text has to outlive this line.
    const juce::MemoryBlock bytes (utf8.getAddress(), utf8.sizeInBytes() - 1);

    // On failure the WAV already written stays in the folder, but the result names no files.
    if (! OMBRIX::Platform::writeFileStaged (metadataFile, bytes).succeeded())
    {
        result.error = "Could not write generated wavetable metadata.";
        return result;
    }

    result.success = true;
    result.cacheFile = cacheFile;
    result.metadataFile = metadataFile;
    result.metadata = metadata;
    return result;
}

//==============================================================================
bool isGeneratedCacheRelativePath (const juce::String& relativePath)
{
    if (! relativePath.startsWith (kCacheFolder))
        return false;

    const auto rest = relativePath.substring ((int) std::strlen (kCacheFolder));
    const auto slash = rest.indexOfChar ('/');

    // A missing slash gives -1 and fails the same comparison. Requiring 64 hex digits also rules
    // out ".." as the folder.
    if (slash != kGeneratedIdDigits || ! isGeneratedId (rest.substring (0, slash)))
        return false;

    const auto name = rest.substring (slash + 1);
    // A name passes only if cleaning would leave it unchanged. "x/y.wav" would become "x_y.wav"
    // and is refused, which rules out further folders; so are names with outer spaces or beyond
    // the byte limit.
    return name.isNotEmpty() && name.endsWithIgnoreCase (".wav") && generatedWavetableFileName (name) == name;
}

juce::File resolveGeneratedCacheFile (const juce::File& dataRoot, const GeneratedWavetableMetadata& metadata)
{
    if (dataRoot == juce::File() || ! isGeneratedCacheRelativePath (metadata.cacheRelativePath))
        return {};

    const auto root = dataRoot.getChildFile (kCacheFolder);
    const auto file = dataRoot.getChildFile (metadata.cacheRelativePath);

    // The text check does not touch the disk, so the resolved location and the file's existence
    // are tested here. A deleted cache file therefore gives an empty File.
    if (! file.isAChildOf (root) || ! OMBRIX::Platform::isRegularFile (file))
        return {};

    return file;
}
} // namespace OMBRIX::Wavetable
