/*
 * Keeps a button's look as plain values and hands them to the shared button painter as a
 * ButtonFace on each paint, so a setter only has to store and repaint.
 */
#include "ui/zovodev/RailButton.h"

namespace ombrix::intent
{
RailButton::RailButton (const juce::String& text)
    : juce::Button (text)
{
    setButtonText (text);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

RailButton::~RailButton() = default;

void RailButton::setLook (int newTone, int newIconId, bool newShowIcon, bool newIconOnly)
{
    tone = newTone;
    iconId = newIconId;
    showIcon = newShowIcon;
    iconOnly = newIconOnly;
    repaint();
}

void RailButton::setActive (bool isActive)
{
    // Callers may set this on every update; an unchanged value costs no repaint.
    if (active == isActive)
        return;
    active = isActive;
    repaint();
}

juce::Colour RailButton::toneColour() const
{
    switch (tone)
    {
        case accent: return genesis_tones::cyan;
        case primary: return genesis_tones::orange;
        case danger: return genesis_tones::danger;
        // Takes neutral and, as tone is a plain int, any number outside the enum.
        default: return GenesisPalette::of (this).textDim;
    }
}

void RailButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    ButtonFace face;
    face.accent = toneColour();
    face.iconId = iconId;
    // iconOnly wins over showIcon when both are set.
    face.content = iconOnly ? ButtonContent::iconOnly : (showIcon ? ButtonContent::iconAboveText : ButtonContent::textOnly);
    face.selected = active;
    paintGenesisButton (g, *this, railButtonLook, face, highlighted, down);
}
} // namespace ombrix::intent
