/*
    OnlineCatalogListPane: the Community catalog list of the preset browser:
    46 px rows (title, byline, class and genres, "DETAIL"), a status card
    over the pane unless a list is shown (idle, loading, no match,
    unreachable, error), the Load More button under the rows and a Retry
    button under a failure. It lists items and reports what the user
    picks; the overlay does the paging and owns the catalog service.

    A page appended by Load More skips items already listed, so a catalog
    that shifts between pages never shows one twice: the key is the slug
    (trimmed, any case), else the id, else the title (trimmed, any case).
*/
#pragma once

#include "services/online/CatalogService.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace ombrix
{
class OnlineCatalogListPane : public juce::Component,
                              private juce::ListBoxModel
{
public:
    enum Status
    {
        idle = 0,
        loading = 1,
        loaded = 2,
        noMatch = 3,
        unreachable = 4,
        failed = 5
    };

    OnlineCatalogListPane();
    ~OnlineCatalogListPane() override;

    std::function<void (const online::PresetItem&)> onItemSelected;
    std::function<void()> onReloadRequested;
    std::function<void()> onLoadMoreRequested;

    /** Replaces the items (a fresh first page). */
    void setItems (std::vector<online::PresetItem> newItems);
    /** Appends the items that are not listed yet (see dedupKey), then shows the list, or the no-match card
        when it is still empty. */
    void appendPage (const std::vector<online::PresetItem>& page);
    /** "slug:" and the slug trimmed and lower-cased; else "id:" and the id when above 0; else "title:" and
        the title trimmed and lower-cased. */
    static juce::String dedupKey (const online::PresetItem& item);
    const std::vector<online::PresetItem>& getItems() const noexcept { return items; }

    void setStatus (int state, const juce::String& message);
    /** Empties the list; unreachable when the result says so, else failed, with its error or "Could not
        load Community presets.". */
    void setLoadFailed (const online::CatalogService::ListResult& result);
    int getStatus() const noexcept { return status; }
    /** The status line's text; empty while loaded. */
    juce::String getStatusText() const;

    /** Whether more pages exist and whether one is loading; updates the Load More button. */
    void setPaging (bool hasMore, bool loadingMore);

    juce::ListBox& getListBox() noexcept { return listBox; }
    juce::TextButton& getLoadMoreButton() noexcept { return loadMoreButton; }
    /** Shown under a failed first page; asks for it again. */
    juce::TextButton& getRetryButton() noexcept { return retryButton; }

    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    void resized() override;

    static constexpr int kRowHeight = 46;

private:
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void selectedRowsChanged (int lastRowSelected) override;
    void listBoxItemDoubleClicked (int row, const juce::MouseEvent&) override;
    void returnKeyPressed (int lastRowSelected) override;
    void chooseRow (int row);
    void updateLoadMoreButton();
    void updateLoadMoreColours();

    std::vector<online::PresetItem> items;
    juce::ListBox listBox;
    juce::TextButton loadMoreButton { "Load More" }, retryButton { "Retry" };
    int status = idle;
    juce::String statusMessage;
    bool morePages = false, pageLoading = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OnlineCatalogListPane)
};
} // namespace ombrix
