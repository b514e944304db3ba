// Cost of rendering one 2048-sample frame with each generator of the family at
// its defaults. Cached generators are measured twice: a steady render (cache
// warm, the usual case while a table is built) and a render after a parameter
// change (the cache rebuild that the first frame of a table pays).
#include "engine/generators/AethericGlass.h"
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

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::Generators;

// make is any callable that returns an owning pointer to a generator. It is called once before the
// loop, so construction and any parameters it sets stay out of the timing.
template <typename MakeGenerator>
void renderFrames (benchmark::State& state, MakeGenerator make)
{
    auto generator = make();
    juce::AudioBuffer<float> buffer (1, 2048);
    float morph = 0.0f;

    for (auto _ : state)
    {
        generator->renderFrame (morph, buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
        // Steps through 0, 0.0159, 0.0317 and so on, and returns to 0 once 1 is reached, so the
        // result averages over the morph range instead of one position.
        morph = morph >= 1.0f ? 0.0f : morph + 1.0f / 63.0f;
    }
}

// a and b must differ, or the parameter would stop changing after the first iteration and the loop
// would time steady renders.
template <typename MakeGenerator>
void renderFramesAfterChange (benchmark::State& state, MakeGenerator make, int parameterId, float a, float b)
{
    auto generator = make();
    juce::AudioBuffer<float> buffer (1, 2048);
    bool flip = false;

    for (auto _ : state)
    {
        // flip starts false, so the values run b, a, b: with 0.3 and 0.6 the first frame gets 0.6,
        // the next 0.3. The call is timed together with the render.
        generator->setParameter (parameterId, flip ? a : b);
        flip = ! flip;
        // Morph stays fixed so that the parameter is the only thing that changes between frames.
        generator->renderFrame (0.5f, buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[0]);
    }
}

// Returns the base pointer so that the pair can be measured alone or nested as an input of
// makeMixer.
std::unique_ptr<IGenerator> makeFmPair()
{
    return std::make_unique<Combiner_FM> (std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f),
                                          std::make_unique<Source_Oscillator> (Source_Oscillator::sine, 2.0f, 0.5f, 0.5f),
                                          1.0f, 4.0f);
}

// The first input is a whole FM pair, so BM_CombinerMixer includes the work of three oscillators
// and the inner combiner, not of the mixer alone.
std::unique_ptr<IGenerator> makeMixer()
{
    return std::make_unique<Combiner_Mixer> (makeFmPair(), std::make_unique<Source_Oscillator> (Source_Oscillator::square, 1.0f, 0.5f, 0.1f),
                                             0.0f, 1.0f);
}

// Default-constructs T behind the base pointer. Every make<T> therefore has the same function
// type, and renderFrames is instantiated once for all of them.
template <typename T>
std::unique_ptr<IGenerator> make()
{
    return std::make_unique<T>();
}

// Uses the same saw arguments as the first oscillator in makeFmPair, which gives a baseline for
// reading the combiner results.
void BM_SourceOscillatorSaw (benchmark::State& s)
{
    renderFrames (s, []
                  { return std::make_unique<Source_Oscillator> (Source_Oscillator::saw, 1.0f, 0.5f, 0.5f); });
}
void BM_CombinerFm (benchmark::State& s) { renderFrames (s, makeFmPair); }
void BM_CombinerMixer (benchmark::State& s) { renderFrames (s, makeMixer); }
void BM_AethericGlass (benchmark::State& s) { renderFrames (s, make<AethericGlass>); }
void BM_AethericGlassDensest (benchmark::State& s)
{
    renderFrames (s, []
                  {
                      auto g = make<AethericGlass>();
                      // Set inside the factory, before the timed loop, so the first timed frame
                      // already has the changed density.
                      g->setParameter (AethericGlass::densityId, 1.0f);
                      return g; });
}
void BM_CrystallineFormant (benchmark::State& s) { renderFrames (s, make<CrystallineFormant>); }
void BM_FractalFm (benchmark::State& s) { renderFrames (s, make<FractalFM>); }
void BM_PhaseScatter (benchmark::State& s) { renderFrames (s, make<PhaseScatter>); }
void BM_GranularHybrid (benchmark::State& s) { renderFrames (s, make<GranularHybrid>); }
void BM_SpectralModal (benchmark::State& s) { renderFrames (s, make<SpectralModalGenerator>); }
// Compare with BM_SpectralModal: the difference is roughly what a damping change adds to a frame.
void BM_SpectralModalRebuild (benchmark::State& s) { renderFramesAfterChange (s, make<SpectralModalGenerator>, SpectralModalGenerator::dampingId, 0.3f, 0.6f); }
void BM_ChaosCore (benchmark::State& s) { renderFrames (s, make<ChaosCore>); }
// Measures GenesisSpectralRecombinator, through its own factory function instead of make<T>;
// results are listed under the function's name.
void BM_ZovodevEngine (benchmark::State& s) { renderFrames (s, makeGenesisSpectralRecombinator); }
void BM_ZovodevEngineRebuild (benchmark::State& s) { renderFramesAfterChange (s, makeGenesisSpectralRecombinator, GenesisSpectralRecombinator::hybridBlendId, 0.3f, 0.6f); }
void BM_SpectralLatticeResonator (benchmark::State& s) { renderFrames (s, make<SpectralLatticeResonator>); }
void BM_SpectralLatticeResonatorRebuild (benchmark::State& s) { renderFramesAfterChange (s, make<SpectralLatticeResonator>, SpectralLatticeResonator::stretchId, 0.2f, 0.4f); }
void BM_HarmonicManifoldEngine (benchmark::State& s) { renderFrames (s, make<HarmonicManifoldEngine>); }
void BM_HarmonicManifoldEngineDensest (benchmark::State& s)
{
    renderFrames (s, []
                  {
                      auto g = make<HarmonicManifoldEngine>();
                      // Density and fundamental both leave their defaults here, so the gap to
                      // BM_HarmonicManifoldEngine comes from the two together.
                      g->setParameter (HarmonicManifoldEngine::densityId, 64.0f);
                      g->setParameter (HarmonicManifoldEngine::fundamentalId, 20.0f);
                      return g; });
}
} // namespace

// A benchmark runs only if it is registered here, so a new generator needs a function above and a
// line below. The function names are what a filter matches: "Rebuild" selects the three
// parameter-change runs.
BENCHMARK (BM_SourceOscillatorSaw);
BENCHMARK (BM_CombinerFm);
BENCHMARK (BM_CombinerMixer);
BENCHMARK (BM_AethericGlass);
BENCHMARK (BM_AethericGlassDensest);
BENCHMARK (BM_CrystallineFormant);
BENCHMARK (BM_FractalFm);
BENCHMARK (BM_PhaseScatter);
BENCHMARK (BM_GranularHybrid);
BENCHMARK (BM_SpectralModal);
BENCHMARK (BM_SpectralModalRebuild);
BENCHMARK (BM_ChaosCore);
BENCHMARK (BM_ZovodevEngine);
BENCHMARK (BM_ZovodevEngineRebuild);
BENCHMARK (BM_SpectralLatticeResonator);
BENCHMARK (BM_SpectralLatticeResonatorRebuild);
BENCHMARK (BM_HarmonicManifoldEngine);
BENCHMARK (BM_HarmonicManifoldEngineDensest);
