/*
 * Turns envelope samples into dB levels, column numbers into x positions, history depths into ages
 * and ages into alpha. Nothing here keeps state, so each result depends on the arguments alone.
 */
#include "ui/fx/ReverbNebulaMath.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr float kFloorDb = -100.0f;

float toDb (double value) noexcept
{
    // The negated test also catches NaN, which a plain "value <= 0" would let through to the
    // logarithm.
    if (! (value > 0.0))
        return kFloorDb;
    return juce::jmax (kFloorDb, (float) (20.0 * std::log10 (value)));
}
} // namespace

float nebulaLevelDb (const float* values, int count) noexcept
{
    float peak = 0.0f;
    double sumSquares = 0.0;
    for (int i = 0; i < count; ++i)
    {
        const float v = values[i];
        if (! std::isfinite (v))
            continue; // a broken sample must not turn the whole column into NaN
        peak = juce::jmax (peak, std::abs (v));
        sumSquares += (double) v * (double) v;
    }
    // A skipped sample still counts in the divisor, so it weighs as silence; the 1 keeps an empty
    // list from dividing by zero.
    const double meanSquare = sumSquares / (count < 2 ? 1.0 : (double) count);
    // One sample of 1.0 among four has a peak of 0 dB and an RMS of 0.5, about -6 dB, which gives
    // about -2.1 dB.
    const float level = 0.65f * toDb (peak) + 0.35f * toDb (std::sqrt (meanSquare));
    return juce::jlimit (kFloorDb, 0.0f, level);
}

void nebulaColumnsFromFrame (const ReverbTelemetryFrame& frame, NebulaColumns& entry) noexcept
{
    constexpr int perColumn = ReverbTelemetryFrame::kEnvelopePoints / NebulaColumns::kNumColumns;
    for (int i = 0; i < NebulaColumns::kNumColumns; ++i)
    {
        entry.input[(size_t) i] = nebulaLevelDb (frame.dryEnvelope.data() + i * perColumn, perColumn);
        entry.output[(size_t) i] = nebulaLevelDb (frame.wetEnvelope.data() + i * perColumn, perColumn);
    }
    entry.sampleRate = frame.sampleRate;
}

void nebulaColumnPositions (juce::Rectangle<float> plot, double sampleRate, std::array<float, NebulaColumns::kNumColumns>& x) noexcept
{
    const double span = std::log (1000.0);
    for (int i = 0; i < NebulaColumns::kNumColumns; ++i)
    {
        double f = sampleRate * 0.5 * (double) i / (double) (NebulaColumns::kNumColumns - 1);
        // Column 0 is 0 Hz, whose logarithm has no finite value, so it is held to 20 Hz at the
        // left edge. At 44100 Hz column 1 is about 174 Hz, 31 % across, and columns 116 to 127
        // share the right edge.
        f = std::isfinite (f) ? juce::jlimit (20.0, 20000.0, f) : 20.0;
        x[(size_t) i] = plot.getX() + plot.getWidth() * (float) (std::log (f / 20.0) / span);
    }
}

int nebulaExpandedAges (int historyCount, std::array<int, 16>& ages) noexcept
{
    static constexpr int table[16] = { 0, 1, 2, 3, 5, 7, 10, 13, 17, 22, 28, 35, 43, 51, 58, 63 };
    int count = 0;
    for (int d : table)
    {
        d = juce::jmin (d, juce::jmax (0, historyCount - 1));
        // The table rises, so comparing with the last age written finds every repeat. Six entries
        // cap the ages at 5: 0, 1, 2, 3, 5 are written and 5 is returned.
        if (count > 0 && ages[(size_t) (count - 1)] == d)
            continue;
        ages[(size_t) count++] = d;
    }
    return count;
}

float nebulaCompactGhostAlpha (float mix, float t, bool bypassed) noexcept
{
    return (mix * 0.6f + 0.4f) * (1.0f - t) * (bypassed ? 0.4f : 1.0f);
}

float nebulaExpandedGhostAlpha (float mix, float size, float t, bool bypassed) noexcept
{
    // The 0.06 floor keeps the oldest ghost faintly there, where the compact formula fades to
    // nothing at t = 1.
    return (mix * 0.5f + 0.5f) * juce::jmax (1.0f - t, 0.06f) * (size * 0.7f + 0.3f) * (bypassed ? 0.5f : 1.0f);
}

juce::uint8 nebulaAlphaByte (float alpha) noexcept
{
    if (! (alpha > 0.0f))
        return 0;
    if (alpha >= 1.0f)
        return 255;
    return (juce::uint8) juce::roundToInt (alpha * 255.0f);
}
} // namespace Vavavovuz
