/*
 * Supplies the fixed table of named sub-presets for each generator recipe, where a sub-preset is a
 * display name plus pairs of an integer index and a float value. A caller hands the recipe's name
 * to subPresetsForRecipe, which finds the matching row and calls that row's function to get the
 * list. Each list is a function-local static, built on the first call and then shared by
 * reference, so the only state is constant data that lives until the program shuts down. An index
 * has meaning only within its own recipe: index 1 holds 220 in one list and 0.2 in another.
 */
#include "ui/forge/GeneratorSubPresets.h"

namespace OMBRIX::UI
{
// The pairs start at index 1, so there is no entry for index 0 and a pair's position in the list
// is one less than its index. Values are in mixed units: index 1 runs from 110 to 440 while the
// others stay between -0.5 and 0.9, so no single scale or clamp fits them all.
const GeneratorSubPresetList& aethericGlassSubPresets()
{
    // Being static is what makes returning a reference valid; a plain local would be destroyed on
    // return. The language guarantees that the first call builds it exactly once, even if two
    // threads arrive together.
    static const GeneratorSubPresetList list {
        { "Crystal Pad", { { 1, 220.0f }, { 2, 0.0f }, { 3, 0.7f }, { 4, 0.2f }, { 5, 0.3f }, { 6, 0.8f } } },
        { "Metallic Bells", { { 1, 440.0f }, { 2, 0.6f }, { 3, 0.3f }, { 4, -0.2f }, { 5, 0.7f }, { 6, 0.9f } } },
        { "Deep Glass Drone", { { 1, 110.0f }, { 2, 0.2f }, { 3, 0.9f }, { 4, -0.5f }, { 5, 0.8f }, { 6, 0.4f } } },
    };
    return list;
}

// Index 2 holds whole numbers from 2 to 6, and index 6 reaches 1.2 in the last entry, so limiting
// that index to 0..1 would change the preset.
const GeneratorSubPresetList& crystallineFormantSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Whisper Pad", { { 1, 0.9f }, { 2, 6.0f }, { 3, 0.7f }, { 4, 0.1f }, { 5, 0.2f }, { 6, 0.7f } } },
        { "Vowel Morph", { { 1, 0.2f }, { 2, 4.0f }, { 3, 0.3f }, { 4, 0.0f }, { 5, 0.5f }, { 6, 0.9f } } },
        { "Scraped Texture", { { 1, 0.5f }, { 2, 2.0f }, { 3, 0.9f }, { 4, 0.8f }, { 5, 1.0f }, { 6, 1.2f } } },
    };
    return list;
}

// Indices 2 and 4 hold whole numbers stored as floats, from 2 to 6, and index 1 goes from 0.5 to
// 2. The remaining indices stay within 0..1.
const GeneratorSubPresetList& fractalFmSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Classic FM Brass", { { 1, 2.0f }, { 2, 3.0f }, { 3, 0.2f }, { 4, 2.0f }, { 5, 0.0f }, { 6, 0.9f } } },
        { "Fractal Chaos", { { 1, 1.0f }, { 2, 6.0f }, { 3, 0.8f }, { 4, 6.0f }, { 5, 0.4f }, { 6, 0.8f } } },
        { "Evolving Drone", { { 1, 0.5f }, { 2, 4.0f }, { 3, 0.5f }, { 4, 4.0f }, { 5, 0.2f }, { 6, 0.7f } } },
    };
    return list;
}

// The shortest entries in the file, with indices 1 to 3 only. Code that walks a preset has to go
// by the number of pairs it finds, not by a fixed count.
const GeneratorSubPresetList& phaseScatterSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Analog Warmth", { { 1, 0.2f }, { 2, 0.4f }, { 3, 0.6f } } },
        { "Super Wide", { { 1, 0.8f }, { 2, 1.0f }, { 3, 0.9f } } },
        { "Subtle Motion", { { 1, 0.1f }, { 2, 0.2f }, { 3, 0.3f } } },
    };
    return list;
}

// Index 1 takes the whole values 0, 1 and 2, one per preset, and index 2 takes 32, 128 or 256.
// Indices 3 and 4 stay within 0..1.
const GeneratorSubPresetList& granularHybridSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Cloud Pad", { { 1, 0.0f }, { 2, 128.0f }, { 3, 0.6f }, { 4, 0.3f } } },
        { "Shimmer", { { 1, 1.0f }, { 2, 32.0f }, { 3, 0.9f }, { 4, 0.6f } } },
        { "Dark Cluster", { { 1, 2.0f }, { 2, 256.0f }, { 3, 0.4f }, { 4, 0.8f } } },
    };
    return list;
}

// Numbering starts at 0 here, unlike the lists above, so index and position agree. The recipe text
// that selects this list differs from the function's name; the table in subPresetsForRecipe is the
// only link between them.
const GeneratorSubPresetList& genesisEngineSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Zovodev Pad", { { 0, 0.5f }, { 1, 0.3f }, { 2, 0.5f }, { 3, 0.0f }, { 4, 0.1f } } },
        { "Bionic Choir", { { 0, 0.65f }, { 1, 0.8f }, { 2, 0.4f }, { 3, 0.5f }, { 4, 0.3f } } },
        { "Frozen Time", { { 0, 0.2f }, { 1, 0.1f }, { 2, 0.9f }, { 3, 0.0f }, { 4, 0.0f } } },
    };
    return list;
}

// The entries are sparse and do not cover the same indices: all three set 1 and 2, then the first
// adds 3 and 11, the second 4 and 8, the third 5 and 9. An index left out has no value here, which
// is different from being set to 0 as index 9 is in the last entry.
const GeneratorSubPresetList& spectralLatticeSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Kyber Crystal", { { 1, 2.0f }, { 2, 8.0f }, { 3, 2.5f }, { 11, 0.8f } } },
        { "Wooden Structure", { { 1, 0.0f }, { 2, 12.0f }, { 4, -1.5f }, { 8, 0.6f } } },
        { "Golden Ratio", { { 1, 1.0f }, { 2, 16.0f }, { 5, 0.5f }, { 9, 0.0f } } },
    };
    return list;
}

// The pairs are not in ascending order: index 4 comes second, before 1 or 2. Match on the stored
// index, since neither position nor sorted order can be relied on. Indices 0 and 4 are in every
// entry, and the third index differs from one to the next.
const GeneratorSubPresetList& chaosCoreSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Lorenz Attractor", { { 0, 0.0f }, { 4, 0.6f }, { 1, 0.1f } } },
        { "Rossler Orbit", { { 0, 1.0f }, { 4, 0.4f }, { 2, 0.8f } } },
        { "Chua Circuit", { { 0, 2.0f }, { 4, 0.9f }, { 6, 0.5f } } },
    };
    return list;
}

// Every entry sets all of 0 to 21, so a new one should do the same to stay a complete description.
// Indices 0, 7 and 20 hold whole numbers, within 0..8, 0..5 and 0..3 in these entries; the rest
// are fractions within 0..1. Index 17 has a different six-decimal value in each entry, so rounding
// it would alter the data.
const GeneratorSubPresetList& aionFieldSubPresets()
{
    static const GeneratorSubPresetList list {
        { "AION Plasma Crown", { { 0, 3.0f }, { 1, 0.74f }, { 2, 0.82f }, { 3, 0.44f }, { 4, 0.58f }, { 5, 0.76f }, { 6, 0.92f }, { 7, 5.0f }, { 8, 0.62f }, { 9, 0.86f }, { 10, 0.18f }, { 11, 0.3f }, { 12, 0.68f }, { 13, 0.5f }, { 14, 0.66f }, { 15, 0.5f }, { 16, 0.48f }, { 17, 0.314159f }, { 18, 0.54f }, { 19, 0.78f }, { 20, 2.0f }, { 21, 0.92f } } },
        { "Quasicrystal Seraph", { { 0, 1.0f }, { 1, 0.86f }, { 2, 0.46f }, { 3, 0.12f }, { 4, 0.98f }, { 5, 0.36f }, { 6, 0.9f }, { 7, 2.0f }, { 8, 0.94f }, { 9, 0.46f }, { 10, 0.08f }, { 11, 0.1f }, { 12, 0.74f }, { 13, 0.44f }, { 14, 0.56f }, { 15, 0.32f }, { 16, 0.4f }, { 17, 0.447214f }, { 18, 0.58f }, { 19, 0.24f }, { 20, 1.0f }, { 21, 0.94f } } },
        { "Phase Predator Bass", { { 0, 2.0f }, { 1, 0.62f }, { 2, 0.36f }, { 3, 0.96f }, { 4, 0.5f }, { 5, 0.42f }, { 6, 0.6f }, { 7, 3.0f }, { 8, 0.98f }, { 9, 0.28f }, { 10, 0.05f }, { 11, 0.22f }, { 12, 0.76f }, { 13, 0.28f }, { 14, 0.7f }, { 15, 0.98f }, { 16, 0.22f }, { 17, 0.271828f }, { 18, 0.36f }, { 19, 0.99f }, { 20, 1.0f }, { 21, 0.92f } } },
        { "Dark Choir Alloy", { { 0, 4.0f }, { 1, 0.74f }, { 2, 0.68f }, { 3, 0.42f }, { 4, 0.74f }, { 5, 0.34f }, { 6, 0.72f }, { 7, 5.0f }, { 8, 0.82f }, { 9, 1.0f }, { 10, 0.12f }, { 11, 0.18f }, { 12, 0.76f }, { 13, 0.24f }, { 14, 0.62f }, { 15, 0.38f }, { 16, 0.52f }, { 17, 0.577215f }, { 18, 0.36f }, { 19, 0.82f }, { 20, 3.0f }, { 21, 0.94f } } },
        { "Neon Liquid Knife", { { 0, 6.0f }, { 1, 0.58f }, { 2, 0.5f }, { 3, 0.78f }, { 4, 0.06f }, { 5, 0.24f }, { 6, 0.74f }, { 7, 1.0f }, { 8, 0.16f }, { 9, 0.46f }, { 10, 0.02f }, { 11, 0.06f }, { 12, 0.86f }, { 13, 0.62f }, { 14, 0.88f }, { 15, 0.24f }, { 16, 0.32f }, { 17, 0.618034f }, { 18, 0.56f }, { 19, 0.76f }, { 20, 1.0f }, { 21, 0.96f } } },
        { "Fractal Machine Lung", { { 0, 5.0f }, { 1, 0.88f }, { 2, 0.78f }, { 3, 0.2f }, { 4, 0.98f }, { 5, 0.64f }, { 6, 1.0f }, { 7, 4.0f }, { 8, 0.9f }, { 9, 0.34f }, { 10, 0.34f }, { 11, 0.78f }, { 12, 0.62f }, { 13, 0.34f }, { 14, 0.42f }, { 15, 0.92f }, { 16, 0.56f }, { 17, 0.707107f }, { 18, 0.44f }, { 19, 0.34f }, { 20, 2.0f }, { 21, 0.9f } } },
        { "Membrane Starfield", { { 0, 7.0f }, { 1, 0.46f }, { 2, 0.32f }, { 3, 0.16f }, { 4, 0.82f }, { 5, 0.12f }, { 6, 0.38f }, { 7, 2.0f }, { 8, 0.42f }, { 9, 1.0f }, { 10, 0.34f }, { 11, 0.08f }, { 12, 0.8f }, { 13, 0.16f }, { 14, 0.68f }, { 15, 0.18f }, { 16, 0.62f }, { 17, 0.141421f }, { 18, 0.28f }, { 19, 0.24f }, { 20, 0.0f }, { 21, 0.96f } } },
        { "Harmonic Lifeform Init", { { 0, 0.0f }, { 1, 0.5f }, { 2, 0.62f }, { 3, 0.98f }, { 4, 0.08f }, { 5, 0.24f }, { 6, 0.4f }, { 7, 0.0f }, { 8, 0.16f }, { 9, 0.48f }, { 10, 0.02f }, { 11, 0.04f }, { 12, 0.84f }, { 13, 0.28f }, { 14, 0.8f }, { 15, 0.18f }, { 16, 0.34f }, { 17, 0.161803f }, { 18, 0.38f }, { 19, 0.96f }, { 20, 1.0f }, { 21, 0.97f } } },
        { "Synthetic Mythos Wide", { { 0, 8.0f }, { 1, 0.86f }, { 2, 0.9f }, { 3, 0.58f }, { 4, 0.72f }, { 5, 0.82f }, { 6, 1.0f }, { 7, 5.0f }, { 8, 0.84f }, { 9, 0.86f }, { 10, 0.14f }, { 11, 0.3f }, { 12, 0.72f }, { 13, 0.48f }, { 14, 0.4f }, { 15, 0.56f }, { 16, 0.54f }, { 17, 0.414214f }, { 18, 0.54f }, { 19, 0.68f }, { 20, 3.0f }, { 21, 0.92f } } },
        { "Plasma Substructure", { { 0, 3.0f }, { 1, 0.48f }, { 2, 0.22f }, { 3, 0.96f }, { 4, 0.1f }, { 5, 0.12f }, { 6, 0.16f }, { 7, 0.0f }, { 8, 0.12f }, { 9, 0.44f }, { 10, 0.04f }, { 11, 0.08f }, { 12, 0.82f }, { 13, 0.1f }, { 14, 0.88f }, { 15, 0.2f }, { 16, 0.22f }, { 17, 0.866025f }, { 18, 0.22f }, { 19, 0.99f }, { 20, 0.0f }, { 21, 0.97f } } },
    };
    return list;
}

// Every entry sets all of 0 to 16. Indices 0, 1, 2, 12, 15 and 16 hold whole numbers, with 16 only
// ever 0 or 1. Indices 8 and 11 can be negative, down to -0.8, so they must not be clamped at
// zero; the other fractions lie within 0..1.
const GeneratorSubPresetList& bioformantSubPresets()
{
    static const GeneratorSubPresetList list {
        { "Alien Mammal AEO", { { 0, 2.0f }, { 1, 0.0f }, { 2, 9.0f }, { 3, 0.66f }, { 4, 0.62f }, { 5, 0.22f }, { 6, 0.28f }, { 7, 0.4f }, { 8, 0.44f }, { 9, 0.1f }, { 10, 0.72f }, { 11, 0.86f }, { 12, 4.0f }, { 13, 0.88f }, { 14, 0.38f }, { 15, 0.0f }, { 16, 0.0f } } },
        { "Wet Larva Ooh", { { 0, 5.0f }, { 1, 1.0f }, { 2, 8.0f }, { 3, 0.93f }, { 4, 0.35f }, { 5, 0.42f }, { 6, 0.36f }, { 7, 0.42f }, { 8, -0.38f }, { 9, 0.22f }, { 10, 0.38f }, { 11, 0.6f }, { 12, 2.0f }, { 13, 0.58f }, { 14, 0.9f }, { 15, 1.0f }, { 16, 0.0f } } },
        { "Reed Beak Bite", { { 0, 4.0f }, { 1, 8.0f }, { 2, 7.0f }, { 3, 0.46f }, { 4, 0.58f }, { 5, 0.54f }, { 6, 0.3f }, { 7, 0.44f }, { 8, 0.58f }, { 9, 0.05f }, { 10, 0.88f }, { 11, 0.82f }, { 12, 1.0f }, { 13, 0.9f }, { 14, 0.16f }, { 15, 2.0f }, { 16, 0.0f } } },
        { "Nasal Bloom Choir", { { 0, 6.0f }, { 1, 7.0f }, { 2, 11.0f }, { 3, 0.61f }, { 4, 0.57f }, { 5, 0.92f }, { 6, 0.14f }, { 7, 0.08f }, { 8, 0.2f }, { 9, 0.18f }, { 10, 0.64f }, { 11, 0.74f }, { 12, 0.0f }, { 13, 0.78f }, { 14, 0.32f }, { 15, 0.0f }, { 16, 0.0f } } },
        { "Whisper Tube", { { 0, 3.0f }, { 1, 6.0f }, { 2, 10.0f }, { 3, 0.72f }, { 4, 0.42f }, { 5, 0.36f }, { 6, 0.82f }, { 7, 0.18f }, { 8, 0.25f }, { 9, 0.78f }, { 10, 0.7f }, { 11, 0.68f }, { 12, 3.0f }, { 13, 0.6f }, { 14, 0.5f }, { 15, 3.0f }, { 16, 1.0f } } },
        { "Biomech Vowel Core", { { 0, 7.0f }, { 1, 4.0f }, { 2, 9.0f }, { 3, 0.56f }, { 4, 0.5f }, { 5, 0.28f }, { 6, 0.38f }, { 7, 0.62f }, { 8, 0.35f }, { 9, 0.1f }, { 10, 0.78f }, { 11, -0.8f }, { 12, 4.0f }, { 13, 0.84f }, { 14, 0.36f }, { 15, 1.0f }, { 16, 0.0f } } },
        { "False Fold Growl", { { 0, 2.0f }, { 1, 3.0f }, { 2, 8.0f }, { 3, 0.8f }, { 4, 0.28f }, { 5, 0.32f }, { 6, 0.54f }, { 7, 0.88f }, { 8, -0.18f }, { 9, 0.12f }, { 10, 0.6f }, { 11, 0.64f }, { 12, 2.0f }, { 13, 0.76f }, { 14, 0.76f }, { 15, 3.0f }, { 16, 0.0f } } },
        { "Hollow Bird Organ", { { 0, 4.0f }, { 1, 1.0f }, { 2, 10.0f }, { 3, 0.58f }, { 4, 0.46f }, { 5, 0.62f }, { 6, 0.24f }, { 7, 0.28f }, { 8, 0.1f }, { 9, 0.08f }, { 10, 0.76f }, { 11, -0.72f }, { 12, 1.0f }, { 13, 0.82f }, { 14, 0.26f }, { 15, 2.0f }, { 16, 0.0f } } },
        { "Synthetic Throat Pad", { { 0, 6.0f }, { 1, 5.0f }, { 2, 12.0f }, { 3, 0.64f }, { 4, 0.55f }, { 5, 0.38f }, { 6, 0.1f }, { 7, 0.12f }, { 8, -0.08f }, { 9, 0.16f }, { 10, 0.52f }, { 11, 0.18f }, { 12, 0.0f }, { 13, 0.52f }, { 14, 0.44f }, { 15, 0.0f }, { 16, 1.0f } } },
        { "Psy Formant Sawcore", { { 0, 1.0f }, { 1, 2.0f }, { 2, 7.0f }, { 3, 0.34f }, { 4, 0.63f }, { 5, 0.28f }, { 6, 0.34f }, { 7, 0.72f }, { 8, 0.66f }, { 9, 0.04f }, { 10, 0.98f }, { 11, 0.92f }, { 12, 1.0f }, { 13, 0.9f }, { 14, 0.12f }, { 15, 2.0f }, { 16, 0.0f } } },
        { "Nasal Larva Sub", { { 0, 5.0f }, { 1, 7.0f }, { 2, 6.0f }, { 3, 0.98f }, { 4, 0.28f }, { 5, 0.88f }, { 6, 0.24f }, { 7, 0.36f }, { 8, -0.62f }, { 9, 0.12f }, { 10, 0.28f }, { 11, -0.56f }, { 12, 2.0f }, { 13, 0.58f }, { 14, 0.86f }, { 15, 1.0f }, { 16, 0.0f } } },
        { "Bio Glass Vowel", { { 0, 7.0f }, { 1, 0.0f }, { 2, 10.0f }, { 3, 0.44f }, { 4, 0.72f }, { 5, 0.18f }, { 6, 0.16f }, { 7, 0.18f }, { 8, 0.72f }, { 9, 0.08f }, { 10, 0.94f }, { 11, 0.78f }, { 12, 0.0f }, { 13, 0.86f }, { 14, 0.1f }, { 15, 1.0f }, { 16, 0.0f } } },
    };
    return list;
}

// Compares the name exactly, including case, so "Chaos Core" finds its list but "chaos core" does
// not. An unknown or empty name yields an empty list instead of an error, so callers can loop over
// the result without a separate check. Renaming a recipe elsewhere without changing its text here
// would make its sub-presets silently disappear.
const GeneratorSubPresetList& subPresetsForRecipe (const juce::String& recipe)
{
    // Shared result for every name without a match. It is static for the same reason as the lists:
    // the reference must outlive this call.
    static const GeneratorSubPresetList none;
    // Rows hold the functions' addresses and not their results, so a lookup builds only the list
    // it returns. A new recipe needs its own function and a row here; without the row its list is
    // unreachable through this lookup.
    static const std::pair<const char*, const GeneratorSubPresetList& (*) ()> lists[] = {
        { "Aetheric Glass", aethericGlassSubPresets },
        { "Crystalline Formant", crystallineFormantSubPresets },
        { "Fractal FM", fractalFmSubPresets },
        { "Phase Scatter", phaseScatterSubPresets },
        { "Granular Hybrid", granularHybridSubPresets },
        { "Zovodev Engine", genesisEngineSubPresets },
        { "Spectral Lattice Resonator", spectralLatticeSubPresets },
        { "Chaos Core", chaosCoreSubPresets },
        { "AION Morphogenetic Field", aionFieldSubPresets },
        { "Bioformant Tensor Organism", bioformantSubPresets },
    };
    // A linear scan in table order, where the first match wins, so a duplicate name further down
    // would never be reached. "Chaos Core" fails against seven rows, matches the eighth, and only
    // then is chaosCoreSubPresets called.
    for (const auto& [name, list] : lists)
        if (recipe == name)
            return list();
    return none;
}
} // namespace OMBRIX::UI
