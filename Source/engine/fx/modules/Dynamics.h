/*
    Dynamics: the compressor, limiter and multiband processor of the FX chain
    ("Rivoz Dynamics" on its panel). Its lane binds it to the lane parameters
    vavavovuz_<lane>_dyn_<suffix>.

    The signal is driven, compressed against a detector envelope (full band,
    or split into two or three Linkwitz-Riley bands that each have their own
    detector and, in "Up/Down MB", upward gain too), saturated in "Glue",
    made up, pushed into the ceiling in "Limit", clipped (2x oversampled when
    asked, full band only), scaled by the output gain, mixed with the
    untouched input and finally held at the ceiling, so the output never
    exceeds it. Every value glides over 15 ms.

    Each block publishes a meter frame with the 96-band spectra of the
    driven input and the wet output. Non-finite settings keep the last good
    value, non-finite samples count as 0, and a band filter whose state turns
    non-finite is cleared. Everything is made in prepare; the audio-thread
    operations neither lock nor allocate.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/TelemetryRing.h"
#include "engine/fx/modules/dynamics/CrossoverSection.h"
#include "engine/fx/modules/dynamics/DynamicsGainLaw.h"
#include "engine/fx/modules/dynamics/DynamicsParams.h"
#include "engine/fx/modules/dynamics/DynamicsSpectrum.h"
#include "engine/fx/modules/dynamics/DynamicsTelemetryFrame.h"

#include <array>
#include <memory>

namespace Vavavovuz
{
class alignas (64) Dynamics : public FXModule
{
public:
    using Params = OMBRIX::Dynamics::DynamicsParams;

    Dynamics();
    ~Dynamics() override;

    void prepare (const juce::dsp::ProcessSpec& spec) override;

    /** Five release times: silence leaves the gain still recovering that long (to within a few hundredths of
        a dB of its rest from 20 dB of reduction). */
    int getLongestDelaySamples() const noexcept override
    {
        return (int) std::ceil (5.0 * std::max (releaseMs, 0.0f) * 0.001 * sampleRate);
    }
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The panel's meter frames; popped on the message thread. */
    TelemetryRing<DynamicsTelemetryFrame>& getTelemetryRing() noexcept { return telemetryRing; }

    /** The values the signal path works toward, after modulation and the fix-ups of the modes. */
    const Params& getEffectiveParams() const noexcept { return effective; }

    /** The auto make-up gain in dB of the effective values (0 when auto make-up is off). */
    float getAutoMakeupDb() const noexcept { return autoMakeupDb; }

    /** The frequency in Hz of the split between the low band and the rest: the low crossover, or in
        2-Band the geometric mean of both crossovers. */
    float getLowSplitHz() const noexcept { return lowSplitHz; }

    /** Number of times the band filters have been redesigned since prepare. */
    int getCrossoverDesignCount() const noexcept { return crossoverDesigns; }

private:
    struct Smoothed
    {
        float drive, output, mix, threshold, ratio, knee, amount, ceiling, makeup;
    };

    struct Band
    {
        OMBRIX::Dynamics::SidechainDetector detector;
        float gainDb = 0.0f;
        float blockPeak = 0.0f;
    };

    struct BlockMeters
    {
        float inputPeak = 0.0f, outputPeak = 0.0f;
        float gainReductionDb = 0.0f, ceilingReductionDb = 0.0f;
        bool ceilingEngaged = false;
    };

    void computeEffectiveParams() noexcept;
    void updateTimeConstants() noexcept;
    Smoothed nextSmoothed() noexcept;

    /** The steps after the clip: output gain, output spectrum, mix with the dry input and the ceiling. */
    void finishSample (float& left, float& right, float dryLeft, float dryRight, float outputGain, float mixValue,
                       float ceilingGain) noexcept;
    float clipSample (float x) const noexcept;
    float glueSample (float x, float amount) const noexcept;
    void compressFullBand (float& left, float& right, const Smoothed& values, bool filterSidechain, float alpha) noexcept;
    float limitDrive (float amount) const noexcept;

    void processFullBand (juce::dsp::AudioBlock<float>& block) noexcept;
    void processFullBandOversampled (juce::dsp::AudioBlock<float>& block) noexcept;
    void processMultiband (juce::dsp::AudioBlock<float>& block) noexcept;
    void advanceCrossovers() noexcept;
    void updateCrossoverCoefficients() noexcept;
    void clearBrokenFilterStates() noexcept;
    void finishBlock (float detectorDb, bool multiband) noexcept;

    Params base, modulation, effective;
    float autoMakeupDb = 0.0f;
    OMBRIX::Dynamics::DynamicsRanges ranges;

    int numChannels = 1, maximumBlockSize = 1;
    juce::SmoothedValue<float> driveGain { 1.0f }, outputGain { 1.0f }, mix { 1.0f }, threshold { -18.0f },
        ratio { 4.0f }, knee { 6.0f }, amount { 0.5f }, ceilingGain { 1.0f }, makeupGain { 1.0f };

    OMBRIX::Dynamics::SidechainDetector detector;
    float attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
    float attackMs = -1.0f, releaseMs = -1.0f;

    // The band split: sections 0..1 low-pass and 2..3 high-pass at the low split, 4..5 low-pass and
    // 6..7 high-pass at the high crossover, 8..9 all-pass at the high crossover (for the low band).
    std::array<OMBRIX::Dynamics::CrossoverSection, 10> sections;
    juce::SmoothedValue<float> lowCrossover { 120.0f }, highCrossover { 2500.0f };
    float designedLow = -1.0f, designedHigh = -1.0f;
    int designedBandMode = -1;
    float lowSplitHz = 120.0f;
    int crossoverDesigns = 0;
    std::array<Band, 3> bands;

    BlockMeters meters;
    int blockCounter = 0;
    OMBRIX::Dynamics::DynamicsSpectrumAnalyser spectrum;
    TelemetryRing<DynamicsTelemetryFrame> telemetryRing;

    std::unique_ptr<juce::dsp::Oversampling<float>> oversampler;
    juce::AudioBuffer<float> work, side;
    bool prepared = false;
    int oversamplerQuality = -1;

    int lane = 0;
};
} // namespace Vavavovuz
