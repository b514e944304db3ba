// The pitch/time popup: where its card sits beside the anchor within the
// editor's margins, the summary line, the keys and clicks that close it
// (posting its owner's callback once), and the oscillator panel that opens
// it over the real editor from its sample view's chip, focused and in
// front, and releases it so that nothing invisible is left to take clicks.
#include "ui/sampleeditor/PitchTimePopup.h"

#include "processor/samples/OscillatorSamples.h"
#include "ui/editor/EditorTestFixture.h"
#include "ui/editor/pages/SynthPanel.h"
#include "ui/oscillators/OscillatorPanel.h"
#include "ui/visualisers/ClockFrames.h"
#include "ui/visualisers/SampleHexWaveformComponent.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

class PitchTimePopupTest : public EditorTest
{
protected:
    PitchTimePopup& make (int oscillator = 1)
    {
        popup = std::make_unique<PitchTimePopup> (processor->getOscillatorSamples(), processor->parameters, oscillator, *clock);
        return *popup;
    }

    void setRaw (const char* id, float plain)
    {
        auto& p = *processor->parameters.getParameter (id);
        p.setValueNotifyingHost (p.convertTo0to1 (plain));
    }

    std::unique_ptr<ActivityClock> clock = makeAwakeClock();
    std::unique_ptr<PitchTimePopup> popup;
};

TEST_F (PitchTimePopupTest, TheCardSitsBesideTheAnchorWithinTwelvePixelMargins)
{
    struct Case
    {
        juce::Rectangle<int> editor, anchor, card;
    };
    const Case cases[] = {
        { { 0, 0, 1200, 800 }, { 100, 300, 200, 100 }, { 312, 148, 470, 404 } }, // to the right, centred on the anchor
        { { 0, 0, 1200, 800 }, { 900, 300, 200, 100 }, { 418, 148, 470, 404 } }, // near the right edge: to its left
        { { 0, 0, 800, 800 }, { 100, 300, 600, 100 }, { 12, 148, 470, 404 } },   // neither side: pushed inside the margin
        { { 0, 0, 1200, 800 }, { 100, 10, 200, 60 }, { 312, 12, 470, 404 } },    // not above the top margin
        { { 0, 0, 1200, 800 }, { 100, 700, 200, 100 }, { 312, 384, 470, 404 } }, // nor below the bottom one
        { { 0, 0, 1200, 300 }, { 100, 100, 200, 100 }, { 312, 12, 470, 276 } },  // a short editor shortens the card
    };
    auto& p = make();
    for (const auto& c : cases)
    {
        p.anchorBounds = c.anchor;
        p.setBounds (c.editor);
        p.resized(); // the anchor moved within the same bounds
        EXPECT_EQ (p.getCardBounds(), c.card) << c.anchor.toString();
        EXPECT_EQ (p.getCloseButtonBounds(), juce::Rectangle<int> (c.card.getRight() - 40, c.card.getY() + 14, 28, 28));
        EXPECT_EQ (p.getControls().getBounds(), juce::Rectangle<int> (c.card.getX() + 20, c.card.getY() + 118, 430, c.card.getHeight() - 136));
    }
    EXPECT_EQ (p.getControls().getHeight(), 140) << "a 300 px editor leaves the controls 140 px";
}

TEST_F (PitchTimePopupTest, TheSummaryNamesTheModeTheOscillatorAndTheSourceTempo)
{
    const juce::String dot (juce::CharPointer_UTF8 (" \xc2\xb7 "));
    auto& a = make (1);
    setRaw ("OSC1_SAMPLE_MODE", 0.0f);
    EXPECT_EQ (a.buildSubtitle(), "One Shot" + dot + "OSC A") << "no sample record: no tempo";
    setRaw ("OSC1_SAMPLE_MODE", 2.0f);
    EXPECT_EQ (a.buildSubtitle(), "Loop" + dot + "OSC A");
    setRaw ("OSC2_SAMPLE_MODE", 1.0f);
    EXPECT_EQ (make (2).buildSubtitle(), "Gate" + dot + "OSC B");
}

TEST_F (PitchTimePopupTest, EscapeTheCloseButtonAndClicksOutsideTheCardCloseItOnce)
{
    juce::Component host;
    host.setSize (1000, 700);
    int closes = 0;
    const auto open = [&]
    {
        auto& p = make();
        p.onClose = [&closes]
        { ++closes; };
        p.anchorBounds = { 40, 200, 200, 160 };
        host.addAndMakeVisible (p);
        p.setBounds (host.getLocalBounds());
        return &p;
    };

    auto* p = open();
    for (const auto mods : { juce::ModifierKeys::shiftModifier, juce::ModifierKeys::ctrlModifier, juce::ModifierKeys::altModifier })
        EXPECT_FALSE (p->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey, mods, 0)));
    EXPECT_FALSE (p->keyPressed (juce::KeyPress ('a')));
    EXPECT_TRUE (p->isVisible());
    EXPECT_TRUE (p->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (p->isVisible());
    EXPECT_EQ (p->getParentComponent(), nullptr);
    EXPECT_EQ (closes, 0) << "the owner's callback runs after the event";
    p->close();
    GuiHarness::pump (20);
    EXPECT_EQ (closes, 1) << "a second close posts nothing";

    struct Click
    {
        juce::Point<int> at; ///< relative to the card's top left
        bool closes;
    };
    const Click clicks[] = { { { 100, 30 }, false }, { { 30, 88 }, false }, { { 470 - 26, 28 }, true }, { { -5, 50 }, true }, { { 200, 420 }, true } };
    for (const auto& click : clicks)
    {
        closes = 0;
        p = open();
        const auto at = (p->getCardBounds().getPosition() + click.at).toFloat();
        p->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), at, {}, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, p, p,
                                        juce::Time::getCurrentTime(), at, juce::Time::getCurrentTime(), 1, false));
        GuiHarness::pump (20);
        EXPECT_EQ (closes, click.closes ? 1 : 0) << click.at.toString();
        EXPECT_EQ (p->isVisible(), ! click.closes) << click.at.toString();
    }
}

TEST_F (PitchTimePopupTest, TheSampleViewsChipOpensItOverTheEditorAndEscapeReleasesIt)
{
    auto& e = openEditor();
    e.getSynthPanel()->setSize (1060, 660);
    gui.show (e);
    auto& b = e.getSynthPanel()->getOscillatorPanel (2);
    processor->parameters.getParameter ("OSC2_ENGINE_TYPE")->setValueNotifyingHost (1.0f);
    ASSERT_TRUE (b.ensureSampleEngine());
    auto& view = b.getSampleView();
    ASSERT_TRUE (view.isShowing());

    const auto chip = view.getHotspotBounds (SampleHexWaveformComponent::Hotspot::pitchTime);
    ASSERT_FALSE (chip.isEmpty());
    gui.click (view, chip.getCentre().toFloat());
    auto* popup = b.getPitchTimePopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (popup->getParentComponent(), &e);
    EXPECT_EQ (popup->getBounds(), e.getLocalBounds());
    // In front of everything but the tooltip window, which always lies on top while the editor is awake.
    const auto tooltipAbove = e.getTooltips().getWindow() != nullptr ? 1 : 0;
    EXPECT_EQ (e.getIndexOfChildComponent (popup), e.getNumChildComponents() - 1 - tooltipAbove) << "in front";
    EXPECT_TRUE (popup->hasKeyboardFocus (false));
    EXPECT_EQ (processor->getOscillatorSamples().getFocusOscillator(), 2);
    EXPECT_EQ (popup->anchorBounds, e.getLocalArea (&view, view.getLocalBounds()));
    GuiHarness::save (GuiHarness::snapshot (e), "pitch-time-popup.png");

    // Opening again replaces the popup; Escape closes it and the panel lets it go.
    b.showPitchTimePopup();
    popup = b.getPitchTimePopup();
    EXPECT_EQ (e.getNumChildComponents(), e.getIndexOfChildComponent (popup) + 1 + tooltipAbove);
    int popups = 0;
    for (auto* child : e.getChildren())
        popups += dynamic_cast<PitchTimePopup*> (child) != nullptr ? 1 : 0;
    EXPECT_EQ (popups, 1);
    EXPECT_TRUE (gui.keyPress (*popup, juce::KeyPress (juce::KeyPress::escapeKey)));
    GuiHarness::pump (30);
    EXPECT_EQ (b.getPitchTimePopup(), nullptr);
    const auto centre = e.getLocalBounds().getCentre();
    EXPECT_EQ (dynamic_cast<PitchTimePopup*> (e.getComponentAt (centre)), nullptr);

    // A click outside the card belongs to the popup and closes it.
    gui.click (view, chip.getCentre().toFloat());
    popup = b.getPitchTimePopup();
    ASSERT_NE (popup, nullptr);
    EXPECT_EQ (e.getComponentAt (4, 4), popup) << "the popup takes the click, not what it covers";
    gui.click (e, { 4.0f, 4.0f }); // through the editor's window, as a player clicks
    GuiHarness::pump (30);
    EXPECT_EQ (b.getPitchTimePopup(), nullptr);
    EXPECT_EQ (processor->getOscillatorSamples().getFocusOscillator(), 2);
}

TEST_F (PitchTimePopupTest, APanelOutsideAnEditorOpensNothing)
{
    auto& e = openEditor();
    auto& a = e.getSynthPanel()->getOscillatorPanel (1);
    auto* parent = a.getParentComponent();
    parent->removeChildComponent (&a);
    a.showPitchTimePopup();
    EXPECT_EQ (a.getPitchTimePopup(), nullptr);
    EXPECT_EQ (processor->getOscillatorSamples().getFocusOscillator(), 1);
    parent->addChildComponent (a);
}
} // namespace
