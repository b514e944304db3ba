/*
    HeaderPanel: the editor's top bar. From left to right: the eight page
    navigation buttons; the Genome, Zovodev, Note DNA and KORRIN tool
    buttons; undo, redo and help; the preset display with its main menu,
    "<" and ">" buttons; SAVE and DELETE.

    It holds no application logic: every request leaves through one of the
    optional callbacks below, which the editor installs, or goes to the
    processor's PresetManager (stepping, saving, deleting, the Library
    lists). An unset callback makes its control do nothing, and the menu
    items that exist only for a callback are left out while it is empty.
    The editor tells the header what to show through the setters.

    Files: HeaderPanel.cpp (construction, setters, layout, button colours,
    click dispatch), HeaderLookAndFeels.cpp, HeaderDrawing.cpp (the bar, the
    navigation well, the preset display), HeaderBarCache.cpp (the image of
    that drawing that paints blit), HeaderToolButtons.cpp (the
    hexagonal tool buttons and their icons), HeaderMenus.cpp (the main,
    Library and NOTE DNA menus, the Note DNA gestures) and HeaderDialogs.cpp
    (Save Preset and Delete).

    Dialogs, menus and save completions run after the click that opened
    them; each holds a SafePointer to the header and does nothing once it is
    gone, and the header closes its open dialogs when it is deleted.
    Everything runs on the message thread.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "ui/editor/header/HeaderBarCache.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeRegistry.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <vector>

namespace OMBRIX::Processor
{
class PresetManager;
}

namespace OMBRIX::UI
{
class HeaderPanel : public juce::Component,
                    public juce::Button::Listener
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

    /** A navigation button, where it leads, and its page (-1 for the overlays without one). */
    struct NavEntry
    {
        juce::TextButton* button = nullptr;
        NavigationTarget target = Synth;
        int pageIndex = -1;
    };

    /** The look of the navigation buttons: no background; the well and marks are the header's. */
    class NavButtonLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
        /** JUCE's words in the tab's colour; a disabled tab's at half its opacity where that reads 3:1 over
            the well, else the nearest shade that does. */
        void drawButtonText (juce::Graphics&, juce::TextButton&, bool highlighted, bool down) override;

        juce::Colour wellTop, wellBottom; ///< the navigation well's gradient, which the words lie on
    };

    /** The look of the header's menus and of every header button but the navigation ones. */
    class OmbrixMenuLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        OmbrixMenuLookAndFeel();

        /** Takes the skin's menu colours; the accent colours section headers, the left bar and ticks. */
        void applyPalette (const SkinPalette& palette, juce::Colour accent);

        void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour&, bool, bool) override {}
        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        void drawPopupMenuSectionHeader (juce::Graphics&, const juce::Rectangle<int>& area, const juce::String& name) override;
        juce::Font getPopupMenuFont() override;
        /** The interface font at JUCE's own size for the button: Linux's default sans is far wider than
            the system font the layout was drawn for and cuts "DELETE" short in its 52 px. */
        juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override;
    };

    explicit HeaderPanel (OMBRIX::Processor::PresetManager& presetManager);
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
    /** Set once the Genome view is built; the Appearance menu shows its camera settings only then. */
    std::function<void (bool free)> onGenomeCameraChanged;
    std::function<bool()> getEtchedSkinEnabled;
    std::function<void()> onToggleEtchedSkin;
    std::function<bool()> getFloatingHudEnabled;
    std::function<void()> onToggleFloatingHud;
    std::function<bool()> getTerrainAnimationEnabled;
    /** Set once the Diver Uror terrain is built; the Appearance menu shows its setting only then. */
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
    /** Lights the navigation entries of that page (-1 or a page no entry has: none); no notification. */
    void setSelectedNav (int page);
    /** Lights the navigation entries of that target (the SAMPLE and FILTER overlays); no notification. */
    void setSelectedNavTarget (NavigationTarget target);
    /** The page of the lit entry; -1 when none is lit or the lit one opens an overlay. */
    int getSelectedNav() const noexcept;
    /** The target of the lit entry, or -1 when none is lit. */
    int getSelectedNavTarget() const noexcept;

    /** Sets help mode as the editor sees it, without calling onHelpModeChanged. */
    void setHelpModeActive (bool on);
    bool isHelpModeActive() const noexcept { return helpModeActive; }

    void setGenomeGenesisOpen (bool genome, bool genesis);
    bool isGenomeOpen() const noexcept { return genomeOpen; }
    bool isGenesisOpen() const noexcept { return genesisOpen; }

    void setKorrinActive (bool active);
    bool isKorrinActive() const noexcept { return korrinActive; }

    /** The Note DNA service's state: armed (not idle), a note selected, capturing; sets the button's tooltip. */
    void setNoteDnaState (bool armed, bool noteSelected, bool capturing);
    bool isNoteDnaWriteArmed() const noexcept { return noteDnaWriteArmed; }

    /** Takes a copy of the theme entry, recolours the buttons and the menus and repaints. */
    void applyTheme (const ThemeEntry& entry);
    const ThemeEntry& getCurrentTheme() const noexcept { return currentTheme; }
    const SkinPalette& getSkinPalette() const noexcept { return skinPalette; }

    /** Shows the current preset's name and enables DELETE only for a user preset it may delete. */
    void refreshPresetName();

    /** The address "Join the Community (Discord)..." opens; empty hides the item. */
    void setCommunityInviteUrl (const juce::String& address) { communityInviteUrl = address; }
    /** Whether a right click on the bar asks for the developer pages (kRdPageRequest, kTestPageRequest
        with Ctrl). */
    void setDeveloperShortcutsEnabled (bool enabled) noexcept { developerShortcuts = enabled; }

    //==============================================================================
    // Menus and dialogs (HeaderMenus.cpp, HeaderDialogs.cpp)
    /** The main menu as it would open now. */
    juce::PopupMenu buildMainMenu();
    void showMainMenu();
    /** Appends the "Factory" and "User" sub-menus of the records; other sources are left out. */
    void addLibraryMenus (juce::PopupMenu& menu, const std::vector<ombrix::PresetInfo>& allRecords);
    /** Appends one sub-menu per category of the records (ordered by category, names sorted). */
    void addPresetCategoryMenus (juce::PopupMenu& menu, const std::vector<ombrix::PresetInfo>& records);
    /** The NOTE DNA menu as it would open now (ids 1 "Open Full Panel", 2 "Arm/Disarm WRITE"). */
    juce::PopupMenu buildNoteDnaMenu() const;
    /** Acts on a NOTE DNA menu result (0 = dismissed). */
    void handleNoteDnaMenuResult (int result);
    /** The Save Preset dialog (SAVE). */
    void showSavePresetDialog();
    /** The main menu's "Save Changes": writes over the current user preset, else the Save Preset dialog. */
    void saveChanges();
    /** The Delete confirmation (DELETE); nothing unless the current preset may be deleted. */
    void showDeletePresetDialog();
    //==============================================================================
    void mouseDown (const juce::MouseEvent&) override;
    /** Blits the cached bar, drawing again first what changed since the last paint. */
    void paint (juce::Graphics&) override;
    /** Draws the bar straight into the context: what paint() keeps in its cache. */
    void paintBarDirectly (juce::Graphics&);
    void resized() override;
    void buttonClicked (juce::Button*) override;

    //==============================================================================
    // The buttons, for the editor (undo and redo enabling) and for tests.
    const std::vector<NavEntry>& getNavEntries() const noexcept { return navEntries; }
    juce::TextButton& getUndoButton() noexcept { return undoButton; }
    juce::TextButton& getRedoButton() noexcept { return redoButton; }
    juce::TextButton& getHelpButton() noexcept { return helpButton; }
    juce::TextButton& getMainMenuButton() noexcept { return mainMenuButton; }
    juce::TextButton& getGenomeButton() noexcept { return genomeButton; }
    juce::TextButton& getGenesisButton() noexcept { return genesisButton; }
    juce::TextButton& getNoteDnaButton() noexcept { return noteDnaButton; }
    juce::TextButton& getKorrinButton() noexcept { return korrinButton; }
    juce::TextButton& getPresetNameButton() noexcept { return presetNameButton; }
    juce::TextButton& getPrevPresetButton() noexcept { return prevPresetButton; }
    juce::TextButton& getNextPresetButton() noexcept { return nextPresetButton; }
    juce::TextButton& getSaveButton() noexcept { return saveButton; }
    juce::TextButton& getDeleteButton() noexcept { return deleteButton; }

private:
    void applyButtonColours();
    void repaintAround (const juce::Component& button);
    void toggleHelpMode();
    void handleSavePresetResult (int result, juce::AlertWindow& window);
    void showFailure (const juce::String& title, const juce::String& message);
    /** Tells the user why the last preset load failed, when it did. */
    void showLoadFailure();
    void addAppearanceMenu (juce::PopupMenu& menu);
    void showNoteDnaMenu();
    HeaderBarCache::Key barCacheKey() const;
    void paintPresetDisplay (juce::Graphics&);
    void paintToolButtons (juce::Graphics&);

    //==============================================================================
    OMBRIX::Processor::PresetManager& presetManager;
    ThemeEntry currentTheme;
    SkinPalette skinPalette;
    juce::uint32 skinRevision = 0;
    HeaderBarCache barCache;
    NavButtonLookAndFeel navLookAndFeel;
    OmbrixMenuLookAndFeel menuLookAndFeel;
    juce::TextButton synthButton { "SYNTH" }, sampleButton { "SAMPLE" }, filterButton { "FILTER" },
        matrixButton { "MATRIX" }, arpButton { "ARP" }, fxButton { "FX" }, forgeButton { "FORGE" },
        globalButton { "GLOBAL" };
    std::vector<NavEntry> navEntries;
    juce::TextButton undoButton { "U" }, redoButton { "R" }, helpButton;
    bool helpModeActive = false;
    juce::TextButton mainMenuButton, genomeButton, genesisButton, noteDnaButton;
    juce::TextButton korrinButton { juce::String() }, presetNameButton { juce::String() }, prevPresetButton { "<" },
        nextPresetButton { ">" }, saveButton { "SAVE" }, deleteButton { "DELETE" };
    bool genomeOpen = false;
    bool genesisOpen = false;
    bool korrinActive = false;
    bool noteDnaWriteArmed = false;
    bool noteDnaNoteSelected = false;
    bool noteDnaCapturing = false;
    juce::String communityInviteUrl;
    bool developerShortcuts = false;
    juce::Component::SafePointer<juce::AlertWindow> saveDialog, deleteDialog;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HeaderPanel)
};
} // namespace OMBRIX::UI
