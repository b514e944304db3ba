/*
 * Draws a horizontal bar for a strength value and turns mouse input into new values. Dragging,
 * wheeling and double-clicking all end in setValueAndNotify, which limits the value, stores it,
 * repaints and then tells the owner; setValue is the silent way in for the owner. Painting derives
 * the fill, the mark at 1 and the handle from the stored value alone, so the picture follows as
 * soon as a repaint runs.
 */
#include "ui/korrin/KorrinStrengthBar.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/korrin/KorrinFormats.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"

#include <cmath>

namespace ombrix::korrin
{
namespace
{
double limited (double v)
{
    // NaN and infinities fail isfinite and give 0, as negatives do; 2.7 gives 2.
    return std::isfinite (v) && v > 0.0 ? juce::jmin (v, 2.0) : 0.0;
}
double hundredths (double v)
{
    return std::round (v * 100.0) / 100.0;
}
} // namespace

KorrinStrengthBar::KorrinStrengthBar()
{
    setTitle ("Strength");
    setMouseCursor (juce::MouseCursor::LeftRightResizeCursor);
    setWantsKeyboardFocus (false);
}

void KorrinStrengthBar::setValue (double newValue)
{
    newValue = limited (newValue);
    // Differences this small count as no change, so an owner that writes back the value it was
    // just given causes no repaint.
    if (std::abs (newValue - value) <= 1e-9)
        return;
    value = newValue;
    setDescription (formatKorrinStrength (value));
    repaint();
}

void KorrinStrengthBar::setValueAndNotify (double newValue)
{
    newValue = limited (newValue);
    if (std::abs (newValue - value) < 1e-9)
        return;
    // The value is stored before onChange runs, so a callback that reads getValue or calls
    // setValue with the same number finds the bar already up to date.
    value = newValue;
    setDescription (formatKorrinStrength (value));
    repaint();
    if (onChange)
        onChange (value);
}

void KorrinStrengthBar::paint (juce::Graphics& g)
{
    const auto w = (float) getWidth();
    const auto k = isEnabled() ? 1.0f : 0.42f;
    // Each size is held at 0 or more, so a bar too small for its caption gives empty rectangles
    // rather than negative ones.
    const auto b = juce::jmax ((float) getHeight() - 1.0f, 0.0f), ch = juce::jmin (b, 12.0f), e = juce::jmax (w - 1.0f, 0.0f);
    const auto primary = korrinPrimaryText(), secondary = korrinSecondaryText();

    g.setFont (ombrix::makeRajdhaniFont (9.0f, juce::Font::bold));
    // The caption lies on the overlay's body; disabled, it still reads at 3:1.
    const auto& surface = OMBRIX::UI::skinPaletteFor (this).surface;
    auto caption = secondary.withAlpha (0.92f * k);
    for (int pass = 0; pass < 2; ++pass) // a shade found for one ground may lose another
        for (const auto ground : { surface.panel.darker (0.25f), surface.backgroundDeep, surface.backgroundDeep.darker (0.4f) })
            caption = OMBRIX::UI::readableOn (caption, ground, isEnabled() ? OMBRIX::UI::kReadableContrast : OMBRIX::UI::kLargeTextContrast);
    g.setColour (caption);
    g.drawText ("STRENGTH", juce::Rectangle<float> (2.5f, 0.5f, juce::jmax (e - 4.0f, 0.0f), ch), juce::Justification::centredLeft, false);

    const juce::Rectangle<float> track (0.5f, ch + 1.5f, e, juce::jmax (b - ch - 2.0f, 0.0f));
    OMBRIX::UI::drawChromePanel (g, track, korrinAccent(), hovered || dragging, 5.0f);
    const auto ti = ch + 4.5f, ih = juce::jmax (track.getHeight() - 6.0f, 0.0f), iw = juce::jmax (e - 6.0f, 0.0f);
    // Maps 0..2 onto the track with 3.5 px left at each end: at a width of 207, value 0 lies at
    // 3.5, 1 at 103.5 and 2 at 203.5.
    const auto px = (w - 7.0f) * (float) value / 2.0f + 3.5f;
    if (value > 0.0)
    {
        const juce::Rectangle<float> fill (juce::jmin (px, 3.5f), ti, juce::jmax (px - 3.5f, 0.0f), ih);
        g.setGradientFill (juce::ColourGradient (korrinAccent().withAlpha (0.62f * k), fill.getX(), fill.getCentreY(),
                                                 korrinLightAccent().withAlpha (0.3f * k), fill.getRight(), fill.getCentreY(), false));
        g.fillRoundedRectangle (fill, 3.0f);
    }
    const auto x1 = (w - 7.0f) / 2.0f + 3.5f;
    g.setColour (secondary.withAlpha (0.55f * k));
    g.drawLine (x1, ti + 1.0f, x1, ti + ih - 1.0f, 1.0f);
    g.setColour ((value > 0.0 ? juce::Colour (0xffc69eff) : primary).withAlpha (0.9f * k));
    // The handle's centre is kept inside the track: at a width of 207 it stays within 4.5..202.5,
    // so it does not stick out at 0 or 2. The inner jmax keeps the limits in order when the bar is
    // very narrow.
    g.fillRoundedRectangle (juce::jlimit (4.5f, juce::jmax (4.5f, iw + 2.5f), px) - 1.0f, ti - 1.0f, 2.0f, ih + 2.0f, 1.0f);
    g.setFont (ombrix::makeRajdhaniFont (12.5f, juce::Font::bold));
    // The value lies on the track's chrome, which is dark on every skin.
    g.setColour (OMBRIX::UI::readableOnChromePanel (primary.withAlpha (0.95f * k), OMBRIX::UI::controlTextContrast (isEnabled())));
    g.drawText (formatKorrinStrength (value), juce::Rectangle<float> (9.5f, ti, juce::jmax (iw - 12.0f, 0.0f), ih),
                juce::Justification::centredRight, false);
}

void KorrinStrengthBar::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void KorrinStrengthBar::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void KorrinStrengthBar::mouseDown (const juce::MouseEvent& e)
{
    if (! isEnabled())
        return;
    // The drag is measured from the value and position at the press, not from the last move, so
    // rounding and the snap to 1 do not add up along the way.
    dragStartValue = value;
    dragging = true;
    dragStartX = e.position.x;
    repaint();
}

void KorrinStrengthBar::mouseDrag (const juce::MouseEvent& e)
{
    // A press on a disabled bar never sets dragging, so its drag ends here.
    if (! dragging)
        return;
    const auto span = juce::jmax ((float) getWidth() - 7.0f, 40.0f);
    const bool fine = e.mods.isShiftDown();
    // At a width of 207 the span is 200 px, so 50 px add 0.5, or 0.1 with Shift. The span is at
    // least 40 px, which keeps a tiny bar from racing through its range.
    auto v = limited (dragStartValue + (e.position.x - dragStartX) / span * (fine ? 0.4 : 2.0));
    if (! fine && std::abs (v - 1.0) <= 0.04)
        v = 1.0;
    setValueAndNotify (hundredths (v));
}

void KorrinStrengthBar::mouseUp (const juce::MouseEvent&)
{
    dragging = false;
    repaint();
}

void KorrinStrengthBar::mouseDoubleClick (const juce::MouseEvent&)
{
    if (isEnabled())
        setValueAndNotify (0.0);
}

void KorrinStrengthBar::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    // The axis that moved more decides. Horizontal movement is negated, so a positive deltaX
    // lowers the value.
    const auto d = std::abs (wheel.deltaY) >= std::abs (wheel.deltaX) ? wheel.deltaY : -wheel.deltaX;
    if (! isEnabled() || d == 0.0f)
        return;
    const auto step = (e.mods.isShiftDown() ? 0.01 : 0.05) * (d > 0.0f ? 1.0 : -1.0);
    // Only the direction counts, not how far the wheel turned. From 1.98 a plain step gives 2.03,
    // which is then limited to 2; there is no snap to 1 here.
    setValueAndNotify (limited (hundredths (value + step)));
}
} // namespace ombrix::korrin
