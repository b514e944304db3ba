// The living cables' tick on the Reredo Rivoze page in the editor (LFO1 to a
// filter cutoff, Macro 2 to Delay Feedback), painted as the window paints
// it: the areas of the cables alone, over what the editor keeps beneath
// them (0), or with all that lies beneath painted again each time (1), as
// a repaint beneath makes it.
#include "RepaintAreas.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/LivingMatrixPanel.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Bench;

void BM_LivingCablesTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    auto& routes = processor.getModulationRoutes();
    for (int i = 0; i < 32; ++i)
        routes.clearModulationRoute (i);
    routes.setModulationRoute (1, 8, -1, {}, {});
    routes.setModulationRoute (17, 49, -1, {}, {});

    juce::Component window; // stands for the window, gathering the areas asked to be repainted
    auto* asked = new RepaintAreas (window);
    window.setCachedComponentImage (asked);
    TarnwickAudioProcessorEditor editor (processor);
    window.setSize (editor.getWidth(), editor.getHeight());
    window.addAndMakeVisible (editor);
    window.setVisible (true);
    editor.showPage (1);
    editor.cancelOnboarding();
    auto* page = dynamic_cast<OMBRIX::UI::LivingMatrixPanel*> (editor.getPages()[1]);
    if (page == nullptr)
    {
        state.SkipWithError ("no matrix page");
        return;
    }

    juce::Image screen (juce::Image::ARGB, window.getWidth(), window.getHeight(), true);
    window.repaint();
    paintAskedAreas (*asked, screen);
    page->setShowingLivingCables (true); // asks for every cable's cover
    const auto cables = asked->areas;
    const auto pixels = paintAskedAreas (*asked, screen);

    for (auto _ : state)
    {
        if (state.range (0) != 0)
            editor.getContentComponent().repaint (cables.getBounds());
        asked->areas = cables; // the repaint beneath only drops what the editor keeps
        paintAskedAreas (*asked, screen);
    }
    state.counters["cablePixels"] = (double) pixels;
}
} // namespace

BENCHMARK (BM_LivingCablesTick)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
