// The modulation footer: five groups side by side, their 66 destinations,
// the labels switch, and the name drawn over the orb under the mouse.
#include "ui/modulation/ModulationFooter.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/GuiHarness.h"
#include "support/ImageDifference.h"
#include "support/RepaintRecorder.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The stand the footer is tested on: a window that supplies the look, the drag container and the
// clock the footer needs. Each test builds one on the fixture's processor, then reads the laid-out
// groups directly or shows the window through the harness, moves the mouse and compares pictures
// or recorded repaints. Tests that need a still picture or tick a group by hand first stop the
// window's clock.
struct FooterWindow : juce::Component, juce::DragAndDropContainer
{
    explicit FooterWindow (TarnwickAudioProcessor& processor) : footer (processor.getModulationRoutes(), activity)
    {
        setLookAndFeel (&look);
        // The footer fills the window from its origin, so footer and window coordinates are the
        // same. With a margin of 12 px all round, 136 px of the 160 px height are left for the
        // groups.
        setSize (812, 160);
        footer.setBounds (getLocalBounds());
        addAndMakeVisible (footer);
    }
    // The look is a member and is destroyed before the juce::Component base, so the component has
    // to drop its pointer to it first.
    ~FooterWindow() override { setLookAndFeel (nullptr); }
    // The brightest channel of this page is 26 of 255, a brightness of about 0.10, so the bare
    // page could not pass for the name's box, which must stay below 0.06.
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff12141a)); }

    CustomLookAndFeel look { ThemeID::black };
    // Declared before the footer because the footer is constructed with it: members are built in
    // the order of declaration and destroyed in reverse.
    ActivityClock activity;
    ModulationFooter footer;
};

// Every test gets a new processor and harness. The windows are locals of the test bodies, so they
// are gone before the processor whose routes they show.
class ModulationFooters : public ::testing::Test
{
protected:
    TarnwickAudioProcessor processor;
    GuiHarness gui;
};
} // namespace

TEST_F (ModulationFooters, FiveGroupsOf151PixelsHoldTheirDestinations)
{
    FooterWindow window (processor);
    const auto& groups = window.footer.getGroups();
    const juce::StringArray titles { "OSCILLATOR", "FILTER", "SHAPE / MIX", "SPACE", "MOD FX" };
    // In the order of the titles; 21 + 9 + 16 + 5 + 15 gives the 66 checked below.
    const int counts[] { 21, 9, 16, 5, 15 };
    // An assertion that ends the test, because the loop uses the group's index to read the titles
    // and counts, and a sixth group would read past the end of the array.
    ASSERT_EQ (groups.size(), 5);

    int total = 0;
    for (int i = 0; i < groups.size(); ++i)
    {
        auto& group = *groups[i];
        EXPECT_EQ (group.getTitle(), titles[i]);
        // A step of 159 px is a 151 px group and an 8 px gap. The fifth group starts at 12 + 636 =
        // 648 and ends at 799, 13 px from the window's right edge.
        EXPECT_EQ (group.getBounds(), juce::Rectangle<int> (12 + 159 * i, 12, 151, 136)) << i;
        EXPECT_EQ (group.getOrbs().size(), counts[i]) << i;
        for (auto* orb : group.getOrbs())
            EXPECT_EQ (orb->getParentComponent(), &group);

        // Three columns on a 46 px grid, centred.
        EXPECT_EQ (group.getOrbs()[0]->getPosition(), juce::Point<int> (9, 30)) << i;
        // Three 40 px orbs with 6 px between them span 132 px, which leaves 19 px of the 151: 9 on
        // the left and 10 on the right.
        EXPECT_EQ (group.getOrbs()[1]->getX() - group.getOrbs()[0]->getX(), 46) << i;
        // Orb 3 opens the second row, since a fourth column would need 178 px.
        EXPECT_EQ (group.getOrbs()[3]->getY() - group.getOrbs()[0]->getY(), 46) << i;
        total += group.getOrbs().size();
    }
    EXPECT_EQ (total, 66);
    EXPECT_EQ (groups[0]->getColour(), juce::Colour (0xff00bfff));
    EXPECT_EQ (groups[1]->getOrbs()[1]->getDestinationId(), 8);
    EXPECT_EQ (groups[1]->getOrbs()[1]->getShortCode(), "C1");
    // Index 15 is the last of the 16 orbs here, as 14 is the last of 15 below: an entry missing or
    // swapped earlier in the list would shift them.
    EXPECT_EQ (groups[2]->getOrbs()[15]->getDestinationId(), 119);
    EXPECT_EQ (groups[4]->getOrbs()[14]->getFullName(), "Filter Release");

    gui.show (window);
    GuiHarness::save (GuiHarness::snapshot (window), "modulation-footer.png");
}

TEST_F (ModulationFooters, TheLabelsSwitchReachesEveryOrbAndItsMenuFlipsIt)
{
    FooterWindow window (processor);
    auto& footer = window.footer;

    // The return type is deduced as a value, so the caller gets a copy of the item that outlives
    // both the iterator and the temporary menu passed in.
    const auto itemOf = [] (const juce::PopupMenu& menu)
    {
        juce::PopupMenu::MenuItemIterator it (menu);
        // The iterator stands before the first item until next() is called. EXPECT and not ASSERT,
        // because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE (it.next());
        return it.getItem();
    };
    // The text names what a click would do and the tick tells the present state, so the two go
    // together: "Show" without a tick, "Hide" with one. The menu is built anew for each check and
    // must follow the switch.
    EXPECT_EQ (itemOf (footer.buildLabelsMenu()).text, "Show destination labels");
    EXPECT_FALSE (itemOf (footer.buildLabelsMenu()).isTicked);

    // One call has to travel down two levels, to each group's flag and from there to each of its
    // orbs.
    footer.setShowLabels (true);
    for (auto* group : footer.getGroups())
    {
        EXPECT_TRUE (group->showLabels);
        for (auto* orb : group->getOrbs())
            EXPECT_TRUE (orb->showLabel);
    }
    EXPECT_EQ (itemOf (footer.buildLabelsMenu()).text, "Hide destination labels");
    EXPECT_TRUE (itemOf (footer.buildLabelsMenu()).isTicked);
    EXPECT_EQ (itemOf (footer.buildLabelsMenu()).itemID, ModulationFooter::kLabelsItem);

    footer.setShowLabels (false);
    EXPECT_FALSE (footer.getShowLabels());
    EXPECT_FALSE (footer.getGroups()[3]->getOrbs()[0]->showLabel);
}

TEST_F (ModulationFooters, TheOrbUnderTheMouseHasItsNameDrawnAboveIt)
{
    FooterWindow window (processor);
    gui.show (window);
    auto& group = *window.footer.getGroups()[1];
    auto& orb = *group.getOrbs()[4]; // second row: room above it for the name
    // The orbs and motifs hold still between the two pictures: the footer ticks them all on the clock.
    window.activity.stopTicking();

    // This point lies in the 12 px margin outside every group, so the first picture has no name in
    // it.
    gui.mouseMove (window, { 2.0f, 2.0f });
    const auto plain = GuiHarness::snapshot (window);
    // The centre of a 40 px orb.
    gui.mouseMove (orb, { 20.0f, 20.0f });
    // If the hover did not register, the pixel checks below would fail for a reason that has
    // nothing to do with the drawing.
    ASSERT_TRUE (orb.isUnderMouse());
    const auto named = GuiHarness::snapshot (window);

    // The name's box: 20 px high, its bottom 2 px above the orb, centred on it.
    const auto orbInWindow = window.getLocalArea (&group, orb.getBounds());
    // The box runs from 22 to 2 px above the orb, so this is 2 px below its top edge. Here the orb
    // is at (226, 88) in the window, the box spans y 66 to 86 and the sample is taken at (246,
    // 68).
    const juce::Point<int> inBox { orbInWindow.getCentreX(), orbInWindow.getY() - 20 }; // above the text
    EXPECT_LT (named.getPixelAt (inBox.x, inBox.y).getBrightness(), 0.06f) << "the dark box";
    EXPECT_NE (named.getPixelAt (inBox.x, inBox.y), plain.getPixelAt (inBox.x, inBox.y));
    // At y 62, 4 px above the box, nothing may have changed: this bounds the height of the box
    // from above.
    EXPECT_EQ (named.getPixelAt (inBox.x, orbInWindow.getY() - 26), plain.getPixelAt (inBox.x, orbInWindow.getY() - 26));
    GuiHarness::save (named, "modulation-footer-hover.png");
}

TEST_F (ModulationFooters, TheNameKeptAsAnImageHasThePixelsOfTheBoxDrawnStraightForEachOrb)
{
    FooterWindow window (processor);
    gui.show (window);
    gui.mouseMove (window, { 2.0f, 2.0f });
    const auto plain = GuiHarness::snapshot (window);

    // Two orbs of different names in turn, then the first again: never the box of another.
    auto& filters = *window.footer.getGroups()[1];
    auto& space = *window.footer.getGroups()[3];
    for (auto* orb : { filters.getOrbs()[4], space.getOrbs()[3], filters.getOrbs()[4] })
    {
        gui.mouseMove (*orb, { 20.0f, 20.0f });
        ASSERT_TRUE (orb->isUnderMouse());
        const auto named = GuiHarness::snapshot (window);
        // Within the box (the orb under it lights up as well, outside it).
        const auto* group = orb->findParentComponentOfClass<OrbCluster>();
        // Given in the footer's coordinates, which are also the window's, so it can cut the box
        // straight out of a snapshot.
        const auto box = window.footer.nameBoxOf (*group, *orb);
        // A juce::Image shares its pixels when assigned. Without a real copy the name would be
        // painted into the plain picture and still be there for the next orb.
        auto expected = plain.createCopy();
        {
            // The block ends the graphics context before the pixels are read.
            juce::Graphics g (expected);
            ModulationFooter::paintNameBox (g, box, orb->getFullName());
        }
        const auto difference = compareImages (named.getClippedImage (box).createCopy(), expected.getClippedImage (box).createCopy());
        // Blending the layers rounds, and the motif beneath moves a little between the pictures.
        EXPECT_LE (difference.largest, 5) << orb->getFullName() << ": " << difference.describe();
    }
}

TEST_F (ModulationFooters, ARestingMouseRepaintsTheNameWhereItComesAndGoesNotTheFooterEveryTick)
{
    FooterWindow window (processor);
    gui.show (window);
    window.activity.stopTicking(); // the test ticks the group itself
    auto& group = *window.footer.getGroups()[1];
    auto& orb = *group.getOrbs()[4];
    auto& repaints = RepaintRecorder::install (window.footer);
    // Taken once and compared with each recorded area below, so the mouse has to stay on this orb
    // while the ticks run.
    const auto box = window.footer.nameBoxOf (group, orb);

    // The groups' own ticks repaint their motifs and orbs (which reach the footer too), never
    // their headers; the name's box is the footer's.
    const auto count = [&repaints, box]
    {
        int boxes = 0;
        for (const auto& area : repaints.getAreas())
        {
            // The groups begin at y 12 and their headers are 24 px high, so this band holds all
            // five headers.
            EXPECT_FALSE (area.intersects (juce::Rectangle<int> (0, 12, 812, 24))) << area.toString() << ": the headers are still";
            // Only an area exactly equal to the box counts; the areas of the motifs and orbs are
            // not mistaken for it.
            boxes += area == box ? 1 : 0;
        }
        return boxes;
    };

    gui.mouseMove (orb, { 20.0f, 20.0f });
    ASSERT_TRUE (orb.isUnderMouse());
    // Cleared after the mouse has moved, so the repaint counted below is one that the ticks asked
    // for.
    repaints.clear();
    // Sixty ticks of 16 ms, up to 500.944; the tick at 501.0 further down therefore still moves
    // time forward.
    for (int tick = 0; tick < 60; ++tick)
        group.advance (500.0 + 0.016 * tick);
    EXPECT_EQ (count(), 1) << "the name once, when it appears";

    // This time cleared before the mouse leaves, so the move and the tick after it may together
    // cost one repaint of the box.
    repaints.clear();
    gui.mouseMove (window, { 2.0f, 2.0f });
    group.advance (501.0);
    EXPECT_EQ (count(), 1) << "and once where it was, when it goes";
}

TEST_F (ModulationFooters, AShowingFooterTicksEveryGroupAndAHiddenOneNone)
{
    FooterWindow window (processor);
    gui.show (window);
    std::vector<RepaintRecorder*> repaints;
    for (auto* group : window.footer.getGroups())
        repaints.push_back (&RepaintRecorder::install (*group));

    const auto everyGroupMoved = [&repaints]
    {
        // Nothing clears the recorders while waiting, so the groups need not move on the same
        // tick.
        return std::all_of (repaints.begin(), repaints.end(), [] (auto* r)
                            { return ! r->getAreas().empty(); });
    };
    EXPECT_TRUE (GuiHarness::pumpUntil (everyGroupMoved, 2000)) << "every motif moves while the footer shows";

    window.footer.setVisible (false);
    // Lets whatever was under way when the footer was hidden run out before the recorders are
    // cleared. The clock is not stopped here, so the silence that follows must come from the
    // hiding itself.
    GuiHarness::pump (50);
    for (auto* r : repaints)
        r->clear();
    GuiHarness::pump (200);
    for (size_t k = 0; k < repaints.size(); ++k)
        EXPECT_TRUE (repaints[k]->getAreas().empty()) << "group " << k << " ticks while hidden";
}
