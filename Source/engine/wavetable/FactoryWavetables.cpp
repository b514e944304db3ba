// The factory table list in slot order; see FactoryWavetables.h.
#include "engine/wavetable/FactoryWavetables.h"

#include "engine/wavetable/FactoryWavetableBuilders.h"

namespace OMBRIX::Wavetable
{
// The position of a row is the index that makeFactoryWavetable takes, and the slot is that index
// plus 2: "Juno Chorus Pad" at index 3 is slot 5. The returned reference stays valid until the
// program ends.
const std::array<FactoryWavetableDefinition, kNumFactoryWavetables>& getFactoryWavetableDefinitions()
{
    using namespace FactoryBuilders;

    // Built once, on the first call; the language makes that first call thread-safe. An std::array
    // accepts fewer rows than its size and fills the rest with null pointers, so
    // kNumFactoryWavetables and the rows must change together.
    static const std::array<FactoryWavetableDefinition, kNumFactoryWavetables> definitions { {
        { "Evolving Analog", evolvingAnalog },
        { "Digital Aggression", digitalAggression },
        { "Acoustic Hybrids", acousticHybrids },
        { "Juno Chorus Pad", junoChorusPad },
        { "Moog Bass Morph", moogBassMorph },
        { "Acid Screamer", acidScreamer },
        { "Polyphonic Brass", polyphonicBrass },
        { "Soft Sync Lead", softSyncLead },
        { "Neuro Bass Formant", neuroBassFormant },
        { "Glassy Wavescanner", glassyWavescanner },
        { "Wavefolder Mayhem", wavefolderMayhem },
        { "Glitch & Stutter", glitchAndStutter },
        { "FM Growl Machine", fmGrowlMachine },
        { "Metallic Bell", metallicBell },
        { "Human Choir", humanChoir },
        { "Crystal Spires", crystalSpires },
        { "Resonant Feedback", resonantFeedback },
        { "Phased Interference", phasedInterference },
        { "Recursive Distortion", recursiveDistortion },
        { "Harmonic Manifold", harmonicManifold },
        { "Golden Choir", goldenChoir },
        { "Phi Supersaw", phiSupersaw },
        { "Tamed Chaos", tamedChaos },
        { "Bio-Mechanical Voice", bioMechanicalVoice },
        { "Lorenz Attractor Trace", lorenzAttractorTrace },
        { "Cryogenic Buckling", cryogenicBuckling },
        { "Recursive Fold-Distort", recursiveFoldDistort },
        { "Quantum Quantizer", quantumQuantizer },
        { "Shepard-Risset Spiral", shepardRissetSpiral },
        { "Plasma Interaction", plasmaInteraction },
        { "Hyper-Comb Feedback", hyperCombFeedback },
        { "Tchebyshev Morph", tchebyshevMorph },
        { "Void Texture Scramble", voidTextureScramble },
    } };

    return definitions;
}

std::shared_ptr<WavetableSet> makeFactoryWavetable (int index)
{
    // Indices out of range are clamped rather than refused: -1 builds "Evolving Analog" and 40
    // builds "Void Texture Scramble".
    const auto& definition = getFactoryWavetableDefinitions()[(size_t) juce::jlimit (0, kNumFactoryWavetables - 1, index)];
    std::vector<float> flat;
    definition.build (flat);
    // Nothing is cached here: each call runs the builder again and hands out a new set, so a
    // caller that needs the table twice should keep the pointer.
    auto set = std::make_shared<WavetableSet>();
    set->assignFrames (flat, definition.name);
    return set;
}
} // namespace OMBRIX::Wavetable
