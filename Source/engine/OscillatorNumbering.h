/*
    The two ways the code names a main oscillator, each with one spelling,
    and the only place they are converted.

    - `int oscillator` is its number, 1 (A) or 2 (B): what the host ids
      ("OSC1_…"), the saved sound, the panels and the player call it.
    - `oscillatorIndex` is its place, 0 or 1, in the per-oscillator arrays
      of the engine and the processor.

    A per-oscillator array that code reaches by number is a PerOscillator,
    which converts on each access; nothing else writes "oscillator - 1".
    Wavetable catalogue slots count the same way: `slot` 1..4096 as saved
    and shown, a 0-based `slotIndex` into the tables.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cstddef>

namespace OMBRIX
{
constexpr bool isMainOscillator (int oscillator) noexcept
{
    return oscillator >= 1 && oscillator <= OMBRIX::kNumMainOscillators;
}

/** The array place of main oscillator 1 or 2. */
inline std::size_t indexOfOscillator (int oscillator) noexcept
{
    jassert (isMainOscillator (oscillator));
    return (std::size_t) (oscillator - 1);
}

/** The number (1 or 2) of the main oscillator at this array place. */
inline int oscillatorAt (std::size_t oscillatorIndex) noexcept
{
    jassert (oscillatorIndex < (std::size_t) OMBRIX::kNumMainOscillators);
    return (int) oscillatorIndex + 1;
}

/** "A" or "B", as the panels and menus label an oscillator. */
inline const char* oscillatorLetter (int oscillator) noexcept
{
    return oscillator == 2 ? "B" : "A";
}

/** The 0-based table place of catalogue slot 1..4096; a slot outside them (as a damaged file may
    name) gives a place outside the tables, which the tables refuse. */
constexpr int indexOfSlot (int slot) noexcept
{
    return slot - 1;
}

/** One T for each main oscillator, reached by the oscillator's number. */
template <typename T>
struct PerOscillator
{
    T& operator[] (int oscillator) noexcept { return items[indexOfOscillator (oscillator)]; }
    const T& operator[] (int oscillator) const noexcept { return items[indexOfOscillator (oscillator)]; }

    auto begin() noexcept { return items.begin(); }
    auto end() noexcept { return items.end(); }
    auto begin() const noexcept { return items.begin(); }
    auto end() const noexcept { return items.end(); }

    std::array<T, (std::size_t) OMBRIX::kNumMainOscillators> items {};
};
} // namespace OMBRIX
