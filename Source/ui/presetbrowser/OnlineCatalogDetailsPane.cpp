#include "ui/presetbrowser/OnlineCatalogDetailsPane.h"

#include "ui/common/Fonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
namespace
{
constexpr int kHeaderHeight = 64; // title 28, byline 18, tags 18
} // namespace

OnlineCatalogDetailsPane::OnlineCatalogDetailsPane()
{
    actionButton.setWantsKeyboardFocus (false);
    actionButton.onClick = [this]
    { actionClicked(); };
    setBrowserRole (actionButton, "outline", juce::Colours::transparentBlack);
    addChildComponent (actionButton);
    previewButton.onClick = [this]
    { togglePreview(); };
    addChildComponent (previewButton);
    previewLabel.setFont (makeRajdhaniFont (12.0f, juce::Font::bold));
    previewLabel.setJustificationType (juce::Justification::centredLeft);
    previewLabel.setInterceptsMouseClicks (false, false);
    previewLabel.setColour (juce::Label::textColourId, browserPaletteFor (this).textDim);
    addChildComponent (previewLabel);
}

OnlineCatalogDetailsPane::~OnlineCatalogDetailsPane()
{
    stopTimer();
    if (onPreviewStopRequested)
        onPreviewStopRequested();
}

void OnlineCatalogDetailsPane::hidePreview()
{
    stopTimer();
    if (onPreviewStopRequested)
        onPreviewStopRequested();
    previewButton.setVisible (false);
    previewLabel.setVisible (false);
}

bool OnlineCatalogDetailsPane::hasPreview() const
{
    return detail.has_value() && detail->previewStatus == online::PresetItem::PreviewStatus::ready && detail->previewUrl.trim().isNotEmpty();
}

online::PresetPreviewEngine::Snapshot OnlineCatalogDetailsPane::previewSnapshot() const
{
    return getPreviewSnapshot ? getPreviewSnapshot() : online::PresetPreviewEngine::Snapshot {};
}

void OnlineCatalogDetailsPane::togglePreview()
{
    if (! hasPreview())
        return;
    using Status = online::PresetPreviewEngine::Status;
    const auto snapshot = previewSnapshot();
    const auto url = detail->previewUrl;
    if (snapshot.url != url || (snapshot.state != (int) Status::loading && snapshot.state != (int) Status::playing))
    {
        if (onPreviewPlayRequested)
            onPreviewPlayRequested (url);
    }
    else if (onPreviewStopRequested)
        onPreviewStopRequested();
    updatePreviewButton();
}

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
            progress = snapshot.progress;
            text = "Playing preview";
        }
        else if (snapshot.state == (int) Status::failed)
        {
            shown = Shown::failed;
            text = snapshot.message.isNotEmpty() ? snapshot.message : juce::String ("Preview unavailable");
        }
    }
    if (previewButton.getPreviewState() != shown || previewButton.getProgress() != progress)
        previewButton.setPreviewState (shown, progress);
    previewLabel.setText (text, juce::dontSendNotification);
}

void OnlineCatalogDetailsPane::clear()
{
    hidePreview();
    detail.reset();
    artwork = {};
    state = {};
    heading = {};
    body = {};
    bodyIsAlert = false;
    updateActionButton();
    resized();
    repaint();
}

void OnlineCatalogDetailsPane::showLoading (const online::PresetItem& item)
{
    clear();
    heading = item.title;
    body = "Loading details for " + item.title;
    repaint();
}

void OnlineCatalogDetailsPane::setDetail (const online::DetailResponse& shown, const online::CommunityActionState& newState)
{
    // Showing the same item again keeps its preview playing.
    if (! detail.has_value() || detail->previewUrl != shown.previewUrl)
        hidePreview();
    if (! detail.has_value() || detail->artworkUrl != shown.artworkUrl)
        artwork = {};
    detail = shown;
    state = newState;
    heading = shown.title.isNotEmpty() ? shown.title : shown.slug;
    body = shown.description.isNotEmpty() ? shown.description : juce::String ("No description supplied.");
    bodyIsAlert = false;
    updateActionButton();
    const auto offered = hasPreview();
    previewButton.setVisible (offered);
    previewLabel.setVisible (offered);
    if (offered)
    {
        startTimer (83);
        updatePreviewButton();
    }
    else
        stopTimer();
    resized();
    repaint();
}

void OnlineCatalogDetailsPane::setDetailError (const online::PresetItem& item, const juce::String& message, bool unreachable)
{
    clear();
    heading = item.title;
    body = message.isNotEmpty() ? message : juce::String ("Could not load Community preset details.");
    if (unreachable)
        body << "\n(Online Library unreachable)";
    bodyIsAlert = true;
    repaint();
}

void OnlineCatalogDetailsPane::setArtwork (const juce::String& url, const juce::Image& image)
{
    if (! detail.has_value() || url.isEmpty() || detail->artworkUrl != url)
        return;
    artwork = image;
    repaint();
}

juce::Rectangle<int> OnlineCatalogDetailsPane::getArtworkBounds() const
{
    if (! detail.has_value() || ! artwork.isValid())
        return {};
    // Beside the title, byline and tag rows, never wider than a third of the pane.
    const auto area = getLocalBounds().reduced (14);
    const auto side = juce::jmin (kHeaderHeight, area.getWidth() / 3);
    return { area.getRight() - side, area.getY(), side, side };
}

void OnlineCatalogDetailsPane::updateActionButton()
{
    const auto shown = detail.has_value() && state.hasButton();
    actionButton.setVisible (shown);
    actionButton.setEnabled (! state.isBusy);
    actionButton.setButtonText (state.buttonText.isNotEmpty() ? state.buttonText : state.label);
}

void OnlineCatalogDetailsPane::actionClicked()
{
    if (! detail.has_value())
        return;
    const auto shown = *detail; // a handler may replace what the pane shows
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
    auto area = getLocalBounds().reduced (14);
    if (! detail.has_value() && heading.isEmpty() && body.isEmpty())
    {
        g.setColour (p.textDim);
        g.setFont (makeRajdhaniFont (14.0f, juce::Font::bold));
        g.drawFittedText (placeholderText, area, juce::Justification::centred, 4);
        return;
    }
    auto header = area.removeFromTop (detail.has_value() ? kHeaderHeight : 28);
    if (const auto tile = getArtworkBounds(); ! tile.isEmpty())
    {
        g.drawImage (artwork, tile.toFloat(), juce::RectanglePlacement::centred);
        header.setRight (tile.getX() - 8);
    }
    g.setColour (p.text);
    g.setFont (makeRajdhaniFont (20.0f, juce::Font::bold));
    g.drawFittedText (heading, header.removeFromTop (28), juce::Justification::centredLeft, 1);
    if (detail.has_value())
    {
        g.setColour (p.textDim);
        g.setFont (makeRajdhaniFont (13.0f, juce::Font::plain));
        g.drawFittedText (detail->creator, header.removeFromTop (18), juce::Justification::centredLeft, 1);
        const auto tags = detail->genres.joinIntoString (", ") + (detail->tags.isEmpty() ? "" : "  #" + detail->tags.joinIntoString (" #"));
        g.drawFittedText (tags, header.removeFromTop (18), juce::Justification::centredLeft, 1);
    }
    area.removeFromTop (6);
    g.setColour (bodyIsAlert ? p.warm : p.text);
    g.setFont (makeRajdhaniFont (14.0f, juce::Font::plain));
    g.drawFittedText (body, area.removeFromTop (120), juce::Justification::topLeft, 7);
    if (! detail.has_value())
        return;
    area.removeFromTop (8);
    g.setColour (state.isAlert ? p.warm : p.accent);
    g.setFont (makeRajdhaniFont (15.0f, juce::Font::bold));
    g.drawFittedText (state.label, area.removeFromTop (22), juce::Justification::centredLeft, 1);
    g.setColour (state.isAlert ? p.warm : p.textDim);
    g.setFont (makeRajdhaniFont (13.0f, juce::Font::plain));
    g.drawFittedText (state.message, area.removeFromTop (60), juce::Justification::topLeft, 4);
}

void OnlineCatalogDetailsPane::resized()
{
    // A strip at the bottom: the preview row above the action button.
    auto area = getLocalBounds().reduced (12);
    const auto stripHeight = juce::jmin (area.getHeight(), (actionButton.isVisible() ? 58 : 18) + (previewButton.isVisible() ? 40 : 0));
    auto strip = area.removeFromBottom (stripHeight);
    if (previewButton.isVisible())
    {
        auto row = strip.removeFromTop (juce::jmin (strip.getHeight(), 34));
        previewButton.setBounds (row.removeFromLeft (juce::jmin (row.getWidth(), 38)));
        row.removeFromLeft (juce::jmin (row.getWidth(), 8));
        previewLabel.setBounds (row);
        strip.removeFromTop (juce::jmin (strip.getHeight(), 6));
    }
    actionButton.setBounds (actionButton.isVisible() ? strip.removeFromTop (juce::jmin (strip.getHeight(), 32)) : juce::Rectangle<int>());
}
} // namespace ombrix
