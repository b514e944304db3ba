/*
 * Holds the table of shown controls in a short form and expands it once into a map from engine id
 * to full control ids. The lookup then hands out pointers into that map, which is never changed
 * after it is built. The shaping section reads the result to decide which knobs, group buttons and
 * deep controls to make, and in which order.
 */
#include "ui/forge/ForgeLiveShapingLayout.h"

#include <map>

namespace OMBRIX::UI
{
namespace
{
/** One row of the table: suffixes, made into full ids by prefixing the engine id. */
struct Row
{
    // The key for the lookup and the prefix of each id in the row. It need not begin with
    // "forge.": the last row is plain "hme".
    const char* engine;
    // Five at most fit, because the shaping section gives each knob a fifth of its width; a sixth
    // would run past both edges.
    std::vector<const char*> primary;
    // Pairs of button name and control suffixes. An empty list makes the shaping section show a
    // wide position control where the deep bank would be.
    std::vector<std::pair<const char*, std::vector<const char*>>> groups;
};

// The table is built on the first call and shared by later ones; it is read only while the map is
// being made.
const std::vector<Row>& rows()
{
    // The order inside a row is the order on screen, so moving an entry moves its control. Each
    // row opens with "position". A suffix has to match the end of a control id in the engine's
    // descriptor exactly, case included, or the section leaves that control out without notice.
    static const std::vector<Row> table {
        { "forge.classic_saw", { "position", "ratio", "levelComp" }, {} },
        { "forge.digital_aggression", { "position", "levelComp", "carrier.ratio", "modulator.ratio", "fm.index" }, {} },
        { "forge.gritty_pwm", { "position", "a.ratio", "b.ratio", "b.pulsewidth", "levelComp" }, {} },
        { "forge.fm_growl", { "position", "carrier.ratio", "modulator.ratio", "fm.index", "levelComp" }, {} },
        { "forge.vowel_morph", { "position", "a.ratio", "b.ratio", "levelComp" }, {} },
        { "forge.metallic_bell", { "position", "a.a.ratio", "a.b.ratio", "b.a.ratio", "b.b.ratio" }, { { "CONDITIONING", { "levelComp" } } } },
        { "forge.harmonic_drone", { "position", "a.carrier.ratio", "a.modulator.ratio", "a.fm.index", "b.ratio" }, { { "CONDITIONING", { "levelComp" } } } },
        { "forge.pulse_width_detune", { "position", "a.ratio", "a.pulsewidth", "b.ratio", "b.pulsewidth" }, { { "CONDITIONING", { "levelComp" } } } },
        { "forge.glassy_pad", { "position", "carrier.ratio", "modulator.ratio", "fm.index", "levelComp" }, {} },
        { "forge.dirty_sub", { "position", "a.ratio", "a.pulsewidth", "b.ratio", "levelComp" }, {} },
        { "forge.buzzy_reed", { "position", "carrier.ratio", "modulator.ratio", "fm.index", "levelComp" }, {} },
        { "forge.aetheric_glass", { "position", "fundamental", "inharmonicity", "density", "brightness" }, { { "TONE", { "spectralTilt", "damping", "levelComp" } } } },
        { "forge.crystalline_formant", { "position", "vowelAeiou", "bandwidthQ", "formantSpread", "crackliness" }, { { "TEXTURE", { "noiseColor", "gain", "levelComp" } } } },
        { "forge.fractal_fm", { "position", "ratio", "index", "feedback", "instability" }, { { "STRUCTURE", { "recursionDepth", "level", "levelComp" } } } },
        { "forge.phase_scatter", { "position", "scatter", "spread", "mix", "levelComp" }, {} },
        { "forge.granular_hybrid", { "position", "density", "texture", "grainSize", "seedWave" }, { { "CONDITIONING", { "levelComp" } } } },
        { "forge.spectral_modal", { "position", "material", "stiffness", "damping", "strike" }, { { "SHAPE", { "geometry", "bloom", "levelComp" } } } },
        { "forge.spectral_lattice_resonator", { "position", "slrDensity", "slrFocus", "slrStretch", "slrBrightness" }, { { "LATTICE", { "slrLatticeType", "slrFundamental", "slrLatticePower", "slrRotation" } }, { "SPECTRUM", { "slrSpectralTilt", "slrDiffusion", "slrDecaySlope", "slrPhaseRandom" } }, { "CONDITIONING", { "slrNormMode", "levelComp" } } } },
        { "forge.chaos_core_donor", { "position", "chaosStability", "simRatePitch", "3dProjection", "saturatorDrive" }, { { "SYSTEM", { "attractorModel", "quantumBits", "zAxisEntropy", "levelComp" } } } },
        { "forge.genesis_engine", { "position", "geneShift", "hybridBlend", "bodyStiffness", "procShape" }, { { "CHARACTER", { "instability", "levelComp" } } } },
        { "forge.aion_morphogenetic_field", { "position", "aion.morphogenesis", "aion.harmonicGravity", "aion.spectralFertility", "aion.brightness" }, { { "WORLD", { "aion.worldType", "aion.genomeVariant", "aion.latentComplexity", "aion.zCoherence" } }, { "TRANSPORT", { "aion.transportTension", "aion.transportMode", "aion.phaseLaw", "aion.phaseTopology", "aion.projectionSafety" } }, { "MATTER", { "aion.inharmonicPressure", "aion.bodyResonance", "aion.stochasticMatter", "aion.chaosTemperature", "aion.edgeSurgery" } }, { "CONDITIONING", { "levelComp", "aion.perceptualFocus", "aion.normMode", "aion.spectralCeiling", "aion.lowBandAnchor" } } } },
        { "forge.bioformant_tensor_organism", { "position", "bto.aperture", "bto.throatLength", "bto.formantSpread", "bto.brightness" }, { { "ORGANISM", { "bto.species", "bto.vowelPath", "bto.cavityCount", "bto.exciterMode" } }, { "VOICE", { "bto.turbulence", "bto.grit", "bto.breathMix", "bto.nasalBranch" } }, { "MOTION", { "bto.zMigration", "bto.articulation", "bto.mucosa", "bto.phaseLaw" } }, { "CONDITIONING", { "bto.normMode", "levelComp" } } } },
        { "hme", { "position", "density", "baseCurvature", "spreadBase", "brightness" }, { { "GEOMETRY", { "curvatureMotion", "spreadMotion", "spreadCurve", "clusterBase", "clusterMotion" } }, { "TIMBRE", { "body", "oddEven", "envelopeShape" } }, { "STRUCTURE", { "normMode", "seed" } } } },
    };
    return table;
}
} // namespace

// Compares the whole id, so "forge.dirty_sub" finds its row while "dirty_sub" and an empty string
// give null. The caller must not delete the result.
const ForgeLiveShapingLayout* findForgeLiveShapingLayout (const juce::String& engineId)
{
    // The language runs this initialiser once even when threads arrive together. Later calls only
    // search the finished map, so they need no lock.
    static const std::map<juce::String, ForgeLiveShapingLayout> layouts = []
    {
        std::map<juce::String, ForgeLiveShapingLayout> built;
        for (const auto& row : rows())
        {
            // A suffix may hold full stops itself: "forge.metallic_bell" with "a.b.ratio" becomes
            // "forge.metallic_bell.a.b.ratio".
            const juce::String prefix = juce::String (row.engine) + ".";
            // Creates the entry on first sight of an engine id. A second row with the same id
            // would append to the first one's lists, not replace them, so ids must stay unique in
            // the table.
            auto& layout = built[row.engine];
            for (const auto* suffix : row.primary)
                layout.primary.add (prefix + suffix);
            for (const auto& [name, suffixes] : row.groups)
            {
                ForgeLiveDeepGroup group { name, {} };
                for (const auto* suffix : suffixes)
                    group.ids.add (prefix + suffix);
                layout.groups.push_back (std::move (group));
            }
        }
        return built;
    }();
    // find leaves the map as it is for an unknown id, whereas operator[] would add an empty layout
    // and could not be used on a const map.
    const auto found = layouts.find (engineId);
    return found == layouts.end() ? nullptr : &found->second;
}
} // namespace OMBRIX::UI
