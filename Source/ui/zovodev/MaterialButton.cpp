#include "ui/zovodev/MaterialButton.h"

namespace ombrix::intent
{
MaterialButton::MaterialButton (const juce::String& text)
    : juce::Button (text)
{
    setButtonText (text);
    setWantsKeyboardFocus (false);
    setMouseClickGrabsKeyboardFocus (false);
}

MaterialButton::~MaterialButton() = default;

void MaterialButton::setLook (juce::Colour newAccent, int newIconId, bool newShowIcon, bool newIconOnly)
{
    accent = newAccent;
    iconId = newIconId;
    showIcon = newShowIcon;
    iconOnly = newIconOnly;
    repaint();
}

void MaterialButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    ButtonFace face;
    face.accent = accent;
    face.iconId = iconId;
    face.content = iconOnly ? ButtonContent::iconOnly : (showIcon && iconId != 0 ? ButtonContent::iconAboveText : ButtonContent::textOnly);
    face.selected = getToggleState();
    face.under = under;
    // The pane's buttons are painted again with every frame of the views animating under the pane.
    if (! paintsThroughLayers)
        return paintGenesisButton (g, *this, materialButtonLook, face, highlighted, down);
    // Everything the face reads but its size, which is the stack's own.
    layerKey.clear();
    layerKey.addColours (GenesisPalette::of (this).all());
    layerKey.add (getButtonText()).add (isEnabled()).add (highlighted).add (down);
    layerKey.add (face.accent).add (face.iconId).add ((int) face.content).add (face.selected).add (face.under);
    layers.paint (g, getLocalBounds(), layerKey, [&] (juce::Graphics& layer)
                  { paintGenesisButton (layer, *this, materialButtonLook, face, highlighted, down); });
}
} // namespace ombrix::intent
