// The header bar's painting: a snapshot of the whole bar at the editor's
// width (aim: under 2 ms each, over 100 snapshots). It holds the menu look
// as the editor does, so its fonts resolve to the embedded faces the
// editor draws with, not to a scan of the system's fonts.
#include <benchmark/benchmark.h>

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/header/HeaderPanel.h"
#include "ui/lookandfeel/ScopedCanonicalMenuLook.h"

#include <juce_gui_basics/juce_gui_basics.h>

using namespace OMBRIX::Processor;

namespace
{
void BM_HeaderSnapshot (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    const OMBRIX::UI::ScopedCanonicalMenuLook menuLook;
    TarnwickAudioProcessor processor;
    OMBRIX::UI::HeaderPanel header (processor.getPresetManager());
    header.applyTheme (*OMBRIX::UI::findThemeByKey ("ombrix.pro"));
    header.setSize ((int) state.range (0), 40);
    header.setNoteDnaState (true, true, false);
    header.setGenomeGenesisOpen (true, false);
    for (auto _ : state)
    {
        auto image = header.createComponentSnapshot (header.getLocalBounds(), true, 1.0f);
        benchmark::DoNotOptimize (image);
    }
}
BENCHMARK (BM_HeaderSnapshot)->Arg (1065)->Arg (1235)->Unit (benchmark::kMillisecond)->Iterations (100);
} // namespace
