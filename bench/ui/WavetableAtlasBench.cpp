// The wavetable atlas at 480 x 300 in the software renderer: one frame (tick
// and paint) at presentation levels 4 and 7 on a 24-frame morph, the data
// provider's build of an unchanged real table, one slice rebuild of the
// display grid, and what 100 unchanged ticks cost in analyses and policy
// resolutions. Aims: level 4 paint 8 ms, level 7 paint 6 ms, unchanged build
// 0.5 ms, slice rebuild 2 ms, 100 ticks 1 analysis and 1 resolve.
#include "BenchStatistics.h"
#include "processor/wavetables/AtlasSourceStub.h"
#include "processor/wavetables/WavetableAtlasDataProvider.h"
#include "ui/atlas/AtlasPreviewFixtures.h"
#include "ui/atlas/WavetableAtlasVisualizer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
using namespace ombrix::ui;

/** A real table of frames that morph from a sine to a saw, with a current profile. */
WavetablePreview morphTable (int frames, int samples, int structureClass = 0)
{
    // The fixture supplies a complete preview with its profile; the loops below then replace the
    // waveform, so the profile is the fixture's and is not measured from the morph.
    auto p = fixtures::analysedPreview (structureClass, 0.9f, 0.9f, frames, samples);
    for (int f = 0; f < frames; ++f)
        for (int s = 0; s < samples; ++s)
        {
            // Needs at least two frames, since t divides by frames - 1. With 24 frames, frame 0
            // gives t = 0, a pure sine, and frame 23 gives t = 1, a pure saw.
            const float t = (float) f / (float) (frames - 1), x = (float) s / (float) samples;
            // Samples lie frame after frame: with 2048 samples, frame 2 starts at index 4096. The
            // saw part rises from -1 to just under 1, and the factor 0.8 keeps the peaks below
            // full scale.
            p.samples[(size_t) (f * samples + s)] = 0.8f * ((1.0f - t) * std::sin (6.2831853f * x) + t * (2.0f * x - 1.0f));
        }
    // One value per frame, so these three lists keep the same length as the frame count.
    p.frameRmsLevels.assign ((size_t) frames, 0.5f);
    p.frameDeltas.assign ((size_t) frames, 0.2f);
    p.frameCentroids.assign ((size_t) frames, 0.4f);
    return p;
}

// Depends on i alone, so every run paints the same sequence. The position swings between 0.05 and
// 0.95 and takes about 314 calls for a full cycle.
AtlasTelemetryFrame movingTelemetry (int i)
{
    AtlasTelemetryFrame t;
    t.position = 0.5f + 0.45f * std::sin ((float) i * 0.02f);
    t.level = 0.6f;
    t.warp = 0.3f;
    t.positionVelocity = 0.2f;
    t.unisonVoices = 4;
    t.unisonSpread = 0.5f;
    // Wraps to stay below 1: call 150 gives 1.5, which becomes a phase of about 0.5.
    t.lfoPhase[0] = std::fmod ((float) i * 0.01f, 1.0f);
    return t;
}

// Sorts the caller's list in place, which the median needs. For an even count it takes the upper
// of the two middle values: of four times, the third smallest. An empty list sets no counters.
void reportMedian (benchmark::State& state, std::vector<double>& ms)
{
    std::sort (ms.begin(), ms.end());
    if (! ms.empty())
    {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p99_ms"] = OMBRIX::Bench::percentile (ms, 99);
    }
}

// The benchmark's own time covers telemetry, tick and paint together, while the counters from
// reportMedian cover the paint alone.
void BM_AtlasPaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::UI::ActivityClock activity;
    WavetableAtlasVisualizer view (activity);
    view.setSize (480, 300);
    view.setAnalyzerAidsEnabled (true);
    view.setPresentationLevel ((int) state.range (0));
    view.setPreview (morphTable (24, 2048));
    juce::Image image (juce::Image::ARGB, 480, 300, true);
    std::vector<double> ms;
    int i = 0;
    for (auto _ : state)
    {
        view.setTelemetry (movingTelemetry (i++));
        view.tick();
        // Read after the tick, so the tick's work stays out of the listed times.
        const auto start = std::chrono::steady_clock::now();
        {
            // The block destroys the Graphics before the clock is read again, so whatever its
            // destruction costs counts as paint.
            juce::Graphics g (image);
            g.fillAll (juce::Colours::transparentBlack);
            view.paint (g);
        }
        ms.push_back (std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - start).count());
        benchmark::ClobberMemory();
    }
    reportMedian (state, ms);
}
BENCHMARK (BM_AtlasPaint)->Arg (4)->Arg (7)->Arg (8)->Unit (benchmark::kMillisecond); // presentation level

void BM_AtlasBuildFrameUnchanged (benchmark::State& state)
{
    OMBRIX::Testing::AtlasSourceStub source;
    OMBRIX::Testing::AtlasClockStub clock;
    source.previews[0] = std::make_shared<const WavetablePreview> (morphTable (64, 2048));
    source.parameters["OSC1_WT_POSITION"] = 0.3f;
    WavetableAtlasDataProvider provider (source, 1, "OSC1_WT_POSITION", clock.clock());
    AtlasFrame frame;
    // The first build meets the table as new. Running it ahead of the loop keeps that work out of
    // the timing.
    provider.buildFrame ({}, frame);
    for (auto _ : state)
    {
        // Moves the stub clock by about one frame at 60 Hz, so provider time advances without any
        // waiting.
        clock.ms += 16.0;
        provider.buildFrame ({}, frame);
        benchmark::DoNotOptimize (frame);
    }
    // Counts from the provider's creation, so it includes the untimed first build.
    state.counters["analyses"] = (double) provider.getAnalysisCount();
}
BENCHMARK (BM_AtlasBuildFrameUnchanged)->Unit (benchmark::kMillisecond);

void BM_AtlasSliceRebuild (benchmark::State& state)
{
    const auto frames = (int) state.range (0), samples = (int) state.range (1);
    const auto display = morphTable (frames, samples);
    AtlasCamera camera;
    camera.yaw = 8.0f;
    camera.pitch = -18.0f;
    // Lives outside the loop, so capacity grown in one pass can be reused by the next.
    std::vector<FrameSlice> slices;
    for (auto _ : state)
    {
        buildFrameSlices (display, camera, { 40.0f, 30.0f, 400.0f, 240.0f }, {}, slices);
        benchmark::DoNotOptimize (slices.data());
    }
}
BENCHMARK (BM_AtlasSliceRebuild)->Args ({ 24, 128 })->Args ({ 52, 192 })->Unit (benchmark::kMillisecond);

void BM_AtlasHundredUnchangedTicks (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    OMBRIX::Testing::AtlasSourceStub source;
    OMBRIX::Testing::AtlasClockStub clock;
    source.previews[0] = std::make_shared<const WavetablePreview> (morphTable (64, 2048));
    source.parameters["OSC1_WT_POSITION"] = 0.3f;
    for (auto _ : state)
    {
        // A new provider and view each pass start both counts afresh, so they describe one run of
        // 100 ticks. Their construction is timed too. The stub clock is not advanced here.
        WavetableAtlasDataProvider provider (source, 1, "OSC1_WT_POSITION", clock.clock());
        OMBRIX::UI::ActivityClock activity;
        WavetableAtlasVisualizer view (activity);
        view.setSize (480, 300);
        for (int tick = 0; tick < 100; ++tick)
        {
            AtlasFrame frame;
            provider.buildFrame ({}, frame);
            view.setTelemetry (frame.telemetry);
            view.setPreview (frame.preview);
            view.tick();
        }
        // Assigned, not added, so the report shows the last pass and not a sum of the three.
        state.counters["analyses"] = (double) provider.getAnalysisCount();
        state.counters["resolves"] = (double) view.getPolicyResolveCount();
    }
}
BENCHMARK (BM_AtlasHundredUnchangedTicks)->Iterations (3)->Unit (benchmark::kMillisecond);
} // namespace
