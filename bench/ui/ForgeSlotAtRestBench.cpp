// The Forge page's visualiser slot: one atlas frame of the blend at the
// inspector's size (215 x 107) in the software renderer, and what the page
// open and at rest in the editor on the screen takes of one core over 10 s
// with the slot on the atlas and a finished send behind it (aim: at most 1 %,
// beside the processor's own idle cost, measured alone).
#include "IdleEditorPageShare.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/forge/ForgePanel.h"
#include "ui/forge/ForgeSendController.h"
#include "ui/visualisers/ClockFrames.h"

#include <benchmark/benchmark.h>

#include <cmath>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

void BM_ForgeSlotAtlasFrame (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    auto clock = makeAwakeClock();
    ForgeVisualizerSlot slot { *clock };
    slot.setSize (215, 107);
    juce::AudioBuffer<float> frame (1, ForgePanel::kFrameSize);
    for (int i = 0; i < frame.getNumSamples(); ++i)
        frame.setSample (0, i, 0.6f * std::sin (juce::MathConstants<float>::twoPi * 3.0f * (float) i / (float) frame.getNumSamples()));
    slot.setDraftFrame (frame, 1);
    juce::Image canvas (juce::Image::ARGB, 215, 107, true);
    for (auto _ : state)
    {
        slot.getAtlas().tick();
        juce::Graphics g (canvas);
        slot.paintEntireComponent (g, false);
    }
}

/** Sends the page's design and waits until the status line is back to Idle after "Applied"; false when
    it did not get there. */
bool finishASend (TarnwickAudioProcessorEditor& editor)
{
    auto& page = *editor.getForgePanel();
    page.getVisualizerSlot().setMode (ForgeVisualizerSlot::atlasMode);
    auto* sends = page.getSendController();
    if (sends == nullptr)
        return false;
    sends->handleSendClicked();
    auto applied = false;
    const auto deadline = juce::Time::getMillisecondCounter() + 20000;
    while (juce::Time::getMillisecondCounter() < deadline)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
        applied = applied || sends->getStatus() == ForgeSendStatus::applied;
        if (applied && sends->getStatus() == ForgeSendStatus::idle)
            return true;
    }
    return false;
}

void BM_IdleForgePageSlotOnAtlasCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! OMBRIX::Bench::haveDisplayForEditor (state))
        return;
    TarnwickAudioProcessor processor;
    auto sent = false;
    OMBRIX::Bench::measureIdleEditorPage (state, processor,
                                          { [] (TarnwickAudioProcessorEditor& editor)
                                            { editor.showPage (5); },
                                            [&sent] (TarnwickAudioProcessorEditor& editor)
                                            { sent = finishASend (editor); } });
    state.counters["sendFinished"] = sent ? 1.0 : 0.0;
}
} // namespace

BENCHMARK (BM_ForgeSlotAtlasFrame)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdleForgePageSlotOnAtlasCpuShare)->Unit (benchmark::kSecond)->Iterations (1);
