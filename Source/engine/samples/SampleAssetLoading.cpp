/*
    The work of one sample request on the manager's thread: decode the file
    into a canonical float buffer, refuse what an oscillator cannot hold,
    hash it, check the hash a re-link or restore expects, keep the cache
    copy, analyse the onsets, and report a new asset with the record the
    processor should remember.

    Paths arrive from saved sounds, which may come from anywhere: only a
    regular file within the size limit is opened (a pipe or a device named
    as a sample can neither block the thread nor stream into it without
    end), and a file cut short or damaged in its middle is refused rather
    than played with a silent end or a gap (SampleFileCompleteness). A
    cache copy is trusted only when its own content, hashed with the
    record's exact rate, matches the saved hash: a partial or foreign file
    found where the cache copy should be never plays as the user's sample;
    the original file is tried instead when it is still there.
*/
#include "engine/samples/SampleAssetManager.h"

#include "engine/samples/SampleCache.h"
#include "engine/samples/SampleFileCompleteness.h"
#include "platform/BoundedFileRead.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <cmath>

namespace OMBRIX::Sampling
{
namespace
{
struct DecodedSample
{
    juce::AudioBuffer<float> buffer;
    double sampleRate = 44100.0;
    float peak = 0.0f;
    double sumSquares = 0.0;
};

juce::File fileFromPath (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path) : juce::File();
}

void registerSampleFormats (juce::AudioFormatManager& formats)
{
    formats.registerFormat (new juce::WavAudioFormat(), true);
    formats.registerFormat (new juce::AiffAudioFormat(), false);
    formats.registerFormat (new juce::FlacAudioFormat(), false);
    formats.registerFormat (new juce::OggVorbisAudioFormat(), false);
}

/** Decodes a file into canonical form; false with a status and message when it is refused or fails. */
bool decodeSampleFile (const juce::File& file, DecodedSample& out, std::int32_t& status, juce::String& message)
{
    const auto fileName = sampleFileNameOf (file.getFullPathName());
    juce::AudioFormatManager formats;
    registerSampleFormats (formats);

    std::unique_ptr<juce::AudioFormatReader> reader;

    if (OMBRIX::Platform::isRegularFile (file) && file.getSize() > SampleAssetManager::kMaxFileBytes)
    {
        status = Rejected;
        message = "Sample file is larger than the " + juce::String (SampleAssetManager::kMaxFileBytes / (1024 * 1024))
                  + " MiB file limit: " + fileName;
        return false;
    }

    if (OMBRIX::Platform::isRegularFileWithin (file, SampleAssetManager::kMaxFileBytes))
        reader.reset (formats.createReaderFor (file));

    if (reader == nullptr)
    {
        status = Rejected;
        message = "Unsupported or unreadable sample file: " + fileName;
        return false;
    }

    if (reader->numChannels != 1 && reader->numChannels != 2)
    {
        status = Rejected;
        message = "OMBRIX V1 accepts mono or stereo samples only.";
        return false;
    }

    if (reader->lengthInSamples < 1 || reader->lengthInSamples > 2147483647)
    {
        status = Rejected;
        message = "Sample length is unsupported.";
        return false;
    }

    const auto channels = (int) reader->numChannels;
    const auto frames = reader->lengthInSamples;

    if ((juce::int64) channels * frames * 4 > SampleAssetManager::kMaxDecodedBytes)
    {
        status = Rejected;
        message = "Sample exceeds the 128 MB decoded-memory limit per oscillator.";
        return false;
    }

    if (! holdsItsDeclaredAudio (*reader, file))
    {
        status = Failed;
        message = "Failed to decode sample file: " + fileName;
        return false;
    }

    out.buffer.setSize (channels, (int) frames);
    out.buffer.clear();

    if (! reader->read (&out.buffer, 0, (int) frames, 0, true, true))
    {
        out.buffer.setSize (0, 0);
        status = Failed;
        message = "Failed to decode sample file: " + fileName;
        return false;
    }

    out.sampleRate = reader->sampleRate;
    out.peak = 0.0f;
    out.sumSquares = 0.0;

    for (int c = 0; c < channels; ++c)
    {
        auto* samples = out.buffer.getWritePointer (c);

        for (int i = 0; i < (int) frames; ++i)
        {
            if (! std::isfinite (samples[i]))
                samples[i] = 0.0f;

            out.sumSquares += (double) samples[i] * (double) samples[i];
            out.peak = std::max (out.peak, std::abs (samples[i]));
        }
    }

    return true;
}

/** True when a decoded cache copy is the sample the record names: its hash matches, computed with the
    copy's own rate or, when the copy has the record's shape, with the record's exact rate (the copy's
    header keeps only whole hertz). Sets the rate that matched. */
bool isCacheCopyOf (DecodedSample& d, const OscSampleRecord& record, const juce::String& expectedHash, juce::String& hash)
{
    if (contentHashesMatch (hash, expectedHash))
        return true;

    if (d.buffer.getNumChannels() != record.numChannels || (std::int64_t) d.buffer.getNumSamples() != record.lengthSamples
        || std::nearbyint (d.sampleRate) != std::nearbyint (record.sourceSampleRate) || d.sampleRate == record.sourceSampleRate)
        return false;

    const auto withRecordRate = computeSampleContentHash (d.buffer, record.sourceSampleRate);

    if (! contentHashesMatch (withRecordRate, expectedHash))
        return false;

    hash = withRecordRate;
    d.sampleRate = record.sourceSampleRate;
    return true;
}

/** The result of a request whose file is missing: the record to keep, marked missing, with the name and path
    it had (or the requested ones). */
SampleAssetManager::LoadResult reportedMissing (SampleAssetManager::LoadResult result, const SampleAssetRequest& request)
{
    result.status = Missing;
    result.message = "Sample file is missing: " + request.path;
    result.record = request.isRestore ? request.record : OscSampleRecord();
    result.record.oscIndex = request.oscIndex;

    if (result.record.displayName.isEmpty())
        result.record.displayName = sampleFileNameOf (request.path);

    if (result.record.originalPath.isEmpty())
        result.record.originalPath = request.path;

    result.record.missing = true;
    return result;
}

/** The asset a decoded file becomes, taking over its buffer; a restore keeps its remembered name and path. */
std::shared_ptr<SampleAsset> assetOf (DecodedSample& decoded, const SampleAssetRequest& request, const juce::String& path,
                                      const juce::String& fileName, const juce::String& cachePath, const juce::String& hash)
{
    const auto channels = decoded.buffer.getNumChannels();
    const auto frames = (std::int64_t) decoded.buffer.getNumSamples();
    const auto& restored = request.record;

    auto asset = std::make_shared<SampleAsset>();
    asset->assetId = hash;
    asset->displayName = request.isRestore && restored.displayName.isNotEmpty() ? restored.displayName : fileName;
    asset->originalPath = request.isRestore && restored.originalPath.isNotEmpty()
                              ? (juce::File::isAbsolutePath (restored.originalPath) ? juce::File (restored.originalPath).getFullPathName()
                                                                                    : restored.originalPath)
                              : path;
    asset->cachePath = cachePath;
    asset->sampleRate = decoded.sampleRate;
    asset->numChannels = channels;
    asset->lengthSamples = frames;
    asset->contentHash = hash;
    asset->peak = decoded.peak;
    asset->rms = (float) std::sqrt (decoded.sumSquares / ((double) channels * (double) frames));
    asset->buffer = std::move (decoded.buffer); // one decoded copy, handed on rather than duplicated
    asset->analyseTransients();
    return asset;
}

/** The record the processor keeps for a loaded asset: a restore's own, completed, or a new one. */
OscSampleRecord recordOf (const SampleAsset& asset, const SampleAssetRequest& request, const juce::String& path,
                          const juce::String& relativeCachePath)
{
    const auto& restored = request.record;
    auto record = request.isRestore ? restored : OscSampleRecord();
    record.oscIndex = request.oscIndex;

    if (record.assetId.isEmpty())
        record.assetId = asset.assetId;

    if (record.displayName.isEmpty())
        record.displayName = asset.displayName;

    record.cachedRelativePath = relativeCachePath;

    if (! (request.isRestore && restored.originalPath.isNotEmpty()))
        record.originalPath = path;

    if (record.contentHash.isEmpty())
        record.contentHash = asset.contentHash;

    record.detectedRootNote = asset.detectedRootNote;
    record.rootDetected = asset.rootDetected;
    record.sourceSampleRate = asset.sampleRate;
    record.numChannels = asset.numChannels;
    record.lengthSamples = asset.lengthSamples;
    record.missing = false;
    return record;
}
} // namespace

SampleAssetManager::LoadResult SampleAssetManager::loadSample (const SampleAssetRequest& request) const
{
    LoadResult result;
    result.oscIndex = request.oscIndex;
    result.requestId = request.requestId;
    result.callerToken = request.callerToken;
    result.isRelink = request.isRelink;
    result.sourceKind = request.sourceKind;

    if (stopping.load())
    {
        result.status = Cancelled;
        result.message = "Sample load cancelled.";
        return result;
    }

    auto path = request.path;
    auto sourceKind = request.sourceKind;
    auto file = fileFromPath (path);
    // A restore without a hash could take any file as the sample: it is refused as missing.
    if (path.isEmpty() || ! file.existsAsFile() || (request.isRestore && request.expectedContentHash.isEmpty()))
        return reportedMissing (result, request);

    DecodedSample decoded;

    if (! decodeSampleFile (file, decoded, result.status, result.message))
        return result;

    auto hash = computeSampleContentHash (decoded.buffer, decoded.sampleRate);

    if (sourceKind == CachedCopy)
    {
        if (! isCacheCopyOf (decoded, request.record, request.expectedContentHash, hash))
        {
            // Not the user's sample: fall back to the original, which is hash-checked and cached anew.
            const auto original = fileFromPath (request.record.originalPath);

            if (! original.existsAsFile() || original == file)
            {
                result.status = Rejected;
                result.message = "Located sample does not match the preset sample hash.";
                return result;
            }

            file = original;
            path = original.getFullPathName();
            sourceKind = OriginalFile;
            result.sourceKind = OriginalFile;

            if (! decodeSampleFile (file, decoded, result.status, result.message))
                return result;

            hash = computeSampleContentHash (decoded.buffer, decoded.sampleRate);
        }
    }

    if (request.expectedContentHash.isNotEmpty() && sourceKind != CachedCopy
        && ! contentHashesMatch (hash, request.expectedContentHash))
    {
        result.status = Rejected;
        result.message = "Located sample does not match the preset sample hash.";
        return result;
    }

    const auto fileName = sampleFileNameOf (path);
    juce::String relativeCachePath;
    juce::File cacheFile;

    const auto reuseCacheFile = sourceKind == CachedCopy
                                && resolveCachedSamplePath (userDataRoot, request.record.cachedRelativePath, hash) == file;

    if (reuseCacheFile)
    {
        relativeCachePath = request.record.cachedRelativePath;
        cacheFile = file;
    }
    else
    {
        relativeCachePath = juce::String (kSampleCacheFolder) + "/" + hash + "/" + sanitizeSampleFileName (fileName);
        cacheFile = userDataRoot.getChildFile (relativeCachePath);

        if (userDataRoot == juce::File())
        {
            result.status = Failed;
            result.message = "Could not create sample cache directory: " + cacheFile.getParentDirectory().getFullPathName();
            return result;
        }

        if (juce::String error; ! writeSampleCacheWav (cacheFile, decoded.buffer, decoded.sampleRate, error))
        {
            result.status = Failed;
            result.message = error;
            return result;
        }
    }

    auto asset = assetOf (decoded, request, path, fileName, cacheFile.getFullPathName(), hash);
    result.record = recordOf (*asset, request, path, relativeCachePath);
    result.status = Ok;
    result.message = "Sample loaded.";
    result.asset = std::move (asset);
    return result;
}
} // namespace OMBRIX::Sampling
