// The catalogue's text rules: manifest paths normalised to "/" without
// leading "./" or "/", scaffold placeholders found in any letter case, the
// category paths of Native Factory tables, file fingerprints from the real
// file, and the listing order of the catalogue.
#include <gtest/gtest.h>

#include "processor/wavetables/WavetableCatalogText.h"
#include "support/ScopedTestFolder.h"

using namespace OMBRIX::Wavetable;

namespace
{
using namespace OMBRIX::Catalogue;

// Joins with "|" because a category name may itself contain a slash, as "Classic / Analog" does;
// the bar keeps the borders between the parts visible.
juce::String joined (const juce::StringArray& parts) { return parts.joinIntoString ("|"); }
} // namespace

// Pins the order of the steps: the text is trimmed, backslashes become slashes, each leading "./"
// goes, and then the leading slashes go. ".//Lead.wav" first becomes "/Lead.wav" and then
// "Lead.wav". A ".." stays as it is, so a normalised path may still point out of its folder and
// the caller has to check for that.
TEST (WavetableCatalogText, RelativePathsAreNormalisedToForwardSlashes)
{
    // The first element names its pair type, since the type of a braced list cannot be deduced
    // from the plain braces that follow.
    for (const auto& [input, expected] : { std::pair<const char*, const char*> { "Pads/Warm.wav", "Pads/Warm.wav" },
                                           { ".\\Pads\\Warm.wav", "Pads/Warm.wav" },
                                           { "  ././Pads/Warm.wav ", "Pads/Warm.wav" },
                                           { "//Lead.wav", "Lead.wav" },
                                           { ".//Lead.wav", "Lead.wav" },
                                           { "/./Lead.wav", "./Lead.wav" }, // leading "./" goes first, then "/"
                                           { "Pads/../Lead.wav", "Pads/../Lead.wav" },
                                           { "", "" } })
        EXPECT_EQ (normaliseCatalogRelativePath (input), juce::String (expected)) << input;
}

TEST (WavetableCatalogText, PlaceholderTextIsFoundInAnyCase)
{
    // The samples hold their phrase at the start, in the middle or at the end of other text, so
    // the match is on a part of the text. "dum my" shows that a phrase broken by a space does not
    // count, and empty text is no placeholder.
    for (const auto& [text, expected] : { std::pair<const char*, bool> { "  Wavetable NAME here", true }, { "REPLACE WITH a file", true }, { "dummy_01", true }, { "my PlaceHolder", true }, { "Warm Pad", false }, { "", false }, { "dum my", false } })
        EXPECT_EQ (isPlaceholderCatalogText (text), expected) << text;
}

// Covers both sources of a category path. Each result begins with the two root names, and parts
// that are blank after trimming are dropped; if none is left, "Uncategorised" takes their place.
TEST (WavetableCatalogText, CategoryPathsComeFromTheFolderOrTheManifest)
{
    // In "/x.wav" the folder part before the slash is empty, which leads to "Uncategorised". In
    // "Pads/ Soft /x.wav" each folder is trimmed separately.
    for (const auto& [rel, expected] : { std::pair<const char*, const char*> { "Pads/Cold.wav", "Factory|Native Factory|Pads" },
                                         { "Lead.wav", "Factory|Native Factory|Lead.wav" },
                                         { "Pads/ Soft /x.wav", "Factory|Native Factory|Pads|Soft" },
                                         { "/x.wav", "Factory|Native Factory|Uncategorised" } })
        EXPECT_EQ (joined (categoryPathFromRelativePath (rel)), juce::String (expected)) << rel;

    struct Case
    {
        juce::StringArray categories;
        const char* expected;
    };

    // The two root names are recognised in their exact spelling alone: the first case does not get
    // them twice, whereas the lower-case pair is kept as two ordinary categories below the added
    // root.
    for (const auto& c : { Case { { "Factory", "Native Factory", "Keys" }, "Factory|Native Factory|Keys" },
                           Case { { " ", "" }, "Factory|Native Factory|Uncategorised" },
                           Case { {}, "Factory|Native Factory|Uncategorised" },
                           Case { { " Bass ", "Sub" }, "Factory|Native Factory|Bass|Sub" },
                           Case { { "factory", "native factory" }, "Factory|Native Factory|factory|native factory" } })
        EXPECT_EQ (joined (normaliseNativeFactoryCategoryPath (c.categories)), juce::String (c.expected)) << c.expected;
}

// A fingerprint consists of path, size, modification time and manifest version, so a change in any
// of them gives a different text. If there is no file at the path, size and time are both -1.
TEST (WavetableCatalogText, FingerprintsReadTheFileOrMarkItAbsent)
{
    const OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / "Table.wav";
    // Five ASCII characters with no line end, which gives the "bytes=5" expected below.
    file.replaceWithText ("12345");
    // juce::Time counts months from 0, so this is the 3rd of March. It has no milliseconds, so a
    // file system that keeps whole seconds returns the same value.
    const auto modified = juce::Time (2024, 2, 3, 4, 5, 6);
    ASSERT_TRUE (file.setLastModificationTime (modified));

    WavetableCatalogEntry entry;
    EXPECT_EQ (getFileFingerprint (entry), "") << "a table made in memory has no fingerprint";

    entry.filePath = file.getFullPathName();
    entry.version = "1.2";
    EXPECT_EQ (getFileFingerprint (entry), file.getFullPathName() + "|bytes=5|mtime=" + juce::String (modified.toMilliseconds()) + "|manifest=1.2");

    // The path exists but is a folder, so the check has to ask for a file and not merely for
    // something at that path.
    entry.filePath = folder.get().getFullPathName();
    EXPECT_EQ (getFileFingerprint (entry), entry.filePath + "|bytes=-1|mtime=-1|manifest=1.2") << "a folder is no file";

    entry.filePath = (folder / "Gone.wav").getFullPathName();
    // An empty version leaves the "manifest=" part in place with nothing after it, so the layout
    // of the text stays the same.
    entry.version = {};
    EXPECT_EQ (getFileFingerprint (entry), entry.filePath + "|bytes=-1|mtime=-1|manifest=");
}

// Calls catalogEntryLess through a sort of mixed entries, in which each key decides at least one
// place. Entries without a slot come after those with one in the same category.
TEST (WavetableCatalogText, EntriesAreListedByKindCategorySlotThenSerial)
{
    // Sets just the fields the comparison is meant to use, plus a display name by which the result
    // is read.
    auto make = [] (int kind, juce::StringArray categories, int slot, int serial, const char* name)
    {
        WavetableCatalogEntry e;
        e.kind = kind;
        e.categoryPath = std::move (categories);
        e.slot = slot;
        e.serial = serial;
        e.displayName = name;
        return e;
    };

    // The two pads with slot 0 are given in the wrong order of serials, and one of them comes
    // first of all, so neither the input order nor a plain ascending sort by slot would give the
    // expected list.
    std::vector<WavetableCatalogEntry> entries {
        make (2, { "Factory", "Native Factory", "Pads" }, 0, 500001, "missing pad"),
        make (2, { "Factory", "Native Factory", "Pads" }, 40, 0, "pad 40"),
        make (1, { "Factory", "Procedural", "Omega Suite" }, 25, 0, "omega"),
        make (2, { "Factory", "Native Factory", "Pads" }, 0, 500000, "earlier missing pad"),
        make (0, { "Basic" }, 1, 0, "Basic Shapes"),
        make (1, { "Factory", "Procedural", "Classic / Analog" }, 5, 0, "analog 5"),
        make (2, { "Factory", "Native Factory", "Pads" }, 36, 0, "pad 36"),
        make (1, { "Factory", "Procedural", "Classic / Analog" }, 2, 0, "analog 2"),
        make (2, { "Factory", "Native Factory", "Bass" }, 50, 0, "bass"),
    };

    // std::sort does not keep the order of equal elements, so the comparison itself must settle
    // the two pads that share slot 0; their serials do that.
    std::sort (entries.begin(), entries.end(), catalogEntryLess);
    juce::StringArray order;

    for (const auto& e : entries)
        order.add (e.displayName);

    // Kind 0 comes first, then kind 1 with "Classic / Analog" before "Omega Suite", then kind 2
    // with Bass before Pads. Within Pads, slots 36 and 40 precede the entries without a slot, of
    // which serial 500000 precedes 500001.
    EXPECT_EQ (order.joinIntoString (", "), "Basic Shapes, analog 2, analog 5, omega, bass, pad 36, pad 40, earlier missing pad, missing pad");
}
