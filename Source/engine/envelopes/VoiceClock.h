// The voice's view of the musical clock as the MSEG players use it: the
// sync-division table of the tempo-synced modes, the loop length in beats
// with the optional step grid, and the tempo fallback when the host gives none.
#pragma once

namespace OMBRIX::Envelopes
{
/** Number of sync divisions ("4 Bars" … "1/32"). */
constexpr int kNumSyncDivisions = 16;

/** Tempo in beats per minute used when the host gives none above 0. */
constexpr double kDefaultTempoBpm = 120.0;

/** Length in beats of sync division 0..15; an index outside the table counts as 1 beat. */
float syncDivisionInBeats (int syncIndex) noexcept;

/** Display name of sync division 0..15 ("" outside the table). */
const char* syncDivisionName (int syncIndex) noexcept;

/** Loop length in beats: the division, times the step count (at least 1) when the step grid is on; 0 when the division is not above 0. */
double loopLengthInBeats (int syncIndex, bool stepGridEnabled, int stepGridSteps) noexcept;

/** The host tempo when it is finite and above 0, otherwise 120 bpm. */
double tempoOrDefault (double bpm) noexcept;
} // namespace OMBRIX::Envelopes
