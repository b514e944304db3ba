// Sync divisions and loop lengths of the tempo-synced MSEG modes.
#include "engine/envelopes/VoiceClock.h"

#include <array>
#include <cmath>

namespace OMBRIX::Envelopes
{
namespace
{
// Converts a sync index and the step grid into a loop length in quarter-note beats, and supplies
// the fallback tempo. Both tables share one index, so an entry must be moved or added in both.
constexpr std::array<float, kNumSyncDivisions> divisionBeats {
    16.0f, 8.0f, 4.0f, 2.0f, 3.0f, 4.0f / 3.0f, 1.0f, 1.5f,
    2.0f / 3.0f, 0.5f, 0.75f, 1.0f / 3.0f, 0.25f, 0.375f, 1.0f / 6.0f, 0.125f
};

constexpr std::array<const char*, kNumSyncDivisions> divisionNames {
    "4 Bars", "2 Bars", "1 Bar", "1/2", "1/2D", "1/2T", "1/4", "1/4D",
    "1/4T", "1/8", "1/8D", "1/8T", "1/16", "1/16D", "1/16T", "1/32"
};
} // namespace

float syncDivisionInBeats (int syncIndex) noexcept
{
    return syncIndex >= 0 && syncIndex < kNumSyncDivisions ? divisionBeats[(size_t) syncIndex] : 1.0f;
}

const char* syncDivisionName (int syncIndex) noexcept
{
    return syncIndex >= 0 && syncIndex < kNumSyncDivisions ? divisionNames[(size_t) syncIndex] : "";
}

double loopLengthInBeats (int syncIndex, bool stepGridEnabled, int stepGridSteps) noexcept
{
    const auto beats = (double) syncDivisionInBeats (syncIndex);

    if (! (beats > 0.0))
        return 0.0;

    // With the grid on, the division is one step's length: 0.5 beats and 16 steps give 8 beats.
    return stepGridEnabled ? beats * (double) (stepGridSteps > 1 ? stepGridSteps : 1) : beats;
}

double tempoOrDefault (double bpm) noexcept
{
    // The finite test is needed because infinity would pass the comparison with 0.
    return std::isfinite (bpm) && bpm > 0.0 ? bpm : kDefaultTempoBpm;
}
} // namespace OMBRIX::Envelopes
