/*
 * Paints the page's chrome with free functions that keep no state between calls. Geometry is split
 * from painting: strokeArc fills what arcOutline builds, and drawStar fills or strokes what
 * makeStarPath builds. The painting functions leave their colour, fill and font set on the
 * Graphics, so a caller has to set its own before drawing more. The inspector functions take the
 * area by reference and cut their height off its top, so the order of the calls is the layout from
 * top to bottom.
 */
#include "ui/performance/PerformancePageDrawing.h"

namespace OMBRIX::UI::Performance
{
juce::Font chromeFont (float height, bool bold)
{
    return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain);
}

void drawGlassPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, float opacity, juce::Colour accent)
{
    // The gradient runs straight down, as both ends share the centre x. The top is 0.08 more
    // opaque than the rest, and withAlpha limits the sum to 1.
    juce::ColourGradient fill (withAlpha (juce::Colours::black, opacity + 0.08f), area.getCentreX(), area.getY(),
                               juce::Colour::fromFloatRGBA (0.015f, 0.022f, 0.030f, juce::jlimit (0.0f, 1.0f, opacity)),
                               area.getCentreX(), area.getBottom(), false);
    fill.addColour (0.45, juce::Colour::fromFloatRGBA (0.025f, 0.035f, 0.046f, juce::jlimit (0.0f, 1.0f, opacity)));
    g.setGradientFill (fill);
    g.fillRoundedRectangle (area, corner);
    g.setColour (withAlpha (accent, 0.11f));
    g.drawRoundedRectangle (area.reduced (0.8f), corner, 1.0f);
    g.setColour (withAlpha (juce::Colours::white, 0.043f));
    // The inner line lies further in, so its corner is 2 px tighter; the limit keeps a small
    // corner from going negative.
    g.drawRoundedRectangle (area.reduced (2.2f), std::max (0.0f, corner - 2.0f), 1.0f);
}

juce::Path arcOutline (juce::Point<float> centre, float radius, float from, float to, float thickness, float scale)
{
    juce::Path arc, outline;
    arc.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, from, to, true);
    // The scale goes in as the stroke's accuracy, so curves are split finely enough to stay smooth
    // on a dense display. It does not change the size of the arc.
    juce::PathStrokeType (thickness, juce::PathStrokeType::curved, juce::PathStrokeType::rounded).createStrokedPath (outline, arc, {}, scale);
    return outline;
}

void strokeArc (juce::Graphics& g, juce::Point<float> centre, float radius, float from, float to, float thickness, juce::Colour colour)
{
    g.setColour (colour);
    g.fillPath (arcOutline (centre, radius, from, to, thickness, g.getInternalContext().getPhysicalPixelScaleFactor()));
}

void fillArrowTriangle (juce::Graphics& g, juce::Rectangle<float> a, bool pointsRight, juce::Colour colour)
{
    juce::Path p;
    // The two cases mirror each other about the middle of the box. In a box 20 px wide the right
    // arrow has its base at 6.8 and its tip at 13.8, the left one its base at 13.2 and its tip at
    // 6.2.
    if (pointsRight)
        p.addTriangle (a.getX() + 0.34f * a.getWidth(), a.getY() + 0.25f * a.getHeight(), a.getX() + 0.69f * a.getWidth(),
                       a.getY() + 0.5f * a.getHeight(), a.getX() + 0.34f * a.getWidth(), a.getY() + 0.75f * a.getHeight());
    else
        p.addTriangle (a.getX() + 0.66f * a.getWidth(), a.getY() + 0.25f * a.getHeight(), a.getX() + 0.31f * a.getWidth(),
                       a.getY() + 0.5f * a.getHeight(), a.getX() + 0.66f * a.getWidth(), a.getY() + 0.75f * a.getHeight());
    g.setColour (colour);
    g.fillPath (p);
}

juce::Path makeStarPath (juce::Rectangle<float> area)
{
    juce::Path star;
    const auto r = 0.42f * std::min (area.getWidth(), area.getHeight());
    const auto c = area.getCentre();
    for (int k = 0; k < 10; ++k)
    {
        // Ten points 36 degrees apart. y grows downwards, so taking off a quarter turn puts the
        // first point at the top.
        const auto angle = juce::MathConstants<float>::twoPi * (float) k / 10.0f - juce::MathConstants<float>::halfPi;
        // Even points are the tips and odd ones the notches. An area of 40 by 40 gives a tip
        // radius of 16.8 and a notch radius of about 7.2.
        const auto radius = k % 2 == 0 ? r : 0.43f * r;
        const juce::Point<float> p (c.x + radius * std::cos (angle), c.y + radius * std::sin (angle));
        if (k == 0)
            star.startNewSubPath (p);
        else
            star.lineTo (p);
    }
    star.closeSubPath();
    return star;
}

void drawStar (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour, bool filled)
{
    const auto star = makeStarPath (area.reduced (4.0f));
    g.setColour (colour);
    if (filled)
        g.fillPath (star);
    else
        g.strokePath (star, juce::PathStrokeType (1.45f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
}

void drawRoundButton (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour accent, bool highlighted)
{
    g.setColour (withAlpha (juce::Colours::black, highlighted ? 0.52f : 0.38f));
    g.fillEllipse (area);
    g.setColour (withAlpha (accent, highlighted ? 0.42f : 0.22f));
    g.drawEllipse (area.reduced (0.8f), 1.0f);
    g.setColour (withAlpha (juce::Colours::white, 0.05f));
    g.drawEllipse (area.reduced (4.0f), 1.0f);
}

void drawPillButton (juce::Graphics& g, juce::Rectangle<float> area, const juce::String& text, juce::Colour accent, bool highlighted)
{
    g.setColour (withAlpha (juce::Colours::black, highlighted ? 0.48f : 0.32f));
    g.fillRoundedRectangle (area, 17.0f);
    g.setColour (withAlpha (accent, highlighted ? 0.5f : 0.24f));
    g.drawRoundedRectangle (area, 17.0f, 1.0f);
    g.setColour (withAlpha (Palette::text(), highlighted ? 0.86f : 0.62f));
    g.setFont (chromeFont (10.5f, true));
    g.drawText (text, area, juce::Justification::centred, false);
}

juce::Path makeHexagonPath (juce::Point<float> centre, float radius, float verticalScale)
{
    juce::Path hexagon;
    for (int k = 0; k < 6; ++k)
    {
        // Corners lie at 30, 90, 150 degrees and so on, which puts one at the top and one at the
        // bottom and makes the left and right sides upright. verticalScale acts on y alone, so a
        // value below 1 flattens the shape.
        const auto a = (float) k * juce::MathConstants<float>::pi / 3.0f + juce::MathConstants<float>::pi / 6.0f;
        const juce::Point<float> p (centre.x + radius * std::cos (a), centre.y + radius * verticalScale * std::sin (a));
        if (k == 0)
            hexagon.startNewSubPath (p);
        else
            hexagon.lineTo (p);
    }
    hexagon.closeSubPath();
    return hexagon;
}

void drawInspectorSection (juce::Graphics& g, juce::Rectangle<float>& area, const juce::String& title)
{
    // A title uses 4 + 12 + 2 = 18 px of the area, or whatever is left of it. With no height left
    // for the row the title is skipped.
    area.removeFromTop (std::min (4.0f, area.getHeight()));
    const auto row = area.removeFromTop (std::min (12.0f, area.getHeight()));
    if (row.getHeight() > 0.0f)
    {
        g.setColour (withAlpha (Palette::cyan(), 0.85f));
        g.setFont (chromeFont (9.5f, true));
        g.drawText (title, row, juce::Justification::centredLeft, false);
    }
    area.removeFromTop (std::min (2.0f, area.getHeight()));
}

void drawInspectorRow (juce::Graphics& g, juce::Rectangle<float>& area, const juce::String& label, float value, juce::Colour colour)
{
    const auto row = area.removeFromTop (std::min (13.0f, area.getHeight()));
    const auto h = row.getHeight();
    if (h <= 0.0f)
        return;
    const auto x = row.getX(), y = row.getY(), w = row.getWidth();
    g.setFont (chromeFont (10.0f, false));
    g.setColour (withAlpha (juce::Colours::white, 0.78f));
    g.drawText (label, juce::Rectangle<float> (x, y, std::min (w, 130.0f), h), juce::Justification::centredLeft, false);
    // The label takes up to 130 px, and the number keeps 44 px of the rest, of which up to 6 are
    // the gap. A row 250 px wide gives a bar of 76 px and 38 px for the number; a row of 130 px or
    // less has no room for either, and the limits keep the widths from going negative.
    const auto x1 = x + std::min (w, 130.0f), w1 = w - std::min (w, 130.0f);
    const auto b = std::max (0.0f, w1 - 44.0f);
    g.setColour (withAlpha (juce::Colours::black, 0.45f));
    g.fillRoundedRectangle ({ x1, y + 2.5f, b, std::max (0.0f, h - 5.0f) }, 2.0f);
    // The bar and the number both use the limited value, so 1.3 fills the bar and reads 1.00, and
    // a value that is not finite reads 0.00.
    const auto v = juce::jlimit (0.0f, 1.0f, std::isfinite (value) ? value : 0.0f);
    if (v > 0.0f)
    {
        g.setColour (withAlpha (colour, 0.85f));
        g.fillRoundedRectangle ({ x1, y + 2.5f, b * v, std::max (0.0f, h - 5.0f) }, 2.0f);
    }
    const auto gap = std::min (6.0f, w1 - b);
    g.setColour (withAlpha (juce::Colours::white, 0.75f));
    g.drawText (juce::String (v, 2), juce::Rectangle<float> (x1 + b + gap, y, w1 - b - gap, h), juce::Justification::centredLeft, false);
}
} // namespace OMBRIX::UI::Performance
