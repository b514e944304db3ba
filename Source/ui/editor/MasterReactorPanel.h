/*
    MasterReactorPanel: the master strip at the editor's right edge. Its
    menus report scale, macro-column and theme choices through the callbacks
    below; the editor applies them and writes the resulting uiScale and
    scaleToMonitor back for the menu ticks. It owns the look of its menus,
    re-themed whenever the editor hands it a theme key. The level knob, the
    meter, the shield and their drawing grow here.
*/
#pragma once

#include "ui/controls/PanelBase.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"

class TarnwickAudioProcessor;

namespace OMBRIX::UI
{
class MasterReactorPanel : public PanelBase
{
public:
    MasterReactorPanel (TarnwickAudioProcessor& processor, juce::AudioProcessorValueTreeState& parameterState,
                        SliderAttachmentList& sliderAttachments, ComboBoxAttachmentList& comboBoxAttachments,
                        ButtonAttachmentList& buttonAttachments);
    ~MasterReactorPanel() override;

    //==============================================================================
    std::function<void (float scale)> onUiScaleChosen;
    std::function<void (bool on)> onScaleToMonitorChanged;
    std::function<void()> onToggleMacroPanel;
    std::function<void (const juce::String& key)> onThemeKeyChosen;
    std::function<void (ThemeID)> onThemeIdChosen;

    //==============================================================================
    /** Stores the key, re-themes the menu look and repaints. */
    void setThemeKey (const juce::String& key);
    const juce::String& getThemeKey() const noexcept { return themeKey; }

    /** Applies the theme of the stored key (the first registry entry when none matches) to the menu look. */
    void refreshMenuTheme();

    /** Reports a base theme through onThemeKeyChosen, else onThemeIdChosen; unknown and overlay keys do nothing. */
    void selectTheme (const juce::String& key);

    /** Flips the micro-etched skin. */
    void toggleEtchedSkin();

    /** The look of the strip's menus. */
    CustomLookAndFeel& getMenuLookAndFeel() noexcept { return menuLook; }

    //==============================================================================
    // State the editor reads and writes
    float uiScale = 1.0f;        ///< the scale the menu ticks
    bool scaleToMonitor = false; ///< the "Scale to Monitor Size" tick
    bool etchedSkin = false;
    bool floatingHud = false;

protected:
    TarnwickAudioProcessor& processor;

private:
    CustomLookAndFeel menuLook { ThemeID::black };
    juce::String themeKey;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MasterReactorPanel)
};
} // namespace OMBRIX::UI
