/*
    The reader of a value the user types into the Note DNA page's value
    entry: a number in the target's native units, with an optional unit
    suffix (Hz, kHz, ms, s, st, ct, x, x/s, /s, %) that scales it to the
    units the target stores - seconds for time targets, milliseconds for
    the others, hertz for frequencies, a fraction for a percentage of a
    range within -1..1. The result is a value the target can hold (clamped
    to its range, snapped where the target is stepped). Stateless.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace OMBRIX::UI
{
/** The plain value typed for the row, or nothing when the text is no number in a unit it accepts.
    Decimal commas read as points; the number itself is read in the C locale and must be finite. */
std::optional<float> parseNoteDnaValueEntry (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, const juce::String& text);
} // namespace OMBRIX::UI
