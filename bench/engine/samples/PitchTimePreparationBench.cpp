// Keep Length on two seconds of stereo at 44.1 kHz: 24 note renders on the
// preparation service's two threads, from scheduling to the published set.
// Reports the wall time per preparation, the service's peak of cached plus
// working bytes (what its budget counts), and the process's peak resident
// memory.
#include "engine/samples/PitchTimePreparationService.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <thread>

using namespace OMBRIX::Sampling;

namespace
{
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> twoSecondsOfStereo (const juce::String& id)
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    constexpr int frames = 2 * 44100;
    s->assetId = id;
    s->contentHash = id;
    s->sampleRate = 44100.0;
    s->numChannels = 2;
    s->lengthSamples = frames;
    s->buffer.setSize (2, frames);
    juce::Random random (7);

    for (int c = 0; c < 2; ++c)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (c, i, 0.4f * (float) std::sin (0.031 * i + c) + 0.1f * (random.nextFloat() - 0.5f));

    s->peak = s->buffer.getMagnitude (0, frames);
    return s;
}

double peakResidentMiB()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    return (double) usage.ru_maxrss / 1024.0; // kilobytes on Linux
}
} // namespace

static void BM_KeepLengthTwoSecondsStereo (benchmark::State& state)
{
    int round = 0;
    std::int64_t peakCommitted = 0;

    for (auto _ : state)
    {
        // A fresh service and sample each round, so nothing comes from the render cache.
        PitchTimePreparationService service;
        const auto sample = twoSecondsOfStereo ("bench" + juce::String (round++));

        {
            const juce::ScopedLock sl (service.getMutex());
            auto& o = service.getOscillator (0);
            o.sample = sample;
            o.tempo.keepLength = 1;
            service.updateOscillator (0, 0.0, false);
        }

        while (service.getStatus (0).state == OMBRIX::Sampling::PitchTimeState::Preparing)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));

        const juce::ScopedLock sl (service.getMutex());

        if (service.getStatus (0).state != OMBRIX::Sampling::PitchTimeState::Ready)
            state.SkipWithError ("the preparation did not finish");

        peakCommitted = std::max (peakCommitted, service.getPeakCommittedBytes());
    }

    state.counters["renders"] = 24;
    state.counters["peak_budget_MiB"] = (double) peakCommitted / 1048576.0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

BENCHMARK (BM_KeepLengthTwoSecondsStereo)->Unit (benchmark::kMillisecond)->UseRealTime()->Iterations (3);
