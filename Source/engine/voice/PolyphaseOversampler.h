// The voice's 2x and 4x oversampler: JUCE's dsp::Oversampling with
// half-band polyphase IIR stages at its maximum-quality settings, rebuilt for
// the way the voice uses it.
//
// The voice renders its oscillators straight into the internal-rate buffer,
// overwriting all of it, so the up-sampling filters would only filter samples
// that are thrown away: this oversampler has no up-sampling pass. Its down
// pass is JUCE's, operation for operation (the same filter design, the same
// cascaded first-order all-pass sections on the direct and the delayed path,
// the same snapping of tiny filter memories to zero), so it gives the same
// samples bit for bit; it runs the two paths of two channels side by side in
// the four lanes of one SSE register.
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace OMBRIX::Voice
{
class PolyphaseOversampler
{
public:
    /** An oversampler of 2^numStages (1: 2x, 2: 4x) for a channel count (at least 1). Not for the audio thread. */
    PolyphaseOversampler (size_t numChannels, int numStages);
    ~PolyphaseOversampler();

    /** Sizes the buffers for blocks of up to maxSamples host-rate samples and resets. Not for the audio thread. */
    void initProcessing (size_t maxSamples);

    /** Clears the filter memories; the internal-rate buffers keep what they hold, as every pass reads only samples written for it. */
    void reset() noexcept;

    /** Backs the internal-rate buffers with pages without writing them, so that the first block at this
        factor takes no page faults; any thread but the audio thread, between two initProcessings. */
    void makeResident() const noexcept;

    /** The oversampling factor, 2 or 4. */
    size_t getOversamplingFactor() const noexcept { return factor; }

    /** Latency of the up- and down-sampling filters at the host rate, in samples, as JUCE's oversampler reports it. */
    float getLatencyInSamples() const noexcept { return latency; }

    /** The internal-rate buffer for numSamples host samples (numSamples × factor samples of numChannels
        channels, numSamples at most the prepared size). The caller writes every sample of it. */
    juce::dsp::AudioBlock<float> getUpsampledBlock (size_t numChannels, size_t numSamples) noexcept;

    /** Low-pass filters and decimates what was written into the internal-rate buffer into outputBlock's
        channels; channels it does not have keep their filter memories. */
    void processSamplesDown (juce::dsp::AudioBlock<float>& outputBlock) noexcept;

private:
    struct Stage;

    std::vector<std::unique_ptr<Stage>> stages;
    size_t numChannels = 1;
    size_t factor = 1;
    float latency = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolyphaseOversampler)
};
} // namespace OMBRIX::Voice
