/*
    What one write of a pass did, so that a pass reports only what actually
    happened: a caller that needs several writes to land (a modulation
    route's source, destination and depth, a recipe's two engines) claims
    the whole only when each landed.

    Plain values; any thread.
*/
#pragma once

namespace ombrix::intent
{
enum class GatedWrite
{
    written,   ///< the parameter now holds the new value, with a change line
    unchanged, ///< the parameter already held the value
    skipped,   ///< suppressed, outside the plan's families or owned by the plan's FX: nothing of the caller's written
    refused    ///< the approved write gate refused the id or the value
};

/** True when the value the caller asked for is now in the tree (written or already equal). */
inline bool landed (GatedWrite result) noexcept
{
    return result == GatedWrite::written || result == GatedWrite::unchanged;
}

/** A gate write's outcome from its answer and the report's change count before and after it. */
inline GatedWrite gateOutcome (bool accepted, int changesBefore, int changesAfter) noexcept
{
    if (! accepted)
        return GatedWrite::refused;

    return changesAfter > changesBefore ? GatedWrite::written : GatedWrite::unchanged;
}
} // namespace ombrix::intent
