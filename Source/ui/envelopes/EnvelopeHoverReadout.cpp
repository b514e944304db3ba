/*
 * Shows a line of text beside the registered control the mouse is over. A Watch listens to one
 * control and its children and passes mouse events on to showFor and hideFor, which share
 * shownControl and shownText to know whose text is up. The host's timer calls follow, which
 * refreshes or hides the plate when no mouse event arrives.
 */
#include "ui/envelopes/EnvelopeHoverReadout.h"

#include "ui/common/ColourHelpers.h"

namespace OMBRIX::UI
{
namespace
{
constexpr float kFontHeight = 12.0f;
constexpr int kPadding = 6, kHeight = 16, kGap = 2;
} // namespace

struct EnvelopeHoverReadout::Watch : juce::MouseListener
{
    Watch (EnvelopeHoverReadout& r, juce::Component& c, TextFunction t) : readout (r), control (&c), text (std::move (t))
    {
        c.addMouseListener (this, true);
    }

    ~Watch() override
    {
        // The safe pointer turns null if the control is deleted first, so the listener is removed
        // only from a control that still exists.
        if (control != nullptr)
            control->removeMouseListener (this);
    }

    void refresh()
    {
        if (control != nullptr)
            readout.showFor (*control, text);
    }

    void mouseEnter (const juce::MouseEvent&) override { refresh(); }
    void mouseMove (const juce::MouseEvent&) override { refresh(); }
    void mouseDrag (const juce::MouseEvent&) override { refresh(); }
    void mouseUp (const juce::MouseEvent&) override { refresh(); }
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override { refresh(); }

    void mouseExit (const juce::MouseEvent&) override
    {
        // Moving onto one of the control's own children is not leaving it.
        if (control != nullptr && ! control->isMouseOver (true))
            readout.hideFor (*control);
    }

    EnvelopeHoverReadout& readout;
    juce::Component::SafePointer<juce::Component> control;
    TextFunction text;
};

EnvelopeHoverReadout::EnvelopeHoverReadout (juce::Component& h) : host (h)
{
    setInterceptsMouseClicks (false, false);
    host.addChildComponent (this);
}

EnvelopeHoverReadout::~EnvelopeHoverReadout()
{
    // Unregisters the listeners while shownText and shownControl, which their callbacks use, still
    // exist.
    watches.clear();
}

void EnvelopeHoverReadout::registerControl (juce::Component& control, TextFunction text)
{
    // Destroying the old Watch also removes its listener, so one control never has two text
    // functions competing.
    watches.erase (std::remove_if (watches.begin(), watches.end(), [&control] (const auto& w)
                                   { return w->control == &control; }),
                   watches.end());
    watches.push_back (std::make_unique<Watch> (*this, control, std::move (text)));
}

void EnvelopeHoverReadout::setColours (juce::Colour background, juce::Colour text)
{
    backgroundColour = background;
    // The fill lets a little of what lies under it through: the text reads over it on any ground.
    textColour = OMBRIX::UI::readableOver (text, { juce::Colours::black.overlaidWith (background), juce::Colours::white.overlaidWith (background) });
    repaint();
}

void EnvelopeHoverReadout::showFor (juce::Component& control, const TextFunction& text)
{
    const auto newText = text != nullptr ? text() : juce::String();
    if (newText.isEmpty() || ! control.isShowing())
    {
        hideFor (control);
        return;
    }

    const auto area = host.getLocalArea (&control, control.getLocalBounds());
    const auto width = juce::jmin (host.getWidth(), juce::Font (kFontHeight).getStringWidth (newText) + 2 * kPadding);
    // Above the control if there is room, else below: a control at y 10 would put the plate at 10
    // - 2 - 16 = -8, so it goes 2 px under the bottom edge.
    auto y = area.getY() - kGap - kHeight;
    if (y < 0)
        y = area.getBottom() + kGap;
    const auto x = juce::jlimit (0, juce::jmax (0, host.getWidth() - width), area.getCentreX() - width / 2);

    shownControl = &control;
    if (newText != shownText)
    {
        shownText = newText;
        repaint();
    }
    // A host lower than the plate would make the upper limit negative; the inner jmax holds it at
    // 0.
    setBounds (x, juce::jlimit (0, juce::jmax (0, host.getHeight() - kHeight), y), width, kHeight);
    setVisible (true);
    toFront (false);
}

void EnvelopeHoverReadout::follow()
{
    auto* control = shownControl.getComponent();

    if (control == nullptr)
        return;

    // The component the mouse last reached: a popup of the control is not the control.
    const auto* under = juce::Desktop::getInstance().getMainMouseSource().getComponentUnderMouse();

    // With the mouse over none of the application's components the pointer is null, which hides
    // the plate too.
    if (under != control && ! control->isParentOf (under))
    {
        hideFor (*control);
        return;
    }

    // Only the watch holds the text function, so the refresh goes through it.
    for (const auto& watch : watches)
        if (watch->control == control)
            watch->refresh();
}

void EnvelopeHoverReadout::hideFor (juce::Component& control)
{
    // When another control's text is already up, a late exit from the old control must not hide
    // it.
    if (shownControl != nullptr && shownControl != &control)
        return;
    shownControl = nullptr;
    shownText.clear();
    setVisible (false);
}

void EnvelopeHoverReadout::paint (juce::Graphics& g)
{
    g.setColour (backgroundColour);
    g.fillRoundedRectangle (getLocalBounds().toFloat(), 3.0f);
    g.setColour (textColour);
    g.setFont (kFontHeight);
    g.drawText (shownText, getLocalBounds().reduced (kPadding, 0), juce::Justification::centred, true);
}
} // namespace OMBRIX::UI
