// The Delta emblem in the software renderer, as the Delta core paints it at
// its larger size (140 px panel, 112 px emblem) each 33 ms tick while its
// core glows, and as the Flux Router paints it unlit: aim at most 1.5 ms.
#include "ui/oscillators/DeltaLookAndFeel.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

void BM_DeltaEmblem (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce;
    const auto activity = (float) state.range (0) / 100.0f;
    DeltaLookAndFeel look;
    juce::Image canvas (juce::Image::ARGB, 140, 140, true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        look.drawDeltaFrame (g, { 14.0f, 14.0f, 112.0f, 112.0f }, activity, juce::Time::getMillisecondCounter());
        benchmark::DoNotOptimize (canvas.getPixelAt (70, 70));
    }
}
BENCHMARK (BM_DeltaEmblem)->Arg (0)->Arg (60)->Arg (100)->Unit (benchmark::kMillisecond);
} // namespace
