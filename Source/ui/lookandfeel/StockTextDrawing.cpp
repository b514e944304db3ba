/*
 * Finds readable colours for the words of text buttons and labels, and draws those words where
 * JUCE places them. The ground functions yield the list of colours that the colour functions take,
 * and the draw functions use whatever colour they are given. Nothing is kept between calls: each
 * result follows from the component's current state.
 */
#include "ui/lookandfeel/StockTextDrawing.h"

#include "ui/common/ColourHelpers.h"

namespace OMBRIX::UI
{
juce::Colour readableButtonTextColour (const juce::TextButton& button, const juce::Array<juce::Colour>& grounds)
{
    const auto own = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    if (own.isTransparent())
        return own;
    // readableDisabledTextColour halves the alpha itself, so it takes the full colour; handing it
    // a halved one would fade the words twice.
    return button.isEnabled() ? readableOverEach (own, grounds, kReadableContrast) : readableDisabledTextColour (own, grounds);
}

juce::Colour readableDisabledTextColour (juce::Colour own, const juce::Array<juce::Colour>& grounds)
{
    return own.isTransparent() ? own : readableOverEach (own.withMultipliedAlpha (0.5f), grounds, kLargeTextContrast);
}

juce::Array<juce::Colour> knownTextGrounds (const juce::TextButton& button)
{
    // As JUCE's stock face draws it: its saturation changed for the focus, at half its opacity when disabled.
    const auto face = button.findColour (button.getToggleState() ? juce::TextButton::buttonOnColourId : juce::TextButton::buttonColourId)
                          .withMultipliedSaturation (button.hasKeyboardFocus (true) ? 1.3f : 0.9f);
    auto grounds = declaredTextGrounds (button);
    // The ground is made opaque before the face goes over it, so each result is a solid colour. An
    // opaque face hides the ground while the button is enabled; when disabled, the two mix about
    // half and half.
    for (auto& ground : grounds)
        ground = ground.withAlpha ((juce::uint8) 255).overlaidWith (face.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    if (grounds.isEmpty() && face.isOpaque())
        grounds.add (face);
    return grounds;
}

juce::Array<juce::Colour> declaredTextGrounds (const juce::Component& component)
{
    juce::Array<juce::Colour> grounds;
    const auto declared = component.getProperties()["ombrixTextGround"];
    // An ARGB number with a high alpha exceeds a signed 32-bit integer (0xff12141a is 4279374874),
    // so it is read as 64 bits and then cut to 32. One stored as a negative int comes out with the
    // same bits.
    if (const auto* list = declared.getArray())
        for (const auto& ground : *list)
            grounds.add (juce::Colour ((juce::uint32) (juce::int64) ground));
    else if (! declared.isVoid())
        grounds.add (juce::Colour ((juce::uint32) (juce::int64) declared));
    return grounds;
}

juce::Colour stockButtonTextColour (const juce::TextButton& button)
{
    const auto own = button.findColour (button.getToggleState() ? juce::TextButton::textColourOnId : juce::TextButton::textColourOffId);
    return own.withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f);
}

void drawButtonWords (juce::Graphics& g, juce::TextButton& button, const juce::Font& font, juce::Colour colour)
{
    // JUCE's own placing of a text button's words, so a look that only recolours them moves nothing.
    g.setFont (font);
    g.setColour (colour);
    const int yIndent = juce::jmin (4, button.proportionOfHeight (0.3f));
    const int cornerSize = juce::jmin (button.getHeight(), button.getWidth()) / 2;
    const int fontHeight = juce::roundToInt (font.getHeight() * 0.6f);
    // For a 100 by 24 button and a font 15 high, cornerSize is 12 and fontHeight 9: a free side is
    // indented min (9, 2 + 12 / 2) = 8, a connected one min (9, 2 + 12 / 4) = 5. With both sides
    // free, textWidth is 84.
    const int leftIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnLeft() ? 4 : 2));
    const int rightIndent = juce::jmin (fontHeight, 2 + cornerSize / (button.isConnectedOnRight() ? 4 : 2));
    const int textWidth = button.getWidth() - leftIndent - rightIndent;
    if (textWidth > 0)
        g.drawFittedText (button.getButtonText(), leftIndent, yIndent, textWidth, button.getHeight() - yIndent * 2,
                          juce::Justification::centred, 2);
}

void drawLabelWords (juce::Graphics& g, juce::Label& label, const juce::Font& font, juce::Colour colour)
{
    g.fillAll (label.findColour (juce::Label::backgroundColourId));
    if (! label.isBeingEdited())
    {
        g.setColour (colour);
        g.setFont (font);
        const auto area = label.getLookAndFeel().getLabelBorderSize (label).subtractedFrom (label.getLocalBounds());
        g.drawFittedText (label.getText(), area, label.getJustificationType(), juce::jmax (1, (int) ((float) area.getHeight() / font.getHeight())),
                          label.getMinimumHorizontalScale());
    }
    // Only the outline is dimmed here; the words keep the colour as passed, so the caller dims it
    // for a disabled label.
    g.setColour (label.findColour (juce::Label::outlineColourId).withMultipliedAlpha (label.isEnabled() ? 1.0f : 0.5f));
    g.drawRect (label.getLocalBounds());
}
} // namespace OMBRIX::UI
