#include "engine/oscillators/GrainStretch.h"

#include "engine/oscillators/GrainRunKernel.h"
#include "engine/oscillators/GrainWindows.h"
#include "engine/oscillators/SampleReads.h"

#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
/** A grain's state and constants for one stretch, held in locals: the output could alias the slot. */
struct Grain
{
    const float* window;
    double increment, step, regionStart, regionEnd, last;
    float length, amplitude, gainLeft, gainRight;
    bool stepUsable, forward;
    double position;
    int remaining;
};

// The fade over the last 5 ms of travel before the grain would leave the region.
float edgeGain (const Grain& g, double position, int remaining, double fadeSamples) noexcept
{
    if (remaining < 2 || ! g.stepUsable)
        return 1.0f;

    const auto d = g.forward ? g.regionEnd - position : position - g.regionStart;

    if (! std::isfinite (d) || d < 0.0)
        return 0.0f;

    if ((double) (remaining - 1) * g.step <= d)
        return 1.0f;

    if (g.step > d)
        return 0.0f;

    const auto s = (float) juce::jlimit (0.0, 1.0, d / g.step / fadeSamples);
    return s * s * (3.0f - 2.0f * s);
}

bool leavesRegion (const Grain& g, double position) noexcept
{
    return position < g.regionStart || position > g.regionEnd;
}

// One sample; false when the grain has ended.
bool renderOne (Grain& g, const GrainSource& source, float& left, float& right) noexcept
{
    if (g.remaining <= 0)
        return false;

    auto sL = 0.0f, sR = 0.0f;

    if (source.frames > 1)
    {
        // The clamped position is never negative, so truncation is its floor.
        const auto pos = std::isfinite (g.position) ? juce::jlimit (0.0, g.last, g.position) : 0.0;
        const auto i = (int) pos;
        const auto f = (float) (pos - (double) i);
        sL = readSampleCubic (source.left, source.frames, i, f);
        sR = source.right != source.left ? readSampleCubic (source.right, source.frames, i, f) : sL;
    }

    const auto phase = juce::jlimit (0.0f, 1.0f, 1.0f - (float) g.remaining / g.length);
    const auto w = readGrainWindow (g.window, phase);
    const auto edge = edgeGain (g, g.position, g.remaining, source.fadeSamples);

    --g.remaining;
    g.position += g.increment;

    const auto gain = edge * w * g.amplitude;
    left += gain * sL * g.gainLeft;
    right += gain * sR * g.gainRight;

    return ! (leavesRegion (g, g.position) || g.remaining <= 0);
}

// Four samples side by side, where none of them needs the careful read, a clamp or an end of the grain
// before the fourth; false (nothing changed) otherwise.
bool renderFour (Grain& g, const GrainSource& source, float* left, float* right, bool& ended) noexcept
{
    if (g.remaining < 5 || source.frames < 4)
        return false;

    alignas (16) int frame[4];
    alignas (16) float fraction[4], edge[4];
    auto position = g.position;

    for (int k = 0; k < 4; ++k)
    {
        if (! (position >= 0.0 && position <= g.last))
            return false;

        const auto i = (int) position;

        if (i < 1 || i + 2 >= source.frames)
            return false;

        frame[k] = i;
        fraction[k] = (float) (position - (double) i);
        edge[k] = edgeGain (g, position, g.remaining - k, source.fadeSamples);
        position += g.increment;

        if (k < 3 && leavesRegion (g, position))
            return false;
    }

    using Kernels::F4;
    const auto t = F4::load (fraction);
    F4 sL, sR;

    if (! Kernels::readLanes (source.left, frame, t, sL))
        return false;

    if (source.right != source.left)
    {
        if (! Kernels::readLanes (source.right, frame, t, sR))
            return false;
    }
    else
    {
        sR = sL;
    }

    const auto window = Kernels::windowLanes<F4> (g.window, g.remaining, g.length, (float) kGrainWindowTableSize);
    Kernels::addLanes (F4::load (edge) * window, g.amplitude, g.gainLeft, g.gainRight, sL, sR, left, right);
    g.remaining -= 4;
    g.position = position;
    ended = leavesRegion (g, position);
    return true;
}

// Samples, a multiple of four up to `available`, that renderRun may take in one go (Kernels::runFits).
int runLength (const Grain& g, const GrainSource& source, int available) noexcept
{
    const auto n = juce::jmin (available, g.remaining - 1) & ~3;
    return Kernels::runFits (g.position, g.increment, g.remaining, g.regionStart, g.regionEnd, source.frames, source.fadeSamples, n) ? n
                                                                                                                                     : 0;
}

// runLength's samples as renderFour gives them with every check passing and an edge gain of 1: eight at
// a time in AVX registers where the processor has them, the rest four at a time. Stops before a group
// whose read is not finite; returns the samples rendered.
int renderRun (Grain& g, const GrainSource& source, float* left, float* right, int count) noexcept
{
    GrainRunArgs run { source.left, source.right, source.frames, g.window, left, right, count, g.position, g.increment, g.remaining,
                       g.length, g.amplitude, g.gainLeft, g.gainRight, (float) kGrainWindowTableSize };
    auto done = source.wide ? renderGrainRunAvx2 (run) : 0;
    run.outLeft += done;
    run.outRight += done;
    run.count -= done;
    done += Kernels::renderGrainRunOf<Kernels::F4> (run);
    g.position = run.position;
    g.remaining = run.remaining;
    return done;
}
} // namespace

void renderGrainStretch (GrainSlot& slot, const GrainSource& source, float* left, float* right, int begin, int end) noexcept
{
    Grain g;
    g.window = source.windows[(size_t) (slot.window >= 0 && slot.window < kNumGrainWindows ? slot.window : 0)];
    g.increment = slot.increment;
    g.step = std::abs (slot.increment);
    g.stepUsable = slot.increment != 0.0 && std::isfinite (slot.increment);
    g.forward = slot.increment > 0.0;
    g.regionStart = slot.regionStart;
    g.regionEnd = slot.regionEnd;
    g.last = (double) (source.frames - 1);
    g.length = (float) juce::jmax (slot.length, 1);
    g.amplitude = slot.amplitude;
    g.gainLeft = slot.gainLeft;
    g.gainRight = slot.gainRight;
    g.position = slot.position;
    g.remaining = slot.remaining;

    const auto startRemaining = g.remaining;
    auto active = true;

    for (int n = begin; n < end && active;)
    {
        auto ended = false;

        if (const auto run = runLength (g, source, end - n); run > 0)
        {
            // A read that is not finite stops the run; the group that has it takes the checked path.
            const auto done = renderRun (g, source, left + n, right + n, run);
            n += done;

            if (done == run)
            {
                active = ! leavesRegion (g, g.position);
                continue;
            }
        }

        if (n + 4 <= end && renderFour (g, source, left + n, right + n, ended))
        {
            n += 4;
            active = ! ended;
            continue;
        }

        active = renderOne (g, source, left[n], right[n]);
        ++n;
    }

    slot.age += startRemaining - g.remaining;
    slot.remaining = g.remaining;
    slot.position = g.position;
    slot.active = active;
    slot.runsFor = 0;
}

int samplesSureToSound (const GrainSlot& slot) noexcept
{
    const auto increment = slot.increment, position = slot.position;

    if (! slot.active || slot.remaining <= 1 || increment == 0.0 || ! std::isfinite (increment) || ! std::isfinite (position)
        || position < slot.regionStart || position > slot.regionEnd)
        return 0;

    // A frame's margin covers the rounding the positions gather over a grain, as runLength's does.
    const auto room = increment > 0.0 ? slot.regionEnd - 1.0 - position : position - (slot.regionStart + 1.0);

    if (! (room >= 0.0))
        return 0;

    return (int) juce::jmin ((double) (slot.remaining - 1), std::floor (room / std::abs (increment)));
}

int renderGrainStretches (GrainSlot* slots, int count, const GrainSource& source, float* left, float* right, int begin, int end,
                          const GrainEntry* entries, int entryCount) noexcept
{
    const auto length = end - begin;
    auto entry = 0, ended = 0;

    // A whole run ends a frame or more inside the region, so a grain ends only in the one-by-one render.
    const auto renderOneByOne = [&] (GrainSlot& slot, int from)
    {
        renderGrainStretch (slot, source, left, right, from, end);
        ended += slot.active ? 0 : 1;
    };

    if (length <= 0 || length % 8 != 0)
    {
        for (int k = 0; k < count; ++k)
        {
            auto from = begin;

            if (entry < entryCount && entries[entry].slot == k)
                from = entries[entry++].start;

            if (slots[k].active)
                renderOneByOne (slots[k], from);
        }

        return ended;
    }

    GrainBatch batch { slots, count,
                       source.left, source.right,
                       source.frames, source.fadeSamples,
                       source.windows.data(),
                       (int) source.windows.size(), (float) kGrainWindowTableSize,
                       source.windowRamp, source.rampLength,
                       source.rampWindow, left + begin,
                       right + begin,
                       length };

    for (int k = 0; k < count;)
    {
        // The batch stops before the next entered grain, which sounds over only part of the stretch.
        batch.count = entry < entryCount ? entries[entry].slot : count;
        const auto stop = source.wide ? renderGrainBatchAvx2 (batch, k) : Kernels::renderGrainBatchOf<Kernels::F4> (batch, k);

        if (stop.slot < batch.count)
        {
            // The grain the batch left: the rest of its stretch takes the careful render.
            renderOneByOne (slots[stop.slot], begin + stop.done);
            k = stop.slot + 1;
            continue;
        }

        if (batch.count >= count)
            break;

        if (slots[batch.count].active)
            renderOneByOne (slots[batch.count], entries[entry].start);

        k = entries[entry++].slot + 1;
    }

    return ended;
}
} // namespace OMBRIX::Oscillators
