/*
 * Draws a catalogue card and turns mouse events on it into either a click or the start of a drag.
 * The area methods give the text and badge their places, and paint uses them in two separate
 * branches, one for the light skin with bayColours and one for the dark with colours from the look
 * and feel. Selection and dimming come from the public state fields at each paint, so whoever
 * changes those fields must also ask for a repaint. A press records pressPoint and clears
 * dragging, which the drag and release handlers then rely on.
 */
#include "ui/fx/FXBayCard.h"

#include "ui/common/ColourHelpers.h"

namespace Vavavovuz
{
namespace
{
// In pixels of the top-level component, as toTopLevel gives them.
constexpr int kDragThreshold = 4;
} // namespace

FXBayCard::FXBayCard (int type, juce::String t, juce::String s, juce::Colour a)
    : uiType (type), title (std::move (t)), subtitle (std::move (s)), accent (a)
{
    setInterceptsMouseClicks (true, false);
}

// The text starts 8 px after the accent bar, so it shifts by 1 px when the card is selected. An
// unselected card of 200 x 50 gives x 12, y 8, width 176 and height 18. The clamps keep the size
// from going negative on a tiny card.
juce::Rectangle<int> FXBayCard::titleArea() const
{
    const int bar = isSelected() ? 5 : 4;
    return { bar + 8, 8, juce::jmax (getWidth() - 2 * (bar + 8), 0), juce::jmin (juce::jmax (getHeight() - 16, 0), 18) };
}

// Takes the height the title leaves between the 8 px margins: 34 - 18 = 16 px on a card 50 px
// high, and nothing once the card is 34 px high or less.
juce::Rectangle<int> FXBayCard::categoryArea() const
{
    const auto t = titleArea();
    return { t.getX(), 8 + t.getHeight(), t.getWidth(), juce::jmax (getHeight() - 16, 0) - t.getHeight() };
}

juce::Rectangle<int> FXBayCard::badgeArea() const
{
    return { getWidth() - 22, 4, 18, 18 };
}

// Climbs parent by parent to the outermost component and rounds only at the end. Distances
// measured there stay true if the card itself moves under the pointer, as it would inside a
// scrolled container.
juce::Point<int> FXBayCard::toTopLevel (juce::Point<float> local) const
{
    auto p = local;
    for (const auto* c = static_cast<const juce::Component*> (this); c->getParentComponent() != nullptr; c = c->getParentComponent())
        p = c->getParentComponent()->getLocalPoint (c, p);
    return p.roundToInt();
}

void FXBayCard::mouseDown (const juce::MouseEvent& e)
{
    pressPoint = toTopLevel (e.mouseDownPosition);
    dragging = false;
}

void FXBayCard::mouseDrag (const juce::MouseEvent& e)
{
    // One press starts at most one drag. Without a handler, dragging stays false.
    if (! onDragStart || dragging)
        return;
    // The distance is cut to a whole number: a move of (3, 3) is 4.24, becomes 4 and starts the
    // drag, while (3, 2) is 3.6, becomes 3 and does not.
    if ((int) toTopLevel (e.position).getDistanceFrom (pressPoint) >= kDragThreshold)
    {
        // Set before the handler runs, so drag events that arrive during or after it cannot start
        // another.
        dragging = true;
        onDragStart (e);
    }
}

void FXBayCard::mouseUp (const juce::MouseEvent& e)
{
    // JUCE's own drag test is needed as well as the flag, which is not set when no drag handler is
    // installed; a drag across such a card is still not a click.
    if (! dragging && onClick && ! e.mouseWasDraggedSinceMouseDown())
        onClick (e);
}

void FXBayCard::paintIcon (juce::Graphics& g, juce::Colour colour) const
{
    const bool selected = isSelected();
    // The icon's box ends 10 px from the right edge and shrinks with a card too narrow for it. On
    // a card 200 px wide the plus has a box of 18 px from x 172 to 190.
    const float s = (float) juce::jmin (juce::jmax (getWidth() - 20, 0), selected ? 20 : 18);
    const float x0 = (float) juce::jmax (getWidth() - 20, 0) - s + 10.0f;
    const float cx = x0 + s / 2.0f;
    const float cy = (float) (juce::jmax (getHeight() - 20, 0) / 2) + 10.0f;
    g.setColour (colour);
    if (selected)
    {
        // A shaft and a separate chevron pointing left; the plus below is two crossed bars of 10 x
        // 2 px.
        juce::Path arrow;
        arrow.startNewSubPath (x0 + s - 1.8f, cy);
        arrow.lineTo (x0 + 7.0f, cy);
        arrow.startNewSubPath (x0 + 6.2f, cy - 4.4f);
        arrow.lineTo (x0 + 1.8f, cy);
        arrow.lineTo (x0 + 6.2f, cy + 4.4f);
        g.strokePath (arrow, juce::PathStrokeType (1.85f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        return;
    }
    g.fillRect (juce::Rectangle<float> (cx - 5.0f, cy - 1.0f, 10.0f, 2.0f));
    g.fillRect (juce::Rectangle<float> (cx - 1.0f, cy - 5.0f, 2.0f, 10.0f));
}

void FXBayCard::paintBadge (juce::Graphics& g, juce::Colour fill, juce::Colour text) const
{
    if (instanceCount <= 0)
        return;
    g.setColour (fill);
    g.fillEllipse (badgeArea().toFloat());
    g.setColour (text);
    g.setFont (juce::Font (11.0f, juce::Font::bold));
    g.drawText (juce::String (instanceCount), badgeArea(), juce::Justification::centred, false);
}

void FXBayCard::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();
    const float W = bounds.getWidth(), H = bounds.getHeight();
    // Both can be true at once: a disabled card of the focused type is selected and dimmed. Where
    // a colour or alpha tests both, the order of the tests decides which look wins.
    const bool selected = isSelected(), dimmed = isDimmed();
    const int bar = selected ? 5 : 4;
    const bool over = isMouseOver(), down = isMouseButtonDown();

    if (lightSkin)
    {
        // The light skin. Layers go on from the bottom up: gradient, accent bar, sheen, hover
        // tint, border, text, icon and badge, so moving a step changes what covers what.
        auto top = bayColours.top().brighter (selected ? 0.06f : 0.025f);
        auto bottom = bayColours.base();
        if (dimmed)
        {
            top = top.interpolatedWith (bayColours.base(), 0.28f);
            bottom = bayColours.base().interpolatedWith (bayColours.base().darker (0.03f), 0.2f);
        }
        g.setGradientFill (juce::ColourGradient::vertical (top, 0.0f, bottom, H));
        g.fillRoundedRectangle (bounds, 6.0f);
        const auto barColour = accent.withMultipliedAlpha (dimmed ? 0.62f : 1.0f);
        g.setColour (barColour);
        g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) bar, H));
        g.setColour (juce::Colours::white.withAlpha (selected ? 0.34f : 0.22f));
        g.fillRoundedRectangle ({ 1.0f, 1.0f, juce::jmax (W - 2.0f, 0.0f), juce::jmin (juce::jmax (H - 2.0f, 0.0f), 0.45f * H) }, 5.0f);
        if (over)
        {
            g.setColour (accent.withAlpha (down ? 0.16f : 0.09f));
            g.fillRoundedRectangle (bounds, 6.0f);
        }
        g.setColour (selected ? accent.withAlpha ((juce::uint8) 0xe6) : bayColours.edge().withAlpha (dimmed ? 0.42f : 0.6f));
        g.drawRoundedRectangle ({ 0.5f, 0.5f, juce::jmax (W - 1.0f, 0.0f), juce::jmax (H - 1.0f, 0.0f) }, 6.0f, selected ? 1.5f : 1.0f);
        g.setColour (bayColours.text().withAlpha (dimmed ? 0.7f : 0.92f));
        g.setFont (juce::Font (14.0f, juce::Font::bold));
        g.drawText (title.toUpperCase(), titleArea(), juce::Justification::centredLeft, true);
        if (subtitle.isNotEmpty())
        {
            // A dimmed card's tag reads as a disabled control's, wherever the gradient lies under it.
            const auto sheened = top.overlaidWith (juce::Colours::white.withAlpha (selected ? 0.34f : 0.22f));
            // The text can lie over either end of the gradient or over the sheen, so all three
            // grounds are handed over together.
            g.setColour (OMBRIX::UI::readableOver (bayColours.text().withAlpha (dimmed ? 0.48f : 0.68f), { top, bottom, sheened },
                                                   dimmed ? OMBRIX::UI::kLargeTextContrast : OMBRIX::UI::kReadableContrast));
            g.setFont (juce::Font (11.0f));
            g.drawText (subtitle, categoryArea(), juce::Justification::centredLeft, true);
        }
        paintIcon (g, accent.withAlpha (dimmed ? 0.58f : 0.92f));
        paintBadge (g, barColour, bayColours.base().contrasting (0.85f));
        return;
    }

    // The dark skin derives its shades from the look's window background and label text, so it
    // follows a change of look without colours of its own.
    auto& lf = getLookAndFeel();
    const auto B = lf.findColour (juce::ResizableWindow::backgroundColourId); // black when the look has none
    const auto T = lf.findColour (juce::Label::textColourId);
    auto top = B.brighter (selected ? 0.18f : 0.1f);
    auto bottom = B.darker (selected ? 0.12f : 0.2f);
    if (dimmed)
    {
        top = top.interpolatedWith (B, 0.35f);
        const auto towards = bottom.interpolatedWith (B, 0.35f);
        // Darkens by scaling red, green and blue to 80% while keeping the alpha.
        bottom = juce::Colour::fromFloatRGBA (towards.getFloatRed() * 0.8f, towards.getFloatGreen() * 0.8f, towards.getFloatBlue() * 0.8f,
                                              towards.getFloatAlpha());
    }
    g.setGradientFill (juce::ColourGradient::vertical (top, 0.0f, bottom, H));
    g.fillRoundedRectangle (bounds, 6.0f);
    const auto barColour = accent.withMultipliedAlpha (dimmed ? 0.55f : 1.0f);
    g.setColour (barColour);
    g.fillRect (juce::Rectangle<float> (0.0f, 0.0f, (float) bar, H));
    // The sheen fades out at 40% of the height, y 20 on a card 50 px high, and stays transparent
    // below.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::white.withAlpha (selected ? 0.13f : 0.08f), 0.0f,
                                                       juce::Colours::transparentBlack, 0.4f * H));
    g.fillRoundedRectangle (bounds, 6.0f);
    if (selected)
    {
        g.setColour (accent.withAlpha ((juce::uint8) 0x1a));
        g.fillRoundedRectangle ({ 1.0f, 1.0f, juce::jmax (W - 2.0f, 0.0f), juce::jmax (H - 2.0f, 0.0f) }, 5.0f);
    }
    if (over)
    {
        g.setColour (accent.withAlpha (down ? 0.16f : 0.1f));
        g.fillRoundedRectangle (bounds, 6.0f);
    }
    g.setColour (selected ? accent.brighter (0.18f).withAlpha (0.95f) : B.brighter (0.4f).withAlpha (dimmed ? 0.55f : 0.8f));
    g.drawRoundedRectangle (bounds, 6.0f, selected ? 1.4f : 1.0f);
    if (selected)
        juce::DropShadow (accent.withAlpha ((juce::uint8) 0x38), 10, {}).drawForRectangle (g, getLocalBounds());
    g.setColour (dimmed ? T.brighter (0.2f).withAlpha ((juce::uint8) 0xb8) : T.brighter (selected ? 0.32f : 0.2f));
    g.setFont (juce::Font (14.0f, juce::Font::bold));
    g.drawText (title.toUpperCase(), titleArea(), juce::Justification::centredLeft, true);
    if (subtitle.isNotEmpty())
    {
        // The tag reads wherever the card's gradient lies under it; a dimmed card's as a disabled control's.
        auto tag = T.withAlpha (dimmed ? 0.48f : selected ? 0.82f
                                                          : 0.7f);
        // The colour is carried from one pass to the next, so the second ground adjusts what the
        // first has left.
        for (const auto ground : { top, bottom })
            tag = OMBRIX::UI::readableOn (tag, ground, dimmed ? OMBRIX::UI::kLargeTextContrast : OMBRIX::UI::kReadableContrast);
        g.setColour (tag);
        g.setFont (juce::Font (11.0f));
        g.drawText (subtitle, categoryArea(), juce::Justification::centredLeft, true);
    }
    paintIcon (g, accent.brighter (selected ? 0.7f : 0.5f).withMultipliedAlpha (dimmed ? 0.55f : 1.0f));
    // The count in black on the accent; on a dimmed card's faded accent, the nearest shade that reads, the
    // sheen at the card's top under the badge included.
    const auto sheened = top.overlaidWith (juce::Colours::white.withAlpha (selected ? 0.13f : 0.08f));
    // The badge comes last so that it lies over the border and icon. Its fill is the bar's colour,
    // which is partly transparent on a dimmed card, hence the gradient shades under it are blended
    // in first.
    paintBadge (g, barColour,
                OMBRIX::UI::readableOver (juce::Colours::black,
                                          { top.overlaidWith (barColour), bottom.overlaidWith (barColour), sheened.overlaidWith (barColour) },
                                          dimmed ? OMBRIX::UI::kLargeTextContrast : OMBRIX::UI::kReadableContrast));
}
} // namespace Vavavovuz
