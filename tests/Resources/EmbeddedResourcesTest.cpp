// The embedded-resource lookup: a name is found by its hash alone, so no name a
// caller tries may share a hash with a resource of another name.
#include <BinaryData.h>

#include <algorithm>

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// Must stay equal to the hash in JUCE's generated lookup, or the collision test compares the wrong
// numbers. Overflow wraps, as unsigned arithmetic does. "ab" gives 31 * 97 + 98 = 3105, and an
// empty name gives 0. The name must not be null.
unsigned int resourceHash (const char* name)
{
    unsigned int hash = 0;
    // The signed char cast gives bytes above 127 the same value whether plain char is signed or
    // not.
    for (; *name != 0; ++name)
        hash = 31 * hash + (unsigned int) (signed char) *name;
    return hash;
}

TEST (EmbeddedResources, MissingAndEmptyNamesGiveNothing)
{
    // The cast on nullptr gives the list a single element type, without which the loop would not
    // compile.
    for (const char* name : { (const char*) nullptr, "", "synth_overview", "synth_overview_png" })
    {
        // Starts at a non-zero value, so the check below proves that the lookup wrote 0 and did
        // not just leave size alone.
        int size = 12345;
        EXPECT_EQ (BinaryData::getNamedResource (name, size), nullptr) << (name != nullptr ? name : "null");
        EXPECT_EQ (size, 0) << (name != nullptr ? name : "null");
    }
}

TEST (EmbeddedResources, EveryEmbeddedFileIsFoundByItsName)
{
    // An empty list would let the loop pass without checking anything.
    ASSERT_GT (BinaryData::namedResourceListSize, 0);
    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const char* name = BinaryData::namedResourceList[i];
        int size = 0;
        const auto* data = BinaryData::getNamedResource (name, size);
        ASSERT_NE (data, nullptr) << name;
        EXPECT_GT (size, 0) << name;
    }
    int size = 0;
    const auto* font = BinaryData::getNamedResource ("Rajdhani_700Bold_ttf", size);
    ASSERT_NE (font, nullptr);
    EXPECT_EQ (size, BinaryData::Rajdhani_700Bold_ttfSize);
    // Compares by length because the tag holds zero bytes, at the first of which a string
    // comparison would stop.
    EXPECT_EQ (std::memcmp (font, "\x00\x01\x00\x00", 4), 0) << "a TrueType file";

    // The address map the build generates from the parameter layout.
    const auto* map = BinaryData::getNamedResource ("ADDRESSING_MAP_json", size);
    // Stops the test here on a null result, since the last check reads the first byte.
    ASSERT_NE (map, nullptr);
    EXPECT_GT (size, 0);
    EXPECT_EQ (map[0], '{');
}

// Covers only the names listed here, so a new name tried by a caller has to be added to the list.
TEST (EmbeddedResources, NoCandidateNameSharesAHashWithAnotherResource)
{
    // Every identifier the callers try, in their order: the onboarding cards, the
    // performance page and the behaviour models.
    const char* const candidates[] {
        "synth_overview_png",
        "_synth_overview_png",
        "synth_overview",
        "synth_oscillators_delta_png",
        "_synth_oscillators_delta_png",
        "synth_oscillators_delta",
        "synth_shape_motion_composite_png",
        "_synth_shape_motion_composite_png",
        "synth_shape_motion_composite",
        "synth_prism_warp_mutate_png",
        "_synth_prism_warp_mutate_png",
        "synth_prism_warp_mutate",
        "preset_browser_overview_png",
        "_preset_browser_overview_png",
        "preset_browser_overview",
        "forge_hero_mandala_overview_png",
        "_04_forge_hero_mandala_overview_png",
        "04_forge_hero_mandala_overview_png",
        "forge_parent_dna_bank_png",
        "_01_forge_parent_dna_bank_png",
        "01_forge_parent_dna_bank_png",
        "forge_incubator_workspace_png",
        "_03_forge_incubator_workspace_png",
        "03_forge_incubator_workspace_png",
        "forge_controls_dna_inspector_png",
        "_02_forge_controls_dna_inspector_png",
        "02_forge_controls_dna_inspector_png",
        "ADDRESSING_MAP_json",
        "_ADDRESSING_MAP_json",
        "ADDRESSING_MAP",
        "WAVETABLE_BEHAVIOR_MODELS_json",
    };
    for (const char* candidate : candidates)
    {
        for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
        {
            const char* embedded = BinaryData::namedResourceList[i];
            // A candidate that is itself embedded shares its hash with its own entry, so equal
            // names are skipped.
            if (std::strcmp (candidate, embedded) != 0)
            {
                EXPECT_NE (resourceHash (candidate), resourceHash (embedded)) << candidate << " and " << embedded;
            }
        }
        int size = 0;
        const auto* data = BinaryData::getNamedResource (candidate, size);
        const bool embedded = std::any_of (BinaryData::namedResourceList, BinaryData::namedResourceList + BinaryData::namedResourceListSize,
                                           [candidate] (const char* name)
                                           { return std::strcmp (name, candidate) == 0; });
        // Checks the real lookup as well: data must come back exactly when the name is in the
        // list. A candidate that is not embedded but collides would return another resource's data
        // and fail here.
        EXPECT_EQ (data != nullptr, embedded) << candidate;
    }
}
} // namespace
