// The built-in help records as one table: keys in order, tab counts, the
// shape of every page (bullets filled up to their count, links only on the
// overviews) and the case-sensitive lookup.
#include "ui/help/FeatureHelpRecord.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Checks one page on its own. An ASSERT that fails in here ends only this helper; the calling test
// carries on with its next line.
void expectPageShape (const FeatureHelpPage& page, const juce::String& where)
{
    // Has to come before strlen, which must not be given a null pointer.
    ASSERT_NE (page.body, nullptr) << where;
    EXPECT_GT (std::strlen (page.body), 40u) << where;
    ASSERT_GE (page.bulletCount, 0) << where;
    ASSERT_LE (page.bulletCount, 6) << where;
    // Filled slots come first and the rest are null: with a count of 4, slots 0 to 3 hold text and
    // 4 and 5 are null. Text beyond the count fails just as a gap before it does.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (page.bullets[i] != nullptr, i < page.bulletCount) << where << " bullet " << i;
}

TEST (FeatureHelpRecords, TwelveRecordsInTableOrderWithTheirTabsAndPages)
{
    struct Row
    {
        const char* key;
        const char* title;
        // Counts the record's own tabs only; the Overview is a separate page and is not among
        // them.
        int tabs;
        int overviewBullets;
        // A path without a site in front, unlike the full addresses in the callout test's made
        // record.
        const char* linkPath;
    };
    const Row table[] {
        { "help.synth", "SYNTH", 3, 4, "/ombrix-synth-panel-manual/" },
        { "help.prism_core", "PRISM CORE", 3, 4, "/ombrix-prism-core-manual-2/" },
        { "help.lfo", "LFO", 0, 4, "/ombrix-synth-panel-manual/" },
        { "help.filter_core", "FILTER CORE", 3, 5, "/ombrix-synth-panel-manual/" },
        { "help.forge", "OMBRIX FORGE", 3, 5, "/ombrixforge-manual/" },
        { "help.envelopes", "ENVELOPES", 2, 5, "/ombrix-advanced-envelopes-manual-msegdahdsr/" },
        { "help.macro_bay", "MACRO BAY", 0, 5, "/ombrix-manuals/" },
        { "help.sample", "SAMPLE", 3, 5, "/ombrix-sample-engine-manual/" },
        { "help.living_matrix", "REREDO RIVOZE", 3, 5, "/ombrix-manuals/" },
        { "help.arp", "ARP CORE", 3, 5, "/ombrix-manuals/" },
        { "help.vavavovuz", "VAVAVOVUZ FX", 3, 5, "/ombrix-vavavovuz-fx-overview-manual/" },
        { "help.global", "GLOBAL", 2, 4, "/ombrix-manuals/" },
    };
    const auto& records = getFeatureHelpRecords();
    // Stops the test on a different count, because the loop below uses one index for both lists.
    ASSERT_EQ (records.size(), std::size (table));
    for (size_t i = 0; i < records.size(); ++i)
    {
        const auto& r = records[i];
        const auto& row = table[i];
        // Adds the key to each failure message in this pass of the loop, including those from the
        // helper.
        SCOPED_TRACE (row.key);
        EXPECT_STREQ (r.key, row.key);
        EXPECT_STREQ (r.title, row.title);
        EXPECT_EQ (juce::String (r.title), juce::String (r.title).toUpperCase());
        ASSERT_NE (r.subtitle, nullptr);
        EXPECT_STREQ (r.linkLabel, "Open Manual");
        EXPECT_EQ (r.tabCount, row.tabs);
        EXPECT_EQ (r.overview.bulletCount, row.overviewBullets);
        EXPECT_STREQ (r.overview.linkUrl, row.linkPath);
        expectPageShape (r.overview, "overview");
        for (int t = 0; t < r.tabCount; ++t)
        {
            const auto& tab = r.tabs[t];
            ASSERT_NE (tab.id, nullptr);
            ASSERT_NE (tab.title, nullptr);
            EXPECT_EQ (tab.page.linkUrl, nullptr) << tab.id; // only the overviews link
            EXPECT_FALSE (tab.hideLink) << tab.id;
            expectPageShape (tab.page, tab.id);
        }
        // Tab slots past the count must be empty: a record with 2 tabs has a null id in slot 2,
        // and one with none has it in all three.
        for (int t = r.tabCount; t < 3; ++t)
            EXPECT_EQ (r.tabs[t].id, nullptr);
        // Compares addresses, so the lookup must return the record in the table itself and not a
        // copy or another one with the same key.
        EXPECT_EQ (findFeatureHelpRecord (row.key), &r);
    }

    // A few texts word for word, where the callout's tests lean on them.
    const auto& synth = records[0];
    EXPECT_STREQ (synth.tabs[0].id, "engines");
    EXPECT_STREQ (synth.tabs[0].title, "Engines");
    // Two more bullets than the overview's four; the callout test relies on this when it expects
    // its height to grow on that tab.
    EXPECT_EQ (synth.tabs[1].page.bulletCount, 6);
    EXPECT_STREQ (synth.tabs[1].page.bullets[5], "Chaos (Random), Shadow (Octaves), Fifth (Power).");
    EXPECT_EQ (records[8].tabs[0].page.bulletCount, 0); // Sources + Destinations: text only
}

TEST (FeatureHelpRecords, TheLookupIsExactAndCaseSensitive)
{
    // Each key misses in its own way: wrong case, a trailing space, only the prefix, nothing at
    // all, no prefix, and a well-formed key that no record has. The lookup neither trims nor
    // matches parts, and it answers with null.
    for (const char* missing : { "HELP.SYNTH", "help.synth ", "help.", "", "synth", "help.nowhere" })
        EXPECT_EQ (findFeatureHelpRecord (missing), nullptr) << missing;
}
} // namespace
