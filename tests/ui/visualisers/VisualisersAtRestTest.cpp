// The oscillator views at rest: on the activity clock they settle 2.5 s after
// the last activity and then ask for no repaint over 3 s of ticks, even while
// a hidden owner would still feed them; the next note wakes each of them
// within one tick, from the phase where it stopped; a hidden view never gets
// a frame.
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

#include <atomic>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;
using namespace OMBRIX::Testing::Visualisers;

/** A clock stepped by hand, whose sound a test switches on and off. */
struct HandClock
{
    HandClock()
    {
        clock.stopTicking();
        clock.setTimeSource ([this]
                             { return nowMs; });
    }

    void run (double ms)
    {
        for (double t = 0.0; t < ms; t += ActivityClock::kTickMs)
        {
            nowMs += ActivityClock::kTickMs;
            clock.tick();
        }
    }

    ActivitySources sources()
    {
        ActivitySources s;
        s.soundIsActive = [this]
        { return sounding.load(); };
        return s;
    }

    double nowMs = 0.0;
    std::atomic<bool> sounding { false };
    ActivityClock clock { sources() };
};

struct ViewCase
{
    const char* name;
    std::function<std::unique_ptr<juce::Component> (ActivityClock&)> make;
    /** What the owner's feed does each tick while the sound plays. */
    std::function<void (juce::Component&, const OscillatorVisualState&, const juce::AudioBuffer<float>&)> feed;
    /** The components whose repaints count: the view and the parts that repaint themselves. */
    std::function<std::vector<juce::Component*> (juce::Component&)> painters;
};

std::vector<ViewCase> cases()
{
    const auto self = [] (juce::Component& c)
    { return std::vector<juce::Component*> { &c }; };
    return {
        { "mandala", [] (ActivityClock& c)
          { return std::make_unique<MandalaVisualizer> (c); },
          [] (juce::Component& v, auto&, auto& f)
          { static_cast<MandalaVisualizer&> (v).pushWaveform (f); },
          self },
        { "mandalizer", [] (ActivityClock& c)
          { return std::make_unique<Mandalizer_V2> (c); },
          [] (juce::Component& v, auto& s, auto& f)
          { static_cast<Mandalizer_V2&> (v).getImpl().pushFrame (s, f); },
          self },
        { "VA orrery", [] (ActivityClock& c)
          { return std::make_unique<OrreryVAModeVisualizer> (c); },
          [] (juce::Component& v, auto& s, auto& f)
          { static_cast<OrreryVAModeVisualizer&> (v).pushFrame (s, f); },
          self },
        { "hybrid", [] (ActivityClock& c)
          { return std::make_unique<PrismOrreryHybrid> (c); },
          [] (juce::Component& v, auto& s, auto& f)
          { static_cast<PrismOrreryHybrid&> (v).pushFrame (s, f); },
          [] (juce::Component& v)
          {
              auto& impl = static_cast<PrismOrreryHybrid&> (v).getImpl();
              return std::vector<juce::Component*> { &impl, &impl.mandala, &impl.mandalizer };
          } },
        { "compass", [] (ActivityClock& c)
          { return std::make_unique<AlienCompassViz> (c); },
          [] (juce::Component& v, auto& s, auto& f)
          { static_cast<AlienCompassViz&> (v).pushFrame (s, f); },
          self },
        { "overlay", [] (ActivityClock& c)
          {
              auto o = std::make_unique<AdvancedOverlayLayer> (c);
              o->setOpacity (1.0f);
              return o; },
          [] (juce::Component& v, auto& s, auto&)
          { static_cast<AdvancedOverlayLayer&> (v).setVisualState (s); },
          self },
    };
}

size_t repaintsOf (const std::vector<RepaintRecorder*>& recorders)
{
    size_t n = 0;
    for (auto* r : recorders)
        n += r->getAreas().size();
    return n;
}

void clear (const std::vector<RepaintRecorder*>& recorders)
{
    for (auto* r : recorders)
        r->clear();
}

TEST (VisualisersAtRest, ASettledViewAsksForNoRepaintAndTheNextNoteWakesItWithinOneTick)
{
    GuiHarness gui;
    OscillatorVisualState state;
    state.level = 0.7f;
    state.unisonVoices = 4;
    state.unisonSpread = 0.5f;
    const auto frame = sineFrame();

    for (const auto& c : cases())
    {
        HandClock hand;
        auto view = c.make (hand.clock);
        view->setSize (300, 300);
        gui.show (*view);
        std::vector<RepaintRecorder*> recorders;
        for (auto* p : c.painters (*view))
            recorders.push_back (&RepaintRecorder::install (*p));

        // A note plays: the view moves.
        hand.sounding = true;
        for (int i = 0; i < 30; ++i)
        {
            c.feed (*view, state, frame);
            hand.run (ActivityClock::kTickMs);
        }
        EXPECT_GT (repaintsOf (recorders), 0u) << c.name << " moves while the sound plays";

        // The sound ends: 2.5 s later the clock rests, then 3 s of ticks paint nothing.
        hand.sounding = false;
        hand.run (ActivityClock::kSettleDelayMs + ActivityClock::kSettleEaseMs + 100.0);
        ASSERT_TRUE (hand.clock.isAtRest()) << c.name;
        const auto settledAt = hand.clock.getAnimationMs();
        clear (recorders);
        hand.run (3000.0);
        EXPECT_EQ (repaintsOf (recorders), 0u) << c.name << " repainted at rest";
        EXPECT_EQ (hand.clock.getAnimationMs(), settledAt) << "the animation time stands still at rest";

        // The next note: within one tick the view moves again, from where its time stopped.
        hand.sounding = true;
        c.feed (*view, state, frame);
        hand.run (ActivityClock::kTickMs);
        EXPECT_GT (repaintsOf (recorders), 0u) << c.name << " did not wake within one tick";
        EXPECT_LE (hand.clock.getAnimationMs() - settledAt, (double) ActivityClock::kTickMs) << "no jump on waking";

        // Hidden, it takes no frame whatever the clock does.
        view->setVisible (false);
        clear (recorders);
        hand.run (500.0);
        EXPECT_EQ (repaintsOf (recorders), 0u) << c.name << " repainted while hidden";
        gui.hide (*view);
    }
}
} // namespace
