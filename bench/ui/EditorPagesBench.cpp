// What a player pays for each page of the real editor: the whole process's
// CPU, as a share of one core over 10 s, with the editor on the screen and a
// page (or the preset browser) in front, first at rest (nothing sounding,
// nobody touching, the views settled) and then with a six-note chord held
// through the processor, whose blocks a thread of the benchmark renders at
// the pace of a 48 kHz, 512-sample audio device. The processor alone, with no
// editor and no audio, is the floor (BM_ProcessorAloneCpuShare).
//
// Aims: any page at rest within 1 % of one core; any page with the chord
// within 15 % (the Synth page with both hybrids within 20 %); the browser over
// a page at rest within 1 %. Run pinned to one core, smallest of three (the
// README gives the command).
#include <benchmark/benchmark.h>

#include "FxPageIdleShare.h"
#include "IdleCpuShare.h"
#include "PacedAudio.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;

enum Scene : int
{
    synth,
    sample,
    filter,
    matrix,
    matrixWithCables,
    arp,
    fxWithEightModules,
    noteDna,
    global,
    browserOverSynth,
    numScenes
};

constexpr std::array<const char*, numScenes> kSceneNames { "Synth", "Sample", "Filter", "Matrix", "Matrix+cables", "Arp",
                                                           "FX x8", "Note DNA", "Global", "Browser over Synth" };

using OMBRIX::Bench::PacedAudio;

constexpr double kSampleRate = PacedAudio::kSampleRate;
constexpr int kBlockSize = PacedAudio::kBlockSize;
constexpr int kNoteDnaPage = 6;

void showScene (TarnwickAudioProcessorEditor& editor, int scene)
{
    using Nav = OMBRIX::UI::HeaderPanel::NavigationTarget;
    switch (scene)
    {
        case sample: editor.showSampleEditor (1); break;
        case filter: editor.showFilterPage(); break;
        case matrix:
        case matrixWithCables:
            editor.navigateTo (Nav::Matrix);
            for (auto* page : editor.getPages())
                if (auto* matrixPage = dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (page))
                    matrixPage->setShowingLivingCables (scene == matrixWithCables);
            break;
        case arp: editor.navigateTo (Nav::Arpeggiator); break;
        case fxWithEightModules:
            editor.navigateTo (Nav::FX);
            if (auto* bay = OMBRIX::Bench::fxPageOf (editor))
                for (int i = 0; i < 8; ++i)
                    bay->addModule (std::array<int, 8> { 9, 2, 5, 6, 0, 4, 9, 2 }[(size_t) i], i);
            break;
        case noteDna: editor.showPage (kNoteDnaPage); break;
        case global: editor.navigateTo (Nav::Global); break;
        case browserOverSynth:
            editor.navigateTo (Nav::Synth);
            if (auto* browser = editor.getPresetBrowser())
                browser->show();
            break;
        default: editor.navigateTo (Nav::Synth); break;
    }
}

bool hasDisplay (benchmark::State& state)
{
    if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return true;
    state.SkipWithError ("no display: run under xvfb-run");
    return false;
}

void BM_ProcessorAloneCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    juce::MessageManager::getInstance()->runDispatchLoopUntil (2000);
    for (auto _ : state)
        state.counters["processCpuPercent"] = 100.0 * cpuShareWhilePumping (10000);
}
BENCHMARK (BM_ProcessorAloneCpuShare)->Unit (benchmark::kSecond)->Iterations (1);

/** Arguments: the scene, and 1 to hold the chord. */
void BM_EditorPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    const auto scene = (int) state.range (0);
    const auto chord = state.range (1) != 0;
    state.SetLabel (juce::String (kSceneNames[(size_t) scene]).toStdString() + (chord ? ", chord held" : ", at rest"));

    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);
    for (auto _ : state)
    {
        TarnwickAudioProcessorEditor editor (processor);
        editor.addToDesktop (0);
        editor.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        editor.cancelOnboarding();
        showScene (editor, scene);

        std::unique_ptr<PacedAudio> audio;
        if (chord)
            audio = std::make_unique<PacedAudio> (processor);
        // At rest the views settle 2.5 s after the last activity; with the chord they keep moving.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        const auto share = cpuShareWhilePumping (10000);
        state.counters["processCpuPercent"] = 100.0 * share;
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        audio.reset();
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_EditorPageCpuShare)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, numScenes - 1, 1), { 0, 1 } })
    ->Unit (benchmark::kSecond)
    ->Iterations (1);
} // namespace
