// The footer's destination orbs in the software renderer, painted over the
// areas they ask for as the screen paints them: one orb with petals on its
// 16 ms tick, and the tick on which every idle orb of a 21-orb group takes a
// breathing step (with the group's motif, as the page ticks it). Not aims:
// the parts of the footer's idle tick, without the display server's noise.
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

void BM_PetalOrbTick (benchmark::State& state)
{
    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    CustomLookAndFeel look { ThemeID::black };
    PageGround ground;
    ground.setLookAndFeel (&look);
    ground.setSize (60, 60);
    OrbCluster cluster (processor.getModulationRoutes(), "FILTER", juce::Colour (0xffff8800), OrbCluster::Motif::Pulse);
    cluster.addDestination (8, "C1", "Cutoff 1");
    auto& orb = *cluster.getOrbs()[0];
    orb.routeCount = 1;
    ground.addAndMakeVisible (orb); // the orb alone, without the group's motif
    orb.setBounds (10, 10, 40, 40);
    orb.setAlpha (1.0f); // as in view, not under the group's header
    ground.setVisible (true);

    juce::Image screen (juce::Image::ARGB, 60, 60, true);
    auto* asked = new RepaintAreas (ground);
    ground.setCachedComponentImage (asked);
    auto seconds = 1000.0;
    const auto tick = [&]
    {
        juce::Rectangle<int> area;
        orb.setAnimationTime (seconds, &area);
        if (! area.isEmpty())
            ground.repaint (area);
        seconds += 0.016;
        return paintAskedAreas (*asked, screen);
    };
    timePaintedTicks (state, tick);
    ground.removeChildComponent (&orb);
    ground.setCachedComponentImage (nullptr);
    ground.setLookAndFeel (nullptr);
}

/** A 21-orb group at its size on the editor's page, its orbs' breathing steps found by ticking ahead. */
struct BreathingGroup
{
    BreathingGroup()
    {
        ground.setLookAndFeel (&look);
        ground.setSize (196, 183);
        for (int k = 0; k < 21; ++k)
            cluster.addDestination (100 + k, "O" + juce::String (k), "Osc Thing " + juce::String (k));
        ground.addAndMakeVisible (cluster);
        cluster.setBounds (ground.getLocalBounds());
        ground.setVisible (true);
        ground.setCachedComponentImage (asked);

        auto seconds = 1000.0;
        auto* first = cluster.getOrbs()[0];
        for (int k = 0; k < 3000 && steps.size() < 64; ++k, seconds += 0.016)
        {
            const auto was = first->describeDrawing().breath;
            cluster.advance (seconds);
            paintAskedAreas (*asked, screen);
            if (! (first->describeDrawing().breath == was) && k > 60)
                steps.push_back (seconds);
        }
    }
    ~BreathingGroup()
    {
        ground.setCachedComponentImage (nullptr);
        ground.setLookAndFeel (nullptr);
    }

    double nextStep()
    {
        next = (next + 1) % steps.size();
        return steps[next];
    }

    const juce::ScopedJuceInitialiser_GUI gui;
    TarnwickAudioProcessor processor;
    CustomLookAndFeel look { ThemeID::black };
    PageGround ground;
    OrbCluster cluster { processor.getModulationRoutes(), "OSCILLATOR", juce::Colour (0xff00bfff), OrbCluster::Motif::Wave };
    juce::Image screen { juce::Image::ARGB, 196, 183, true };
    RepaintAreas* asked = new RepaintAreas (ground);
    std::vector<double> steps;
    size_t next = 0;
};

void BM_GroupBreathingStep (benchmark::State& state)
{
    BreathingGroup group;
    long pixels = 0;
    for (auto _ : state)
    {
        group.cluster.advance (group.nextStep());
        pixels += paintAskedAreas (*group.asked, group.screen);
    }
    state.counters["pixelsPerStep"] = benchmark::Counter ((double) pixels, benchmark::Counter::kAvgIterations);
}

/** The breathing step alone, without the motif: the orbs repainted as one area (0) or each its own box (1). */
void BM_GroupBreathingStepAreas (benchmark::State& state)
{
    BreathingGroup group;
    const auto eachOwnBox = state.range (0) == 1;
    long pixels = 0;
    for (auto _ : state)
    {
        const auto seconds = group.nextStep();
        juce::Rectangle<int> all;
        for (auto* orb : group.cluster.getOrbs())
        {
            juce::Rectangle<int> own;
            orb->setAnimationTime (seconds, orb->isVisible() ? &own : nullptr);
            if (eachOwnBox)
                group.ground.repaint (own);
            else
                all = all.isEmpty() ? own : all.getUnion (own);
        }
        if (! eachOwnBox)
            group.ground.repaint (all);
        pixels += paintAskedAreas (*group.asked, group.screen);
    }
    state.counters["pixelsPerStep"] = benchmark::Counter ((double) pixels, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK (BM_PetalOrbTick)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GroupBreathingStep)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_GroupBreathingStepAreas)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond);
