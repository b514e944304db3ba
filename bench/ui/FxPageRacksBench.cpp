// What the FX page costs a player with racks of a few sizes: the whole process's CPU, as a share of one
// core over 10 s, with the real editor on the screen showing the FX page, first at rest (nothing
// sounding, nobody touching, the views settled) and then with a six-note chord held through the
// processor at the pace of an audio device. The same rack played with no editor at all is the floor
// of the chord (BM_FxRackAudioAloneCpuShare): what the modules themselves cost.
//
// Racks: 0 empty, 1 two Delays, 2 Reverb and Chorus, 3 five modules (OmbrixEQ, EQ, Reverb, Prism,
// Fracture), 4 the eight of the page benchmark's FX scene (Dynamics, Delay, Phaser, Parallax,
// Distortion, Chorus, Dynamics, Delay). Aims: at rest within 1 % of one core above the processor's
// own floor; with the chord within 15 %. Run pinned to one core, smallest of three: taskset -c N
// xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/ombrix_bench --benchmark_filter='BM_FxPage|BM_FxRack'
// --benchmark_repetitions=3
#include <benchmark/benchmark.h>

#include "FxPageIdleShare.h"
#include "IdleCpuShare.h"
#include "PacedAudio.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/FxModuleTypes.h"
#include "ui/fx/VavavovuzPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;
using OMBRIX::Bench::PacedAudio;

const std::array<std::vector<int>, 5> kRacks { {
    {},
    { 2, 2 },
    { 3, 4 },
    { Vavavovuz::kOmbrixEqModuleType, 1, 3, 8, 7 },
    OMBRIX::Bench::kEightModuleRack,
} };
constexpr std::array<const char*, 5> kRackNames { "empty", "two Delays", "Reverb + Chorus", "five modules", "eight modules" };

void prepare (TarnwickAudioProcessor& processor)
{
    processor.setRateAndBufferSizeDetails (PacedAudio::kSampleRate, PacedAudio::kBlockSize);
    processor.prepareToPlay (PacedAudio::kSampleRate, PacedAudio::kBlockSize);
}

/** Arguments: the rack, and 1 to hold the chord. */
void BM_FxPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    const auto& rack = kRacks[(size_t) state.range (0)];
    const auto chord = state.range (1) != 0;
    state.SetLabel (std::string (kRackNames[(size_t) state.range (0)]) + (chord ? ", chord held" : ", at rest"));

    TarnwickAudioProcessor processor;
    prepare (processor);
    for (auto _ : state)
    {
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        editor.navigateTo (OMBRIX::UI::HeaderPanel::NavigationTarget::FX);
        if (auto* bay = OMBRIX::Bench::fxPageOf (editor))
            for (int i = 0; i < (int) rack.size(); ++i)
                bay->addModule (rack[(size_t) i], i);

        std::unique_ptr<PacedAudio> audio;
        if (chord)
            audio = std::make_unique<PacedAudio> (processor);
        // At rest the views settle 2.5 s after the last activity; with the chord they keep moving.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        state.counters["processCpuPercent"] = 100.0 * cpuShareWhilePumping (10000);
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        audio.reset();
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_FxPageCpuShare)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, (int) kRacks.size() - 1, 1), { 0, 1 } })
    ->Unit (benchmark::kSecond)
    ->Iterations (1);

/** The rack's modules and the chord without an editor: the floor of the page with the chord. */
void BM_FxRackAudioAloneCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const auto& rack = kRacks[(size_t) state.range (0)];
    state.SetLabel (kRackNames[(size_t) state.range (0)]);
    TarnwickAudioProcessor processor;
    prepare (processor);
    {
        // The rack as the page builds it (the EQ's instance included); the modules stay when it goes.
        TarnwickAudioProcessorEditor editor (processor);
        editor.navigateTo (OMBRIX::UI::HeaderPanel::NavigationTarget::FX);
        if (auto* bay = OMBRIX::Bench::fxPageOf (editor))
            for (int i = 0; i < (int) rack.size(); ++i)
                bay->addModule (rack[(size_t) i], i);
    }
    for (auto _ : state)
    {
        PacedAudio audio (processor);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
        state.counters["processCpuPercent"] = 100.0 * cpuShareWhilePumping (10000);
    }
    processor.releaseResources();
}
BENCHMARK (BM_FxRackAudioAloneCpuShare)->DenseRange (0, (int) kRacks.size() - 1, 1)->Unit (benchmark::kSecond)->Iterations (1);
} // namespace
