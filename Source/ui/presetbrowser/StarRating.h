/*
    StarRating: five stars, filled up to the shown rating, set by clicking
    or dragging across them. It keeps only the shown rating; the owner reads
    each new value from onRatingChanged and may assign currentRating itself
    (which reports nothing).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace ombrix
{
class StarRating : public juce::Component
{
public:
    /** Called with the new rating after a click or drag changed it. */
    std::function<void (int)> onRatingChanged;
    /** The shown rating, 0 to 5 when set by the mouse; repaint after assigning it. */
    int currentRating = 0;

    void paint (juce::Graphics&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;

private:
    void rateAt (int x);
};
} // namespace ombrix
