/*
 * Decides which modulation routes a voice evaluates and rewrites a copy of the routes with one
 * note's locks. A route leads to a plain destination, to a grain destination or to the depth of
 * another slot, and a nonzero grain destination takes precedence over the plain one. Locks are
 * applied in two passes, since a depth destination can be judged only once the slot it names has
 * its final source and destination. Locks with unusable values are ignored, leaving that part of
 * the route as it was.
 */
#include "engine/notedna/NoteDnaRouteLocks.h"

using namespace OMBRIX;

namespace OMBRIX::NoteDNA
{
namespace
{
// Destination 191 + n names the depth of slot n, so 196 means slot 5; the span must match
// kNumRouteSlots, because the difference indexes the slot arrays.
constexpr int kFirstRouteDepth = 191;
constexpr int kLastRouteDepth = 222;

bool isRouteDepth (int destination) noexcept
{
    return destination >= kFirstRouteDepth && destination <= kLastRouteDepth;
}

bool hasGrainDestinationOnAnOscillator (const ModulationSlot& slot) noexcept
{
    return slot.grainDst >= 1 && slot.grainDst <= 18;
}

/** The note's lock on a target as a choice index, when it has one. */
bool lockedChoice (const NoteDnaNoteLocks& locks, int target, int& value) noexcept
{
    if (const auto* lock = locks.find (target))
    {
        value = lock->getIndex();
        return true;
    }

    return false;
}
} // namespace

bool isVoiceModulationDestination (int d) noexcept
{
    return (d >= 1 && d <= 40) || (d >= 73 && d <= 111) || (d >= 120 && d <= 128) || (d >= 183 && d <= 190);
}

bool isNoteDnaRouteDestination (int d) noexcept
{
    return d == 0 || isVoiceModulationDestination (d) || isRouteDepth (d);
}

bool isNoteModulationSource (int source) noexcept
{
    return (source >= 1 && source <= 23) || source == 25;
}

// Each kind of target occupies 32 consecutive ids, one per slot, so MOD1_DST + 4 gives slot 4.
int modulationSlotOfNoteDnaTarget (int t) noexcept
{
    if (t >= MOD1_SRC && t < MOD1_SRC + kNumRouteSlots)
        return t - MOD1_SRC;
    if (t >= MOD1_DST && t < MOD1_DST + kNumRouteSlots)
        return t - MOD1_DST;
    if (t >= MOD1_GRAIN_DST && t < MOD1_GRAIN_DST + kNumRouteSlots)
        return t - MOD1_GRAIN_DST;
    if (t >= MOD1_DEPTH && t < MOD1_DEPTH + kNumRouteSlots)
        return t - MOD1_DEPTH;
    return -1;
}

// The grain ranges split by oscillator, 1..9 for the first and 10..18 for the second, and count
// only while that oscillator is granular. Depth destinations give false here, unlike in
// isVoiceLevelSlot.
bool isVoiceLevelRoute (const ModulationSlot& r, bool osc1Granular, bool osc2Granular) noexcept
{
    if (! isNoteModulationSource (r.src) || r.lane >= 0)
        return false;

    if (r.grainDst == 0)
        return isVoiceModulationDestination (r.dst);
    if (r.grainDst >= 1 && r.grainDst <= 9)
        return osc1Granular;
    if (r.grainDst >= 10 && r.grainDst <= 18)
        return osc2Granular;
    return false;
}

bool isVoiceLevelSlot (const RouteSlots& slots, int k) noexcept
{
    if (k < 0 || k >= kNumRouteSlots || slots[(size_t) k].lane >= 0)
        return false;

    const auto& slot = slots[(size_t) k];

    if (slot.grainDst != 0)
        return hasGrainDestinationOnAnOscillator (slot);

    // The slot's own source is not tested, and an empty destination qualifies, so a note's locks
    // can give an unused slot a route.
    if (slot.dst == 0 || isVoiceModulationDestination (slot.dst))
        return true;

    // A depth route counts if the slot it names is another one that ends on a voice or grain
    // destination itself. The reference is followed one step only, so chains of depths do not
    // qualify.
    if (isRouteDepth (slot.dst) && slot.dst - kFirstRouteDepth != k)
    {
        const auto& named = slots[(size_t) (slot.dst - kFirstRouteDepth)];
        return isNoteModulationSource (named.src) && named.lane < 0
               && (hasGrainDestinationOnAnOscillator (named) || (named.grainDst == 0 && isVoiceModulationDestination (named.dst)));
    }

    return false;
}

RouteSlots applyNoteDnaRouteLocks (const RouteSlots& in, const NoteDnaNoteLocks& locks) noexcept
{
    auto out = in;
    std::array<int, kNumRouteSlots> depthTarget;
    depthTarget.fill (-1);
    std::array<bool, kNumRouteSlots> eligible {};

    for (int k = 0; k < kNumRouteSlots; ++k)
        eligible[(size_t) k] = isVoiceLevelSlot (in, k);

    for (int k = 0; k < kNumRouteSlots; ++k)
    {
        if (! eligible[(size_t) k])
            continue;

        auto& slot = out[(size_t) k];
        int value = 0;

        if (lockedChoice (locks, MOD1_SRC + k, value) && value >= 0 && value <= 25 && value != 24)
            slot.src = value;

        if (lockedChoice (locks, MOD1_DST + k, value) && isNoteDnaRouteDestination (value))
        {
            if (isRouteDepth (value))
            {
                // Held back for the second pass, because the named slot may come later in this
                // loop and still change.
                depthTarget[(size_t) k] = value;
            }
            else
            {
                slot.dst = value;
                // Clearing the grain destination is needed for the new destination to take effect,
                // as a nonzero one would win.
                slot.grainDst = 0;
                slot.lane = -1;
            }
        }

        if (lockedChoice (locks, MOD1_GRAIN_DST + k, value) && value >= 0 && value <= 18)
        {
            slot.grainDst = value;

            // A grain lock wins over a depth lock of the same slot.
            if (value != 0)
            {
                slot.dst = 0;
                slot.lane = -1;
                depthTarget[(size_t) k] = -1;
            }
        }
    }

    for (int k = 0; k < kNumRouteSlots; ++k)
    {
        const auto d = depthTarget[(size_t) k];

        if (d < 0)
            continue;

        const auto j = d - kFirstRouteDepth;

        // The referenced slot is itself being redirected to a depth, or names this one.
        if (depthTarget[(size_t) j] >= 0 || j == k)
            continue;

        // Read from out, so the named slot is judged with this note's locks already applied.
        const auto& q = out[(size_t) j];

        if (isNoteModulationSource (q.src) && (hasGrainDestinationOnAnOscillator (q) || isVoiceModulationDestination (q.dst)))
        {
            out[(size_t) k].dst = d;
            out[(size_t) k].grainDst = 0;
            out[(size_t) k].lane = -1;
        }
    }

    return out;
}
} // namespace OMBRIX::NoteDNA
