/*
 * Gathers a random LFO's values bin by bin and hands them out as trails to draw. Each poll first
 * files the running trail in a circular archive if the ring's cycle has changed, then copies the
 * ring's entries of that cycle, and last marks the bin under the current phase. The mode check
 * belongs before the poll, since a change of shape or polarity empties what has been gathered.
 */
#include "ui/envelopes/LfoTrailStore.h"

#include "ui/envelopes/LfoShapeMath.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
void LfoTrailStore::clear() noexcept
{
    current = {};
    archive = {};
    archiveWriteIndex = 0;
    lastCycle = 0;
    started = false;
    lastValue = 0.0f;
}

// Stored values were clamped to the old polarity's range, so they can't be mixed with new ones.
// The initial lastShape of -1 matches no LfoShape.
void LfoTrailStore::resetIfModeChanged (int shape, bool bipolar) noexcept
{
    if (shape == lastShape && bipolar == lastBipolar)
        return;

    lastShape = shape;
    lastBipolar = bipolar;
    clear();
}

void LfoTrailStore::poll (const LfoTelemetryRing* ring, float phase, float value, bool bipolar) noexcept
{
    phase = wrapLfoPhase (phase);
    lastValue = clampLfoValue (value, bipolar);

    if (ring == nullptr)
    {
        if (! started)
        {
            started = true;
            lastCycle = 0;
            current = {};
        }
    }
    else
    {
        // Read once, so that the whole pass compares stamps with the same cycle even if the audio
        // thread moves on meanwhile.
        const auto cycle = ring->cycleCount.load (std::memory_order_acquire);

        if (! started)
        {
            started = true;
            lastCycle = cycle;
            current = {};
        }
        else if (cycle != lastCycle)
        {
            // However many cycles went by between two polls, one trail is archived, under the
            // number of the cycle last seen.
            if (current.filledCount > 0)
            {
                auto& slot = archive[(size_t) archiveWriteIndex];
                slot = current;
                slot.valid = true;
                slot.cycle = lastCycle;
                slot.value = lastValue;
                archiveWriteIndex = (archiveWriteIndex + 1) % kArchiveSize;
            }

            current = {};
            lastCycle = cycle;
        }

        for (size_t k = 0; k < ring->entries.size(); ++k)
        {
            const auto& entry = ring->entries[k];
            const auto before = entry.sequence.load (std::memory_order_acquire);

            // An odd count marks a write in progress.
            if ((before & 1u) != 0)
                continue;

            const auto stamp = entry.cycle.load (std::memory_order_relaxed);
            const auto entryValue = entry.value.load (std::memory_order_relaxed);
            // Keeps the two relaxed reads above from sinking below the second sequence read, which
            // could otherwise miss a write that overlapped them.
            std::atomic_thread_fence (std::memory_order_acquire);
            const auto after = entry.sequence.load (std::memory_order_relaxed);

            if (before != after || stamp != cycle)
                continue;

            auto& bin = current.bins[k];

            // Counts distinct bins, so reading the same entry again on a later poll adds nothing.
            if (! bin.filled)
                ++current.filledCount;

            bin.value = clampLfoValue (entryValue, bipolar);
            bin.filled = true;
            bin.cycleStamp = stamp;
        }
    }

    // A phase of exactly 1 would index one past the end; the clamp puts it in the last bin.
    auto& bin = current.bins[(size_t) std::clamp ((int) std::floor (phase * (float) LfoTelemetryRing::kNumEntries), 0, LfoTelemetryRing::kNumEntries - 1)];

    if (! bin.filled)
    {
        bin.filled = true;
        ++current.filledCount;
    }

    bin.value = lastValue;
    bin.cycleStamp = 0;
}

std::vector<LfoTrail> LfoTrailStore::collectTrails (float value) const
{
    std::vector<LfoTrail> trails;

    // The write index points at the oldest slot once the archive is full: after nine archived
    // cycles it is 2, and the order is 2 to 6, then 0 and 1. Before that, the unused slots are
    // skipped.
    for (int i = 0; i < kArchiveSize; ++i)
        if (const auto& slot = archive[(size_t) ((archiveWriteIndex + i) % kArchiveSize)]; slot.valid)
            trails.push_back (slot);

    auto running = current;
    running.cycle = lastCycle;
    running.valid = true;
    running.value = value;
    trails.push_back (running);

    // With a full archive there are eight trails, and the two oldest go.
    if (trails.size() > (size_t) kMaxShownTrails)
        trails.erase (trails.begin(), trails.end() - kMaxShownTrails);

    return trails;
}
} // namespace OMBRIX::UI
