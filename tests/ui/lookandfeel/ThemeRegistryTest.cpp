// The theme registry's entries and its three lookups.
#include "ui/lookandfeel/ThemeRegistry.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Rows are compared by index, so inserting or moving a registry entry fails here even when its
// contents are right.
TEST (ThemeRegistry, HoldsTheNineThemesInMenuOrder)
{
    struct Row
    {
        const char* key;
        const char* displayName;
        const char* skinId;
        // Not unique: the black theme and the overlay entry both hold ThemeID::black, so key and
        // skin id are what tell them apart.
        ThemeID id;
        bool listed, overlayOnly;
    };
    const Row expected[] {
        { "ombrix.black", "Ombrix Black", "ombrix.skin.0", ThemeID::black, true, false },
        { "ombrix.classic", "Ombrix Classic", "ombrix.skin.1", ThemeID::classic, true, false },
        { "black.gold", "Black & Gold", "ombrix.skin.2", ThemeID::blackAndGold, true, false },
        { "etched.shield", "Micro-Etched", "ombrix.skin.etched_shield", ThemeID::black, false, true },
        { "ombrix.arctic_ion", "Ombrix Arctic Ion", "ombrix.skin.3", ThemeID::arcticIon, true, false },
        { "ombrix.nocturne_amethyst", "Ombrix Nocturne Amethyst", "ombrix.skin.4", ThemeID::nocturneAmethyst, true, false },
        { "ombrix.pro", "Ombrix Pro", "ombrix.skin.5", ThemeID::pro, true, false },
        { "ombrix.cobalt", "Ombrix Cobalt", "ombrix.skin.6", ThemeID::cobalt, true, false },
        { "ombrix.albino", "Ombrix Albino", "ombrix.skin.albino", ThemeID::albino, true, false },
    };
    const auto& registry = getThemeRegistry();
    ASSERT_EQ (registry.size(), std::size (expected));
    for (size_t i = 0; i < registry.size(); ++i)
    {
        const auto& entry = registry[i];
        EXPECT_EQ (entry.key, expected[i].key);
        EXPECT_EQ (entry.displayName, expected[i].displayName);
        EXPECT_EQ (entry.skinId, expected[i].skinId);
        EXPECT_EQ (entry.id, expected[i].id) << entry.key;
        EXPECT_EQ (entry.listed, expected[i].listed) << entry.key;
        EXPECT_EQ (entry.overlayOnly, expected[i].overlayOnly) << entry.key;
        // Ties the stored palette to the one built from the entry's id; for the overlay entry that
        // means black's background. Only the background is compared.
        EXPECT_EQ (entry.basePalette.background, buildThemeBasePalette (entry.id).background) << entry.key;
    }
    // A second call has to return the same storage. The key and id lookups hand out pointers to
    // entries, and code holding one relies on this.
    EXPECT_EQ (&getThemeRegistry().front(), &registry.front()) << "entries stay where they are";
}

TEST (ThemeRegistry, KeyLookupAcceptsCaseBlanksSkinIdsAndLegacyAliases)
{
    struct Case
    {
        const char* text;
        const char* expectedKey; // null: no entry
    };
    // The bare numbers are a closed set of aliases: "0", "1" and "2" are accepted, "3" is not,
    // although "ombrix.skin.3" is a real skin id. "Ombrix Classic" resolves while "Ombrix Pro"
    // does not, because the former is also a legacy alias.
    const Case cases[] {
        { "  OMBRIX.Pro \t", "ombrix.pro" },
        { "Ombrix Pro", nullptr }, // a display name is not a key
        { "ombrix.skin.5", "ombrix.pro" },
        { "OMBRIX.SKIN.ALBINO", "ombrix.albino" },
        { "ombrix.skin.2", "black.gold" },
        { "2", "black.gold" },
        { "0", "ombrix.black" },
        { "ombrixblack", "ombrix.black" },
        { "ombrix black", "ombrix.black" },
        { "1", "ombrix.classic" },
        { "Ombrix Classic", "ombrix.classic" },
        { "black & gold", "black.gold" },
        { "BlackAndGold", "black.gold" },
        { "etched.shield", "etched.shield" },
        { "ombrix.skin.etched_shield", "etched.shield" },
        { "", nullptr },
        { "   ", nullptr },
        { "ombrix.missing", nullptr },
        { "3", nullptr },
    };
    for (const auto& c : cases)
    {
        const auto* entry = findThemeByKey (c.text);
        // A missing entry becomes the text "(none)", so null is compared without being
        // dereferenced and a failure prints readable names.
        EXPECT_EQ (entry != nullptr ? entry->key : juce::String ("(none)"), c.expectedKey != nullptr ? c.expectedKey : "(none)")
            << "'" << c.text << "'";
    }
    EXPECT_EQ (findThemeBySkinId ("  "), nullptr);
    EXPECT_EQ (findThemeBySkinId ("ombrix.pro"), nullptr) << "a key is not a skin id";
}

TEST (ThemeRegistry, BaseLookupByIdReadsTwoAsBlackAndSkipsTheOverlay)
{
    struct Case
    {
        int id;
        const char* expectedKey;
    };
    // These numbers differ from the text aliases: the key "2" finds black.gold, whereas id 2 falls
    // back to black and black.gold answers to id 3. Id 0 must give ombrix.black, not the overlay
    // entry that shares it. Past the last theme, and below zero, the lookup returns null.
    const Case cases[] { { 0, "ombrix.black" }, { 2, "ombrix.black" }, { 3, "black.gold" }, { 6, "ombrix.pro" }, { 8, "ombrix.albino" }, { 9, nullptr }, { -1, nullptr } };
    for (const auto& c : cases)
    {
        const auto* entry = findBaseThemeById (static_cast<ThemeID> (c.id));
        EXPECT_EQ (entry != nullptr ? entry->key : juce::String ("(none)"), c.expectedKey != nullptr ? c.expectedKey : "(none)") << c.id;
    }
}

TEST (ThemeRegistry, ListedThemesAreTheEightBaseThemes)
{
    const auto listed = getListedThemes();
    // Nine registry entries less the one unlisted overlay. It has to be an ASSERT, since front()
    // and back() on an empty list are undefined.
    ASSERT_EQ (listed.size(), 8u);
    EXPECT_EQ (listed.front().key, "ombrix.black");
    EXPECT_EQ (listed.back().key, "ombrix.albino");
    for (const auto& entry : listed)
        EXPECT_NE (entry.key, "etched.shield");
}
} // namespace
