/*
 * Shows catalog presets in a list box, lays a status card over it unless the status is loaded, and
 * keeps the Load More and Retry buttons in step. The owner pushes data in through setItems,
 * appendPage, setStatus and setPaging; picks and requests go out through callbacks that may be
 * unset. Status and paging flags meet in updateLoadMoreButton, which also redoes the layout
 * because the button takes height from the list. setItems leaves the status alone, so its caller
 * sets that too.
 */
#include "ui/presetbrowser/OnlineCatalogListPane.h"

#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"
#include "ui/presetbrowser/DisplayText.h"

#include <set>

namespace ombrix
{
namespace
{
constexpr int kRetryHeight = 30;
const juce::Colour kFailureColour { 0xffffa500 };

/** Each channel moved toward 255 by the same share, alpha kept: the pressed shade of the Load More wash. */
juce::Colour towardWhite (juce::Colour c)
{
    // The distance to 255 shrinks to about 85 percent and the cast drops the fraction: 0 becomes
    // 38, 100 becomes 123 and 255 stays 255.
    const auto lift = [] (juce::uint8 v)
    { return (juce::uint8) (255.0 - (255.0 - v) * 0.8474576); };
    return juce::Colour (lift (c.getRed()), lift (c.getGreen()), lift (c.getBlue()), c.getAlpha());
}

juce::uint8 alphaOf (double fraction)
{
    // Takes fractions from 0 to 1, as the cast would wrap a larger product. For example 0.14 gives
    // 35.7, rounded to 36.
    return (juce::uint8) juce::roundToInt (fraction * 255.0);
}
} // namespace

juce::String OnlineCatalogListPane::dedupKey (const online::PresetItem& item)
{
    // The prefixes keep the kinds of key apart: a slug "12" gives "slug:12" and cannot match the
    // item with id 12, whose key is "id:12".
    if (const auto slug = item.slug.trim(); slug.isNotEmpty())
        return "slug:" + slug.toLowerCase();
    if (item.id > 0)
        return "id:" + juce::String (item.id);
    // Items with no slug, id or title share the key "title:", so appendPage adds at most one of
    // them.
    return "title:" + item.title.trim().toLowerCase();
}

OnlineCatalogListPane::OnlineCatalogListPane()
{
    listBox.setModel (this);
    listBox.setRowHeight (kRowHeight);
    listBox.setColour (juce::ListBox::backgroundColourId, juce::Colours::transparentBlack);
    addAndMakeVisible (listBox);
    loadMoreButton.setWantsKeyboardFocus (false);
    loadMoreButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    loadMoreButton.onClick = [this]
    {
        // Tested at click time, so the owner can assign or clear the callback after construction.
        if (onLoadMoreRequested)
            onLoadMoreRequested();
    };
    retryButton.setWantsKeyboardFocus (false);
    retryButton.onClick = [this]
    {
        if (onReloadRequested)
            onReloadRequested();
    };
    setBrowserRole (retryButton, "outline", juce::Colours::transparentBlack);
    // Both buttons are added hidden; from here on their visibility follows the status.
    addChildComponent (loadMoreButton);
    addChildComponent (retryButton);
    updateLoadMoreColours();
    setStatus (idle, {});
}

OnlineCatalogListPane::~OnlineCatalogListPane()
{
    // The list box is a member and still exists while this body runs, so it must drop its pointer
    // to the pane before the pane is gone.
    listBox.setModel (nullptr);
}

void OnlineCatalogListPane::updateLoadMoreColours()
{
    const auto& p = browserPaletteFor (this);
    loadMoreButton.setColour (juce::TextButton::buttonColourId, p.accentSoft);
    loadMoreButton.setColour (juce::TextButton::buttonOnColourId, towardWhite (p.accentSoft));
    loadMoreButton.setColour (juce::TextButton::textColourOffId, p.text);
    loadMoreButton.setColour (juce::TextButton::textColourOnId, p.text);
}

void OnlineCatalogListPane::setItems (std::vector<online::PresetItem> newItems)
{
    items = std::move (newItems);
    // Selection goes by row number, so an old one would mark an unrelated new item. Clearing it
    // reaches selectedRowsChanged with -1, which chooseRow ignores.
    listBox.deselectAllRows();
    listBox.updateContent();
    listBox.repaint();
}

void OnlineCatalogListPane::appendPage (const std::vector<online::PresetItem>& page)
{
    std::set<juce::String> listed;
    for (const auto& item : items)
        listed.insert (dedupKey (item));
    // insert reports true just for a key not seen before, so repeats within the page are dropped
    // along with items already listed. The order of arrival is kept.
    for (const auto& item : page)
        if (listed.insert (dedupKey (item)).second)
            items.push_back (item);
    listBox.updateContent();
    listBox.repaint();
    // Judged by the whole list, not the page: an empty page after 40 listed items still gives
    // loaded.
    setStatus (items.empty() ? noMatch : loaded, {});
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
    // Cleared before setStatus, which works out the Load More button from it. pageLoading keeps
    // its value, but the button stays hidden without the loaded status.
    morePages = false;
    setStatus (result.unreachable ? unreachable : failed, result.error.isNotEmpty() ? result.error : "Could not load Community presets.");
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
        // Covers loaded, and also numbers outside the enum, since status is held as a plain int.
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
    // While a page loads the button stays in place but is disabled, so further clicks do not
    // request the page again.
    loadMoreButton.setVisible (status == loaded && (morePages || pageLoading));
    loadMoreButton.setEnabled (morePages && ! pageLoading);
    loadMoreButton.setButtonText (pageLoading ? "Loading..." : "Load More");
    // Changing a child's visibility does not lay out its parent, so the list would keep its old
    // height without this call.
    resized();
    repaint();
}

void OnlineCatalogListPane::paint (juce::Graphics& g)
{
    drawBrowserPanelSurface (g, browserPaletteFor (this), getLocalBounds().toFloat(), false);
}

void OnlineCatalogListPane::paintOverChildren (juce::Graphics& g)
{
    // The card is drawn after the children so that it lies above the rows, not behind the list
    // box.
    if (status == loaded)
        return;
    const auto& p = browserPaletteFor (this);
    const auto w = getWidth(), h = getHeight();
    g.setColour (p.surface.withAlpha ((juce::uint8) 230));
    g.fillRoundedRectangle (4.0f, 4.0f, (float) juce::jmax (0, w - 8), (float) juce::jmax (0, h - 8), 8.0f);
    g.setColour (status == unreachable || status == failed ? kFailureColour.withAlpha ((juce::uint8) 235) : p.textDim);
    g.setFont (makeRajdhaniFontKerned (15.0f, juce::Font::bold, 0.02f));
    g.drawFittedText (getStatusText(), 18, 18, juce::jmax (0, w - 36), juce::jmax (0, h - 36), juce::Justification::centred, 4);
}

void OnlineCatalogListPane::resized()
{
    const auto innerWidth = juce::jmax (getWidth() - 12, 0);
    const auto innerHeight = juce::jmax (getHeight() - 12, 0);
    if (loadMoreButton.isVisible())
    {
        const auto strip = juce::jmin (innerHeight, 34);
        // In a pane of 300 by 400 the inner area is 288 by 388 and the strip 34, so above is 354.
        // The list then runs from y 6 to 354 and the button from 362 to 392.
        const auto above = innerHeight - strip;
        loadMoreButton.setBounds (14, above + 8, juce::jmax (innerWidth - 16, 0), juce::jmax (strip - 4, 0));
        listBox.setBounds (6, 6, innerWidth, above - juce::jmin (above, 6));
    }
    else
    {
        loadMoreButton.setBounds ({});
        listBox.setBounds (6, 6, innerWidth, innerHeight);
    }
    // Centred and then moved 56 px down, to sit below the centred message: in a pane 400 high it
    // spans y 241 to 271.
    retryButton.setBounds (getLocalBounds().withSizeKeepingCentre (120, kRetryHeight).translated (0, 56));
}

int OnlineCatalogListPane::getNumRows()
{
    return (int) items.size();
}

void OnlineCatalogListPane::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // A ListBox may ask for rows past the end of the model when it fills its visible area.
    if (row < 0 || row >= (int) items.size())
        return;
    const auto& item = items[(size_t) row];
    const auto& p = browserPaletteFor (this);
    const auto w = (float) width;

    if (selected)
    {
        const auto bodyWidth = juce::jmax (w - 4.0f, 0.0f);
        const juce::Rectangle<float> body (2.0f, 1.5f, bodyWidth, juce::jmax ((float) height - 3.0f, 0.0f));
        // The wash fades from left to right and ends exactly at the body's right edge, bodyWidth +
        // 2, because the body starts at x 2.
        g.setGradientFill (juce::ColourGradient::horizontal (p.warm.withAlpha (alphaOf (p.isLight ? 0.14 : 0.17)), 2.0f,
                                                             p.warm.withAlpha ((juce::uint8) 10), bodyWidth + 2.0f));
        g.fillRoundedRectangle (body, 5.0f);
        g.setColour (p.warm.withAlpha ((juce::uint8) 217));
        g.drawRoundedRectangle (body, 5.0f, 1.0f);
    }
    else if (width - 6 > 6)
    {
        // The line runs from x 6 to width - 6, so a row of 12 px or less has no room for it.
        g.setColour (p.sheen);
        g.fillRect (6, height - 1, width - 12, 1);
    }

    // A row 300 px wide splits into 162 for the title, 90 for class and genres, and the remaining
    // 48 for DETAIL, which also absorbs the rounding.
    const auto titleWidth = juce::jmin (width, juce::roundToInt (width * 0.54));
    const auto metaWidth = juce::jmin (width - titleWidth, juce::roundToInt (width * 0.30));
    const auto inner = juce::jmax (height - 10, 0);
    const auto titleHeight = juce::jmin (inner, 19);
    const auto textWidth = juce::jmax (titleWidth - 24, 0);

    g.setColour (p.text);
    g.setFont (makeRajdhaniFontKerned (15.5f, selected ? juce::Font::bold : juce::Font::plain, 0.02f));
    g.drawFittedText (sanitizeDisplayText (item.title.isNotEmpty() ? item.title : item.slug), 12, 5, textWidth, titleHeight,
                      juce::Justification::centredLeft, 1);

    juce::String byline;
    if (item.creator.isNotEmpty())
        byline << "By " << item.creator;
    // The separator appears just between two present parts, so a source without a creator starts
    // the line itself.
    if (item.source.isNotEmpty())
        byline << (byline.isNotEmpty() ? "  |  " : "") << item.source;
    const auto smallFont = makeRajdhaniFontKerned (12.5f, juce::Font::plain, 0.02f);
    g.setColour (p.textDim);
    g.setFont (smallFont);
    g.drawFittedText (sanitizeDisplayText (byline), 12, 5 + titleHeight, textWidth, inner - titleHeight, juce::Justification::centredLeft, 1);

    auto meta = item.assetClass.replace ("_", " ");
    if (! item.genres.isEmpty())
        meta << (meta.isNotEmpty() ? "  |  " : "") << joinNonEmptyTrimmed (item.genres, ", ");
    // The byline's small font is still set and serves this column too.
    g.setColour (p.textDim.withAlpha ((juce::uint8) 217));
    g.drawFittedText (sanitizeDisplayText (meta), titleWidth + 4, 5, juce::jmax (metaWidth - 8, 0), inner, juce::Justification::centredLeft, 2);

    g.setColour (p.accent.withAlpha (alphaOf (selected ? 0.95 : 0.66)));
    g.setFont (makeRajdhaniFontKerned (11.0f, juce::Font::bold, 0.14f));
    g.drawFittedText ("DETAIL", titleWidth + metaWidth + 10, 5, juce::jmax (width - titleWidth - metaWidth - 20, 0), inner,
                      juce::Justification::centredRight, 1);
}

void OnlineCatalogListPane::chooseRow (int row)
{
    // Rejects the -1 of a cleared selection. The handler gets a reference into items, so it has to
    // copy the item before it calls setItems or appendPage.
    if (row >= 0 && row < (int) items.size() && onItemSelected)
        onItemSelected (items[(size_t) row]);
}

void OnlineCatalogListPane::selectedRowsChanged (int lastRowSelected)
{
    chooseRow (lastRowSelected);
}

void OnlineCatalogListPane::listBoxItemDoubleClicked (int row, const juce::MouseEvent&)
{
    // Clicking the row that is already selected changes no selection, so a double click, like
    // Return, can report the same item again.
    chooseRow (row);
}

void OnlineCatalogListPane::returnKeyPressed (int lastRowSelected)
{
    chooseRow (lastRowSelected);
}
} // namespace ombrix
