// Filter type "Morph": JUCE low-pass, band-pass and high-pass state-variable
// filters run in parallel on copies of the signal and crossfaded with equal
// power by the resonance control (0 low-pass, 0.5 band-pass, 1 high-pass).
// Cutoff and morph position are smoothed over 4 ms.
#pragma once

#include "engine/ZeroPagedAudioBuffer.h"
#include "engine/filters/BaseFilter.h"

#include <array>

namespace OMBRIXFilters
{

class MorphingSvfModel final : public BaseFilter
{
public:
    MorphingSvfModel();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void reset() override;
    void process (juce::dsp::AudioBlock<float>& block) override;

    /** Resonance is the morph position 0..1; drive an output tanh; character unused. */
    void setParameters (float cutoffHz, float resonance, float drive, int character, float keyFrequencyHz) override;

    /** The morph-weighted sum of the three filters' responses, with the drive's small-signal gain. */
    double magnitudeAt (double frequencyHz, double sampleRate) const override;

    void makeResident() const noexcept override;

    /** Equal-power weights {low, band, high} for a morph position 0..1. */
    static std::array<float, 3> morphWeights (float position) noexcept;

private:
    void processChunk (juce::dsp::AudioBlock<float>& block);
    void setFilterCutoffs (float cutoffHz);
    void runFilters (size_t start, size_t length, size_t numChannels);
    void mixInto (juce::dsp::AudioBlock<float>& block, size_t start, size_t length, bool morphRamping);

    juce::dsp::StateVariableTPTFilter<float> lowPass, bandPass, highPass;
    OMBRIX::ZeroPagedAudioBuffer lowPassPath, bandPassPath, highPassPath; // untouched until the model plays
    juce::SmoothedValue<float> cutoffSmoother, morphSmoother;
    float drive = 0.0f;
    double sampleRate = 44100.0;
    size_t preparedChannels = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MorphingSvfModel)
};

} // namespace OMBRIXFilters
