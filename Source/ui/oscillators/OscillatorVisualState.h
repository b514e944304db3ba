/*
    OscillatorVisualState: the visual snapshot of one oscillator that the
    oscillator visualisers animate from, built by the panel that feeds them
    from the processor's published telemetry. A plain value.
*/
#pragma once

#include <array>

namespace OMBRIX::UI
{
struct OscillatorVisualState
{
    float level = 0.0f;                       ///< 0..1
    float pitch = 0.0f;                       ///< not read by the visualisers
    float cutoffHz = 20000.0f;                ///< Hz
    float resonance = 0.0f;                   ///< 0..1
    float fmAmount = 0.0f;                    ///< 0..1
    float warpAmount = 0.0f;                  ///< 0..1
    float mutateAmount = 0.0f;                ///< 0..1
    float unisonSpread = 0.0f;                ///< 0..1
    int unisonVoices = 1;                     ///< 1..16
    float unisonVerticalSpread = 0.0f;        ///< 0..1; the panel's feed leaves it at 0
    float unisonStructure = 0.0f;             ///< 0..1; the panel's feed leaves it at 0
    std::array<float, 8> modulationValues {}; ///< the first eight modulation values
};
} // namespace OMBRIX::UI
