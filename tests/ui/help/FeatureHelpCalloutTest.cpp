// The help callout: its size from the record's page (one table over every
// built-in record and a made record with a link), where it goes against its
// anchor, tabs and the link they offer, the fade in and out, and what closes
// it (Escape, a click outside once armed) and what does not.
#include "ui/help/FeatureHelpCallout.h"

#include "support/GuiHarness.h"
#include "ui/controls/ExternalLinks.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// A record with every kind of tab: its own link, the overview's link, and no link at all.
const FeatureHelpRecord& madeRecord()
{
    // clang-format off
    static const FeatureHelpRecord record {
        "help.made", "MADE", "A record the test made",
        { "An overview long enough to wrap over a few lines of the callout, so that its height is more than the "
          "smallest body height and the formula has a real text height in it.",
          { "one", "two", "three", "four", "five", "six" }, 6, "https://manual.example.org/made-page/" },
        "Read More",
        { { "own", "Own Link", { "A tab with a link of its own.", {}, 0, "https://other.example.org/own" }, false },
          { "inherits", "Inherits", { "A tab that offers the overview's link.", { "only" }, 1, nullptr }, false },
          { "hidden", "No Link", { "A tab that shows no link.", {}, 0, nullptr }, true } },
        3
    };
    // clang-format on
    return record;
}

// Builds the expected height from the parts of the layout: 127 px of fixed frame, or 175 with a
// tab row (48 more), the body text plus 4 but at least 58, 32 per bullet and 74 for a link. With
// six bullets, tabs and a link that is 175 + 192 + 74 = 441 plus the text part, so never under
// 499.
int expectedHeight (const FeatureHelpRecord& record, const FeatureHelpPage& page, int width, bool link)
{
    // The text is measured with the callout's own function and font, so the expectation follows
    // the fonts of the machine and only the fixed numbers are pinned. The 34 px are the 17 px
    // margins left and right. The check for more than 0 matters because a failed measurement would
    // otherwise vanish behind the 58 px minimum.
    const auto text = FeatureHelpCallout::measureWrappedTextHeight (page.body, FeatureHelpCallout::bodyFont(), width - 34);
    EXPECT_GT (text, 0);
    return (record.tabCount > 0 ? 175 : 127) + std::max (text + 4, 58) + page.bulletCount * 32 + (link ? 74 : 0);
}

// Gives each test a 1200 x 900 parent with a small anchor in it, and catches opened links in a
// list instead of starting a browser.
struct CalloutTest : ::testing::Test
{
    void SetUp() override
    {
        // The lambda holds this fixture's address, so the former opener has to be back in place
        // before the fixture dies; TearDown does that.
        previousOpener = setExternalLinkOpener ([this] (const juce::URL& url)
                                                { opened.add (url.toString (true)); });
        parent.setBounds (0, 0, 1200, 900);
        anchor.setBounds (600, 100, 24, 24);
        parent.addAndMakeVisible (anchor);
    }
    void TearDown() override
    {
        // Many tests end with the callout already gone, in which case the pointer is null. One
        // that is still up is closed here, while its parent and anchor still exist.
        if (auto* c = callout.getComponent())
            c->closeNow();
        setExternalLinkOpener (std::move (previousOpener));
    }

    // The callout is made with a bare new and no test deletes it: it goes away by being closed.
    // The returned reference is therefore good only until then, and code that waits for the end
    // must look at the callout member instead.
    FeatureHelpCallout& open (const FeatureHelpRecord& record, const juce::String& tab = {})
    {
        auto* c = new FeatureHelpCallout (record, tab);
        callout = c;
        c->showAnchored (anchor, parent);
        return *c;
    }

    // Declared first, so it is built before the components below and destroyed after them.
    GuiHarness gui;
    juce::Component parent, anchor;
    // Turns null when the component is deleted, which is how the tests see that a fade-out has
    // finished.
    juce::Component::SafePointer<FeatureHelpCallout> callout;
    juce::StringArray opened;
    ExternalLinkOpener previousOpener;
};

TEST_F (CalloutTest, ItsHeightFollowsTheTabsTheTextTheBulletsAndTheLink)
{
    // Every built-in record on its overview: the test build names no manual site, so none links.
    for (const auto& record : getFeatureHelpRecords())
    {
        auto& c = open (record);
        EXPECT_EQ (c.getWidth(), 440) << record.key;
        EXPECT_EQ (c.getHeight(), expectedHeight (record, record.overview, 440, false)) << record.key;
        EXPECT_FALSE (c.getLinkButton().isVisible());
        c.closeNow();
    }

    // The made record links: 6 bullets and the link's 74 px.
    const auto& made = madeRecord();
    auto& c = open (made);
    EXPECT_EQ (c.getHeight(), expectedHeight (made, made.overview, 440, true));
    EXPECT_EQ (c.getLinkUrl(), "https://manual.example.org/made-page/");
    EXPECT_EQ (c.getBulletArea().getHeight(), 6 * 32);
    // The button's top is 17 + 16 + 8 + 38 = 79 px above the callout's bottom edge, which leaves
    // 41 px under it; its width of 406 is the callout's less both margins.
    EXPECT_EQ (c.getLinkButton().getBounds(), juce::Rectangle<int> (17, c.getHeight() - 17 - 16 - 8 - 38, 440 - 34, 38));
}

TEST_F (CalloutTest, ItIs440WideOrItsParentLess24AndNeverLeavesTheMargin)
{
    const auto& lfo = *findFeatureHelpRecord ("help.lfo");
    struct Case
    {
        int parentW, parentH;
        juce::Rectangle<int> anchorBounds;
        juce::Rectangle<int> expected; // -1 height: as the formula says
    };
    const auto h = expectedHeight (lfo, lfo.overview, 440, false);
    // A narrower callout wraps the same text at 276 - 34 = 242 px, so its height has to be worked
    // out again.
    const auto h276 = expectedHeight (lfo, lfo.overview, 276, false);
    // The gap to the anchor is 10 px and the margin to the parent 12. First case: centre x 600 +
    // 12 = 612, less half of 440, and y 100 + 24 + 10 = 134. Third: x 20 + 24 + 10 = 54, centred
    // on y 400 + 250 = 650. Fourth: centring gives x 152 - 138 = 14, but the right margin allows
    // only 300 - 12 - 276 = 12. Last: the height is cut to 200 - 24 = 176 as well.
    const Case cases[] {
        { 1200, 900, { 600, 100, 24, 24 }, { 612 - 220, 134, 440, h } },          // below the anchor
        { 1200, 900, { 600, 850, 24, 24 }, { 612 - 220, 850 - h - 10, 440, h } }, // at the bottom: above
        { 1200, 900, { 20, 400, 24, 500 }, { 54, 650 - h / 2, 440, h } },         // tall anchor on the left: right of it
        { 300, 900, { 140, 400, 24, 24 }, { 12, 434, 276, h276 } },               // narrow parent: 300 - 24
        { 300, 200, { 140, 90, 24, 24 }, { 12, 12, 276, 176 } },                  // no room anywhere: below, pushed in
    };
    for (const auto& c : cases)
    {
        parent.setSize (c.parentW, c.parentH);
        anchor.setBounds (c.anchorBounds);
        auto& shown = open (lfo);
        EXPECT_EQ (shown.getBounds(), c.expected) << c.parentW << "x" << c.parentH << " anchor " << c.anchorBounds.toString();
        shown.closeNow();
    }
}

TEST_F (CalloutTest, TabsOpenByIdAndReCentreWhenTheyGrow)
{
    const auto& synth = *findFeatureHelpRecord ("help.synth");
    // Index 0 is the Overview, so the record's first tab, "engines", is button 1. An unknown id,
    // one in the wrong case and an empty one all fall back to the Overview.
    for (const auto& [id, index] : std::vector<std::pair<juce::String, int>> { { "engines", 1 }, { "delta", 3 }, { "nowhere", 0 }, { "ENGINES", 0 }, { "", 0 } })
    {
        auto& c = open (synth, id);
        EXPECT_EQ (c.getCurrentTabIndex(), index) << id;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ (c.isTabSelected (k), k == index) << id << " tab " << k;
        c.closeNow();
    }

    auto& c = open (synth);
    ASSERT_NE (c.getTabButton (3), nullptr);
    EXPECT_EQ (c.getTabButton (0)->getBounds().getY(), 17 + 64 + 10);
    const auto before = c.getBounds();
    // Button 2 is the record's second tab, whose six bullets against the overview's four make the
    // callout taller.
    c.selectTab (2); // Unison: six bullets
    EXPECT_GT (c.getHeight(), before.getHeight());
    EXPECT_EQ (c.getWidth(), 440);
    // One pixel of slack, because halving an odd height rounds.
    EXPECT_NEAR (c.getBounds().getCentreY(), before.getCentreY(), 1);
    EXPECT_EQ (c.getBounds().getCentreX(), before.getCentreX());
    // An index out of range is clamped to the nearest end, 9 to 3 and -2 to 0, unlike an unknown
    // id, which always gives 0.
    c.selectTab (9);
    EXPECT_EQ (c.getCurrentTabIndex(), 3);
    c.selectTab (-2);
    EXPECT_EQ (c.getCurrentTabIndex(), 0);

    // A record without tabs has only the Overview button, and no row for it.
    auto& lfo = open (*findFeatureHelpRecord ("help.lfo"));
    ASSERT_NE (lfo.getTabButton (0), nullptr);
    EXPECT_EQ (lfo.getTabButton (1), nullptr);
    EXPECT_TRUE (lfo.getTabButton (0)->getBounds().isEmpty());
}

TEST_F (CalloutTest, EachTabOffersItsOwnLinkTheOverviewsOrNone)
{
    auto& c = open (madeRecord());
    EXPECT_EQ (c.getLinkButton().getName(), "Read More");
    // The Overview comes last on purpose: it shows that the link returns after a tab that hid it,
    // and it leaves that link in place for the click below.
    const std::pair<int, const char*> cases[] {
        { 1, "https://other.example.org/own" }, { 2, "https://manual.example.org/made-page/" }, { 3, "" }, { 0, "https://manual.example.org/made-page/" }
    };
    for (const auto& [tab, link] : cases)
    {
        c.selectTab (tab);
        EXPECT_EQ (c.getLinkUrl(), link) << tab;
        EXPECT_EQ (c.getLinkButton().isVisible(), juce::String (link).isNotEmpty()) << tab;
    }
    // triggerClick only posts a message, so nothing is opened until the loop has been pumped.
    // Comparing the whole list also proves that switching tabs opened nothing.
    c.getLinkButton().triggerClick();
    GuiHarness::pump (20);
    EXPECT_EQ (opened, juce::StringArray ("https://manual.example.org/made-page/"));
}

TEST_F (CalloutTest, ItFadesInOver90MsAndEscapeFadesItOutOver80Ms)
{
    // The parent must be on screen before the callout opens, since a component that is not showing
    // cannot take the keyboard focus.
    gui.show (parent);
    // Taken before opening, so the measured time includes the whole fade. Only a lower limit is
    // checked, as a busy machine may take longer.
    const auto start = juce::Time::getMillisecondCounterHiRes();
    auto& c = open (*findFeatureHelpRecord ("help.synth"), "engines");
    // No message has been pumped yet, so the fade has not taken a step.
    EXPECT_EQ (c.getFadeAlpha(), 0.0f);
    EXPECT_EQ (c.getAlpha(), 0.0f);
    EXPECT_TRUE (c.hasKeyboardFocus (true));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return ! c.isTimerRunning(); }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - start, 90.0);
    EXPECT_EQ (c.getAlpha(), 1.0f);

    // Shift+Escape is not the callout's; Escape is, even when the host would not pass it on.
    EXPECT_FALSE (gui.keyPress (c, juce::KeyPress (juce::KeyPress::escapeKey, juce::ModifierKeys::shiftModifier, 0)));
    EXPECT_FALSE (c.isClosing());
    const auto closeStart = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (gui.keyPress (c, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_TRUE (c.isClosing());
    // From here on c refers to a deleted component; only the callout member may be asked.
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return callout == nullptr; }));
    EXPECT_GE (juce::Time::getMillisecondCounterHiRes() - closeStart, 80.0);
    EXPECT_EQ (parent.getNumChildComponents(), 1); // only the anchor is left
}

TEST_F (CalloutTest, ClosingWhileFadingInStartsFromTheOpacityReachedAndOnlyOnce)
{
    gui.show (parent);
    auto& c = open (*findFeatureHelpRecord ("help.global"));
    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.getFadeAlpha() > 0.1f; }));
    // If one slow pump ran the fade to its end, the test stops here, because the checks below mean
    // something only part of the way in.
    ASSERT_LT (c.getFadeAlpha(), 1.0f);
    const auto reached = c.getFadeAlpha();
    c.dismiss();
    c.dismiss(); // ignored: the fade-out is already running
    EXPECT_EQ (c.getFadeAlpha(), reached);
    // Keeps the highest opacity seen during the fade-out. A fade-out that began at 1 instead of
    // the opacity reached would push it above that value.
    float highest = 0.0f;
    GuiHarness::pumpUntil ([this, &highest]
                           {
                               if (callout != nullptr)
                                   highest = std::max (highest, callout->getFadeAlpha());
                               return callout == nullptr; });
    EXPECT_EQ (callout, nullptr);
    EXPECT_LE (highest, reached);
}

TEST_F (CalloutTest, OnlyAPressOutsideItClosesItAndNotBeforeItIsArmed)
{
    juce::Component elsewhere;
    elsewhere.setBounds (20, 700, 100, 100);
    parent.addAndMakeVisible (elsewhere);
    gui.show (parent);

    auto& c = open (*findFeatureHelpRecord ("help.synth"));
    EXPECT_FALSE (c.isDismissArmed());
    // Sent straight after opening with no pumping between, since arming needs the message loop to
    // run.
    gui.mouseDown (elsewhere, { 10.0f, 10.0f }); // the opening click's turn: not yet armed
    gui.mouseUp (elsewhere, { 10.0f, 10.0f });
    EXPECT_FALSE (c.isClosing());

    ASSERT_TRUE (GuiHarness::pumpUntil ([&c]
                                        { return c.isDismissArmed(); }));
    // Two presses inside follow, one on a tab button and one near the bottom edge of the callout
    // itself; the first must still switch the tab and neither may close it.
    gui.click (*c.getTabButton (2), { 5.0f, 5.0f });
    EXPECT_EQ (c.getCurrentTabIndex(), 2);
    gui.click (c, { 30.0f, (float) c.getHeight() - 20.0f });
    EXPECT_FALSE (c.isClosing());

    gui.click (elsewhere, { 10.0f, 10.0f });
    EXPECT_TRUE (c.isClosing());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return callout == nullptr; }));
}

TEST_F (CalloutTest, TheCloseButtonFadesItOut)
{
    gui.show (parent);
    auto& c = open (*findFeatureHelpRecord ("help.arp"));
    // The button covers x 399 to 423, which leaves the usual 17 px to the right edge.
    EXPECT_EQ (c.getCloseButton().getBounds(), juce::Rectangle<int> (440 - 41, 15, 24, 24));
    gui.click (c.getCloseButton(), { 12.0f, 12.0f });
    EXPECT_TRUE (c.isClosing());
    ASSERT_TRUE (GuiHarness::pumpUntil ([this]
                                        { return callout == nullptr; }));
}
} // namespace
