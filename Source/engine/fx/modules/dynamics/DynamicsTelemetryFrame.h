/*
    DynamicsTelemetryFrame: the Dynamics panel's meter frame, one per block
    through the module's telemetry ring: the mode, levels, gain reductions,
    band meters and the input and output spectra.
*/
#pragma once

#include <array>
#include <cstdint>

namespace Vavavovuz
{
struct DynamicsTelemetryFrame
{
    int mode = 0;
    int detector = 2;
    std::uint8_t reserved = 0;
    std::uint8_t ceilingEngaged = 0; ///< 1 when a sample of the block was held at the ceiling
    std::uint8_t multiband = 0;      ///< 1 in 2-Band and 3-Band
    float inputPeakDb = -120.0f;
    float outputPeakDb = -120.0f;
    float detectorDb = -120.0f;
    float gainReductionDb = 0.0f;        ///< the block's minimum, never above 0
    float ceilingGainReductionDb = 0.0f; ///< the block's minimum
    float thresholdDb = -18.0f;
    float ceilingDb = -1.0f;
    float mix = 1.0f;
    float amount = 0.5f;
    std::array<float, 3> bandGainDb {};   ///< low, mid, high
    std::array<float, 3> bandActivity {}; ///< low, mid, high, 0..1
    std::array<float, 96> inputSpectrum {};
    std::array<float, 96> outputSpectrum {};
    int blockCounter = 0;
};
} // namespace Vavavovuz
