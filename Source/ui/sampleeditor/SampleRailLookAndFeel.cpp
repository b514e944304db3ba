/*
 * Draws the faces and labels of buttons from what each button carries. styleRailButton writes the
 * flag and the role into the button's properties and the drawing methods read them back, so the
 * look holds no state of its own and one instance can serve many buttons. JUCE takes no ownership
 * of a look, so it must stay alive while buttons use it.
 */
#include "ui/sampleeditor/SampleRailLookAndFeel.h"

#include "ui/common/Fonts.h"
#include "ui/lookandfeel/ChromeDrawing.h"
#include "ui/sampleeditor/SampleChrome.h"

namespace OMBRIX::UI
{
namespace
{
// A button that was never styled reads as not primary.
bool isPrimary (const juce::Component& c)
{
    return (bool) c.getProperties().getWithDefault ("ombrixPrimary", false);
}

juce::String roleOf (const juce::Component& c)
{
    return c.getProperties().getWithDefault ("ombrixRole", juce::String()).toString();
}
} // namespace

void SampleRailLookAndFeel::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&, bool highlighted, bool down)
{
    const auto w = (float) button.getWidth(), h = (float) button.getHeight();
    const auto enabled = button.isEnabled();
    const auto role = roleOf (button);
    // Primary and toggled buttons share the active face. The danger role replaces only the accent;
    // the active state is still passed on.
    const auto active = isPrimary (button) || button.getToggleState();
    const auto accent = role == "danger" ? chromeColour (73) : chromeColour (active ? 29 : 31);
    drawChamferedChromeButton (g, { 0.75f, 0.75f, w - 1.5f, h - 1.5f }, accent, active, highlighted, down, enabled, 4.5f);
}

juce::Font SampleRailLookAndFeel::getTextButtonFont (juce::TextButton&, int buttonHeight)
{
    // A height of 26 gives 11.44. drawButtonText sets a smaller font of its own, so this one is
    // not what it paints with.
    return ombrix::makeRajdhaniFont (juce::jlimit (10.5f, 12.5f, 0.44f * (float) buttonHeight), juce::Font::bold);
}

void SampleRailLookAndFeel::drawButtonText (juce::Graphics& g, juce::TextButton& button, bool, bool)
{
    const juce::Rectangle<float> area (5, 0, (float) juce::jmax (button.getWidth() - 10, 0), (float) juce::jmax (button.getHeight(), 0));
    const auto enabled = button.isEnabled();
    g.setFont (ombrix::makeRajdhaniFont (juce::jlimit (9.5f, 11.5f, 0.4f * (float) button.getHeight()), juce::Font::bold));
    // Only the toggle state tints the label, so a primary button that is not toggled keeps white
    // text on its active face.
    g.setColour (readableOnChromeButton (atAlpha (button.getToggleState() ? chromeColour (30) : juce::Colours::white, enabled ? 0.88f : kDisabledTextOpacity),
                                         enabled, controlTextContrast (enabled)));
    // Long labels stay on one line and may be squeezed to 68 percent of their width.
    g.drawFittedText (button.getButtonText().toUpperCase(), area.toNearestInt(), juce::Justification::centred, 1, 0.68f);
}

void SampleRailLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button, bool highlighted, bool down)
{
    // Gives the toggle a full button face instead of a tick box. The empty colour does not matter,
    // since drawButtonBackground ignores that argument.
    drawButtonBackground (g, button, {}, highlighted, down);
    g.setFont (ombrix::makeRajdhaniFont (juce::jlimit (10.5f, 12.0f, 0.42f * (float) button.getHeight()), juce::Font::bold));
    const auto enabled = button.isEnabled();
    g.setColour (readableOnChromeButton (atAlpha (button.getToggleState() ? chromeColour (30) : juce::Colours::white, enabled ? 0.86f : kDisabledTextOpacity),
                                         enabled, controlTextContrast (enabled)));
    g.drawText (button.getButtonText().toUpperCase(),
                juce::Rectangle<int> (7, 0, juce::jmax (button.getWidth() - 14, 0), juce::jmax (button.getHeight(), 0)),
                juce::Justification::centred, false);
}

void styleRailButton (SampleRailLookAndFeel& look, juce::Button& button, bool primary, const juce::String& role)
{
    // getLookAndFeel also finds a look inherited from a parent, in which case none is set on the
    // button itself.
    if (&button.getLookAndFeel() != &look)
        button.setLookAndFeel (&look);
    button.getProperties().set ("ombrixPrimary", primary);
    // An empty role leaves an earlier one in place: a danger button styled again without a role
    // stays one.
    if (role.isNotEmpty())
        button.getProperties().set ("ombrixRole", role);
    // Stored as plain values, so a changed palette reaches them only when the button is styled
    // again.
    button.setColour (juce::TextButton::buttonColourId, primary ? chromeColour (29).withAlpha ((juce::uint8) 43) : chromeColour (24));
    button.setColour (juce::TextButton::buttonOnColourId, chromeColour (31).withAlpha ((juce::uint8) 61));
    button.setColour (juce::TextButton::textColourOffId, atAlpha (juce::Colours::white, primary ? 0.9f : 0.7f));
    button.setColour (juce::TextButton::textColourOnId, juce::Colours::white);
}
} // namespace OMBRIX::UI
