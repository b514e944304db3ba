// The recipe factory: the classic graphs with their constants, then the generators by
// display name. Every oscillator's base values equal its start values, so the graphs
// report these constants as defaults and mutate around them.
#include "engine/generators/RecipeFactory.h"

#include "engine/generators/Combiner_FM.h"
#include "engine/generators/Combiner_Mixer.h"
#include "engine/generators/GeneratorMakers.h"
#include "engine/generators/Source_Oscillator.h"

#include <functional>
#include <utility>

namespace OMBRIX::Generators
{
namespace
{
using Maker = std::function<std::unique_ptr<IGenerator>()>;

// With the default widths the pulse width stays at 0.5 for the whole morph. The widths are passed
// on for each waveform, but only the square's rendering reads them.
std::unique_ptr<IGenerator> oscillator (int waveform, float ratio, float pulseWidth = 0.5f, float pulseWidthAtMorph1 = 0.5f)
{
    return std::make_unique<Source_Oscillator> (waveform, ratio, pulseWidth, pulseWidthAtMorph1);
}

// The ratio counts cycles per frame. A fractional one such as 3.5 ends the frame partway through a
// cycle.
std::unique_ptr<IGenerator> saw (float ratio) { return oscillator (Source_Oscillator::saw, ratio); }
std::unique_ptr<IGenerator> sine (float ratio) { return oscillator (Source_Oscillator::sine, ratio); }

// Giving two different widths makes the pulse width move with the morph: 0.5 and 0.05, as in
// "Gritty PWM", give 0.275 at morph 0.5.
std::unique_ptr<IGenerator> square (float ratio, float pulseWidth = 0.5f, float pulseWidthAtMorph1 = 0.5f)
{
    return oscillator (Source_Oscillator::square, ratio, pulseWidth, pulseWidthAtMorph1);
}

// Both children are moved into the combiner, which leaves the pointers passed in empty. A child
// therefore belongs to one graph only and cannot be reused for a second recipe.
std::unique_ptr<IGenerator> fm (std::unique_ptr<IGenerator> carrier, std::unique_ptr<IGenerator> modulator, float index0, float index1)
{
    return std::make_unique<Combiner_FM> (std::move (carrier), std::move (modulator), index0, index1);
}

// Takes its children as fm does. The defaults 0 and 1 serve most mixes here; "Harmonic Drone" and
// "Dirty Sub" pass their own start value and keep 1 as the end.
std::unique_ptr<IGenerator> mix (std::unique_ptr<IGenerator> a, std::unique_ptr<IGenerator> b, float mix0 = 0.0f, float mix1 = 1.0f)
{
    return std::make_unique<Combiner_Mixer> (std::move (a), std::move (b), mix0, mix1);
}

/** Recipe names in the order they are compared; the first equal one decides. */
const std::vector<std::pair<juce::String, Maker>>& recipes()
{
    // Built once, on the first call; the language makes that initialisation thread-safe, and the
    // const table is only read afterwards. It holds makers rather than generators, so a lookup
    // constructs just the graph it needs. The strings are the lookup keys: changing one makes the
    // old name unrecognised, and a key need not resemble the name of its maker.
    static const std::vector<std::pair<juce::String, Maker>> table {
        { "Classic Saw", []
          { return saw (1.0f); } },
        { "Digital Aggression", []
          { return fm (sine (1.0f), sine (3.5f), 0.0f, 6.0f); } },
        { "Gritty PWM", []
          { return mix (saw (1.0f), square (1.0f, 0.5f, 0.05f)); } },
        { "FM Growl", []
          { return fm (saw (1.0f), sine (0.5f), 1.0f, 8.0f); } },
        { "Vowel Morph", []
          { return mix (saw (1.0f), saw (1.005f)); } },
        { "Metallic Bell", []
          { return mix (mix (sine (1.0f), sine (2.71f)), mix (sine (5.4f), sine (8.9f))); } },
        { "Harmonic Drone", []
          { return mix (fm (sine (1.0f), sine (1.5f), 2.0f, 4.0f), sine (0.5f), 0.6f, 1.0f); } },
        { "Pulse Width Detune", []
          { return mix (square (1.0f, 0.25f, 0.5f), square (1.005f, 0.75f, 0.5f)); } },
        { "Glassy Pad", []
          { return fm (sine (1.0f), sine (4.71f), 3.0f, 1.0f); } },
        { "Dirty Sub", []
          { return mix (square (1.0f), sine (0.5f), 0.4f, 1.0f); } },
        { "Buzzy Reed", []
          { return fm (saw (1.0f), saw (2.0f), 0.5f, 1.5f); } },
        { "Aetheric Glass", makeAethericGlass },
        { "Crystalline Formant", makeCrystallineFormant },
        { "Fractal FM", makeFractalFM },
        { "Phase Scatter", makePhaseScatter },
        { "Granular Hybrid", makeGranularHybrid },
        { "Spectral Modal", makeSpectralModalGenerator },
        { "Harmonic Manifold Engine", makeHarmonicManifoldEngine },
        { "Spectral Lattice Resonator", makeSpectralLatticeResonator },
        { "Chaos Core", makeChaosCore },
        { "Zovodev Engine", makeGenesisSpectralRecombinator },
        { "AION Morphogenetic Field", makeAionMorphogeneticFieldEngine },
        { "Bioformant Tensor Organism", makeBioformantTensorOrganism },
    };
    return table;
}
} // namespace

std::unique_ptr<IGenerator> makeRecognisedRecipe (const juce::String& name)
{
    // A linear scan that binds by reference, so neither the strings nor the std::function objects
    // are copied. A second entry with an equal name could never be reached.
    for (const auto& [recipeName, make] : recipes())
        if (name == recipeName)
            return make();

    // Null lets the caller tell an unknown name from a real result and choose its own fallback.
    return nullptr;
}

std::unique_ptr<IGenerator> makeGeneratorForRecipe (const juce::String& name)
{
    // The scope of the pointer is the if statement; a recognised generator is moved out to the
    // caller without a copy.
    if (auto generator = makeRecognisedRecipe (name))
        return generator;

    return sine (1.0f);
}
} // namespace OMBRIX::Generators
