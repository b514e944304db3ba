/*
    EnvelopeHoverReadout: the envelope panel's one-line hover readout. Each
    registered control has a text function; while the mouse is over the
    control (or any of its children) the readout shows that text in a small
    plate just above the control, inside the panel, and refreshes it on each
    mouse event so that a turned knob's value follows. The plate takes no
    clicks and hides as soon as the mouse leaves the control.
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::UI
{
class EnvelopeHoverReadout : public juce::Component
{
public:
    using TextFunction = std::function<juce::String()>;

    /** The plate becomes a hidden child of the host, which must contain every registered control. */
    explicit EnvelopeHoverReadout (juce::Component& host);

    /** Stops listening to the controls that still exist. */
    ~EnvelopeHoverReadout() override;

    /** Shows text() while the mouse is over the control; a second registration replaces the first. */
    void registerControl (juce::Component& control, TextFunction text);

    /** The pill's fill and its text colour, which takes the nearest shade that reads over the fill. */
    void setColours (juce::Colour background, juce::Colour text);

    /** Called from the host's timer: the text follows its control's value, and the plate goes once the
        mouse is no longer over the control, as when a popup of the control took the mouse with no exit
        event reaching the control. */
    void follow();

    /** The text shown now (empty while hidden) and the control it belongs to. */
    const juce::String& getShownText() const noexcept { return shownText; }

    void paint (juce::Graphics&) override;

private:
    struct Watch;

    void showFor (juce::Component& control, const TextFunction& text);
    void hideFor (juce::Component& control);

    juce::Component& host;
    std::vector<std::unique_ptr<Watch>> watches;
    juce::String shownText;
    juce::Component::SafePointer<juce::Component> shownControl;
    juce::Colour backgroundColour { 0xe6111317 }, textColour { juce::Colours::white };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EnvelopeHoverReadout)
};
} // namespace OMBRIX::UI
