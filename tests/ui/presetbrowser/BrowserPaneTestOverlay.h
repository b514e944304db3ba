/*
    A stand-in for the browser overlay in the pane tests: it sets a
    BrowserLookAndFeel from a theme on itself, builds the panes, lays them out
    as the overlay does (compact below 620 px, the rail 196 px wide or 168),
    restyles them, and records every callback the panes make as a line of
    text, in order.
*/
#pragma once

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"
#include "ui/presetbrowser/BrowserTopBar.h"
#include "ui/presetbrowser/SourceTreePane.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Testing
{
/** The registry's first theme, the dark one every other falls back to. */
inline juce::String darkThemeKey()
{
    return UI::getThemeRegistry().front().key;
}

/** "type=Bass,Pad|engine=FM": the non-empty lists of a tag set. */
inline juce::String describeTags (const ombrix::TagSet& tags)
{
    juce::StringArray parts;
    const std::pair<const char*, const juce::StringArray*> lists[] = {
        { "type", &tags.type }, { "genre", &tags.genre }, { "character", &tags.character }, { "engine", &tags.engine }, { "freeform", &tags.freeform }
    };
    for (const auto& [name, list] : lists)
        if (! list->isEmpty())
            parts.add (juce::String (name) + "=" + list->joinIntoString (","));
    return parts.joinIntoString ("|");
}

class BrowserPaneTestOverlay : public juce::Component
{
public:
    explicit BrowserPaneTestOverlay (const juce::String& themeKey)
    {
        setLookAndFeel (&look);
        look.applySkin (UI::buildSkinPalette (*UI::findThemeByKey (themeKey)));

        topBar.onSearchChanged = [this] (const juce::String& text)
        { events.push_back ("search:" + text); };
        topBar.onTagsChanged = [this] (const ombrix::TagSet& tags)
        { events.push_back ("tags:" + describeTags (tags)); };
        topBar.onSortChanged = [this] (ombrix::QuerySort sort)
        { events.push_back ("sort:" + juce::String ((int) sort)); };
        topBar.onCleared = [this]
        { events.push_back ("cleared"); };
        rail.onSourceSelected = [this] (ombrix::PresetSourceType source, const juce::String& key)
        { events.push_back ("source:" + juce::String ((int) source) + ":" + key); };

        addAndMakeVisible (topBar);
        addAndMakeVisible (rail);

        ombrix::applyBrowserColours (*this);
        topBar.applyBrowserStyle();
    }

    ~BrowserPaneTestOverlay() override { setLookAndFeel (nullptr); }

    const ombrix::BrowserPalette& palette() const noexcept { return look.getPalette(); }

    void resized() override
    {
        const auto compact = getHeight() < 620;
        for (bool* flag : { &topBar.compact, &rail.compact })
            *flag = compact;

        const auto barHeight = topBar.getPreferredHeight (getWidth());
        topBar.setBounds (0, 0, getWidth(), barHeight);
        rail.setBounds (0, barHeight, compact ? 168 : 196, getHeight() - barHeight);
        topBar.resized();
        rail.resized();
        repaint();
    }

    void paint (juce::Graphics& g) override { g.fillAll (look.getPalette().panel); }

    ombrix::BrowserLookAndFeel look; // declared first: the panes use it until they go
    ombrix::BrowserTopBar topBar;
    ombrix::SourceTreePane rail;
    std::vector<juce::String> events; ///< every callback, oldest first
};
} // namespace OMBRIX::Testing
