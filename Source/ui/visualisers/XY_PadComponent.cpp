/*
 * Turns pointer positions into a pair of 0..1 fractions, and from that pair places the child puck
 * and blends its colours out of four corner colours. Presses and drags go through
 * setPositionFromPoint, which reports the change, while setPosition does the same work silently.
 * applyPalette stores the skin's colours for paint and updatePuckColours to read, and the themed
 * flag picks between two looks in both. A modifier press skips positioning and starts a timer that
 * fades a flash.
 */
#include "ui/visualisers/XY_PadComponent.h"

#include "ui/common/RectOutline.h"
#include "ui/lookandfeel/ColourAlpha.h"
#include "ui/visualisers/VisualColours.h"
#include "ui/visualisers/VisualiserSkin.h"

namespace OMBRIX::UI
{
using namespace VisualColours;

namespace
{
// Darkens first, then raises saturation by 1.55 with a cap at 1 (0.5 becomes 0.775, 0.7 becomes
// 1). The alpha argument goes on last and replaces whatever the source colour carried.
juce::Colour makePuckShade (juce::Colour c, float alpha)
{
    const auto darker = scaled (c, 0.6944444f);
    const auto shaded = juce::Colour::fromHSV (darker.getHue(), juce::jmin (1.0f, darker.getSaturation() * 1.55f), darker.getBrightness(),
                                               darker.getFloatAlpha());
    return at (shaded, alpha);
}
} // namespace

XY_PadComponent::XY_PadComponent (ActivityClock& clock) : XY_PadComponent (std::make_unique<MandalaVisualizer> (clock)) {}

XY_PadComponent::XY_PadComponent() : XY_PadComponent (std::make_unique<MandalaVisualizer>()) {}

XY_PadComponent::XY_PadComponent (std::unique_ptr<MandalaVisualizer> ownPuck) : puck (std::move (ownPuck))
{
    addAndMakeVisible (*puck);
    // Mouse events over the puck must reach the pad, which does all the dragging.
    puck->setInterceptsMouseClicks (false, false);
    setMouseCursor (juce::MouseCursor::NormalCursor);
    updatePuckColours();
    updateOpacity();
}

XY_PadComponent::~XY_PadComponent()
{
    // Stops the timer before anything is torn down, so no flash step runs on a half-destroyed pad;
    // the puck then goes while the pad is still intact.
    stopTimer();
    puck.reset();
}

void XY_PadComponent::setCornerColours (juce::Colour topLeft, juce::Colour topRight, juce::Colour bottomLeft, juce::Colour bottomRight)
{
    cornerColours = { topLeft, topRight, bottomLeft, bottomRight };
    updatePuckColours();
}

void XY_PadComponent::setPosition (float x, float y)
{
    // A NaN would pass straight through the limit, so non-finite input is replaced by the centre
    // first.
    positionX = std::isfinite (x) ? juce::jlimit (0.0f, 1.0f, x) : 0.5f;
    positionY = std::isfinite (y) ? juce::jlimit (0.0f, 1.0f, y) : 0.5f;
    updatePuckColours();
    // Called directly to move the puck; the pad's own size has not changed.
    resized();
}

void XY_PadComponent::updatePuckColours()
{
    // Bilinear blend: across the top and bottom edges by x, then between them by y. At (0, 1) the
    // result is the bottom-left colour, at (0.5, 0.5) each corner weighs a quarter.
    const auto top = cornerColours[0].interpolatedWith (cornerColours[1], positionX);
    const auto bottom = cornerColours[2].interpolatedWith (cornerColours[3], positionX);
    const auto blend = top.interpolatedWith (bottom, positionY);
    // Half a turn of hue gives the complement; a grey blend has no saturation and stays grey.
    const auto complement = hueShifted (blend, 0.5f);

    if (! skinThemed)
    {
        puck->setColours (blend, complement);
        // The themed branch sets shape parameters, which must not linger after a change to an
        // unthemed skin.
        puck->resetShapeParameters();
        return;
    }

    const auto primary = makePuckShade (blend, 0.96f);
    const auto secondary = makePuckShade (complement, 0.8f);
    puck->setColours (primary, secondary);
    MandalaShapeParameters p;
    // The overrides reuse the shaded colours but with higher alphas: 250 against 245 for the
    // primary, 214 against 204 for the secondary.
    p.primaryOverride = primary.withAlpha ((juce::uint8) 250);
    p.secondaryOverride = secondary.withAlpha ((juce::uint8) 214);
    p.glowColour = graphColours.shadow.withAlpha ((juce::uint8) 76).interpolatedWith (surfaceColours.shade.withAlpha ((juce::uint8) 56), 0.35f);
    p.coreIntensity = 1.32f * graphColours.lineWidth;
    p.lineWidthScale = 1.56f;
    p.haloIntensity = 0.44f * graphColours.secondaryLineWidth;
    p.fillIntensity = 0.58f;
    p.overallIntensity = 1.0f;
    puck->setShapeParameters (p);
}

void XY_PadComponent::applyPalette (const SkinPalette& skin, const ForgePagePalette& forge)
{
    const auto themed = VisualiserSkin::themesVisualisers (forge.surface);
    const auto accent = themed ? towardWhite (VisualiserSkin::warmAccentA (skin), 0.862069f) : juce::Colour (0xffff8c00);

    const auto& s = forge.surface;
    const auto& gc = skin.graph;
    // These comparisons must run before the new values are stored below. A colour that paint
    // starts to read has to be listed here too, or a skin change touching only that colour would
    // not repaint the pad.
    const auto sameSurface = s.background == surfaceColours.background && s.panel == surfaceColours.panel
                             && s.backgroundDeep == surfaceColours.backgroundDeep && s.textStrong == surfaceColours.textStrong
                             && s.shadow == surfaceColours.shadow && s.sheenStrong == surfaceColours.sheenStrong && s.shade == surfaceColours.shade;
    const auto sameGraph = gc.background == graphColours.background && gc.backgroundDeep == graphColours.backgroundDeep
                           && gc.grid == graphColours.grid && gc.gridFaint == graphColours.gridFaint && gc.lineGlow == graphColours.lineGlow
                           && gc.lineWash == graphColours.lineWash && gc.lineFill == graphColours.lineFill && gc.shadow == graphColours.shadow
                           && gc.lineWidth == graphColours.lineWidth && gc.secondaryLineWidth == graphColours.secondaryLineWidth;
    const auto changed = themed != skinThemed || accent != accentColour || ! sameSurface || ! sameGraph;

    skinThemed = themed;
    accentColour = accent;
    surfaceColours = forge.surface;
    graphColours = skin.graph;

    // The stored fields above must already be current, since updatePuckColours reads them. It runs
    // after the skin is applied so that the corner blend is set last.
    puck->applySkinPalette (skin);
    puck->setStyleVariant (0);
    puck->setPulseMode (0);
    updatePuckColours();
    updateOpacity();
    if (changed)
        repaint();
}

// The unthemed field takes its background through findColour, so a new look-and-feel or colour
// override can change whether the pad is opaque.
void XY_PadComponent::lookAndFeelChanged()
{
    updateOpacity();
}

void XY_PadComponent::colourChanged()
{
    updateOpacity();
}

// A gradient is opaque only if both its ends are. The unthemed fill is lightened before painting,
// but that keeps its alpha, so testing the raw background colour is enough.
void XY_PadComponent::updateOpacity()
{
    // The field covers every pixel with its first fill: while that is opaque, the page and the views
    // beneath are not painted again under each of the puck's frames.
    setOpaque (skinThemed ? graphColours.background.isOpaque() && graphColours.backgroundDeep.isOpaque()
                          : findColour (juce::ResizableWindow::backgroundColourId).isOpaque());
}

void XY_PadComponent::timerCallback()
{
    // From 1.0 the level reaches zero on the 13th step, after roughly 208 ms. The repaint below
    // also runs on that last step, to wipe the remaining trace of the flash.
    flashLevel -= 0.08f;
    if (flashLevel <= 0.0f)
    {
        flashLevel = 0.0f;
        stopTimer();
    }
    repaint();
}

//==============================================================================
void XY_PadComponent::resized()
{
    // The puck is a square of half the shorter side, and the position spreads over the space left.
    // On a 400 x 200 pad s is 100, so x = 0.5 puts its left edge at 150.
    const auto s = juce::jmin (getWidth(), getHeight()) / 2;
    if (s > 0)
        puck->setBounds ((int) ((float) (getWidth() - s) * positionX), (int) ((float) (getHeight() - s) * positionY), s, s);
}

bool XY_PadComponent::setPositionFromPoint (juce::Point<int> point)
{
    const auto m = juce::jmin (getWidth(), getHeight());
    // Past this check both divisors below are at least 1, because neither side is shorter than m.
    if (m / 2 <= 0)
        return false;

    const auto oldX = positionX, oldY = positionY;
    // The inverse of the placement in resized: subtracting m / 4, half the puck, centres it on the
    // pointer. On a 400 x 200 pad, pointer x 200 gives (200 - 50) / 300 = 0.5. Points nearer the
    // edge than that clamp to 0 or 1.
    positionX = juce::jlimit (0.0f, 1.0f, (float) (point.x - m / 4) / (float) (getWidth() - m / 2));
    positionY = juce::jlimit (0.0f, 1.0f, (float) (point.y - m / 4) / (float) (getHeight() - m / 2));
    updatePuckColours();
    resized();
    if (onPositionChanged)
        onPositionChanged();
    // Tells the drag code whether the position really moved. It is evaluated after the callback,
    // so a position set from inside the callback counts as well.
    return std::abs (positionX - oldX) > 0.0001f || std::abs (positionY - oldY) > 0.0001f;
}

void XY_PadComponent::setCursorIfDifferent (const juce::MouseCursor& cursor)
{
    // Runs on every mouse move, so an unchanged cursor is not set again.
    if (getMouseCursor() != cursor)
        setMouseCursor (cursor);
}

void XY_PadComponent::updateCursor (const juce::ModifierKeys& mods)
{
    // A drag outranks the modifiers: the pointer stays hidden even if Ctrl goes down midway.
    if (dragging)
        setCursorIfDifferent (juce::MouseCursor::NoCursor);
    else if (isSpecial (mods))
        setCursorIfDifferent (juce::MouseCursor::CopyingCursor);
    else
        setCursorIfDifferent (juce::MouseCursor::NormalCursor);
}

void XY_PadComponent::mouseDown (const juce::MouseEvent& e)
{
    // A special press never starts a drag, and without a handler it does nothing at all, not even
    // flash. Pressing again during a fade refills the flash to 1.
    if (isSpecial (e.mods))
    {
        if (onModifierClick)
        {
            onModifierClick (e.mods);
            flashLevel = 1.0f;
            startTimer (16);
            repaint();
        }
        return;
    }
    // Must be set before updateCursor, which reads it to hide the pointer.
    dragging = true;
    movedDuringDrag = false;
    updateCursor (e.mods);
    // A plain click that moves the puck counts as movement, so its release fires onDragEnd without
    // any drag event.
    movedDuringDrag = setPositionFromPoint (e.getPosition());
}

void XY_PadComponent::mouseDrag (const juce::MouseEvent& e)
{
    // Holding the modifier during a drag freezes the puck without ending the drag.
    if (isSpecial (e.mods))
        return;
    // Reached when a press began with the modifier and it was then released: the rest of the
    // gesture becomes an ordinary drag.
    if (! dragging)
    {
        dragging = true;
        movedDuringDrag = false;
    }
    setCursorIfDifferent (juce::MouseCursor::NoCursor);
    // The call stands left of the || on purpose: the other way round, short-circuiting would stop
    // the puck after its first movement.
    movedDuringDrag = setPositionFromPoint (e.getPosition()) || movedDuringDrag;
}

void XY_PadComponent::mouseUp (const juce::MouseEvent& e)
{
    // Taken before the flags are cleared. The callback comes last, when the drag state and cursor
    // are already back to rest.
    const auto fire = dragging && movedDuringDrag;
    dragging = false;
    movedDuringDrag = false;
    updateCursor (e.mods);
    if (fire && onDragEnd)
        onDragEnd();
}

void XY_PadComponent::mouseMove (const juce::MouseEvent& e) { updateCursor (e.mods); }
void XY_PadComponent::mouseEnter (const juce::MouseEvent& e) { updateCursor (e.mods); }
void XY_PadComponent::mouseExit (const juce::MouseEvent&) { setCursorIfDifferent (juce::MouseCursor::NormalCursor); }
void XY_PadComponent::modifierKeysChanged (const juce::ModifierKeys& mods) { updateCursor (mods); }

//==============================================================================
void XY_PadComponent::paint (juce::Graphics& g)
{
    const auto w = getWidth(), h = getHeight();
    const auto bounds = getLocalBounds();

    if (! skinThemed)
    {
        // This fill, like the gradient in the themed branch, covers the whole pad, which
        // updateOpacity relies on when it declares the pad opaque.
        g.fillAll (towardWhite (findColour (juce::ResizableWindow::backgroundColourId), 0.952381f));
        g.setColour (juce::Colour ((juce::uint8) 0, 0, 0, (juce::uint8) 178));
        drawRectAsFills (g, bounds, 1);
        g.setColour (juce::Colour ((juce::uint8) 255, 255, 255, (juce::uint8) 38));
        if (w > 0)
            g.fillRect (0, h / 2, w, 1);
        if (h > 0)
            g.fillRect (w / 2, 0, 1, h);
        if (flashLevel > 0.001f)
        {
            g.setColour (at (juce::Colours::white, 0.5f * flashLevel));
            g.fillAll();
            g.setColour (at (juce::Colour (0xffff8c00), flashLevel));
            drawRectAsFills (g, bounds, 3);
        }
        return;
    }

    g.setGradientFill (juce::ColourGradient (graphColours.background, 0.0f, 0.0f, graphColours.backgroundDeep, (float) w, (float) h, false));
    g.fillRect (bounds);
    g.setColour (scaleColourAlpha (graphColours.gridFaint, 0.86f));
    if (w > 0)
        g.fillRect (0, 1, w, 1);
    g.setColour (scaleColourAlpha (graphColours.grid, 0.84f));
    drawRectAsFills (g, bounds, 1);
    g.setColour (surfaceColours.textStrong.withAlpha ((juce::uint8) 13));
    // An inner highlight one pixel inside the border; the limits keep its size from going negative
    // on a pad under 2 pixels.
    drawRectAsFills (g, { 1, 1, juce::jmax (0, w - 2), juce::jmax (0, h - 2) }, 1);
    g.setColour (graphColours.lineFill); // the plot grid
    // True from a width of 9, where the line inset by 4 pixels at each end is still 1 pixel long.
    if (w - 4 > 4)
        g.fillRect (4, h / 2, w - 8, 1);
    if (h - 4 > 4)
        g.fillRect (w / 2, 4, 1, h - 8);
    if (flashLevel > 0.001f)
    {
        // The themed flash is milder: a wash of at most 0.1 in the accent colour, where the
        // unthemed one reaches 0.5 in white.
        g.setColour (at (accentColour, 0.1f * flashLevel));
        g.fillRect (bounds);
        g.setColour (at (accentColour, 0.72f * flashLevel));
        drawRectAsFills (g, bounds, 3);
    }
}
} // namespace OMBRIX::UI
