// The sampler page's frame: the header cells at 1072 x 670 and when the
// window is narrow, the bays' areas with the dock open and collapsed (and
// their compare captions whole in both), the
// help hotspot's place, the keys and buttons that close it or pick a bay,
// "f" posting a click to FIT, SNAP ZERO reaching the dock, and the panel
// taking the clicks that land on it.
#include "ui/sampleeditor/SampleEditorPanel.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GraphicsRecorder.h"
#include "support/GuiHarness.h"
#include "support/SteppedActivityClock.h"
#include "ui/help/FeatureHelpHotspot.h"
#include "ui/sampleeditor/SampleDockSlot.h"
#include "ui/sampleeditor/SampleEditorBay.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using OMBRIX::Testing::GuiHarness;

// Stands in for the advanced dock: records what the panel asks of it.
struct DockSpy : SampleDockSlot
{
    bool isCollapsed() const override { return collapsed; }
    void setCollapsed (bool c) override
    {
        if (c == collapsed)
            return;
        collapsed = c;
        if (onCollapsedChanged)
            onCollapsedChanged (c);
    }
    int getShownOscillator() const override { return shown; }
    void setShownOscillator (int n) override { shown = n; }
    void syncSampleSnapshot() override { ++syncs; }
    bool getSnapToZero() const override { return snap; }
    void setSnapToZero (bool on) override { snap = on; }

    bool collapsed = false, snap = false;
    int shown = 0, syncs = 0;
};

struct ClickCounter : juce::Button::Listener
{
    void buttonClicked (juce::Button*) override { ++clicks; }
    int clicks = 0;
};

class SampleEditorPanelTest : public ::testing::Test
{
protected:
    SampleEditorPanel& make (int width = 1072, int height = 670)
    {
        auto spy = std::make_unique<DockSpy>();
        dock = spy.get();
        panel = std::make_unique<SampleEditorPanel> (SampleEditorSources { processor.getOscillatorSamples() }, processor.parameters,
                                                     clock.clock, std::move (spy));
        panel->setSize (width, height);
        return *panel;
    }

    TarnwickAudioProcessor processor;
    OMBRIX::Testing::SteppedActivityClock clock;
    GuiHarness gui;
    std::unique_ptr<SampleEditorPanel> panel;
    DockSpy* dock = nullptr;
};

TEST_F (SampleEditorPanelTest, HeaderAndBaysLieWhereTheLayoutPutsThem)
{
    auto& p = make();
    const struct
    {
        juce::Component* button;
        juce::Rectangle<int> bounds;
    } header[] = { { &p.getSamplerButton(), { 20, 20, 108, 30 } }, { &p.getOscAButton(), { 684, 20, 66, 30 } }, { &p.getOscBButton(), { 760, 20, 66, 30 } }, { &p.getSnapButton(), { 844, 20, 102, 30 } }, { &p.getFitButton(), { 956, 20, 50, 30 } }, { &p.getCloseButton(), { 1018, 20, 34, 30 } } };
    for (const auto& h : header)
        EXPECT_EQ (h.button->getBounds(), h.bounds) << h.button->getName();

    EXPECT_EQ (p.getBay (0).getBounds(), juce::Rectangle<int> (18, 68, 774, 276));
    EXPECT_EQ (p.getBay (1).getBounds(), juce::Rectangle<int> (18, 354, 774, 276));
    EXPECT_EQ (dock->getBounds(), juce::Rectangle<int> (802, 68, 252, 562));
    EXPECT_EQ (p.getHelpHotspot()->getBounds(), juce::Rectangle<int> (634, 23, 24, 24));

    // Collapsing the dock lays the panel out again: the bays take the width it gave up.
    dock->setCollapsed (true);
    EXPECT_EQ (p.getBay (0).getWidth(), 992);
    EXPECT_EQ (dock->getWidth(), 34);
}

TEST_F (SampleEditorPanelTest, TheBaysCompareCaptionReadsWholeBesideTheOpenDockAndWithoutIt)
{
    // Each bay's pitch/time strip names its compare buttons "A/B Compare"; a caption cut short by
    // the buttons beside it draws fewer letters, so the whole caption must be among the texts drawn.
    auto& p = make();
    gui.show (p);
    for (const auto collapsed : { false, true })
    {
        dock->setCollapsed (collapsed);
        OMBRIX::Testing::GraphicsRecorder recorder (juce::Image (juce::Image::ARGB, p.getWidth(), p.getHeight(), true, juce::SoftwareImageType()));
        {
            juce::Graphics g (recorder);
            p.paintEntireComponent (g, true);
        }
        EXPECT_EQ (recorder.coloursOfText ("A/B Compare").size(), 2u) << (collapsed ? "dock collapsed" : "dock open") << ", bays "
                                                                      << p.getBay (0).getWidth() << " wide";
    }
    gui.hide (p);
}

TEST_F (SampleEditorPanelTest, ANarrowPanelShrinksTheRightHandGroupFromItsLeft)
{
    // W = 200 - 36 = 164: SAMPLER's cell 112 leaves 52 for the group, taken from the right.
    auto& p = make (200, 40);
    EXPECT_EQ (p.getCloseButton().getWidth(), 34);
    EXPECT_EQ (p.getFitButton().getWidth(), 2); // 52 - 38 - 8 = 6 left for FIT's cell
    for (auto* b : { (juce::Component*) &p.getSnapButton(), (juce::Component*) &p.getOscBButton(), (juce::Component*) &p.getOscAButton() })
        EXPECT_EQ (b->getWidth(), 0);
    // The title zone reaches OSC A: no room for the hotspot even in help mode.
    p.setHelpHotspotVisible (true);
    p.resized();
    EXPECT_TRUE (p.getHelpHotspot()->getBounds().isEmpty());
    // Content under 10 px high: bay A gets no height, nothing negative.
    EXPECT_EQ (p.getBay (0).getHeight(), 0);
    EXPECT_EQ (p.getBay (1).getHeight(), 0) << "nor bay B";
}

TEST_F (SampleEditorPanelTest, ShowOscillatorClampsAndSyncsTheDockOnlyOnAChange)
{
    auto& p = make();
    ASSERT_EQ (dock->shown, 1);
    const int syncsAtStart = dock->syncs;
    const struct
    {
        int requested, shown;
    } cases[] = { { 0, 1 }, { -5, 1 }, { 3, 2 }, { 2, 2 }, { 1, 1 } };
    for (const auto& c : cases)
    {
        p.showOscillator (c.requested);
        EXPECT_EQ (p.getShownOscillator(), c.shown) << c.requested;
        EXPECT_EQ (dock->shown, c.shown) << c.requested;
        EXPECT_EQ (p.getOscAButton().getToggleState(), c.shown == 1) << c.requested;
        EXPECT_EQ (p.getOscBButton().getToggleState(), c.shown == 2) << c.requested;
        EXPECT_EQ (p.getBay (0).isSelected(), c.shown == 1) << c.requested;
        EXPECT_EQ (processor.getOscillatorSamples().getFocusOscillator(), c.shown) << c.requested;
    }
    // 1 -> 1 -> 1 -> 2 -> 2 -> 1: two changes, two dock syncs.
    EXPECT_EQ (dock->syncs - syncsAtStart, 2);
}

TEST_F (SampleEditorPanelTest, KeysAndButtonsCloseOrPickABay)
{
    auto& p = make();
    gui.show (p);

    EXPECT_TRUE (gui.keyPress (p, juce::KeyPress ('b')));
    EXPECT_EQ (p.getShownOscillator(), 2);
    EXPECT_TRUE (p.getBay (1).isSelected());
    EXPECT_EQ (processor.getOscillatorSamples().getFocusOscillator(), 2);
    EXPECT_TRUE (gui.keyPress (p, juce::KeyPress ('A')));
    EXPECT_EQ (p.getShownOscillator(), 1);
    gui.click (p.getBay (1), { 300, 100 }); // a press anywhere in a bay selects it
    EXPECT_EQ (p.getShownOscillator(), 2);
    gui.click (p.getOscAButton(), { 10, 10 });
    gui.click (p.getOscBButton(), { 10, 10 });
    EXPECT_EQ (p.getShownOscillator(), 2);
    EXPECT_TRUE (p.getOscBButton().getToggleState());
    gui.click (p.getOscBButton(), { 10, 10 }); // a second click leaves the shown one lit
    EXPECT_TRUE (p.getOscBButton().getToggleState());
    EXPECT_FALSE (gui.keyPress (p, juce::KeyPress ('q')));

    // "f" posts a click to FIT: it arrives through the message loop, not at once.
    ClickCounter fit;
    p.getFitButton().addListener (&fit);
    EXPECT_TRUE (p.keyPressed (juce::KeyPress ('f')));
    EXPECT_EQ (fit.clicks, 0);
    EXPECT_TRUE (GuiHarness::pumpUntil ([&fit]
                                        { return fit.clicks == 1; }));
    p.getFitButton().removeListener (&fit);

    // With onClose set, Escape, SAMPLER and X only call it.
    int closes = 0;
    p.onClose = [&closes]
    { ++closes; };
    p.startRefresh (55);
    EXPECT_TRUE (gui.keyPress (p, juce::KeyPress (juce::KeyPress::escapeKey)));
    gui.click (p.getSamplerButton(), { 5, 5 });
    gui.click (p.getCloseButton(), { 5, 5 });
    EXPECT_EQ (closes, 3);
    EXPECT_TRUE (p.isVisible());
    EXPECT_TRUE (p.isRefreshing());

    // Without it they close the panel themselves.
    p.onClose = nullptr;
    EXPECT_TRUE (gui.keyPress (p, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (p.isVisible());
    EXPECT_FALSE (p.isRefreshing());
}

TEST_F (SampleEditorPanelTest, SnapZeroReachesTheDockAndThePanelTakesItsClicks)
{
    auto& p = make();
    EXPECT_TRUE (p.getSnapToZero());
    EXPECT_TRUE (dock->snap); // copied at construction
    gui.show (p);
    gui.click (p.getSnapButton(), { 10, 10 });
    EXPECT_FALSE (p.getSnapToZero());
    EXPECT_FALSE (dock->snap);

    // The panel paints its whole surface, so a press on its chrome lands on it, not beneath.
    auto* hit = p.getComponentAt (400, 640);
    EXPECT_EQ (hit, &p);
}
} // namespace
