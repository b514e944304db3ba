/*
    PresetBrowserOverlay: the full-window preset browser. It lies over the
    whole editor, dims it, and draws one rounded panel that holds the top
    bar (search, filter chips, sort), the source rail, the preset list and
    the details pane. It owns the panes, its own look-and-feel and the
    browser query; the panes only report what the user did, and the
    overlay refreshes the list, loads presets through the preset manager
    and runs the overwrite and export flows.

    Showing and closing fade the dimmed margin in 16 ms steps; the panel
    and the panes are opaque from the first step. A step counts the time
    since the last one (at least one step's worth), so a message thread
    slowed by what paints beneath does not stretch the fade past its 0.3 s.
    Once the fade-in has covered the editor the overlay reports it
    (onCoverChanged), so the editor can stop the views beneath; it reports
    the end of that as soon as a fade-out starts. While open the overlay
    takes every click: one in the margin closes it. While it fades out it
    takes none, so nothing that is on its way out blocks the editor.
    Escape without modifiers closes it from wherever the focus is inside.

    With an online library address in the UI settings the rail also shows
    the Community catalog: its pages, each item's detail with what can be
    done with it (install, retry, load), installs into the Community
    folder, and the Share form for User presets. Without one, all of that
    stays hidden.

    Everything runs on the message thread. The preset manager outlives the
    overlay; its change broadcasts refresh the pack list and the rows. The
    online services answer on the message thread; their answers reach the
    overlay through weak references and generation numbers.
*/
#pragma once

#include "processor/PresetPreviewEngine.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserOverlayLayout.h"
#include "ui/presetbrowser/BrowserQuery.h"
#include "ui/presetbrowser/BrowserTopBar.h"
#include "ui/presetbrowser/ObxShareDialogOverlay.h"
#include "ui/presetbrowser/OnlineCatalogDetailsPane.h"
#include "ui/presetbrowser/OnlineCatalogListPane.h"
#include "ui/presetbrowser/PresetDetailsPane.h"
#include "ui/presetbrowser/PresetListPane.h"
#include "ui/presetbrowser/SourceTreePane.h"

#include "services/online/CatalogService.h"
#include "services/online/CommunityPresetInstaller.h"
#include "services/online/ShareSubmissionClient.h"
#include "services/store/StoreArtworkCache.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <map>
#include <optional>
#include <set>

namespace OMBRIX::Processor
{
class PresetManager;
}

namespace ombrix
{
class PresetBrowserOverlay : public juce::Component,
                             public juce::ChangeListener,
                             public juce::Timer,
                             public juce::KeyListener
{
public:
    explicit PresetBrowserOverlay (OMBRIX::Processor::PresetManager& presetManager);
    ~PresetBrowserOverlay() override;

    //==============================================================================
    /** The play/stop button of a Community preset's preview. */
    std::function<void (const juce::String& url)> onTogglePreview;
    /** Stops and forgets the preview. */
    std::function<void()> onStopPreview;
    /** What the preview player is doing, polled while a Community preset is shown. */
    std::function<online::PresetPreviewEngine::Snapshot()> getPreviewSnapshot;
    /** Fired when a fade-out has ended and the browser has hidden itself. */
    std::function<void()> onClosed;
    /** Fired after the browser loaded a preset. */
    std::function<void()> onPresetLoaded;
    /** Fired with true once the fade-in has covered the editor, and with false when the fade-out
        that uncovers it starts (or the browser is hidden). */
    std::function<void (bool covers)> onCoverChanged;

    //==============================================================================
    /** How long a second activation of the row a single click just loaded closes the browser, in ms. */
    static constexpr double kDoubleActivationMs = 750.0;
    /** The fade's step, in ms. */
    static constexpr int kFadeStepMs = 16;
    /** The share of the way to the target that one step of kFadeStepMs covers. */
    static constexpr float kFadeStepShare = 0.25f;
    /** The longest time one step counts, in ms (a stalled message thread ends the fade, no more). */
    static constexpr double kLongestFadeStepMs = 100.0;

    /** One step of the fade that counts elapsedMs of time (kFadeStepMs moves a quarter of the way):
        snaps to the target once within 0.01 of it, and hides the browser when that target is 0. */
    void advanceFade (double elapsedMs);
    /** Whether the browser now covers the editor (shown and fully faded in). */
    bool coversEditor() const noexcept { return covering; }

    /** 1 while shown or fading in, 0 while closed or fading out. */
    float getFadeTarget() const noexcept { return fadeTarget; }
    /** The opacity of the dimmed margin, 0 to 1. */
    float getFadeAlpha() const noexcept { return fadeAlpha; }
    /** Shown or fading in: the browser takes input. */
    bool isOpen() const noexcept { return isVisible() && fadeTarget > 0.5f; }

    /** The area the editor gives the panel, in the overlay's coordinates; empty means 40 px inside the
        overlay. A different one lays out and repaints. */
    void setCardArea (juce::Rectangle<int> area);
    juce::Rectangle<int> getCardArea() const noexcept { return cardArea; }
    /** The panel as the last layout placed it. */
    juce::Rectangle<int> getPanelBounds() const noexcept { return layout.panel; }
    const BrowserOverlayLayout& getLayout() const noexcept { return layout; }

    /** Paints the performance page's gradient backdrop instead of the scrim while set. */
    void setPerformanceBackdrop (bool on) { performanceBackdrop = on; }

    /** Re-reads the theme colours and fades the browser in (only fronts and focuses it when shown). */
    void show();
    /** Fades the browser out, then hides it and fires onClosed; nothing when hidden. */
    void close();

    /** Copies the skin of the nearest CustomLookAndFeel up the parent chain into the browser's
        own look, derives its palette and restyles the controls inside. */
    void applyThemeColours();
    const OMBRIX::UI::SkinPalette& getPalette() const noexcept { return browserLook.getSkin(); }
    const BrowserPalette& getBrowserPalette() const noexcept { return browserLook.getPalette(); }

    //==============================================================================
    /** Switches the browser to a source: the search, the chips and the details start empty, sorted
        by name. */
    void handleSourceSelected (PresetSourceType source, const juce::String& key);
    /** Rebuilds the rows of the chosen source from the query. */
    void refreshForSelectedSource();
    const BrowserQuery& getQuery() const noexcept { return query; }

    /** Loads a preset after checking its record; a second activation of the row a single click just
        loaded closes the browser instead. A failure keeps the browser open and shows the preset
        manager's sentence in the details pane. True when loaded (or closed on a double activation). */
    bool loadPresetWithValidation (const PresetInfo& preset, bool closeAfterLoad);

    /** The millisecond clock of the double activation; the high-resolution counter unless a test sets it. */
    std::function<double()> clockMs;
    /** Asks for the export's file, starting at the default one, and answers with the chosen file (an
        empty one when cancelled); the system's file chooser unless a test sets it. */
    std::function<void (const juce::File& initial, std::function<void (const juce::File&)> answer)> chooseExportFile;

    //==============================================================================
    /** The Community catalog's paging state. */
    struct CatalogPage
    {
        int page = 1, perPage = 12, total = 0, totalPages = 0;
        bool hasMore = false, loadingMore = false;
    };

    /** The online library's address this browser uses; empty when the online features are hidden. */
    const juce::String& getOnlineLibraryAddress() const noexcept { return onlineAddress; }
    /** How long a typed search waits before it asks the online library, in ms. */
    static constexpr int kRemoteSearchDebounceMs = 300;

    /** Requests page 1 afresh, or the next page (Load More); only while Community is shown. */
    void fetchCatalogPage (bool append);
    /** The list question for a page of the Community catalog from the browser query. */
    online::ListQuery buildCatalogListQuery (int page) const;
    /** What the details pane shows for an item's detail. */
    online::CommunityActionState communityActionState (const online::DetailResponse& detail) const;

    //==============================================================================
    juce::TextButton& getCloseButton() noexcept { return closeButton; }
    BrowserTopBar& getTopBar() noexcept { return topBar; }
    SourceTreePane& getSourceRail() noexcept { return sourceRail; }
    PresetListPane& getPresetList() noexcept { return presetList; }
    PresetDetailsPane& getPresetDetails() noexcept { return presetDetails; }
    OnlineCatalogListPane& getCommunityList() noexcept { return communityList; }
    OnlineCatalogDetailsPane& getCommunityDetails() noexcept { return communityDetails; }
    /** The open Share Preset form, or null. */
    ObxShareDialogOverlay* getShareForm() noexcept { return shareForm.get(); }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    /** A browser hidden by any means covers nothing. */
    void visibilityChanged() override;
    /** Takes clicks while open, none while fading out. */
    bool hitTest (int x, int y) override;
    /** A click in the dimmed margin closes the browser. */
    void mouseUp (const juce::MouseEvent&) override;
    using juce::Component::keyPressed;
    /** Escape without Shift, Ctrl or Alt closes the browser. */
    bool keyPressed (const juce::KeyPress&, juce::Component*) override;
    /** One fade step. */
    void timerCallback() override;
    /** The preset index changed or a preset was loaded. */
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

private:
    void setCovering (bool covers);
    void wirePanes();
    void refreshPackList();
    void clearFilters();
    void applyNavigationContext();
    void forgetLastLoadedPreset();
    void toggleFavourite (const PresetInfo& preset);
    void storeInComparisonSlot (const PresetInfo& preset, ABSlot slot);
    void showLoadFailure (const juce::String& sentence);
    /** Lights the Factory source when the User source, which a new browser shows, holds no preset. */
    void openOnFactoryWhenUserIsEmpty();
    const std::vector<PresetInfo>& installedPresets();
    double nowMs() const;

    // Overwrite and export (PresetBrowserOverlayFlows.cpp)
    void confirmOverwrite (const PresetInfo& preset);
    void exportSharePackage (const PresetInfo& preset);

    // Community share (PresetBrowserOverlayShare.cpp)
    void openShareForm (const PresetInfo& preset);
    void closeShareForm();
    void submitCommunityShare (const ObxShareDialogSubmission& submission);

    // Community catalog, details and installs (PresetBrowserOverlayCommunity.cpp)
    void wireCommunityPanes();
    void showCommunityPanes (bool community);
    void onCatalogPageReceived (const online::CatalogService::ListResult& result, bool append);
    void requestCommunityDetail (const online::PresetItem& item);
    /** Fetches the detail's artwork for the details pane, which shows it while that item is still shown. */
    void requestCommunityArtwork (const online::DetailResponse& detail);
    void showCommunityItemState (const online::DetailResponse& detail);
    void installCommunityPreset (const online::DetailResponse& detail);
    void loadInstalledCommunityItem (const online::DetailResponse& detail);
    void storeActionState (const online::CommunityActionState& state);
    void cancelCommunityInstall();
    bool isShownCommunityKey (const juce::String& packageKey) const;

    OMBRIX::Processor::PresetManager& presetManager;
    BrowserLookAndFeel browserLook; // declared before the panes: they use it until they go
    BrowserTopBar topBar;
    SourceTreePane sourceRail;
    PresetListPane presetList;
    PresetDetailsPane presetDetails;
    juce::TextButton closeButton { "X" };
    BrowserQuery query;
    BrowserCardShadowCache cardShadow;
    BrowserOverlayLayout layout;
    juce::Rectangle<int> cardArea;
    std::vector<PresetInfo> installedCache; ///< the installed Community presets, read once per index change
    bool installedCacheValid = false;
    float fadeAlpha = 0.0f;
    float fadeTarget = 0.0f;
    double lastFadeStepMs = 0.0;
    bool covering = false;
    bool performanceBackdrop = false;
    juce::String lastLoadedPresetPath;
    double lastLoadedTimeMs = 0.0;
    std::unique_ptr<juce::FileChooser> exportChooser;

    juce::String onlineAddress;
    OnlineCatalogListPane communityList;
    OnlineCatalogDetailsPane communityDetails;
    std::unique_ptr<ObxShareDialogOverlay> shareForm;
    CatalogPage catalogPage;
    juce::int64 catalogListGeneration = 0;
    juce::int64 catalogDetailGeneration = 0;
    online::PresetItem selectedCommunityItem;
    std::map<juce::String, online::CommunityActionState> communityActionStates;
    std::optional<online::DetailResponse> runningInstall; ///< the item being installed, until its result
    std::set<juce::String> pendingSharePackages;          ///< temporary packages of submissions not answered yet
    struct DebounceTimer : juce::Timer
    {
        std::function<void()> fire;
        void timerCallback() override
        {
            stopTimer();
            fire();
        }
    } remoteSearchDebounce;
    // The services last: they stop their workers before anything above goes.
    std::unique_ptr<online::CatalogService> catalogService;
    std::unique_ptr<online::ObxShareSubmissionClient> shareClient;
    std::unique_ptr<store::StoreArtworkCache> artworkCache;
    online::CommunityPresetInstaller communityInstaller;

    JUCE_DECLARE_WEAK_REFERENCEABLE (PresetBrowserOverlay)
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetBrowserOverlay)
};
} // namespace ombrix
