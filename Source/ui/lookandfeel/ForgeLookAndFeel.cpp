/*
 * Draws the Forge controls from one ForgePagePalette. applyPalette keeps the palette and copies
 * its colours into the JUCE colour table, so stock drawing finds them by colour id, while the
 * overrides below also read the kept palette directly. Several overrides branch on isLight(): the
 * light look sets its own fonts and label colours, the other mostly leaves JUCE's behaviour in
 * place.
 */
#include "ui/lookandfeel/ForgeLookAndFeel.h"

#include "ui/common/ColourHelpers.h"
#include "ui/common/EditorCaret.h"
#include "ui/common/Fonts.h"
#include "ui/forge/ForgePageDefaultPalette.h"
#include "ui/lookandfeel/StockTextDrawing.h"

#include <algorithm>

namespace OMBRIX::UI
{
ForgeLookAndFeel::ForgeLookAndFeel() : palette (makeForgePagePalette())
{
    // Initialising the member alone would leave the colour table at JUCE's defaults; this call
    // fills it.
    applyPalette (makeForgePagePalette());
}

// May be called again to change theme. Setting a colour on a look-and-feel only stores it, so
// components already on screen show the new one when they next repaint or look it up.
void ForgeLookAndFeel::applyPalette (const ForgePagePalette& newPalette)
{
    palette = newPalette;
    // Bound to the member after the assignment, so it reads the new colours. The entries are
    // positional: each index below has to agree with the order in which the palette fills extra,
    // and positionComboBoxText relies on index 5 as well.
    const auto& x = palette.extra;
    setColour (juce::ResizableWindow::backgroundColourId, palette.surface.background);
    setColour (juce::GroupComponent::outlineColourId, x[0]);
    setColour (juce::GroupComponent::textColourId, x[1]);
    setColour (juce::ComboBox::backgroundColourId, x[2]);
    setColour (juce::ComboBox::outlineColourId, x[3]);
    setColour (juce::ComboBox::arrowColourId, x[4]);
    setColour (juce::ComboBox::textColourId, x[5]);
    setColour (juce::TextButton::buttonColourId, x[6]);
    setColour (juce::TextButton::buttonOnColourId, x[7]);
    // The palette's button texts, or their nearest shades that read at 4.5:1 on the button face as JUCE
    // draws it, a little less saturated than its colour (the grey on the orange face falls short).
    const auto face = [] (juce::Colour c)
    { return c.withMultipliedSaturation (0.9f); };
    setColour (juce::TextButton::textColourOffId, readableOn (x[8], face (x[6])));
    setColour (juce::TextButton::textColourOnId, readableOn (x[9], face (x[7])));
    setColour (juce::Slider::thumbColourId, x[10]);
    setColour (juce::Slider::trackColourId, x[11]);
    setColour (juce::Slider::textBoxOutlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, x[12]);
    setColour (juce::PopupMenu::backgroundColourId, x[13]);
    setColour (juce::PopupMenu::highlightedBackgroundColourId, x[14]);
    setColour (juce::PopupMenu::textColourId, x[15]);
    setColour (juce::PopupMenu::highlightedTextColourId, x[16]);
}

juce::Font ForgeLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A 20 px button gets 14 px text; from 23 px upwards the 16 px cap applies.
    return ombrix::makeRajdhaniFont (std::min (0.7f * (float) buttonHeight, 16.0f));
}

juce::Font ForgeLookAndFeel::getSliderPopupFont (juce::Slider& slider)
{
    if (isLight())
        return ombrix::makeRajdhaniFont (13.0f, juce::Font::bold);
    return juce::LookAndFeel_V4::getSliderPopupFont (slider);
}

// The caller takes ownership of the returned label, as with the base method. Colours set here on
// the label itself take precedence over the look's table.
juce::Label* ForgeLookAndFeel::createSliderTextBox (juce::Slider& slider)
{
    auto* box = juce::LookAndFeel_V4::createSliderTextBox (slider);
    if (isLight())
    {
        box->setOpaque (true);
        box->setColour (juce::Label::backgroundColourId, palette.controls.fieldBackground);
        box->setColour (juce::Label::textColourId, palette.controls.text);
        box->setColour (juce::Label::outlineColourId, palette.controls.fieldOutline);
    }
    return box;
}

void ForgeLookAndFeel::positionComboBoxText (juce::ComboBox& box, juce::Label& label)
{
    // Leaves the right-hand side to the arrow: in a 100 px box the label is 70 px wide and ends at
    // x = 71.
    label.setBounds (1, 1, box.getWidth() - 30, box.getHeight() - 2);
    label.setFont (getComboBoxFont (box));

    if (! isLight())
    {
        // The look's own colours apply, whatever a caller set on the label.
        label.removeColour (juce::Label::textColourId);
        // Removing a label's own colour makes findColour fall back to the look-and-feel. This also
        // clears what the light branch below set earlier, so a box moved from light to dark keeps
        // no light colours.
        label.removeColour (juce::Label::backgroundColourId);
        label.removeColour (juce::Label::outlineColourId);
        return;
    }

    // Replaces the font set above: a 20 px box gets 14 px text, and from 22 px the 15 px cap
    // holds.
    label.setFont (ombrix::makeRajdhaniFont (std::min (0.7f * (float) box.getHeight(), 15.0f)));
    const auto text = palette.extra[5];
    // A disabled box fades its text to 66% of the palette's alpha: an opaque 255 becomes 168.
    const auto alpha = juce::jmin (255, juce::roundToInt ((float) text.getAlpha() * (box.isEnabled() ? 1.0f : 0.66f)));
    label.setColour (juce::Label::textColourId, text.withAlpha ((juce::uint8) alpha));
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
}

void ForgeLookAndFeel::drawLabel (juce::Graphics& g, juce::Label& label)
{
    if (label.isEnabled())
    {
        juce::LookAndFeel_V4::drawLabel (g, label);
        return;
    }
    // The page colour is made opaque so that laying a translucent background over it gives the
    // solid colour seen behind the words, which the contrast choice below needs.
    const auto page = palette.surface.background.withAlpha ((juce::uint8) 255);
    auto ground = page.overlaidWith (label.findColour (juce::Label::backgroundColourId));
    // A label inside a combo box has the box's face behind it, so that replaces the ground worked
    // out from the label's own background.
    if (auto* box = dynamic_cast<juce::ComboBox*> (label.getParentComponent()))
        ground = page.overlaidWith (box->findColour (juce::ComboBox::backgroundColourId));
    drawLabelWords (g, label, getLabelFont (label), readableDisabledTextColour (label.findColour (juce::Label::textColourId), { ground }));
}

void ForgeLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    constexpr float kSqueeze = 0.75f;
    const auto h = (float) button.getHeight();
    // A 20 px toggle gets a 12 px tick at y = 4 with its text starting at x = 18; the tick stops
    // growing at 14 px.
    const auto tick = std::round (std::min (h * 0.6f, 14.0f));
    drawTickBox (g, button, 2.0f, (h - tick) * 0.5f, tick, tick, button.getToggleState(), button.isEnabled(), highlighted, down);

    // JUCE's own drawing wraps a long label into lines of 8 px text in a small toggle.
    const auto area = button.getLocalBounds().withTrimmedLeft ((int) tick + 6).withTrimmedRight (2);
    auto font = ombrix::makeRajdhaniFont (std::min (h * 0.6f, 13.0f), juce::Font::bold);
    // Measured as if already squeezed to 75%, the narrowest drawFittedText may go below, so the
    // font shrinks only when squeezing is not enough. Text 200 px wide counts as 150; in a 100 px
    // area a 13 px font drops to about 8.7 px, but never under kSmallestTextHeight.
    const auto width = ombrix::measuredTextWidth (font, button.getButtonText()) * kSqueeze;
    if (width > (float) area.getWidth() && width > 0.0f)
        font = font.withHeight (std::max (kSmallestTextHeight, font.getHeight() * (float) area.getWidth() / width));
    g.setColour (button.findColour (juce::ToggleButton::textColourId).withMultipliedAlpha (button.isEnabled() ? 1.0f : 0.5f));
    g.setFont (font);
    g.drawFittedText (button.getButtonText(), area, juce::Justification::centredLeft, 1, kSqueeze);
}

// Draws no box, just a centred title over a single rule: a group 100 px high has its title in the
// top 25 px and the line at y = 25. Colours come from the look's own table, so ones set on an
// individual group have no effect.
void ForgeLookAndFeel::drawGroupComponentOutline (juce::Graphics& g, int width, int height, const juce::String& text,
                                                  const juce::Justification&, juce::GroupComponent&)
{
    const auto band = std::min (height, 25);
    g.setColour (findColour (juce::GroupComponent::outlineColourId).brighter (0.1f));
    g.drawRect (0, band, width, 1, 1);
    g.setColour (findColour (juce::GroupComponent::textColourId));
    g.setFont (ombrix::makeRajdhaniFont (16.0f, juce::Font::bold));
    g.drawText (text, 0, 0, width, band, juce::Justification::centred, true);
}

juce::CaretComponent* ForgeLookAndFeel::createCaretComponent (juce::Component* keyFocusOwner)
{
    return makeEditorCaret (keyFocusOwner);
}
} // namespace OMBRIX::UI
