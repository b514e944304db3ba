/*
    The theme registry: the one fixed list of the nine themes the editor
    offers, in menu order. Themes are looked up by key, by skin id or by
    ThemeID; the registry holds data only and knows nothing of which theme is
    active (the editor keeps the current key, each look-and-feel its copy).
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <vector>

namespace OMBRIX::UI
{
/** One row of the registry; a plain copyable value. */
struct ThemeEntry
{
    ThemeID id = ThemeID::black;  ///< base theme number, also the index of its base palette
    juce::String key;             ///< lower-case dotted key, stored as the current theme
    juce::String displayName;     ///< name shown in theme menus
    juce::String skinId;          ///< second identifier, "ombrix.skin." plus a suffix
    bool listed = false;          ///< offered in theme menus
    bool overlayOnly = false;     ///< an overlay skin, never itself a base theme
    ThemeBasePalette basePalette; ///< the theme's 26 base colours
};

/** The nine entries in registry order, built once on first use; entries never move. */
const std::vector<ThemeEntry>& getThemeRegistry();

/** The entry whose key (then skin id, then legacy alias) matches the trimmed, lower-cased
    text; null for blank or unknown text. Overlay entries are found too. */
const ThemeEntry* findThemeByKey (const juce::String& text);

/** The entry whose skin id matches the trimmed, lower-cased text, or null. */
const ThemeEntry* findThemeBySkinId (const juce::String& text);

/** The first base (not overlay-only) entry with this number, 2 read as 0; null when no base
    theme carries it. */
const ThemeEntry* findBaseThemeById (ThemeID id);

/** Copies of the listed base entries in registry order: what theme menus show. */
std::vector<ThemeEntry> getListedThemes();

/** The skin of the first registry entry ("ombrix.black"). */
SkinPalette getDefaultSkinPalette();

/** The skin derived for an entry. */
SkinPalette getSkinPaletteFor (const ThemeEntry& entry);
} // namespace OMBRIX::UI
