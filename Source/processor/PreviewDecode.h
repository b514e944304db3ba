/*
    PreviewDecode: turns the bytes of a preset preview into the stereo
    buffer the preview player mixes, at the output rate.

    Only MP3 is read (JUCE's own reader), whatever the server claimed the
    type to be; the length is counted from the frames themselves, since
    JUCE's reader only estimates it. The limits keep a hostile file from taking the host's
    memory or the load thread: 1 or 2 channels at 8 to 192 kHz, a length
    above 0 and at most 60 seconds, at most 2^23 samples per channel at
    the output rate (64 MiB of float samples for both channels), and a
    decode of at most 5 seconds. A mono preview sounds on both channels.

    Runs on the load job's thread, asking isStale before every block so a
    superseded load stops at once.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_core/juce_core.h>

#include <functional>
#include <memory>

namespace ombrix::online
{
/** What a decode gave. */
struct PreviewDecodeResult
{
    bool stopped = false; ///< stale: nothing to report
    juce::String failure; ///< the user's sentence when it failed
    std::unique_ptr<juce::AudioBuffer<float>> audio;
};

struct PreviewDecodeRules
{
    static constexpr double kMaxSeconds = 60.0;
    static constexpr juce::int64 kMaxSamples = juce::int64 (1) << 23;
    static constexpr double kBudgetMs = 5000.0;
    static constexpr int kBlockSamples = 4096;
};

/** Decodes the MP3 bytes into 2 channels at the output rate. nowMs times the budget: milliseconds of a monotonic
    clock, JUCE's high-resolution counter when empty. */
PreviewDecodeResult decodePreview (const juce::MemoryBlock& bytes, double outputRate, const std::function<bool()>& isStale,
                                   const std::function<double()>& nowMs = {});
} // namespace ombrix::online
