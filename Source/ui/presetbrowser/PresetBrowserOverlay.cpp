/*
 * Shows the preset browser as a card over its surroundings, fades it in and out, and routes what
 * the panes report to the preset manager, the local lists or the online catalog. Pane callbacks
 * write to one shared query, and refreshForSelectedSource turns that query into content for the
 * selected source. show and close set a fade target and start the timer; advanceFade moves
 * fadeAlpha toward it and hides the overlay at the end of a fade-out. Cover reports and hit
 * testing follow the fade at different moments.
 */
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/state/CommunityPresets.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetManager.h"
#include "services/online/OnlineServiceAccess.h"
#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/presetbrowser/BrowserSourceRows.h"
#include "ui/presetbrowser/BrowserStyling.h"

#include <algorithm>

using namespace OMBRIX::Processor;

namespace ombrix
{
namespace
{
constexpr const char* kInstalledEmptyText = "No installed presets yet.\n"
                                            "Install Community presets or an owned preset pack to access them here.";

juce::Colour withAlphaScaled (juce::Colour colour, float factor)
{
    // The cap keeps a factor above 1 from wrapping the 8-bit alpha: 100 times 1.4 gives 140, while
    // 200 times 1.4 stops at 255. The factor must not be negative.
    return colour.withAlpha ((juce::uint8) juce::jmin (255, juce::roundToInt ((float) colour.getAlpha() * factor)));
}
} // namespace

PresetBrowserOverlay::PresetBrowserOverlay (PresetManager& presets)
    : presetManager (presets)
{
    setLookAndFeel (&browserLook);
    setInterceptsMouseClicks (true, true);
    setOpaque (false);
    setWantsKeyboardFocus (true);
    // Registered as its own key listener so that keys a focused child leaves unused, such as
    // Escape, still reach keyPressed on their way up.
    addKeyListener (this);

    for (auto* pane : std::initializer_list<juce::Component*> { &topBar, &sourceRail, &presetList, &presetDetails })
        addAndMakeVisible (pane);
    addChildComponent (communityList);
    addChildComponent (communityDetails);

    closeButton.setName ("Close");
    closeButton.setTooltip ("Close the preset browser");
    closeButton.setWantsKeyboardFocus (false);
    closeButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    closeButton.onClick = [this]
    { close(); };
    addAndMakeVisible (closeButton);

    // The Community catalog, installs and sharing need the online library's address.
    onlineAddress = online::getOnlineLibraryApiBase();
    // Without an address these pointers are not filled here, so code that uses them has to test
    // them first, as changeListenerCallback does with catalogService.
    if (onlineAddress.isNotEmpty())
    {
        catalogService = std::make_unique<online::CatalogService> (onlineAddress);
        shareClient = std::make_unique<online::ObxShareSubmissionClient> (onlineAddress);
        artworkCache = std::make_unique<store::StoreArtworkCache> (onlineAddress);
    }
    sourceRail.setOnlineShown (onlineAddress.isNotEmpty());
    presetDetails.shareAvailable = onlineAddress.isNotEmpty();

    // The callbacks are set before the first refresh, so a pane that reports a change during it
    // already has its handler.
    wirePanes();
    wireCommunityPanes();
    presetManager.addChangeListener (this);

    refreshPackList();
    refreshForSelectedSource();
    setVisible (false);
}

PresetBrowserOverlay::~PresetBrowserOverlay()
{
    // Timers stop and listeners come off before the form, the chooser and the client are released,
    // so no late tick or broadcast runs on a half-dismantled overlay.
    stopTimer();
    remoteSearchDebounce.stopTimer();
    communityInstaller.cancel();
    removeKeyListener (this);
    // A component must not keep pointing at a look that is being destroyed, and browserLook goes
    // away with the overlay.
    setLookAndFeel (nullptr);
    presetManager.removeChangeListener (this);
    shareForm.reset();
    exportChooser.reset();
    // A submission cut short by the browser going away never answers, so its package goes now.
    shareClient.reset();
    for (const auto& path : pendingSharePackages)
        juce::File (path).deleteFile();
}

void PresetBrowserOverlay::wirePanes()
{
    topBar.onSearchChanged = [this] (const juce::String& text)
    {
        // The query is written before the refresh because refreshForSelectedSource takes its
        // conditions from there; the tag and sort handlers follow the same order.
        query.searchText = text;
        if (query.source == PresetSourceType::OnlineCatalog)
        {
            // One catalog request once the typing pauses, not one per keystroke.
            remoteSearchDebounce.startTimer (kRemoteSearchDebounceMs);
            // Another change restarts the countdown, and the fire handler set below does the
            // refresh. The navigation context is left alone on this path.
            return;
        }
        refreshForSelectedSource();
        applyNavigationContext();
    };
    topBar.onTagsChanged = [this] (const TagSet& tags)
    {
        query.tags = tags;
        refreshForSelectedSource();
        applyNavigationContext();
    };
    topBar.onSortChanged = [this] (QuerySort sort)
    {
        query.sort = sort;
        refreshForSelectedSource();
        applyNavigationContext();
    };
    topBar.onCleared = [this]
    { clearFilters(); };
    sourceRail.onSourceSelected = [this] (PresetSourceType source, const juce::String& key)
    { handleSourceSelected (source, key); };

    presetList.onSelectionChanged = [this] (const PresetInfo& preset)
    { presetDetails.setPreset (preset); };
    // A click and an activation run the same load and differ only in the flag. The details pane's
    // onLoad passes true, as an activation does.
    presetList.onPresetClicked = [this] (const PresetInfo& preset)
    { loadPresetWithValidation (preset, false); };
    presetList.onPresetActivated = [this] (const PresetInfo& preset)
    { loadPresetWithValidation (preset, true); };
    presetList.onFavouriteToggled = [this] (const PresetInfo& preset)
    { toggleFavourite (preset); };

    presetDetails.onLoad = [this] (const PresetInfo& preset)
    { loadPresetWithValidation (preset, true); };
    presetDetails.onSave = [this] (const PresetInfo& preset)
    { confirmOverwrite (preset); };
    presetDetails.onLoadIntoSlot = [this] (const PresetInfo& preset, ABSlot slot)
    { storeInComparisonSlot (preset, slot); };
    // Replaces the rows without touching the query, so the next refresh brings back the selected
    // source's own rows.
    presetDetails.onMoreLikeThis = [this] (const PresetInfo& preset)
    { presetList.setPresets (findSimilarPresets (presetManager.getIndex(), preset)); };
    // Taken by value so that the edited record can be moved on to the manager.
    presetDetails.onMetadataChanged = [this] (PresetInfo preset)
    { presetManager.updatePresetMetadata (std::move (preset)); };
    presetDetails.onExport = [this] (const PresetInfo& preset)
    { exportSharePackage (preset); };
    presetDetails.onShare = [this] (const PresetInfo& preset)
    { openShareForm (preset); };
    remoteSearchDebounce.fire = [this]
    { refreshForSelectedSource(); };
}

//==============================================================================
void PresetBrowserOverlay::setCardArea (juce::Rectangle<int> area)
{
    if (area == cardArea)
        return;
    cardArea = area;
    resized();
    repaint();
}

void PresetBrowserOverlay::show()
{
    applyThemeColours();
    // Already open or opening: just bring it forward. During a fade-out the target is 0, so the
    // code goes on and the fade turns round from the current alpha without a jump.
    if (isVisible() && fadeTarget >= 1.0f)
    {
        toFront (true);
        grabKeyboardFocus();
        return;
    }
    forgetLastLoadedPreset();
    installedCacheValid = false;
    openOnFactoryWhenUserIsEmpty();
    setVisible (true);
    toFront (true);
    grabKeyboardFocus();
    fadeTarget = 1.0f;
    // Set before the timer starts; otherwise the first step would count the time since the
    // previous fade.
    lastFadeStepMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (kFadeStepMs);
}

void PresetBrowserOverlay::openOnFactoryWhenUserIsEmpty()
{
    // A new user has no presets of their own yet: the first look is at the sounds that come with the
    // instrument, not at an empty list.
    if (query.source != PresetSourceType::User)
        return;
    const auto& records = presetManager.getIndex().getRecords();
    const auto has = [&records] (PresetSourceType source)
    {
        return std::any_of (records.begin(), records.end(), [source] (const PresetInfo& record)
                            { return record.sourceType == source; });
    };
    // Both tests matter: without Factory records the switch would trade one empty list for
    // another, so the User source stays selected.
    if (! has (PresetSourceType::User) && has (PresetSourceType::Factory))
        sourceRail.selectSource (PresetSourceType::Factory, "FactoryCore");
}

void PresetBrowserOverlay::close()
{
    // The overlay stays visible during the fade-out, so a second call in that time gets past this
    // test and starts the same steps again.
    if (! isVisible())
        return;
    forgetLastLoadedPreset();
    fadeTarget = 0.0f;
    // Reported at the start of the fade-out, since what lies behind begins to show through at
    // once. Opening is the reverse: cover is reported when the fade-in has finished.
    setCovering (false);
    lastFadeStepMs = juce::Time::getMillisecondCounterHiRes();
    startTimer (kFadeStepMs);
    presetManager.clearNavigationContext();
    // A search still waiting would otherwise send a catalog request after the browser was closed.
    remoteSearchDebounce.stopTimer();
    closeShareForm();
    cancelCommunityInstall();
}

void PresetBrowserOverlay::timerCallback()
{
    const auto now = juce::Time::getMillisecondCounterHiRes();
    // The real time between ticks is passed on, so a delayed timer does not slow the fade by as
    // much as the delay.
    const auto elapsed = now - lastFadeStepMs;
    lastFadeStepMs = now;
    advanceFade (elapsed);
}

void PresetBrowserOverlay::advanceFade (double elapsedMs)
{
    // Each step covers a share of the remaining distance and would never quite arrive, so the last
    // hundredth is snapped to the target.
    if (std::abs (fadeTarget - fadeAlpha) < 0.01f)
    {
        fadeAlpha = fadeTarget;
        stopTimer();
        if (fadeAlpha <= 0.0f)
        {
            setCovering (false);
            setVisible (false);
            // Called last, with the timer stopped and the overlay hidden, so a handler that calls
            // show starts a fresh fade-in.
            if (onClosed)
                onClosed();
            return;
        }
        setCovering (true);
    }
    else
    {
        // A step never counts less than one nominal step, so steps at the timer's rate move a quarter
        // of the way each, as they always did; a late step moves as far as the time it stood for.
        const auto steps = juce::jlimit ((double) kFadeStepMs, kLongestFadeStepMs, elapsedMs) / kFadeStepMs;
        // The share of the distance still left after this step. With a quarter covered per step,
        // one step from 0 toward 1 gives 0.25 and two give 0.4375; a single step that stands for
        // two intervals keeps 0.75 squared, or 0.5625, and also lands on 0.4375.
        const auto kept = (float) std::pow (1.0 - (double) kFadeStepShare, steps);
        fadeAlpha = fadeTarget + (fadeAlpha - fadeTarget) * kept;
    }
    repaint();
}

void PresetBrowserOverlay::visibilityChanged()
{
    // Catches the overlay being hidden by other means than close, which would otherwise leave it
    // reported as covering.
    if (! isVisible())
        setCovering (false);
}

void PresetBrowserOverlay::setCovering (bool covers)
{
    // Repeated values stop here, so callers need not know the current one. The new value is stored
    // before the callback, which keeps a handler that calls back in from reporting it twice.
    if (covers == covering)
        return;
    covering = covers;
    if (onCoverChanged)
        onCoverChanged (covers);
}

//==============================================================================
void PresetBrowserOverlay::applyThemeColours()
{
    // The overlay's own look is the browser's, so the search starts at its parent.
    const OMBRIX::UI::SkinPalette* skin = &defaultBrowserSkinPalette();
    // The nearest ancestor with a CustomLookAndFeel decides the skin. Without one, or before the
    // overlay has a parent, the default palette stays.
    for (auto* c = getParentComponent(); c != nullptr; c = c->getParentComponent())
        if (auto* custom = dynamic_cast<const OMBRIX::UI::CustomLookAndFeel*> (&c->getLookAndFeel()))
        {
            skin = &custom->getSkinPalette();
            break;
        }
    // Comes first because the colours set below are read from browserLook's palette.
    browserLook.applySkin (*skin);
    applyBrowserColours (*this);
    topBar.applyBrowserStyle();
    presetDetails.applyBrowserStyle();
    if (shareForm != nullptr)
        shareForm->applyStyle();

    const auto& p = browserLook.getPalette();
    for (auto* button : sourceRail.getButtons())
    {
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::buttonOnColourId, p.accentSoft);
        button->setColour (juce::TextButton::textColourOffId, p.textDim);
        button->setColour (juce::TextButton::textColourOnId, p.accent);
    }
    sourceRail.repaint();
    presetList.getListBox().setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    presetList.repaint();

    closeButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    closeButton.setColour (juce::TextButton::buttonOnColourId, p.accentSoft);
    closeButton.setColour (juce::TextButton::textColourOffId, p.textDim);
    closeButton.setColour (juce::TextButton::textColourOnId, p.text);
    setBrowserRole (closeButton, "close", juce::Colours::transparentBlack);
    repaint();
}

void PresetBrowserOverlay::resized()
{
    const auto previousCompact = layout.compact;
    layout = layOutBrowserOverlay (getLocalBounds(), cardArea, [this] (int width)
                                   { return topBar.getPreferredHeight (width); });
    const auto& panel = layout.panel;
    // Without a usable panel the children keep their previous bounds instead of being squeezed to
    // nothing.
    if (panel.getWidth() <= 0 || panel.getHeight() <= 0 || getWidth() <= 0)
        return;

    const auto compact = layout.compact;
    // The panes' own flags are compared as well as the previous layout, so a pane that is out of
    // step is corrected even when the layout's mode did not change.
    if (topBar.compact != compact || sourceRail.compact != compact || presetList.compact != compact
        || presetDetails.compact != compact || previousCompact != compact)
    {
        topBar.compact = sourceRail.compact = presetDetails.compact = compact;
        // Has to be read before the next line overwrites the flag it compares.
        const auto listChanged = presetList.compact != compact;
        presetList.compact = compact;
        // The group band makes a row 14 px taller in both modes: 32 becomes 46 when compact, and
        // 40 becomes 54 otherwise.
        if (listChanged)
            presetList.getListBox().setRowHeight (presetList.hasGroupBand() ? (compact ? 46 : 54) : (compact ? 32 : 40));
        for (auto* pane : std::initializer_list<juce::Component*> { &topBar, &sourceRail, &presetList, &presetDetails })
        {
            // Called directly because setBounds with an unchanged size does not trigger resized,
            // and the new metrics would go unused.
            pane->resized();
            pane->repaint();
        }
    }

    // The top bar's height depends on its metrics, so lay out again once they are set.
    layout = layOutBrowserOverlay (getLocalBounds(), cardArea, [this] (int width)
                                   { return topBar.getPreferredHeight (width); });
    closeButton.setBounds (layout.closeButton);
    topBar.setBounds (layout.topBar);
    sourceRail.setBounds (layout.rail);
    presetList.setBounds (layout.list);
    presetDetails.setBounds (layout.details);
    // The Community panes share the rectangles of the local list and details, so either pair
    // already fits when the source changes.
    communityList.setBounds (layout.list);
    communityDetails.setBounds (layout.details);
    if (shareForm != nullptr)
        shareForm->setBounds (layout.panel);
}

void PresetBrowserOverlay::paint (juce::Graphics& g)
{
    if (fadeAlpha <= 0.0f)
        return;

    const auto& p = browserLook.getPalette();
    if (performanceBackdrop)
    {
        const auto W = (float) getWidth();
        const auto H = (float) getHeight();
        // Scales the alpha of each gradient colour so that the backdrop fades as a whole: at 0.5
        // the top edge goes from 0.46 to 0.23. The horizontal tint is laid over the vertical
        // shade.
        const auto a = fadeAlpha;
        juce::ColourGradient vertical (juce::Colour::fromFloatRGBA (0.01f, 0.018f, 0.026f, 0.46f * a), W / 2.0f, 0.0f,
                                       juce::Colour::fromFloatRGBA (0.0f, 0.0f, 0.0f, 0.34f * a), W / 2.0f, H, false);
        vertical.addColour (0.4, juce::Colour::fromFloatRGBA (0.02f, 0.035f, 0.046f, 0.38f * a));
        g.setGradientFill (vertical);
        g.fillAll();
        g.setGradientFill (juce::ColourGradient (juce::Colour::fromFloatRGBA (0.05f, 0.78f, 0.92f, 0.07f * a), 0.0f, H / 2.0f,
                                                 juce::Colour::fromFloatRGBA (1.0f, 0.43f, 0.08f, 0.055f * a), W, H / 2.0f, false));
        g.fillAll();
    }
    else
    {
        // fillAll (colour) leaves the fill as it was: the card's shadow is laid at the opacity of
        // the fill around this paint.
        g.fillAll (withAlphaScaled (p.scrim, fadeAlpha));
    }

    if (layout.panel.isEmpty())
        return;
    drawBrowserCard (g, p, layout.panel.toFloat(), &cardShadow);
    if (layout.hairlineX1 > layout.hairlineX0)
    {
        g.setColour (withAlphaScaled (p.sheen, 1.4f));
        g.fillRect (layout.hairlineX0, layout.hairlineY, layout.hairlineX1 - layout.hairlineX0, 1);
    }
}

bool PresetBrowserOverlay::hitTest (int, int)
{
    // Follows the target, not the current alpha: clicks are taken from the first moment of
    // opening, and pass through the overlay and its children as soon as closing starts.
    return fadeTarget > 0.5f;
}

void PresetBrowserOverlay::mouseUp (const juce::MouseEvent& e)
{
    if (e.eventComponent != this || fadeAlpha <= 0.0f)
        return;
    // The point of release counts, so a click on bare card between the panes does not close the
    // browser.
    if (! layout.panel.contains (e.getPosition()))
        close();
}

bool PresetBrowserOverlay::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto mods = key.getModifiers();
    // Returning false lets other handlers have the key, including Escape pressed with Shift, Ctrl
    // or Alt.
    if (key.getKeyCode() != juce::KeyPress::escapeKey || mods.isShiftDown() || mods.isCtrlDown() || mods.isAltDown())
        return false;
    close();
    return true;
}

void PresetBrowserOverlay::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The broadcast does not say what changed, so the cache is dropped in each case; the presets
    // are read again when installedPresets is next called.
    installedCacheValid = false;
    refreshPackList();
    if (query.source == PresetSourceType::OnlineCatalog)
    {
        // The catalog does not change with the local index; only the shown item's state may.
        if (const auto& shown = communityDetails.getShownDetail(); shown.has_value() && catalogService != nullptr)
            if (const auto cached = catalogService->findCachedDetail (shown->slug.isNotEmpty() ? shown->slug : juce::String (shown->id)))
                showCommunityItemState (*cached);
        // Leaves before the refresh below, which would fetch from the catalog again.
        return;
    }
    refreshForSelectedSource();
}

//==============================================================================
void PresetBrowserOverlay::handleSourceSelected (PresetSourceType source, const juce::String& key)
{
    // Starts from default values, so search text, tags and sort do not carry over to the new
    // source.
    query = {};
    query.source = source;
    query.packKey = key;
    query.allSources = source == PresetSourceType::Favorites || source == PresetSourceType::Recents;

    topBar.setMode (source == PresetSourceType::OnlineCatalog ? TopBarMode::Community : TopBarMode::Presets);
    // Set without notification, because the change handlers would each start a refresh of their
    // own before the one at the end.
    topBar.getSearchField().setText ({}, juce::dontSendNotification);
    topBar.getSortBox().setSelectedId (1, juce::dontSendNotification);
    topBar.repaint();

    if (source == PresetSourceType::Installed)
        installedCacheValid = false;
    // The layout asks the top bar for its height, so it is redone after the mode change.
    resized();
    presetDetails.clear();
    // A waiting search belongs to the source just left and would refresh the new one a second
    // time.
    remoteSearchDebounce.stopTimer();
    refreshForSelectedSource();
    applyNavigationContext();
}

void PresetBrowserOverlay::clearFilters()
{
    // Source and pack stay as they are, unlike in handleSourceSelected, so the user remains in the
    // same list.
    query.searchText = {};
    query.tags = {};
    query.sort = sortNameAscending;
    refreshForSelectedSource();
    applyNavigationContext();
}

void PresetBrowserOverlay::refreshPackList()
{
    juce::StringArray packs;
    for (const auto& record : presetManager.getIndex().getRecords())
        if (record.sourceType == PresetSourceType::Pack)
            packs.addIfNotAlreadyThere (record.packId);
    // False means case counts, so a pack named "B" comes before one named "a".
    packs.sort (false);
    sourceRail.setPacks (packs);
}

const std::vector<PresetInfo>& PresetBrowserOverlay::installedPresets()
{
    // Reads the presets and logs the skipped ones once per invalidation. The result is a reference
    // to the cache, whose contents change at the next reading, so callers should ask again and not
    // hold on to its elements.
    if (! installedCacheValid)
    {
        juce::StringArray skipped;
        installedCache = listInstalledCommunityPresets (&skipped);
        for (const auto& message : skipped)
            juce::Logger::writeToLog ("Installed Community cache skipped: " + message);
        installedCacheValid = true;
    }
    return installedCache;
}

void PresetBrowserOverlay::refreshForSelectedSource()
{
    showCommunityPanes (query.source == PresetSourceType::OnlineCatalog);
    if (query.source == PresetSourceType::OnlineCatalog)
    {
        communityDetails.placeholderText = "Select a Community preset to inspect server metadata and access state.";
        if (! communityDetails.getShownDetail().has_value())
            communityDetails.repaint();
        fetchCatalogPage (false);
        return;
    }
    if (query.source == PresetSourceType::Installed)
    {
        presetList.setEmptyMessage (kInstalledEmptyText);
        auto rows = filterInstalledPresets (installedPresets(), toPresetFilter (query));
        // Noted before the move, since the contents of rows cannot be relied on afterwards.
        const auto empty = rows.empty();
        presetList.setPresets (std::move (rows));
        if (empty)
            presetDetails.clear();
        return;
    }

    // Clears the text that the Installed source may have left in the same list.
    presetList.setEmptyMessage ({});
    presetList.setPresets (rowsForLibrarySource (presetManager.getIndex().getRecords(), presetManager.getHistory(), query));
}

void PresetBrowserOverlay::toggleFavourite (const PresetInfo& preset)
{
    // Installed presets come from their own listing and not from the index records, so the toggle
    // leaves them unchanged.
    if (preset.sourceType == PresetSourceType::Installed)
        return;
    auto copy = preset;
    copy.favorite = ! copy.favorite;
    presetManager.updatePresetMetadata (copy);
    // Rebuilds the rows because the change can affect which ones belong: under Favorites, a preset
    // just unmarked has to go.
    refreshForSelectedSource();
}

void PresetBrowserOverlay::storeInComparisonSlot (const PresetInfo& preset, ABSlot slot)
{
    const auto state = loadPresetStateTree (preset.file);
    // When no valid state comes from the file, nothing is stored and the slot keeps what it held.
    if (state.isValid())
        presetManager.storeComparisonSlot (slot, state, preset.name);
}
} // namespace ombrix
