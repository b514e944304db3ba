// The address map: the embedded map the build generates covers the real
// processor's parameters one to one, with the region and control type the
// page relies on; replacements load only in a developer build and only as
// regular files, and every broken map fails with its own sentence.
#include "ui/performance/genome/AddressingMap.h"

#include "processor/TarnwickAudioProcessor.h"
#include "support/ScopedEnvironment.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <map>

using namespace OMBRIX::Processor;

namespace
{
using namespace OMBRIX::UI::Genome;
using OMBRIX::Testing::ScopedEnvironment;

// Loads address maps and compares them with the processor, with expected errors or with the file
// that should have been chosen. Two steps are involved: resolveAddressingMapPath picks a file from
// two environment variables and the build kind, and loadAddressingMap reads that file, or the
// embedded map when the path is an empty juce::File. The first two tests check the embedded map
// against a live processor, and the later ones drive the choice and the parsing with small maps in
// temporary folders. Counts and names here are exact, so adding, removing or reclassifying a
// parameter means updating them.
TEST (AddressingMap, EmbeddedMapCoversTheRealProcessorOneToOne)
{
    const auto load = loadAddressingMap ({});
    ASSERT_TRUE (load.error.isEmpty()) << load.error;
    EXPECT_EQ (load.mapFile, juce::File());
    EXPECT_EQ (load.mapSource, "BinaryData::ADDRESSING_MAP_json");
    EXPECT_EQ (load.table.size(), 2219u);

    TarnwickAudioProcessor processor;
    int unmapped = 0, ranged = 0;
    // A copy, because load is const and the loop below sets the used flag on the entries it meets.
    auto table = load.table;
    for (auto* parameter : processor.getParameters())
        if (auto* withId = dynamic_cast<juce::RangedAudioParameter*> (parameter))
        {
            ++ranged;
            // ADD_FAILURE does not stop the test, so one run names every unmapped parameter rather
            // than just the first.
            if (auto found = table.find (withId->paramID); found != table.end())
                found->second.used = true;
            else
                ADD_FAILURE() << "unmapped " << withId->paramID, ++unmapped;
        }
    EXPECT_EQ (ranged, 2219);
    EXPECT_EQ (unmapped, 0);
    // The other direction: an entry still unused here names a parameter the processor does not
    // have.
    for (const auto& [id, entry] : table)
        EXPECT_TRUE (entry.used) << "missing " << id;

    // Each entry adds one to its type and one to its region, so both expected tables sum to 2219.
    std::map<juce::String, int> controlTypes, regions;
    for (const auto& [id, entry] : load.table)
        ++controlTypes[entry.controlType], ++regions[entry.region];
    const std::map<juce::String, int> expectedTypes {
        { "toggle", 209 }, { "stepped_enum", 398 }, { "stepped_int", 42 }, { "bipolar", 307 }, { "level_db", 97 }, { "unipolar", 1166 }
    };
    // Whole maps are compared, so a type that is not listed fails as surely as a wrong count.
    EXPECT_EQ (controlTypes, expectedTypes);
    const std::map<juce::String, int> expectedRegions {
        { "OSC", 156 }, { "MIXER", 7 }, { "DELTA_FM", 13 }, { "ENV_MSEG", 14 }, { "FILTER", 29 }, { "MOD_MATRIX", 218 }, { "LFO", 48 }, { "ARP", 134 }, { "FX", 73 }, { "DELAY", 32 }, { "VAVAVOVUZ", 1480 }, { "GLOBAL", 5 }, { "UI", 2 }, { "MACRO", 8 }
    };
    EXPECT_EQ (regions, expectedRegions);
}

TEST (AddressingMap, DecibelLevelsWinOverBipolarEvenWithASymmetricRange)
{
    const auto load = loadAddressingMap ({});
    ASSERT_TRUE (load.error.isEmpty()) << load.error;
    TarnwickAudioProcessor processor;
    for (const auto* id : { "vavavovuz_0_dyn_makeup", "vavavovuz_7_oeq_output", "MASTER_LEVEL", "vavavovuz_3_oeq_b6_dyn_thresh" })
    {
        // at() throws for an id that is absent, which fails the test instead of adding a blank
        // entry.
        const auto& entry = load.table.at (id);
        EXPECT_EQ (entry.controlType, "level_db") << id;
        EXPECT_EQ (entry.region, juce::String (id) == "MASTER_LEVEL" ? "GLOBAL" : "VAVAVOVUZ") << id;
    }
    // The first two are symmetric about zero, so only the decibel rule keeps them off "bipolar".
    for (const auto* id : { "vavavovuz_0_dyn_makeup", "vavavovuz_7_oeq_output" })
    {
        // Guards the premise of the test: if these ranges stopped being symmetric, the level_db
        // checks above would no longer show which rule wins.
        const auto& range = processor.parameters.getParameter (id)->getNormalisableRange();
        EXPECT_FLOAT_EQ (range.start, -range.end) << id;
    }
    EXPECT_EQ (load.table.at ("OSC1_UNISON_MODE").controlType, "stepped_int");
    EXPECT_EQ (load.table.at ("AMP_MODE_SWITCH").controlType, "stepped_enum");
    EXPECT_EQ (load.table.at ("ARP_ON").controlType, "toggle");
    EXPECT_EQ (load.table.at ("ADVANCED_VISUALIZATION").region, "UI");
    // A region does not simply follow the id's prefix: DELAY_TAP_FB_8 is in DELAY, but DELAY_MIX
    // is in FX.
    EXPECT_EQ (load.table.at ("FL_B_P24").region, "OSC");
    EXPECT_EQ (load.table.at ("DELAY_TAP_FB_8").region, "DELAY");
    EXPECT_EQ (load.table.at ("DELAY_MIX").region, "FX");
}

// Holds a single record, so the entry count alone tells a load from this map (1) from the embedded
// one (2219).
const char* const kGoodMap = R"({"validation":{"PASS":true},"parameters":[{"id":"A","display":"Alpha","region":"OSC","control_type":"toggle"}]})";

struct OverrideCase
{
    // Also becomes the suffix of the test's name, so it must be unique and made of characters
    // gtest accepts there.
    const char* name;
    const char* mapText;        ///< written to the file the variable names; nullptr for no file
    bool asGenomeDirectory;     ///< name it through OMBRIX_LIVING_GENOME_DIR as a folder with the contracts file
    bool folderWithoutContract; ///< OMBRIX_LIVING_GENOME_DIR names a folder that lacks the contracts file
    bool developerBuild;
    // Only the start is compared, as some messages go on with details after the fixed sentence.
    const char* expectedError;  ///< the start of the failure, or "" for a good load
    const char* expectedSource; ///< "file" or "embedded"
    size_t expectedEntries;
};

class AddressingMapOverrides : public ::testing::TestWithParam<OverrideCase>
{
};

TEST_P (AddressingMapOverrides, LoadAsTheCaseSays)
{
    const auto& c = GetParam();
    OMBRIX::Testing::ScopedTestFolder folder;
    juce::File named;
    // Tested first, so a case with this flag set never uses mapText, which may then be null.
    if (c.folderWithoutContract)
        named = folder.get();
    else if (c.asGenomeDirectory)
    {
        named = folder.get();
        const auto contract = named.getChildFile ("01_PROGRAM_current_spine/contracts/ADDRESSING_MAP.json");
        // The contract lies two folders down, and those folders must exist before the text can be
        // written.
        ASSERT_TRUE (contract.getParentDirectory().createDirectory());
        ASSERT_TRUE (contract.replaceWithText (c.mapText));
    }
    else if (c.mapText != nullptr)
    {
        named = folder / "map.json";
        ASSERT_TRUE (named.replaceWithText (c.mapText));
    }
    // Both variables are set in every case, so a value from the surrounding shell cannot decide
    // the result. They are named objects so that they last through the resolve and the load.
    const ScopedEnvironment mapVariable ("OMBRIX_ADDRESSING_MAP_JSON", c.asGenomeDirectory || c.folderWithoutContract ? "" : named.getFullPathName());
    const ScopedEnvironment dirVariable ("OMBRIX_LIVING_GENOME_DIR", c.asGenomeDirectory || c.folderWithoutContract ? named.getFullPathName() : "");

    // The build kind matters only in this step; the load takes whatever path comes out of it.
    const auto chosen = resolveAddressingMapPath (c.developerBuild);
    const auto load = loadAddressingMap (chosen);
    EXPECT_TRUE (load.error.startsWith (c.expectedError)) << load.error;
    // Every string starts with an empty one, so the check above would let an unexpected error
    // through in a case that should load well.
    EXPECT_EQ (load.error.isEmpty(), juce::String (c.expectedError).isEmpty()) << load.error;
    if (juce::String (c.expectedSource) == "file")
    {
        EXPECT_NE (chosen, juce::File());
        // This holds for failed loads too: a chosen file that is broken stays the reported source
        // with 0 entries, and the embedded map does not step in for it.
        EXPECT_EQ (load.mapSource, chosen.getFullPathName());
    }
    else
    {
        EXPECT_EQ (chosen, juce::File());
        EXPECT_EQ (load.mapSource, "BinaryData::ADDRESSING_MAP_json");
    }
    EXPECT_EQ (load.table.size(), c.expectedEntries);
}

// Only a boolean false in validation.PASS rejects a map; the text "false" or a missing PASS still
// loads. Elements without a usable id are skipped one by one, so the stray-elements map keeps just
// B, while a map left with nothing fails.
INSTANTIATE_TEST_SUITE_P (
    Cases, AddressingMapOverrides,
    ::testing::Values (
        OverrideCase { "FolderWithoutContractsFile", nullptr, false, true, true, "", "embedded", 2219 },
        OverrideCase { "FolderWithContractsFile", kGoodMap, true, false, true, "", "file", 1 },
        OverrideCase { "FileByName", kGoodMap, false, false, true, "", "file", 1 },
        OverrideCase { "ReleaseBuildIgnoresTheFile", kGoodMap, false, false, false, "", "embedded", 2219 },
        OverrideCase { "ReleaseBuildIgnoresTheFolder", kGoodMap, true, false, false, "", "embedded", 2219 },
        OverrideCase { "PassAsStringLoads", R"({"validation":{"PASS":"false"},"parameters":[{"id":"A"}]})", false, false, true, "", "file", 1 },
        OverrideCase { "ValidationWithoutPassLoads", R"({"validation":{},"parameters":[{"id":"A"}]})", false, false, true, "", "file", 1 },
        OverrideCase { "PassFalseFails", R"({"validation":{"PASS":false},"parameters":[{"id":"A"}]})", false, false, true,
                       "ADDRESSING_MAP.json validation.PASS is false", "file", 0 },
        OverrideCase { "OnlyEmptyIdsFail", R"({"parameters":[{"id":""},{"display":"x"},3,[1]]})", false, false, true,
                       "ADDRESSING_MAP.json produced zero metadata entries", "file", 0 },
        OverrideCase { "NotAnObjectFails", "[1,2]", false, false, true, "ADDRESSING_MAP.json did not parse as an object: ", "file", 0 },
        OverrideCase { "NoParametersFails", R"({"parameters":{}})", false, false, true, "ADDRESSING_MAP.json has no parameters array", "file", 0 },
        OverrideCase { "EmptyFileIsNotReplacedByTheEmbeddedMap", "", false, false, true,
                       "ADDRESSING_MAP.json BinaryData resource not found", "file", 0 },
        OverrideCase { "StrayElementsAreSkipped", R"({"parameters":[7,[1],{"id":""},{"id":"B","region":"FX"}]})", false, false, true, "", "file", 1 }),
    [] (const auto& info)
    { return std::string (info.param.name); });

TEST (AddressingMap, LaterRecordWinsAndBothVariablesNamingOneFileLoadIt)
{
    OMBRIX::Testing::ScopedTestFolder folder;
    const auto file = folder / "map.json";
    // Both records carry the id A, so the second replaces the first and the table has one entry.
    ASSERT_TRUE (file.replaceWithText (R"({"parameters":[{"id":"A","display":"First"},{"id":"A","display":"Second","default":3}]})"));
    // The folder variable is given the path of the map file itself here, and the resolve still
    // yields a file that loads.
    const ScopedEnvironment mapVariable ("OMBRIX_ADDRESSING_MAP_JSON", file.getFullPathName());
    const ScopedEnvironment dirVariable ("OMBRIX_LIVING_GENOME_DIR", file.getFullPathName());
    const auto load = loadAddressingMap (resolveAddressingMapPath (true));
    ASSERT_TRUE (load.error.isEmpty()) << load.error;
    ASSERT_EQ (load.table.size(), 1u);
    EXPECT_EQ (load.table.at ("A").display, "Second");
    EXPECT_EQ (load.table.at ("A").defaultText, "3") << "non-string values load as their text";
}

TEST (AddressingMap, NonRegularFilesAreNotChosen)
{
    // A Unix device that exists but is no regular file; reading it to the end would never finish.
    const ScopedEnvironment mapVariable ("OMBRIX_ADDRESSING_MAP_JSON", "/dev/zero");
    const ScopedEnvironment dirVariable ("OMBRIX_LIVING_GENOME_DIR", "");
    EXPECT_EQ (resolveAddressingMapPath (true), juce::File());
}
} // namespace
