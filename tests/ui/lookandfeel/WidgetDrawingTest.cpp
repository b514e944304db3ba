// The shared look's drawing of stock widgets: labels (a label's own colour
// wins, and one that may narrow fits its text), level-bar sliders along
// their own axis, toggles, combo-box text placement and degenerate boxes,
// popup menus on dark and light skins, tool-tip tips, group titles, text
// boxes and fonts.
#include "ui/lookandfeel/CustomLookAndFeel.h"

#include "support/GuiHarness.h"
#include "support/ImageDifference.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing;

// The image starts cleared, so a pixel that was not drawn on has alpha 0. The blank and alpha
// checks below depend on that.
juce::Image canvas (int w, int h)
{
    return juce::Image (juce::Image::ARGB, w, h, true);
}

// Stops at the first match. Right and bottom edges are exclusive, so { 0, 0, 8, 30 } covers x 0 to
// 7, and an empty area gives false.
bool anyPixel (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& test)
{
    for (int y = area.getY(); y < area.getBottom(); ++y)
        for (int x = area.getX(); x < area.getRight(); ++x)
            if (test (image.getPixelAt (x, y)))
                return true;
    return false;
}

// Judges by alpha, not colour, so a pixel painted opaque black counts as drawn.
bool blank (const juce::Image& image)
{
    return ! anyPixel (image, image.getBounds(), [] (juce::Colour c)
                       { return c.getAlpha() != 0; });
}

TEST (WidgetDrawing, ALabelsOwnColourWinsAndOtherwiseTheLooksEvenWhenDisabled)
{
    GuiHarness gui;
    CustomLookAndFeel look (ThemeID::black);
    const auto looksColour = look.findColour (juce::Label::textColourId);
    // Calls the look directly, so the image holds what drawLabel paints and nothing from the
    // component's own painting.
    const auto drawLabel = [&look] (juce::Label& label)
    {
        auto image = canvas (label.getWidth(), label.getHeight());
        juce::Graphics g (image);
        look.drawLabel (g, label);
        return image;
    };

    juce::Label disabled ({}, "MMMM");
    disabled.setSize (120, 30);
    // Bold 24 px strokes are thick enough to cover whole pixels. Antialiased edges carry just part
    // of the colour and could not match within 2.
    disabled.setFont (juce::Font (24.0f, juce::Font::bold));
    disabled.setEnabled (false);
    EXPECT_TRUE (anyPixel (drawLabel (disabled), disabled.getLocalBounds(), [&] (juce::Colour c)
                           { return coloursMatch (c, looksColour, 2); }))
        << "the look's colour at its full alpha";

    juce::Label own ({}, "MMMM");
    own.setSize (120, 30);
    own.setFont (juce::Font (24.0f, juce::Font::bold));
    own.setColour (juce::Label::textColourId, juce::Colour (0xff00ff00));
    const auto ownImage = drawLabel (own);
    EXPECT_TRUE (anyPixel (ownImage, own.getLocalBounds(), [] (juce::Colour c)
                           { return coloursMatch (c, juce::Colour (0xff00ff00), 2); }));
    // The tolerance is wider here than in the positive checks, so even a pixel close to the look's
    // colour counts as a failure.
    EXPECT_FALSE (anyPixel (ownImage, own.getLocalBounds(), [&] (juce::Colour c)
                            { return coloursMatch (c, looksColour, 10); }));

    // The text starts inside the insets: 1 px by default, the property's pixels when set.
    own.setJustificationType (juce::Justification::centredLeft);
    own.getProperties().set ("ombrixLabelPadPx", 7); // 8 px with the default inset
    const auto inset = drawLabel (own);
    // 7 px from the property plus the default 1 px makes 8, so columns 0 to 7 stay clear and the
    // first glyph has to show up from column 8 on. The left justification set above is what puts
    // the text against the inset.
    EXPECT_FALSE (anyPixel (inset, { 0, 0, 8, 30 }, [] (juce::Colour c)
                            { return c.getAlpha() > 0; }));
    EXPECT_TRUE (anyPixel (inset, { 8, 0, 20, 30 }, [] (juce::Colour c)
                           { return c.getAlpha() > 0; }));
}

// Both outcomes are checked against reference images drawn with plain JUCE calls, pixel for pixel.
// Font, colour, area and justification must therefore agree between the label and the reference.
TEST (WidgetDrawing, ALabelThatMayNarrowFitsItsTextAndAnyOtherEndsInAnEllipsis)
{
    GuiHarness gui;
    CustomLookAndFeel look (ThemeID::black);
    const auto draw = [] (const std::function<void (juce::Graphics&)>& paint)
    {
        auto image = canvas (60, 16);
        juce::Graphics g (image);
        paint (g);
        return image;
    };
    const auto same = [] (const juce::Image& a, const juce::Image& b)
    { return compareImages (a, b).differing == 0; };

    juce::Label label ({}, "FEEDBACK");
    label.setSize (60, 16);
    label.setFont (juce::Font (14.0f));
    label.setJustificationType (juce::Justification::centred);
    label.setColour (juce::Label::textColourId, juce::Colours::white);
    // The references use the label's bounds less the look's own border; with the full bounds the
    // text would be laid out in a different width and no longer match.
    const auto area = look.getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
    // If the text fitted, it would be neither narrowed nor cut, and the comparisons below would
    // prove nothing.
    ASSERT_GT (label.getFont().getStringWidthFloat ("FEEDBACK"), (float) area.getWidth()) << "the text is wider than its label";
    // Narrowed text is squeezed onto one line, down to 70 % of its width at the least; otherwise
    // it keeps its width and ends in an ellipsis.
    const auto reference = [&] (bool narrowed)
    {
        return draw ([&] (juce::Graphics& g)
                     {
                         g.setColour (juce::Colours::white);
                         g.setFont (label.getFont());
                         if (narrowed)
                             g.drawFittedText ("FEEDBACK", area, juce::Justification::centred, 1, 0.7f);
                         else
                             g.drawText ("FEEDBACK", area, juce::Justification::centred, true); });
    };
    const auto narrowed = reference (true), cut = reference (false);
    // The two references have to differ, or a look that ignored the label's scale would pass both
    // checks.
    ASSERT_FALSE (same (narrowed, cut));

    EXPECT_TRUE (same (draw ([&] (juce::Graphics& g)
                             { look.drawLabel (g, label); }),
                       cut))
        << "a label that sets no scale keeps one line and the ellipsis";
    // The same 0.7 as the narrowed reference; another value could squeeze the text differently.
    label.setMinimumHorizontalScale (0.7f);
    EXPECT_TRUE (same (draw ([&] (juce::Graphics& g)
                             { look.drawLabel (g, label); }),
                       narrowed))
        << "one that may narrow shows its whole text";
}

TEST (WidgetDrawing, LevelBarsFillAlongTheirOwnAxis)
{
    CustomLookAndFeel look (ThemeID::black);
    const juce::Colour track (0xff00ff00);
    struct Case
    {
        juce::Slider::SliderStyle style;
        juce::Rectangle<int> bar;
        // A pixel coordinate in the image, not a value between 0 and 1, so it includes the bar's
        // own offset.
        float position;                 ///< as JUCE passes it: an x for horizontal styles, a y else
        juce::Point<int> filled, empty; ///< a pixel on each side of the 25 % mark
    };
    // The horizontal bar runs from x 10 to 110, so position 35 is 25 px in: x 33 is filled and x
    // 37 is not. The vertical bar runs from y 10 to 110 and fills from the bottom, so position 85
    // is 25 px up: y 87 is filled and y 83 is not. In the last case y 2 lies above the bar's top
    // and the fill reaches up to it.
    const Case cases[] {
        { juce::Slider::LinearHorizontal, { 10, 5, 100, 20 }, 35.0f, { 33, 15 }, { 37, 15 } },
        { juce::Slider::LinearBar, { 10, 5, 100, 20 }, 35.0f, { 33, 15 }, { 37, 15 } },
        { juce::Slider::LinearVertical, { 5, 10, 20, 100 }, 85.0f, { 15, 87 }, { 15, 83 } },
        { juce::Slider::LinearBarVertical, { 5, 10, 20, 100 }, 85.0f, { 15, 87 }, { 15, 83 } },
        { juce::Slider::LinearVertical, { 5, 10, 20, 100 }, 2.0f, { 15, 12 }, { 15, 12 } }, // above the bar: all filled
    };
    for (const auto& c : cases)
    {
        juce::Slider slider (c.style, juce::Slider::NoTextBox);
        slider.setColour (juce::Slider::trackColourId, track);
        auto image = canvas (120, 120);
        {
            juce::Graphics g (image);
            // The two zeros are the minimum and maximum thumb positions, which matter to sliders
            // with two or three values. The fill must follow the current position alone.
            look.drawLinearSlider (g, c.bar.getX(), c.bar.getY(), c.bar.getWidth(), c.bar.getHeight(), c.position, 0.0f, 0.0f, c.style, slider);
        }
        EXPECT_TRUE (pixelIs (image, c.filled.x, c.filled.y, track, 2)) << "style " << (int) c.style;
        // Equal points mark a case with no empty side, where the second check would contradict the
        // first.
        if (c.empty != c.filled)
        {
            // The empty part is painted too, in a slightly lighter background, so it must not be
            // left transparent.
            EXPECT_TRUE (pixelIs (image, c.empty.x, c.empty.y, look.getBasePalette().background.brighter (0.1f), 2)) << "style " << (int) c.style;
        }
    }

    juce::Slider slider;
    auto image = canvas (20, 20);
    juce::Graphics g (image);
    // The height is normal and only the width is zero, so the look has to test the width by itself
    // before drawing.
    look.drawLinearSlider (g, 0, 0, 0, 20, 5.0f, 0.0f, 0.0f, juce::Slider::LinearHorizontal, slider);
    EXPECT_TRUE (blank (image)) << "no width, no bar";
}

TEST (WidgetDrawing, ATogglesFillAndFrameFollowItsStateAndTickColour)
{
    GuiHarness gui;
    CustomLookAndFeel look (ThemeID::black);
    const auto accent = look.getBasePalette().accent;
    const auto drawToggle = [&look] (juce::ToggleButton& toggle)
    {
        auto image = canvas (toggle.getWidth(), toggle.getHeight());
        juce::Graphics g (image);
        // The two flags say highlighted and pressed. The expected fills below are thus those of a
        // toggle under the mouse, and neither flag may shift them.
        look.drawToggleButton (g, toggle, true, true);
        return image;
    };
    juce::ToggleButton toggle;
    toggle.setSize (80, 24);
    toggle.setToggleState (true, juce::dontSendNotification);
    // (4, 12) is just inside the left edge at half height, clear of the frame. A toggle that is on
    // is filled with the accent darkened by 0.3, not with the accent itself.
    EXPECT_TRUE (pixelIs (drawToggle (toggle), 4, 12, accent.darker (0.3f), 1));
    // Row 0 is the frame's edge, where antialiasing can mix the colour, hence the tolerance of 40
    // in place of 1.
    EXPECT_TRUE (pixelIs (drawToggle (toggle), 40, 0, accent, 40)) << "the frame in the tick colour";

    toggle.setToggleState (false, juce::dontSendNotification);
    // When off, the fill comes from the button colour and no longer from the accent.
    EXPECT_TRUE (pixelIs (drawToggle (toggle), 4, 12, look.findColour (juce::TextButton::buttonColourId), 1));

    // A tick colour set on the toggle replaces the theme's accent as the base of the fill, and the
    // same darkening applies to it.
    toggle.setColour (juce::ToggleButton::tickColourId, juce::Colour (0xff2080ff));
    toggle.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (pixelIs (drawToggle (toggle), 4, 12, juce::Colour (0xff2080ff).darker (0.3f), 1));
}

TEST (WidgetDrawing, ComboTextSitsLeftOfTheArrowZone)
{
    GuiHarness gui;
    CustomLookAndFeel dark (ThemeID::black), light (ThemeID::albino);
    struct Case
    {
        int height;
        juce::Rectangle<int> expected; ///< for a box 150 wide
    };
    // The width is what remains of 150 after the lead and the arrow zone, which have minimums of 6
    // and 18: at height 24 that is 150 - 6 - 18 = 126, at height 40 it is 150 - 9 - 22 = 119. The
    // label starts at y 0 and takes the full height.
    const Case cases[] {
        { 24, { 6, 0, 126, 24 } }, // lead round(5.28) = 5 -> 6; arrow round(17.2) = 17 -> 18
        { 40, { 9, 0, 119, 40 } }, // lead round(8.8) = 9; arrow round(22) = 22
        { 20, { 6, 0, 126, 20 } },
        { 0, { 6, 0, 126, 1 } }, // never below 1 px
    };
    for (const auto& c : cases)
    {
        juce::ComboBox box;
        box.setSize (150, c.height);
        juce::Label label;
        // Clicks and a red text colour are set up first, so the checks below show that
        // positionComboBoxText replaces both. A label that kept taking clicks would hold them back
        // from the box beneath it.
        label.setInterceptsMouseClicks (true, true);
        label.setColour (juce::Label::textColourId, juce::Colours::red);
        dark.positionComboBoxText (box, label);
        EXPECT_EQ (label.getBounds(), c.expected) << c.height;
        EXPECT_EQ (label.getJustificationType(), juce::Justification::centredLeft);
        bool self = true, children = true;
        label.getInterceptsMouseClicks (self, children);
        EXPECT_FALSE (self || children);
        EXPECT_EQ (label.getFont().getTypefaceName(), "Rajdhani");
        EXPECT_FLOAT_EQ (label.getFont().getHeight(), 14.0f);
        EXPECT_FLOAT_EQ (label.getFont().getExtraKerningFactor(), 0.06f);
        EXPECT_EQ (label.findColour (juce::Label::textColourId), dark.getSkinPalette().surface.textStrong)
            << "the strong panel text, whatever the label had";
    }

    juce::ComboBox box;
    box.setSize (150, 24);
    juce::Label label;
    light.positionComboBoxText (box, label);
    EXPECT_EQ (label.findColour (juce::Label::textColourId), light.getSkinPalette().surface.textStrong);
    // The label's background stays transparent so that the box's own fill shows behind the text.
    EXPECT_EQ (label.findColour (juce::Label::backgroundColourId), juce::Colours::transparentBlack);

    // A text colour the box was given wins.
    box.setColour (juce::ComboBox::textColourId, juce::Colours::red);
    // A fresh label is made for each look, so a colour left over from the first cannot satisfy the
    // second.
    for (auto* look : { &dark, &light })
    {
        juce::Label own;
        look->positionComboBoxText (box, own);
        EXPECT_EQ (own.findColour (juce::Label::textColourId), juce::Colours::red) << (look == &light ? "light" : "dark");
    }

    // A transparent text colour on the box means that its text is to be hidden. The label's
    // background and outline must go transparent with it, or an empty label would still show.
    box.setColour (juce::ComboBox::textColourId, juce::Colours::transparentBlack);
    for (auto* look : { &dark, &light })
    {
        juce::Label hidden;
        look->positionComboBoxText (box, hidden);
        for (int id : { juce::Label::textColourId, juce::Label::backgroundColourId, juce::Label::outlineColourId })
            EXPECT_EQ (hidden.findColour (id), juce::Colours::transparentBlack) << (look == &light ? "light" : "dark");
    }

    // Boxes too small to draw draw nothing; any other size draws its frame.
    for (const auto& [w, h, drawn] : { std::tuple<int, int, bool> { 150, 1, false }, { 1, 24, false }, { 150, 20, true } })
    {
        // One pixel in either direction is too small, even when the other side is large: 150x1 and
        // 1x24 both stay blank.
        juce::ComboBox sized;
        sized.setSize (w, h);
        auto image = canvas (std::max (w, 1), std::max (h, 1));
        juce::Graphics g (image);
        // The four zeros are the arrow button's bounds; at 150x20 the box must still draw
        // something without them.
        dark.drawComboBox (g, w, h, false, 0, 0, 0, 0, sized);
        EXPECT_EQ (! blank (image), drawn) << w << "x" << h;
    }
}

TEST (WidgetDrawing, MenusDrawSeparatorsHighlightsAndTheLightSkinsAccents)
{
    GuiHarness gui;
    CustomLookAndFeel dark (ThemeID::black), light (ThemeID::albino);
    // Draws one item on a cleared 200 by 30 image. The null colour stands for an item with no text
    // colour of its own, and the submenu flag stays false throughout.
    const auto item = [] (CustomLookAndFeel& look, juce::Rectangle<int> area, bool separator, bool active, bool highlighted, bool ticked,
                          const juce::Colour* colour = nullptr)
    {
        auto image = canvas (200, 30);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, area, separator, active, highlighted, ticked, false, "WWWW", {}, nullptr, colour);
        return image;
    };

    // The line runs along the top row of its area, inset 5 px at both ends: in 200 px it covers x
    // 5 to 194, so 4 and 195 stay clear. A 10 px area loses its whole width to the insets, which
    // must give no line rather than a negative width.
    const auto separator = item (dark, { 0, 4, 200, 10 }, true, true, false, false);
    const auto sepColour = dark.getSkinPalette().menu.separator;
    EXPECT_TRUE (pixelIs (separator, 5, 4, sepColour, 1));
    EXPECT_TRUE (pixelIs (separator, 194, 4, sepColour, 1));
    EXPECT_EQ (separator.getPixelAt (4, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (195, 4).getAlpha(), 0);
    EXPECT_EQ (separator.getPixelAt (100, 5).getAlpha(), 0) << "one pixel high";
    EXPECT_TRUE (blank (item (dark, { 0, 4, 10, 10 }, true, true, false, false))) << "a 10 px area leaves a line of width 0";

    const auto highlight = dark.getSkinPalette().menu.highlightedBackground;
    // x 4 lies left of the item's text, so the pixel shows the highlight and not a glyph.
    EXPECT_TRUE (pixelIs (item (dark, { 0, 0, 200, 30 }, false, true, true, false), 4, 15, highlight, 1));
    EXPECT_EQ (item (dark, { 0, 0, 200, 30 }, false, false, true, false).getPixelAt (4, 15).getAlpha(), 0) << "inactive: no highlight";

    // A ticked item's text and tick bar take the accent; a given text colour is ignored.
    const juce::Colour green (0xff00ff00);
    for (auto* look : { &dark, &light })
    {
        // The accent has two sources: the light skin's menu palette and, for the dark look, the
        // base palette.
        const auto accent = look == &light ? look->getSkinPalette().menu.accent : look->getBasePalette().accent;
        const auto ticked = item (*look, { 0, 0, 200, 30 }, false, true, false, true, &green);
        EXPECT_TRUE (pixelIs (ticked, 3, 12, accent, 1)) << "tick bar";
        // This area begins at x 10, right of the tick bar, so an accent pixel found in it must
        // belong to the text. The wide tolerance of 20 also rules out faint traces of the given
        // green.
        EXPECT_FALSE (anyPixel (ticked, { 10, 0, 60, 30 }, [&] (juce::Colour c)
                                { return coloursMatch (c, green, 20); }));
        EXPECT_TRUE (anyPixel (ticked, { 10, 0, 60, 30 }, [&] (juce::Colour c)
                               { return coloursMatch (c, accent, 3); }));
    }

    // The light skin frames its menus in the sheen and runs the bar in the menu accent.
    auto body = canvas (200, 40);
    {
        juce::Graphics g (body);
        light.drawPopupMenuBackground (g, 200, 40);
    }
    const auto& menu = light.getSkinPalette().menu;
    // The samples separate three layers: the accent bar at the left edge, the plain background in
    // the middle and the sheen frame on the top row.
    EXPECT_TRUE (pixelIs (body, 1, 20, menu.accent, 1));
    EXPECT_TRUE (pixelIs (body, 100, 20, menu.background, 1));
    // The sheen is translucent, so the expected pixel is the sheen, at 0.86 of its alpha,
    // composited over the menu background.
    EXPECT_TRUE (pixelIs (body, 100, 0, menu.background.overlaidWith (light.getSkinPalette().surface.sheenStrong.withMultipliedAlpha (0.86f)), 1));

    auto header = canvas (200, 24), upper = canvas (200, 24);
    {
        // Two contexts are open together, one per image, so both headers are drawn under the same
        // conditions before they are compared.
        juce::Graphics g (header), h (upper);
        dark.drawPopupMenuSectionHeader (g, { 0, 0, 200, 24 }, "filters");
        dark.drawPopupMenuSectionHeader (h, { 0, 0, 200, 24 }, "FILTERS");
    }
    // Two blank images would compare as equal, so the header must be shown to contain something
    // first.
    EXPECT_FALSE (blank (header));
    // ASSERT ends the test at the first differing pixel; EXPECT could report up to 200 x 24 = 4800
    // failures.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 200; ++x)
            ASSERT_EQ (header.getPixelAt (x, y), upper.getPixelAt (x, y)) << "\"filters\" is drawn as \"FILTERS\"";
    // Row 23 is the last of the 24 px header, so the underline sits on its bottom edge.
    EXPECT_TRUE (pixelIs (header, 100, 23, dark.getBasePalette().accent, 1)) << "the underline";
}

TEST (WidgetDrawing, ATooltipTipKeepsClearOfTheBodysCorners)
{
    const juce::Rectangle<float> body (100, 100, 80, 30);
    struct Case
    {
        juce::Point<float> tip;
        juce::Rectangle<float> triangle; ///< empty: no tip
    };
    // The body spans x 100 to 180 and y 100 to 130. The base is 12 px long and reaches 1 px into
    // the body, so that no gap shows. For tip (20, 80) it is centred at 100 + 9 = 109 and ends at
    // x 115, y 101, which gives bounds 95 wide and 21 high. For tip (220, 90) the centre is 180 -
    // 9 = 171, so the bounds run from x 165 to 220. That tip is both above and to the right, and
    // above wins.
    const Case cases[] {
        { { 20, 80 }, { 20, 80, 95, 21 } },     // above, far left: base centred 9 px in, at x 109
        { { 150, 150 }, { 144, 129, 12, 21 } }, // below
        { { 80, 200 }, { 80, 129, 35, 71 } },   // below, far left
        { { 60, 115 }, { 60, 109, 41, 12 } },   // left
        { { 220, 90 }, { 165, 90, 55, 11 } },   // above comes first; far right: 9 px in from the right
        { { 120, 110 }, {} },                   // inside the body: none
        { { 0, 0 }, {} },                       // no tip
    };
    for (const auto& c : cases)
    {
        const auto paths = buildBubbleTipPaths (c.tip, body);
        // The bounds are compared exactly, without a tolerance, so a change to the base length,
        // the overlap or the corner distance shows up here.
        EXPECT_EQ (paths.triangle.getBounds(), c.triangle) << c.tip.toString();
        // The two paths go together: the sides are empty exactly when there is no triangle, so a
        // tip inside the body leaves no stray outline.
        EXPECT_EQ (paths.sides.isEmpty(), c.triangle.isEmpty()) << c.tip.toString();
    }
}

TEST (WidgetDrawing, GroupTitlesTextBoxesAndFonts)
{
    GuiHarness gui;
    CustomLookAndFeel dark (ThemeID::black), light (ThemeID::albino);

    // An empty title still gets its 20 px box, centred at the top, hiding the frame there.
    juce::GroupComponent group;
    auto image = canvas (200, 100);
    {
        juce::Graphics g (image);
        // Left justification is passed on purpose of no effect: the title box is expected in the
        // centre regardless.
        dark.drawGroupComponentOutline (g, 200, 100, {}, juce::Justification::left, group);
    }
    const auto outline = dark.findColour (juce::GroupComponent::outlineColourId);
    // Shows that the frame does run along the top; otherwise finding background in the title box
    // would not prove that anything was covered.
    EXPECT_GT (image.getPixelAt (60, 1).getAlpha(), 0) << "the frame along the top";
    // The pixel's alpha is replaced by the outline's before comparing, so only the colour counts
    // and not how strongly the line covers that pixel.
    EXPECT_TRUE (coloursMatch (image.getPixelAt (1, 50).withAlpha (outline.getAlpha()), outline, 2)) << "the frame's colour";
    // On a 200 px width the centred 20 px box spans x 90 to 110. The samples at 91, 100 and 108
    // lie inside it, and x 88 below lies just outside, where the frame must still show.
    for (int x : { 91, 100, 108 })
        EXPECT_TRUE (pixelIs (image, x, 1, dark.getBasePalette().background, 0)) << x;
    EXPECT_FALSE (pixelIs (image, 88, 1, dark.getBasePalette().background, 0));

    juce::Slider slider;
    for (auto* look : { &dark, &light })
    {
        // createSliderTextBox returns a new label that the caller owns, so the unique_ptr is what
        // frees it here.
        std::unique_ptr<juce::Label> box (look->createSliderTextBox (slider));
        EXPECT_TRUE (box->isOpaque());
        EXPECT_EQ (box->getBorderSize(), juce::BorderSize<int> (1));
        // Only the light skin's three colours are pinned. The opacity and the 1 px border above
        // hold for both looks.
        if (look == &light)
        {
            EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), light.getSkinPalette().controls.fieldBackground);
            EXPECT_EQ (box->findColour (juce::Label::textColourId), light.getSkinPalette().controls.text);
            EXPECT_EQ (box->findColour (juce::Label::outlineColourId), light.getSkinPalette().controls.fieldOutline);
        }
    }

    // The two skins part ways here: the dark look's value popup is bold, 15 px and not in
    // Rajdhani, while the light one is 13 px Rajdhani.
    const auto darkPopup = dark.getSliderPopupFont (slider), lightPopup = light.getSliderPopupFont (slider);
    EXPECT_FLOAT_EQ (darkPopup.getHeight(), 15.0f);
    EXPECT_TRUE (darkPopup.isBold());
    EXPECT_NE (darkPopup.getTypefaceName(), "Rajdhani");
    EXPECT_FLOAT_EQ (lightPopup.getHeight(), 13.0f);
    EXPECT_EQ (lightPopup.getTypefaceName(), "Rajdhani");
    EXPECT_FLOAT_EQ (dark.getPopupMenuFont().getHeight(), 16.0f);
    // The dark skin uses a fixed bubble colour, so a new accent does not change it; the light skin
    // derives its colour from the controls' accent.
    EXPECT_EQ (CustomLookAndFeel::getBubbleBackgroundColour (dark.getSkinPalette()), juce::Colour (0xff111317));
    EXPECT_EQ (CustomLookAndFeel::getBubbleBackgroundColour (light.getSkinPalette()), light.getSkinPalette().controls.accent.darker (0.12f));

    juce::TextEditor editor;
    for (auto* look : { &dark, &light })
    {
        auto field = canvas (100, 24);
        juce::Graphics g (field);
        // Fill first, then outline, on the same image: the centre pixel must still show the fill,
        // so the outline may not paint over the inside.
        look->fillTextEditorBackground (g, 100, 24, editor);
        look->drawTextEditorOutline (g, 100, 24, editor);
        // The field colour comes from the skin's controls for the light look but from the base
        // palette for the dark one, so a change to one source leaves the other look as it was.
        const auto fill = look == &light ? light.getSkinPalette().controls.fieldBackground : dark.getBasePalette().fieldBackground;
        EXPECT_TRUE (pixelIs (field, 50, 12, fill, 1));
    }
}
} // namespace
