/*
 * Turns mouse input on a round orb into a menu, a value edit on the ring or a drag and drop that
 * carries the source id. mouseDown picks one by button and position and sets at most one of
 * ringDragActive and dragArmed; mouseDrag acts on that flag and mouseUp clears both. Ring edits
 * reach the subclass as beginValueGesture, applyValue, endValueGesture, while setDisplayedValue
 * keeps the copy that paint draws. Painting and hit testing share getOrbSquare and getCoreSquare,
 * so what is drawn and what reacts stay aligned.
 */
#include "ui/modulation/SourceOrb.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/Fonts.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

namespace OMBRIX::UI
{
namespace
{
// A menu that is empty or holds only separators counts as none, so a right click on an orb whose
// subclass adds no items opens nothing.
bool hasRealItem (const juce::PopupMenu& menu)
{
    for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        if (! it.getItem().isSeparator)
            return true;

    return false;
}
} // namespace

SourceOrb::SourceOrb (juce::AudioProcessorValueTreeState& parameterState, int index, juce::Colour orbColour,
                      const juce::String& fullLabel, bool isInteractive)
    : apvts (parameterState), sourceIndex (index), colour (orbColour), label (fullLabel), interactive (isInteractive)
{
    setSize (kDefaultSize, kDefaultSize);
    setRepaintsOnMouseActivity (true);
    setTooltip (label + ": drag onto a knob or a destination to modulate it from this source."
                + (interactive ? " Drag the ring to change its rate or time; right-click for its menu." : ""));
}

SourceOrb::~SourceOrb() = default;

// The largest centred square less 3 px a side, which leaves room for the halo that paint draws up
// to 2.5 px outside it. A 32 px orb gives a 26 px square at (3, 3); jmax keeps a tiny orb from
// going negative.
juce::Rectangle<float> SourceOrb::getOrbSquare() const noexcept
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto s = juce::jmin (w, h);
    const auto c = juce::jmax (s - 6.0f, 0.0f);
    return { (w - s) / 2.0f + 3.0f, (h - s) / 2.0f + 3.0f, c, c };
}

// The middle 56% of the orb square, with 22% left on each side for the ring: 26 px gives a core
// 14.56 px wide, 5.72 px in.
juce::Rectangle<float> SourceOrb::getCoreSquare() const noexcept
{
    const auto orb = getOrbSquare();
    const auto c = orb.getWidth();
    return { orb.getX() + 0.22f * c, orb.getY() + 0.22f * c, 0.56f * c, 0.56f * c };
}

juce::PopupMenu SourceOrb::buildMenu()
{
    juce::PopupMenu menu;
    populateMenu (menu);
    return menu;
}

void SourceOrb::chooseMenuItem (int itemId)
{
    if (itemId != 0)
        handleMenuResult (itemId);
}

// Changes the picture only; a caller that means to edit the source must also call applyValue.
void SourceOrb::setDisplayedValue (float newValue)
{
    value = juce::jlimit (0.0f, 1.0f, newValue);
    repaint();
}

// The begin and end calls let a host record the write as one complete edit. Don't wrap it in
// another gesture on the same parameter.
void SourceOrb::writeInGesture (juce::RangedAudioParameter& parameter, float normalisedValue)
{
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (normalisedValue);
    parameter.endChangeGesture();
}

//==============================================================================
void SourceOrb::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    repaint();
}

void SourceOrb::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    repaint();
}

void SourceOrb::mouseDown (const juce::MouseEvent& e)
{
    // Drags are measured from these two values, so they are taken before any branch can return.
    mouseDownPosition = e.position;
    valueAtMouseDown = value;
    ringDragActive = false;
    dragArmed = false;

    // This branch leaves both flags cleared, so moving the mouse after a right click neither edits
    // nor drags.
    if (e.mods.isPopupMenu())
    {
        auto menu = buildMenu();
        if (hasRealItem (menu))
        {
            // JUCE dismisses a menu whose target is deleted with id 0, and the safe
            // pointer keeps a late result from reaching a deleted orb.
            menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (this),
                                [safeThis = juce::Component::SafePointer<SourceOrb> (this)] (int result)
                                {
                                    if (safeThis != nullptr)
                                        safeThis->chooseMenuItem (result);
                                });
        }
        return;
    }

    const auto inCore = getCoreSquare().contains (e.position);
    // Squares are tested, not circles: on a 32 px orb the corner point (5, 5) lies outside the
    // round ring but still starts a value drag.
    if (interactive && getOrbSquare().contains (e.position) && ! inCore)
    {
        ringDragActive = true;
        beginValueGesture();
        return;
    }

    dragArmed = inCore;
}

void SourceOrb::mouseDrag (const juce::MouseEvent& e)
{
    if (dragArmed)
    {
        if (e.getDistanceFromDragStart() > kDragThreshold)
        {
            // Disarmed before the container is looked up, so one press starts at most one drag and
            // later moves do nothing.
            dragArmed = false;
            if (auto* container = juce::DragAndDropContainer::findParentDragContainerFor (this))
                container->startDragging (juce::var (sourceIndex), this);
        }
        return;
    }

    if (interactive && ringDragActive)
    {
        // Measured from the press and not from the last event, so returning to the start restores
        // the old value. From 0.5, 45 px up gives 45 / 180 + 0.5 = 0.75, and 120 px up is held at
        // 1.
        const auto v = juce::jlimit (0.0f, 1.0f, (mouseDownPosition.y - e.position.y) / kRingDragSpan + valueAtMouseDown);
        applyValue (v);
        setDisplayedValue (v);
    }
}

void SourceOrb::mouseUp (const juce::MouseEvent&)
{
    // Closes what mouseDown opened, even when the pointer did not move in between.
    if (ringDragActive)
        endValueGesture();

    ringDragActive = false;
    dragArmed = false;
}

void SourceOrb::mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel)
{
    if (! interactive || ! getOrbSquare().contains (e.position))
        return;

    // The whole orb square reacts, core included. Each wheel event is a complete edit of its own:
    // a deltaY of 0.5 moves the value by 0.04.
    const auto v = juce::jlimit (0.0f, 1.0f, value + kWheelStep * wheel.deltaY);
    beginValueGesture();
    applyValue (v);
    setDisplayedValue (v);
    endValueGesture();
}

//==============================================================================
juce::Colour SourceOrb::backgroundReference() const
{
    // Starts at the parent and takes the first ancestor with a CustomLookAndFeel, passing over
    // looks of other types on the way; without one the orb's own look decides.
    for (auto* p = getParentComponent(); p != nullptr; p = p->getParentComponent())
        if (auto* look = dynamic_cast<CustomLookAndFeel*> (&p->getLookAndFeel()))
            return look->findColour (juce::ResizableWindow::backgroundColourId);

    return getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
}

void SourceOrb::paint (juce::Graphics& g)
{
    const auto orb = getOrbSquare();
    const auto core = getCoreSquare();
    const auto c = orb.getWidth();
    const auto bg = backgroundReference();

    g.setColour (bg.darker (0.88f));
    g.fillEllipse (orb.expanded (hovered ? 2.5f : 1.5f));

    g.setColour (colour.withAlpha (hovered ? 0.34f : 0.22f));
    g.fillEllipse (orb);

    const auto t = juce::jmax (0.14f * c, 2.0f);
    g.setColour (colour.withAlpha (interactive ? 0.42f : 0.78f));
    g.drawEllipse (orb.reduced (t / 2.0f), t);

    if (interactive)
    {
        juce::Path arc;
        // JUCE measures arc angles clockwise from the top, so the arc starts at nine o'clock: 0.25
        // ends at the top, 0.5 at three o'clock, and 1 closes the circle.
        arc.addCentredArc (orb.getCentreX(), orb.getCentreY(), c / 2.0f, c / 2.0f, 0.0f,
                           -juce::MathConstants<float>::halfPi,
                           value * juce::MathConstants<float>::twoPi - juce::MathConstants<float>::halfPi, true);
        g.setColour (hovered ? colour.withAlpha (1.0f) : colour.withAlpha ((juce::uint8) 230));
        g.strokePath (arc, juce::PathStrokeType (t, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    const auto coreGround = bg.brighter (hovered ? 0.095f : 0.055f);
    g.setColour (coreGround);
    g.fillEllipse (core);
    g.setColour (colour.withAlpha (hovered ? 0.46f : 0.25f));
    g.drawEllipse (core.reduced (0.5f), 1.0f);

    const auto& text = shortLabel.isNotEmpty() ? shortLabel : label;
    const auto length = text.length();
    const auto height = length <= 1 ? 10.0f : 9.0f; // three letters were 8 px: below what reads
    g.setFont (ombrix::makeRajdhaniFont (height, juce::Font::bold));
    // White on a dark skin's core; on a light skin's pale core, the nearest grey that reads.
    g.setColour (readableOn (juce::Colour (0xfff5f5f5).withAlpha (hovered ? (juce::uint8) 255 : (juce::uint8) 230), coreGround));
    g.drawFittedText (text, core.toNearestInt().reduced (1), juce::Justification::centred, 1);
}
} // namespace OMBRIX::UI
