#include "ui/presetbrowser/OnlineCatalogListPane.h"

#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

#include <set>

namespace ombrix
{
namespace
{
constexpr int kLoadMoreHeight = 30;

juce::String itemKey (const online::PresetItem& item)
{
    if (item.slug.isNotEmpty())
        return "slug:" + item.slug;
    if (item.title.isNotEmpty())
        return "title:" + item.title;
    return "id:" + juce::String (item.id);
}
} // namespace

OnlineCatalogListPane::OnlineCatalogListPane()
{
    listBox.setModel (this);
    listBox.setRowHeight (40);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (listBox);
    loadMoreButton.setWantsKeyboardFocus (false);
    loadMoreButton.onClick = [this]
    {
        if (onLoadMoreRequested)
            onLoadMoreRequested();
    };
    retryButton.setWantsKeyboardFocus (false);
    retryButton.onClick = [this]
    {
        if (onReloadRequested)
            onReloadRequested();
    };
    for (auto* button : { &loadMoreButton, &retryButton })
    {
        setBrowserRole (*button, "outline", juce::Colours::transparentBlack);
        addChildComponent (button);
    }
}

OnlineCatalogListPane::~OnlineCatalogListPane()
{
    listBox.setModel (nullptr);
}

void OnlineCatalogListPane::setItems (std::vector<online::PresetItem> newItems)
{
    items = std::move (newItems);
    listBox.deselectAllRows();
    listBox.updateContent();
    listBox.repaint();
}

void OnlineCatalogListPane::appendPage (const std::vector<online::PresetItem>& page)
{
    std::set<juce::String> listed;
    for (const auto& item : items)
        listed.insert (itemKey (item));
    for (const auto& item : page)
        if (listed.insert (itemKey (item)).second)
            items.push_back (item);
    listBox.updateContent();
    listBox.repaint();
}

void OnlineCatalogListPane::setStatus (int state, const juce::String& message)
{
    status = state;
    statusMessage = message;
    retryButton.setVisible (status == unreachable || status == failed);
    updateLoadMoreButton();
    repaint();
}

void OnlineCatalogListPane::setLoadFailed (const online::CatalogService::ListResult& result)
{
    setItems ({});
    setStatus (result.unreachable ? unreachable : failed, result.error);
}

juce::String OnlineCatalogListPane::getStatusText() const
{
    switch (status)
    {
        case idle: return "Select Community to browse online presets.";
        case loading: return "Loading Community presets...";
        case noMatch: return "No Community presets matched the current search or filters.";
        case unreachable: return statusMessage.isNotEmpty() ? statusMessage : "Community presets are unavailable. Check your connection and retry.";
        case failed: return statusMessage.isNotEmpty() ? statusMessage : "Could not load Community presets.";
        default: return {};
    }
}

void OnlineCatalogListPane::setPaging (bool hasMore, bool loadingMore)
{
    morePages = hasMore;
    pageLoading = loadingMore;
    updateLoadMoreButton();
}

void OnlineCatalogListPane::updateLoadMoreButton()
{
    loadMoreButton.setVisible (status == loaded && (morePages || pageLoading));
    loadMoreButton.setButtonText (pageLoading ? "Loading..." : "Load More");
    loadMoreButton.setEnabled (! pageLoading);
    resized();
}

void OnlineCatalogListPane::paint (juce::Graphics& g)
{
    const auto text = getStatusText();
    if (text.isEmpty())
        return;
    const auto& p = browserPaletteFor (this);
    g.setColour (status >= unreachable ? p.warm : p.textDim);
    g.setFont (makeRajdhaniFont (14.0f, juce::Font::bold));
    g.drawFittedText (text, getLocalBounds().reduced (16), juce::Justification::centred, 4);
}

void OnlineCatalogListPane::resized()
{
    auto area = getLocalBounds();
    if (loadMoreButton.isVisible())
        loadMoreButton.setBounds (area.removeFromBottom (kLoadMoreHeight).reduced (8, 2));
    listBox.setBounds (area);
    retryButton.setBounds (getLocalBounds().withSizeKeepingCentre (120, kLoadMoreHeight).translated (0, 56));
}

int OnlineCatalogListPane::getNumRows()
{
    return (int) items.size();
}

void OnlineCatalogListPane::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    if (row < 0 || row >= (int) items.size())
        return;
    const auto& item = items[(size_t) row];
    const auto& p = browserPaletteFor (this);
    if (selected)
    {
        g.setColour (p.accentSoft);
        g.fillRoundedRectangle (2.0f, 1.0f, (float) width - 4.0f, (float) height - 2.0f, 4.0f);
    }
    g.setColour (p.text);
    g.setFont (makeRajdhaniFont (15.0f, juce::Font::bold));
    g.drawText (item.title.isNotEmpty() ? item.title : item.slug, 12, 2, width - 24, height / 2, juce::Justification::bottomLeft, true);
    g.setColour (p.textDim);
    g.setFont (makeRajdhaniFont (12.0f, juce::Font::plain));
    g.drawText (item.creator, 12, height / 2, width - 24, height / 2 - 2, juce::Justification::topLeft, true);
}

void OnlineCatalogListPane::selectedRowsChanged (int lastRowSelected)
{
    if (lastRowSelected >= 0 && lastRowSelected < (int) items.size() && onItemSelected)
        onItemSelected (items[(size_t) lastRowSelected]);
}
} // namespace ombrix
