// What a player pays for each page of the real editor: the whole process's
// CPU, as a share of one core over 10 s, with the editor on the screen and a
// page (or the preset browser) in front, first at rest (nothing sounding,
// nobody touching, the views settled), then with a six-note chord held
// through the processor, whose blocks a thread of the benchmark renders at
// the pace of a 48 kHz, 512-sample audio device, and then with one key held
// down on the on-screen keyboard through its window's mouse events, with no
// audio device, so that nothing else moves. The processor alone, with no
// editor and no audio, is the floor (BM_ProcessorAloneCpuShare).
//
// Aims: any page at rest within 1 % of one core; any page with the chord
// within 15 % (the Synth page with both hybrids within 20 %); a key held on
// the keyboard within 1 % above the page at rest; the browser over a page at
// rest within 1 %. Run pinned to one core, smallest of three (the README
// gives the command).
#include <benchmark/benchmark.h>

#include "ForgeLiveEngines.h"
#include "FxPageIdleShare.h"
#include "IdleCpuShare.h"
#include "PacedAudio.h"
#include "engine/samples/SampleTestFiles.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/forge/ForgePanel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/presetbrowser/PresetBrowserOverlay.h"
#include "ui/sampleeditor/SampleAdvancedDock.h"
#include "ui/sampleeditor/SampleEditorBay.h"
#include "ui/sampleeditor/SampleEditorPanel.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;

enum Scene : int
{
    synth,
    sample,
    sampleDockInfo,
    sampleGrain,
    filter,
    matrix,
    matrixWithCables,
    arp,
    fxWithEightModules,
    noteDna,
    global,
    browserOverSynth,
    forgeLiveAtlases,
    numScenes
};

constexpr std::array<const char*, numScenes> kSceneNames { "Synth", "Sample", "Sample + dock INFO", "Sample grain", "Filter", "Matrix", "Matrix+cables", "Arp",
                                                           "FX x8", "Note DNA", "Global", "Browser over Synth",
                                                           "Forge LIVE, both on ATLAS" };

using OMBRIX::Bench::PacedAudio;

constexpr double kSampleRate = PacedAudio::kSampleRate;
constexpr int kBlockSize = PacedAudio::kBlockSize;
constexpr int kNoteDnaPage = 6;
constexpr int kForgePage = 5;

void showScene (TarnwickAudioProcessorEditor& editor, int scene)
{
    using Nav = OMBRIX::UI::HeaderPanel::NavigationTarget;
    switch (scene)
    {
        case sample: editor.showSampleEditor (1); break;
        case sampleDockInfo:
        {
            // A loaded sample described by the dock's INFO board, its energy trace included.
            auto& samples = dynamic_cast<TarnwickAudioProcessor&> (*editor.getAudioProcessor()).getOscillatorSamples();
            const auto file = juce::File::createTempFile (".wav");
            OMBRIX::Testing::writeWav (file, OMBRIX::Testing::makeTone (2, 48000, 0.05f), 48000.0);
            samples.loadOscillatorSample (1, file.getFullPathName());
            for (int i = 0; i < 200 && samples.getOscillatorSampleInfo (1).status != OscSampleStatus::Loaded; ++i)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
            file.deleteFile();
            editor.showSampleEditor (1);
            if (auto* dock = dynamic_cast<OMBRIX::UI::SampleAdvancedDock*> (editor.getSampleEditor()->getDock()))
                dock->showTab (1);
            break;
        }
        case sampleGrain:
            // OSC A in ZEROZIZODA: the grain field and its deck show, its frames are asked for.
            editor.showSampleEditor (1);
            editor.getSampleEditor()->getBay (0).switchEngine (true);
            break;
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
            OMBRIX::Bench::addModules (editor, OMBRIX::Bench::kEightModuleRack);
            break;
        case noteDna: editor.showPage (kNoteDnaPage); break;
        case global: editor.navigateTo (Nav::Global); break;
        case forgeLiveAtlases:
            // An engine in each slot of the Diver Uror view, both shown as their atlases, past the
            // page's first-visit tour, which a player skips once and which would be measured instead.
            editor.showPage (kForgePage);
            editor.cancelOnboarding();
            if (auto* forge = editor.getForgePanel())
            {
                forge->setForgeLiveView (true);
                auto& panel = *forge->getForgeLivePanel();
                OMBRIX::Bench::chooseForgeLiveEngines (dynamic_cast<TarnwickAudioProcessor&> (*editor.getAudioProcessor()), panel);
                for (int slot = 0; slot < 2; ++slot)
                    panel.getSourceSection (slot).setView (OMBRIX::UI::ForgeLiveSourceSection::atlas);
            }
            break;
        case browserOverSynth:
            editor.navigateTo (Nav::Synth);
            if (auto* browser = editor.getPresetBrowser())
                browser->show();
            break;
        default: editor.navigateTo (Nav::Synth); break;
    }
}

/** What runs while the share is measured: nothing, the chord, or a key held on the keyboard. */
enum Activity : int
{
    atRest,
    chordHeld,
    keyHeld,
    numActivities
};

constexpr std::array<const char*, numActivities> kActivityNames { "at rest", "chord held", "key held on the keyboard" };

/** A press or release of the left button at a point of the keyboard, through its window, as a player's. */
void sendToKeyboard (TarnwickAudioProcessorEditor& editor, juce::Point<float> position, bool down)
{
    auto* keyboard = editor.getKeyboard();
    auto* peer = keyboard != nullptr ? keyboard->getPeer() : nullptr;
    if (peer == nullptr)
        return;
    const auto mods = down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys();
    juce::ModifierKeys::currentModifiers = mods;
    peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, peer->globalToLocal (keyboard->localPointToGlobal (position)),
                            mods, juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                            juce::Time::currentTimeMillis());
}

/** The middle of middle C's lower half, where only that key is hit. */
juce::Point<float> middleC (TarnwickAudioProcessorEditor& editor)
{
    const auto& key = editor.getKeyboard()->getKeys()[(size_t) (60 - OMBRIX::UI::OmbrixKeyboard::kLowestNote)];
    return { key.bounds.getCentreX(), key.bounds.getBottom() - 10.0f };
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

/** Arguments: the scene, and what runs (Activity). */
void BM_EditorPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    const auto scene = (int) state.range (0);
    const auto activity = (int) state.range (1);
    const auto chord = activity == chordHeld;
    state.SetLabel (juce::String (kSceneNames[(size_t) scene]).toStdString() + ", " + kActivityNames[(size_t) activity]);

    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);
    for (auto _ : state)
    {
        TarnwickAudioProcessorEditor editor (processor);
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        showScene (editor, scene);

        std::unique_ptr<PacedAudio> audio;
        if (chord)
            audio = std::make_unique<PacedAudio> (processor);
        const auto holdsKey = activity == keyHeld && editor.getKeyboard() != nullptr;
        if (holdsKey)
            sendToKeyboard (editor, middleC (editor), true);
        // At rest the views settle 2.5 s after the last activity (the press is one); with the chord they
        // keep moving.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);

        const auto framesBefore = editor.getActivityClock().getFramesRun();
        const auto share = cpuShareWhilePumping (10000);
        state.counters["processCpuPercent"] = 100.0 * share;
        state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0;
        if (holdsKey)
            sendToKeyboard (editor, middleC (editor), false);
        audio.reset();
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}
BENCHMARK (BM_EditorPageCpuShare)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, numScenes - 1, 1), { atRest, chordHeld, keyHeld } })
    ->Unit (benchmark::kSecond)
    ->Iterations (1);
} // namespace
