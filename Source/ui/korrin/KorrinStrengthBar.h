/*
    KorrinStrengthBar: how strongly the trained sound shapes a result, 0 to
    2, where 0 reads "Base" (the neutral model) and a mark shows 1. Dragged
    (Shift for fine steps, snapping to 1 without it), wheeled, or reset to
    Base by a double-click; the owner stores the value it reports. Message
    thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace ombrix::korrin
{
class KorrinStrengthBar : public juce::Component,
                          public juce::SettableTooltipClient
{
public:
    KorrinStrengthBar();

    /** Called with the new value after a change by the user. */
    std::function<void (double)> onChange;

    /** Shows the value (limited to 0..2; not finite or negative gives 0) without a callback. */
    void setValue (double newValue);
    /** The same, then onChange when the value changed. */
    void setValueAndNotify (double newValue);
    double getValue() const noexcept { return value; }

    void paint (juce::Graphics&) override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

private:
    double value = 0.0, dragStartValue = 0.0;
    float dragStartX = 0.0f;
    bool hovered = false, dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinStrengthBar)
};
} // namespace ombrix::korrin
