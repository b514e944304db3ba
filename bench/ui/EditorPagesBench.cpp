// What a player pays for each page of the real editor: the whole process's
// CPU, as a share of one core over 10 s, with the editor on the screen and a
// page (or the preset browser) in front, first at rest (nothing sounding,
// nobody touching, the views settled), then with a six-note chord held
// through the processor, whose blocks a thread of the benchmark renders at
// the pace of a 48 kHz, 512-sample audio device, then with one key held
// down on the on-screen keyboard through its window's mouse events, with no
// audio device, so that nothing else moves, and last with one note sounding
// through the paced processor, as a key held in the standalone with an audio
// device sounds. The processor alone, with no editor and no audio, is the
// floor (BM_ProcessorAloneCpuShare).
//
// Aims: any page at rest within 1 % of one core; any page with the chord
// within 15 % (the Synth page with both hybrids within 20 %); a key held on
// the keyboard within 1 % above the page at rest; the browser over a page at
// rest within 1 %; one note sounding within 6 points above the page at rest.
// Run pinned to one core, smallest of three (the README
// gives the command).
//
// BM_EditorPageRepaintedArea shows where the window's paints go on the same
// pages: what the views ask to have repainted and the region the window then
// paints each time (the asks merged as the window merges them), which the
// window also clears and copies to the screen, so that a view asking for more
// than it changes, or two views whose asks do not merge, show in the figures.
#include <benchmark/benchmark.h>

#include "EditorScenes.h"
#include "IdleCpuShare.h"
#include "PacedAudio.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "IdleEditorPageShare.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using OMBRIX::Bench::cpuShareWhilePumping;

using namespace OMBRIX::Bench::Scenes;
using OMBRIX::Bench::PacedAudio;

constexpr double kSampleRate = PacedAudio::kSampleRate;
constexpr int kBlockSize = PacedAudio::kBlockSize;

/** What runs while the share is measured: nothing, the chord, or a key held on the keyboard. */
enum Activity : int
{
    atRest,
    chordHeld,
    keyHeld,
    noteHeld,
    numActivities
};

constexpr std::array<const char*, numActivities> kActivityNames { "at rest", "chord held", "key held on the keyboard", "one note sounding" };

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

/** What runs while a figure is taken: the paced audio while something sounds, and the key held on the keyboard. */
struct RunningActivity
{
    std::unique_ptr<PacedAudio> audio;
    bool holdsKey = false;
};

RunningActivity startActivity (TarnwickAudioProcessor& processor, TarnwickAudioProcessorEditor& editor, int activity)
{
    RunningActivity running;
    if (activity == chordHeld || activity == noteHeld)
        running.audio = std::make_unique<PacedAudio> (processor, activity == noteHeld ? PacedAudio::oneNote() : PacedAudio::chord());
    running.holdsKey = activity == keyHeld && editor.getKeyboard() != nullptr;
    if (running.holdsKey)
        sendToKeyboard (editor, middleC (editor), true);
    return running;
}

void stopActivity (TarnwickAudioProcessorEditor& editor, RunningActivity& running)
{
    if (running.holdsKey)
        sendToKeyboard (editor, middleC (editor), false);
    running.audio.reset();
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

/** The areas the editor's views ask to have repainted, in the editor's coordinates, as the window
    receives them (a top-level component's own image is never asked to paint), and the region each
    paint of the window covers: the asks since its last paint, merged as the window merges them. */
struct WindowPaints : juce::CachedComponentImage
{
    explicit WindowPaints (juce::Component& c) : window (c) {}
    void paint (juce::Graphics&) override {}
    bool invalidateAll() override { return invalidate (window.getLocalBounds()); }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        askedPixels += (double) area.getWidth() * (double) area.getHeight();
        pending.add (area);
        return true; // the window still gets every ask
    }
    void releaseResources() override {}

    /** Closes the region the window is about to paint. */
    void closePaint()
    {
        if (pending.isEmpty())
            return;
        ++paints;
        for (const auto& r : pending)
        {
            paintedPixels += (double) r.getWidth() * (double) r.getHeight();
            ++paintedRectangles;
        }
        pending.clear();
    }

    /** Starts the figures again. */
    void forget()
    {
        pending.clear();
        askedPixels = paintedPixels = 0.0;
        paints = paintedRectangles = 0;
    }

    juce::Component& window;
    juce::RectangleList<int> pending;
    double askedPixels = 0.0, paintedPixels = 0.0;
    long paints = 0, paintedRectangles = 0;
};

/** Opens the editor on the scene with its activity running, lets it settle, and hands it to measure,
    once an iteration. Arguments: the scene, and what runs (Activity). */
void measureSettledScene (benchmark::State& state, const std::function<void (TarnwickAudioProcessorEditor&)>& measure)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! hasDisplay (state))
        return;
    const auto scene = (int) state.range (0);
    const auto activity = (int) state.range (1);
    state.SetLabel (juce::String (kSceneNames[(size_t) scene]).toStdString() + ", " + kActivityNames[(size_t) activity]);

    const GenesisWelcomeSeen welcomeSeen;
    TarnwickAudioProcessor processor;
    processor.setRateAndBufferSizeDetails (kSampleRate, kBlockSize);
    processor.prepareToPlay (kSampleRate, kBlockSize);
    for (auto _ : state)
    {
        const auto opened = OMBRIX::Bench::openEditorAsAHostDoes (processor);
        auto& editor = *opened;
        OMBRIX::Bench::showEditorPastOnboarding (editor);
        showScene (editor, scene);

        auto running = startActivity (processor, editor, activity);
        // At rest the views settle 2.5 s after the last activity (the press is one); with a note sounding
        // they keep moving.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3500);
        measure (editor);
        stopActivity (editor, running);
        editor.removeFromDesktop();
    }
    processor.releaseResources();
}

/** Arguments: the scene, and what runs (Activity). */
void BM_EditorPageCpuShare (benchmark::State& state)
{
    measureSettledScene (state, [&state] (TarnwickAudioProcessorEditor& editor)
                         {
                             const auto framesBefore = editor.getActivityClock().getFramesRun();
                             const auto share = cpuShareWhilePumping (10000);
                             state.counters["processCpuPercent"] = 100.0 * share;
                             state.counters["viewFramesPerSecond"] = (double) (editor.getActivityClock().getFramesRun() - framesBefore) / 10.0; });
}
BENCHMARK (BM_EditorPageCpuShare)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, numScenes - 1, 1), { atRest, chordHeld, keyHeld, noteHeld } })
    ->Unit (benchmark::kSecond)
    ->Iterations (1);

/** Arguments: the scene, and what runs (Activity), as BM_EditorPageCpuShare; 5 s of the window's paints. */
void BM_EditorPageRepaintedArea (benchmark::State& state)
{
    measureSettledScene (state, [&state] (TarnwickAudioProcessorEditor& editor)
                         {
            auto* paints = new WindowPaints (editor);
            editor.setCachedComponentImage (paints); // the editor owns it from here, and repaints whole for it
            juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
            paints->forget();
            constexpr double seconds = 5.0;
            {
                // The window paints what it was asked for on its display's beat, right after the listeners of that beat.
                const juce::VBlankAttachment beat (&editor, [paints]
                                                   { paints->closePaint(); });
                juce::MessageManager::getInstance()->runDispatchLoopUntil ((int) (seconds * 1000.0));
            }
            state.counters["windowPaintsPerSecond"] = (double) paints->paints / seconds;
            state.counters["paintedPixelsPerSecond"] = paints->paintedPixels / seconds;
            state.counters["paintedPixelsPerPaint"] = paints->paints > 0 ? paints->paintedPixels / (double) paints->paints : 0.0;
            state.counters["rectanglesPerPaint"] = paints->paints > 0 ? (double) paints->paintedRectangles / (double) paints->paints : 0.0;
            state.counters["askedPixelsPerSecond"] = paints->askedPixels / seconds;
            editor.setCachedComponentImage (nullptr); });
}
BENCHMARK (BM_EditorPageRepaintedArea)
    ->ArgsProduct ({ benchmark::CreateDenseRange (0, numScenes - 1, 1), { atRest, chordHeld, keyHeld, noteHeld } })
    ->Unit (benchmark::kSecond)
    ->Iterations (1);
} // namespace
