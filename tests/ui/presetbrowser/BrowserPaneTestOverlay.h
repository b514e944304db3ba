/*
    A stand-in for the browser overlay in the pane tests: it sets a
    BrowserLookAndFeel from a theme on itself, builds the four panes, lays
    them out as the overlay does (compact below 620 px, the rail 196 px wide
    or 168, the list's rows 40 or 32 px high plus the group band), restyles
    them, and records every callback the panes make as a line of text, in
    order.
*/
#pragma once

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"
#include "ui/presetbrowser/BrowserLookAndFeel.h"
#include "ui/presetbrowser/BrowserStyling.h"
#include "ui/presetbrowser/BrowserTopBar.h"
#include "ui/presetbrowser/PresetDetailsPane.h"
#include "ui/presetbrowser/PresetListPane.h"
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

        const auto record = [this] (const char* what)
        { return [this, what] (const ombrix::PresetInfo& p)
          { events.push_back (what + p.name); }; };
        list.onSelectionChanged = record ("selected:");
        list.onPresetClicked = record ("clicked:");
        list.onPresetActivated = record ("activated:");
        list.onFavouriteToggled = record ("favourite:");
        details.onLoad = record ("load:");
        details.onSave = record ("save:");
        details.onLoadIntoSlot = [this] (const ombrix::PresetInfo& p, ombrix::ABSlot slot)
        { events.push_back ("slot" + juce::String ((int) slot) + ":" + p.name); };
        details.onMoreLikeThis = record ("more:");
        details.onSurpriseMe = [this]
        { events.push_back ("surprise"); };
        details.onMetadataChanged = [this] (ombrix::PresetInfo p)
        { events.push_back ("metadata:" + p.name); };
        details.onExport = record ("export:");
        details.onShare = record ("share:");

        for (auto* pane : std::initializer_list<juce::Component*> { &topBar, &rail, &list, &details })
            addAndMakeVisible (pane);

        ombrix::applyBrowserColours (*this);
        topBar.applyBrowserStyle();
        details.applyBrowserStyle();
    }

    ~BrowserPaneTestOverlay() override { setLookAndFeel (nullptr); }

    const ombrix::BrowserPalette& palette() const noexcept { return look.getPalette(); }

    void resized() override
    {
        const auto compact = getHeight() < 620;
        for (bool* flag : { &topBar.compact, &rail.compact, &list.compact, &details.compact })
            *flag = compact;
        list.getListBox().setRowHeight ((compact ? 32 : 40) + (list.hasGroupBand() ? 14 : 0));

        auto area = getLocalBounds();
        topBar.setBounds (area.removeFromTop (topBar.getPreferredHeight (getWidth())));
        rail.setBounds (area.removeFromLeft (compact ? 168 : 196));
        details.setBounds (area.removeFromRight (compact ? 300 : 332));
        list.setBounds (area.reduced (8, 0));
        for (auto* pane : std::initializer_list<juce::Component*> { &topBar, &rail, &list, &details })
            pane->resized();
        repaint();
    }

    void paint (juce::Graphics& g) override { g.fillAll (look.getPalette().panel); }

    ombrix::BrowserLookAndFeel look; // declared first: the panes use it until they go
    ombrix::BrowserTopBar topBar;
    ombrix::SourceTreePane rail;
    ombrix::PresetListPane list;
    ombrix::PresetDetailsPane details;
    std::vector<juce::String> events; ///< every callback, oldest first
};
} // namespace OMBRIX::Testing
