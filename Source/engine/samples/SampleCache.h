/*
    The sample cache and the content hash.

    Every loaded sample is kept as a canonical copy below the user data
    root, "Samples/User/<content hash>/<safe name>.wav": a plain RIFF/WAVE
    file of 32-bit IEEE floats with only a "fmt " and a "data" chunk. The
    content hash is the SHA-256 of a fixed header (tag, channels, frames,
    sample rate) followed by the interleaved float bits, written as 64
    lower-case hexadecimal digits; it names the sample from one use of the
    program to the next, so saved sounds, re-linked files and the cache
    folder all agree on it. The hash is streamed from the buffer, so it costs
    no second copy of the sample.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Sampling
{
/** The folder of the sample cache below the user data root, "/" separated. */
inline constexpr const char* kSampleCacheFolder = "Samples/User";

/** The file name part of a path: after its last separator ("\" or "/"), the whole path when it has none. */
juce::String sampleFileNameOf (const juce::String& path);

/** A file name safe for the cache: trimmed, "sample.wav" when empty, the nine characters \ / : * ? " < > |
    replaced by "_", and the extension replaced by ".wav" unless it is ".wav" already (letter case ignored). */
juce::String sanitizeSampleFileName (const juce::String& fileName);

/** The content hash of a canonical buffer (1 or 2 channels) at the given rate in Hz; non-finite samples
    count as 0.0. */
juce::String computeSampleContentHash (const juce::AudioBuffer<float>& buffer, double sampleRate);

/** True when two content hashes name the same sample (letter case ignored); an empty hash matches nothing. */
bool contentHashesMatch (const juce::String& a, const juce::String& b);

/** True for 64 hexadecimal digits. */
bool isContentHash (const juce::String& text);

/** Writes the cache WAV file of a canonical buffer at the given rate (rounded to whole Hz in the header).
    The bytes go to a unique temporary file beside the target, which is renamed over the target only once
    complete, so no reader ever sees a partial cache file. False with a sentence in error on failure; the
    target is then unchanged. */
bool writeSampleCacheWav (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate,
                          juce::String& error);

/** The cache file a saved relative path names, or an empty file when the path is not exactly
    "Samples/User/<hash>/<safe name>" for this content hash below the root: saved states come from
    anywhere, and their paths must lead nowhere but into the cache. */
juce::File resolveCachedSamplePath (const juce::File& dataRoot, const juce::String& relativePath,
                                    const juce::String& contentHash);
} // namespace OMBRIX::Sampling
