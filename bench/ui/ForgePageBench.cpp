// The Forge page in the software renderer: a whole page frame at 1072 x 670
// (aim: under 16 ms) and the Diver Uror view at its design size with an
// engine in each slot, also with both on the atlas (aim: under 12 ms); a
// 200-event puck drag, as a pointer gives it at 60 Hz, and the share of the
// message thread it takes (aim: under 30 %). And what the page open and at rest in the editor on the
// screen takes of one core over 10 s in either view (and in the Diver Uror
// view with both slots on the atlas), beside the processor's own idle cost
// (aim: at most 1 %).
#include "ForgeLiveEngines.h"
#include "IdleCpuShare.h"

#include "processor/forge/RdnaCoordinator.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/forge/ForgePanel.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

/** The editor on the screen, on the Forge page. */
struct ForgeEditor
{
    explicit ForgeEditor (TarnwickAudioProcessor& p) : processor (p)
    {
        editor.showPage (5);
        editor.addToDesktop (0);
        editor.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500); // first paint and settling
        editor.cancelOnboarding();                                       // a first-run card over the page would be measured instead
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    }
    ~ForgeEditor() { editor.removeFromDesktop(); }

    ForgePanel& page() { return *editor.getForgePanel(); }

    void chooseEngines() { OMBRIX::Bench::chooseForgeLiveEngines (processor, *page().getForgeLivePanel()); }

    TarnwickAudioProcessor& processor;
    TarnwickAudioProcessorEditor editor { processor };
};

bool haveDisplay (benchmark::State& state)
{
    if (! juce::Desktop::getInstance().getDisplays().displays.isEmpty())
        return true;
    state.SkipWithError ("no display: run under xvfb-run");
    return false;
}

void BM_ForgePagePaint (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! haveDisplay (state))
        return;
    TarnwickAudioProcessor processor;
    ForgeEditor shown { processor };
    auto& page = shown.page();
    page.setSize (1072, 670);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
    juce::Image canvas (juce::Image::ARGB, 1072, 670, true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        page.paintEntireComponent (g, false);
    }
}

/** The Diver Uror view painted whole, its material in the given view (-1 leaves the sections' own). */
void paintLivePanel (benchmark::State& state, int materialView)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! haveDisplay (state))
        return;
    TarnwickAudioProcessor processor;
    ForgeEditor shown { processor };
    shown.page().setForgeLiveView (true);
    auto& panel = *shown.page().getForgeLivePanel();
    panel.setSize (1072, 612);
    shown.chooseEngines();
    if (materialView >= 0)
        for (int slot = 0; slot < 2; ++slot)
            panel.getSourceSection (slot).setView (materialView);
    juce::MessageManager::getInstance()->runDispatchLoopUntil (300);
    juce::Image canvas (juce::Image::ARGB, 1072, 612, true);
    for (auto _ : state)
    {
        juce::Graphics g (canvas);
        panel.paintEntireComponent (g, false);
    }
}

void BM_ForgeLivePanelPaint (benchmark::State& state)
{
    paintLivePanel (state, -1);
}

void BM_ForgeLivePanelAtlasPaint (benchmark::State& state)
{
    paintLivePanel (state, ForgeLiveSourceSection::atlas);
}

void BM_ForgePuckDragMessageThreadShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! haveDisplay (state))
        return;
    TarnwickAudioProcessor processor;
    ForgeEditor shown { processor };
    auto& pad = shown.page().getXyPad();
    auto mouse = juce::Desktop::getInstance().getMainMouseSource();
    constexpr int kEvents = 200;
    constexpr double kEventMs = 1000.0 / 60.0;
    for (auto _ : state)
    {
        double busyMs = 0.0;
        const auto start = juce::Time::getMillisecondCounterHiRes();
        for (int i = 0; i <= kEvents; ++i)
        {
            const auto t = (float) i / (float) kEvents;
            const juce::Point<float> at { pad.getWidth() * (0.1f + 0.8f * t), pad.getHeight() * (0.5f + 0.3f * std::sin (6.0f * t)) };
            const auto when = juce::Time (juce::Time::currentTimeMillis());
            const juce::MouseEvent e (mouse, at, juce::ModifierKeys::leftButtonModifier, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &pad, &pad, when,
                                      at, when, 1, false);
            const auto before = juce::Time::getMillisecondCounterHiRes();
            if (i == 0)
                pad.mouseDown (e);
            else
                pad.mouseDrag (e);
            // What the drag posted (the blend's preview) runs before the next pointer event arrives.
            juce::MessageManager::getInstance()->runDispatchLoopUntil (0);
            busyMs += juce::Time::getMillisecondCounterHiRes() - before;
            const auto next = start + (double) (i + 1) * kEventMs;
            while (juce::Time::getMillisecondCounterHiRes() < next)
                juce::MessageManager::getInstance()->runDispatchLoopUntil (1);
        }
        const auto wallMs = juce::Time::getMillisecondCounterHiRes() - start;
        state.counters["dragHandlingMsPerEvent"] = busyMs / (kEvents + 1);
        state.counters["messageThreadPercentInHandlers"] = 100.0 * busyMs / wallMs;
    }
}

/** The page at rest in the view, with engines in both slots of the Diver Uror view, their material in
    the given view (-1 leaves the sections' own). */
void measureAtRest (benchmark::State& state, bool liveView, int materialView = -1)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! haveDisplay (state))
        return;
    TarnwickAudioProcessor processor;
    for (auto _ : state)
    {
        const auto withoutEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        ForgeEditor shown { processor };
        shown.chooseEngines();
        shown.page().setForgeLiveView (liveView);
        if (materialView >= 0)
            for (int slot = 0; slot < 2; ++slot)
                shown.page().getForgeLivePanel()->getSourceSection (slot).setView (materialView);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (3000); // the clock settles 2 s after the last activity
        const auto withEditor = OMBRIX::Bench::cpuShareWhilePumping (10000);
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}

void BM_IdleForgePageCpuShare (benchmark::State& state)
{
    measureAtRest (state, false);
}

void BM_IdleForgeLiveViewCpuShare (benchmark::State& state)
{
    measureAtRest (state, true);
}

void BM_IdleForgeLiveAtlasCpuShare (benchmark::State& state)
{
    measureAtRest (state, true, ForgeLiveSourceSection::atlas);
}
} // namespace

BENCHMARK (BM_ForgePagePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ForgeLivePanelPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ForgeLivePanelAtlasPaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ForgePuckDragMessageThreadShare)->Unit (benchmark::kSecond)->Iterations (1);
BENCHMARK (BM_IdleForgePageCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
BENCHMARK (BM_IdleForgeLiveViewCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
BENCHMARK (BM_IdleForgeLiveAtlasCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
