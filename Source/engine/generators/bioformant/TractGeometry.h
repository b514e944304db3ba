/*
    The vocal tract of one Bioformant frame. For a position x along the table
    the frame state gathers the drives that the vowel path, the Z migration
    motion and the parameters give; the area profile shapes 16 tract sections
    from the species' shape; its statistics measure the reflections between
    sections; and the formant set places up to eight formants (and the nasal
    poles and zeros) in harmonic numbers of a 2048-sample cycle. All four are
    pure functions of the inputs and the genome hash.
*/
#pragma once

#include "engine/generators/bioformant/OrganismInputs.h"

namespace OMBRIX::Generators::Bioformant
{
struct OrganismFrameState
{
    float f2Drive = 0.0f;
    float f3Drive = 0.0f;
    float f4Drive = 0.0f;
    float constrictionPosition = 0.0f; ///< along the tract, 0 glottis .. 1 lips
    float constrictionDepth = 0.0f;
    float apertureDrive = 0.0f;
    float f1Drive = 0.0f;
    float nasalDrive = 0.0f;
    float brightnessDrive = 0.0f;
    float tissueDrive = 0.0f; ///< the ten drives above lie in [0, 1]
    float lengthScale = 1.0f;
    float ripple = 0.0f;
};

struct TractAreaProfile
{
    std::array<float, kTractSections> area {}; ///< each in [0.035, 2.5], section 0 at the glottis
    float lipOpening = 0.45f;                  ///< in [0.1, 1.4]
    float lengthScale = 1.0f;
};

struct TractProfileStats
{
    std::array<float, kTractSections - 1> reflection {}; ///< each in [-0.92, 0.92]
    float constrictionEnergy = 0.0f;
    float reflectionCentroid = 0.0f;
    float minArea = 2.5f;
    float minAreaPosition = 0.5f;
    float areaCentroid = 0.0f;
    float areaSpread = 0.0f;
    float lipRatio = 1.0f;
    float tension = 0.0f;
};

/** A resonance: centre in harmonic numbers (1..900), quality factor and gain in dB. */
struct Resonance
{
    float centre = 0.0f;
    float q = 6.0f;
    float gainDb = 0.0f;
};

struct FormantSet
{
    std::array<Resonance, 8> formants {};
    int formantCount = 0;
    std::array<Resonance, 2> poles {};
    int poleCount = 0;
    std::array<Resonance, 3> zeros {};
    int zeroCount = 0;
    float breathBlend = 0.0f;
    float lipOpening = 0.45f;
};

/** The four records of one frame. */
struct FrameGeometry
{
    OrganismFrameState state;
    TractAreaProfile profile;
    TractProfileStats stats;
    FormantSet formants;
};

OrganismFrameState computeFrameState (const OrganismInputs& in, float x) noexcept;
TractAreaProfile buildAreaProfile (const OrganismInputs& in, const OrganismFrameState& state) noexcept;
TractProfileStats analyseAreaProfile (const TractAreaProfile& profile, const OrganismFrameState& state) noexcept;
FormantSet buildFormantSet (const OrganismInputs& in, const TractAreaProfile& profile,
                            const OrganismFrameState& state, const TractProfileStats& stats) noexcept;

/** All four records for the table position x (frame f sits at f / 63). */
FrameGeometry computeFrameGeometry (const OrganismInputs& in, float x) noexcept;
} // namespace OMBRIX::Generators::Bioformant
