// Cost of one Forge render (four corners x 256 frames, with the corner and
// finish conditioning) for each recipe family, all four corners on the same
// recipe at the default pad position, and of building the finished table
// (mip levels included) from the rendered frames.
#include "engine/forge/ForgeTableRender.h"
#include "engine/generators/ForgeParentTables.h"
#include "engine/wavetable/WavetableSet.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Forge;

namespace
{
// The 23 recipe names, in the Forge parent table's order.
const juce::String& recipeName (int64_t index)
{
    return OMBRIX::Generators::forgeParentTable()[(size_t) index].displayName;
}

void BM_ForgeRender (benchmark::State& state)
{
    ForgeSnapshot snapshot;

    for (auto& corner : snapshot.corners)
        corner.recipe = recipeName (state.range (0));

    state.SetLabel (recipeName (state.range (0)).toStdString());
    juce::AudioBuffer<float> frames;

    for (auto _ : state)
    {
        OMBRIX::Forge::renderForgeFrames (snapshot, 1, frames, nullptr);
        benchmark::DoNotOptimize (frames.getReadPointer (0)[0]);
    }
}

void BM_ForgeTableBuild (benchmark::State& state)
{
    juce::AudioBuffer<float> frames;
    OMBRIX::Forge::renderForgeFrames (ForgeSnapshot(), 1, frames, nullptr);
    const std::vector<float> flat (frames.getReadPointer (0), frames.getReadPointer (0) + frames.getNumSamples());

    for (auto _ : state)
    {
        WavetableSet table;
        table.assignFrames (flat, "Live Forge 1");
        benchmark::DoNotOptimize (table.mipsBuilt);
    }
}
} // namespace

BENCHMARK (BM_ForgeRender)->DenseRange (0, 22)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ForgeTableBuild)->Unit (benchmark::kMillisecond);
