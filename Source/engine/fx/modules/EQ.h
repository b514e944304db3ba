/*
    EQ: the simple three-band equaliser of the FX chain: a low shelf at
    150 Hz, a peaking mid band movable from 200 Hz to 5 kHz with its own Q,
    and a high shelf at 4 kHz, in series over the stereo block in place. Each
    gain is +-12 dB around the centre value 0.5. Its lane binds it to the lane
    parameters vavavovuz_<lane>_eq_<suffix>.

    The five resolved values are compared with the last ones every block and
    the coefficients are rewritten in place only when one changed.
*/
#pragma once

#include "engine/fx/FXModule.h"

#include <array>

namespace Vavavovuz
{
class EQ : public FXModule
{
public:
    EQ();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The resolved design values of the last coefficient update. */
    struct Resolved
    {
        float lowDb, midDb, highDb; ///< shelf and peak gains, dB
        float midHz;                ///< peak centre, Hz
        float midQ;
    };

    /** The values the next block resolves to from the current bases and offsets. */
    Resolved resolveValues() const noexcept;

    /** The five values in the order of their destinations. */
    enum Value
    {
        lowGain,  ///< 0..1, 0.5 neutral
        midFreq,  ///< 0..1 over 200 Hz..5 kHz
        midGain,  ///< 0..1, 0.5 neutral
        midQ,     ///< 0.1..18
        highGain, ///< 0..1, 0.5 neutral
        kNumValues
    };

private:
    using Band = juce::dsp::ProcessorDuplicator<juce::dsp::IIR::Filter<float>, juce::dsp::IIR::Coefficients<float>>;

    /** Rewrites the three coefficient sets when forced or when a resolved value moved. */
    void updateCoefficients (bool forced) noexcept;

    Band lowShelf, midPeak, highShelf;

    std::array<float, kNumValues> base;
    std::array<float, kNumValues> offsets {};
    Resolved last;
    int lane = 0;
};
} // namespace Vavavovuz
