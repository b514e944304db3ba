// The Forge parent donor tables: row count and order, the flags Diver Uror reads, the
// lookups, and the choice labels that must name exactly the values of their parameter.
#include "engine/generators/ForgeParentTables.h"

#include "engine/generators/RecipeFactory.h"
#include "engine/generators/aion/AionTables.h"
#include "engine/generators/bioformant/BioformantTables.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
TEST (ForgeParentTablesTest, TwentyThreeDonorsWithTheirFlags)
{
    const auto& table = forgeParentTable();
    ASSERT_EQ (table.size(), 23u);
    EXPECT_EQ (table.front().id, "classic_saw");
    EXPECT_EQ (table.back().id, "bioformant_tensor_organism");

    struct Flags
    {
        const char* id;
        int native, cached;
        float position;
        int controlClass;
    };
    // These rows differ from the common flags. A donor not listed here is expected to have native
    // 0, cached 0, position 0.5 and control class 0, so a new donor with other flags needs an
    // entry.
    const Flags special[] = {
        { "spectral_modal", 0, 1, 0.0f, 0 },
        { "harmonic_manifold", 1, 0, 0.5f, 0 },
        { "spectral_lattice_resonator", 0, 1, 0.5f, 1 },
        { "genesis_engine", 0, 1, 0.0f, 0 },
        { "aion_morphogenetic_field", 0, 1, 0.5f, 1 },
        { "bioformant_tensor_organism", 0, 1, 0.5f, 1 },
    };

    int specialRows = 0;
    for (const auto& row : table)
    {
        // The result equals std::end (special) for an ordinary row and must not be dereferenced
        // then, which is why the expectations below read flags only when isSpecial is true.
        const auto* flags = std::find_if (std::begin (special), std::end (special), [&] (const Flags& f)
                                          { return row.id == f.id; });
        const auto isSpecial = flags != std::end (special);
        specialRows += isSpecial ? 1 : 0;
        EXPECT_EQ (row.nativeEngine, isSpecial ? flags->native : 0) << row.id;
        EXPECT_EQ (row.cachedFrameMode, isSpecial ? flags->cached : 0) << row.id;
        EXPECT_EQ (row.defaultPosition, isSpecial ? flags->position : 0.5f) << row.id;
        EXPECT_EQ (row.controlClass, isSpecial ? flags->controlClass : 0) << row.id;
        // A donor is usable only if the recipe factory knows its display name, so renaming a row
        // here without the factory breaks this line.
        EXPECT_NE (makeRecognisedRecipe (row.displayName), nullptr) << row.displayName;
    }
    // The loop walks the table and not the special list, so a special id that is absent from the
    // table would go unnoticed there. This count catches it.
    EXPECT_EQ (specialRows, 6);
}

TEST (ForgeParentTablesTest, LookupsFindTheFirstMatchingRowOnly)
{
    // This one is an ASSERT because the next line dereferences the result, and a failed lookup
    // returns null.
    ASSERT_NE (findForgeParentById ("chaos_core_donor"), nullptr);
    EXPECT_EQ (findForgeParentById ("chaos_core_donor")->displayName, "Chaos Core");
    EXPECT_EQ (findForgeParentByDisplayName ("Zovodev Engine")->id, "genesis_engine");
    EXPECT_EQ (findForgeParentByDisplayName ("Harmonic Manifold Engine")->nativeEngine, 1);

    EXPECT_EQ (findForgeParentById ("Chaos Core"), nullptr); // ids and display names are separate
    EXPECT_EQ (findForgeParentByDisplayName ("chaos_core_donor"), nullptr);
    EXPECT_EQ (findForgeParentById (""), nullptr);
    EXPECT_EQ (findForgeParentByDisplayName ("classic saw"), nullptr);

    EXPECT_TRUE (findForgeParentById ("harmonic_manifold")->note.containsNonWhitespaceChars());
}

TEST (ForgeParentTablesTest, ChoiceLabelsNameTheirParametersValues)
{
    const auto& choices = forgeParentChoiceTable();
    ASSERT_EQ (choices.size(), 15u);

    for (const auto& choice : choices)
        EXPECT_NE (findForgeParentById (choice.donorId), nullptr) << choice.donorId;

    // The organisms' labelled choices cover exactly their parameter's range, in order.
    for (const auto& choice : choices)
    {
        // Only labelled choices with a dotted name such as aion.worldType go on to the range
        // check. The others are passed over, for example choices without labels.
        if (choice.choiceLabels.isEmpty() || ! choice.parameterName.containsChar ('.'))
            continue;

        auto generator = makeGeneratorForRecipe (findForgeParentById (choice.donorId)->displayName);
        const auto id = generator->findParameterId (choice.parameterName);
        // An unknown name gives -1, which the cast to size_t below would turn into a huge index,
        // so the test has to stop here.
        ASSERT_GE (id, 0) << choice.parameterName;
        // The id doubles as the index into the parameter list. That works only while these
        // generators number their parameters by position from 0.
        const auto description = generator->getParameters()[(size_t) id];
        EXPECT_EQ (description.min, 0.0f) << choice.parameterName;
        // A label's index is the parameter value it stands for, so n labels need the range 0 to n
        // - 1. Three labels, for instance, need a maximum of 2.
        EXPECT_EQ (description.max, (float) (choice.choiceLabels.size() - 1)) << choice.parameterName;
    }

    // The row is reached by its fixed position, and the name check right after it stops the test
    // if the table has been reordered, before the wrong labels are compared.
    const auto& worlds = choices[6];
    ASSERT_EQ (worlds.parameterName, "aion.worldType");
    // Label and world must agree index by index, not just as a set. An index past the end of a
    // juce::StringArray reads as an empty string, so a list that is too short shows as a mismatch.
    for (int w = 0; w < Aion::kNumWorlds; ++w)
        EXPECT_EQ (worlds.choiceLabels[w], Aion::worldRow (w).name);

    const auto& species = choices[9];
    ASSERT_EQ (species.parameterName, "bto.species");
    for (int s = 0; s < Bioformant::kNumSpecies; ++s)
        EXPECT_EQ (species.choiceLabels[s], Bioformant::speciesRow (s).name);

    // Joining the labels checks their count, spelling and order in one comparison.
    EXPECT_EQ (choices[0].choiceLabels.joinIntoString (","), "Lorenz,Thomas,Logistic");
}
} // namespace
} // namespace OMBRIX::Generators
