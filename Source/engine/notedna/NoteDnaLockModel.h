/*
    The lock model's free functions: reading a lock's mode and strict
    integers from a tree, the value rules, the mapping between a discrete
    row's choice index and 0..1, and applyNoteDnaLock, which gives the value
    a parameter takes under a lock. None keeps state; any thread may call
    them (the voices call applyNoteDnaLock on the audio thread).
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace OMBRIX::NoteDNA
{
/** "rel" gives mode 0, "abs" mode 1; any other text fails. */
bool parseNoteDnaLockMode (const juce::String& text, std::uint8_t& mode) noexcept;

/** Accepts an int or 64-bit int that fits 32 bits, or a text of an optional "-" and decimal digits within 32 bits. */
bool readStrictInt (const juce::var& value, int& result);

/** The value is finite and within 0..1 (absolute, mode 1) or -1..1 (relative, mode 0). */
bool isValidNoteDnaLockValue (std::uint8_t mode, float value) noexcept;

/** The normalised mirror 0..1 of a discrete row's choice index. */
float noteDnaDiscreteToNormalised (const NoteDnaTargetInfo& row, int index) noexcept;

/** The choice index a normalised position 0..1 names on a discrete row (ties to even). */
int noteDnaDiscreteIndexFromNormalised (const NoteDnaTargetInfo& row, float normalised) noexcept;

/** The value a parameter with plain value base takes under a lock of mode and value on the row. */
float applyNoteDnaLock (const NoteDnaTargetInfo& row, float base, std::uint8_t mode, float value) noexcept;
} // namespace OMBRIX::NoteDNA
