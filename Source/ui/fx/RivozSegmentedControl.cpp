/*
 * Draws a row of equally wide cells and reports clicks on them. Painting and hit testing both
 * derive from cellWidth, so what is seen and what is clicked agree. A click only passes the
 * segment's value to the callback; the highlight moves when setSelectedValue is called. The
 * setters compare first and repaint only on a difference, so they can be called repeatedly at
 * little cost.
 */
#include "ui/fx/RivozSegmentedControl.h"

#include "ui/fx/FxCaptionStyles.h"
#include "ui/lookandfeel/ChromeDrawing.h"

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
namespace
{
int nearest (float x) noexcept
{
    return juce::roundToInt (x);
}
} // namespace

// Lets setStyle skip a style that is already set. A field left out of this comparison could change
// without the new style being stored or painted.
bool RivozSegmentedControl::Style::operator== (const Style& o) const noexcept
{
    return useCustomColours == o.useCustomColours && fillBottomRight == o.fillBottomRight && fillTopLeft == o.fillTopLeft
           && outline == o.outline && text == o.text && textMuted == o.textMuted && hover == o.hover;
}

RivozSegmentedControl::RivozSegmentedControl()
{
    setInterceptsMouseClicks (true, true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

RivozSegmentedControl::~RivozSegmentedControl() = default;

void RivozSegmentedControl::setSegments (std::vector<Segment> newSegments)
{
    // The panel sets its segments again on every tick: the same ones change no pixel.
    const auto same = [] (const Segment& a, const Segment& b)
    { return a.text == b.text && a.value == b.value && a.enabled == b.enabled; };
    // The form with both end iterators also treats lists of different length as different, and
    // reads past neither.
    if (std::equal (segments.begin(), segments.end(), newSegments.begin(), newSegments.end(), same))
        return;
    segments = std::move (newSegments);
    repaint();
}

void RivozSegmentedControl::setOnSelect (std::function<void (int)> callback)
{
    onSelect = std::move (callback);
}

void RivozSegmentedControl::setSelectedValue (int value)
{
    // This is a segment's value, not its index. A value that no segment has is accepted and leaves
    // every cell unlit.
    if (selectedValue == value)
        return;
    selectedValue = value;
    repaint();
}

void RivozSegmentedControl::setCompact (bool shouldBeCompact)
{
    if (compact == shouldBeCompact)
        return;
    compact = shouldBeCompact;
    repaint();
}

void RivozSegmentedControl::setStyle (const Style& newStyle)
{
    if (style == newStyle)
        return;
    style = newStyle;
    repaint();
}

float RivozSegmentedControl::cellWidth() const noexcept
{
    // One pixel is left free at each side. A width of 302 with three segments gives cells of 100;
    // no segments gives 0 instead of a division by zero.
    return segments.empty() ? 0.0f : (float) juce::jmax (0, getWidth() - 2) / (float) segments.size();
}

juce::Rectangle<float> RivozSegmentedControl::getSegmentBounds (int index) const
{
    if (index < 0 || index >= (int) segments.size())
        return {};
    const auto w = cellWidth();
    // With cells of 100, index 1 covers x from 101 to 201.
    return { 1.0f + (float) index * w, 1.0f, w, (float) juce::jmax (0, getHeight() - 2) };
}

int RivozSegmentedControl::getSegmentIndexAt (juce::Point<int> p) const
{
    const int n = (int) segments.size();
    // Besides points outside the control, this turns away an empty row and a width of 2 or less,
    // for which the cell width divided by below would be 0.
    if (n == 0 || p.x < 0 || p.y < 0 || p.x >= getWidth() || p.y >= getHeight() || getWidth() - 2 <= 0)
        return -1;
    // The clamp gives the one-pixel margins to the outer cells. At width 302 with three cells, x =
    // 0 comes out as -1 and is held to 0, and x = 301 comes out as 3 and is held to 2.
    return juce::jlimit (0, n - 1, (int) std::floor ((float) (p.x - 1) / cellWidth()));
}

// The first match wins, so the order of the tests matters: a value of 3 takes its colour before
// "LIMIT" is looked for, but after the three names above it. The match is case-sensitive, and a
// text that matches nothing gets the same colour as "CLEAN".
juce::Colour RivozSegmentedControl::accentColourFor (const Segment& s)
{
    if (s.text.contains ("CLEAN"))
        return juce::Colour (0xff35e7ff);
    if (s.text.contains ("PUNCH"))
        return juce::Colour (0xffff3bbd);
    if (s.text.contains ("GLUE"))
        return juce::Colour (0xffffb03a);
    if (s.text.contains ("UP/DN") || s.value == 3)
        return juce::Colour (0xffa66bff);
    if (s.text.contains ("LIMIT"))
        return juce::Colour (0xffff4a3a);
    return juce::Colour (0xff35e7ff);
}

void RivozSegmentedControl::mouseMove (const juce::MouseEvent& e)
{
    // Repaints when the pointer crosses into another cell, not on each move. A disabled segment is
    // recorded too; paint leaves its highlight out.
    if (const auto index = getSegmentIndexAt (e.getPosition()); index != hoveredIndex)
    {
        hoveredIndex = index;
        repaint();
    }
}

void RivozSegmentedControl::mouseExit (const juce::MouseEvent&)
{
    if (hoveredIndex != -1)
    {
        hoveredIndex = -1;
        repaint();
    }
}

void RivozSegmentedControl::mouseDown (const juce::MouseEvent& e)
{
    const auto index = getSegmentIndexAt (e.getPosition());
    // The index is -1 outside the control or with no segments, and a disabled segment swallows the
    // click.
    if (index < 0 || index >= (int) segments.size() || ! segments[(size_t) index].enabled)
        return;
    if (onSelect)
        onSelect (segments[(size_t) index].value);
}

void RivozSegmentedControl::paint (juce::Graphics& g)
{
    const auto W = (float) getWidth(), H = (float) getHeight();
    // The shell is inset by 0.75 on each side, so at 1.5 pixels or less there is nothing left to
    // draw.
    if (W - 1.5f <= 0.0f || H - 1.5f <= 0.0f)
        return;
    const bool custom = style.useCustomColours;
    const float corner = compact ? 5.0f : 6.0f;

    // The inset is more than half the 0.95 outline, so the stroke stays within the component.
    const auto shell = OMBRIX::UI::makeChamferedRectPath ({ 0.75f, 0.75f, W - 1.5f, H - 1.5f }, corner);
    g.setGradientFill (juce::ColourGradient (custom ? style.fillTopLeft.withAlpha (0.98f) : juce::Colour (0xff0e1116).withAlpha (0.94f), 0.75f, 0.75f,
                                             custom ? style.fillBottomRight.withAlpha (0.96f) : juce::Colour (0xff081018).withAlpha (0.96f),
                                             W - 0.75f, H - 0.75f, false));
    g.fillPath (shell);
    g.setColour (custom ? style.outline : juce::Colour (0xff1a2735).withAlpha (0.82f));
    g.strokePath (shell, juce::PathStrokeType (0.95f));

    const auto font = orbitronFont (custom ? (compact ? 6.5f : 8.9f) : (compact ? 7.0f : 9.6f), true);
    const float minScale = custom ? (compact ? 0.6f : 0.76f) : (compact ? 0.52f : 0.72f);
    for (int i = 0; i < (int) segments.size(); ++i)
    {
        const auto& segment = segments[(size_t) i];
        const auto bounds = getSegmentBounds (i);
        const juce::Rectangle<float> cell (bounds.getX() + 1.0f, bounds.getY() + 1.0f, juce::jmax (0.0f, bounds.getWidth() - 2.0f),
                                           juce::jmax (0.0f, bounds.getHeight() - 2.0f));
        // Only the label is shortened; the accent below is still chosen from the segment's own
        // text and value.
        const auto text = compact && segment.value == 3 ? juce::String ("MB") : segment.text;
        const auto accent = accentColourFor (segment);
        const bool selected = segment.value == selectedValue;

        // Selection is tested before hover, so the lit cell does not change under the pointer.
        if (selected)
        {
            const auto path = OMBRIX::UI::makeChamferedRectPath (cell, corner * 0.72f);
            g.setGradientFill (juce::ColourGradient (accent.withAlpha (custom ? 0.82f : 0.3f), cell.getTopLeft(), accent.withAlpha (custom ? 0.46f : 0.08f),
                                                     cell.getBottomRight(), false));
            g.fillPath (path);
            g.setColour (accent.withAlpha (custom ? 0.94f : 0.82f));
            g.strokePath (path, juce::PathStrokeType (custom ? 1.15f : 1.1f));
        }
        else if (i == hoveredIndex && segment.enabled)
        {
            g.setColour (custom ? style.hover.withAlpha (0.08f) : accent.withAlpha (0.1f));
            g.fillPath (OMBRIX::UI::makeChamferedRectPath (cell, corner * 0.55f));
        }

        // The first cell needs no divider on its left. The height test is the same as H > 7.5,
        // which keeps the line's height of H - 7.5 positive.
        if (i > 0 && H - 0.75f - 3.0f > 3.75f)
        {
            g.setColour (custom ? style.outline.withAlpha (0.42f) : juce::Colour (0xff1a2735).withAlpha (0.54f));
            // Rounded to a whole pixel, as cell edges are often fractional and would smear a
            // one-pixel line over two columns.
            g.fillRect (juce::Rectangle<float> ((float) nearest (bounds.getX()), 3.75f, 1.0f, H - 7.5f));
        }

        // A segment that is both selected and disabled takes the selected text colour, and still
        // gets the line below.
        if (selected)
            g.setColour (custom ? juce::Colour (0xfa16181b) : accent.brighter (0.1f));
        else if (segment.enabled)
            g.setColour (custom ? style.text : juce::Colour (0xffc8e8f8).withAlpha (0.72f));
        else
            g.setColour (custom ? style.textMuted.withAlpha ((juce::uint8) 128) : juce::Colour (0xffc8e8f8).withAlpha (0.3f));
        g.setFont (font);
        const int inset = compact ? 1 : 0;
        // The text stays on one line and is squeezed horizontally down to minScale before it is
        // cut short.
        g.drawFittedText (text, { nearest (cell.getX()) + inset, nearest (cell.getY()), juce::jmax (0, nearest (cell.getWidth()) - 2 * inset), juce::jmax (0, nearest (cell.getHeight())) },
                          juce::Justification::centred, 1, minScale);

        // A thin line near the bottom of the cell marks a disabled segment, on top of its dimmer
        // text.
        if (! segment.enabled)
        {
            g.setColour (custom ? style.textMuted.withAlpha (0.28f) : juce::Colour (0xffffb03a).withAlpha (0.2f));
            g.drawLine (cell.getX() + 5.0f, cell.getBottom() - 4.0f, cell.getRight() - 5.0f, cell.getBottom() - 4.0f, 1.0f);
        }
    }
}
} // namespace Vavavovuz
