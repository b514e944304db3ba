/*
    The values the analog classics write, by recipe kind (columns 1 to 9 of
    AnalogRecipeKind) and variation (0 to 3, the candidate's attempt index
    modulo 4), in the approved parameters' own units: wave 0 saw, 1 square,
    2 sine, 3 triangle; glide in milliseconds; envelope times in seconds;
    cutoff in hertz; fine tune in cents.

    The full table builds a whole patch, in write order: the voice rows,
    then the arguments of the unison bundle and those of the effects bundle.
    Three prompt cues replace full-table values (mono: voices and glide of
    the saw, pulse and dual-saw leads; delay and reverb: the sends). The
    targeted table changes only the parameters that carry a recipe's
    character, for a candidate that reshapes the loaded patch.

    Constant data; any thread.
*/
#pragma once

#include "intent/compiler/AnalogRecipeSelector.h"

#include <array>
#include <cmath>
#include <limits>
#include <vector>

namespace ombrix::intent
{
/** One parameter's values for variations 0..3; not a number where the recipe writes nothing. */
using AnalogCell = std::array<float, 4>;

inline constexpr float kNotWritten = std::numeric_limits<float>::quiet_NaN();

inline bool isWritten (float value) noexcept
{
    return ! std::isnan (value);
}

/** A parameter's cells for kinds 1..9 (index kind - 1). */
struct AnalogRow
{
    const char* id;
    std::array<AnalogCell, 9> byKind;

    float value (AnalogRecipeKind kind, int variation) const noexcept { return byKind[(size_t) kind - 1][(size_t) variation]; }
};

/** VOICES to FILTER1_ENV_AMOUNT, in write order. */
const std::array<AnalogRow, 19>& analogVoiceRows() noexcept;

/** The unison bundle's arguments: oscillator-1 and -2 voices, detune, spread, drift, blend, phase randomness. */
const std::array<AnalogRow, 7>& analogUnisonRows() noexcept;

/** The effects bundle's arguments: chorus mix, rate and depth, reverb and delay mix, distortion drive and mix,
    filter drive. */
const std::array<AnalogRow, 8>& analogFxRows() noexcept;

/** The cue overrides of the full table: GLIDE_TIME under the mono cue (kinds 4, 5, 9), DELAY_MIX under the
    delay cue and REVERB_MIX under the reverb cue; not written where the kind keeps its table value. */
const AnalogRow& analogMonoGlideRow() noexcept;
const AnalogRow& analogDelayCueRow() noexcept;
const AnalogRow& analogReverbCueRow() noexcept;

/** One write of the targeted table; atLeast: never lowers the value already in the patch. */
struct AnalogTargetedWrite
{
    const char* id;
    AnalogCell values;
    bool atLeast = false;
};

/** The targeted table's writes for a kind, in order; empty for kind none. */
const std::vector<AnalogTargetedWrite>& analogTargetedWrites (AnalogRecipeKind kind);
} // namespace ombrix::intent
