/*
 * A slider for a range within 0..1 and a preview cursor inside it, with a link switch at its
 * right. resized() lays out the areas that hit testing, the mouse mapping and paint() share. A
 * press picks the active part, which keeps the drag until release even when the pointer leaves it,
 * and callbacks tell listeners which stage the gesture is in. The cursor is stored as a fraction
 * of the range and not as a Z value, so it travels along when the range changes. zStart must stay
 * at or below zEnd, which setRange() and the drags ensure.
 */
#include "ui/forge/ForgeZDomainRail.h"

#include "platform/NumericHelpers.h"
#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgePageDefaultPalette.h"

#include <cmath>

namespace OMBRIX::UI
{
using Math::clampUnit;

namespace
{
// Pixels to either side of a bracket's position that still grab it.
constexpr float kBracketReach = 6.5f;
// With Shift held, a bracket moves a fifth as far as the pointer.
constexpr float kFineDragScale = 0.2f;
// Smaller differences count as no change, and a range no wider than this counts as a single point.
constexpr float kChangeEpsilon = 1.0e-6f;

/** The colour with its alpha scaled by k, rounded and capped at 255. */
juce::Colour scaled (juce::Colour c, float k)
{
    return c.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) c.getAlpha() * k)));
}

// Rounds position and size separately, so the right edge may differ from the rounded right edge: x
// 10.4 and width 20.4 end at 30, not 31.
juce::Rectangle<int> snapped (juce::Rectangle<float> r)
{
    return { juce::roundToInt (r.getX()), juce::roundToInt (r.getY()), juce::roundToInt (r.getWidth()), juce::roundToInt (r.getHeight()) };
}

void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, juce::Justification justification)
{
    // One line at most; the closing zero leaves JUCE its default limit for squeezing text that is
    // too wide.
    g.drawFittedText (text, snapped (area), justification, 1, 0.0f);
}

/** The colours the rail derives from its palette; a theme with dedicated styling picks its own fields. */
struct RailColours
{
    bool dedicated;
    juce::Colour label, readout, linkOffText, accent, line, well, track, trackHighlight, shadow, bandFill, bandCentre, bandGlow,
        bracket, cursor, groove;

    // Built anew for each paint, so a palette change needs no further update. The order matters:
    // accent and track are set before the band colours and the highlight that derive from them.
    explicit RailColours (const ForgePagePalette& p) : dedicated (p.surface.tone == 1)
    {
        const auto& s = p.surface;
        const auto& c = p.controls;
        const auto& x = p.extra; // field 84 + i
        accent = x[17];
        label = dedicated ? c.text : x[12];
        readout = dedicated ? c.textSecondary : scaled (x[12], 0.8f);
        linkOffText = dedicated ? c.textTertiary : scaled (x[12], 0.56f);
        line = dedicated ? scaled (s.sheenStrong, 0.95f) : scaled (x[0], 0.72f);
        well = dedicated ? scaled (s.shadow, 0.82f) : scaled (s.background, 0.78f);
        track = dedicated ? scaled (s.panelRaised, 0.96f) : scaled (x[11], 0.74f);
        trackHighlight = track.brighter (dedicated ? 0.06f : 0.03f);
        trackHighlight = scaled (trackHighlight, dedicated ? 0.55f : 0.36f);
        shadow = scaled (s.shade, dedicated ? 0.1f : 0.34f);
        bandFill = scaled (accent, dedicated ? 0.22f : 0.3f);
        bandCentre = scaled (accent, dedicated ? 0.68f : 0.74f);
        bandGlow = scaled (accent, dedicated ? 0.11f : 0.16f);
        bracket = scaled (dedicated ? c.textSecondary : x[10], 0.94f);
        cursor = scaled (dedicated ? c.accent : x[10], 0.98f);
        groove = dedicated ? s.background.withAlpha ((juce::uint8) 107) : juce::Colours::black.withAlpha ((juce::uint8) 76);
    }

    // Takes the default value first, the reverse of the conditionals above, which name the
    // dedicated one first.
    float pick (float defaultValue, float dedicatedValue) const noexcept { return dedicated ? dedicatedValue : defaultValue; }
};

// Draws one end of the range with x as its exact position. The body straddles x and is clipped to
// stay 1 px inside the component; the two arms point into the range, rightwards from the left
// bracket and leftwards from the right one. A 40 px high component has its rail centre at y 20, so
// the body runs from 10 to 30.
void drawBracket (juce::Graphics& g, const RailColours& colours, juce::Rectangle<float> rail, float width, float height, float x, bool left,
                  bool hot)
{
    const auto centreY = rail.getCentreY();
    const auto bodyHeight = juce::jmin (height - 8.0f, 20.0f);
    const auto top = juce::jmax (1.0f, centreY - bodyHeight * 0.5f);
    const auto bottom = juce::jmin (height - 1.0f, centreY + bodyHeight * 0.5f);
    const auto bodyLeft = juce::jmax (1.0f, x - 3.0f);
    const auto bodyRight = juce::jmin (width - 1.0f, x + 3.0f);
    // In a tiny component the clamps above can cross, which would give a rectangle of negative
    // size.
    if (bottom - top < 0.0f || bodyRight - bodyLeft < 0.0f)
        return;

    const juce::Rectangle<float> body { bodyLeft, top, bodyRight - bodyLeft, bottom - top };
    const auto arm = hot ? 7.0f : 6.0f;
    const auto armX = left ? x : x - arm;
    const juce::Rectangle<float> topArm { armX, top, arm, 2.0f }, bottomArm { armX, bottom - 2.0f, arm, 2.0f };

    g.setColour (scaled (colours.bracket, hot ? 1.0f : 0.82f));
    g.fillRoundedRectangle (body, 2.3f);
    g.fillRoundedRectangle (topArm, 1.0f);
    g.fillRoundedRectangle (bottomArm, 1.0f);

    g.setColour (scaled (colours.line, hot ? 1.0f : 0.68f));
    g.drawRoundedRectangle (body, 2.3f, hot ? 1.2f : 0.9f);
    const auto armThickness = hot ? 1.15f : 0.9f;
    g.drawLine (armX, top + 1.0f, armX + arm, top + 1.0f, armThickness);
    g.drawLine (armX, bottom - 1.0f, armX + arm, bottom - 1.0f, armThickness);

    // The light edge runs along the bracket's outer side and the groove below along its inner
    // side, so the two brackets mirror each other.
    const auto edge = left ? body.getX() + 1.4f : body.getRight() - 1.4f;
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) (colours.dedicated ? 0x57 : 0x29)));
    g.drawLine (edge, top + 2.5f, edge, bottom - 2.5f, 0.75f);

    const auto grooveX = left ? x + 1.8f : x - 1.8f;
    g.setColour (colours.groove);
    g.drawLine (grooveX, top + 3.0f, grooveX, bottom - 3.0f, 0.65f);
}

juce::Path diamond (float x, float cy, float w, float h)
{
    juce::Path p;
    p.startNewSubPath (x, cy - h * 0.5f);
    p.lineTo (x + w * 0.5f, cy);
    p.lineTo (x, cy + h * 0.5f);
    p.lineTo (x - w * 0.5f, cy);
    p.closeSubPath();
    return p;
}

// Paints from back to front: a soft line and a thin guide through the rail, a glow, then the
// diamond itself with a darker core. Changing the order would bury the thin lines or the core.
void drawPreviewCursor (juce::Graphics& g, const RailColours& colours, const ForgePagePalette& palette, juce::Rectangle<float> rail, float x,
                        bool hot)
{
    const auto cy = rail.getY() + rail.getHeight() * 0.5f;
    const auto w = hot ? 12.5f : 10.8f;
    const auto h = hot ? 16.8f : 14.6f;
    const auto guide = colours.dedicated ? palette.controls.text.withAlpha ((juce::uint8) 102) : palette.extra[12].withAlpha ((juce::uint8) 87);
    const auto shadow = colours.dedicated ? palette.surface.background : juce::Colours::black;
    const auto& c = colours.cursor;

    g.setColour (scaled (c, hot ? 0.22f : 0.13f));
    g.drawLine (x, rail.getY() - 7.0f, x, rail.getBottom() + 7.0f, hot ? 2.0f : 1.35f);
    g.setColour (guide);
    g.drawLine (x, rail.getY() - 8.5f, x, rail.getBottom() + 8.5f, 0.62f);
    g.setColour (scaled (c, hot ? 0.25f : 0.14f));
    g.fillEllipse (x - 0.82f * w, cy - 0.66f * h, 1.64f * w, 1.32f * h);

    const auto outer = diamond (x, cy, w, h);
    g.setColour (scaled (shadow, colours.pick (0.54f, 0.7f)));
    // Stroked before the fill, which then covers the inner half, so about 1.1 px of the 2.25 px
    // stroke remains outside the diamond as a dark rim.
    g.strokePath (outer, juce::PathStrokeType (hot ? 2.85f : 2.25f));
    g.setColour (c);
    g.fillPath (outer);
    g.setColour (scaled (shadow, colours.pick (0.36f, 0.58f)));
    g.fillPath (diamond (x, cy, 0.42f * w, 0.44f * h));
    g.setColour (scaled (shadow, colours.pick (0.68f, 0.86f)));
    g.strokePath (outer, juce::PathStrokeType (hot ? 1.25f : 1.0f));

    if (hot)
    {
        g.setColour (scaled (c, 0.86f));
        g.drawLine (x - 4.7f, rail.getY() - 7.0f, x + 4.7f, rail.getY() - 7.0f, 1.15f);
        g.drawLine (x - 4.7f, rail.getBottom() + 7.0f, x + 4.7f, rail.getBottom() + 7.0f, 1.15f);
    }
}
} // namespace

// The default page palette serves until setPalette() brings the theme's own.
ForgeZDomainRail::ForgeZDomainRail() : palette (makeForgePagePalette())
{
    setWantsKeyboardFocus (false);
    setRepaintsOnMouseActivity (true);
}

// Values outside 0..1 are clamped first, so 1.2 reads "100%"; 0.456 reads "46%".
juce::String ForgeZDomainRail::formatZPercent (float value)
{
    return juce::String (juce::roundToInt (clampUnit (value) * 100.0f)) + "%";
}

void ForgeZDomainRail::setPalette (const ForgePagePalette& newPalette)
{
    palette = newPalette;
    repaint();
}

// Takes the ends in either order, so 0.8 and 0.2 are stored as 0.2 and 0.8. No callback is sent,
// so a listener may call this without being called back. The preview keeps its place within the
// range: at position 0.5, going from 0.2..0.8 to 0..0.5 moves its Z value from 0.5 to 0.25.
void ForgeZDomainRail::setRange (float start, float end)
{
    start = clampUnit (start);
    end = clampUnit (end);
    const auto lo = juce::jmin (start, end), hi = juce::jmax (start, end);
    // Decides the repaint alone; the new ends are stored even when the change is too small to
    // show.
    const auto moved = std::abs (lo - zStart) > kChangeEpsilon || std::abs (hi - zEnd) > kChangeEpsilon;
    zStart = lo;
    zEnd = hi;
    previewPosition = clampUnit (previewPosition);
    if (moved)
        repaint();
}

// The position is a fraction of the selected range, not a Z value. Listeners hear of a change only
// with sendNotification, and then as a single drag without the begin and end that a mouse gesture
// sends.
void ForgeZDomainRail::setPreviewPosition (float position, juce::NotificationType notification)
{
    position = clampUnit (position);
    if (std::abs (position - previewPosition) <= kChangeEpsilon)
        return;
    previewPosition = position;
    repaint();
    if (notification == juce::sendNotification && onPreviewChanged != nullptr)
        onPreviewChanged (previewPosition, ChangeGesture::drag);
}

//==============================================================================
void ForgeZDomainRail::resized()
{
    const auto width = (float) getWidth();
    auto avail = juce::jmax (width - 4.0f, 0.0f);
    const auto innerHeight = juce::jmax ((float) getHeight() - 2.0f, 0.0f);
    // A narrow rail keeps the track wide by shrinking the label and readouts.
    const auto s = avail < 330.0f ? 0.88f : 1.0f;

    const auto labelWidth = juce::jmin (avail, 72.0f * s);
    labelArea = { 2.0f, 1.0f, labelWidth, innerHeight };
    avail -= labelWidth;
    const auto startWidth = juce::jmin (avail, 46.0f * s);
    startReadoutArea = { 2.0f + labelWidth, 1.0f, startWidth, innerHeight };
    avail -= startWidth;
    auto cursor = startReadoutArea.getRight();
    const auto gap1 = juce::jmin (avail, 4.0f);
    avail -= gap1;
    cursor += gap1;

    const auto linkWidth = juce::jmin (avail, juce::jlimit (58.0f, 78.0f, 72.0f * s));
    // cursor + avail is the right end of the free space, so the button and then the end readout
    // are placed from the right inwards.
    linkButtonArea = { cursor + avail - linkWidth, 1.0f, linkWidth, innerHeight };
    avail -= linkWidth;
    avail -= juce::jmin (avail, 5.0f);
    const auto endWidth = juce::jmin (avail, 46.0f * s);
    endReadoutArea = { cursor + avail - endWidth, 1.0f, endWidth, innerHeight };
    avail -= endWidth;
    avail -= juce::jmin (avail, 4.0f);

    // Leaves room above and below for the cursor's lines and the brackets: a component 28 px high
    // gets a 16 px rail at y 6.
    railArea = { cursor + 1.0f, 6.0f, juce::jmax (avail - 2.0f, 0.0f), juce::jmax (innerHeight - 10.0f, 0.0f) };
}

// A rail without width puts every value at its left edge.
float ForgeZDomainRail::xForValue (float value) const noexcept
{
    return railArea.getWidth() <= 0.0f ? railArea.getX() : railArea.getX() + railArea.getWidth() * clampUnit (value);
}

// The inverse of xForValue(). Clamping makes a drag beyond the rail stay at 0 or 1, and the width
// test avoids dividing by zero. On a rail from 125 to 274, x 199.5 gives 0.5.
float ForgeZDomainRail::fractionForX (float x) const noexcept
{
    return railArea.getWidth() <= 0.0f ? 0.0f : clampUnit ((x - railArea.getX()) / railArea.getWidth());
}

// Maps the cursor's fraction to Z: position 0.25 in the range 0.2..0.8 is 0.35.
float ForgeZDomainRail::previewValue() const noexcept
{
    return zStart + (zEnd - zStart) * previewPosition;
}

// The tests run by priority: the link button, then the brackets, then the window, and the preview
// takes whatever remains near the rail. The brackets must come before the preview, or a press on
// them would move the cursor instead.
ForgeZDomainRail::RailPart ForgeZDomainRail::hitTestPart (juce::Point<float> p, const juce::ModifierKeys& mods) const
{
    const auto& link = linkButtonArea;
    if (p.x >= link.getX() && p.y >= link.getY() && p.x < link.getRight() && p.y < link.getBottom())
        return RailPart::linkButton;

    // Wider than the rail by 7 px at each side, just over the bracket reach, so brackets at 0 and
    // 1 can be grabbed from outside as well.
    const juce::Rectangle<float> grown { railArea.getX() - 7.0f, railArea.getY() - 10.0f, juce::jmax (0.0f, railArea.getWidth() + 14.0f),
                                         juce::jmax (0.0f, railArea.getHeight() + 20.0f) };
    if (! (p.x >= grown.getX() && p.x <= grown.getRight() && p.y >= grown.getY() && p.y <= grown.getBottom()))
        return RailPart::none;

    const auto startX = xForValue (zStart), endX = xForValue (zEnd);
    // Tested first, so the start bracket wins where the two lie within reach of each other.
    if (std::abs (p.x - startX) <= kBracketReach)
        return RailPart::startBracket;
    if (std::abs (p.x - endX) <= kBracketReach)
        return RailPart::endBracket;
    // Without Alt, the same place belongs to the preview.
    if (mods.isAltDown() && p.x >= juce::jmin (startX, endX) && p.x <= juce::jmax (startX, endX))
        return RailPart::window;
    return RailPart::preview;
}

//==============================================================================
void ForgeZDomainRail::mouseMove (const juce::MouseEvent& e)
{
    // The modifiers are read here, so pressing Alt over a resting pointer changes the part at the
    // next mouse move.
    hoverPart = hitTestPart (e.position, e.mods);
    updateCursor();
    repaint();
}

void ForgeZDomainRail::mouseExit (const juce::MouseEvent&)
{
    hoverPart = RailPart::none;
    updateCursor();
    repaint();
}

// Takes a place on the whole rail and turns it into a position within the range. With the range
// 0.2..0.8, 0.35 becomes 0.25, and 0.1 is held at the start and becomes 0. An unchanged position
// sends nothing.
void ForgeZDomainRail::movePreviewTo (float fraction)
{
    const auto width = zEnd - zStart;
    // A range shrunk to a point has no inside to measure, so the cursor goes to the middle instead
    // of dividing by zero.
    const auto position = width <= kChangeEpsilon ? 0.5f : clampUnit ((juce::jlimit (zStart, zEnd, fraction) - zStart) / width);
    if (std::abs (position - previewPosition) <= kChangeEpsilon)
        return;
    previewPosition = position;
    repaint();
    if (onPreviewChanged != nullptr)
        onPreviewChanged (previewPosition, ChangeGesture::drag);
}

// Records where the gesture began. mouseDrag() works from these values and not from the last drag
// event, so rounding does not build up along the way.
void ForgeZDomainRail::mouseDown (const juce::MouseEvent& e)
{
    activePart = hitTestPart (e.position, e.mods);
    pressFraction = fractionForX (e.position.x);
    pressValue = activePart == RailPart::endBracket ? zEnd : zStart;
    pressStart = zStart;
    pressEnd = zEnd;
    rangeChangedInDrag = false;

    if (activePart == RailPart::linkButton)
    {
        // The click is complete at the press: no drag follows.
        linkEnabled = ! linkEnabled;
        repaint();
        if (onLinkChanged != nullptr)
            onLinkChanged (linkEnabled);
        // Clearing the part makes the following mouseDrag() return at once and mouseUp() send no
        // gesture.
        activePart = RailPart::none;
        return;
    }

    if (activePart == RailPart::preview)
    {
        // begin goes out with the old position before the jump to the pointer, so a listener can
        // note the value to return to.
        if (onPreviewChanged != nullptr)
            onPreviewChanged (previewPosition, ChangeGesture::begin);
        movePreviewTo (pressFraction);
    }

    updateCursor();
    repaint();
}

void ForgeZDomainRail::mouseDrag (const juce::MouseEvent& e)
{
    if (activePart == RailPart::none || activePart == RailPart::linkButton)
        return;

    auto f = fractionForX (e.position.x);

    if (activePart == RailPart::preview)
    {
        movePreviewTo (f);
        // The preview returns before the Shift test, so it follows the pointer at full speed in
        // either case.
        return;
    }

    // For a bracket, the travel since the press is scaled and added to the bracket's own value:
    // pressed at 0.41 with the bracket at 0.4, a drag to 0.61 gives 0.44. The result can leave
    // 0..1, which is why the branches below clamp it.
    if (e.mods.isShiftDown())
        f = pressValue + (f - pressFraction) * kFineDragScale;

    if (activePart == RailPart::startBracket)
    {
        // The start stops at the end bracket and never passes it, so the two cannot swap roles
        // during a drag.
        zStart = f < 0.0f ? 0.0f : juce::jmin (zEnd, f);
    }
    else if (activePart == RailPart::endBracket)
    {
        zEnd = f < zStart ? zStart : juce::jmin (1.0f, f);
    }
    else
    {
        // The window keeps its width: the far end pushes the near one back at 0 and 1.
        const auto d = f - pressFraction;
        // The range 0.2..0.5 grabbed at 0.3 and dragged to 0 becomes -0.1..0.2 and is pushed back
        // to 0..0.3; dragged to 1 it becomes 0.9..1.2 and then 0.7..1.
        auto s = pressStart + d, en = pressEnd + d;
        if (s < 0.0f)
        {
            en -= s;
            s = 0.0f;
        }
        if (en > 1.0f)
        {
            s -= en - 1.0f;
            en = 1.0f;
        }
        if (pressEnd - pressStart <= 0.0f)
            s = en = clampUnit (s);
        zStart = clampUnit (s);
        // The jmax keeps the order of the ends even when rounding leaves en a hair below s.
        zEnd = juce::jmax (zStart, juce::jmin (1.0f, en));
    }

    // Set by dragging alone, so a press and release on a bracket without movement commits nothing.
    rangeChangedInDrag = true;
    repaint();
    if (onRangeChanged != nullptr)
        onRangeChanged (zStart, zEnd, ChangeGesture::rangeDrag);
}

// Closes what the press opened. The preview's end is sent even when the cursor did not move,
// because its begin was; a range drag closes with one commit of the final ends.
void ForgeZDomainRail::mouseUp (const juce::MouseEvent&)
{
    if (activePart == RailPart::preview && onPreviewChanged != nullptr)
        onPreviewChanged (previewPosition, ChangeGesture::end);
    if (rangeChangedInDrag && onRangeChanged != nullptr)
        onRangeChanged (zStart, zEnd, ChangeGesture::commit);
    activePart = RailPart::none;
    rangeChangedInDrag = false;
    updateCursor();
    repaint();
}

// Resets the range to the full 0..1 and commits it at once, with no drag before it. The cursor
// keeps its fraction, so its Z value may change.
void ForgeZDomainRail::mouseDoubleClick (const juce::MouseEvent& e)
{
    // Two quick clicks on the link button are just two toggles and must not reset the range.
    if (linkButtonArea.contains (e.position))
        return;
    zStart = 0.0f;
    zEnd = 1.0f;
    // Keeps a release from committing the range a second time.
    rangeChangedInDrag = false;
    repaint();
    if (onRangeChanged != nullptr)
        onRangeChanged (0.0f, 1.0f, ChangeGesture::commit);
}

void ForgeZDomainRail::updateCursor()
{
    // The pressed part takes precedence, so the pointer's shape holds while a drag strays over
    // other parts. getTooltip() follows the same rule.
    const auto part = activePart != RailPart::none ? activePart : hoverPart;
    switch (part)
    {
        case RailPart::startBracket:
        case RailPart::endBracket:
            setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
            break;
        case RailPart::window:
            setMouseCursor (juce::MouseCursor::DraggingHandCursor);
            break;
        case RailPart::preview:
        case RailPart::linkButton:
            setMouseCursor (juce::MouseCursor::PointingHandCursor);
            break;
        case RailPart::none:
            setMouseCursor (juce::MouseCursor::NormalCursor);
            break;
    }
}

juce::String ForgeZDomainRail::getTooltip()
{
    switch (activePart != RailPart::none ? activePart : hoverPart)
    {
        case RailPart::startBracket:
            return "Sets the beginning of the procedural Z range baked into the wavetable.";
        case RailPart::endBracket:
            return "Sets the end of the procedural Z range baked into the wavetable.";
        case RailPart::window:
            return "Option-drag moves the selected Z domain window while preserving its width.";
        case RailPart::preview:
            return "Scrubs the selected Z domain for visual and audible preview.";
        case RailPart::linkButton:
            return "When enabled, moving the Z preview cursor also moves the selected oscillator WT INDEX.";
        case RailPart::none:
            break;
    }
    return "Z DOMAIN selects the procedural Z range baked into the wavetable. Drag the diamond or rail to preview. Drag the end brackets to "
           "limit the bake range.";
}

//==============================================================================
void ForgeZDomainRail::paint (juce::Graphics& g)
{
    const auto width = (float) getWidth(), height = (float) getHeight();
    // Below this size nothing at all is drawn.
    if (width < 120.0f || height < 20.0f)
        return;

    const RailColours colours (palette);
    const auto& rail = railArea;

    // Texts keep 4.5:1 on what they sit on (the page's background, the button, the pill).
    const auto ground = palette.surface.background;
    g.setColour (readableOn (scaled (colours.label, 0.96f), ground));
    g.setFont (ombrix::makeRajdhaniFontKerned (14.0f, juce::Font::bold, 0.055f));
    drawText (g, "Z DOMAIN", labelArea, juce::Justification::centredLeft);
    g.setColour (readableOn (colours.readout, ground));
    g.setFont (ombrix::makeRajdhaniFontKerned (12.8f, juce::Font::plain, 0.025f));
    drawText (g, formatZPercent (zStart), startReadoutArea, juce::Justification::centred);
    drawText (g, formatZPercent (zEnd), endReadoutArea, juce::Justification::centred);

    // Track in its well.
    const auto inset = juce::jmax ((rail.getHeight() - 11.0f) * 0.5f, 0.0f);
    const juce::Rectangle<float> track { rail.getX(), rail.getY() + inset, juce::jmax (rail.getWidth(), 0.0f),
                                         juce::jmax (rail.getHeight() - 2.0f * inset, 0.0f) };
    const auto well = track.expanded (1.0f, 2.0f);
    g.setColour (colours.shadow);
    g.fillRoundedRectangle (well.translated (0.0f, colours.pick (1.4f, 1.0f)), well.getHeight() * 0.5f);
    g.setColour (colours.well);
    g.fillRoundedRectangle (well, well.getHeight() * 0.5f);
    g.setColour (scaled (colours.line, colours.pick (0.5f, 0.62f)));
    g.drawRoundedRectangle (well, well.getHeight() * 0.5f, 0.85f);
    g.setColour (colours.track);
    g.fillRoundedRectangle (track, track.getHeight() * 0.5f);
    g.setColour (colours.trackHighlight);
    g.drawLine (track.getX() + 4.0f, track.getY() + 2.0f, track.getRight() - 4.0f, track.getY() + 2.0f, 0.75f);
    g.setColour (scaled (colours.line, colours.pick (0.62f, 0.82f)));
    g.drawRoundedRectangle (track, track.getHeight() * 0.5f, 0.95f);

    // The range band, at least 4 px wide so a narrow range stays visible.
    const auto lo = juce::jmin (xForValue (zStart), xForValue (zEnd)), hi = juce::jmax (xForValue (zStart), xForValue (zEnd));
    auto bandLeft = lo, bandRight = hi;
    if (hi - lo < 4.0f)
    {
        const auto mid = (lo + hi) * 0.5f;
        bandLeft = juce::jlimit (rail.getX(), rail.getRight(), mid - 2.0f);
        bandRight = juce::jlimit (rail.getX(), rail.getRight(), mid + 2.0f);
    }
    const auto band = juce::Rectangle<float> (bandLeft, track.getY() + 2.0f, juce::jmax (bandRight - bandLeft, 4.0f),
                                              juce::jmax (track.getHeight() - 4.0f, 0.0f))
                          .getIntersection (track);
    if (isHot (RailPart::window))
    {
        g.setColour (colours.bandGlow);
        g.fillRoundedRectangle (band.expanded (1.2f, 2.6f), band.getHeight() * 0.5f + 2.4f);
    }
    g.setColour (colours.bandFill);
    g.fillRoundedRectangle (band, band.getHeight() * 0.5f);
    g.setColour (colours.bandCentre);
    g.drawLine (band.getX() + 2.0f, band.getCentreY(), band.getRight() - 2.0f, band.getCentreY(), 1.25f);
    g.setColour (scaled (colours.accent, colours.pick (0.3f, 0.36f)));
    g.drawLine (band.getX() + 3.0f, band.getY() + 1.0f, band.getRight() - 3.0f, band.getY() + 1.0f, 0.72f);

    g.setColour (scaled (colours.line, colours.pick (0.18f, 0.22f)));
    for (int i = 1; i <= 3; ++i)
    {
        // The ticks mark 25, 50 and 75% of the whole rail, not of the selected range.
        const auto x = track.getX() + (float) i * track.getWidth() / 4.0f;
        g.drawLine (x, track.getCentreY() - 2.0f, x, track.getCentreY() + 2.0f, 0.7f);
    }

    // The brackets stand at the true ends lo and hi, not at the edges of a widened band. The
    // cursor is drawn after them so that it stays visible where they overlap.
    drawBracket (g, colours, rail, width, height, lo, true, isHot (RailPart::startBracket));
    drawBracket (g, colours, rail, width, height, hi, false, isHot (RailPart::endBracket));
    drawPreviewCursor (g, colours, palette, rail, xForValue (previewValue()), isHot (RailPart::preview));

    // LINK WT.
    const auto linkHot = isHot (RailPart::linkButton);
    const juce::Rectangle<float> button { linkButtonArea.getX() + 1.0f, linkButtonArea.getY() + 4.0f,
                                          juce::jmax (linkButtonArea.getWidth() - 2.0f, 0.0f),
                                          juce::jmax (linkButtonArea.getHeight() - 8.0f, 0.0f) };
    g.setColour (scaled (palette.surface.shade, colours.pick (0.75f, 0.6f)));
    g.fillRoundedRectangle (button.translated (0.0f, colours.pick (1.0f, 0.7f)), 5.0f);
    const auto buttonFill = linkEnabled ? scaled (colours.accent, linkHot ? colours.pick (0.32f, 0.28f) : colours.pick (0.25f, 0.22f))
                                        : scaled (palette.surface.shadow, colours.pick (0.42f, 0.58f));
    g.setColour (buttonFill);
    g.fillRoundedRectangle (button, 5.0f);
    g.setColour (linkEnabled ? scaled (colours.accent, linkHot ? 0.92f : 0.74f) : scaled (colours.line, linkHot ? 0.86f : 0.64f));
    g.drawRoundedRectangle (button, 5.0f, linkHot ? 1.25f : 0.95f);

    const auto lampSpace = juce::jmin (button.getWidth(), 14.0f);
    // Centres the 6 px lamp in the last 14 px of the button: in a button 70 px wide it covers 60
    // to 66.
    const juce::Rectangle<float> lamp { button.getX() + button.getWidth() - lampSpace + (lampSpace - 6.0f) * 0.5f,
                                        button.getY() + (button.getHeight() - 6.0f) * 0.5f, 6.0f, 6.0f };
    // The button's fill is translucent, so contrast is measured against the fill laid over the
    // page's background.
    g.setColour (readableOn (linkEnabled ? colours.label : colours.linkOffText, ground.overlaidWith (buttonFill)));
    g.setFont (ombrix::makeRajdhaniFontKerned (12.4f, juce::Font::bold, 0.045f));
    drawText (g, "LINK WT",
              { button.getX() + 6.0f, button.getY(), juce::jmax (button.getWidth() - lampSpace - 12.0f, 0.0f), button.getHeight() },
              juce::Justification::centredLeft);
    g.setColour (linkEnabled ? scaled (colours.accent, 0.22f) : scaled (colours.line, 0.12f));
    // Clipped so the halo stays inside the button.
    g.fillEllipse (lamp.expanded (1.0f).getIntersection (linkButtonArea.reduced (4.0f)));
    g.setColour (linkEnabled ? colours.cursor : scaled (colours.line, 0.35f));
    g.fillEllipse (lamp);
    g.setColour (linkEnabled ? scaled (colours.label, 0.82f) : scaled (colours.line, 0.46f));
    g.drawEllipse (lamp, 0.75f);

    // The value being dragged, over the rail.
    if (activePart == RailPart::startBracket || activePart == RailPart::endBracket || activePart == RailPart::preview)
    {
        const auto preview = activePart == RailPart::preview;
        const auto value = preview ? previewValue() : (activePart == RailPart::startBracket ? zStart : zEnd);
        // The preview is given as a percentage of the range, a bracket as its Z value. In the
        // range 0.2..0.8 a cursor at Z 0.35 reads "Preview 25%", though the pill is placed at 0.35
        // on the rail.
        const auto text = preview ? "Preview " + formatZPercent (previewPosition) : "Z " + juce::String (value, 3);
        const auto font = ombrix::makeRajdhaniFont (11.5f, juce::Font::bold);
        const auto pillWidth = juce::jlimit (42.0f, 64.0f, font.getStringWidthFloat (text) + 14.0f);
        const auto x = xForValue (value);
        // At the component's edges the pill is cut short, not shifted, so it stays aligned with
        // the value it names.
        const auto left = juce::jmax (1.0f, x - pillWidth * 0.5f);
        const auto right = juce::jmin (width - 1.0f, x - pillWidth * 0.5f + pillWidth);
        const juce::Rectangle<float> pill { left, 1.0f, juce::jmax (0.0f, right - left), juce::jmax (0.0f, juce::jmin (height - 1.0f, 16.0f) - 1.0f) };
        const auto pillFill = scaled (palette.surface.panelRaised, 0.96f);
        g.setColour (pillFill);
        g.fillRoundedRectangle (pill, 4.0f);
        g.setColour (scaled (colours.line, 0.82f));
        g.drawRoundedRectangle (pill, 4.0f, 1.0f);
        g.setColour (readableOn (colours.label, ground.overlaidWith (pillFill)));
        g.setFont (font);
        drawText (g, text, pill, juce::Justification::centred);
    }
}
} // namespace OMBRIX::UI
