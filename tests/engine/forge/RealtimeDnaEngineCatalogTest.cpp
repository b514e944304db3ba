// The realtime engine catalogue: one "forge." donor per Forge parent that no native engine
// serves, in table order, then the native Harmonic Manifold engine.
#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include "engine/generators/ForgeParentTables.h"

#include <gtest/gtest.h>

namespace obdna
{
namespace
{
TEST (RealtimeDnaEngineCatalogTest, TwentyTwoDonorsThenTheNativeEngine)
{
    const auto& catalogue = realtimeDnaEngineCatalog();
    ASSERT_EQ (catalogue.size(), 23u);

    size_t entry = 0;
    for (const auto& parent : OMBRIX::Generators::forgeParentTable())
    {
        if (parent.nativeEngine != 0)
            continue;

        ASSERT_LT (entry, 22u);
        EXPECT_EQ (catalogue[entry].id, "forge." + parent.id);
        EXPECT_EQ (catalogue[entry].displayName, parent.displayName);
        EXPECT_FALSE (catalogue[entry].nativeVoice);
        ++entry;
    }
    EXPECT_EQ (entry, 22u);

    EXPECT_EQ (catalogue[0].id, "forge.classic_saw");
    EXPECT_EQ (catalogue[17].id, "forge.spectral_lattice_resonator");
    EXPECT_EQ (catalogue[18].id, "forge.chaos_core_donor");
    EXPECT_EQ (catalogue[22].id, "hme");
    EXPECT_EQ (catalogue[22].displayName, "Harmonic Manifold");
    EXPECT_TRUE (catalogue[22].nativeVoice);

    for (const auto& e : catalogue)
        EXPECT_NE (e.id, "forge.harmonic_manifold");

    EXPECT_EQ (&realtimeDnaEngineCatalog(), &catalogue); // built once
}
} // namespace
} // namespace obdna
