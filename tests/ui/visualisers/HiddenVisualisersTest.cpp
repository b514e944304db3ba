// Every animated oscillator view rests while it is not on screen: no timer,
// no paint, whatever its owner keeps feeding it; and a shown view stops
// growing its heap once it has run for a while (allocations within a
// paint are fine; what one paint keeps is not).
#include "ui/visualisers/AdvancedOverlayLayer.h"
#include "ui/visualisers/AlienCompassViz.h"
#include "ui/visualisers/MandalaVisualizer.h"
#include "ui/visualisers/Mandalizer_V2.h"
#include "ui/visualisers/OrreryVAModeVisualizer.h"
#include "ui/visualisers/PrismOrreryHybrid.h"

#include "support/GuiHarness.h"
#include "support/RepaintRecorder.h"
#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <malloc.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

/** One animated view: how to feed it, tick it and ask for its timer. */
struct AnimatedView
{
    const char* name;
    std::unique_ptr<juce::Component> view;
    std::function<void (const OscillatorVisualState&, const juce::AudioBuffer<float>&)> feed;
    std::function<void()> tick;
    std::function<bool()> timerRuns;
};

std::vector<AnimatedView> makeViews (ActivityClock& clock)
{
    std::vector<AnimatedView> views;
    {
        auto v = std::make_unique<MandalaVisualizer> (clock);
        auto* p = v.get();
        views.push_back ({ "mandala", std::move (v), [p] (auto&, auto& f)
                           { p->pushWaveform (f); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    {
        auto v = std::make_unique<Mandalizer_V2> (clock);
        auto* p = &v->getImpl();
        views.push_back ({ "mandalizer", std::move (v), [p] (auto& s, auto& f)
                           { p->pushFrame (s, f); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    {
        auto v = std::make_unique<OrreryVAModeVisualizer> (clock);
        auto* p = v.get();
        views.push_back ({ "VA orrery", std::move (v), [p] (auto& s, auto& f)
                           { p->pushFrame (s, f); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    {
        auto v = std::make_unique<PrismOrreryHybrid> (clock);
        auto* p = &v->getImpl();
        auto* h = v.get();
        views.push_back ({ "hybrid", std::move (v), [h] (auto& s, auto& f)
                           { h->pushFrame (s, f); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    {
        auto v = std::make_unique<AdvancedOverlayLayer> (clock);
        auto* p = v.get();
        p->setOpacity (1.0f);
        views.push_back ({ "overlay", std::move (v), [p] (auto& s, auto&)
                           { p->setVisualState (s); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    {
        auto v = std::make_unique<AlienCompassViz> (clock);
        auto* p = &v->getImpl();
        auto* c = v.get();
        views.push_back ({ "compass", std::move (v), [c] (auto& s, auto& f)
                           { c->pushFrame (s, f); },
                           [p]
                           { p->timerCallback(); },
                           [p]
                           { return p->isAnimating(); } });
    }
    return views;
}

TEST (HiddenVisualisers, AHiddenViewRunsNoTimerAndPaintsNothingOver600Ticks)
{
    GuiHarness gui;
    juce::Component window;
    window.setSize (320, 320);
    ActivityClock clock;
    auto views = makeViews (clock);
    for (auto& v : views)
    {
        v.view->setBounds (window.getLocalBounds());
        window.addChildComponent (*v.view);
    }
    gui.show (window);
    OscillatorVisualState state;
    state.level = 0.7f;
    state.onset = 1.0f;
    const auto frame = sineFrame();

    for (auto& v : views)
    {
        v.view->setVisible (true);
        v.feed (state, frame);
        EXPECT_TRUE (v.timerRuns()) << v.name << " animates while it shows";

        v.view->setVisible (false);
        auto& repaints = RepaintRecorder::install (*v.view);
        for (int tick = 0; tick < 600; ++tick)
        {
            v.feed (state, frame);
            EXPECT_FALSE (v.timerRuns()) << v.name;
            if (v.timerRuns())
                break;
        }
        GuiHarness::pump (50);
        EXPECT_TRUE (repaints.getAreas().empty()) << v.name << " asked for " << repaints.getAreas().size() << " repaints while hidden";
    }

    // A hidden parent: its children are not showing, so a tick that finds them so stops their timers.
    for (auto& v : views)
        v.view->setVisible (true);
    window.setVisible (false);
    for (auto& v : views)
    {
        v.feed (state, frame);
        v.tick();
        EXPECT_FALSE (v.timerRuns()) << v.name << " under a hidden parent";
    }
}

TEST (HiddenVisualisers, AShownViewStopsGrowingItsMemoryAfterItsFirstSecond)
{
    GuiHarness gui;
    ActivityClock clock;
    for (auto& v : makeViews (clock))
    {
        v.view->setSize (300, 300);
        gui.show (*v.view);
        OscillatorVisualState state;
        state.level = 0.6f;
        state.unisonVoices = 4;
        juce::Image image (juce::Image::ARGB, 300, 300, true);
        const auto run = [&] (int ticks)
        {
            for (int i = 0; i < ticks; ++i)
            {
                state.onset = (i % 20) == 0 ? 1.0f : 0.0f;
                state.lfoPhase[0] = (float) (i % 60) / 60.0f;
                v.feed (state, morphFrame (i % 32));
                v.tick();
                juce::Graphics g (image);
                v.view->paintEntireComponent (g, false);
            }
        };
        run (60); // the first second
        GuiHarness::pump (50);
        // A leak grows the heap in every window; the windowing system's own bookkeeping only now
        // and then, so the smallest growth of five windows tells them apart (a 32-byte block kept per paint
        // would grow each window by 9.6 kB; the bookkeeping leaves a few hundred bytes, and on a loaded
        // machine the other threads' allocations now and then several kB more in one window).
        const auto growthOf = [&run]
        {
            const auto before = mallinfo2().uordblks;
            run (300);
            GuiHarness::pump (50); // the window's pending repaints are handed back
            return (long long) mallinfo2().uordblks - (long long) before;
        };
        const auto first = growthOf();
        const auto second = growthOf();
        const auto third = growthOf();
        const auto fourth = growthOf();
        const auto fifth = growthOf();
        EXPECT_LT (std::min ({ first, second, third, fourth, fifth }), 6 * 1024)
            << v.name << " grew by " << first << ", " << second << ", " << third << ", " << fourth << " and " << fifth
            << " bytes";
        gui.hide (*v.view);
    }
}
} // namespace
