/*
 * Pushes the browser's colours onto components and marks buttons with the role that
 * BrowserLookAndFeel reads when painting. applyBrowserColours resolves one palette and walks the
 * component tree, overwriting colours by control type. styleBrowserButton sets a single button's
 * colours and role, so it has to run after that walk, which would otherwise replace its colours.
 */
#include "ui/presetbrowser/BrowserStyling.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

namespace
{
bool isUtilityButton (const juce::TextButton& button)
{
    // The choice depends on the visible caption, ignoring case and outer spaces, so renaming or
    // translating a button changes its colours.
    const auto text = button.getButtonText().trim().toUpperCase();
    return text == "X" || text == "CLEAR" || text == "CANCEL" || text == "PREVIOUS" || text == "NEXT";
}

// Colours set here are stored on each component and beat those of its look, so a theme change does
// not reach them until the walk is run again.
void restyle (juce::Component& c, const BrowserPalette& p)
{
    if (auto* list = dynamic_cast<juce::ListBox*> (&c))
        list->setColour (juce::ListBox::backgroundColourId, p.isLight ? p.panel.darker (0.025f) : p.panel.darker (0.12f));

    if (auto* editor = dynamic_cast<juce::TextEditor*> (&c))
    {
        editor->setColour (juce::TextEditor::textColourId, p.text);
        editor->setColour (juce::TextEditor::backgroundColourId, p.isLight ? p.panel.brighter (0.16f) : p.panel.darker (0.3f));
        editor->setColour (juce::TextEditor::outlineColourId, p.isLight ? atAlpha (p.panelBorder, 0x73) : juce::Colours::transparentBlack);
        editor->setColour (juce::TextEditor::focusedOutlineColourId, p.isLight ? atAlpha (p.accent, 0x8f) : juce::Colours::transparentBlack);
        editor->setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    }

    if (auto* combo = dynamic_cast<juce::ComboBox*> (&c))
    {
        combo->setColour (juce::ComboBox::textColourId, p.textDim);
        combo->setColour (juce::ComboBox::outlineColourId, p.isLight ? atAlpha (p.panelBorder, 0x6b) : juce::Colours::transparentBlack);
        combo->setColour (juce::ComboBox::backgroundColourId, p.isLight ? p.panel.brighter (0.1f) : p.panel.darker (0.18f));
        combo->setColour (juce::ComboBox::arrowColourId, p.accent);
    }

    if (auto* label = dynamic_cast<juce::Label*> (&c))
        label->setColour (juce::Label::textColourId, p.textDim);

    if (auto* button = dynamic_cast<juce::TextButton*> (&c))
    {
        // Utility buttons stay dim until toggled on; the others carry the accent in both states.
        if (isUtilityButton (*button))
        {
            button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
            button->setColour (juce::TextButton::textColourOffId, p.textDim);
            button->setColour (juce::TextButton::textColourOnId, p.text);
        }
        else
        {
            button->setColour (juce::TextButton::buttonColourId,
                               p.isLight ? atAlpha (p.panel.brighter (0.07f), 0x6b) : juce::Colours::transparentBlack);
            button->setColour (juce::TextButton::textColourOffId, p.accent);
            button->setColour (juce::TextButton::textColourOnId, p.accent);
        }
        button->setColour (juce::TextButton::buttonOnColourId, p.accentSoft);
    }

    if (auto* toggle = dynamic_cast<juce::ToggleButton*> (&c))
    {
        toggle->setColour (juce::ToggleButton::textColourId, p.textDim);
        toggle->setColour (juce::ToggleButton::tickColourId, p.accent);
        toggle->setColour (juce::ToggleButton::tickDisabledColourId, p.dimLine);
    }

    // Covers the children present now; a component added later keeps its own colours until the
    // next walk.
    for (auto* child : c.getChildren())
        restyle (*child, p);
}
} // namespace

void setBrowserRole (juce::Component& component, const juce::String& role, juce::Colour outline)
{
    auto& properties = component.getProperties();
    // Roles are compared as exact strings when painting: any unknown non-empty role is drawn like
    // "solid", with its given background and an outline.
    properties.set ("ombrixBrowserRole", role);
    // A transparent outline means none was given. Removing the property also clears one left by an
    // earlier call, and painting then falls back to an outline made from the text colour.
    if (outline.getAlpha() != 0)
        properties.set ("ombrixBrowserOutline", (juce::int64) outline.getARGB());
    else
        properties.remove ("ombrixBrowserOutline");
}

void styleBrowserButton (juce::Button& button, const juce::String& role, juce::Colour background, juce::Colour text,
                         juce::Colour outline)
{
    button.setColour (juce::TextButton::buttonColourId, background);
    // A visible background gets a brighter version for the toggled-on state; a transparent one
    // would stay invisible if brightened, so a light tint of the text colour is used.
    button.setColour (juce::TextButton::buttonOnColourId, background.getAlpha() != 0 ? background.brighter (0.1f) : atAlpha (text, 0x1a));
    button.setColour (juce::TextButton::textColourOffId, text);
    button.setColour (juce::TextButton::textColourOnId, text);
    setBrowserRole (button, role, outline);
}

// Call it once the root is attached beneath the browser's look; before that the lookup may find no
// such look and hand out the dark defaults.
void applyBrowserColours (juce::Component& root)
{
    // One palette for the whole tree: the one governing its root.
    restyle (root, browserPaletteFor (&root));
}
} // namespace ombrix
