/*
 * Holds the constant data that AION starts from: the parameter list, and for each world a row of
 * synthesis gains and a character record. The three accessors return references to static tables,
 * so nothing is copied or allocated and the references stay valid for the whole run. World lookups
 * limit their index, while the parameter table is handed out whole. The two world tables share one
 * order, so a world's number must mean the same row in both.
 */
#include "engine/generators/aion/AionTables.h"

#include <algorithm>

namespace OMBRIX::Generators::Aion
{
// The first number in each row equals the row's position, so a parameter can be found by its id as
// an index. Rows must not be reordered or removed without keeping the two in step.
const std::array<KeyedParameterSpec, kNumParameters>& parameterTable() noexcept
{
    // Each row gives id, key, display name, lowest, highest and default value. The final flag is
    // true for the three parameters that choose among whole numbers, such as the world with its
    // range 0..8 and default 3.
    static constexpr std::array<KeyedParameterSpec, kNumParameters> rows { {
        { 0, "aion.worldType", "AION World", 0.0f, 8.0f, 3.0f, true },
        { 1, "aion.latentComplexity", "Latent Complexity", 0.0f, 1.0f, 0.62f, false },
        { 2, "aion.morphogenesis", "Morphogenesis", 0.0f, 1.0f, 0.55f, false },
        { 3, "aion.harmonicGravity", "Harmonic Gravity", 0.0f, 1.0f, 0.58f, false },
        { 4, "aion.inharmonicPressure", "Inharmonic Pressure", 0.0f, 1.0f, 0.36f, false },
        { 5, "aion.spectralFertility", "Spectral Fertility", 0.0f, 1.0f, 0.52f, false },
        { 6, "aion.transportTension", "Transport Tension", 0.0f, 1.0f, 0.70f, false },
        { 7, "aion.phaseLaw", "Phase Law", 0.0f, 5.0f, 3.0f, true },
        { 8, "aion.phaseTopology", "Phase Topology", 0.0f, 1.0f, 0.45f, false },
        { 9, "aion.bodyResonance", "Body Resonance", 0.0f, 1.0f, 0.48f, false },
        { 10, "aion.stochasticMatter", "Stochastic Matter", 0.0f, 1.0f, 0.20f, false },
        { 11, "aion.chaosTemperature", "Chaos Temperature", 0.0f, 1.0f, 0.28f, false },
        { 12, "aion.perceptualFocus", "Perceptual Focus", 0.0f, 1.0f, 0.66f, false },
        { 13, "aion.brightness", "Brightness", 0.0f, 1.0f, 0.56f, false },
        { 14, "aion.zCoherence", "Z Coherence", 0.0f, 1.0f, 0.80f, false },
        { 15, "aion.edgeSurgery", "Edge Intensity", 0.0f, 1.0f, 0.70f, false },
        { 16, "aion.normMode", "Norm Mode", 0.0f, 1.0f, 0.35f, false },
        { 17, "aion.genomeVariant", "Genome Variant", 0.0f, 1.0f, 0.314159f, false },
        { 18, "aion.spectralCeiling", "Spectral Ceiling", 0.0f, 1.0f, 0.62f, false },
        { 19, "aion.lowBandAnchor", "Low-Band Anchor", 0.0f, 1.0f, 0.72f, false },
        { 20, "aion.transportMode", "Transport Mode", 0.0f, 3.0f, 1.0f, true },
        { 21, "aion.projectionSafety", "Projection Safety", 0.0f, 1.0f, 0.90f, false },
    } };
    return rows;
}

// Looks up the gains that synthesiseMagnitudes and the other stages read through state.row.
const WorldRow& worldRow (int world) noexcept
{
    static constexpr std::array<WorldRow, kNumWorlds> rows { {
        { "Harmonic Lifeform", 1.06f, 0.14f, 0.22f, 0.055f, 0.16f, 0.48f, 0.38f, 0.90f, 0.58f, 0.65f, 5.0f, 1 },
        { "Quasicrystal Metal", 0.27f, 0.98f, 0.95f, 0.18f, 0.66f, 0.72f, 0.63f, 0.64f, 0.62f, 0.27f, 7.0f, 1 },
        { "Phase Predator", 0.86f, 0.54f, 0.48f, 0.095f, 0.94f, 0.34f, 0.72f, 0.97f, 0.54f, 0.53f, 7.3f, 1 },
        { "Alien Plasma", 0.61f, 0.66f, 0.65f, 0.24f, 0.58f, 0.61f, 0.90f, 0.75f, 0.66f, 0.43f, 6.1f, 1 },
        { "Dark Choir Alloy", 0.48f, 0.69f, 0.80f, 0.15f, 0.59f, 0.93f, 0.55f, 0.78f, 0.57f, 0.36f, 6.3f, 1 },
        { "Fractal Machinery", 0.46f, 0.73f, 0.68f, 0.36f, 0.72f, 0.42f, 0.78f, 0.66f, 0.58f, 0.34f, 6.8f, 2 },
        { "Liquid Neon", 0.90f, 0.21f, 0.35f, 0.045f, 0.23f, 0.55f, 0.62f, 0.87f, 0.74f, 0.58f, 4.7f, 1 },
        { "Membrane Starfield", 0.35f, 0.63f, 0.56f, 0.30f, 0.36f, 0.84f, 0.48f, 0.70f, 0.50f, 0.30f, 6.2f, 1 },
        { "Synthetic Mythos", 0.69f, 0.54f, 0.58f, 0.18f, 0.50f, 0.63f, 0.69f, 0.77f, 0.62f, 0.47f, 6.0f, 3 },
    } };
    // An index outside the table falls back to the nearest end: -1 gives the first world and 12
    // gives the last.
    return rows[(size_t) std::clamp (world, 0, kNumWorlds - 1)];
}

// Worlds 0..7 each fill the one slot that bears their own number. The slot values are weights that
// do not sum to 1: the first row holds 0.34 alone, and the mixed last row adds up to 1.08.
const WorldCharacter& worldCharacter (int world) noexcept
{
    // "Synthetic Mythos" has no character slot of its own: it mixes worlds 0, 3, 4 and 6.
    static constexpr std::array<WorldCharacter, kNumWorlds> rows { {
        { { 0.34f, 0, 0, 0, 0, 0, 0, 0 }, 0.24f, 0.0f, 0.34f },
        { { 0, 0.74f, 0, 0, 0, 0, 0, 0 }, 0.52f, 0.62f, 0.18f },
        { { 0, 0, 0.82f, 0, 0, 0, 0, 0 }, 0.70f, 0.72f, 0.68f },
        { { 0, 0, 0, 0.72f, 0, 0, 0, 0 }, 0.44f, 0.48f, 0.38f },
        { { 0, 0, 0, 0, 0.78f, 0, 0, 0 }, 0.58f, 0.38f, 0.42f },
        { { 0, 0, 0, 0, 0, 0.76f, 0, 0 }, 0.50f, 0.58f, 0.44f },
        { { 0, 0, 0, 0, 0, 0, 0.78f, 0 }, 0.26f, 0.68f, 0.26f },
        { { 0, 0, 0, 0, 0, 0, 0, 0.76f }, 0.34f, 0.42f, 0.24f },
        { { 0.18f, 0, 0, 0.36f, 0.22f, 0, 0.32f, 0 }, 0.42f, 0.50f, 0.32f },
    } };
    // Limited in the same way as worldRow, so both lookups agree on the world even for an index
    // out of range.
    return rows[(size_t) std::clamp (world, 0, kNumWorlds - 1)];
}
} // namespace OMBRIX::Generators::Aion
