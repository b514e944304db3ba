/*
    HeaderPanel: the editor's top bar. It holds no application logic: every
    action leaves through one of the optional callbacks below, which the
    editor installs, and the editor tells it what to show through the
    setters. For now it keeps that state (the lit navigation entry, help
    mode, the Genome, Zovodev, KORRIN and Note DNA flags, the theme); the
    navigation and tool buttons, the preset display, its drawing, menus and
    dialogs grow here.
*/
#pragma once

#include "ui/lookandfeel/ThemeRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

class PresetManager;

namespace OMBRIX::UI
{
class HeaderPanel : public juce::Component
{
public:
    /** The header's navigation entries, the contract with the editor's navigation handler. */
    enum NavigationTarget : int
    {
        Synth = 0,
        Sample = 1,
        Filter = 2,
        Matrix = 3,
        Arpeggiator = 4,
        FX = 5,
        Forge = 6,
        Global = 7
    };

    explicit HeaderPanel (PresetManager& presetManager);
    ~HeaderPanel() override;

    //==============================================================================
    // Requests of the header; an empty one makes its control do nothing.
    std::function<void (int page)> onPageSelected;
    std::function<void (NavigationTarget)> onNavigate;
    std::function<void()> onOpenPresetBrowser;
    std::function<void()> onOpenCommunityPresets;
    std::function<void()> onOpenGenome;
    std::function<void()> onOpenGenesis;
    std::function<void()> onOpenKorrin;
    std::function<void (juce::String& key)> onThemeSelected;
    std::function<float()> getUiScale;
    std::function<bool()> getScaleToMonitor;
    std::function<void (float)> onUiScaleSelected;
    std::function<void (bool)> onScaleToMonitorChanged;
    std::function<bool()> getGenomeCameraFree;
    std::function<void (bool free)> onGenomeCameraChanged;
    std::function<bool()> getEtchedSkinEnabled;
    std::function<void()> onToggleEtchedSkin;
    std::function<bool()> getFloatingHudEnabled;
    std::function<void()> onToggleFloatingHud;
    std::function<bool()> getTerrainAnimationEnabled;
    std::function<void()> onToggleTerrainAnimation;
    std::function<void()> onReplayWelcome;
    std::function<void()> onReplaySynthTour;
    std::function<void()> onReplayForgeTour;
    std::function<void()> onResetSynthTour;
    std::function<void()> onResetForgeTour;
    std::function<void()> onOpenSynthManual;
    std::function<void()> onOpenForgeManual;
    std::function<void()> onCheckForUpdates;
    std::function<void()> onUndo;
    std::function<void()> onRedo;
    std::function<void (bool on)> onHelpModeChanged;
    std::function<void()> onToggleNoteDnaWrite;
    std::function<void()> onOpenNoteDnaPanel;

    //==============================================================================
    /** Lights the navigation entries of that page (-1 or a page no entry has: none). */
    void setSelectedNav (int page);
    /** Lights the navigation entries of that target (the SAMPLE and FILTER overlays). */
    void setSelectedNavTarget (NavigationTarget target);
    /** The page of the lit entry; -1 when none is lit or the lit one opens an overlay. */
    int getSelectedNav() const noexcept;
    /** The target of the lit entry, or -1 when none is lit. */
    int getSelectedNavTarget() const noexcept { return litTarget; }

    void setHelpModeActive (bool on);
    bool isHelpModeActive() const noexcept { return helpModeActive; }

    void setGenomeGenesisOpen (bool genome, bool genesis);
    bool isGenomeOpen() const noexcept { return genomeOpen; }
    bool isGenesisOpen() const noexcept { return genesisOpen; }

    void setKorrinActive (bool active);
    bool isKorrinActive() const noexcept { return korrinActive; }

    void setNoteDnaState (bool armed, bool noteSelected, bool capturing);
    bool isNoteDnaWriteArmed() const noexcept { return noteDnaWriteArmed; }

    /** Takes a copy of the theme entry. */
    void applyTheme (const ThemeEntry& entry);
    const ThemeEntry& getCurrentTheme() const noexcept { return currentTheme; }

protected:
    PresetManager& presetManager;

private:
    ThemeEntry currentTheme;
    int litTarget = Synth;
    bool helpModeActive = false;
    bool genomeOpen = false;
    bool genesisOpen = false;
    bool korrinActive = false;
    bool noteDnaWriteArmed = false;
    bool noteDnaNoteSelected = false;
    bool noteDnaCapturing = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderPanel)
};
} // namespace OMBRIX::UI
