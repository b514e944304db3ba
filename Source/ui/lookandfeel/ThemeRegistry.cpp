/*
 * Holds the theme list and answers lookups by scanning it in order, the first match winning. The
 * rows are made on the first call to getThemeRegistry, and the finders return pointers into that
 * one static list, so callers do not own or free them. Theme menus get copies instead, and a skin
 * is derived from a row on request rather than stored in it.
 */
#include "ui/lookandfeel/ThemeRegistry.h"

#include "ui/lookandfeel/SkinDerivation.h"

namespace OMBRIX::UI
{
namespace
{
ThemeEntry makeEntry (ThemeID id, const char* key, const char* displayName, const char* skinId, bool listed, bool overlayOnly)
{
    ThemeEntry entry;
    entry.id = id;
    entry.key = key;
    entry.displayName = displayName;
    entry.skinId = skinId;
    entry.listed = listed;
    entry.overlayOnly = overlayOnly;
    entry.basePalette = buildThemeBasePalette (id);
    return entry;
}

juce::String normalised (const juce::String& text)
{
    return text.trim().toLowerCase();
}

// Two rows carry ThemeID::black, Ombrix Black and the Micro-Etched overlay; skipping overlays
// makes the base theme the answer whatever their order.
const ThemeEntry* firstBaseEntryWithId (ThemeID id)
{
    for (const auto& entry : getThemeRegistry())
        if (entry.id == id && ! entry.overlayOnly)
            return &entry;
    return nullptr;
}
} // namespace

const std::vector<ThemeEntry>& getThemeRegistry()
{
    // Skin ids are numbered in registry order of the base themes, not by ThemeID.
    static const std::vector<ThemeEntry> registry {
        makeEntry (ThemeID::black, "ombrix.black", "Ombrix Black", "ombrix.skin.0", true, false),
        makeEntry (ThemeID::classic, "ombrix.classic", "Ombrix Classic", "ombrix.skin.1", true, false),
        makeEntry (ThemeID::blackAndGold, "black.gold", "Black & Gold", "ombrix.skin.2", true, false),
        makeEntry (ThemeID::black, "etched.shield", "Micro-Etched", "ombrix.skin.etched_shield", false, true),
        makeEntry (ThemeID::arcticIon, "ombrix.arctic_ion", "Ombrix Arctic Ion", "ombrix.skin.3", true, false),
        makeEntry (ThemeID::nocturneAmethyst, "ombrix.nocturne_amethyst", "Ombrix Nocturne Amethyst", "ombrix.skin.4", true, false),
        makeEntry (ThemeID::pro, "ombrix.pro", "Ombrix Pro", "ombrix.skin.5", true, false),
        makeEntry (ThemeID::cobalt, "ombrix.cobalt", "Ombrix Cobalt", "ombrix.skin.6", true, false),
        makeEntry (ThemeID::albino, "ombrix.albino", "Ombrix Albino", "ombrix.skin.albino", true, false),
    };
    return registry;
}

const ThemeEntry* findThemeByKey (const juce::String& text)
{
    const auto wanted = normalised (text);
    if (wanted.isEmpty())
        return nullptr;

    for (const auto& entry : getThemeRegistry())
        if (normalised (entry.key) == wanted)
            return &entry;

    // Runs after the whole key scan, so a key wins over an equal skin id in another row. Display
    // names are not searched as such: "Ombrix Pro" matches nothing and gives null.
    if (auto* bySkin = findThemeBySkinId (wanted))
        return bySkin;

    // Names that settings of earlier versions stored.
    if (wanted == "0" || wanted == "ombrixblack" || wanted == "ombrix black")
        return firstBaseEntryWithId (ThemeID::black);
    if (wanted == "1" || wanted == "ombrixclassic" || wanted == "ombrix classic")
        return firstBaseEntryWithId (ThemeID::classic);
    // These digits are not ThemeID values: "2" means Black & Gold, whose ThemeID is 3, while
    // ThemeID 2 is read as black.
    if (wanted == "2" || wanted == "blackandgold" || wanted == "black & gold")
        return firstBaseEntryWithId (ThemeID::blackAndGold);
    return nullptr;
}

const ThemeEntry* findThemeBySkinId (const juce::String& text)
{
    const auto wanted = normalised (text);
    if (wanted.isEmpty())
        return nullptr;

    for (const auto& entry : getThemeRegistry())
        if (normalised (entry.skinId) == wanted)
            return &entry;
    return nullptr;
}

const ThemeEntry* findBaseThemeById (ThemeID id)
{
    // No row carries legacyBlack, so without this step 2 would give null. Unknown numbers do give
    // null here, whereas buildThemeBasePalette falls back to palette 0.
    return firstBaseEntryWithId (id == ThemeID::legacyBlack ? ThemeID::black : id);
}

std::vector<ThemeEntry> getListedThemes()
{
    std::vector<ThemeEntry> listed;
    // The overlay row fails both tests, which leaves eight of the nine.
    for (const auto& entry : getThemeRegistry())
        if (entry.listed && ! entry.overlayOnly)
            listed.push_back (entry);
    return listed;
}

SkinPalette getDefaultSkinPalette()
{
    // The default is whichever row stands first, so putting another theme at the front of the
    // registry changes it.
    return buildSkinPalette (getThemeRegistry().front());
}

SkinPalette getSkinPaletteFor (const ThemeEntry& entry)
{
    return buildSkinPalette (entry);
}
} // namespace OMBRIX::UI
