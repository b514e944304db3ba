// Rotary knob painting in the software renderer: one 64 px knob with its
// body cached (the normal case: only the pointer and crown are drawn live) and
// uncached (the body rendered afresh each time), and a page of 150 such knobs
// whose values all change every frame, which must paint within a 16 ms frame;
// and a 64 px modulatable cutoff knob with four routes of the route index,
// rings, bands, live dots and handles included, which must paint under 0.3 ms.
#include "processor/TarnwickAudioProcessor.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/ModulatableKnob.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;

struct KnobPage
{
    explicit KnobPage (int count)
    {
        look = std::make_unique<CustomLookAndFeel> (ThemeID::pro);
        page.setLookAndFeel (look.get());
        constexpr int columns = 15;
        page.setSize (columns * 64, ((count + columns - 1) / columns) * 64);
        for (int i = 0; i < count; ++i)
        {
            auto* knob = knobs.add (new juce::Slider (juce::Slider::RotaryHorizontalVerticalDrag, juce::Slider::NoTextBox));
            knob->setRange (0.0, 1.0);
            knob->setValue ((double) (i % 17) / 16.0, juce::dontSendNotification);
            knob->setBounds ((i % columns) * 64, (i / columns) * 64, 64, 64);
            if (i % 5 == 0)
            {
                knob->getProperties().set ("ombrixDiscreteSteps", 5);
                knob->getProperties().set ("ombrixQuietDetentCrown", true);
            }
            page.addAndMakeVisible (knob);
        }
        canvas = juce::Image (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    }

    ~KnobPage()
    {
        knobs.clear();
        page.setLookAndFeel (nullptr);
    }

    void paint()
    {
        juce::Graphics g (canvas);
        page.paintEntireComponent (g, false);
    }

    juce::ScopedJuceInitialiser_GUI juce; // first in, last out: JUCE outlives the page
    std::unique_ptr<CustomLookAndFeel> look;
    juce::Component page;
    juce::OwnedArray<juce::Slider> knobs;
    juce::Image canvas;
};

void BM_Knob64Cached (benchmark::State& state)
{
    KnobPage page (1);
    page.paint(); // fills the cache
    for (auto _ : state)
        page.paint();
}
BENCHMARK (BM_Knob64Cached)->Unit (benchmark::kMicrosecond);

void BM_Knob64Uncached (benchmark::State& state)
{
    KnobPage page (1);
    for (auto _ : state)
    {
        page.look->getKnobLayerCache().clear();
        page.paint();
    }
}
BENCHMARK (BM_Knob64Uncached)->Unit (benchmark::kMicrosecond);

void BM_Page150Knobs (benchmark::State& state)
{
    KnobPage page (150);
    page.paint();
    int frame = 0;
    for (auto _ : state)
    {
        // Every frame moves every knob, as an automation sweep would.
        ++frame;
        for (int i = 0; i < page.knobs.size(); ++i)
            page.knobs[i]->setValue ((double) ((i + frame) % 17) / 16.0, juce::dontSendNotification);
        page.paint();
    }
}
BENCHMARK (BM_Page150Knobs)->Unit (benchmark::kMillisecond);

/** A page that is what the editor is to its knobs: the owner of the route index. */
struct ModulatedKnobPage : juce::Component, OMBRIX::UI::KnobRouteSource
{
    ModulatedKnobPage()
    {
        look = std::make_unique<CustomLookAndFeel> (ThemeID::pro);
        setLookAndFeel (look.get());
        setSize (64, 64);
        // Four routes on the cutoff: a bipolar LFO, a macro, velocity (a preview band) and the mod wheel.
        processor.parameters.getParameter ("LFO1_BIPOLAR")->setValueNotifyingHost (1.0f);
        for (auto [source, depth] : { std::pair { 1, 0.5f }, std::pair { 17, -0.4f }, std::pair { 13, 0.3f }, std::pair { 25, 0.7f } })
        {
            const auto slot = processor.getModulationRoutes().setModulationRoute (source, 8, -1, "FILTER1_CUTOFF", "Cutoff");
            auto* amount = processor.parameters.getParameter ("MOD" + juce::String (slot + 1) + "_DEPTH");
            amount->setValueNotifyingHost (amount->convertTo0to1 (depth));
        }
        index = std::make_unique<OMBRIX::UI::ModulationManager> (processor.parameters);
        knob = std::make_unique<OMBRIX::UI::ModulatableKnob> (processor.parameters, 8, -1, "FILTER1_CUTOFF", "Cutoff", 0);
        attachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (processor.parameters, "FILTER1_CUTOFF", *knob);
        knob->setValue (2000.0);
        knob->setBounds (getLocalBounds());
        addAndMakeVisible (*knob);
        canvas = juce::Image (juce::Image::ARGB, 64, 64, true);
    }

    ~ModulatedKnobPage() override
    {
        attachment.reset();
        knob.reset();
        index.reset();
        setLookAndFeel (nullptr);
    }

    OMBRIX::UI::KnobServices getKnobServices() override { return OMBRIX::UI::knobServicesOf (processor, *index, *this, activity); }

    void paintKnob()
    {
        juce::Graphics g (canvas);
        paintEntireComponent (g, false);
    }

    TarnwickAudioProcessor processor;
    std::unique_ptr<CustomLookAndFeel> look;
    OMBRIX::UI::ActivityClock activity;
    std::unique_ptr<OMBRIX::UI::ModulationManager> index;
    std::unique_ptr<OMBRIX::UI::ModulatableKnob> knob;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> attachment;
    juce::Image canvas;
};

void BM_ModulatableKnob4Rings (benchmark::State& state)
{
    juce::ScopedJuceInitialiser_GUI juce; // JUCE outlives the page
    ModulatedKnobPage page;
    if (page.knob->getRoutes().size() != 4)
        state.SkipWithError ("the knob does not show four routes");
    page.paintKnob(); // fills the body cache
    for (auto _ : state)
        page.paintKnob();
}
BENCHMARK (BM_ModulatableKnob4Rings)->Unit (benchmark::kMicrosecond);
} // namespace
