/*
    ReverbTelemetryFrame: what the reverb module hands its panel's visualiser
    every 1024 samples through its telemetry ring: the dry and wet envelopes
    of channel 0 over the window (one mean absolute value per sample pair),
    the algorithm and the decay-versus-frequency curve of the current values.
*/
#pragma once

#include <array>

namespace Vavavovuz
{
struct ReverbCurvePoint
{
    float x = 0.0f; ///< 0..1, low to high frequency
    float y = 0.5f; ///< 0..1, decay relative to the mid band (0.5)
};

struct ReverbTelemetryFrame
{
    /** Samples each frame covers. */
    static constexpr int kWindow = 1024;
    static constexpr int kEnvelopePoints = kWindow / 2;

    std::array<float, kEnvelopePoints> dryEnvelope {};
    std::array<float, kEnvelopePoints> wetEnvelope {};
    double sampleRate = 44100.0;
    int algorithm = 0; ///< 0 Legacy, 1 Event Horizon, 2 Prism, 3 Singularity
    std::array<ReverbCurvePoint, 5> curve { { { 0.05f, 0.5f }, { 0.15f, 0.5f }, { 0.4f, 0.5f }, { 0.75f, 0.5f }, { 0.95f, 0.5f } } };
};
} // namespace Vavavovuz
