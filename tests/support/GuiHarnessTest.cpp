// The GUI harness itself: windows on the desktop, input through the peer,
// snapshots and X11 captures.
#include "support/GuiHarness.h"

#include "ui/lookandfeel/CanonicalMenuLookAndFeel.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;

// Serves as window and as child in the tests. The counters and the wheel sum only grow, so a test
// that reuses a Recorder compares against a value read beforehand, while the last fields hold just
// the latest event.
struct Recorder : juce::Component
{
    // The tests build on this size: a child at (40, 20) measuring 60 by 40 ends at (100, 60),
    // still inside, and the capture test expects a width of 120.
    Recorder() { setSize (120, 80); }

    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0xff3366cc)); }
    void mouseDown (const juce::MouseEvent& e) override
    {
        ++downs;
        lastDown = e.position;
        lastMods = e.mods;
    }
    void mouseUp (const juce::MouseEvent&) override { ++ups; }
    void mouseDrag (const juce::MouseEvent& e) override { lastDrag = e.position; }
    void mouseDoubleClick (const juce::MouseEvent&) override { ++doubleClicks; }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& w) override { wheel += w.deltaY; }
    // Returning true marks the key as used, so JUCE stops offering it to parent components.
    bool keyPressed (const juce::KeyPress& key) override
    {
        lastKey = key;
        return true;
    }

    int downs = 0, ups = 0, doubleClicks = 0;
    float wheel = 0.0f;
    juce::Point<float> lastDown, lastDrag;
    juce::ModifierKeys lastMods;
    juce::KeyPress lastKey;
};

TEST (GuiHarness, ShowsAComponentAndDrivesItThroughItsPeer)
{
    GuiHarness gui;
    Recorder parent;
    Recorder child;
    // The child sits away from the parent's origin, so a position sent without conversion between
    // the two would show up as a wrong lastDown or as a press on the parent.
    child.setBounds (40, 20, 60, 40);
    parent.addAndMakeVisible (child);
    child.setWantsKeyboardFocus (true);
    gui.show (parent);
    ASSERT_TRUE (parent.isShowing());

    // Two presses on the same spot in quick succession are what JUCE normally counts as a double
    // click, so the harness has to keep them apart for doubleClicks to stay 0.
    gui.click (child, { 10.0f, 5.0f });
    gui.click (child, { 10.0f, 5.0f });
    EXPECT_EQ (child.downs, 2);
    EXPECT_EQ (child.ups, 2);
    EXPECT_EQ (child.doubleClicks, 0) << "separate clicks stay apart";
    EXPECT_EQ (child.lastDown, juce::Point<float> (10.0f, 5.0f));
    EXPECT_EQ (parent.downs, 0);

    gui.doubleClick (child, { 12.0f, 6.0f });
    EXPECT_EQ (child.doubleClicks, 1);

    gui.click (child, { 3.0f, 3.0f }, juce::ModifierKeys::rightButtonModifier | juce::ModifierKeys::shiftModifier);
    EXPECT_TRUE (child.lastMods.isPopupMenu());
    EXPECT_TRUE (child.lastMods.isShiftDown());

    // The end point (45, 25) lies within the child's 60 by 40. Only the last of the drag events is
    // kept, so this checks where the drag arrives, not the steps between.
    gui.drag (child, { 5.0f, 5.0f }, { 45.0f, 25.0f }, 4);
    EXPECT_EQ (child.lastDrag, juce::Point<float> (45.0f, 25.0f));

    gui.wheel (child, { 5.0f, 5.0f }, 0.25f);
    // The wheel field adds up deltas, so 0.25 also shows that the movement was not delivered
    // twice.
    EXPECT_FLOAT_EQ (child.wheel, 0.25f);

    EXPECT_TRUE (gui.keyPress (child, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_EQ (child.lastKey, juce::KeyPress (juce::KeyPress::escapeKey));
}

TEST (GuiHarness, APressThatDeletesItsTargetReleasesInTheWindow)
{
    // Like a card that closes and goes when clicked: the release must not reach a deleted target.
    struct Vanishing : juce::Component
    {
        // Deleting a JUCE component takes it out of its parent, which is why the parent has no
        // children once the press returns. From then on the test's child pointer dangles and must
        // not be used.
        void mouseDown (const juce::MouseEvent&) override { delete this; }
    };

    GuiHarness gui;
    Recorder parent;
    // Both passes share one parent, which is shown in the first pass only. Its counters carry
    // over: the first pass leaves downs at 1, so the second starts from 1 and expects 2 at its
    // end.
    for (const auto doubleClick : { false, true })
    {
        auto* child = new Vanishing();
        child->setBounds (40, 20, 60, 40);
        parent.addAndMakeVisible (child);
        if (! parent.isShowing())
            gui.show (parent);

        const auto downsBefore = parent.downs;
        if (doubleClick)
            gui.doubleClick (*child, { 10.0f, 5.0f });
        else
            gui.click (*child, { 10.0f, 5.0f });
        EXPECT_EQ (parent.getNumChildComponents(), 0) << doubleClick;
        // With the child gone, the second press of a double click would land on the parent beneath
        // and raise its count.
        EXPECT_EQ (parent.downs, downsBefore) << "a double click stops when its target is gone";

        // The mouse was released: the next click is a press and a release of its own.
        const auto upsBefore = parent.ups;
        // If the button were still held from the press that deleted the child, this click would
        // not give the parent exactly one new press and one new release.
        gui.click (parent, { 5.0f, 5.0f });
        EXPECT_EQ (parent.downs, downsBefore + 1) << doubleClick;
        EXPECT_EQ (parent.ups, upsBefore + 1) << doubleClick;
    }
}

TEST (GuiHarness, SnapshotsAndCapturesShowWhatWasPainted)
{
    GuiHarness gui;
    Recorder window;
    gui.show (window, { 200, 150 });

    const auto snapshot = GuiHarness::snapshot (window);
    // The last argument is the tolerance per channel. The painted blue is 0xcc and the other
    // colour's is 0xd0, 4 levels apart, so a tolerance of 2 must refuse it and one of 4 must
    // accept it.
    EXPECT_TRUE (pixelIs (snapshot, 10, 10, juce::Colour (0xff3366cc), 0));
    EXPECT_FALSE (pixelIs (snapshot, 10, 10, juce::Colour (0xff3366d0), 2));
    EXPECT_TRUE (pixelIs (snapshot, 10, 10, juce::Colour (0xff3366d0), 4));

    // A window opened later on top of it does not change what the capture reads.
    struct Cover : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    } cover;
    cover.setSize (120, 80);
    // Same position and same size as the first window, so the cover hides it completely; a capture
    // that read the screen would come back red.
    gui.show (cover, { 200, 150 });

    const auto captured = gui.captureWindow (window);
    ASSERT_TRUE (captured.isValid());
    EXPECT_EQ (captured.getWidth(), 120);
    EXPECT_TRUE (pixelIs (captured, 60, 40, juce::Colour (0xff3366cc), 2));
    EXPECT_TRUE (GuiHarness::save (captured, "gui-harness-capture.png").existsAsFile());
}

TEST (GuiHarness, InstallsTheCanonicalMenuLookWhileItLives)
{
    {
        // The inner block ends the harness's life before the last check, so that check sees what
        // its destructor left as the default. Looks are compared by address, as instance() gives
        // one shared object.
        GuiHarness gui;
        EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &OMBRIX::UI::CanonicalMenuLookAndFeel::instance());
    }
    EXPECT_NE (&juce::LookAndFeel::getDefaultLookAndFeel(), &OMBRIX::UI::CanonicalMenuLookAndFeel::instance());
}
} // namespace
