// The frame of every FX module panel: its header geometry and drag grip, what its buttons call, the
// lane parameter ids, the header colours a theme sets, its cached shadows, its two skins, and a part
// of it repainted alone.
#include "../editor/EditorTestFixture.h"
#include "ui/fx/BayColours.h"
#include "ui/fx/VavavovuzFXModuleBase.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::Testing;
using namespace Vavavovuz;

/** A frame that counts its content layouts. */
struct CountingFrame : VavavovuzFXModuleBase
{
    using VavavovuzFXModuleBase::VavavovuzFXModuleBase;
    // Stands in for the base class's content layout, so the count rises whenever the frame asks
    // for one and no content is placed.
    void layoutContent() override { ++layouts; }
    // Compare it with an earlier reading rather than with a fixed number, since sizing the frame
    // may also add to it.
    int layouts = 0;
};

// Opens the editor first, because the frames in these tests are constructed with a reference to
// it.
class FrameTest : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        openEditor();
    }
    // Dereferences the lookup's result directly, so the id must be that of a base theme.
    const OMBRIX::UI::ThemeEntry& theme (OMBRIX::UI::ThemeID id) { return *OMBRIX::UI::findBaseThemeById (id); }
};

TEST_F (FrameTest, HeaderReadsTitleThenBFXWithTheGripBetween)
{
    // At 400 wide the three 18-pixel buttons stand 2 pixels apart, at 333, 353 and 373, and end at
    // 391. The title ends at 208, which leaves the grip the space from 210 to 330.
    VavavovuzFXModuleBase frame (*editor, "EQ", "EQ", 0);
    frame.setSize (400, 300);
    EXPECT_EQ (frame.titleLabel.getBounds(), juce::Rectangle<int> (8, 8, 200, 20));
    EXPECT_EQ (frame.bypassButton.getBounds(), juce::Rectangle<int> (333, 9, 18, 18));
    EXPECT_EQ (frame.focusButton.getBounds(), juce::Rectangle<int> (353, 9, 18, 18));
    EXPECT_EQ (frame.removeButton.getBounds(), juce::Rectangle<int> (373, 9, 18, 18));

    // The points straddle each edge of the grip: 209 and 210 on the left, 329 and 330 on the
    // right, 9 and 10 at the top, 25 and 26 at the bottom. The right and bottom edges are
    // exclusive, so the area is 120 x 16 from (210, 10).
    const struct
    {
        int x, y;
        bool inGrip;
    } points[] = { { 210, 10, true }, { 209, 10, false }, { 329, 25, true }, { 330, 25, false }, { 250, 26, false }, { 250, 9, false } };
    for (const auto& p : points)
        EXPECT_EQ (frame.isOverDragHandle ({ p.x, p.y }), p.inGrip) << p.x << "," << p.y;
}

TEST_F (FrameTest, GripWidthFollowsThePanelWidthAndExpandingRemovesIt)
{
    // Widths 161 and 160 sit on either side of the point where the grip vanishes. Below it the
    // width stays at 0 and never goes negative, even at 10, where the panel is narrower than one
    // button.
    const struct
    {
        int width, gripWidth;
    } cases[] = { { 400, 120 }, { 161, 1 }, { 160, 0 }, { 32, 0 }, { 10, 0 } };
    for (const auto& c : cases)
    {
        VavavovuzFXModuleBase frame (*editor, "EQ", "EQ", 0);
        frame.setSize (c.width, 120);
        EXPECT_EQ (frame.dragHandleArea().getWidth(), c.gripWidth) << c.width;
        // An empty rectangle contains no point, not even its own top-left corner, so a grip of
        // zero width can't be grabbed.
        EXPECT_EQ (frame.isOverDragHandle (frame.dragHandleArea().getTopLeft()), c.gripWidth > 0) << c.width;
        EXPECT_EQ (frame.bypassButton.getWidth(), 18) << "the buttons keep their size at " << c.width;
    }

    CountingFrame frame (*editor, "EQ", "EQ", 0);
    frame.setSize (400, 300);
    // The hover is switched on first so that the check after expanding shows it being cleared, not
    // merely never set.
    frame.setDragHandleHover (true);
    const int before = frame.layouts;
    frame.setExpanded (true);
    // Asks for more layouts, not for an exact number: how many passes one expansion takes is left
    // open.
    EXPECT_GT (frame.layouts, before);
    EXPECT_FALSE (frame.removeButton.isVisible());
    EXPECT_FALSE (frame.isDragHandleHovered()) << "expanding clears the hover";
    // The point (250, 15) lies inside the compact grip, as the last check of this test confirms
    // once the frame is collapsed again.
    EXPECT_FALSE (frame.isOverDragHandle ({ 250, 15 }));

    const int expandedLayouts = frame.layouts;
    // Repeating the current state must return early. A second layout here would raise the count.
    frame.setExpanded (true);
    EXPECT_EQ (frame.layouts, expandedLayouts) << "the same state lays nothing out";
    frame.setExpanded (false);
    EXPECT_TRUE (frame.removeButton.isVisible());
    EXPECT_TRUE (frame.isOverDragHandle ({ 250, 15 }));
}

TEST_F (FrameTest, ButtonsCallTheirCallbacksOnce)
{
    VavavovuzFXModuleBase frame (*editor, "EQ", "EQ", 0);
    frame.setSize (400, 300);
    // The clicks below are sent through the shown component, so they take the route of real mouse
    // input to the buttons.
    gui.show (frame);
    // Records the state passed with each call, so one comparison checks both the number of calls
    // and their order.
    std::vector<bool> bypasses;
    int focuses = 0, removes = 0;
    frame.onBypass = [&] (bool b)
    { bypasses.push_back (b); };
    // Adds 1 for a call that passes this frame and 100 for any other pointer, so a total of
    // exactly 1 proves one call with the right argument.
    frame.onFocus = [&] (VavavovuzFXModuleBase* p)
    { focuses += p == &frame ? 1 : 100; };
    frame.onRemove = [&] (VavavovuzFXModuleBase* p)
    { removes += p == &frame ? 1 : 100; };

    // A child's bounds are relative to its parent, so the button's centre is already in the
    // frame's coordinates, as click needs.
    gui.click (frame, frame.bypassButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (bypasses, std::vector<bool> { true });
    gui.click (frame, frame.bypassButton.getBounds().getCentre().toFloat());
    // The outer parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ (bypasses, (std::vector<bool> { true, false }));
    gui.click (frame, frame.focusButton.getBounds().getCentre().toFloat());
    gui.click (frame, frame.removeButton.getBounds().getCentre().toFloat());
    EXPECT_EQ (focuses, 1);
    EXPECT_EQ (removes, 1);

    // Calling an empty std::function throws, so the frame has to test the callback first. Two
    // clicks left the button off, so this third one turns it on.
    frame.onBypass = nullptr;
    gui.click (frame, frame.bypassButton.getBounds().getCentre().toFloat());
    EXPECT_TRUE (frame.bypassButton.getToggleState()) << "without a callback the button still toggles";
}

TEST_F (FrameTest, LaneParamIdFallsBackToTheGlobalId)
{
    // Lanes 0 to 7 are valid, with 7 as the last good row and -1 and 8 just outside. A lane id is
    // the lane prefix plus the global id in lower case: lane 2 with EQ_LOW_GAIN gives
    // vavavovuz_2_eq_low_gain. The middle part comes from the global id and not from the type, as
    // "Distortion" with DIST_DRIVE shows. Where no lane parameter matches, the global id comes
    // back unchanged.
    const struct
    {
        int lane;
        const char* type;
        const char* globalId;
        const char* expected;
    } cases[] = {
        { 2, "EQ", "EQ_LOW_GAIN", "vavavovuz_2_eq_low_gain" },
        { 7, "Distortion", "DIST_DRIVE", "vavavovuz_7_dist_drive" },
        { -1, "EQ", "EQ_LOW_GAIN", "EQ_LOW_GAIN" },
        { 8, "EQ", "EQ_LOW_GAIN", "EQ_LOW_GAIN" },
        { 2, "", "EQ_LOW_GAIN", "EQ_LOW_GAIN" },
        { 2, "EQ", "DIST_DRIVE", "DIST_DRIVE" }, // the type has no such parameter
        { 2, "EQ", "", "" },
    };
    for (const auto& c : cases)
    {
        // Lane and type are fixed at construction, so each case needs its own frame.
        VavavovuzFXModuleBase frame (*editor, "t", c.type, c.lane);
        EXPECT_EQ (frame.laneParamId (c.globalId), juce::String (c.expected)) << c.lane << " " << c.type << " " << c.globalId;
    }
}

TEST_F (FrameTest, KnobWithLabelCellsAndAnEmptyCard)
{
    juce::Slider knob;
    juce::Label label;
    // The label is cut from the bottom of the cell and the knob gets the rest, less the inset. In
    // the first row the label starts at 20 + 80 - 14 = 86, and the 66 pixels above it lose 2 at
    // each side, leaving 96 x 62 at (12, 22). A label height of -5 counts as 0, and a cell without
    // width empties both components.
    const struct
    {
        juce::Rectangle<int> cell;
        int labelHeight, inset;
        juce::Rectangle<int> knobBounds, labelBounds;
    } cases[] = {
        { { 10, 20, 100, 80 }, 14, 2, { 12, 22, 96, 62 }, { 10, 86, 100, 14 } },
        { { 10, 20, 100, 10 }, 14, 2, { 12, 22, 96, 0 }, { 10, 20, 100, 10 } }, // the label takes the whole cell
        { { 10, 20, 100, 80 }, -5, 0, { 10, 20, 100, 80 }, { 10, 100, 100, 0 } },
        { { 10, 20, 0, 80 }, 14, 2, {}, {} },
    };
    for (const auto& c : cases)
    {
        // Starts from bounds that no case expects, so a call that leaves a component untouched
        // fails instead of passing on the previous row's result.
        knob.setBounds (1, 1, 1, 1);
        label.setBounds (1, 1, 1, 1);
        VavavovuzFXModuleBase::layoutKnobWithLabel (knob, label, c.cell, c.labelHeight, c.inset);
        EXPECT_EQ (knob.getBounds(), c.knobBounds) << c.cell.toString();
        EXPECT_EQ (label.getBounds(), c.labelBounds) << c.cell.toString();
    }

    VavavovuzFXModuleBase frame (*editor, "t", "EQ", 0);
    // The image is cleared when created, so any pixel the card touches shows up as alpha above 0.
    juce::Image image (juce::Image::ARGB, 40, 40, true);
    juce::Graphics g (image);
    // The card has a height of 30 but no width: one zero side is enough to make it empty.
    frame.drawSectionCard (g, { 5.0f, 5.0f, 0.0f, 30.0f }, juce::Colours::red);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            ASSERT_EQ (image.getPixelAt (x, y).getAlpha(), 0) << "an empty card draws nothing";
}

TEST_F (FrameTest, TakesItsHeaderColoursFromTheThemeBeforeAnyPaint)
{
    using namespace OMBRIX::UI;
    VavavovuzFXModuleBase frame (*editor, "EQ", "EQ", 0);
    // The expected colours come from the same palette derivation, so a retuned theme doesn't break
    // the test.
    const BayColours fx (buildSkinPalette (theme (ThemeID::albino)));
    frame.applyTheme (theme (ThemeID::albino));
    EXPECT_EQ (frame.titleLabel.findColour (juce::Label::textColourId), fx.text());
    EXPECT_EQ (frame.bypassButton.findColour (juce::TextButton::buttonColourId), fx.base().withAlpha ((juce::uint8) 184));
    EXPECT_EQ (frame.removeButton.findColour (juce::TextButton::textColourOnId), fx.accent());

    frame.applyTheme (theme (ThemeID::black));
    // Asks whether the component holds a colour of its own. findColour would not tell, because it
    // falls back to the look and returns a colour either way.
    EXPECT_FALSE (frame.titleLabel.isColourSpecified (juce::Label::textColourId));
    EXPECT_FALSE (frame.focusButton.isColourSpecified (juce::TextButton::buttonColourId)) << "the look's own colours apply again";
}

TEST_F (FrameTest, PaintsBothSkinsAndBlursItsShadowOnce)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::albino };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    {
        VavavovuzFXModuleBase frame (*editor, "EQ", "EQ", 2);
        holder.addAndMakeVisible (frame);
        frame.setBounds (holder.getLocalBounds());
        frame.applyTheme (theme (ThemeID::albino));
        const auto light = GuiHarness::snapshot (holder);
        GuiHarness::save (light, "fx-frame-albino.png");
        // Four more paints of an unchanged frame, five in all, must reuse the blurred image.
        for (int i = 0; i < 4; ++i)
            GuiHarness::snapshot (holder);
        EXPECT_EQ (frame.getShadowCache().getRenderCount(), 1) << "a still shadow is blurred into its image once";

        const BayColours fx (look.getSkinPalette());
        const auto grip = frame.dragHandleArea();
        // A dot of the grip's grid sits at its centre column, left of centre by one pitch.
        const auto dot = light.getPixelAt ((int) (grip.getX() + grip.getWidth() / 2.0f - 4.5f), (int) (10 + grip.getHeight() / 2.0f - 2.25f));
        // The reference pixel, (212, 11), lies near the grip's top-left corner. The dot is read at
        // (265, 15): 210 + 60 - 4.5 and 10 + 8 - 2.25, both cut to whole pixels.
        const auto body = light.getPixelAt (grip.getX() + 2, grip.getY() + 1);
        EXPECT_NE (dot, body) << "grip dots";
        // Compares brightness alone, and loosely, with the midpoint of the two body colours.
        EXPECT_LT (std::abs (light.getPixelAt (200, 200).getBrightness() - fx.base().interpolatedWith (fx.top(), 0.5f).getBrightness()), 0.15f)
            << "the light body";

        // The look changes before the frame, and the expected dark colour below is then read from
        // the look, so both sides follow the same theme.
        look.applyTheme (theme (ThemeID::black));
        frame.applyTheme (theme (ThemeID::black));
        const auto dark = GuiHarness::snapshot (holder);
        GuiHarness::save (dark, "fx-frame.png");
        const auto expected = look.findColour (juce::ResizableWindow::backgroundColourId).darker (0.7f);
        EXPECT_TRUE (pixelIs (dark, 200, 200, expected, 3)) << "the dark body is the window colour darkened";
    }
    holder.setLookAndFeel (nullptr);
}
/** The frame's own paint over a clear image, clipped to the area when it is not empty. (Where a
    clip's last column cuts a shape, JUCE's own edge table covers it a level or two short, so only
    areas whose edges cut no shape compare exactly with the whole paint.) */
juce::Image paintFrameWithin (VavavovuzFXModuleBase& frame, juce::Rectangle<int> area)
{
    // Calls paint directly, which draws no child components, so the title and buttons play no part
    // in the comparison. The frame must already have its size, since the image takes its
    // dimensions from it.
    juce::Image image (juce::Image::ARGB, frame.getWidth(), frame.getHeight(), true);
    juce::Graphics g (image);
    if (! area.isEmpty())
        g.reduceClipRegion (area);
    frame.paint (g);
    return image;
}

TEST_F (FrameTest, APartOfTheBodyRepaintedAloneHasThePixelsOfTheWholePaint)
{
    using namespace OMBRIX::UI;
    CustomLookAndFeel look { ThemeID::black };
    juce::Component holder;
    holder.setLookAndFeel (&look);
    holder.setSize (400, 300);
    VavavovuzFXModuleBase frame (*editor, "Phaser", "Phaser", 0);
    holder.addAndMakeVisible (frame);
    frame.setBounds (holder.getLocalBounds());
    // An empty area means no clip, so this is the full paint that each part is measured against.
    const auto whole = paintFrameWithin (frame, {});
    // Each area stays off the frame's outermost pixels. The widest covers columns 1 to 398 of 0 to
    // 399, and the fourth runs from 9 to 390 across and from 9 to 290 down.
    const struct
    {
        juce::Rectangle<int> area;
        const char* what;
    } cases[] = {
        { { 12, 40, 376, 180 }, "an animated view's area" },
        { { 1, 40, 398, 180 }, "from edge to edge, inside the outermost columns" },
        { { 20, 1, 100, 60 }, "across the header rule, below the top row" },
        { { 9, 9, 382, 282 }, "just inside the corners" },
        { { 300, 9, 90, 282 }, "down the right-hand side" },
    };
    for (const auto& c : cases)
    {
        const auto part = paintFrameWithin (frame, c.area);
        // Counts the differing pixels so that a failure gives one message with its extent, not one
        // for each pixel.
        int differing = 0;
        // Looks only inside the area, because the clip leaves the rest of the part's image blank.
        for (int y = c.area.getY(); y < c.area.getBottom(); ++y)
            for (int x = c.area.getX(); x < c.area.getRight(); ++x)
                differing += part.getPixelAt (x, y) != whole.getPixelAt (x, y) ? 1 : 0;
        EXPECT_EQ (differing, 0) << c.what;
    }
    holder.setLookAndFeel (nullptr);
}
} // namespace
