/*
    OnlineCatalogDetailsPane: the details of the selected Community item
    (title, creator, description, genres and tags) with its action state:
    a label, a sentence, drawn in the alert colour when the state is a
    problem, and the action button that installs, retries or loads. The
    pane only shows what the overlay hands it and reports the button.
*/
#pragma once

#include "services/online/CommunityActionState.h"
#include "services/online/CatalogRecords.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <optional>

namespace ombrix
{
class OnlineCatalogDetailsPane : public juce::Component
{
public:
    OnlineCatalogDetailsPane();

    std::function<void (const online::DetailResponse&)> onInstallRequested;
    std::function<void (const online::DetailResponse&)> onLoadRequested;

    /** The text shown while no item is shown. */
    juce::String placeholderText;

    /** Forgets the item; the state becomes the default. */
    void clear();
    /** "Loading details for <title>". */
    void showLoading (const online::PresetItem& item);
    void setDetail (const online::DetailResponse& detail, const online::CommunityActionState& state);
    void setDetailError (const online::PresetItem& item, const juce::String& message, bool unreachable);

    const std::optional<online::DetailResponse>& getShownDetail() const noexcept { return detail; }
    const online::CommunityActionState& getActionState() const noexcept { return state; }
    /** The line under the title: the loading or error text, or the description. */
    const juce::String& getBodyText() const noexcept { return body; }
    juce::TextButton& getActionButton() noexcept { return actionButton; }

    void paint (juce::Graphics&) override;
    void resized() override;

private:
    void actionClicked();
    void updateActionButton();

    std::optional<online::DetailResponse> detail;
    online::CommunityActionState state;
    juce::String heading, body;
    bool bodyIsAlert = false;
    juce::TextButton actionButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnlineCatalogDetailsPane)
};
} // namespace ombrix
