/*
    The constant tables of the Bioformant organism: its 17 parameters, the
    eight species (a tract shape and its voice scalars) and the nine vowel
    paths that the morph position walks along.
*/
#pragma once

#include "engine/generators/KeyedParameters.h"

#include <array>

namespace OMBRIX::Generators::Bioformant
{
constexpr int kNumParameters = 17;

/** The parameters in id order. */
const std::array<KeyedParameterSpec, kNumParameters>& parameterTable() noexcept;

/** The tract sections from the glottis (0) to the lips (15). */
constexpr int kTractSections = 16;

/** A species: its tract shape and the scalars that colour its voice. */
struct SpeciesRow
{
    const char* name;
    std::array<float, kTractSections> area;
    float lengthScale;
    float nasalBias;
    float brightnessBias;
    float tissueBias;
    float profileRipple;
    float upperFormantSpacing;
    float lipScale;
    float exciterRipple;
    float formantQ;
    float nasalStrength;
    float tractMixBias;
    float breathCentre;
    float shaperDrive;
    float levelTrim;
};

constexpr int kNumSpecies = 8;

/** Species 0..7 (the index is clamped). */
const SpeciesRow& speciesRow (int index) noexcept;

/** Four vowel components: c0 drives the second formant, c1 the third, c2 the first, c3 the aperture. */
using Vowel = std::array<float, 4>;

constexpr int kNumVowelPaths = 9;

/** The three vowels of path 0..8 (the index is clamped), walked from vowel 0 to vowel 2. */
const std::array<Vowel, 3>& vowelPath (int index) noexcept;

/** Paths 3, 4, 5 and 7 loop: their motion is periodic and their phase tracks close. */
bool isCyclicPath (int index) noexcept;
} // namespace OMBRIX::Generators::Bioformant
