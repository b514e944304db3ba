/*
    FXBayCard: one card of the FX bay's module catalogue: the type's accent
    bar, its name and category, an add (or, for the focused type, return)
    icon and a badge with the number of modules of the type in the chain.
    A press and release is a click, a press and a move of 4 px starts a
    drag; the page installs both actions and writes the card's state.
    Message thread only.
*/
#pragma once

#include "ui/fx/BayColours.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace Vavavovuz
{
class FXBayCard : public juce::Component, public juce::SettableTooltipClient
{
public:
    FXBayCard (int uiType, juce::String title, juce::String subtitle, juce::Colour accent);

    std::function<void (const juce::MouseEvent&)> onClick;
    std::function<void (const juce::MouseEvent&)> onDragStart;

    const int uiType;
    const juce::String title, subtitle;
    const juce::Colour accent;

    BayColours bayColours;
    bool lightSkin = false;
    int instanceCount = 0;
    bool focusMode = false;
    bool isFocusedType = false;

    bool isSelected() const noexcept { return focusMode && isFocusedType; }
    bool isDimmed() const noexcept { return (focusMode && ! isFocusedType) || ! isEnabled(); }

    /** Where the title, the category and the badge go for a card of this size. */
    juce::Rectangle<int> titleArea() const;
    juce::Rectangle<int> categoryArea() const;
    juce::Rectangle<int> badgeArea() const;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;

private:
    juce::Point<int> toTopLevel (juce::Point<float> local) const;
    void paintIcon (juce::Graphics& g, juce::Colour colour) const;
    void paintBadge (juce::Graphics& g, juce::Colour fill, juce::Colour text) const;

    juce::Point<int> pressPoint;
    bool dragging = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FXBayCard)
};
} // namespace Vavavovuz
