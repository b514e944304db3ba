// The browser's filter and sort, and the similarity of presets.
#include <gtest/gtest.h>

#include "processor/state/PresetQueries.h"

using namespace ombrix;

namespace
{
// Checks filterPresets, findSimilarPresets and the similarity scores on records built in memory;
// the paths are only compared, and no preset file is read. Tests build records here, adjust the
// fields that matter, and pass them through a filter from everything(), which lets each source
// through so that only the search, tags or sort mode under test decides. namesOf then reduces the
// result to names in order, so one comparison covers both which records passed and how they were
// sorted.
PresetInfo record (const char* name, PresetSourceType source = PresetSourceType::User)
{
    PresetInfo info;
    info.name = name;
    info.sourceType = source;
    info.file = juce::File ("/presets").getChildFile (juce::String (name) + ".obxpreset");
    return info;
}

juce::StringArray namesOf (const std::vector<PresetInfo>& list)
{
    juce::StringArray names;
    for (const auto& r : list)
        names.add (r.name);
    return names;
}

// Takes a plain int so that a test can also pass a mode with no meaning, such as 7. A default
// filter would restrict the list to one source.
PresetFilter everything (int sortMode = sortNameAscending)
{
    PresetFilter filter;
    filter.allSources = true;
    filter.sortMode = sortMode;
    return filter;
}
} // namespace

TEST (PresetQueries, SearchMatchesSubstringsIgnoringCase)
{
    auto padded = record ("Padded Lead");
    auto tagged = record ("Drift");
    tagged.descriptors.genre = { "Pads" };
    auto byAuthor = record ("Other");
    byAuthor.author = "Padma";
    // One record each matches by name, by genre tag and by author; "Bass" matches nowhere and must
    // drop out.
    const std::vector<PresetInfo> records { padded, tagged, byAuthor, record ("Bass") };

    auto filter = everything();
    // Spaces around the text are trimmed and case is ignored, so this looks for "pad" and finds it
    // in "Padded", "Pads" and "Padma".
    filter.searchText = "  PAD ";
    EXPECT_EQ (namesOf (filterPresets (records, filter)), juce::StringArray ({ "Drift", "Other", "Padded Lead" }));

    filter.searchText = {};
    EXPECT_EQ (filterPresets (records, filter).size(), 4u);
}

TEST (PresetQueries, TagsMustMatchInEveryGivenList)
{
    auto both = record ("Both");
    both.descriptors.genre = { "Drone" };
    both.descriptors.type = { "bass" };
    auto genreOnly = record ("Genre only");
    genreOnly.descriptors.genre = { "Drone" };

    auto filter = everything();
    // Within one list a single match is enough: "Drone" satisfies this although "Ambient" is
    // absent. The type list must match as well, which "bass" does ignoring case and the record
    // without a type does not.
    filter.tags.genre = { "Ambient", "Drone" };
    filter.tags.type = { "Bass" };
    EXPECT_EQ (namesOf (filterPresets ({ both, genreOnly }, filter)), juce::StringArray ({ "Both" }));
}

TEST (PresetQueries, SourcesRestrictUnlessAllAreAsked)
{
    const std::vector<PresetInfo> records { record ("F", PresetSourceType::Factory), record ("U"),
                                            record ("P", PresetSourceType::Pack) };
    PresetFilter filter;
    filter.sourceType = PresetSourceType::User;
    EXPECT_EQ (namesOf (filterPresets (records, filter)), juce::StringArray ({ "U" }));
}

TEST (PresetQueries, SortModes)
{
    auto a = record ("alpha");
    a.modifiedUtc = 3, a.usageCount = 3, a.rating = 4.0;
    auto b = record ("Beta");
    b.modifiedUtc = 1, b.usageCount = 10, b.rating = 4.0;
    auto c = record ("charlie");
    c.modifiedUtc = 2, c.usageCount = 1, c.rating = 5.0;
    // This order matches none of the sorted results below, so a sort that did nothing would be
    // noticed.
    const std::vector<PresetInfo> records { b, c, a };

    // "Beta" is the only capitalised name, so a case-sensitive sort would put it first. In the
    // rating case Beta and alpha tie at 4.0 and keep their input order, not name order. The
    // unknown mode 7 leaves the input order as it is.
    const struct
    {
        int mode;
        juce::StringArray order;
    } cases[] = {
        { sortNameAscending, { "alpha", "Beta", "charlie" } },
        { sortNameDescending, { "charlie", "Beta", "alpha" } },
        { sortNewest, { "alpha", "charlie", "Beta" } },
        { sortMostUsed, { "Beta", "alpha", "charlie" } },
        { sortRating, { "charlie", "Beta", "alpha" } },
        { sortNameDefault, { "alpha", "Beta", "charlie" } },
        { 7, { "Beta", "charlie", "alpha" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (namesOf (filterPresets (records, everything (c.mode))), c.order) << c.mode;
}

TEST (PresetQueries, SimilarityScores)
{
    auto reference = record ("Reference");
    reference.descriptors.type = { "Pad" };
    reference.descriptors.genre = { "Ambient" };
    reference.descriptors.character = { "Warm" };
    reference.descriptors.engine = { "Forge" };
    reference.analysis.forgeUsed = true;
    reference.analysis.wtSets = { "Basic" };
    reference.analysis.macroUsed = { 1, 2 };
    reference.analysis.brightness = 0.4f;
    reference.analysis.lfoCount = 2;

    auto twin = reference;
    twin.file = juce::File ("/elsewhere/Twin.obxpreset");
    // With no distance between them the closeness term is 2 * 5 = 10 and the equal type adds 2;
    // the remaining 5.75 comes from the other matching parts.
    EXPECT_FLOAT_EQ (presetSimilarity (reference, twin), 17.75f);
    // Two blank records are also at distance zero, which by the closeness formula would give 10,
    // yet they must score 0.
    EXPECT_FLOAT_EQ (presetSimilarity (record ("A"), record ("B")), 0.0f);

    // Tags count with their weights and Jaccard indices; distance lowers closeness.
    auto partly = record ("Partly");
    partly.descriptors.type = { "pad", "Lead" };
    partly.analysis.brightness = 0.4f;
    partly.analysis.lfoCount = 2 + 10;
    // The types share 1 of 2 distinct tags, giving 2 * 0.5 = 1. The LFO counts differ by 10,
    // squared to 100 and weighted by 0.1, so closeness is 10 / (1 + sqrt (10)), about 2.40, and
    // the total about 3.40.
    const auto expected = 2.0f * 0.5f + 2.0f * (5.0f / (1.0f + std::sqrt (0.1f * 100.0f)));
    EXPECT_NEAR (presetSimilarity (reference, partly), expected, 1.0e-5f);

    // Repeats and case collapse first: {a, b} against {a, b, c} shares 2 of 3.
    EXPECT_FLOAT_EQ (tagSimilarity ({ "A", "b", "a" }, { "a", "B", "c" }), 2.0f / 3.0f);
    EXPECT_FLOAT_EQ (tagSimilarity ({}, { "a" }), 0.0f);
    // The repeated 2 counts once, so {1, 2} and {2, 3} share 1 of 3.
    EXPECT_FLOAT_EQ (macroSimilarity ({ 1, 2, 2 }, { 2, 3 }), 1.0f / 3.0f);
}

TEST (PresetQueries, SimilarPresetsExcludeTheReferenceAndStopAt200)
{
    auto reference = record ("Reference");
    reference.analysis.brightness = 0.5f;
    std::vector<PresetInfo> records { reference };

    auto sameFileOtherCase = reference;
    // A path differing only in case counts as the same preset, so this copy must be left out too,
    // although its content matches perfectly.
    sameFileOtherCase.file = juce::File ("/presets/REFERENCE.obxpreset");
    records.push_back (sameFileOtherCase);

    for (int i = 0; i < 250; ++i)
    {
        auto other = record (("Other " + juce::String (i)).toRawUTF8());
        // Brightness moves away from the reference by 0.01 per step, so similarity falls as i
        // grows and "Other 0", an exact match, has to come first.
        other.analysis.brightness = 0.5f + 0.01f * (float) i;
        records.push_back (other);
    }

    const auto similar = findSimilarPresets (records, reference);
    ASSERT_EQ (similar.size(), 200u);
    EXPECT_EQ (similar.front().name, "Other 0");
    for (const auto& r : similar)
        EXPECT_FALSE (r.file.getFullPathName().equalsIgnoreCase (reference.file.getFullPathName()));
    // Neighbouring scores may be equal but must not rise.
    for (size_t i = 1; i < similar.size(); ++i)
        EXPECT_GE (presetSimilarity (reference, similar[i - 1]), presetSimilarity (reference, similar[i]));
}

TEST (PresetQueries, NamesSortAsTheirUpperCasedCharactersInEveryScript)
{
    // Holds pairs that are equal once upper-cased, such as the two omegas, and "Alpha 10", which
    // precedes "alpha 9" because characters are compared, not numbers. The clef U+1D11E is above
    // U+FF41 as a code point, but its UTF-16 form starts with D834 and would sort below it.
    const char* names[] = {
        "zulu",
        "Zebra",
        "apfel",
        "\u00c4rger",
        "\u00e9clair",
        "\u00c9cho",
        "\u03a9mega",
        "\u03c9mega",
        "\u65e5\u672c",
        "\U0001d11e Clef",
        "\uff41wide",
        "Alpha 10",
        "alpha 9",
        "ALPHA 9",
    };
    std::vector<PresetInfo> records;
    for (const auto* name : names)
    {
        records.push_back (record (name));
        // record() builds its string from plain bytes, which juce takes as ASCII, so the name is
        // set again, decoded as UTF-8.
        records.back().name = juce::CharPointer_UTF8 (name);
    }

    // The order of String::compare between the upper-cased names.
    const auto inOrder = [] (juce::StringArray list, bool ascending)
    {
        // Sorts its own copy of the list the slow, direct way, upper-casing both names at each
        // comparison, to give a reference for the filter's result.
        std::stable_sort (list.begin(), list.end(), [ascending] (const juce::String& a, const juce::String& b)
                          {
                              const auto order = a.toUpperCase().compare (b.toUpperCase());
                              return ascending ? order < 0 : order > 0; });
        return list;
    };

    for (const auto mode : { sortNameAscending, sortNameDescending })
    {
        const auto sorted = namesOf (filterPresets (records, everything (mode)));
        const auto expected = inOrder (namesOf (records), mode == sortNameAscending);
        ASSERT_EQ (sorted.size(), expected.size());
        // Compares upper-cased forms, since names that tie, such as "alpha 9" and "ALPHA 9", may
        // come in either order.
        for (int i = 0; i < sorted.size(); ++i)
            if (sorted[i].toUpperCase() != expected[i].toUpperCase())
                ADD_FAILURE() << mode << ": at " << i << " \"" << sorted[i] << "\", expected \"" << expected[i] << "\"";
    }
}
