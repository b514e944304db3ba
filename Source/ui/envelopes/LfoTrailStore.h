/*
    The history of values a random LFO (sample-and-hold or -glide) really
    produced, collected from the processor's telemetry ring of that LFO:
    the bins of the running cycle and an archive of the last seven cycles.
    Ring entries are read lock-free: an entry is taken only when its
    sequence count is even and the same before and after the read and it
    was written for the ring's current cycle; anything else waits for the
    next poll. Fixed size, no allocation while polling. Message thread.
*/
#pragma once

#include "engine/modulation/GlobalLfo.h"

#include <array>
#include <cstdint>
#include <vector>

namespace OMBRIX::UI
{
struct LfoTrail
{
    struct Bin
    {
        float value = 0.0f;
        bool filled = false;
        std::uint32_t cycleStamp = 0;
    };

    std::array<Bin, OMBRIX::Modulation::LfoTelemetryRing::kNumEntries> bins {};
    int filledCount = 0;
    std::uint32_t cycle = 0;
    float value = 0.0f; ///< the value held for the cycle
    bool valid = false;
};

class LfoTrailStore
{
public:
    static constexpr int kArchiveSize = 7;
    static constexpr int kMaxShownTrails = 6;

    /** Starts over when the shape or polarity changed since the last reset. */
    void resetIfModeChanged (int shape, bool bipolar) noexcept;

    /** Reads the ring (null: only the current phase is marked) into the running cycle's bins. */
    void poll (const OMBRIX::Modulation::LfoTelemetryRing* ring, float phase, float value, bool bipolar) noexcept;

    /** The archived cycles (oldest first) then the running one holding value; at most six. */
    std::vector<LfoTrail> collectTrails (float value) const;

    const LfoTrail& getCurrentTrail() const noexcept { return current; }

private:
    void clear() noexcept;

    LfoTrail current;
    std::array<LfoTrail, kArchiveSize> archive {};
    int archiveWriteIndex = 0;
    std::uint32_t lastCycle = 0;
    bool started = false;
    float lastValue = 0.0f;
    int lastShape = -1;
    bool lastBipolar = true;
};
} // namespace OMBRIX::UI
