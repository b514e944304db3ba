/*
 * Paints a button as a chamfered tile whose face and text colour follow its lit, hovered, pressed
 * and enabled states, with a font sized from the tile's height.
 */
#include "ui/korrin/KorrinTileButton.h"

#include "ui/common/Fonts.h"
#include "ui/korrin/KorrinColours.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/lookandfeel/PaletteLookup.h"

namespace ombrix::korrin
{
KorrinTileButton::KorrinTileButton (const juce::String& text) : juce::Button (text)
{
    setButtonText (text);
    setWantsKeyboardFocus (false);
    // Without this a click could still pass the keyboard focus on to a parent that wants it, and
    // so take it away from a field being typed in.
    setMouseClickGrabsKeyboardFocus (false);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

float KorrinTileButton::fontHeightFor (int tileHeight) noexcept
{
    // A height of 24 gives 10.56; 20 would give 8.8 and is raised to 9.5, 30 would give 13.2 and
    // is held at 11.5.
    return juce::jlimit (9.5f, 11.5f, 0.44f * (float) tileHeight);
}

void KorrinTileButton::paintButton (juce::Graphics& g, bool highlighted, bool down)
{
    OMBRIX::UI::themePaletteFor (this);
    // isEnabled() is false as well when a parent is disabled.
    const bool enabled = isEnabled();
    const auto w = juce::jmax ((float) getWidth() - 1.0f, 0.0f), h = juce::jmax ((float) getHeight() - 1.0f, 0.0f);
    OMBRIX::UI::drawChamferedChromeButton (g, { 0.5f, 0.5f, w, h }, korrinAccent(), lit, highlighted && enabled, down, enabled, 4.0f);
    g.setFont (ombrix::makeRajdhaniFont (fontHeightFor (getHeight()), juce::Font::bold));
    g.setColour (OMBRIX::UI::readableOnChromeButton ((lit ? juce::Colour (0xffc49bff) : korrinPrimaryText()).withAlpha (enabled ? 0.9f : 0.36f),
                                                     enabled, OMBRIX::UI::controlTextContrast (enabled)));
    // Text too wide for one line is squeezed to no less than 75% of its width, then shortened.
    g.drawFittedText (getButtonText().toUpperCase(), { 4, 0, juce::jmax (getWidth() - 8, 0), getHeight() }, juce::Justification::centred, 1,
                      0.75f);
}
} // namespace ombrix::korrin
