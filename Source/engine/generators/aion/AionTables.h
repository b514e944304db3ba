/*
    The constant tables of the AION engine: its 22 parameters and its nine
    worlds, each a row of spectral constants plus character weights and three
    gains that the later stages read.
*/
#pragma once

#include "engine/generators/KeyedParameters.h"

#include <array>

namespace OMBRIX::Generators::Aion
{
constexpr int kNumParameters = 22;

enum ParameterId
{
    worldTypeId = 0,
    latentComplexityId,
    morphogenesisId,
    harmonicGravityId,
    inharmonicPressureId,
    spectralFertilityId,
    transportTensionId,
    phaseLawId,
    phaseTopologyId,
    bodyResonanceId,
    stochasticMatterId,
    chaosTemperatureId,
    perceptualFocusId,
    brightnessId,
    zCoherenceId,
    edgeSurgeryId,
    normModeId,
    genomeVariantId,
    spectralCeilingId,
    lowBandAnchorId,
    transportModeId,
    projectionSafetyId
};

/** The parameters in id order. */
const std::array<KeyedParameterSpec, kNumParameters>& parameterTable() noexcept;

constexpr int kNumWorlds = 9;

/** One world's spectral constants (columns c1..c12). */
struct WorldRow
{
    const char* name;
    float harmonicGain;       ///< c1
    float inharmonicGain;     ///< c2
    float textureRate;        ///< c3
    float noiseGain;          ///< c4
    float shimmerGain;        ///< c5
    float formantGain;        ///< c6
    float driftRate;          ///< c7
    float anchorFloor;        ///< c8
    float ceilingScale;       ///< c9
    float fundamentalFloor;   ///< c10
    float crestBase;          ///< c11, a crest-factor target
    int defaultTransportMode; ///< c12, 1..3
};

/** One world's character weights (one per world 0..7) and gains. */
struct WorldCharacter
{
    std::array<float, 8> character;
    float phaseCoupling;
    float maskGain;
    float floorGain;
};

/** World 0..8 (the index is clamped). */
const WorldRow& worldRow (int world) noexcept;
const WorldCharacter& worldCharacter (int world) noexcept;
} // namespace OMBRIX::Generators::Aion
