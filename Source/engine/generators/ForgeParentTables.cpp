/*
 * Serves the two donor tables from function-local statics, which C++ builds on the first call and
 * initialises once even when threads race. The finders walk the donor table from the top and
 * return a pointer into it, so the result stays good for the life of the program and must not be
 * freed. The choice table is tied to the donor table only by its donor id strings, so renaming an
 * id means changing both.
 */
#include "engine/generators/ForgeParentTables.h"

namespace OMBRIX::Generators
{
// Rows are filled by position, so swapping the two adjacent whole-number flags would still
// compile. Only harmonic_manifold has the native engine flag set. The two notes with a dash go
// through CharPointer_UTF8 because juce::String expects plain ASCII from an ordinary char literal.
// A default position of 0 instead of 0.5 appears on spectral_modal and genesis_engine.
const std::vector<ForgeParentSpec>& forgeParentTable()
{
    // id, display name, native engine, cached-frame mode, tier, morph description, note,
    // default position, control class
    static const std::vector<ForgeParentSpec> table {
        { "classic_saw", "Classic Saw", 0, 0, "classic", "unused (saw)", "", 0.5f, 0 },
        { "digital_aggression", "Digital Aggression", 0, 0, "classic", "FM index", "modulator ratio 3.5", 0.5f, 0 },
        { "gritty_pwm", "Gritty PWM", 0, 0, "classic", "mixer / PWM coordinate", "", 0.5f, 0 },
        { "fm_growl", "FM Growl", 0, 0, "classic", "FM index", "modulator ratio 0.5", 0.5f, 0 },
        { "vowel_morph", "Vowel Morph", 0, 0, "classic", "mixer coordinate", "detune ratio 1.005", 0.5f, 0 },
        { "metallic_bell", "Metallic Bell", 0, 0, "classic", "nested mixer coordinate", "inharmonic ratios 2.71/5.4/8.9", 0.5f, 0 },
        { "harmonic_drone", "Harmonic Drone", 0, 0, "classic", "FM index + mixer", "ratios 0.5/1.5", 0.5f, 0 },
        { "pulse_width_detune", "Pulse Width Detune", 0, 0, "classic", "PWM + mixer", "detune ratio 1.005", 0.5f, 0 },
        { "glassy_pad", "Glassy Pad", 0, 0, "classic", "FM index", "modulator ratio 4.71", 0.5f, 0 },
        { "dirty_sub", "Dirty Sub", 0, 0, "classic", "mixer coordinate", "sub ratio 0.5", 0.5f, 0 },
        { "buzzy_reed", "Buzzy Reed", 0, 0, "classic", "FM index", "ratios 1/2", 0.5f, 0 },
        { "aetheric_glass", "Aetheric Glass", 0, 0, "aesir", "spectral damping / brightness", "Fundamental (Hz)", 0.5f, 0 },
        { "crystalline_formant", "Crystalline Formant", 0, 0, "aesir", "latent crystal / vowel / texture", "", 0.5f, 0 },
        { "fractal_fm", "Fractal FM", 0, 0, "aesir", "FM index / instability", "", 0.5f, 0 },
        { "phase_scatter", "Phase Scatter", 0, 0, "aesir", "warp / seam / scatter", "", 0.5f, 0 },
        { "granular_hybrid", "Granular Hybrid", 0, 0, "aesir", "source-buffer scan", "", 0.5f, 0 },
        { "spectral_modal", "Spectral Modal", 0, 1, "aesir", "cached modal frame", "", 0.0f, 0 },
        { "harmonic_manifold", "Harmonic Manifold Engine", 1, 0, "s-tier", "manifold motion (F1)", juce::String (juce::CharPointer_UTF8 ("Fundamental (Hz) \xe2\x80\x94 removed in Native Voice HME")), 0.5f, 0 },
        { "spectral_lattice_resonator", "Spectral Lattice Resonator", 0, 1, "s-tier", "cached lattice frame", "Fundamental (Hz)", 0.5f, 1 },
        { "chaos_core_donor", "Chaos Core", 0, 0, "s-tier", "attractor Z (morph/drift/projection)", juce::String (juce::CharPointer_UTF8 ("Sim Rate (Pitch) \xe2\x80\x94 integrator step")), 0.5f, 0 },
        { "genesis_engine", "Zovodev Engine", 0, 1, "advanced", "cached 64-frame index", "", 0.0f, 0 },
        { "aion_morphogenetic_field", "AION Morphogenetic Field", 0, 1, "advanced", "64-frame field Z", "", 0.5f, 1 },
        { "bioformant_tensor_organism", "Bioformant Tensor Organism", 0, 1, "advanced", "64-frame organism / vowel path", "formant geometry", 0.5f, 1 },
    };
    return table;
}

// The comparison is exact and case-sensitive: "fractal_fm" finds a row, "Fractal_FM" gives null.
const ForgeParentSpec* findForgeParentById (const juce::String& id)
{
    for (const auto& row : forgeParentTable())
        if (row.id == id)
            return &row;
    return nullptr;
}

// Display names need not resemble ids: "Zovodev Engine" finds the row whose id is genesis_engine,
// and that id passed here gives null.
const ForgeParentSpec* findForgeParentByDisplayName (const juce::String& displayName)
{
    for (const auto& row : forgeParentTable())
        if (row.displayName == displayName)
            return &row;
    return nullptr;
}

// A donor with several discrete parameters has one row for each, so a reader must go through the
// whole table and not stop at the first match.
const std::vector<ForgeParentChoiceParam>& forgeParentChoiceTable()
{
    // The place of a label is the value it names: for attractorModel, Lorenz is 0, Thomas 1 and
    // Logistic 2, so a label put in the middle would rename the values after it. An empty list
    // still marks the parameter as discrete but gives no names for its values.
    static const std::vector<ForgeParentChoiceParam> table {
        { "chaos_core_donor", "attractorModel", { "Lorenz", "Thomas", "Logistic" } },
        { "fractal_fm", "recursionDepth", {} },
        { "granular_hybrid", "seedWave", {} },
        { "granular_hybrid", "grainSize", {} },
        { "spectral_lattice_resonator", "slrLatticeType", { "Euclidean 2D", "Golden 2D", "3D Resonant" } },
        { "spectral_lattice_resonator", "slrNormMode", {} },
        { "aion_morphogenetic_field", "aion.worldType", { "Harmonic Lifeform", "Quasicrystal Metal", "Phase Predator", "Alien Plasma", "Dark Choir Alloy", "Fractal Machinery", "Liquid Neon", "Membrane Starfield", "Synthetic Mythos" } },
        { "aion_morphogenetic_field", "aion.phaseLaw", {} },
        { "aion_morphogenetic_field", "aion.transportMode", {} },
        { "bioformant_tensor_organism", "bto.species", { "Human Throat", "Reed Tube", "Alien Mammal", "Insect Tube", "Beak Resonator", "Larval Wet Throat", "Synthetic Choir", "Biomech Hybrid" } },
        { "bioformant_tensor_organism", "bto.vowelPath", {} },
        { "bioformant_tensor_organism", "bto.cavityCount", {} },
        { "bioformant_tensor_organism", "bto.exciterMode", {} },
        { "bioformant_tensor_organism", "bto.phaseLaw", {} },
        { "bioformant_tensor_organism", "bto.normMode", {} },
    };
    return table;
}
} // namespace OMBRIX::Generators
