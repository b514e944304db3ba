// The living cables' tick on the Reredo Rivoze page in the editor (LFO1 to a
// filter cutoff, Macro 2 to Delay Feedback), painted as the window paints
// it: the areas of the cables alone, over what the editor keeps beneath
// them (0), or with all that lies beneath painted again each time (1), as
// a repaint beneath makes it.
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/modulation/LivingMatrixPanel.h"

#include <benchmark/benchmark.h>

namespace
{
/** Stands for the window: gathers the areas asked to be repainted. */
struct Window : juce::Component
{
    struct Areas : juce::CachedComponentImage
    {
        explicit Areas (Window& w) : window (w) {}
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { return invalidate (window.getLocalBounds()); }
        bool invalidate (const juce::Rectangle<int>& area) override
        {
            window.asked.add (area);
            return true;
        }
        void releaseResources() override {}
        Window& window;
    };

    Window() { setCachedComponentImage (new Areas (*this)); }
    juce::RectangleList<int> asked;
};

void BM_LivingCablesTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    auto& routes = processor.getModulationRoutes();
    for (int i = 0; i < 32; ++i)
        routes.clearModulationRoute (i);
    routes.setModulationRoute (1, 8, -1, {}, {});
    routes.setModulationRoute (17, 49, -1, {}, {});

    Window window;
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
    const auto paintAsked = [&]
    {
        const auto region = window.asked;
        window.asked.clear();
        for (const auto& r : region)
            screen.clear (r);
        juce::LowLevelGraphicsSoftwareRenderer context (screen, {}, region);
        juce::Graphics g (context);
        window.paintEntireComponent (g, true);
    };
    window.repaint();
    paintAsked();
    page->setShowingLivingCables (true); // asks for every cable's cover
    const auto cables = window.asked;
    paintAsked();

    long long pixels = 0;
    for (const auto& r : cables)
        pixels += (long long) r.getWidth() * r.getHeight();
    for (auto _ : state)
    {
        if (state.range (0) != 0)
            editor.getContentComponent().repaint (cables.getBounds());
        window.asked = cables;
        paintAsked();
    }
    state.counters["cablePixels"] = (double) pixels;
}
} // namespace

BENCHMARK (BM_LivingCablesTick)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
