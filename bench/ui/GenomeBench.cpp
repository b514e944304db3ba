// The genome's CPU work on the real processor: the first build (aim: under
// 30 ms), an unchanged refresh (under 2 ms), a telemetry capture (under
// 0.1 ms), a scene advance at 128 x 72 (under 0.5 ms), and a mesh with its
// validation at tier 1, level 0 (under 5 ms) and tier 3, level 4 (under
// 60 ms, else it belongs off the render thread).
#include "processor/TarnwickAudioProcessor.h"
#include "processor/fx/FxTelemetryReaders.h"
#include "ui/performance/genome/GenomeModel.h"
#include "ui/performance/genome/GenomeSceneState.h"
#include "ui/performance/genome/GenomeTopologyValidation.h"
#include "ui/performance/genome/PerformanceTelemetry.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::UI::Genome;

// The processor is made once, outside the timing, but each pass makes a new model, so prime()
// can't reuse what an earlier pass built. The model's construction, enabling and destruction
// therefore count in the figure.
void BM_GenomeFirstBuild (benchmark::State& state)
{
    TarnwickAudioProcessor processor;
    for (auto _ : state)
    {
        GenomeModel model (processor.parameters, {}, false);
        model.setEnabled (true);
        benchmark::DoNotOptimize (model.prime());
    }
}
BENCHMARK (BM_GenomeFirstBuild)->Unit (benchmark::kMillisecond);

void BM_GenomeUnchangedRefresh (benchmark::State& state)
{
    TarnwickAudioProcessor processor;
    GenomeModel model (processor.parameters, {}, false);
    model.setEnabled (true);
    // Builds the structure before the loop, so the first build stays out of the timing. The loop
    // changes no parameter, so each refresh meets the structure this call left.
    model.prime();
    for (auto _ : state)
        benchmark::DoNotOptimize (model.refreshStructure());
}
BENCHMARK (BM_GenomeUnchangedRefresh)->Unit (benchmark::kMillisecond);

void BM_PerformanceTelemetryCapture (benchmark::State& state)
{
    TarnwickAudioProcessor processor;
    // Both readers hold the processor by reference, so it must outlive the source; declaring it
    // first makes it the last to be destroyed.
    PerformanceTelemetrySource source ({ processor.getDisplayPublisher(), processor.getPerformance(), processor.getEngineSettings(),
                                         processor.parameters,
                                         [&processor] (ParallaxTelemetryFrame& frame)
                                         { return readParallaxTelemetry (processor, frame); },
                                         [&processor] (FractureTelemetryFrame& frame)
                                         { return readFractureTelemetry (processor, frame); } });
    // One frame serves every capture, which keeps its construction out of the timing.
    PerformanceVisualTelemetryFrame frame;
    for (auto _ : state)
        benchmark::DoNotOptimize (source.captureFrame (frame).sequence);
}
BENCHMARK (BM_PerformanceTelemetryCapture)->Unit (benchmark::kMicrosecond);

void BM_GenomeSceneAdvance (benchmark::State& state)
{
    GenomeSceneState scene;
    scene.setQualityTier (3);
    for (auto _ : state)
    {
        // A fixed step, whatever a pass really takes: 60 passes move the scene on by one second.
        scene.advance (1.0 / 60.0);
        benchmark::DoNotOptimize (scene.energyField.data());
    }
}
BENCHMARK (BM_GenomeSceneAdvance)->Unit (benchmark::kMicrosecond);

void BM_GenomeMeshAndValidation (benchmark::State& state)
{
    // The first argument is the tier and the second the level, which becomes a detail factor here;
    // { 3, 4 } gives tier 3 with lodFactorForLevel (4). The settings are made once and aren't
    // timed.
    const auto settings = genomeMeshSettingsFor ((int) state.range (0), 99383825, lodFactorForLevel ((int) state.range (1)), 48);
    for (auto _ : state)
    {
        // Built anew in each pass, so the time covers building, validating and freeing the mesh.
        const auto mesh = buildGenomeMesh (settings);
        benchmark::DoNotOptimize (validateGenomeTopology (mesh, settings).pass);
    }
}
BENCHMARK (BM_GenomeMeshAndValidation)->Args ({ 1, 0 })->Args ({ 3, 4 })->Unit (benchmark::kMillisecond);
} // namespace
