/*
    AtlasTelemetryFrame: one oscillator's visual values for one atlas tick,
    normalised to 0..1 from its OscillatorVisualState, with the motion rates
    the atlas data provider derives between ticks.
*/
#pragma once

#include <array>
#include <cstdint>

namespace OMBRIX::Processor
{
struct AtlasTelemetryFrame
{
    float position = 0.0f;             ///< wavetable position, 0..1
    float level = 0.0f;                ///< output level, 0..1
    float warp = 0.0f;                 ///< warp amount, 0..1
    float mutate = 0.0f;               ///< mutate amount, 0..1
    float warpDepth = 0.0f;            ///< change of the warp amount, 0..1
    float mutateDepth = 0.0f;          ///< change of the mutate amount, 0..1
    float cutoff = 1.0f;               ///< filter cutoff on a log scale 20 Hz..20 kHz, 0..1
    float resonance = 0.0f;            ///< 0..1
    float cutoffMotion = 0.0f;         ///< 0..1
    float onset = 0.0f;                ///< 1 on a key flash, 0..1
    float unisonSpread = 0.0f;         ///< 0..1
    float auxC = 0.0f;                 ///< unison structure, 0..1
    float auxB = 0.0f;                 ///< unison vertical spread, 0..1
    float auxA = 0.0f;                 ///< (|pitch offset| up to 1200 cents / 1200) ^ 0.55
    std::int32_t unisonVoices = 1;     ///< 1..16
    float positionVelocity = 0.0f;     ///< rate of change of position, 0..1
    float positionAcceleration = 0.0f; ///< rate of change of positionVelocity, 0..1
    float warpVelocity = 0.0f;         ///< rate of change of warp, 0..1
    float mutateVelocity = 0.0f;       ///< rate of change of mutate, 0..1
    float activity = 0.0f;             ///< the strongest motion, held with a decay, 0..1
    std::array<float, 4> lfoPhase {};  ///< phases of LFOs 1..4, 0..1
    std::int64_t sequence = 0;         ///< the provider's telemetry count, 1 for the first frame
    bool animating = false;            ///< something moved during this tick

    /** True when every value but the LFO phases is finite and within 0..1 and there is a voice. */
    bool isValid() const noexcept;
};
} // namespace OMBRIX::Processor
