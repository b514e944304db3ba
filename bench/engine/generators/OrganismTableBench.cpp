// Cost of building a 64-frame wavetable from each table-caching organism, the way the
// factory builders call it: a fresh instance, then renderFrame at k / 63 for k = 0..63
// (the first call builds the whole table, the other 63 read it). The read-only variant
// measures the 64 read-outs of a table already built.
#include "engine/generators/AionMorphogeneticFieldEngine.h"
#include "engine/generators/BioformantTensorOrganism.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::Generators;

void renderTable (IGenerator& generator, juce::AudioBuffer<float>& buffer)
{
    for (int k = 0; k < 64; ++k)
    {
        generator.renderFrame ((float) k / 63.0f, buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[k]);
    }
}

template <typename Make>
void buildTable (benchmark::State& state, Make make)
{
    juce::AudioBuffer<float> buffer (1, 2048);
    for (auto _ : state)
    {
        auto generator = make();
        renderTable (*generator, buffer);
    }
}

template <typename Make>
void readTable (benchmark::State& state, Make make)
{
    juce::AudioBuffer<float> buffer (1, 2048);
    auto generator = make();
    renderTable (*generator, buffer);
    for (auto _ : state)
        renderTable (*generator, buffer);
}

void BM_BioformantTableBuild (benchmark::State& s) { buildTable (s, makeBioformantTensorOrganism); }
void BM_BioformantTableRead (benchmark::State& s) { readTable (s, makeBioformantTensorOrganism); }
void BM_AionTableBuild (benchmark::State& s) { buildTable (s, makeAionMorphogeneticFieldEngine); }
void BM_AionTableRead (benchmark::State& s) { readTable (s, makeAionMorphogeneticFieldEngine); }

/** Every AION world builds through its own branches; the benchmark argument is the world. */
void BM_AionTableBuildPerWorld (benchmark::State& s)
{
    const auto world = (float) s.range (0);
    buildTable (s, [world]
                {
                    auto generator = makeAionMorphogeneticFieldEngine();
                    generator->setParameter (0, world);
                    return generator; });
}
} // namespace

BENCHMARK (BM_BioformantTableBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_BioformantTableRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AionTableBuild)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_AionTableRead)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_AionTableBuildPerWorld)->DenseRange (0, 8)->Unit (benchmark::kMillisecond);
