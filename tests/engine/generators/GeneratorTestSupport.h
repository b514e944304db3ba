// Shared fixtures of the frame generator tests: every generator of the family
// by name, frame rendering into fresh buffers, and a logger that records lines.
#pragma once

#include "engine/generators/AethericGlass.h"
#include "engine/generators/AionMorphogeneticFieldEngine.h"
#include "engine/generators/BioformantTensorOrganism.h"
#include "engine/generators/ChaosCore.h"
#include "engine/generators/Combiner_FM.h"
#include "engine/generators/Combiner_Mixer.h"
#include "engine/generators/CrystallineFormant.h"
#include "engine/generators/FractalFM.h"
#include "engine/generators/GenesisSpectralRecombinator.h"
#include "engine/generators/GranularHybrid.h"
#include "engine/generators/HarmonicManifoldEngine.h"
#include "engine/generators/PhaseScatter.h"
#include "engine/generators/Source_Oscillator.h"
#include "engine/generators/SpectralLatticeResonator.h"
#include "engine/generators/SpectralModalGenerator.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace OMBRIX::Generators::TestSupport
{
struct GeneratorCase
{
    std::string name;
    std::function<std::unique_ptr<IGenerator>()> make;
    bool deterministic = true;
    /** Highest peak a frame may reach at extreme settings under the generator's level law. */
    float extremeCeiling = 2.0f;
};

/** Test names and failure messages show the generator's name. */
inline void PrintTo (const GeneratorCase& generatorCase, std::ostream* os)
{
    *os << generatorCase.name;
}

inline std::unique_ptr<IGenerator> makeSine (float ratio = 1.0f)
{
    return std::make_unique<Source_Oscillator> (Source_Oscillator::sine, ratio, 0.5f, 0.5f);
}

inline std::vector<GeneratorCase> allGenerators()
{
    return {
        { "Saw", []
          { return std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f); } },
        { "Square", []
          { return std::make_unique<Source_Oscillator> (Source_Oscillator::square, 1.0f, 0.5f, 0.05f); } },
        { "Triangle", []
          { return std::make_unique<Source_Oscillator> (Source_Oscillator::triangle, 2.0f, 0.5f, 0.5f); } },
        { "FmPair", []
          {
              return std::make_unique<Combiner_FM> (makeSine(), makeSine (2.0f), 1.0f, 6.0f);
          } },
        { "Mixer", []
          {
              return std::make_unique<Combiner_Mixer> (std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f),
                                                       std::make_unique<Source_Oscillator> (Source_Oscillator::square, 1.0f, 0.5f, 0.2f),
                                                       0.0f, 1.0f);
          } },
        { "AethericGlass", []
          { return std::make_unique<AethericGlass>(); } },
        { "CrystallineFormant", []
          { return std::make_unique<CrystallineFormant>(); } },
        { "FractalFM", []
          { return std::make_unique<FractalFM>(); } },
        { "PhaseScatter", []
          { return std::make_unique<PhaseScatter>(); } },
        { "GranularHybrid", []
          { return std::make_unique<GranularHybrid>(); },
          false },
        { "SpectralModal", []
          { return std::make_unique<SpectralModalGenerator>(); } },
        { "ChaosCore", []
          { return std::make_unique<ChaosCore>(); } },
        { "ZovodevEngine", []
          { return makeGenesisSpectralRecombinator(); } },
        // In norm mode 0 the lattice only attenuates, by at most 5x, so a steep negative
        // tilt leaves frames far above full scale for the caller to condition.
        { "SpectralLatticeResonator", []
          { return std::make_unique<SpectralLatticeResonator>(); },
          true, std::numeric_limits<float>::max() },
        { "HarmonicManifoldEngine", []
          { return std::make_unique<HarmonicManifoldEngine>(); } },
        { "BioformantTensorOrganism", []
          { return makeBioformantTensorOrganism(); } },
        { "AionMorphogeneticField", []
          { return makeAionMorphogeneticFieldEngine(); } },
    };
}

/** Renders one 2048-sample frame into a fresh one-channel buffer and returns channel 0. */
inline std::vector<float> renderOne (IGenerator& generator, float morph, int numSamples = 2048)
{
    juce::AudioBuffer<float> buffer (1, numSamples);
    buffer.clear();
    generator.renderFrame (morph, buffer);
    // Sized first, then copied: the pointer-range constructor trips GCC 12's false
    // free-nonheap-object warning at -O3.
    std::vector<float> frame ((size_t) juce::jmax (0, buffer.getNumSamples()));
    std::copy_n (buffer.getReadPointer (0), frame.size(), frame.begin());
    return frame;
}

/** Renders frames at the given positions one after the other, concatenated. */
inline std::vector<float> renderSequence (IGenerator& generator, const std::vector<float>& positions)
{
    std::vector<float> all;
    for (const auto position : positions)
    {
        const auto frame = renderOne (generator, position);
        all.insert (all.end(), frame.begin(), frame.end());
    }
    return all;
}

inline float peakOf (const std::vector<float>& samples)
{
    float peak = 0.0f;
    for (const auto s : samples)
        peak = std::max (peak, std::abs (s));
    return peak;
}

inline bool allFinite (const std::vector<float>& samples)
{
    for (const auto s : samples)
        if (! std::isfinite (s))
            return false;
    return true;
}

/** Records every line written through juce::Logger while it is installed. */
class CapturingLogger : public juce::Logger
{
public:
    CapturingLogger() { juce::Logger::setCurrentLogger (this); }
    ~CapturingLogger() override { juce::Logger::setCurrentLogger (nullptr); }

    void logMessage (const juce::String& message) override { lines.add (message); }

    juce::StringArray lines;
};
} // namespace OMBRIX::Generators::TestSupport
