/*
    What the FX page costs while it stands on the screen with a rack of
    modules and the audio stopped: the whole process's CPU share over ten
    seconds with the page, against the same process without an editor.
*/
#pragma once

#include <benchmark/benchmark.h>

#include "../IdleCpuShare.h"
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/fx/VavavovuzPanel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Bench
{
inline Vavavovuz::VavavovuzPanel* fxPageOf (TarnwickAudioProcessorEditor& editor)
{
    for (auto* page : editor.getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (page))
            return host->getFxPage();
    return nullptr;
}

/** Runs the benchmark's iterations with the page showing a rack of these module types, in this order. */
inline void measureIdleFxPage (benchmark::State& state, const std::vector<int>& uiTypes)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (juce::Desktop::getInstance().getDisplays().displays.isEmpty())
    {
        state.SkipWithError ("no display: run under xvfb-run");
        return;
    }
    TarnwickAudioProcessor processor;
    for (auto _ : state)
    {
        const auto withoutEditor = cpuShareWhilePumping (10000);
        TarnwickAudioProcessorEditor editor (processor);
        editor.showPageByName ("Vavavovuz FX");
        if (auto* bay = fxPageOf (editor))
            for (int i = 0; i < (int) uiTypes.size(); ++i)
                bay->addModule (uiTypes[(size_t) i], i);
        editor.addToDesktop (0);
        editor.setVisible (true);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (500);
        editor.cancelOnboarding();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (200);
        const auto withEditor = cpuShareWhilePumping (10000);
        editor.removeFromDesktop();
        state.counters["processCpuPercentWithoutEditor"] = 100.0 * withoutEditor;
        state.counters["processCpuPercentWithPage"] = 100.0 * withEditor;
        state.counters["pageCpuPercent"] = 100.0 * juce::jmax (0.0, withEditor - withoutEditor);
    }
}
} // namespace OMBRIX::Bench
