/*
    PitchTimeStretcher: the one place that speaks to the time-stretch
    library (Rubber Band, real-time stretcher). It gives the pitch/time
    processor a stretcher with a fixed, simple contract, whatever the
    library does inside:

    - after outputSeek() with the first L input frames, the first frame
      that process() writes is aligned with the start of the input;
    - process() consumes exactly the input frames given and writes exactly
      the output frames asked;
    - flush() writes exactly the frames asked, which complete the
      stretched signal.

    The library streams with a start pad, a start delay and a processing
    lag. The adapter feeds the pad of silence, drops the start delay from
    the output (measured where the input's sound begins: the library's own
    figure is wrong whenever the pitch moves) and keeps what the library
    produced ahead of the caller in a small per-channel queue; the seek
    length it asks for covers the lag, so the queue never runs dry while
    input is still coming. Should it run dry anyway, process() says so
    instead of inventing audio.

    One instance renders one signal on one thread; instances share nothing.
*/
#pragma once

#include "engine/samples/StretcherStartDelay.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX::Sampling
{
class PitchTimeStretcher
{
public:
    /** How the library trades cost against quality. Its finer engine serves both: the faster one falls
        behind its own output when shifting down while shortening, which breaks the contract above. */
    enum class Profile
    {
        standard, ///< the finer engine with its standard window
        cheaper   ///< the finer engine with its short window
    };

    PitchTimeStretcher();
    ~PitchTimeStretcher();

    /** Sets up for channels (1..8) at sampleRate Hz. blockSamples and intervalSamples are the processor's
        analysis figures, reported back by blockSamples() and intervalSamples(). */
    void configure (int channels, int sampleRate, Profile profile, int blockSamples, int intervalSamples);

    /** Frequency factor of the pitch shift (2 is an octave up). Before outputSeek(). */
    void setTransposeFactor (float factor);

    /** Input frames the library needs beyond an output position before it can emit it. */
    int inputLatency() const noexcept { return inputLag; }

    /** Output frames the library holds back at the start. */
    int outputLatency() const noexcept { return outputLag; }

    int blockSamples() const noexcept { return block; }
    int intervalSamples() const noexcept { return interval; }

    /** Input frames outputSeek() wants at a playback rate (input frames per output frame). */
    int outputSeekLength (float playbackRate) const noexcept;

    /** The input frame where the sound begins (0 by default): the render's start is aligned there. Before
        outputSeek(). */
    void setFirstSoundFrame (std::int64_t frame) noexcept { firstSound = frame; }

    /** Primes the stretcher with the first length frames of each input channel, at a playback rate that
        stays for the whole signal. */
    void outputSeek (const float* const* inputs, int length, float playbackRate);

    /** Consumes inputFrames of each input channel and writes exactly outputFrames to each output channel.
        False when the library had not produced that much (the missing frames are written as zeros). */
    bool process (const float* const* inputs, int inputFrames, float* const* outputs, int outputFrames);

    /** Ends the input and writes exactly outputFrames more to each output channel: the rest of the signal,
        then silence if the library ends sooner. */
    void flush (float* const* outputs, int outputFrames);

    /** Identifies the library and its version, so renders of another version are kept apart. */
    static juce::String versionText();

private:
    void feed (const float* const* inputs, int frames);
    void collect();
    int queued() const noexcept;
    int take (float* const* outputs, int frames);

    std::unique_ptr<RubberBand::RubberBandStretcher> library;
    StretcherSetup setup;
    std::int64_t firstSound = 0;
    int numChannels = 0;
    int block = 0, interval = 0;
    int inputLag = 0, outputLag = 0;
    float transpose = 1.0f;
    std::int64_t delayToDrop = 0;
    std::vector<std::vector<float>> queue; ///< produced output not yet handed out, per channel
    size_t queueHead = 0;
    std::vector<std::vector<float>> scratch;
    std::vector<float> silence;

    JUCE_DECLARE_NON_COPYABLE (PitchTimeStretcher)
};
} // namespace OMBRIX::Sampling
