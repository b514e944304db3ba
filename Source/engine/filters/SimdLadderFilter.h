// The four-pole low-pass ladder of the "LP24 Ladder" filter type: JUCE's
// ladder filter (dsp::LadderFilter) in its LPF24 mode, rebuilt so that the
// channels of a block run side by side in the lanes of one SSE register.
//
// Topology and coefficients are JUCE's, operation for operation: a tanh
// input stage and a tanh feedback stage read from the same 128-point lookup
// table, four one-pole sections (b0 = 0.769 g, b1 = 0.231 g, a1 = e^(-2π fc
// / fs)), resonance mapped to 0.1..1 and fed back four times, the output gain
// of 1.2, and 50 ms linear smoothing of the cutoff transform and the
// resonance. Every sample therefore equals the JUCE filter's bit for bit; only
// the loop runs across channels in parallel, and the per-sample coefficients
// are computed once while the smoothers rest.
#pragma once

#include "engine/filters/FilterResponse.h"
#include "engine/filters/LadderSegments.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <cmath>
#include <vector>

namespace OMBRIXFilters
{

class SimdLadderFilter
{
public:
    /** Two channels at the placeholder rate of 1000 Hz; call prepare before use. */
    SimdLadderFilter();

    /** Takes the sample rate and channel count and resets. Not for the audio thread. */
    void prepare (const juce::dsp::ProcessSpec& spec);

    /** Clears the filter memories and lets the smoothers land on their targets. */
    void reset() noexcept;

    /** Cutoff in Hz (above 0); the filter glides to it over 50 ms. */
    void setCutoffFrequencyHz (float newCutoffHz) noexcept;

    /** Resonance 0..1; the filter glides to it over 50 ms. */
    void setResonance (float newResonance) noexcept;

    /** Filters the block in place; it has no more channels than prepared. */
    void process (juce::dsp::AudioBlock<float>& block) noexcept;

    /** Filters the blocks of several filters together (filters[i] filters blocks[i] in place), their
        channels side by side in the lanes: the same samples as each filter processing its own block.
        The blocks must be equally long; each may hold up to two channels. A filter whose two
        channels carry the same samples and memories runs one lane for both. Where outputsFinite
        is given, outputsFinite[i] says that every sample of blocks[i] came out of the pass and is
        finite; false says only that this is not known. */
    static void processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                 bool* outputsFinite = nullptr) noexcept;

    /** The response at frequencyHz of the filter linearised about silence, where both tanh
        stages pass at the slope of their table through zero, at the cutoff and resonance
        the smoothers head for, with the cutoff transform taken at sampleRate. */
    Response smallSignalResponseAt (double frequencyHz, double sampleRate) const noexcept;

    /** processTogether over a stretch of segments: the first segment plays the filters' own
        settings, and from the start of each later one filter i takes segments.cutoffHz[i] and
        segments.resonance[i] for it, as setCutoffFrequencyHz and setResonance before a
        processTogether call over each segment would; the same samples, in one pass. */
    static void processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                 const LadderSegments& segments, bool* outputsFinite = nullptr) noexcept;

    /** The most filters processTogether takes at once. */
    static constexpr int kMaxTogether = 16;

    /** Channels prepared. */
    size_t getNumChannels() const noexcept { return numChannels; }

private:
    static constexpr size_t kLanes = 4;
    static constexpr size_t kNumStates = 5;

    struct alignas (16) LaneGroup
    {
        std::array<std::array<float, kLanes>, kNumStates> state {};
    };

    void setSampleRate (float newRate) noexcept;
    void updateCutoffFreq() noexcept { cutoffTransformSmoother.setTargetValue (cutoffTransformFor (cutoffFreqHz)); }
    void updateResonance() noexcept { scaledResonanceSmoother.setTargetValue (scaledResonanceFor (resonance)); }
    void setDrive (float newDrive) noexcept;
    template <size_t Count>
    void processGroup (LaneGroup& group, float* const* channels, size_t numSamples) noexcept;

    /** JUCE's linear SmoothedValue, operation for operation, with its state open to the lane
        kernels, which step the ramps of many filters side by side. */
    struct LinearRamp
    {
        float current = 0.0f, target = 0.0f, step = 0.0f;
        int countdown = 0, stepsToTarget = 0;

        void reset (double sampleRate, double seconds) noexcept
        {
            stepsToTarget = (int) std::floor (seconds * sampleRate);
            setCurrentAndTargetValue (target);
        }

        void setCurrentAndTargetValue (float value) noexcept
        {
            target = current = value;
            countdown = 0;
        }

        void setTargetValue (float value) noexcept
        {
            if (value == target)
                return;

            if (stepsToTarget <= 0)
            {
                setCurrentAndTargetValue (value);
                return;
            }

            target = value;
            countdown = stepsToTarget;
            step = (target - current) / (float) countdown;
        }

        float getNextValue() noexcept
        {
            if (! isSmoothing())
                return target;

            if (--countdown > 0)
                current += step;
            else
                current = target;

            return current;
        }

        bool isSmoothing() const noexcept { return countdown > 0; }
        float getTargetValue() const noexcept { return target; }
    };

    // The lanes of a processTogether call: which filter, which samples, which state.
    struct TogetherLanes
    {
        int count;
        int filter[2 * kMaxTogether];
        float* samples[2 * kMaxTogether];
        LaneGroup* group[2 * kMaxTogether];
        size_t index[2 * kMaxTogether];
    };

    /** Whether channels 0 and 1 of the block and their memories are the same bit for bit. */
    bool channelsAreOneSignal (const juce::dsp::AudioBlock<float>& block) const noexcept;
    /** Gives channel 1 channel 0's filtered samples and memories. */
    void copyFirstChannelToSecond (juce::dsp::AudioBlock<float>& block) noexcept;

    /** Runs one chunk of lanes (at most LadderLanes::kMaxLanes, whole filters) through the lane
        kernels; sawNonFinite[f] is set where filter f wrote a sample that is not finite. */
    static void processLanes (SimdLadderFilter* const* filters, const TogetherLanes& chunk, size_t numSamples,
                              const LadderSegments* segments, bool* sawNonFinite) noexcept;
    /** Whether filters a and b (fa and fb in the segments) stand at the same smoother state and
        rate and take the same targets and input gains at the segment starts, bit for bit: their
        smoothers then step through the very same values. */
    static bool glidesAlike (const SimdLadderFilter& a, const SimdLadderFilter& b, int fa, int fb,
                             const LadderSegments* segments, int numRetargets) noexcept;
    static void processTogether (SimdLadderFilter* const* filters, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                 const LadderSegments* segments, bool* outputsFinite) noexcept;
    float cutoffTransformFor (float hz) const noexcept { return std::exp (hz * cutoffFreqScaler); }
    static float scaledResonanceFor (float value) noexcept { return juce::jmap (value, 0.1f, 1.0f); }

    float drive = 0, drive2 = 0, gain = 0, gain2 = 0, comp = 0;
    std::array<float, kNumStates> outputWeights {};
    std::vector<LaneGroup> groups;
    size_t numChannels = 0;

    LinearRamp cutoffTransformSmoother, scaledResonanceSmoother;

    // tanh on -5..5 at 128 points plus a guard point, read with linear interpolation.
    std::array<float, 129> saturationTable {};
    float tableScaler = 0, tableOffset = 0;

    float cutoffFreqHz = 200.0f;
    float resonance = 0.0f;
    float cutoffFreqScaler = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SimdLadderFilter)
};

} // namespace OMBRIXFilters
