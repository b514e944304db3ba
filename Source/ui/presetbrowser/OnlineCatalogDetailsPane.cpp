/*
 * Turns the outcome of a catalog request into painted rows and four child components. clear,
 * showLoading, setDetail and setDetailError set mode, item, detail and state, decide which
 * children are visible and then repaint. resized reads the mode and the visibility flags, so both
 * have to be settled before it runs. paint draws from the same members, and the two methods share
 * margins and row heights that must change together. detail holds a value only in detail mode,
 * while item is also filled for loading and error. Clicks leave through the callbacks, and a timer
 * polls the player's progress.
 */
#include "ui/presetbrowser/OnlineCatalogDetailsPane.h"

#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserDrawing.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"
#include "ui/presetbrowser/DisplayText.h"

namespace ombrix
{
namespace
{
constexpr int kArtworkSide = 64; // beside the title, byline and first metadata rows
const juce::Colour kOrange { 0xffffa500 };

/** Takes up to the height from the top of the area, never more than is left. */
juce::Rectangle<int> takeRow (juce::Rectangle<int>& area, int height)
{
    // Once the area is used up the rows get height zero, and drawFittedText draws nothing into an
    // empty rectangle, so a short pane drops its last rows instead of painting past the bottom.
    return area.removeFromTop (juce::jmin (height, area.getHeight()));
}
} // namespace

// The children are added hidden, because the pane starts in empty mode; setDetail and
// setDetailError show the ones they need.
OnlineCatalogDetailsPane::OnlineCatalogDetailsPane()
{
    descriptionView.setMultiLine (true, true);
    descriptionView.setReadOnly (true);
    descriptionView.setCaretVisible (false);
    descriptionView.setScrollbarsShown (true);
    descriptionView.setFont (makeRajdhaniFontKerned (14.0f, juce::Font::plain, 0.0f));
    addChildComponent (descriptionView);
    actionButton.setWantsKeyboardFocus (false);
    actionButton.setMouseCursor (juce::MouseCursor::PointingHandCursor);
    actionButton.onClick = [this]
    { actionClicked(); };
    addChildComponent (actionButton);
    previewButton.onClick = [this]
    { togglePreview(); };
    addChildComponent (previewButton);
    previewLabel.setFont (makeRajdhaniFontKerned (12.0f, juce::Font::bold, 0.0f));
    previewLabel.setJustificationType (juce::Justification::centredLeft);
    // Clicks on the status line fall through to the pane; only the button beside it starts or
    // stops the preview.
    previewLabel.setInterceptsMouseClicks (false, false);
    addChildComponent (previewLabel);

    // These colours hold until the first updateActionStyle call, which sets each of them again
    // from the palette in force by then.
    const auto& p = browserPaletteFor (this);
    descriptionView.setColour (juce::TextEditor::backgroundColourId, p.panel.darker (0.18f));
    descriptionView.setColour (juce::TextEditor::textColourId, p.textDim);
    descriptionView.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    descriptionView.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    actionButton.setColour (juce::TextButton::buttonColourId, p.accentSoft);
    actionButton.setColour (juce::TextButton::buttonOnColourId, p.accentSoft.brighter (0.18f));
    actionButton.setColour (juce::TextButton::textColourOffId, p.text);
    actionButton.setColour (juce::TextButton::textColourOnId, p.text);
    previewLabel.setColour (juce::Label::textColourId, p.textDim);
}

// The stop callback runs while the pane is being destroyed, so whatever it captures must outlive
// the pane.
OnlineCatalogDetailsPane::~OnlineCatalogDetailsPane()
{
    stopTimer();
    if (onPreviewStopRequested)
        onPreviewStopRequested();
}

// The stop is requested whether or not anything plays, so the handler has to accept it with an
// idle player. Bounds are left alone: the callers run resized afterwards, which gives the hidden
// children empty ones.
void OnlineCatalogDetailsPane::hidePreview()
{
    stopTimer();
    if (onPreviewStopRequested)
        onPreviewStopRequested();
    previewButton.setVisible (false);
    previewLabel.setVisible (false);
}

// Also the guard for detail: togglePreview and updatePreviewButton dereference it only after this
// returned true. The URL is trimmed for the test alone; the player gets it, and is compared with
// it, as delivered.
bool OnlineCatalogDetailsPane::hasPreview() const
{
    return detail.has_value() && detail->previewStatus == online::PresetItem::PreviewStatus::ready && detail->previewUrl.trim().isNotEmpty();
}

online::PresetPreviewEngine::Snapshot OnlineCatalogDetailsPane::previewSnapshot() const
{
    return getPreviewSnapshot ? getPreviewSnapshot() : online::PresetPreviewEngine::Snapshot {};
}

// Decides from the player's snapshot rather than from the button's look. If the player is on
// another URL, or on this one but idle or failed, the click starts this preview; it stops only
// while this very URL loads or plays.
void OnlineCatalogDetailsPane::togglePreview()
{
    if (! hasPreview())
        return;
    using Status = online::PresetPreviewEngine::Status;
    const auto snapshot = previewSnapshot();
    // A copy, so the URL passed to the handler stays valid even if the handler changes what the
    // pane shows.
    const auto url = detail->previewUrl;
    if (snapshot.url != url || (snapshot.state != (int) Status::loading && snapshot.state != (int) Status::playing))
    {
        if (onPreviewPlayRequested)
            onPreviewPlayRequested (url);
    }
    else if (onPreviewStopRequested)
        onPreviewStopRequested();
    // Shows the player's answer at once instead of at the next poll, and checks hasPreview again
    // in case the handler replaced the detail.
    updatePreviewButton();
}

// Runs from the timer and directly after a click or a new detail. It maps the player's snapshot to
// a button state, a progress and a text, starting from idle, which stays when no case below
// applies.
void OnlineCatalogDetailsPane::updatePreviewButton()
{
    if (! hasPreview())
        return;
    using Status = online::PresetPreviewEngine::Status;
    using Shown = OnlinePreviewButton::State;
    const auto snapshot = previewSnapshot();
    auto shown = Shown::idle;
    auto progress = 0.0;
    juce::String text ("Preview");
    // A snapshot for a different URL says nothing about this item, so the button stays idle while
    // the player is busy elsewhere.
    if (snapshot.url == detail->previewUrl)
    {
        if (snapshot.state == (int) Status::loading)
        {
            shown = Shown::loading;
            text = "Loading preview";
        }
        else if (snapshot.state == (int) Status::playing)
        {
            shown = Shown::playing;
            // Progress is taken over only while playing; loading and failed show 0.
            progress = snapshot.progress;
            text = "Playing preview";
        }
        else if (snapshot.state == (int) Status::failed)
        {
            shown = Shown::failed;
            text = snapshot.message.isNotEmpty() ? snapshot.message : juce::String ("Preview unavailable");
        }
    }
    // The poll runs every 83 ms while a preview is offered: only a change repaints.
    if (previewButton.getPreviewState() != shown || previewButton.getProgress() != progress)
        previewButton.setPreviewState (shown, progress);
    // juce::Label compares the text itself, so setting the same text on each poll costs no
    // repaint.
    previewLabel.setText (text, juce::dontSendNotification);
}

// Also the first step of showLoading and setDetailError, so nothing of the previous item, its
// preview included, survives into the next. The mode is set before resized, which then gives all
// four children empty bounds.
void OnlineCatalogDetailsPane::clear()
{
    hidePreview();
    detail.reset();
    item = {};
    artwork = {};
    state = {};
    mode = Mode::empty;
    loadingTitle = {};
    errorMessage = {};
    descriptionView.clear();
    descriptionView.setVisible (false);
    updateActionButton();
    resized();
    repaint();
}

void OnlineCatalogDetailsPane::showLoading (const online::PresetItem& shown)
{
    // shown is read after this call, so it must not refer to the detail held by the pane, which
    // the call resets.
    clear();
    item = shown;
    loadingTitle = shown.title;
    // No second resized is needed: loading lays out no children, just like the empty mode that
    // clear has already applied.
    mode = Mode::loading;
    repaint();
}

// Called for a new item and again for each state change of the same one. The comparisons with the
// old item and detail have to come before the assignments below, or the URLs would match every
// time and an old preview or artwork would stay.
void OnlineCatalogDetailsPane::setDetail (const online::DetailResponse& shown, const online::CommunityActionState& newState)
{
    // Showing the same item again (install progress) keeps its preview playing.
    if (shown.previewUrl != item.previewUrl)
        hidePreview();
    // The same artwork URL keeps the image already received, so a progress update does not make it
    // vanish until it is delivered again.
    if (! detail.has_value() || detail->artworkUrl != shown.artworkUrl)
        artwork = {};
    detail = shown;
    item = shown;
    state = newState;
    mode = Mode::detail;
    errorMessage = {};
    // The excerpt stands in for a missing description, and a fixed sentence for both.
    const auto description = shown.description.isNotEmpty() ? shown.description : shown.excerpt;
    descriptionView.setText (sanitizeDisplayText (description.isNotEmpty() ? description : juce::String ("No description supplied.")), false);
    descriptionView.setVisible (true);
    // Needs detail and state assigned above, and also recolours the text just set.
    updateActionButton();
    const auto offered = hasPreview();
    previewButton.setVisible (offered);
    previewLabel.setVisible (offered);
    if (offered)
    {
        // About twelve polls a second. Starting a running timer restarts its countdown, so the
        // direct update below keeps the button current even when details arrive faster than the
        // poll.
        startTimer (83);
        updatePreviewButton();
    }
    else
        stopTimer();
    resized();
    repaint();
}

// clear leaves detail empty, which keeps the action button, the PACKAGE rows and the ACTION STATE
// out of the error view. The item is kept for its title, byline and tags.
void OnlineCatalogDetailsPane::setDetailError (const online::PresetItem& shown, const juce::String& message, bool unreachable)
{
    clear();
    item = shown;
    mode = Mode::error;
    const auto code = unreachable ? 14 : 15;
    errorMessage = message.isNotEmpty() ? message : juce::String ("Could not load Community preset details.");
    // Without a detail this state is not painted; it is there for getActionState, while the pane
    // itself shows errorMessage.
    state = online::makeActionState (code, errorMessage, {}, true);
    descriptionView.setText (sanitizeDisplayText (shown.excerpt), false);
    // With no excerpt the view is hidden, and resized, finding no text in it, gives it no bounds
    // either.
    descriptionView.setVisible (shown.excerpt.isNotEmpty());
    updateActionButton();
    resized();
    repaint();
}

void OnlineCatalogDetailsPane::setArtwork (const juce::String& url, const juce::Image& image)
{
    // An item without artwork has an empty URL, which an empty argument would match; hence the
    // separate test.
    if (! detail.has_value() || url.isEmpty() || detail->artworkUrl != url)
        return;
    artwork = image;
    repaint();
}

// The side is 64, or a third of the inner width if that is smaller. A pane 340 wide has 312
// inside, so the side is 64 and the left edge 262; one 160 wide has 132 inside, so the side
// shrinks to 44 and the title keeps the rest.
juce::Rectangle<int> OnlineCatalogDetailsPane::getArtworkBounds() const
{
    if (! detail.has_value() || ! artwork.isValid())
        return {};
    const auto area = getLocalBounds().reduced (14);
    const auto side = juce::jmin (kArtworkSide, area.getWidth() / 3);
    return { area.getRight() - side, area.getY(), side, side };
}

juce::String OnlineCatalogDetailsPane::getBodyText() const
{
    switch (mode)
    {
        case Mode::loading: return "Loading details for " + loadingTitle + "...";
        case Mode::error: return errorMessage;
        case Mode::detail: return descriptionView.getText();
        case Mode::empty: break;
    }
    return {};
}

// Reads item rather than detail, so the row is also filled in the error view. A status other than
// ready or pending counts as coming later.
juce::String OnlineCatalogDetailsPane::getPreviewAvailability() const
{
    using Preview = online::PresetItem::PreviewStatus;
    return item.previewStatus == Preview::ready ? "available" : item.previewStatus == Preview::pending ? "processing"
                                                                                                       : "coming later";
}

juce::StringArray OnlineCatalogDetailsPane::getPackageRows() const
{
    juce::StringArray rows;
    if (! detail.has_value())
        return rows;
    const auto& d = *detail;
    // Blank values drop their row. The calls below rely on it by passing an empty string for what
    // is not known: schema version 2 gives "Schema: 2", version 0 gives no row, and the delivery
    // row appears only when availableKnown is set.
    const auto add = [&rows] (const juce::String& label, const juce::String& value)
    {
        if (value.trim().isNotEmpty())
            rows.add (label + ": " + sanitizeDisplayText (value.trim()));
    };
    add ("Package", d.package.packageId.isNotEmpty() ? d.package.packageId : d.delivery.packageId);
    add ("Preset ID", d.delivery.presetId);
    add ("Schema", d.package.packageSchemaVersion > 0 ? juce::String (d.package.packageSchemaVersion) : juce::String());
    add ("Validation", d.package.validationStatus);
    add ("Delivery", d.delivery.availableKnown ? juce::String (d.delivery.available ? "available" : "disabled") : juce::String());
    add ("Reason", d.delivery.reason);
    add ("Version", d.delivery.version);
    add ("Size", online::formatCommunityByteSize (d.delivery.sizeBytes));
    add ("SHA256", d.delivery.sha256);
    add ("Min OMBRIX", d.package.ombrixVersionMin);
    return rows;
}

// A blocked or busy state keeps its button visible but disabled, so its text can still be read.
// Visibility may change here, so resized has to follow, as it does in all three callers.
void OnlineCatalogDetailsPane::updateActionButton()
{
    const auto shown = detail.has_value() && state.hasButton();
    actionButton.setVisible (shown);
    actionButton.setEnabled (shown && ! state.isBusy && ! state.isAlert);
    actionButton.setButtonText (state.buttonText.isNotEmpty() ? state.buttonText : state.label);
    updateActionStyle();
}

void OnlineCatalogDetailsPane::updateActionStyle()
{
    const auto& p = browserPaletteFor (this);
    descriptionView.setColour (juce::TextEditor::backgroundColourId, p.isLight ? p.panel.brighter (0.12f) : juce::Colour (0x05ffffff));
    descriptionView.setColour (juce::TextEditor::textColourId, p.textDim);
    descriptionView.setColour (juce::TextEditor::outlineColourId, p.isLight ? p.panelBorder.withAlpha ((juce::uint8) 0x73) : juce::Colours::transparentBlack);
    descriptionView.setColour (juce::TextEditor::focusedOutlineColourId, p.isLight ? p.accent.withAlpha ((juce::uint8) 0x8f) : juce::Colours::transparentBlack);
    descriptionView.setColour (juce::TextEditor::highlightColourId, p.accentSoft);
    // Setting the text colour affects only text inserted later; what is already in the editor has
    // to be recoloured explicitly, or a theme change would leave it in the old colour.
    descriptionView.applyColourToAllText (p.textDim);
    const auto blocked = state.isAlert;
    actionButton.setColour (juce::TextButton::buttonColourId, blocked ? kOrange.withAlpha ((juce::uint8) 0x24) : p.accentSoft);
    actionButton.setColour (juce::TextButton::buttonOnColourId, blocked ? kOrange.withAlpha ((juce::uint8) 0x3d) : p.accentSoft.brighter (0.18f));
    for (const auto id : { juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        actionButton.setColour (id, blocked ? kOrange.brighter (0.4f) : p.text);
    setBrowserRole (actionButton, "solid", (blocked ? kOrange : p.accent).withAlpha ((juce::uint8) 0xb2));
    previewLabel.setColour (juce::Label::textColourId, p.textDim);
    repaint();
}

void OnlineCatalogDetailsPane::actionClicked()
{
    if (! detail.has_value())
        return;
    const auto shown = *detail; // a handler may replace what the pane shows
    // Loading wins when a state allows both. A retry goes through the install handler with the
    // same detail.
    if (state.canLoad)
    {
        if (onLoadRequested)
            onLoadRequested (shown);
    }
    else if (state.canInstall || state.isRetry)
    {
        if (onInstallRequested)
            onInstallRequested (shown);
    }
}

void OnlineCatalogDetailsPane::paint (juce::Graphics& g)
{
    const auto& p = browserPaletteFor (this);
    drawBrowserPanelSurface (g, p, getLocalBounds().toFloat(), false);
    // The same margin of 12 on each side that resized uses when it subtracts 24.
    auto area = getLocalBounds().reduced (12);
    switch (mode)
    {
        case Mode::empty:
            g.setColour (p.textDim.withAlpha ((juce::uint8) 0xb2));
            g.setFont (makeRajdhaniFontKerned (15.0f, juce::Font::plain, 0.0f));
            g.drawFittedText (placeholderText, area, juce::Justification::centred, 4);
            return;
        case Mode::loading:
            g.setColour (p.textDim);
            g.setFont (makeRajdhaniFontKerned (15.0f, juce::Font::bold, 0.0f));
            g.drawFittedText (sanitizeDisplayText (getBodyText()), area, juce::Justification::centred, 3);
            return;
        case Mode::error:
        case Mode::detail: break;
    }
    // Without a title there are no details worth a heading, so the reason fills the pane alone.
    if (mode == Mode::error && item.title.isEmpty())
    {
        g.setColour (kOrange);
        g.setFont (makeRajdhaniFontKerned (15.0f, juce::Font::bold, 0.0f));
        g.drawFittedText (sanitizeDisplayText (errorMessage), area, juce::Justification::centred, 4);
        return;
    }
    // The area is passed by value, so the hint below is still cut from the bottom of the full
    // area. Its 14 pixels lie in the part of the strip that resized leaves free under the action
    // button.
    paintDetails (g, area);
    g.setColour (p.textDim.withAlpha ((juce::uint8) 0x8c));
    g.setFont (makeRajdhaniFontKerned (11.5f, juce::Font::plain, 0.0f));
    g.drawFittedText ("Community install is explicit: select details first, then Install, then Load from local cache.",
                      area.removeFromBottom (juce::jmin (area.getHeight(), 14)), juce::Justification::centredLeft, 1);
}

// Works down the pane by cutting rows from its own copy of the area. The order of the blocks is
// therefore their position, and a row left out lets everything below move up.
void OnlineCatalogDetailsPane::paintDetails (juce::Graphics& g, juce::Rectangle<int> area)
{
    const auto& p = browserPaletteFor (this);
    // Draws in whatever colour and font are current, so those are set before each call. Text from
    // the catalog is sanitised here, just before drawing.
    const auto text = [&g] (const juce::String& line, juce::Rectangle<int> row, int lines = 1)
    { g.drawFittedText (sanitizeDisplayText (line), row, juce::Justification::centredLeft, lines); };
    const auto header = [&] (const juce::String& title, juce::Colour colour)
    {
        g.setColour (colour);
        g.setFont (makeRajdhaniFontKerned (12.0f, juce::Font::bold, 0.14f));
        text (title, takeRow (area, 16));
    };
    const auto row = [&] (const juce::String& label, const juce::String& value, juce::Colour colour)
    {
        if (value.trim().isEmpty())
            return;
        g.setColour (colour);
        g.setFont (makeRajdhaniFontKerned (12.5f, juce::Font::plain, 0.0f));
        text (label + ": " + value.trim(), takeRow (area, 15));
    };

    // The artwork takes the top right corner; the rows beside it stop short of it.
    auto beside = area;
    // Without artwork the rectangle is empty and beside keeps the full width.
    if (const auto tile = getArtworkBounds(); ! tile.isEmpty())
    {
        g.drawImage (artwork, tile.toFloat(), juce::RectanglePlacement::centred);
        beside.setRight (tile.getX() - 8);
    }
    g.setColour (p.text);
    g.setFont (makeRajdhaniFontKerned (25.0f, juce::Font::plain, 0.04f));
    // A missing title falls back to the slug. A long one is squeezed to 85 percent of its width
    // before it is cut short.
    g.drawFittedText (sanitizeDisplayText (item.title.isNotEmpty() ? item.title : item.slug), takeRow (beside, 28), juce::Justification::centredLeft, 1, 0.85f);
    juce::String byline;
    if (item.creator.isNotEmpty())
        byline << "By " << item.creator;
    if (item.source.isNotEmpty())
        byline << (byline.isNotEmpty() ? "  |  " : "") << item.source;
    g.setColour (p.textDim);
    g.setFont (makeRajdhaniFontKerned (13.0f, juce::Font::bold, 0.08f));
    text (byline.toUpperCase(), takeRow (beside, 18));
    // The title and byline were cut from beside, a separate copy, so the main area has to skip
    // their 28 and 18 pixels itself, plus a gap of 8.
    area.removeFromTop (juce::jmin (area.getHeight(), 28 + 18 + 8));

    juce::StringArray meta;
    if (item.assetClass.isNotEmpty())
        meta.add ("Class: " + item.assetClass.replace ("_", " "));
    if (! item.genres.isEmpty())
        meta.add ("Genres: " + joinNonEmptyTrimmed (item.genres, ", "));
    if (! item.tags.isEmpty())
        meta.add ("Tags: " + joinNonEmptyTrimmed (item.tags, ", "));
    g.setFont (makeRajdhaniFontKerned (12.5f, juce::Font::plain, 0.0f));
    for (const auto& line : meta)
    {
        g.setColour (p.textDim.withAlpha ((juce::uint8) 0xdb));
        auto lineRow = takeRow (area, 15);
        // beside has already moved down by 46 here. With the area starting at 12 the limit is 12 +
        // 46 + 46 = 104, so the up to three rows at 66, 81 and 96 all end left of the artwork.
        if (lineRow.getY() < beside.getY() + 46)
            lineRow.setRight (juce::jmin (lineRow.getRight(), beside.getRight()));
        text (line, lineRow);
    }
    takeRow (area, 8);

    const auto sectionColour = p.accent.withAlpha ((juce::uint8) 0xdb);
    header ("REQUIREMENTS", sectionColour);
    takeRow (area, 6);
    row ("Preview", getPreviewAvailability(), p.textDim);

    if (detail.has_value())
    {
        takeRow (area, 6);
        header ("PACKAGE", sectionColour);
        g.setColour (p.textDim);
        g.setFont (makeRajdhaniFontKerned (12.5f, juce::Font::plain, 0.0f));
        for (const auto& line : getPackageRows())
            text (line, takeRow (area, 15));
        takeRow (area, 6);
        const auto blocked = state.isAlert;
        header ("ACTION STATE", blocked ? kOrange : sectionColour);
        row ("State", state.label, blocked ? kOrange : p.textDim);
        row ("Status", state.message, blocked ? kOrange.withAlpha ((juce::uint8) 0xeb) : p.textDim);
    }

    // Reached only for an item with a title, as paint handles the other case itself. The row is 32
    // high to hold two lines.
    if (mode == Mode::error && errorMessage.isNotEmpty())
    {
        takeRow (area, 6);
        g.setColour (kOrange);
        g.setFont (makeRajdhaniFontKerned (12.5f, juce::Font::bold, 0.0f));
        text (errorMessage, takeRow (area, 32), 2);
    }
}

// Divides the height inside the margins into the room for the painted rows, the description and
// the bottom strip, working from the bottom up.
void OnlineCatalogDetailsPane::resized()
{
    const auto w = juce::jmax (0, getWidth() - 24);
    const auto h = juce::jmax (0, getHeight() - 24);
    // An error lays out children only when its excerpt left text in the description.
    const auto laidOut = mode == Mode::detail || (mode == Mode::error && descriptionView.getText().isNotEmpty());
    if (! laidOut)
    {
        for (auto* child : std::initializer_list<juce::Component*> { &descriptionView, &actionButton, &previewButton, &previewLabel })
            child->setBounds ({});
        return;
    }

    // 58 is the 32 of the action button plus 26 for the gap and the painted hint; without the
    // button 18 is enough for the hint. The preview adds its row of 34 and a gap of 6. With both
    // the strip is 98 high, or the whole height if there is less.
    const auto stripHeight = juce::jmin (h, (actionButton.isVisible() ? 58 : 18) + (previewButton.isVisible() ? 40 : 0));
    const auto rest = h - stripHeight;
    juce::Rectangle<int> strip (12, 12 + rest, w, stripHeight);
    if (previewButton.isVisible())
    {
        auto previewRow = takeRow (strip, 34);
        previewButton.setBounds (previewRow.removeFromLeft (juce::jmin (previewRow.getWidth(), 38)));
        previewRow.removeFromLeft (juce::jmin (previewRow.getWidth(), 8));
        previewLabel.setBounds (previewRow);
        takeRow (strip, 6);
    }
    else
    {
        previewButton.setBounds ({});
        previewLabel.setBounds ({});
    }
    actionButton.setBounds (actionButton.isVisible() ? takeRow (strip, 32) : juce::Rectangle<int>());

    // The painted rows get up to 326 pixels with a detail and 252 without, but give way so that
    // the description keeps 40 where possible. With a detail and both buttons, a pane 500 high has
    // rest 378, so top is 326 and the description 52 high; at 400 rest is 278, top 238 and the
    // description 40. If rest is below 40, the description takes all of it.
    const auto top = juce::jmin (juce::jmax (0, rest - 40), detail.has_value() ? 326 : 252, rest);
    descriptionView.setBounds (12, 12 + top, w, rest - top);
}
} // namespace ombrix
