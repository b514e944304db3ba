/*
    The three grain windows (Hann, Blackman-Harris, and a Tukey window whose
    middle half is flat) read from tables, so a sounding grain costs a table
    lookup per sample instead of up to three cosines. Each table holds one
    window at 4096 + 1 points, filled once on first use in single precision;
    a read blends the two nearest points, within 1e-6 of the formula.
*/
#pragma once

namespace OMBRIX::Oscillators
{
/** Number of grain window shapes. */
constexpr int kNumGrainWindows = 3;

/** Points of a window table after its first; the table holds one more, a guard point past the end. */
constexpr int kGrainWindowTableSize = 4096;

/** The table of window 0..2 (others: Hann): kGrainWindowTableSize + 2 points, filled once, read only. */
const float* grainWindowTable (int window) noexcept;

/** A window from its table at phase 0..1 (not checked): the blend of the two nearest points. */
inline float readGrainWindow (const float* table, float phase) noexcept
{
    const auto x = phase * (float) kGrainWindowTableSize;
    const auto i = (int) x;
    return table[i] + (table[i + 1] - table[i]) * (x - (float) i);
}

/** The window 0 "Hann", 1 "Blackman-Harris", 2 "Tukey" (others: Hann) at phase 0..1 (clamped). */
float grainWindow (int window, float phase) noexcept;

/** The same value computed from its formula; for tests and for filling the tables. */
float grainWindowFormula (int window, float phase) noexcept;
} // namespace OMBRIX::Oscillators
