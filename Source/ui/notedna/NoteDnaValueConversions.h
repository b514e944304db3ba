/*
    Conversions between a Note DNA target's plain values and the values a
    lock stores: an absolute lock keeps the value's 0..1 position in the
    target's range, a relative lock the offset -1..1 from the parent value
    (cutoff-like targets on the engine's cutoff curve), a discrete lock its
    index. They are the inverse of what the voices apply, so a value
    written through them is the value heard on the note. Stateless.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <cstdint>

namespace OMBRIX::UI
{
/** x clamped to the row's range, snapped to the interval on integer rows. */
float clampNoteDnaValue (const NoteDnaTargetInfo& row, float x);

/** The value a lock of mode (0 relative, 1 absolute) stores for plain value x on a parent value. */
float toNoteDnaLockValue (const NoteDnaTargetInfo& row, float parent, std::uint8_t mode, float x);
} // namespace OMBRIX::UI
