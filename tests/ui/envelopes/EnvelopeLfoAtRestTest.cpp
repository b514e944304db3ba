// The LFO hub and the envelope panels at rest, on a clock stepped by hand:
// a free-running LFO's display slows to a stop as the editor settles and
// asks for no repaint over 3 s while the LFO runs on, the next note wakes it
// within one tick from where it stopped, and a panel on a hidden tab never
// moves; the MSEG playhead lays its silent frame at rest and comes back with
// the next note.
#include "ui/envelopes/AdvancedEnvelopePanel.h"
#include "ui/envelopes/LfoHubPanel.h"
#include "ui/envelopes/LfoModulePanel.h"

#include "processor/telemetry/DisplayPublisher.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/EditorChildFactory.h"
#include "ui/editor/EditorTestFixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

float cycleDistance (float from, float to)
{
    const auto d = to - from;
    return d - std::round (d);
}

class EnvelopeLfoAtRest : public EditorTest
{
protected:
    void TearDown() override
    {
        sliders.clear();
        comboBoxes.clear();
        buttons.clear();
        hub.reset();
        envelopes.reset();
        EditorTest::TearDown();
    }

    /** The audio thread's part: LFO 1 runs at 0.5 Hz, a frame's worth each tick. */
    void runLfo()
    {
        phase = std::fmod (phase + 0.5f * (float) ActivityClock::kTickMs / 1000.0f, 1.0f);
        auto& bank = const_cast<GlobalLfoBank&> (processor->getGlobalLfos());
        bank.lfoPhase[0].store (phase);
        bank.lfoValue[0].store (std::sin (6.2831853f * phase));
    }

    void run (double ms)
    {
        stepped.run (ms, [this]
                     { runLfo(); });
    }

    SteppedActivityClock stepped;
    SliderAttachmentList sliders;
    ComboBoxAttachmentList comboBoxes;
    ButtonAttachmentList buttons;
    std::unique_ptr<LfoHubPanel> hub;
    std::unique_ptr<AdvancedEnvelopePanel> envelopes;
    float phase = 0.0f;
};
} // namespace

TEST_F (EnvelopeLfoAtRest, AFreeRunningLfosDisplaySettlesAsksForNothingAtRestAndWakesWhereItStopped)
{
    hub = std::make_unique<LfoHubPanel> (processor->getGlobalLfos(), openEditor(), processor->parameters, sliders, comboBoxes, buttons, 1,
                                         stepped.clock);
    hub->setSize (520, 400);
    gui.show (*hub);
    auto& recorder = RepaintRecorder::install (*hub);
    auto& display = hub->getModule (0).getDisplay();

    // Awake, the marker follows the LFO and, after the first whole frame, only narrow strips of the display
    // repaint.
    run (100);
    recorder.clear();
    run (900);
    EXPECT_EQ (display.getShownFrame().phase, phase);
    ASSERT_FALSE (recorder.getAreas().empty());
    const auto displayArea = display.getBounds() + hub->getModule (0).getPosition();
    for (const auto& area : recorder.getAreas())
        EXPECT_TRUE (! displayArea.contains (area) || area.getWidth() < display.getWidth() / 4) << area.toString();

    // Settling, the marker slows down to a stop while the LFO runs on at its own pace.
    run (ActivityClock::kSettleDelayMs - 1000.0 - ActivityClock::kTickMs);
    std::vector<float> steps;
    auto last = display.getShownFrame().phase;
    for (double t = 0.0; t < ActivityClock::kSettleEaseMs + 100.0; t += ActivityClock::kTickMs)
    {
        run (ActivityClock::kTickMs);
        const auto now = display.getShownFrame().phase;
        steps.push_back (cycleDistance (last, now));
        last = now;
    }
    ASSERT_TRUE (stepped.clock.isAtRest());

    // The display shows a move once it reaches a quarter pixel, so single steps come in bursts; over the
    // settling half second it travels half the LFO's way (the clock eases out), never faster than the LFO.
    const auto lfoStep = 0.5f * (float) ActivityClock::kTickMs / 1000.0f;
    auto travelled = 0.0f;
    for (const auto step : steps)
    {
        EXPECT_GE (step, 0.0f);
        EXPECT_LE (step, 1.5f * lfoStep);
        travelled += step;
    }
    const auto lfoTravel = lfoStep * (float) (ActivityClock::kSettleEaseMs / ActivityClock::kTickMs);
    EXPECT_NEAR (travelled, 0.5f * lfoTravel, 0.15f * lfoTravel);
    EXPECT_EQ (steps.back(), 0.0f) << "still at rest";

    // At rest nothing repaints over 3 s, though the LFO runs on.
    const auto stood = display.getShownFrame().phase;
    recorder.clear();
    run (3000);
    EXPECT_TRUE (recorder.getAreas().empty()) << recorder.getAreas().size();
    EXPECT_EQ (display.getShownFrame().phase, stood);

    // The next note wakes it within one tick, from where it stood, and it catches up with the LFO.
    stepped.sounding = true;
    run (ActivityClock::kTickMs);
    EXPECT_FALSE (recorder.getAreas().empty());
    EXPECT_LE (std::abs (cycleDistance (stood, display.getShownFrame().phase)), LfoPhaseFollower::kMaxCatchUp + 1.0e-6f);
    run (2000);
    EXPECT_EQ (display.getShownFrame().phase, phase);

    // A panel on the tab not shown gets no frame, however awake the clock.
    hub->setPage (1);
    const auto hidden = display.getShownFrame().phase;
    run (500);
    EXPECT_EQ (display.getShownFrame().phase, hidden);
    EXPECT_FALSE (hub->getModule (0).isShowing());
}

TEST_F (EnvelopeLfoAtRest, TheMsegPlayheadLaysItsSilentFrameAtRestAndComesBackWithTheNextNote)
{
    const auto idsOf = [] (const juce::String& prefix)
    {
        const auto amp = prefix == "AMP_";
        const auto adsr = [&] (const char* name)
        { return amp ? juce::String (name) : prefix + name; };
        return AdvancedEnvelopePanel::ParameterIds { prefix + "DELAY", adsr ("ATTACK"), prefix + "HOLD", adsr ("DECAY"), adsr ("SUSTAIN"),
                                                     adsr ("RELEASE"), prefix + "CURVE", prefix + "MODE_SWITCH", prefix + "MSEG_PLAY_MODE",
                                                     prefix + "MSEG_LOOP_ENABLE", prefix + "MSEG_RATE_SYNC", "MSEG_TIME_SCALE",
                                                     prefix + "MSEG_RELEASE_TIME" };
    };
    auto& e = openEditor();
    envelopes = std::make_unique<AdvancedEnvelopePanel> (envelopePanelSourcesOf (*processor, e.getNoteDnaService()), processor->parameters, sliders,
                                                         comboBoxes, buttons, "Amp Env", "Mod Env 1", 0, 2, 1, idsOf ("AMP_"), idsOf ("MOD1_"),
                                                         stepped.clock);
    envelopes->setSize (400, 260);
    gui.show (*envelopes);
    auto& display = envelopes->getDisplay();
    ASSERT_TRUE (envelopes->isMsegShown()) << "a new sound's Amp envelope is an MSEG";

    // A held note: the processor publishes the MSEG's position for a reader (the editor is not on screen).
    const DisplayReader reader (processor->getDisplayPublisher());
    processor->prepareToPlay (48000.0, 512);
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
    for (int block = 0; block < 30; ++block)
    {
        processor->processBlock (buffer, midi);
        midi.clear();
    }
    stepped.sounding = true;
    stepped.run (100);
    ASSERT_TRUE (display.playheadActive);

    // The clock hears nothing more (the test stands in for its sound source): at rest the playhead goes,
    // however the last publication reads, and nothing repaints for 3 s.
    stepped.sounding = false;
    auto& recorder = RepaintRecorder::install (*envelopes);
    stepped.run (SteppedActivityClock::kUntilRestMs);
    ASSERT_TRUE (stepped.clock.isAtRest());
    EXPECT_FALSE (display.playheadActive);
    EXPECT_EQ (display.playheadIntensity, 0.0f);
    recorder.clear();
    stepped.run (3000);
    EXPECT_TRUE (recorder.getAreas().empty()) << recorder.getAreas().size();

    // The next note brings it back at the first frame.
    stepped.sounding = true;
    stepped.run (ActivityClock::kTickMs);
    EXPECT_TRUE (display.playheadActive);
    processor->releaseResources();
}
