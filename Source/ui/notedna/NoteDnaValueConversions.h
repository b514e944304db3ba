/*
    Conversions between a Note DNA target's plain values and the values a
    lock stores: an absolute lock keeps the value's 0..1 position in the
    target's range, a relative lock the offset -1..1 from the parent value
    (cutoff-like targets on the engine's cutoff curve), a discrete lock its
    index. They are the inverse of what the voices apply, so a value
    written through them is the value heard on the note. Also the display
    text of a discrete index. Stateless.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <cstdint>

namespace juce
{
class AudioProcessorParameter;
}

namespace OMBRIX::UI
{
/** x clamped to the row's range, snapped to the interval on integer rows (halves away from zero). */
float clampNoteDnaValue (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, float x);

/** A value the row can hold: on discrete rows the nearest index (halves to even) within its
    bounds, otherwise clampNoteDnaValue. */
float snapNoteDnaValue (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, float x);

/** The value's position 0..1 in the row: the index's place between the discrete bounds, or the
    range's position of the clamped value. */
float normaliseNoteDnaValue (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, float x);

/** The value a lock of mode (0 relative, 1 absolute) stores for plain value x on a parent value. */
float toNoteDnaLockValue (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, float parent, std::uint8_t mode, float x);

/** The name of a discrete index: the unison mode and filter character names (the latter by the
    filter's type, when it holds a whole type), else the parameter's own text, else the number. */
juce::String noteDnaDiscreteValueText (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row, int index,
                                       const juce::AudioProcessorParameter* parameter, float filterType);
} // namespace OMBRIX::UI
