// The floating value card: where it goes (a table of placements), the
// process-wide rules between controls (hover delay, a dragged control's
// hold, the hover suppression after a release, a deleted holder), the
// readout modes, the card's size and, through a real slider dragged on the
// desktop, its drawing (readout-card.png).
#include "ui/controls/OmbrixNativeReadoutOverlay.h"

#include "support/DecimalCommaLocale.h"
#include "support/GuiHarness.h"
#include "support/SilentProcessor.h"
#include "ui/controls/OmbrixNoteDnaPlainSlider.h"
#include "ui/controls/OmbrixPlainSliderReadoutAdapter.h"
#include "ui/controls/ParameterValueFormatting.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// Reads JUCE's high-resolution counter in milliseconds. Only differences between two readings are
// used, so its starting point does not matter, and as a double it keeps the fractions that count
// when a wait is compared with 150.0.
double now()
{
    return juce::Time::getMillisecondCounterHiRes();
}

//==============================================================================
struct PlacementCase
{
    const char* what;
    juce::Rectangle<float> control; ///< in host coordinates; the anchor is its centre
    // Sides are numbered: 1 right, 2 left, 3 above, 4 below, 5 the top-right corner and 8 the
    // bottom-left corner. A previous side of 0 means that there is none to prefer.
    int previousSide;
    int expectedSide;
};

// With an inset of 8 px a card may lie between x 8 and 792 and between y 8 and 392. The expected
// sides below depend on these sizes, so changing the host or the card means working the table out
// again.
const juce::Rectangle<float> kHost { 0.0f, 0.0f, 800.0f, 400.0f };
const juce::Point<float> kCard { 180.0f, 44.0f };

// Two rows traced: the control at x 300 is guarded from 292 to 368, and 368 + 180 = 548 stays
// inside 792, so the right side wins. The control at x 700 is guarded up to 768, and 768 + 180 =
// 948 does not fit, so the card goes left, where it has to end by 692.
const PlacementCase placementCases[] = {
    { "room on both sides: right of the control", { 300, 150, 60, 60 }, 0, 1 },
    { "near the right edge: left of it", { 700, 150, 60, 60 }, 0, 2 },
    { "the side used last is kept while it stays valid", { 300, 150, 60, 60 }, 2, 2 },
    { "a stale side that no longer fits is replaced", { 700, 150, 60, 60 }, 1, 2 },
    { "a control as wide as the host: above it", { 0, 200, 800, 60 }, 0, 3 },
    { "wide and at the top: below it", { 0, 10, 800, 60 }, 0, 4 },
    { "the right side would squeeze the card: it is no place", { 620, 150, 60, 60 }, 0, 2 },
    { "fits neither beside, above nor below: top-right corner", { 150, 40, 450, 320 }, 0, 5 },
};

class ReadoutPlacement : public ::testing::TestWithParam<PlacementCase>
{
};

// Runs one table row through choosePlacement, which returns the rectangle and reports the chosen
// side through its last argument. The row's text is added to the messages because all rows share
// this body.
TEST_P (ReadoutPlacement, ChoosesTheFirstValidSide)
{
    const auto& c = GetParam();
    // The keep-out area is wider than the control, by 8 px left and right and 6 px above and
    // below, so a card that merely clears the control itself can still be refused.
    const auto avoid = c.control.expanded (8.0f, 6.0f);
    int side = 0;
    const auto rect = OmbrixNativeReadoutOverlay::choosePlacement (kHost, kCard, c.control.getCentre(), avoid, c.previousSide, side);
    EXPECT_EQ (side, c.expectedSide) << c.what;
    EXPECT_TRUE (kHost.reduced (8.0f).contains (rect)) << c.what << ": " << rect.toString();
    // Overlap is ruled out only for sides 1 to 4, which are places next to the control. A corner
    // is a fallback and may cover part of the guarded area without failing this check.
    EXPECT_FALSE (rect.intersects (avoid) && side <= 4) << c.what;
    if (side == 5)
    {
        // Worked out for the last row: the top is 8 + 44 = 52 and the right edge is 800 - 8 = 792,
        // so the 180 px card starts at x 612, just past the guarded area's end at 608.
        EXPECT_FLOAT_EQ (rect.getY(), 8.0f + 44.0f) << "the corner sits 44 px below the inset top";
        EXPECT_FLOAT_EQ (rect.getRight(), 792.0f);
    }
}

// GoogleTest registers these cases as Sides/ReadoutPlacement, so the plain TEST that follows can
// use the name ReadoutPlacement for its suite although it does not use the fixture.
INSTANTIATE_TEST_SUITE_P (Sides, ReadoutPlacement, ::testing::ValuesIn (placementCases));

TEST (ReadoutPlacement, WithNoValidPlaceTheBottomCornerAwayFromTheControlIsUsed)
{
    // The control covers the whole host: nothing is valid, and the bottom-right corner
    // overlaps it, so the bottom-left one is the last resort.
    int side = 0;
    OmbrixNativeReadoutOverlay::choosePlacement (kHost, kCard, { 400.0f, 200.0f }, kHost, 0, side);
    EXPECT_EQ (side, 8);
}

// Covers both ends of the width range and one value between them: 164 px is the least, 316 px the
// most. The third payload text is the base line, and when it is present the height grows by 14 px,
// from 44 to 58.
TEST (ReadoutCard, WidthIsMeasuredAndClampedAndTheBaseLineAddsHeight)
{
    NativeReadoutPayload shortCard { "Q", "1", {}, {}, 0xffffffff, false };
    EXPECT_EQ (OmbrixNativeReadoutOverlay::measureCard (shortCard), juce::Point<int> (164, 44));

    NativeReadoutPayload longCard { "A very long parameter title for a card", "A very long value text to measure",
                                    "a base line that is long as well", "A LONG DETAIL TAG", 0xffffffff, false };
    EXPECT_EQ (OmbrixNativeReadoutOverlay::measureCard (longCard), juce::Point<int> (316, 58));

    // The exact width depends on the font's metrics, so it is only required to lie strictly
    // between the limits. The empty base line must not add height, even though the BASE tag is
    // set.
    NativeReadoutPayload middle { "Cutoff", "1234.5 Hz and a little more", "", "BASE", 0xffffffff, false };
    const auto size = OmbrixNativeReadoutOverlay::measureCard (middle);
    EXPECT_GT (size.x, 164);
    EXPECT_LT (size.x, 316);
    EXPECT_EQ (size.y, 44);
}

//==============================================================================
/** A host with three controls, shown on the desktop. */
struct Bench : juce::Component
{
    // The places are chosen for the placement rules. Left of a there are only 100 px, less than
    // the smallest card width of 164, so its card has to go right. The control edge ends at 590 in
    // a host 600 wide, so its card has to go left.
    Bench()
    {
        setSize (600, 300);
        for (auto* c : { &a, &b, &edge })
            addAndMakeVisible (*c);
        a.setBounds (100, 100, 60, 60);
        b.setBounds (300, 100, 60, 60);
        edge.setBounds (530, 100, 60, 60);
    }
    juce::Component a, b, edge;
};

class ReadoutOverlay : public ::testing::Test
{
protected:
    // The mode is static and shared by the whole process, so it is set here instead of relying on
    // what an earlier test left behind.
    void SetUp() override
    {
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
        gui.show (bench);
    }

    // Both cards are hidden while the bench still exists, and the shared mode is put back for
    // whichever test runs next.
    void TearDown() override
    {
        first.hideNow();
        second.hideNow();
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    }

    // Asks for a card the way a control would, with the anchor at the control's centre. The kinds
    // used here behave as follows: 0 is a hover that waits, 1 shows at once, 2 is a drag that
    // shows at once and takes the hold, and 4 reports the release.
    void request (OmbrixNativeReadoutOverlay& overlay, juce::Component& source, int kind, const juce::String& value = "50%")
    {
        const auto bounds = source.getLocalBounds().toFloat();
        overlay.show (&source, &bench, bounds.getCentre(), bounds, "Level", value, {}, "BASE", 0xffff9a2e, false, kind, false);
    }

    GuiHarness gui;
    Bench bench;
    // Declared after the bench and therefore destroyed before it: a shown overlay is a child of
    // the bench and leaves it while it still exists. Two overlays are needed to see the rules that
    // apply between controls.
    OmbrixNativeReadoutOverlay first, second;
};

TEST_F (ReadoutOverlay, AHoverShowsTheCardAfter150MsAndMovesWithinTheControlDoNotRestartTheDelay)
{
    const auto start = now();
    request (first, bench.a, 0);
    EXPECT_FALSE (first.isCardShown());
    GuiHarness::pump (60);
    request (first, bench.a, 0, "51%"); // a move within the same control
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return first.isCardShown(); },
                                        2000));
    EXPECT_GE (now() - start, 150.0) << "measured from the first hover";
    EXPECT_EQ (first.getValueText(), "51%") << "the newest payload is shown";
    EXPECT_EQ (first.getPlacementSide(), 1);
    EXPECT_EQ (first.getParentComponent(), &bench);

    // A hover on another control waits its own full delay.
    const auto other = now();
    // The first card is still up at this point. A second overlay coming up has to take it down,
    // although nothing in this test hides it directly.
    request (second, bench.b, 0);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return second.isCardShown(); },
                                        2000));
    EXPECT_GE (now() - other, 150.0);
    EXPECT_FALSE (first.isCardShown()) << "one card in the process at a time";
}

// The loop asks again far more often than the delay is long. If each ask restarted the wait, the
// card could not appear while the loop runs, shown would stay false and the 1000 ms limit would
// end it.
TEST_F (ReadoutOverlay, AHoverAskedForFasterThanTheTimerStillShowsAfterItsDelay)
{
    // A pointer that moves at 200 Hz over a knob asks again every 5 ms: the card still comes
    // 150 ms after the first ask, not only once the asking stops.
    const auto start = now();
    bool shown = false;
    while (! shown && now() - start < 1000.0)
    {
        request (first, bench.a, 0);
        GuiHarness::pump (5);
        shown = first.isCardShown();
    }
    ASSERT_TRUE (shown) << "the card never showed while the hover was asked for";
    EXPECT_GE (now() - start, 150.0);
    // The upper bound leaves 350 ms of slack over the delay for a slow machine, yet it still tells
    // a card that came during the asking from one that was held back for long.
    EXPECT_LT (now() - start, 500.0);
}

TEST_F (ReadoutOverlay, ADraggedControlHoldsTheReadoutAndItsReleaseSuppressesOtherHoversFor150Ms)
{
    request (first, bench.a, 2);
    ASSERT_TRUE (first.isCardShown()) << "a drag shows at once";
    EXPECT_EQ (OmbrixNativeReadoutOverlay::getReadoutOwner(), &bench.a);

    request (second, bench.b, 0);
    // 250 ms is longer than the 150 ms hover delay, so a hover that had been accepted would be
    // visible by now.
    GuiHarness::pump (250);
    EXPECT_FALSE (second.isCardShown()) << "another control's hover is ignored during the drag";
    // The hover is dropped, not queued: nothing of it is left to appear when the drag ends, and
    // the control has to ask again.
    EXPECT_FALSE (second.isHoverPending());

    const auto released = now();
    // A release takes two steps, the kind 4 request and then hideFor with the same control. The
    // hold is gone at once, while the card itself stays up for its grace period.
    request (first, bench.a, 4);
    first.hideFor (&bench.a);
    EXPECT_EQ (OmbrixNativeReadoutOverlay::getReadoutOwner(), nullptr);
    request (second, bench.b, 0);
    EXPECT_FALSE (second.isHoverPending()) << "ignored during the suppression";

    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! first.isCardShown(); },
                                        2000));
    EXPECT_GE (now() - released, 150.0) << "the released card stays for its grace";

    // Waiting for the first card to go also waits out the suppression, so the same request that
    // was refused above is now accepted. It starts with a full delay, hence pending and not yet
    // shown.
    request (second, bench.b, 0);
    EXPECT_TRUE (second.isHoverPending()) << "after the suppression a hover waits again";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return second.isCardShown(); },
                                        2000));
}

TEST_F (ReadoutOverlay, DeletingTheControlThatHoldsTheReadoutReleasesItForEveryOtherControl)
{
    auto doomed = std::make_unique<juce::Component>();
    bench.addAndMakeVisible (*doomed);
    doomed->setBounds (200, 200, 40, 40);

    request (first, *doomed, 2);
    ASSERT_EQ (OmbrixNativeReadoutOverlay::getReadoutOwner(), doomed.get());
    // The control goes away in the middle of its drag, with no release and no hideFor. The hold
    // must not outlive it, because a holder that can never let go would block the hovers of the
    // other controls.
    doomed.reset();
    EXPECT_EQ (OmbrixNativeReadoutOverlay::getReadoutOwner(), nullptr);

    const auto start = now();
    request (second, bench.b, 0);
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return second.isCardShown(); },
                                        2000))
        << "B's hover still shows a card";
    EXPECT_GE (now() - start, 150.0);
}

TEST_F (ReadoutOverlay, DeletingAShownOverlayLetsTheNextOnePresent)
{
    auto doomed = std::make_unique<OmbrixNativeReadoutOverlay>();
    doomed->show (&bench.a, &bench, { 30, 30 }, { 0, 0, 60, 60 }, "A", "1", {}, {}, 0xffffffff, false, 1, true);
    ASSERT_TRUE (doomed->isCardShown());
    // The overlay is destroyed while its card is the one shown in the process. The next overlay
    // must be able to present afterwards, which a kind 1 request shows without any wait.
    doomed.reset();
    request (second, bench.b, 1);
    EXPECT_TRUE (second.isCardShown());
}

TEST_F (ReadoutOverlay, ACardNearTheRightEdgeGoesLeftAndStaysOnItsSideWhileTheAnchorMoves)
{
    request (first, bench.edge, 2);
    ASSERT_TRUE (first.isCardShown());
    EXPECT_EQ (first.getPlacementSide(), 2);
    // The control starts at x 530, so the card has to end at 522 or further left.
    EXPECT_LE (first.getRight(), bench.edge.getX() - 8);

    // Ends the drag and clears the card, so the next request is placed afresh. Side 2 was used
    // last, but it has no room beside a, and the card changes to side 1.
    request (first, bench.a, 4);
    first.hideNow();
    request (first, bench.a, 2);
    const auto firstBounds = first.getBounds();
    EXPECT_EQ (first.getPlacementSide(), 1);
    bench.a.setTopLeftPosition (110, 104); // the anchor moves, the place stays valid
    request (first, bench.a, 2);
    EXPECT_EQ (first.getPlacementSide(), 1);
    EXPECT_EQ (first.getBounds(), firstBounds) << "a held card does not jump";

    // The card was placed at x 168 or further right and is at least 164 px wide, so it covers the
    // control's new span from 200 to 260. The held place is no longer valid and has to be worked
    // out again, on the same side.
    bench.a.setTopLeftPosition (200, 104); // now the control would sit under the card
    request (first, bench.a, 2);
    EXPECT_EQ (first.getPlacementSide(), 1);
    EXPECT_GE (first.getX(), bench.a.getRight() + 8) << "placed again beside it";
}

TEST_F (ReadoutOverlay, LegacyAndOffShowNoCardAndHideAShownOne)
{
    for (auto mode : { ReadoutMode::Legacy, ReadoutMode::Off })
    {
        // Each round needs a visible card to begin with, and the round before has left the mode on
        // Legacy, so Native is set again first.
        OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
        request (first, bench.a, 1);
        ASSERT_TRUE (first.isCardShown());
        OmbrixNativeReadoutOverlay::readoutMode = mode;
        // The request that follows the mode change is what takes the card down. Although it is a
        // drag, it must not take the hold either, as the owner check at the end of the round
        // confirms.
        request (first, bench.a, 2);
        EXPECT_FALSE (first.isCardShown());
        request (second, bench.b, 0);
        GuiHarness::pump (250);
        EXPECT_FALSE (second.isCardShown());
        EXPECT_EQ (OmbrixNativeReadoutOverlay::getReadoutOwner(), nullptr);
    }
}

TEST_F (ReadoutOverlay, TextsAreTrimmedButNeverEditedAndAnInvisibleAccentPaintsWhite)
{
    // The accent's alpha is 0, so its red would be invisible; the stored accent becomes opaque
    // white instead. Trimming removes only the outer spaces and leaves the words and their case as
    // they are.
    first.show (&bench.a, &bench, { 30, 30 }, { 0, 0, 60, 60 }, "  Contract  ", " contract 50% ", {}, {}, 0x00ff0000, false, 1, true);
    EXPECT_EQ (first.getTitle(), "Contract");
    EXPECT_EQ (first.getValueText(), "contract 50%") << "a preset or user text keeps its words";
    EXPECT_EQ (first.getShown().accent, 0xffffffffu);

    // Title and base line are blank after trimming and the value is empty, so only the tag is
    // left. The card from the call before has to disappear as well.
    first.show (&bench.a, &bench, { 30, 30 }, { 0, 0, 60, 60 }, " ", "", " ", "TAG", 0xffff0000, false, 1, true);
    EXPECT_FALSE (first.isCardShown()) << "a tag alone shows no card";
}

//==============================================================================
/** A panel with a rotary slider and its readout adapter, as a page builds them. */
struct KnobPanel : juce::Component
{
    // The adapter is made by its member initialiser, so it already exists when this body attaches
    // it. The knob starts at 0.3, which the card writes as 30%.
    KnobPanel()
    {
        setLookAndFeel (&look);
        setSize (420, 200);
        knob.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        knob.setRange (0.0, 1.0);
        knob.setValue (0.3);
        knob.setBounds (60, 70, 60, 60);
        addAndMakeVisible (knob);
        adapter->attach (knob, this, &state, "OSC1_LEVEL", "Osc 1 Level", juce::Colour (0xffff9a2e));
    }
    // The look-and-feel is a member and dies before the Component base class does, so the panel
    // must let go of it here. The adapter goes first, while the knob it is attached to still
    // exists.
    ~KnobPanel() override
    {
        adapter.reset();
        setLookAndFeel (nullptr);
    }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff1c2026)); }

    CustomLookAndFeel look { ThemeID::black };
    SilentProcessor host { "panel" };
    juce::AudioProcessorValueTreeState state { host, nullptr, "PARAMS_V2", { std::make_unique<juce::AudioParameterFloat> ("OSC1_LEVEL", "Osc 1 Level", 0.0f, 1.0f, 0.3f) } };
    OmbrixNoteDnaPlainSlider knob;
    std::unique_ptr<OmbrixPlainSliderReadoutAdapter> adapter = makePlainSliderReadoutAdapter();
};

TEST (ReadoutCardDrawing, ANumberNoRuleNamesKeepsADecimalPointInEveryLocale)
{
    // A decimal comma is the global locale for the whole test. Text formatted through that locale
    // would read 3,50 and not match the expected 3.50.
    const OMBRIX::Testing::ScopedGlobalLocale comma (OMBRIX::Testing::decimalCommaLocale());
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    GuiHarness gui;
    KnobPanel panel;
    panel.knob.setRange (0.0, 10.0);
    // Attaches the same knob a second time, now under an ID that the panel's parameter state does
    // not contain, so the text has to come from the general number format.
    panel.adapter->attach (panel.knob, &panel, &panel.state, "UNLISTED", "Unlisted", juce::Colour (0xffff9a2e));
    gui.show (panel);

    // Whole numbers appear without decimals, 3.5 gets two of them, and 4.001 keeps its third,
    // which rounding to two places would turn into 4.00.
    const std::pair<double, const char*> cases[] = { { 3.5, "3.50" }, { 4.0, "4" }, { 4.001, "4.001" } };
    for (const auto& [value, text] : cases)
    {
        panel.knob.setValue (value, juce::dontSendNotification);
        panel.adapter->updateReadout (2, true);
        ASSERT_NE (panel.adapter->getOverlay(), nullptr);
        EXPECT_EQ (panel.adapter->getOverlay()->getValueText(), text) << value;
    }
}

TEST (ReadoutCardDrawing, ADraggedKnobShowsItsCardAtOnceBesideItAndItStaysBrieflyAfterTheRelease)
{
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    GuiHarness gui;
    KnobPanel panel;
    gui.show (panel);

    const auto centre = panel.knob.getLocalBounds().getCentre().toFloat();
    gui.mouseMove (panel.knob, centre); // no button left down by an earlier test
    gui.mouseDown (panel.knob, centre);
    // Drag positions are offsets from the press point, not from the position before, so the knob
    // is taken 10, then 20 and later 25 px upwards in total.
    gui.mouseDrag (panel.knob, centre.translated (0, -10));
    gui.mouseDrag (panel.knob, centre.translated (0, -20));
    auto* overlay = panel.adapter->getOverlay();
    ASSERT_NE (overlay, nullptr);
    ASSERT_TRUE (overlay->isCardShown()) << "a drag shows the card at once";
    EXPECT_EQ (overlay->getParentComponent(), &panel);
    EXPECT_EQ (overlay->getPlacementSide(), 1);
    EXPECT_GE (overlay->getX(), panel.knob.getRight() + 8);
    EXPECT_EQ (overlay->getTitle(), "Osc 1 Level");
    EXPECT_EQ (overlay->getDetailText(), "BASE");
    EXPECT_EQ (overlay->getHeight(), 44);

    GuiHarness::pump (100); // past the text interval, so the newest value is shown
    gui.mouseDrag (panel.knob, centre.translated (0, -25));
    EXPECT_EQ (overlay->getValueText(), formatPercent ((float) panel.knob.getValue()));
    // The knob started at 30%, so this shows that the drag moved the value; the comparison with
    // the knob's own value would also hold if nothing had moved.
    EXPECT_NE (overlay->getValueText(), "30%");
    const auto image = GuiHarness::snapshot (panel);
    GuiHarness::save (image, "readout-card.png");

    // Chamfered corners: the outer corner pixel stays the panel's, the body is the card's.
    const auto card = overlay->getBounds();
    const auto corner = image.getPixelAt (card.getX() + 1, card.getY() + 1);
    const auto bodyTop = image.getPixelAt (card.getCentreX(), card.getY() + 3);
    EXPECT_NE (corner, bodyTop);
    // The body is not quite opaque: 0xee is about 93% cover. Over the panel's red of 28 the body's
    // 8 comes out near 9, and green and blue also shift by about 1, well inside the tolerance of
    // 12.
    const auto expectedTop = juce::Colour (0xee081017);
    EXPECT_NEAR (bodyTop.getRed(), expectedTop.getRed(), 12);
    EXPECT_NEAR (bodyTop.getGreen(), expectedTop.getGreen(), 12);
    EXPECT_NEAR (bodyTop.getBlue(), expectedTop.getBlue(), 12);
    // The border in the accent at 0.78 over the dark body: a strong orange on the left edge.
    const auto border = image.getPixelAt (card.getX() + 1, card.getCentreY());
    // A fully covered border pixel would have a red near 200 and a blue near 41. The limits are
    // far lower, so a pixel that the line covers only partly still passes.
    EXPECT_GT (border.getRed(), 90);
    EXPECT_GT (border.getRed(), border.getBlue() + 60);

    const auto released = now();
    gui.mouseUp (panel.knob, centre.translated (0, -25));
    EXPECT_TRUE (overlay->isCardShown()) << "the release keeps the card for its grace";
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! overlay->isCardShown(); },
                                        2000));
    EXPECT_GE (now() - released, 150.0);
}
TEST (ReadoutCardDrawing, AHoverCardShowsTheParameterIdWithoutATitleAndLegacyOrOffShowNoCard)
{
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
    GuiHarness gui;
    KnobPanel panel;
    // Attaches again with an empty title, which makes the parameter ID stand in for it on the
    // card.
    panel.adapter->attach (panel.knob, &panel, &panel.state, "OSC1_LEVEL", {}, juce::Colour (0xff30c0ff));
    gui.show (panel);

    const auto centre = panel.knob.getLocalBounds().getCentre().toFloat();
    gui.mouseMove (panel.knob, centre);
    gui.mouseMove (panel.knob, centre.translated (2, 0));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return panel.adapter->getOverlay() != nullptr && panel.adapter->getOverlay()->isCardShown(); }));
    EXPECT_EQ (panel.adapter->getOverlay()->getTitle(), "OSC1_LEVEL") << "the card upper-cases it when it paints";
    EXPECT_EQ (panel.adapter->getOverlay()->getValueText(), "30%");
    // An empty spot of the panel, away from both the knob and its card. A hover card goes at once,
    // unlike the card of a drag, which has a grace period.
    gui.mouseMove (panel, { 400.0f, 190.0f });
    EXPECT_FALSE (panel.adapter->getOverlay()->isCardShown()) << "leaving the control hides its hover card";

    for (auto mode : { ReadoutMode::Legacy, ReadoutMode::Off })
    {
        OmbrixNativeReadoutOverlay::readoutMode = mode;
        gui.mouseMove (panel.knob, centre);
        gui.mouseDown (panel.knob, centre);
        gui.mouseDrag (panel.knob, centre.translated (0, -10));
        EXPECT_FALSE (panel.adapter->getOverlay()->isCardShown());
        // Checked while the button is still down, since JUCE's value popup belongs to the drag. In
        // Legacy it must exist, in Off it must not.
        EXPECT_EQ (panel.knob.getCurrentPopupDisplay() != nullptr, mode == ReadoutMode::Legacy)
            << "Legacy shows JUCE's own value popup, Off nothing";
        gui.mouseUp (panel.knob, centre.translated (0, -10));
    }
    // A plain TEST has no TearDown, so the process-wide mode is put back by hand.
    OmbrixNativeReadoutOverlay::readoutMode = ReadoutMode::Native;
}
} // namespace
