// The Delay panel's tap view: its beat grid's spacing and scroll on a 228 px view, the size and
// visibility of its tap dots, the onset flash and when it repaints, a grid with no width to scroll
// over, and that the panels of two real Delays each show their own taps.
#include "../editor/EditorTestFixture.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/FxRack.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "support/SteppedActivityClock.h"
#include "ui/editor/pages/RD_Panel2.h"
#include "ui/fx/DelayVisualizer.h"
#include "ui/fx/FXModuleComponent.h"
#include "ui/fx/ParallaxFieldVisualizer.h"
#include "ui/fx/VavavovuzPanel.h"
#include "ui/fx/VavavovuzParallaxPanel.h"
#include "ui/fx/VavavovuzDelayPanel.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::UI;

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

// gridLines looks for this colour at alpha 41. The tests set no accent on their views, so it has
// to equal the one a view starts with, or no grid line is found.
const juce::Colour kAccent { 0xff00ffff };

/** A clock kept awake by a sounding voice, for views that tick off the screen: one step of it, then
    the view's tick, is one tick of the view. */
struct AwakeClock : SteppedActivityClock
{
    // Set at construction, so the clock is awake before its first step and motion that rests in
    // silence keeps running.
    AwakeClock() { sounding = true; }
    // For a view that is not showing. A showing view gets its tick from step() itself, so this
    // would tick it twice.
    void tick (DelayVisualizer& view)
    {
        step();
        view.tick();
    }
};

// A tap entry is time in seconds, level, then a vertical position from -1 (low) to 1 (high). The
// taps keep their order, and there must be no more of them than the frame's array holds, since
// nothing here checks.
DelayTapFrame frameOf (bool sync, double bpm, double span, std::initializer_list<DelayTapEntry> taps = {}, int onsets = 0)
{
    DelayTapFrame f;
    f.sync = sync;
    f.tempo = bpm;
    f.maximumDelaySeconds = span;
    f.onsetCount = onsets;
    for (const auto& t : taps)
        f.taps[(size_t) f.tapCount++] = t;
    return f;
}

// Paints a component once, at construction, and keeps the fills it made, so a test can check exact
// positions and sizes instead of guessing them from pixels.
struct Painted
{
    explicit Painted (juce::Component& c) : image (juce::Image::ARGB, c.getWidth(), c.getHeight(), true), recorder (image)
    {
        juce::Graphics g (recorder);
        // Calling paint directly needs no window and leaves out child components, so the recorded
        // fills are the component's own.
        c.paint (g);
    }

    /** The x of every full-height grid line, left to right. */
    std::vector<float> gridLines (float contentHeight) const
    {
        // A line is told from other fills by being exactly 1 px wide, exactly as tall as the
        // content and in the grid's colour. A 120 px high view has 14 px margins, so its content
        // is 120 - 28 = 92 px high.
        std::vector<float> xs;
        for (const auto& f : recorder.getFills())
            if (f.bounds.getWidth() == 1.0f && f.bounds.getHeight() == contentHeight && f.colour == kAccent.withAlpha ((juce::uint8) 41))
                xs.push_back (f.bounds.getX());
        return xs;
    }

    /** The sizes of the round fills centred on the point. */
    std::vector<float> circlesAt (juce::Point<float> centre) const
    {
        // A circle is a fill with square bounds whose centre lies within 0.01 px of the point.
        // Sizes come in painting order, so a halo stands before the dot drawn over it.
        std::vector<float> sizes;
        for (const auto& f : recorder.getFills())
            if (f.bounds.getCentre().getDistanceFrom (centre) < 0.01f && std::abs (f.bounds.getWidth() - f.bounds.getHeight()) < 0.01f)
                sizes.push_back (f.bounds.getWidth());
        return sizes;
    }

    // Declared before the recorder, which is built from it: members are initialised in the order
    // of their declaration.
    juce::Image image;
    GraphicsRecorder recorder;
};

// The content is 228 - 28 = 200 px wide, from x = 14 to 214, and the scroll moves 0.5 px a tick.
// In the free case the 80 px period is eight 10 px spacings, so the wrap does not make the lines
// jump.
TEST (DelayVisualizer, BeatGridSpacingAndScrollWrapOnA228PixelView)
{
    const struct
    {
        bool sync;
        double span;
        float spacing, period;
    } cases[] = {
        { true, 1.0, 25.0f, 25.0f },  // a sixteenth at 120 bpm is 0.125 s of a 1 s span over 200 px
        { false, 2.0, 10.0f, 80.0f }, // 0.1 s lines over 2 s; the scroll still wraps at 80 px
    };
    for (const auto& c : cases)
    {
        AwakeClock clock;
        DelayVisualizer view (clock.clock);
        view.setSize (228, 120);
        view.pushTapFrame (frameOf (c.sync, 120.0, c.span));
        EXPECT_FLOAT_EQ ((float) view.scrollPeriod(), c.period);

        // 25 px take 50 ticks and 80 px take 160. The loop stops one tick short, at 24.5 or 79.5,
        // so that the next tick alone must bring the wrap.
        const int ticksPerPeriod = juce::roundToInt (c.period / 0.5f);
        for (int i = 0; i < ticksPerPeriod - 1; ++i)
            clock.tick (view);
        EXPECT_NEAR (view.getScroll(), c.period - 0.5f, 1e-3f);
        clock.tick (view);
        EXPECT_NEAR (view.getScroll(), 0.0f, 1e-3f) << "wraps after one period";

        // Twenty ticks from the wrap scroll the grid by 10 px, which puts the first line at 24.
        for (int i = 0; i < 20; ++i)
            clock.tick (view);
        Painted p (view);
        const auto lines = p.gridLines (92.0f);
        // An assertion, because front() on an empty list is undefined and a single line would
        // leave the spacing loop with nothing to compare.
        ASSERT_GE (lines.size(), 2u);
        EXPECT_FLOAT_EQ (lines.front(), 14.0f + 10.0f) << "lines start at the scroll offset";
        for (size_t i = 1; i < lines.size(); ++i)
            EXPECT_FLOAT_EQ (lines[i] - lines[i - 1], c.spacing);
        // Together these two say the grid fills the content and stops before its right edge: the
        // synced lines end at 199, and one more would fall at 224.
        EXPECT_LT (lines.back(), 214.0f);
        EXPECT_GE (lines.back() + c.spacing, 214.0f);
    }

    // Grid lines closer than 4 px are not drawn at all.
    SteppedActivityClock clock;
    // A sixteenth at 600 bpm is 0.025 s, which over a 2 s span of 200 px gives 2.5 px.
    DelayVisualizer dense (clock.clock);
    dense.setSize (228, 120);
    dense.pushTapFrame (frameOf (true, 600.0, 2.0));
    EXPECT_TRUE (Painted (dense).gridLines (92.0f).empty());
}

// A tap's x is 14 + 200 * time / span, and its y leaves the middle of the content by 0.45 of the
// content height at position 1 or -1. In each drawn pair the halo is 6 px wider than the dot.
TEST (DelayVisualizer, TapsAreSizedByLevelAndQuietOnesAreNotDrawn)
{
    SteppedActivityClock clock;
    DelayVisualizer view (clock.clock);
    view.setSize (228, 120);
    view.pushTapFrame (frameOf (false, 120.0, 1.0, { { 0.5f, 1.0f, 0.0f }, { 0.25f, 0.005f, 0.0f }, { 3.0f, 0.5f, 1.0f }, { 0.75f, 1.0e9f, -1.0f } }));
    // Painted with no tick after the push: a frame's taps are there to draw as soon as it arrives.
    Painted p (view);
    const float cy = 14.0f + 46.0f;
    // 0.5 s of a 1 s span lies at 14 + 100 = 114.
    EXPECT_EQ (p.circlesAt ({ 114.0f, cy }), (std::vector<float> { 26.0f, 20.0f })) << "level 1: a 26 px halo, then a 20 px dot";
    EXPECT_TRUE (p.circlesAt ({ 64.0f, cy }).empty()) << "level 0.005 is not drawn";
    // Time 3 s would lie at x = 614. Position 1 puts the tap 41.4 px above the middle, at y =
    // 18.6, and level 0.5 gives the smaller pair.
    EXPECT_EQ (p.circlesAt ({ 214.0f, cy - 0.45f * 92.0f }), (std::vector<float> { 19.0f, 13.0f })) << "past the span: pinned to the right edge";
    EXPECT_EQ (p.circlesAt ({ 164.0f, cy + 0.45f * 92.0f }), (std::vector<float> { 26.0f, 20.0f })) << "a level over 1 draws as 1";
}

TEST (DelayVisualizer, AnOnsetFlashLasts25TicksAndOnlyThenRepaints)
{
    GuiHarness gui;
    AwakeClock clock;
    DelayVisualizer view (clock.clock);
    view.setSize (228, 120);
    gui.show (view);
    // Installed once the view is on screen, so that showing the window does not count as a repaint
    // the view asked for.
    auto& repaints = RepaintRecorder::install (view);
    const auto tick = [&]
    {
        // Cleared before each step, so the answer is about this tick alone.
        repaints.clear();
        clock.step(); // the view is on the screen: the clock runs its tick
        return ! repaints.getAreas().empty();
    };

    EXPECT_FALSE (tick()) << "no frame, nothing to repaint";
    // The first count is a starting point, not an onset. Without that, a view opened while notes
    // play would flash for onsets long past.
    view.pushTapFrame (frameOf (true, 120.0, 1.0, {}, 7));
    EXPECT_TRUE (tick()) << "a new frame repaints at the next tick";
    EXPECT_FLOAT_EQ (view.getFlash(), 0.0f) << "the first frame does not flash";
    EXPECT_FALSE (tick());

    view.pushTapFrame (frameOf (true, 120.0, 1.0, {}, 8));
    // The push itself raises the flash, before any tick; the ticks then fade it.
    EXPECT_FLOAT_EQ (view.getFlash(), 1.0f);
    int ticks = 0;
    // The limit of 100 makes a flash that never fades fail the count below instead of hanging the
    // test.
    while (view.getFlash() > 0.0f && ticks < 100)
    {
        EXPECT_TRUE (tick());
        ++ticks;
    }
    EXPECT_EQ (ticks, DelayVisualizer::kFlashTicks);
    EXPECT_FALSE (tick()) << "faded, the view rests";

    view.pushTapFrame (frameOf (true, 120.0, 1.0, {}, 8));
    EXPECT_FLOAT_EQ (view.getFlash(), 0.0f) << "an unchanged count does not flash";
    // The count falls from 8 to 2, as when counting starts over. A view that remembered 8 as its
    // highest would stay dark until the count passed it; comparing with the last frame makes 3 a
    // new onset.
    view.pushTapFrame (frameOf (true, 120.0, 1.0, {}, 2));
    view.pushTapFrame (frameOf (true, 120.0, 1.0, {}, 3));
    EXPECT_FLOAT_EQ (view.getFlash(), 1.0f) << "a count started again flashes at its next onset";
}

TEST (DelayVisualizer, ASyncedGridWithNoWidthKeepsAFiniteScroll)
{
    AwakeClock clock;
    DelayVisualizer view (clock.clock);
    // 20 px less the two 14 px margins is -8.
    view.setSize (20, 120); // no content width: a synced grid has no period
    view.pushTapFrame (frameOf (true, 120.0, 1.0));
    // A wrap by a period of zero would give NaN, and since each tick builds on the last scroll,
    // NaN would stay for good.
    for (int i = 0; i < 5; ++i)
        clock.tick (view);
    EXPECT_TRUE (std::isfinite (view.getScroll()));

    view.setSize (228, 120);
    // Four ticks of 0.5 px make exactly 2 px, so the ticks without a width left no offset behind.
    for (int i = 0; i < 4; ++i)
        clock.tick (view);
    EXPECT_FLOAT_EQ (view.getScroll(), 2.0f) << "once the view has a width, the grid scrolls again";
    EXPECT_FALSE (Painted (view).gridLines (92.0f).empty());

    // The edges of the layout: no area at all, an area smaller than the margins, a content width
    // of 27 - 28 = -1, and a content height of exactly 0.
    for (const auto size : { juce::Point { 0, 0 }, juce::Point { 6, 6 }, juce::Point { 27, 200 }, juce::Point { 228, 28 } })
    {
        view.setSize (size.x, size.y);
        clock.tick (view);
        EXPECT_TRUE (std::isfinite (view.getScroll()));
        // For the two smallest sizes the test asks just for a finite scroll, not that anything is
        // drawn.
        if (size.x > 6 && size.y > 6)
        {
            const Painted p (view);
            EXPECT_FALSE (p.recorder.getFills().empty()) << "the frame is drawn";
        }
    }
}

TEST (DelayVisualizer, PicturesInTheDarkAndTheAlbinoSkins)
{
    using namespace OMBRIX::UI;
    // Declared before the holder and the views, so it outlives them; they take their colours from
    // it through the holder.
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (476, 150);
    AwakeClock clock;
    DelayVisualizer synced (clock.clock), free (clock.clock);
    holder.addAndMakeVisible (synced);
    holder.addAndMakeVisible (free);
    synced.setBounds (0, 0, 228, 150);
    free.setBounds (248, 0, 228, 150);
    // One tap each eighth of a second with falling levels, the last too quiet to be drawn. The
    // same times lie half as far apart in the free view, whose span is 2 s instead of 1 s.
    std::initializer_list<DelayTapEntry> taps = { { 0.125f, 1.0f, 0.0f }, { 0.25f, 0.7f, 0.5f }, { 0.375f, 0.45f, -0.5f }, { 0.5f, 0.3f, 0.9f }, { 0.625f, 0.2f, -0.9f }, { 0.75f, 0.12f, 0.2f }, { 0.875f, 0.005f, 0.0f } };
    auto syncedFrame = frameOf (true, 120.0, 1.0, taps, 1);
    syncedFrame.tone = 0.5f;
    synced.pushTapFrame (syncedFrame);
    // A second push with a higher count, because a view's first frame does not flash.
    syncedFrame.onsetCount = 2;
    synced.pushTapFrame (syncedFrame);
    free.pushTapFrame (frameOf (false, 120.0, 2.0, taps));
    // Both views share the clock, so it is stepped once per round, by the first of them. Eight
    // ticks scroll the synced grid by 4 px and leave its flash partly faded.
    for (int i = 0; i < 8; ++i)
    {
        clock.tick (synced);
        free.tick();
    }

    const auto dark = GuiHarness::snapshot (holder);
    GuiHarness::save (dark, "fx-delay.png");
    look.applyTheme (*findBaseThemeById (ThemeID::albino));
    const auto light = GuiHarness::snapshot (holder);
    GuiHarness::save (light, "fx-delay-albino.png");
    // This point lies in the 14 px margin left of the content, clear of taps and grid.
    EXPECT_NE (dark.getPixelAt (8, 75), light.getPixelAt (8, 75)) << "the frame takes the light skin's colours";
    // x = 15 is at the content's left edge, where the playhead stands. x = 40 falls between the
    // grid lines at 18 and 43, and y = 40 is above the first tap, whose halo covers y = 62 to 88.
    EXPECT_GT (dark.getPixelAt (15, 40).getBrightness(), dark.getPixelAt (40, 40).getBrightness()) << "the playhead flashes after an onset";
    // Detached while the look still exists, since JUCE does not allow a look and feel to go while
    // a component uses it.
    holder.setLookAndFeel (nullptr);
}

class DelayVisualizerOnRealModules : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
        // The block size has to match the 512 samples of the buffers the tests play.
        processor->prepareToPlay (48000.0, 512);
    }
    void TearDown() override
    {
        processor->releaseResources();
        EditorTest::TearDown();
    }

    VavavovuzEngine& fx() { return *processor->getFxRack().getFxEngine(); }
    FxPanelContext context() { return { *editor, processor->parameters, &fx(), &processor->getDisplayPublisher(), editor->getActivityClock() }; }
    // Appends the Delay, so it is the last slot afterwards. Callers need its lane rather than its
    // slot index, because panels and parameter ids go by lane.
    int laneOfNewDelay()
    {
        processor->getFxRack().addModule (fx().getNumModules(), "Delay");
        return fx().getSlot (fx().getNumModules() - 1).lane;
    }
    void play (int blocks)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int i = 0; i < blocks; ++i)
        {
            // processBlock writes its output into this buffer, so without clearing, each block
            // would get the last one's output as its input.
            buffer.clear();
            processor->processBlock (buffer, midi);
        }
    }
};

TEST_F (DelayVisualizerOnRealModules, EachDelayPanelShowsItsOwnModulesTaps)
{
    // Held through the test so that the audio callback publishes display frames; these panels are
    // not part of an editor the host shows.
    const DisplayReader reader (processor->getDisplayPublisher());
    // Initialised left to right, so the first Delay also stands first in the chain.
    const int first = laneOfNewDelay(), second = laneOfNewDelay();
    VavavovuzDelayPanel own (context(), first), other (context(), second);
    play (4);
    // The panels are never shown, so nothing else ticks them; each tick fetches what was
    // published.
    own.tick();
    other.tick();
    // Eight taps although the input is silent: they are published whatever their level. An
    // assertion, as the first tap is read below.
    ASSERT_EQ (own.getVisualizer().getTaps().size(), 8u) << "the chain's first Delay publishes its eight taps";
    EXPECT_GT (own.getVisualizer().getSpanSeconds(), 0.5) << "over the module's delay line";
    EXPECT_TRUE (other.getVisualizer().getTaps().empty()) << "the second Delay's panel does not show the first one's taps";

    // The view follows its module: a longer delay time moves its first tap right.
    const auto before = own.getVisualizer().getTaps()[0].time;
    auto* time = processor->parameters.getParameter ("vavavovuz_" + juce::String (first) + "_delay_time");
    ASSERT_NE (time, nullptr);
    // Normalised values end at 1, so a setting of 0.8 would go to 1 rather than 1.1.
    time->setValueNotifyingHost (juce::jmin (1.0f, time->getValue() + 0.3f));
    // About 0.43 s of audio, ten times the first run, for the new time to reach the published
    // taps.
    play (40);
    own.tick();
    EXPECT_GT (own.getVisualizer().getTaps()[0].time, before);
}

TEST_F (DelayVisualizerOnRealModules, OnTheEditorsFxPageParallaxAndDelayMoveWithTheSound)
{
    // Destroyed first: assigning the new editor directly would build it while the old one still
    // existed.
    editor.reset();
    editor = std::make_unique<TarnwickAudioProcessorEditor> (*processor); // the real pages, not spies
    const DisplayReader reader (processor->getDisplayPublisher());        // an editor made here is not the host's
    gui.show (*editor);
    editor->cancelOnboarding();
    editor->showPageByName ("Vavavovuz FX");
    VavavovuzPanel* page = nullptr;
    for (auto* p : editor->getPages())
        if (auto* host = dynamic_cast<OMBRIX::UI::RD_Panel2*> (p))
            page = host->getFxPage();
    ASSERT_NE (page, nullptr);
    // The first argument picks the module type, the second its place. The casts below confirm that
    // 6 gives the Parallax and 2 the Delay.
    ASSERT_NE (page->addModule (6, 0), nullptr);
    ASSERT_NE (page->addModule (2, 1), nullptr);
    ASSERT_EQ (page->getSlots().size(), 2);
    auto* parallax = dynamic_cast<VavavovuzParallaxPanel*> (page->getSlots()[0]->getPanel());
    auto* delay = dynamic_cast<VavavovuzDelayPanel*> (page->getSlots()[1]->getPanel());
    ASSERT_NE (parallax, nullptr);
    ASSERT_NE (delay, nullptr);
    // Views that are not showing get no ticks, so a hidden page would make every later check fail
    // for the wrong reason.
    ASSERT_TRUE (parallax->getScope().isShowing() && delay->getVisualizer().isShowing());

    // Chords played block by block while the panels' timers run, as the audio thread and the
    // message thread would.
    juce::AudioBuffer<float> buffer (2, 512);
    juce::MidiBuffer midi;
    // A block is 10.7 ms of sound and each round pumps messages for 10 ms, so audio and display
    // advance at roughly real speed.
    const auto playFor = [&] (int milliseconds, int note)
    {
        midi.addEvent (juce::MidiMessage::noteOn (1, note, 0.9f), 0);
        midi.addEvent (juce::MidiMessage::noteOn (1, note + 7, 0.9f), 0);
        const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
        while (juce::Time::getMillisecondCounter() < end)
        {
            buffer.clear();
            processor->processBlock (buffer, midi);
            // Cleared after each block, or the chord would be struck again in every one.
            midi.clear();
            GuiHarness::pump (10);
        }
        // These wait in the shared buffer until the next call's first block, so the chord is still
        // held when the picture is taken. Events at the same sample keep their order of adding, so
        // note 55, part of both chords, is released before it is struck again.
        midi.addEvent (juce::MidiMessage::noteOff (1, note), 0);
        midi.addEvent (juce::MidiMessage::noteOff (1, note + 7), 0);
    };
    // The pictures show the whole editor, so a component's area has to be in the editor's
    // coordinates to be cut out of them.
    const auto areaOf = [&] (juce::Component& c)
    { return editor->getLocalArea (&c, c.getLocalBounds()); };

    playFor (600, 48);
    const auto first = GuiHarness::snapshot (*editor);
    GuiHarness::save (first, "fx-page-parallax-delay.png");
    const auto blocksBefore = parallax->getScope().getBlocksReceived();
    EXPECT_GT (parallax->getScope().getFramesReceived(), 0);
    EXPECT_GT (parallax->getScope().getImageEnergy(), 0.0f) << "the scope hears the chord";
    EXPECT_EQ (delay->getVisualizer().getTaps().size(), 8u);

    playFor (600, 55);
    const auto second = GuiHarness::snapshot (*editor);
    EXPECT_GT (parallax->getScope().getBlocksReceived(), blocksBefore);
    const auto scopeArea = areaOf (parallax->getScope());
    // Comparing just the scope's area keeps movement elsewhere in the editor from passing for
    // movement of the field.
    EXPECT_GT (compareImages (first.getClippedImage (scopeArea), second.getClippedImage (scopeArea)).differing, 0) << "the field moves";
    processor->releaseResources();
}
} // namespace
