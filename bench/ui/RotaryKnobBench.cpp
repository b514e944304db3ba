// Rotary knob painting in the software renderer: one 64 px knob with its
// body cached (the normal case: only the pointer and crown are drawn live) and
// uncached (the body rendered afresh each time), and a page of 150 such knobs
// whose values all change every frame, which must paint within a 16 ms frame.
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <benchmark/benchmark.h>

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

} // namespace
