// Destination orb cluster painting in the software renderer: the oscillator
// group's 21 orbs, every other one with a route (petals, glow), as one 16 ms
// tick repaints it; once with all 21 in view (six columns of four rows) and
// once at its size in the page's footer (three columns, two rows in view).
// Aim: under 1.5 ms a frame. Then one motif's idle tick alone, per motif: a
// footer-sized group of nine orbs at rest, ticked at one time so that only its
// motif moves, with the screen's work for the areas the tick asks for (clear,
// then paint through them).
#include "RepaintAreas.h"

#include "processor/TarnwickAudioProcessor.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/modulation/OrbCluster.h"

#include <benchmark/benchmark.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Bench;

struct ClusterFrame
{
    ClusterFrame (int width, int height)
    {
        cluster = std::make_unique<OrbCluster> (processor->getModulationRoutes(), "OSCILLATOR", juce::Colour (0xff00bfff),
                                                OrbCluster::Motif::Wave);
        cluster->setLookAndFeel (&look);
        for (int i = 0; i < 21; ++i)
            cluster->addDestination (1 + i, "O" + juce::String (i), "Osc " + juce::String (i));
        for (int i = 0; i < 21; i += 2)
            cluster->getOrbs()[i]->routeCount = 1;

        cluster->setSize (width, height);
        canvas = juce::Image (juce::Image::ARGB, cluster->getWidth(), cluster->getHeight(), true);
    }

    ~ClusterFrame()
    {
        cluster->setLookAndFeel (nullptr);
        cluster.reset();
    }

    void paint()
    {
        juce::Graphics g (canvas);
        cluster->paintEntireComponent (g, false);
    }

    juce::ScopedJuceInitialiser_GUI juce; // first in, last out
    std::unique_ptr<TarnwickAudioProcessor> processor = std::make_unique<TarnwickAudioProcessor>();
    CustomLookAndFeel look { ThemeID::black };
    std::unique_ptr<OrbCluster> cluster;
    juce::Image canvas;
};

void paintFrames (benchmark::State& state, int width, int height)
{
    ClusterFrame frame (width, height);
    frame.paint();
    for (auto _ : state)
    {
        frame.cluster->advance();
        frame.paint();
    }
}

void BM_OrbCluster21OrbsAllInView (benchmark::State& state)
{
    paintFrames (state, 300, 220);
}
BENCHMARK (BM_OrbCluster21OrbsAllInView)->Unit (benchmark::kMicrosecond);

void BM_OrbCluster21OrbsInTheFooter (benchmark::State& state)
{
    paintFrames (state, 151, 136);
}
BENCHMARK (BM_OrbCluster21OrbsInTheFooter)->Unit (benchmark::kMicrosecond);

void BM_OrbClusterMotifTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    CustomLookAndFeel look { ThemeID::black };
    PageGround page;
    OrbCluster cluster (processor.getModulationRoutes(), "FILTER", juce::Colour (0xffff8800), (OrbCluster::Motif) state.range (0));
    for (int i = 0; i < 9; ++i)
        cluster.addDestination (8 + i, "C" + juce::String (i), "Cutoff " + juce::String (i));
    page.setLookAndFeel (&look);
    page.setSize (196, 183); // a group's size on the editor's page
    page.setVisible (true);
    page.addAndMakeVisible (cluster);
    cluster.setBounds (page.getLocalBounds());

    juce::Image screen (juce::Image::ARGB, page.getWidth(), page.getHeight(), true);
    auto* areas = new RepaintAreas (page);
    page.setCachedComponentImage (areas);
    const auto tick = [&]
    {
        cluster.advance (1000.0);
        return paintAskedAreas (*areas, screen);
    };
    timePaintedTicks (state, tick);
    page.setCachedComponentImage (nullptr);
    page.setLookAndFeel (nullptr);
}
BENCHMARK (BM_OrbClusterMotifTick)->DenseRange (0, 3)->Unit (benchmark::kMicrosecond);
} // namespace
