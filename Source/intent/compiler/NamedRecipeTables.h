/*
    The named recipes of the Create lane, as rows of target values: seventy
    synthesizer archetypes, tried first, and thirty-seven acoustic or
    electric instruments, tried when no archetype matched. A row matches
    when the prompt's keywords hold its keyword. A negative value, and
    unison voices of 0 or fewer, leave that parameter alone.

    Values are in the rows' own units (cutoff, envelope amount, glide and
    FM amount 0..1); the writer converts them to the parameters' units.

    Constant data; any thread.
*/
#pragma once

#include <array>

namespace ombrix::intent
{
/** A value the row leaves alone. */
inline constexpr float kNotSet = -1.0f;

struct ArchetypeRecipe
{
    const char* keyword;
    int slot1, slot2;
    float attack, decay, sustain, release;
    float cutoff, resonance, drive, envAmount;
    float subLevel, glide, fmAmount;
    int unisonVoices;
    float unisonDetune, unisonSpread;
    float chorusMix, delayMix, reverbMix, noiseLevel;
    float formantWarpAmount; ///< a warp amount that comes with warp mode 6
    float distMix;
    int arp;
    int warpMode;
    float warpAmount;
    int soundType; ///< SoundType's number
};

struct InstrumentRecipe
{
    const char* keyword;
    int slot1, slot2;
    float attack, decay, sustain, release;
    float cutoff, resonance, drive, envAmount;
    float chorusMix, reverbMix, delayMix, fmAmount;
    int soundType; ///< SoundType's number
};

/** The 70 archetype rows, in the order they are tried. */
const std::array<ArchetypeRecipe, 70>& archetypeRecipes() noexcept;

/** The 37 instrument rows, in the order they are tried. */
const std::array<InstrumentRecipe, 37>& instrumentRecipes() noexcept;
} // namespace ombrix::intent
