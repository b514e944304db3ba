// What one frame of the playing furniture costs to paint: the whole editor
// at scale 1 and 2 (aims: under 16 ms and 33 ms), and the master strip, the
// keyboard and the macro column each on their own (aim: under 2 ms).
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/controls/OmbrixKeyboard.h"
#include "ui/editor/macrooverlay/MasterMacroOverlay.h"
#include "ui/editor/masterstrip/MasterReactorPanel.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
void snapshotEach (benchmark::State& state, juce::Component& component, float scale)
{
    for (auto _ : state)
    {
        auto frame = component.createComponentSnapshot (component.getLocalBounds(), true, scale);
        benchmark::DoNotOptimize (frame);
    }
}

void BM_EditorSnapshot (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    snapshotEach (state, editor, (float) state.range (0));
}
BENCHMARK (BM_EditorSnapshot)->Arg (1)->Arg (2)->Unit (benchmark::kMillisecond);

/** A furniture piece under the editor's look, as the editor holds it. */
template <typename Piece>
void BM_PieceSnapshot (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    TarnwickAudioProcessorEditor editor (processor);
    juce::Component* piece = nullptr;
    if constexpr (std::is_same_v<Piece, OMBRIX::UI::OmbrixKeyboard>)
        piece = editor.getKeyboard();
    else if constexpr (std::is_same_v<Piece, OMBRIX::UI::MasterReactorPanel>)
        piece = editor.getMasterReactor();
    else
        piece = editor.getMacroOverlay();
    if (piece == nullptr)
    {
        state.SkipWithError ("the editor made no such piece");
        return;
    }
    if (piece->getWidth() == 0)
        piece->setSize (154, 665);
    snapshotEach (state, *piece, 1.0f);
}
BENCHMARK_TEMPLATE (BM_PieceSnapshot, OMBRIX::UI::MasterReactorPanel)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (BM_PieceSnapshot, OMBRIX::UI::OmbrixKeyboard)->Unit (benchmark::kMillisecond);
BENCHMARK_TEMPLATE (BM_PieceSnapshot, OMBRIX::UI::MasterMacroOverlay)->Unit (benchmark::kMillisecond);
} // namespace
