#include "ui/presetbrowser/OnlineCatalogDetailsPane.h"

#include "ui/presetbrowser/BrowserFonts.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"

namespace ombrix
{
OnlineCatalogDetailsPane::OnlineCatalogDetailsPane()
{
    actionButton.setWantsKeyboardFocus (false);
    actionButton.onClick = [this]
    { actionClicked(); };
    setBrowserRole (actionButton, "outline", juce::Colours::transparentBlack);
    addChildComponent (actionButton);
}

void OnlineCatalogDetailsPane::clear()
{
    detail.reset();
    state = {};
    heading = {};
    body = {};
    bodyIsAlert = false;
    updateActionButton();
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
    detail = shown;
    state = newState;
    heading = shown.title.isNotEmpty() ? shown.title : shown.slug;
    body = shown.description.isNotEmpty() ? shown.description : juce::String ("No description supplied.");
    bodyIsAlert = false;
    updateActionButton();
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
    g.setColour (p.text);
    g.setFont (makeRajdhaniFont (20.0f, juce::Font::bold));
    g.drawFittedText (heading, area.removeFromTop (28), juce::Justification::centredLeft, 1);
    if (detail.has_value())
    {
        g.setColour (p.textDim);
        g.setFont (makeRajdhaniFont (13.0f, juce::Font::plain));
        g.drawFittedText (detail->creator, area.removeFromTop (18), juce::Justification::centredLeft, 1);
        const auto tags = detail->genres.joinIntoString (", ") + (detail->tags.isEmpty() ? "" : "  #" + detail->tags.joinIntoString (" #"));
        g.drawFittedText (tags, area.removeFromTop (18), juce::Justification::centredLeft, 1);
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
    actionButton.setBounds (getLocalBounds().reduced (14).removeFromBottom (34));
}
} // namespace ombrix
