/*
    OnlineCatalogDetailsPane: the details of the selected Community item.
    Painted from the top: title, byline, class, genres and tags, the
    REQUIREMENTS (whether a preview is available), the PACKAGE facts and the
    ACTION STATE (drawn in the alert colour when the state blocks the
    item), with the item's artwork beside its title once it has arrived.
    Below them a read-only description, and a strip at the bottom with the
    preview button and its status line (polled every 83 ms while a preview
    is offered) above the action button that installs, retries or loads.

    Four modes: empty (a placeholder), loading, detail, and error (the
    item's details and the reason, or the reason alone for an item without
    a title, with the state Offline or API error). The pane only shows what
    the overlay hands it and reports its buttons; a preview stops when the
    pane shows another item or goes away.
*/
#pragma once

#include "processor/PresetPreviewEngine.h"
#include "services/online/CommunityActionState.h"
#include "services/online/CatalogRecords.h"
#include "ui/presetbrowser/OnlinePreviewButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ombrix
{
class OnlineCatalogDetailsPane : public juce::Component, private juce::Timer
{
public:
    enum class Mode
    {
        empty,
        loading,
        detail,
        error
    };

    OnlineCatalogDetailsPane();
    ~OnlineCatalogDetailsPane() override;

    std::function<void (const online::DetailResponse&)> onInstallRequested;
    std::function<void (const online::DetailResponse&)> onLoadRequested;
    /** Start (or toggle) the preview of the URL. */
    std::function<void (const juce::String& url)> onPreviewPlayRequested;
    /** Stop any preview. */
    std::function<void()> onPreviewStopRequested;
    /** What the preview player is doing; none counts as idle with no URL. */
    std::function<online::PresetPreviewEngine::Snapshot()> getPreviewSnapshot;

    /** The text shown while no item is shown. */
    juce::String placeholderText { "Select a Community preset to inspect server metadata and access state." };

    /** Forgets the item; the state becomes the default. */
    void clear();
    /** "Loading details for <title>". */
    void showLoading (const online::PresetItem& item);
    void setDetail (const online::DetailResponse& detail, const online::CommunityActionState& state);
    /** The details request failed; the state becomes Offline (unreachable) or API error, blocked. */
    void setDetailError (const online::PresetItem& item, const juce::String& message, bool unreachable);
    /** Shows the image beside the title while the shown detail's artwork is that URL; ignored otherwise (an
        answer for an item no longer shown). */
    void setArtwork (const juce::String& url, const juce::Image& image);

    const std::optional<online::DetailResponse>& getShownDetail() const noexcept { return detail; }
    const online::CommunityActionState& getActionState() const noexcept { return state; }
    Mode getMode() const noexcept { return mode; }
    /** The loading text, the error, or the description. */
    juce::String getBodyText() const;
    /** The PACKAGE rows as painted, "Label: value", the empty ones left out. */
    juce::StringArray getPackageRows() const;
    /** The Preview row's value: available, processing or coming later. */
    juce::String getPreviewAvailability() const;
    juce::TextEditor& getDescriptionView() noexcept { return descriptionView; }
    const juce::Image& getArtwork() const noexcept { return artwork; }
    /** Where the artwork is drawn; empty while there is none. */
    juce::Rectangle<int> getArtworkBounds() const;
    juce::TextButton& getActionButton() noexcept { return actionButton; }
    OnlinePreviewButton& getPreviewButton() noexcept { return previewButton; }
    juce::Label& getPreviewLabel() noexcept { return previewLabel; }

    /** The shown item has a ready preview with a link. */
    bool hasPreview() const;
    /** Starts the shown item's preview, or stops it while the player loads or plays that link. */
    void togglePreview();

    /** Re-applies the palette's colours (the overlay calls it when the theme changes). */
    void updateActionStyle();

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void actionClicked();
    void updateActionButton();
    void paintDetails (juce::Graphics&, juce::Rectangle<int> area);
    void hidePreview();
    void updatePreviewButton();
    online::PresetPreviewEngine::Snapshot previewSnapshot() const;
    void timerCallback() override { updatePreviewButton(); }

    std::optional<online::DetailResponse> detail;
    online::PresetItem item;
    online::CommunityActionState state;
    Mode mode = Mode::empty;
    juce::String loadingTitle, errorMessage;
    juce::Image artwork;
    juce::TextEditor descriptionView;
    juce::TextButton actionButton;
    OnlinePreviewButton previewButton;
    juce::Label previewLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnlineCatalogDetailsPane)
};
} // namespace ombrix
