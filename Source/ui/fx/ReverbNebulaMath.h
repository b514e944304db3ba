/*
    The numbers behind the reverb nebula: how a telemetry frame of the reverb
    becomes one history entry of 128 level columns, where each column sits on
    a logarithmic 20 Hz..20 kHz axis, and how strongly each older entry is
    drawn. Pure functions; the view draws with them and the tests check them.
*/
#pragma once

#include "engine/fx/modules/ReverbTelemetryFrame.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Vavavovuz
{
/** One history entry: the level of each column of the input and output envelope. */
struct NebulaColumns
{
    static constexpr int kNumColumns = 128;

    std::array<float, kNumColumns> input {};  ///< dB, -100..0
    std::array<float, kNumColumns> output {}; ///< dB, -100..0
    double sampleRate = 44100.0;
};

/** 0.65 of the peak and 0.35 of the RMS level of the values, each in dB floored at -100, clamped to
    -100..0; -100 for silence or no values. */
float nebulaLevelDb (const float* values, int count) noexcept;

/** The entry of a frame: column i is the level of the envelope values 4i..4i+3. The reverb's dry
    envelope is the input profile and its wet envelope the output profile. */
void nebulaColumnsFromFrame (const Vavavovuz::ReverbTelemetryFrame& frame, NebulaColumns& entry) noexcept;

/** The x of every column in the plot: its frequency sr/2 * i/127, held to 20 Hz..20 kHz, on a
    logarithmic axis over the plot's width. */
void nebulaColumnPositions (juce::Rectangle<float> plot, double sampleRate, std::array<float, NebulaColumns::kNumColumns>& x) noexcept;

/** The ages (steps older than the newest) the expanded view draws for a history of this many
    entries, oldest last and without repeats; returns how many were written. */
int nebulaExpandedAges (int historyCount, std::array<int, 16>& ages) noexcept;

/** Alpha of a compact ghost at relative age t (0 newest .. 1 oldest). */
float nebulaCompactGhostAlpha (float mix, float t, bool bypassed) noexcept;

/** Alpha of an expanded ghost at relative age t. */
float nebulaExpandedGhostAlpha (float mix, float size, float t, bool bypassed) noexcept;

/** The alpha byte of a fraction: 0 at or below 0, 255 at or above 1, rounded between. */
juce::uint8 nebulaAlphaByte (float alpha) noexcept;
} // namespace Vavavovuz
