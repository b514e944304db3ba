/*
    OmbrixEQ: the six-band dynamic equaliser of the FX chain. Its lane binds
    it to that lane's EQ settings record in EngineSettings and to the lane's
    6 x 5 EQ amounts of the modulation matrix (frequency, Q, gain, dynamics
    threshold and dynamics amount per band).

    Each band is a cascade of up to four identical second-order sections
    (Audio EQ Cookbook designs); LowPass and HighPass cascade one section
    per 12 dB/oct of slope. Peak and shelf bands can move their gain with
    the level of their own frequency band (dynamic EQ): a band-pass detector
    on the input follows the band's level, and every dB above the threshold
    changes the gain by the dynamics amount. Stereo, mid-only and side-only
    modes choose which signal the bands filter. State and arithmetic are in
    double precision.

    Control-rate work (ramps, modulation, dynamics, coefficient design and
    the analyser snapshot) runs every 16 samples. Frequency, Q, gains and
    the dynamics values glide over 10 ms (frequency and Q in the log domain)
    and never crossfade; a change of a band's type, slope or switch, or of
    the mode, crossfades from the old filter set to the new one over 5 ms,
    and one further change during a crossfade waits for it to end.

    Analyser binding: the message thread binds the module to a slot of the
    EQ analyser service (bindAnalyser, clearAnalyserBinding). The four
    binding fields are published under a sequence counter with release
    stores, and the audio thread takes a consistent copy with acquire loads
    once per block, treating a copy that raced a change as unbound for that
    block. While bound, the module pushes every input and output sample pair
    to its slot and publishes a settings snapshot every 16 samples.

    Non-finite settings keep the previous value (or take the default), non-
    finite samples count as 0, a section whose state turns non-finite is
    cleared, and a failed coefficient design keeps the previous one. Nothing
    here allocates or locks after construction.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/OmbrixEQTelemetrySink.h"
#include "engine/fx/modules/OeqDetector.h"
#include "engine/fx/modules/OeqFilterBank.h"
#include "engine/fx/modules/OeqRamp.h"

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::DSP
{
class OmbrixEQ : public Vavavovuz::FXModule
{
public:
    OmbrixEQ();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;

    /** Takes the settings' current lane and its EQ record; a lane outside 0..7 only clears the modulation. */
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;

    /** Takes this lane's 30 EQ amounts, each clamped to -1..1 (a value that is not finite keeps the last). */
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    //==============================================================================
    // Analyser binding, message thread

    /** Where the module feeds its analyser slot. */
    struct AnalyserBinding
    {
        OmbrixEQTelemetrySink* sink = nullptr;
        int32_t slot = -1;
        uint64_t owner = 0;
        uint64_t token = 0;

        /** A sink, a slot 0..7 and a non-zero owner and token. */
        bool isBound() const noexcept;
    };

    /** Binds the module to a slot of an analyser: slot, owner and token first, the sink last. */
    void bindAnalyser (OmbrixEQTelemetrySink* sink, int32_t slot, uint64_t owner, uint64_t token) noexcept;

    /** Unbinds: the sink first, then slot -1, owner and token 0. */
    void clearAnalyserBinding() noexcept;

    /** A consistent copy of the binding; unbound when it raced a change. Any thread. */
    AnalyserBinding getAnalyserBinding() const noexcept;

    //==============================================================================
    // Inspection, for the panel's readouts and tests

    /** One band's values as the last control tick resolved them. */
    struct LiveBand
    {
        float frequencyHz = 1000.0f;
        float q = 1.0f;
        float gainDb = 0.0f;
        float dynamicsThresholdDb = -12.0f;
        float dynamicsAmount = 0.0f;
        float dynamicGainDb = 0.0f;     ///< the dynamic offset
        float effectiveGainDb = 0.0f;   ///< the gain the filter runs with
        float detectorLevelDb = -80.0f; ///< dBFS, floor -80
    };

    /** Band 0..5's live values. */
    const LiveBand& getLiveBand (int band) const noexcept { return live[(size_t) band]; }

    /** The lane last applied, -1 when none. */
    int getLane() const noexcept { return lane; }

    /** The settings last accepted, after sanitising. */
    const OMBRIX::OeqSettings& getSettings() const noexcept { return settings; }

    /** The filter set in use. */
    const OeqFilterBank& getCurrentBank() const noexcept { return current; }

    /** True while a topology crossfade runs. */
    bool isCrossfading() const noexcept { return crossfading; }

    /** Prepared values: the highest band frequency (0.45 fs, at most 20 kHz), the glide and the crossfade
        lengths in samples. */
    double getFrequencyCeiling() const noexcept { return frequencyCeiling; }
    int getRampSamples() const noexcept { return rampSamples; }
    int getCrossfadeSamples() const noexcept { return crossfadeSamples; }

    /** Samples between two control ticks. */
    static constexpr int kControlInterval = 16;

private:
    enum RampIndex
    {
        logFrequency,
        logQ,
        gain,
        threshold,
        amount,
        kNumBandRamps
    };

    void sanitiseInto (const OMBRIX::OeqSettings& incoming) noexcept;
    void setRampTargets() noexcept;
    void reset() noexcept;
    void startCrossfade (const OeqTopology& next) noexcept;
    void controlTick (const AnalyserBinding& binding) noexcept;
    void updateDynamics() noexcept;
    void updateCoefficients (OeqFilterBank& bank) noexcept;
    void publishSnapshot (const AnalyserBinding& binding) noexcept;
    void sampleStep (bool stereo, float left, float right, float& outLeft, float& outRight,
                     const AnalyserBinding& binding) noexcept;

    // Prepared values
    double frequencyCeiling = 19845.0;
    int numChannels = 2;
    int rampSamples = 441;
    int crossfadeSamples = 221;
    double attackCoefficient = 0.0, releaseCoefficient = 0.0;

    int lane = -1;
    OMBRIX::OeqSettings settings;
    std::array<std::array<float, 5>, OMBRIX::kNumOeqBands> modulationAmounts {};

    std::array<std::array<OeqRamp, kNumBandRamps>, OMBRIX::kNumOeqBands> ramps {};
    OeqRamp outputRamp;
    double outputGain = 1.0; ///< linear, from the output ramp at the last tick

    std::array<LiveBand, OMBRIX::kNumOeqBands> live {};
    std::array<OeqDetector, OMBRIX::kNumOeqBands> detectors {};
    OeqFilterBank current, previous;

    bool crossfading = false;
    int crossfadeRemaining = 0, crossfadePosition = 0;
    OeqTopology pendingTopology;
    bool hasPending = false;

    int controlCountdown = 0;

    // The binding: written by the message thread under the sequence counter, read by the audio thread.
    std::atomic<uint32_t> bindingSequence { 0 };
    std::atomic<OmbrixEQTelemetrySink*> analyserSink { nullptr };
    std::atomic<int32_t> analyserSlot { -1 };
    std::atomic<uint64_t> analyserOwner { 0 };
    std::atomic<uint64_t> analyserToken { 0 };
    uint64_t publishSequence = 0;
    OeqAnalyzerSettings snapshot;
};
} // namespace OMBRIX::DSP
