// The Diver Uror shaping table: the rows the view shows for a small and a
// large engine, exact lookups only, groups in table order rather than name
// order, and every listed control existing in its engine's descriptor.
#include "ui/forge/ForgeLiveShapingLayout.h"

#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

TEST (ForgeLiveShapingLayout, RowsForASmallAndALargeEngine)
{
    // The lookup returns a null pointer for an unknown id, so each result is asserted before it is
    // read; a failed ASSERT leaves the test at once.
    const auto* saw = findForgeLiveShapingLayout ("forge.classic_saw");
    ASSERT_NE (saw, nullptr);
    // Comparing whole arrays pins the order of the rows as well as their ids.
    EXPECT_EQ (saw->primary, juce::StringArray ({ "forge.classic_saw.position", "forge.classic_saw.ratio", "forge.classic_saw.levelComp" }));
    EXPECT_TRUE (saw->groups.empty());

    const auto* hme = findForgeLiveShapingLayout ("hme");
    ASSERT_NE (hme, nullptr);
    EXPECT_EQ (hme->primary.size(), 5);
    EXPECT_EQ (hme->primary[0], "hme.position");
    // The loop below indexes three groups, so a wrong size has to stop the test here.
    ASSERT_EQ (hme->groups.size(), 3u);
    const std::pair<const char*, int> groups[] = { { "GEOMETRY", 5 }, { "TIMBRE", 3 }, { "STRUCTURE", 2 } };
    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (hme->groups[i].name, groups[i].first);
        EXPECT_EQ (hme->groups[i].ids.size(), groups[i].second) << groups[i].first;
    }

    const auto* lattice = findForgeLiveShapingLayout ("forge.spectral_lattice_resonator");
    ASSERT_NE (lattice, nullptr);
    ASSERT_EQ (lattice->groups.size(), 3u);
    // Sorted by name, CONDITIONING would come ahead of LATTICE, so a container that orders its
    // keys would fail here.
    EXPECT_EQ (lattice->groups[0].name, "LATTICE") << "table order, not name order";
    EXPECT_EQ (lattice->groups[2].name, "CONDITIONING");

    // Near misses of real keys: a prefix, another case, a trailing space, and a control id that
    // starts with an engine's id.
    for (const auto* missing : { "forge.classic", "FORGE.CLASSIC_SAW", "", "hme ", "forge.classic_saw.position" })
        EXPECT_EQ (findForgeLiveShapingLayout (missing), nullptr) << "\"" << missing << "\"";
}

TEST (ForgeLiveShapingLayout, EveryListedControlIsAControlOfItsEngine)
{
    // Entries lacking a layout or a descriptor are skipped silently, and a row with a misspelt
    // engine id is never reached by this walk. The count at the end exposes both, so it must
    // change whenever a row is added or removed.
    int engines = 0;
    for (const auto& entry : obdna::realtimeDnaEngineCatalog())
    {
        const auto* layout = findForgeLiveShapingLayout (entry.id);
        const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (entry.id);
        if (layout == nullptr || descriptor == nullptr)
            continue;
        ++engines;
        // Primary and group ids go into one copy, so a control listed in two groups, or in a group
        // and the primary rows, counts as a duplicate.
        juce::StringArray listed (layout->primary);
        for (const auto& group : layout->groups)
            listed.addArray (group.ids);
        for (const auto& id : listed)
            EXPECT_GE (descriptor->indexOfControl (id), 0) << entry.id << ": " << id;
        // removeDuplicates edits in place, hence the copy; false makes it case-sensitive, so ids
        // differing only in case remain distinct.
        EXPECT_EQ (listed.size(), [&listed]
                   { auto unique = listed; unique.removeDuplicates (false); return unique.size(); }())
            << entry.id << " lists a control twice";
    }
    EXPECT_EQ (engines, 23) << "every row names an engine of the catalogue";
}
} // namespace
