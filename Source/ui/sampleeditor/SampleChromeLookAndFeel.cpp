/*
 * Paints the chrome header buttons and prepares components to be painted that way.
 * styleChromeButton stores the strong flag as a property of the button, and the background painter
 * reads it back at each paint, so both must use the same property name. Text and toggle buttons
 * share one background and one caption font; the toggle painter draws its own caption on top.
 */
#include "ui/sampleeditor/SampleChromeLookAndFeel.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace OMBRIX::UI
{
namespace
{
// Font height is 0.42 of the button's, held within 11 to 13: 28 px gives 11.76, 20 px gives 11.
juce::Font headerFont (int height)
{
    return ombrix::makeRajdhaniFont (juce::jlimit (11.0f, 13.0f, 0.42f * (float) height), juce::Font::bold);
}
} // namespace

void SampleChromeLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const bool toggled = button.getToggleState();
    const bool strong = (bool) button.getProperties().getWithDefault ("ombrixStrong", false);
    // The condition groups as (X or not toggled), so an "X" button keeps entry 31 even while
    // toggled.
    const auto accent = chromeColour (button.getButtonText() == "X" || ! toggled ? 31 : 29);
    drawChamferedChromeButton (g, { 0.75f, 0.75f, w - 1.5f, h - 1.5f }, accent, toggled || (strong && highlighted), highlighted, down,
                               button.isEnabled(), 5.0f);
    // The y offset works out to h / 2 - 2.5, which centres the 5 px lamp on the button's height.
    if (toggled)
        drawIndicatorLamp (g, { w - 13.25f, (h - 1.5f) / 2 - 1.75f, 5.0f, 5.0f }, accent, true);
}

juce::Font SampleChromeLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    return headerFont (buttonHeight);
}

void SampleChromeLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    drawButtonBackground (g, button, {}, highlighted, down);
    g.setFont (headerFont (button.getHeight()));
    const auto enabled = button.isEnabled();
    g.setColour (readableOnChromeButton (atAlpha (button.getToggleState() ? chromeColour (30) : juce::Colours::white, enabled ? 0.88f : kDisabledTextOpacity),
                                         enabled, controlTextContrast (enabled)));
    // The jmax keeps the width from going negative on a button narrower than its two 8 px margins.
    g.drawText (button.getButtonText().toUpperCase(), juce::Rectangle<int> (8, 0, juce::jmax (button.getWidth() - 16, 0), button.getHeight()),
                juce::Justification::centred, false);
}

void styleChromeButton (SampleChromeLookAndFeel& look, juce::Component& button, bool strong)
{
    if (&button.getLookAndFeel() != &look)
        button.setLookAndFeel (&look);
    button.getProperties().set ("ombrixStrong", strong);
    // These colours are stored as values, so a button needs another call after a change of theme.
    button.setColour (juce::TextButton::buttonColourId, chromeColour (24));
    button.setColour (juce::TextButton::buttonOnColourId, atAlpha (chromeColour (29), 0.24f));
    button.setColour (juce::TextButton::textColourOffId, atAlpha (juce::Colours::white, strong ? 0.88f : 0.7f));
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}
} // namespace OMBRIX::UI
