/*
    OnlineCatalogDetailsPane: the details of the selected Community item
    (title, creator, description, genres and tags) with its action state:
    a label, a sentence, drawn in the alert colour when the state is a
    problem, and the action button that installs, retries or loads; and,
    when the item has a ready preview, a play/stop button with a status
    line that follows the preview player (polled every 83 ms while one is
    offered), and the item's artwork beside its title once it has arrived. The pane only shows what the overlay hands it and reports its
    buttons; a preview stops when the pane shows another item or goes away.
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
    juce::String placeholderText;

    /** Forgets the item; the state becomes the default. */
    void clear();
    /** "Loading details for <title>". */
    void showLoading (const online::PresetItem& item);
    void setDetail (const online::DetailResponse& detail, const online::CommunityActionState& state);
    void setDetailError (const online::PresetItem& item, const juce::String& message, bool unreachable);
    /** Shows the image beside the title while the shown detail's artwork is that URL; ignored otherwise (an
        answer for an item no longer shown). */
    void setArtwork (const juce::String& url, const juce::Image& image);

    const std::optional<online::DetailResponse>& getShownDetail() const noexcept { return detail; }
    const online::CommunityActionState& getActionState() const noexcept { return state; }
    /** The line under the title: the loading or error text, or the description. */
    const juce::String& getBodyText() const noexcept { return body; }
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

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void actionClicked();
    void updateActionButton();
    void hidePreview();
    void updatePreviewButton();
    online::PresetPreviewEngine::Snapshot previewSnapshot() const;
    void timerCallback() override { updatePreviewButton(); }

    std::optional<online::DetailResponse> detail;
    online::CommunityActionState state;
    juce::String heading, body;
    bool bodyIsAlert = false;
    juce::Image artwork;
    juce::TextButton actionButton;
    OnlinePreviewButton previewButton;
    juce::Label previewLabel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnlineCatalogDetailsPane)
};
} // namespace ombrix
