// The global LFOs' block while the displays are shown (every LFO's channel and its ring filled)
// and while they are not (only what routes read): eight sines at different rates, 512 samples.
#include <benchmark/benchmark.h>

#include "engine/modulation/GlobalLfoBank.h"

#include <memory>

namespace
{
void BM_GlobalLfoBankBlock (benchmark::State& state)
{
    const auto shown = state.range (0) != 0;
    constexpr int blockSize = 512;
    auto bank = std::make_unique<OMBRIX::Modulation::GlobalLfoBank>();
    auto settings = std::make_unique<OMBRIX::EngineSettings>();
    const auto previous = std::make_unique<OMBRIX::ModulationOutput>();
    juce::AudioBuffer<float> buffer (OMBRIX::kNumModulationChannels, blockSize);
    bank->prepare (48000.0);
    for (int k = 0; k < OMBRIX::kNumLfos; ++k)
        settings->lfo[(size_t) k].rateHz = 0.5f + 1.7f * (float) k;

    for (auto _ : state)
    {
        bank->renderBlock (*settings, 120.0, *previous, buffer, blockSize, shown, 0x1u);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }
    state.SetLabel (shown ? "displays shown" : "displays not shown, one LFO read");
}
} // namespace

BENCHMARK (BM_GlobalLfoBankBlock)->Arg (1)->Arg (0)->Unit (benchmark::kMicrosecond);
