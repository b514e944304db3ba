// The genome renderer under the virtual display with Mesa's llvmpipe:
// context creation (aim: under 1 s), a frame at 320 x 200 (its smoothed
// frame time under 100 ms; llvmpipe is far slower than a GPU, so this is
// recorded, not a budget for real drivers), the pick frame of a full window
// of semantic rungs (under 0.1 ms) and what a surface at rest costs: with
// the scene settled and nothing happening it asks for no frames, so the
// process share must stay within the editor-at-rest budget of 1% of a core.
#include "IdleCpuShare.h"
#include "ui/performance/genome/GenomeGeometry.h"
#include "ui/performance/genome/GenomePickFrame.h"
#include "ui/performance/render/GenomeRenderSurface.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI::Genome;

struct Page : juce::Component
{
    Page (int w, int h)
    {
        setOpaque (false);
        setSize (w, h);
        addToDesktop (0);
        setVisible (true);
    }
    ~Page() override { removeFromDesktop(); }
};

bool waitFor (const std::function<bool()>& condition, int timeoutMs = 10000)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + timeoutMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return false;
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }
    return true;
}

bool hasDisplay (benchmark::State& state)
{
    if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return true;
    state.SkipWithError ("no display: run under xvfb-run");
    return false;
}

void BM_GenomeContextCreation (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    Page page (320, 200);
    OMBRIX::UI::ActivityClock clock;
    GenomeRenderer renderer;
    GenomeRenderSurface surface (renderer);
    for (auto _ : state)
    {
        surface.attachTo (page, clock);
        if (! waitFor ([&]
                       { return renderer.isContextLive(); }))
            state.SkipWithError ("no context");
        state.PauseTiming();
        surface.detach();
        state.ResumeTiming();
    }
}

void BM_GenomeFrame320x200 (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    Page page (320, 200);
    OMBRIX::UI::ActivityClock clock;
    GenomeRenderer renderer;
    GenomeRenderSurface surface (renderer);
    surface.attachTo (page, clock);
    waitFor ([&]
             { return renderer.isContextLive(); });
    renderer.active.store (true);
    for (auto _ : state)
    {
        const auto before = renderer.getFramesRendered();
        surface.requestFrame();
        waitFor ([&]
                 { return renderer.getFramesRendered() > before; });
    }
    state.counters["statFrameMs"] = renderer.getStatFrameMs();
}

void BM_GenomePickFrame (benchmark::State& state)
{
    const auto settings = genomeMeshSettingsFor (1, 99383825, 1.0f, 48);
    const auto mesh = buildGenomeMesh (settings);
    std::vector<GenomeRung> rungs (48);
    for (size_t i = 0; i < rungs.size(); ++i)
        rungs[i].id = juce::Identifier ("RUNG_" + juce::String ((int) i));
    GenomeCameraPose pose;
    pose.cameraYawDegrees = -24.0f;
    pose.cameraPitchDegrees = 8.0f;
    pose.cameraRollDegrees = -11.5f;
    pose.cameraDistance = 3.15f;
    std::uint64_t sequence = 0;
    for (auto _ : state)
    {
        const GenomePickSources sources { mesh, settings, rungs, 48, 1, ++sequence, 1280, 800, pose };
        benchmark::DoNotOptimize (buildPickFrame (sources));
    }
}

void BM_IdleGenomeSurfaceCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    for (auto _ : state)
    {
        OMBRIX::UI::ActivityClock clock;
        Page page (640, 400);
        const auto withoutSurface = OMBRIX::Bench::cpuShareWhilePumping (5000);
        GenomeRenderer renderer;
        GenomeRenderSurface surface (renderer);
        surface.attachTo (page, clock);
        waitFor ([&]
                 { return renderer.isContextLive(); });
        renderer.active.store (true);
        // Settle: the clock rests 2.5 s after the last activity and the scene with it.
        waitFor ([&]
                 { return clock.isAtRest() && ! renderer.wantsFrame (true); },
                 20000);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000); // the frame the last tick asked for
        const auto framesAtRest = renderer.getFramesRendered();
        const auto withSurface = OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["processCpuPercentWithoutSurface"] = 100.0 * withoutSurface;
        state.counters["processCpuPercentWithSurface"] = 100.0 * withSurface;
        state.counters["surfaceCpuPercent"] = 100.0 * juce::jmax (0.0, withSurface - withoutSurface);
        state.counters["framesAtRest"] = (double) (renderer.getFramesRendered() - framesAtRest);
        surface.detach();
    }
}
} // namespace

BENCHMARK (BM_GenomeContextCreation)->Unit (benchmark::kMillisecond)->Iterations (5);
BENCHMARK (BM_GenomeFrame320x200)->Unit (benchmark::kMillisecond)->Iterations (60);
BENCHMARK (BM_GenomePickFrame)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IdleGenomeSurfaceCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
