// Filter type "LP24 Ladder": the ladder of JUCE's 24 dB per octave low-pass
// mode, in the form that filters both channels in one SIMD register
// (SimdLadderFilter). The drive control is not applied here; the dual filter
// unit runs its own pre-drive stage in front of every ladder slot.
#pragma once

#include "engine/filters/BaseFilter.h"
#include "engine/filters/SimdLadderFilter.h"

namespace OMBRIXFilters
{

class LadderFilterModel final : public BaseFilter
{
public:
    /** A 24 dB low-pass ladder at 20000 Hz with no resonance. */
    LadderFilterModel();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** Runs the ladder's full reset so its internal smoothing starts at the new targets. */
    void settleAfterReset() override;

    /** Processes the blocks of several ladder models together (models[i] filters blocks[i], at most two
        channels each, all equally long), their ladders side by side in SIMD lanes: the same samples
        as each model's own process, except that a block which came out with a non-finite sample has
        those samples cleared (the model is reset, as its own process resets it). */
    static void processTogether (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks, int count) noexcept;

    /** processTogether over a stretch of segments: the first plays the models' own parameters, and
        from the start of each later one model i takes segments.cutoffHz[i] and segments.resonance[i]
        as setParameters before a call over each segment would take them (at most
        LadderSegments::kMaxFilters models). The models keep the last segment's parameters. */
    static void processTogether (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks, int count,
                                 const LadderSegments& segments) noexcept;

    /** The ladder's own small-signal response: its four poles, feedback and input stage at low level. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

private:
    /** Clears the samples that are not finite of every block not known to be finite, and resets its model. */
    static void clearNonFinite (LadderFilterModel* const* models, juce::dsp::AudioBlock<float>* const* blocks,
                                const bool* knownFinite, int count) noexcept;
    void applyCutoff() noexcept;
    static float sanitisedCutoffHz (float newCutoffHz) noexcept;
    static float sanitisedResonance (float newResonance) noexcept;

    SimdLadderFilter ladder;
    double sampleRate = 44100.0;
    float cutoffHz = 20000.0f;
    float resonance = 0.0f;
    float drive = 0.0f;
    int character = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LadderFilterModel)
};

} // namespace OMBRIXFilters
