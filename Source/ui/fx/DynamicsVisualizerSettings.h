/*
    DynamicsVisualizerSettings: the Dynamics module's parameter values as the
    dynamics visualiser draws them, in their real units, and the readings of
    the module's telemetry frame under the names the visualiser uses (the
    frame's own field names differ; they are mapped here and nowhere else).
*/
#pragma once

#include "engine/fx/modules/dynamics/DynamicsTelemetryFrame.h"

#include <array>

namespace Vavavovuz
{
struct DynamicsVisualizerSettings
{
    int mode = 0, detector = 2, bandMode = 0, clipMode = 1, quality = 1;
    bool autoMakeup = true, multiband = false;
    float driveDb = 0.0f, thresholdDb = -18.0f, ratio = 4.0f, amount = 0.5f, attackMs = 10.0f, releaseMs = 120.0f, kneeDb = 6.0f;
    float makeupDb = 0.0f, outputDb = 0.0f, ceilingDb = -1.0f, mix = 1.0f, sidechainHpfHz = 80.0f, upDownBalance = 0.0f;
    float lowCrossoverHz = 120.0f, highCrossoverHz = 2500.0f, lowTrimDb = 0.0f, midTrimDb = 0.0f, highTrimDb = 0.0f;

    bool operator== (const DynamicsVisualizerSettings& other) const noexcept;
    bool operator!= (const DynamicsVisualizerSettings& other) const noexcept { return ! (*this == other); }
};

/** What the visualiser reads of a telemetry frame. */
namespace DynamicsFrameReadings
{
inline bool ceilingHit (const Vavavovuz::DynamicsTelemetryFrame& f) noexcept { return f.ceilingEngaged != 0; }
inline bool multiband (const Vavavovuz::DynamicsTelemetryFrame& f) noexcept { return f.multiband != 0; }
inline float ceilingReductionDb (const Vavavovuz::DynamicsTelemetryFrame& f) noexcept { return f.ceilingGainReductionDb; }
/** Band 0 low, 1 mid, 2 high. */
inline float bandGainReductionDb (const Vavavovuz::DynamicsTelemetryFrame& f, size_t band) noexcept { return f.bandGainDb[band]; }
inline const std::array<float, 96>& inputSpectrumDb (const Vavavovuz::DynamicsTelemetryFrame& f) noexcept { return f.inputSpectrum; }
inline const std::array<float, 96>& outputSpectrumDb (const Vavavovuz::DynamicsTelemetryFrame& f) noexcept { return f.outputSpectrum; }
} // namespace DynamicsFrameReadings
} // namespace Vavavovuz
