/*
    Distortion: drive, one of seven shaping modes, a gentle high-shelf tone
    control and a dry/wet mix, applied to the stereo block in place. Its lane
    binds it to the lane parameters vavavovuz_<lane>_dist_<suffix>.

    The hold counters and held samples are shared by the BitCrush and
    RateReduce modes and kept across blocks, so switching between the two
    continues the current hold. The tone filter's coefficients are rewritten
    in place, and only when the resolved tone gain changes.

    A soft shaper (Tape, Tube, Wavefold) bends the two halves of an uneven
    wave differently and so adds DC of its own; after it the wet path passes
    a DC blocker per side. The clippers keep their ceilings exact and the
    crushers their steps, so they do without.
*/
#pragma once

#include "engine/dsp/DcBlocker.h"
#include "engine/fx/FXModule.h"

#include <array>

namespace Vavavovuz
{
class Distortion : public FXModule
{
public:
    /** The shaping modes, numbered as the dist_algo choice. */
    enum Mode
    {
        tape = 0,
        tube,
        diode,
        hardClip,
        bitCrush,
        rateReduce,
        wavefold,
        numModes
    };

    /** The float values: the three modulated ones first, in the order of their destinations. */
    enum Value
    {
        drive, ///< dB, 0..36
        mix,   ///< 0..1
        tone,  ///< 0..1, 0.5 flat
        kNumModulated,
        bitDepth = kNumModulated, ///< bits, 4..16
        rateReduceAmount,         ///< 0..1
        downsampleAmount,         ///< 0..1
        kNumValues
    };

    Distortion();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** Tape: tanh (x). */
    static float shapeTape (float x) noexcept;

    /** Tube: h / (|h| + 1) with h = x / 2. */
    static float shapeTube (float x) noexcept;

    /** Diode: x clamped to -0.8..0.8. */
    static float shapeDiode (float x) noexcept;

    /** Hard clip: x clamped to -1..1. */
    static float shapeHardClip (float x) noexcept;

    /** Sine fold of x: sin (4 pi x) by the odd Taylor polynomial of sine to the seventh power,
        after folding the angle into -pi/2..pi/2. */
    static float shapeWavefold (float x) noexcept;

private:
    using ToneFilter = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    /** Sample-and-hold over hold length samples, optionally quantised to levels steps (0 none). */
    void holdSamples (const juce::dsp::AudioBlock<float>& block, float holdLength, float levels) noexcept;

    juce::dsp::WaveShaper<float, float (*) (float)> shaper { shapeTape };
    ToneFilter toneFilter;
    juce::dsp::DryWetMixer<float> mixer;

    std::array<float, kNumValues> base;
    std::array<float, kNumModulated> offsets {};
    float lastToneGainDb;

    int mode = tape;
    std::array<float, 2> holdCounter {};
    std::array<float, 2> heldSample {};
    std::array<OMBRIX::DSP::DcBlocker, 2> dcBlockers;
    int lane = 0;
};
} // namespace Vavavovuz
