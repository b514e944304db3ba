/*
    RailButton: the mini Zovodev panel's button. A tone picks its accent
    (neutral, accent cyan, primary orange, danger red); `active` draws it as
    selected (the current mode, open details, an available action). It never
    takes the keyboard focus, so a click leaves the focus in the prompt.
*/
#pragma once

#include "ui/zovodev/GenesisButtonLook.h"

namespace ombrix::intent
{
class RailButton : public juce::Button
{
public:
    enum Tone
    {
        neutral = 0,
        accent = 1,
        primary = 2,
        danger = 3
    };

    explicit RailButton (const juce::String& text);
    ~RailButton() override;

    int tone = neutral;
    int iconId = 0;
    bool active = false;
    bool showIcon = false;
    bool iconOnly = false;

    /** Sets the five members at once and repaints. */
    void setLook (int newTone, int newIconId, bool newShowIcon, bool newIconOnly);
    void setActive (bool isActive);

    /** The accent of the tone; neutral takes the palette's dim text. */
    juce::Colour toneColour() const;

    void paintButton (juce::Graphics&, bool highlighted, bool down) override;
};
} // namespace ombrix::intent
