// Diver Uror voice rendering cost through the synthesiser, as a share of one
// core at 48 kHz ("core_%": render time over the audio time rendered), with
// the note-on block and the dearest block timed as shares of a block's time:
// 8 or 16 notes on 16 voices, oscillator A live on an engine with 16 unison
// voices, at 1x, for the native Harmonic Manifold engine and for a Forge
// parent material engine (whose block is cut at its runtime's hop
// boundaries). Builds run on the
// runtime's own workers and are not counted. Run with
// --benchmark_repetitions=N and read the "min" rows on a shared machine.
#include "processor/forge/RdnaCoordinator.h"
#include "engine/voice/Synth.h"
#include "engine/voice/SynthSound.h"
#include "engine/voice/SynthVoice.h"
#include "support/DiverUrorParameterHost.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

using namespace OMBRIX::Voice;

namespace
{
constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

const char* const kEngines[] = { "hme", "forge.glassy_pad" };

void renderDiverUrorVoices (benchmark::State& state)
{
    const auto* engineId = kEngines[state.range (0)];
    const auto unison = (int) state.range (1);
    state.SetLabel (engineId);

    OMBRIX::Testing::DiverUrorParameterHost host;
    auto& coordinator = *host.coordinator;
    coordinator.prepare (kRate, kBlock);
    coordinator.selectEngine (host.parameters.state, 0, engineId);
    coordinator.setOscLiveEnabled (host.parameters.state, 0, true);

    OMBRIX::Voice::VoiceBlockValues values;
    values.mix = 0.0f; // oscillator A alone
    auto& osc = values.oscillators[0];
    osc.engineType = 1;
    osc.forgeActive = true;
    osc.unisonVoices = unison;
    osc.unisonDetune = 0.3f;
    osc.unisonSpread = 0.8f;

    Synth synth;

    for (int i = 0; i < 16; ++i)
    {
        auto* voice = new SynthVoice();
        voice->setSettings (&values);
        voice->setDiverUrorPart (coordinator, i);
        voice->prepareToPlay (kRate, kBlock, 2);
        synth.addVoice (voice);
    }

    synth.addSound (new SynthSound());
    synth.setCurrentPlaybackSampleRate (kRate);

    juce::AudioBuffer<float> buffer (2, kBlock);
    juce::MidiBuffer midi;

    const auto renderBlock = [&]
    {
        coordinator.processControls (kBlock, false, nullptr, 48, false, false);

        if (coordinator.isHopAlignedRendering())
        {
            for (int p = 0; p < kBlock;)
            {
                const auto m = coordinator.nextSubBlockLength (kBlock - p);
                coordinator.renderEngines (p, false);
                synth.renderNextBlock (buffer, midi, p, m);
                coordinator.finishSubBlock (m);
                p += m;
            }
        }
        else
        {
            synth.renderNextBlock (buffer, midi, 0, kBlock);
        }

        coordinator.finishBlock (kBlock);
        midi.clear();
    };

    const auto notes = (int) state.range (2);

    for (int n = 0; n < notes; ++n)
        midi.addEvent (juce::MidiMessage::noteOn (1, 36 + 3 * n, (juce::uint8) 100), 0);

    // The note-on block, and then the dearest of the blocks timed, as shares of a block's time.
    const auto blockSeconds = kBlock / kRate;
    const auto noteOnStart = std::chrono::steady_clock::now();
    renderBlock();
    const auto noteOnSeconds = std::chrono::duration<double> (std::chrono::steady_clock::now() - noteOnStart).count();
    auto dearest = 0.0;

    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        buffer.clear();
        renderBlock();
        benchmark::DoNotOptimize (buffer.getReadPointer (0)[kBlock - 1]);
        dearest = std::max (dearest, std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count());
    }

    const auto audioSeconds = (double) state.iterations() * kBlock / kRate;
    state.counters["core_%"] = benchmark::Counter (audioSeconds / 100.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["note_on_block_%"] = 100.0 * noteOnSeconds / blockSeconds;
    state.counters["dearest_block_%"] = 100.0 * dearest / blockSeconds;
}

double smallest (const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::min_element (values.begin(), values.end());
}
} // namespace

// 8 and 16 notes × 16 unison on each engine kind.
BENCHMARK (renderDiverUrorVoices)
    ->Args ({ 0, 16, 8 })
    ->Args ({ 1, 16, 8 })
    ->Args ({ 0, 16, 16 })
    ->Args ({ 1, 16, 16 })
    ->Unit (benchmark::kMillisecond)
    ->ComputeStatistics ("min", smallest);
