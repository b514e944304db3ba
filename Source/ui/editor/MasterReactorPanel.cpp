/*
 * Themes the strip's menus from a stored key and passes a menu's theme choice on to the editor.
 * Choosing a theme changes nothing here; the new look arrives when setThemeKey is called.
 */
#include "ui/editor/MasterReactorPanel.h"

namespace OMBRIX::UI
{
MasterReactorPanel::MasterReactorPanel (TarnwickAudioProcessor& p, juce::AudioProcessorValueTreeState& state,
                                        SliderAttachmentList& sliders, ComboBoxAttachmentList& comboBoxes,
                                        ButtonAttachmentList& buttons)
    : PanelBase (state, sliders, comboBoxes, buttons), processor (p)
{
}

MasterReactorPanel::~MasterReactorPanel() = default;

void MasterReactorPanel::setThemeKey (const juce::String& key)
{
    themeKey = key;
    refreshMenuTheme();
    repaint();
}

void MasterReactorPanel::refreshMenuTheme()
{
    const auto* entry = findThemeByKey (themeKey);
    menuLook.applyTheme (entry != nullptr ? *entry : getThemeRegistry().front());
}

void MasterReactorPanel::selectTheme (const juce::String& key)
{
    const auto* entry = findThemeByKey (key);
    if (entry == nullptr || entry->overlayOnly)
        return;
    // At most one callback runs, so a choice is not reported twice.
    if (onThemeKeyChosen)
        onThemeKeyChosen (entry->key);
    else if (onThemeIdChosen)
        onThemeIdChosen (entry->id);
}

void MasterReactorPanel::toggleEtchedSkin()
{
    etchedSkin = ! etchedSkin;
    // JUCE calls resized by itself only when the size changes, which a flip of the skin does not
    // do.
    resized();
    repaint();
}
} // namespace OMBRIX::UI
