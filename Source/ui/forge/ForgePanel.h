/*
    ForgePanel: the Forge page (page 5), where wavetables are bred. For now
    it holds what the editor sets and reads: the editor's look handed to its
    Diver Uror panel, the page palette derived from the theme, the Diver
    Uror view choice (stored in the state property "uiForgeLiveView") with
    that panel's selected oscillator, and its help-mode flag. The recipe
    bank, the Z-domain views and the controls grow here.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
class CustomLookAndFeel;

/** The Forge page's Diver Uror view. */
class ForgeLivePanel : public juce::Component
{
public:
    ForgeLivePanel();
    ~ForgeLivePanel() override;

    /** The oscillator the view plays, 0 or 1; the editor writes it and repaints the view. */
    int selectedOscillator = 0;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeLivePanel)
};

class ForgePanel : public juce::Component
{
public:
    /** The live view choice is kept on the parameter state's tree. */
    explicit ForgePanel (juce::AudioProcessorValueTreeState& parameters);
    ~ForgePanel() override;

    /** The page's request to open the Reredo Rivoze page; empty makes it do nothing. */
    std::function<void()> onOpenMatrix;

    /** Records whether the page's help hotspot is to be shown. */
    void setHelpHotspotVisible (bool on) { helpHotspotShown = on; }
    bool isHelpHotspotShown() const noexcept { return helpHotspotShown; }

    /** Hands the editor's look to the Diver Uror panel (null detaches it). */
    void setEditorLookAndFeel (CustomLookAndFeel* look);

    /** Takes the theme's skin as the page palette. */
    void applyThemePalette (const SkinPalette& palette);
    const SkinPalette& getThemePalette() const noexcept { return themePalette; }

    /** Records the Diver Uror view choice and stores it in the state property "uiForgeLiveView". */
    void setForgeLiveView (bool on);
    bool isForgeLiveView() const noexcept { return forgeLiveView; }

    /** The Diver Uror panel, always present. */
    ForgeLivePanel* getForgeLivePanel() noexcept { return &forgeLivePanel; }

protected:
    juce::AudioProcessorValueTreeState& parameters;

private:
    SkinPalette themePalette;
    ForgeLivePanel forgeLivePanel;
    bool forgeLiveView = false;
    bool helpHotspotShown = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgePanel)
};
} // namespace OMBRIX::UI
