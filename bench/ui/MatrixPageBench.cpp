// The Reredo Rivoze page in the software renderer: one synapse card as its
// 16 ms tick repaints it (aim: under 0.5 ms), and a whole page frame with 32
// routes, their traces and their living cables (aim: under 8 ms).
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/LivingMatrixPanel.h"
#include "ui/modulation/ModSourceProvider.h"
#include "ui/modulation/SynapseComponent.h"

#include <benchmark/benchmark.h>

namespace
{
using namespace OMBRIX::UI;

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
        page = std::make_unique<LivingMatrixPanel> (processor->parameters, sliders, comboBoxes, buttons, &provider, &services);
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
} // namespace

BENCHMARK (BM_SynapsePaint)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_PageFrameWith32RoutesAndCables)->Unit (benchmark::kMillisecond);
