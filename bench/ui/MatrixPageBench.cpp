// The Reredo Rivoze page in the software renderer: one synapse card as its
// 16 ms tick repaints it (aim: under 0.5 ms), and a whole page frame with 32
// routes, their traces and their living cables (aim: under 8 ms). One tick of
// the idle footer, its five groups at their size on the page, painted over the
// areas it asks for as the screen paints them (not an aim: the share of a
// frame the footer takes, without the display server's noise). And what the
// page open and idle in the editor on the screen takes of one core over 10 s,
// with the living cables off (0) and on (1) (aim: under 3 %, beside the
// processor's own idle cost, measured alone).
#include "IdleEditorPageShare.h"
#include "RepaintAreas.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/TarnwickAudioProcessorEditor.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/modulation/ModulationFooter.h"
#include "ui/modulation/ModSourceProvider.h"
#include "ui/modulation/SynapseComponent.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Bench;

struct SineProvider : ModSourceProvider
{
    bool renderSourcePreview (const juce::String&, juce::AudioBuffer<float>& buffer) override
    {
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (0, k, std::sin (juce::MathConstants<float>::twoPi * (float) k / 127.0f));
        return true;
    }
};

struct PageFrame
{
    explicit PageFrame (int routes)
    {
        for (int i = 0; i < 32; ++i)
            processor->getModulationRoutes().clearModulationRoute (i);
        for (int i = 0; i < routes; ++i)
            processor->getModulationRoutes().setModulationRoute (1 + i % 12, 8 + i % 4, -1, {}, {});
        page = std::make_unique<LivingMatrixPanel> (processor->parameters, sliders, comboBoxes, buttons, activity, &provider, &services);
        holder.setLookAndFeel (&look);
        holder.setSize (1060, 670);
        holder.addAndMakeVisible (*page);
        page->setBounds (holder.getLocalBounds());
        page->setShowingLivingCables (true);
        for (const auto& synapse : page->getSynapses())
            synapse->refreshNow();
        canvas = juce::Image (juce::Image::ARGB, 1060, 670, true);
    }
    ~PageFrame()
    {
        page.reset();
        holder.setLookAndFeel (nullptr);
    }

    juce::ScopedJuceInitialiser_GUI juce; // first in, last out
    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    SynapseServices services = synapseServicesOf (*processor);
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    SineProvider provider;
    ActivityClock activity;
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    std::unique_ptr<LivingMatrixPanel> page;
    juce::Image canvas;
};

void BM_SynapsePaint (benchmark::State& state)
{
    PageFrame frame (1);
    auto& synapse = *frame.page->getSynapses()[0];
    juce::Image card (juce::Image::ARGB, synapse.getWidth(), synapse.getHeight(), true);
    for (auto _ : state)
    {
        juce::Graphics g (card);
        synapse.paintEntireComponent (g, false);
    }
}

void BM_PageFrameWith32RoutesAndCables (benchmark::State& state)
{
    PageFrame frame (32);
    for (auto _ : state)
    {
        frame.page->refreshNow();
        juce::Graphics g (frame.canvas);
        frame.holder.paintEntireComponent (g, false);
    }
}

void BM_IdleFooterTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    CustomLookAndFeel look { ThemeID::black };
    PageGround page;
    ActivityClock activity;
    ModulationFooter footer (processor.getModulationRoutes(), activity);
    page.setLookAndFeel (&look);
    page.setSize (1036, 207);
    page.setVisible (true);
    page.addAndMakeVisible (footer);
    footer.setBounds (page.getLocalBounds()); // groups of 196 x 183, as on the editor's page
    for (auto* group : footer.getGroups())
        for (auto* orb : group->getOrbs())
            orb->routeCount = orb->getDestinationId() == 8 || orb->getDestinationId() == 49 ? 1 : 0; // the page's two routes

    juce::Image screen (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    auto* areas = new RepaintAreas (page);
    page.setCachedComponentImage (areas);
    auto seconds = 1000.0;
    const auto tick = [&]
    {
        for (auto* group : footer.getGroups())
            group->advance (seconds);
        seconds += 0.016;
        return paintAskedAreas (*areas, screen);
    };
    timePaintedTicks (state, tick);
    page.setCachedComponentImage (nullptr);
    page.setLookAndFeel (nullptr);
}

void BM_IdleMatrixPageCpuShare (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    if (! OMBRIX::Bench::haveDisplayForEditor (state))
        return;
    TarnwickAudioProcessor processor;
    auto& routes = processor.getModulationRoutes();
    for (int i = 0; i < 32; ++i)
        routes.clearModulationRoute (i);
    routes.setModulationRoute (1, 8, -1, {}, {});   // LFO 1 -> a filter destination
    routes.setModulationRoute (17, 49, -1, {}, {}); // a macro -> Delay Feedback
    const auto cables = state.range (0) != 0;
    OMBRIX::Bench::measureIdleEditorPage (state, processor, { [cables] (TarnwickAudioProcessorEditor& editor)
                                                              {
                                                                  editor.showPage (1);
                                                                  if (auto* page = dynamic_cast<LivingMatrixPanel*> (editor.getPages()[1]))
                                                                      page->setShowingLivingCables (cables);
                                                              } });
}
} // namespace

BENCHMARK (BM_SynapsePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PageFrameWith32RoutesAndCables)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_IdleFooterTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_IdleMatrixPageCpuShare)->Arg (0)->Arg (1)->Unit (benchmark::kSecond)->Iterations (1);
