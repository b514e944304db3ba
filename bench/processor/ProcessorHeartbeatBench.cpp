// An idle instance's 60 Hz message-thread heartbeat (default patch,
// prepared, no editor): one tick with warm caches, and what the heartbeats
// of eight instances cost the message thread as a host runs them, between
// other work, as a share of one core (with them stopped, subtracted).
#include <benchmark/benchmark.h>

#include "IdleCpuShare.h"
#include "processor/ProcessorTimer.h"
#include "processor/TarnwickAudioProcessor.h"

#include <memory>
#include <vector>

using namespace OMBRIX::Processor;

namespace
{
void BM_ProcessorHeartbeatTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    processor.prepareToPlay (48000.0, 512);
    auto& timer = processor.getProcessorTimer();
    for (int i = 0; i < 120; ++i) // settle whatever the first ticks bring in
        timer.tick();
    for (auto _ : state)
        timer.tick();
    processor.releaseResources();
}

void BM_IdleInstancesHeartbeatCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    std::vector<std::unique_ptr<TarnwickAudioProcessor>> instances;
    for (int i = 0; i < 8; ++i)
    {
        instances.push_back (std::make_unique<TarnwickAudioProcessor>());
        instances.back()->prepareToPlay (48000.0, 512);
    }
    juce::MessageManager::getInstance()->runDispatchLoopUntil (1000); // first ticks and settling
    for (auto _ : state)
    {
        for (auto& instance : instances)
            instance->getProcessorTimer().stop();
        const auto stopped = OMBRIX::Bench::cpuShareWhilePumping (5000);
        for (auto& instance : instances)
            instance->getProcessorTimer().start();
        const auto running = OMBRIX::Bench::cpuShareWhilePumping (5000);
        state.counters["heartbeatsCpuPercent"] = 100.0 * juce::jmax (0.0, running - stopped);
    }
    for (auto& instance : instances)
        instance->releaseResources();
}
} // namespace

BENCHMARK (BM_ProcessorHeartbeatTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IdleInstancesHeartbeatCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
