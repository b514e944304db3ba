// The capability catalogue: its fixed order, and lookups that trim and
// ignore letter case (by the C.UTF-8 rules, so a Turkish host's dotless i
// changes nothing) but never match a blank inside a name.
#include <gtest/gtest.h>

#include "intent/compiler/GeneratedCapabilityCatalog.h"

using namespace ombrix::intent;

TEST (GeneratedCapabilityCatalog, LooksNamesUpTrimmedAndIgnoringCase)
{
    const auto catalogue = buildGeneratedCapabilityCatalog();
    // The size is asserted first because front and back need a list that is not empty. The ends of
    // the list pin the order.
    ASSERT_EQ (catalogue.getCapabilities().size(), 6u);
    EXPECT_EQ (catalogue.getCapabilities().front().name, "forge_basic");
    EXPECT_EQ (catalogue.getCapabilities().back().name, "arp_basic");

    EXPECT_TRUE (catalogue.hasCapability ("  LFO_Basic "));
    EXPECT_TRUE (catalogue.hasCapability ("ADVANCED_UNISON"));
    EXPECT_FALSE (catalogue.hasCapability ("lfo basic"));
    EXPECT_FALSE (catalogue.hasCapability (""));

    const auto forge = catalogue.findForgeAlias ("Glassy_Motion");
    ASSERT_TRUE (forge.has_value());
    EXPECT_EQ (forge->cornerRecipes[3], "Phase Scatter");
    EXPECT_FLOAT_EQ (forge->zEnd, 0.9f);
    // The whole name has to match: "glassy" is only the start of an alias that exists.
    EXPECT_FALSE (catalogue.findForgeAlias ("glassy").has_value());

    const auto route = catalogue.findModulationRouteAlias (" MOTION_TO_FILTER_CUTOFF");
    ASSERT_TRUE (route.has_value());
    EXPECT_EQ (route->targetToken, "filter1_cutoff");
    EXPECT_EQ (route->requiredCapability, "lfo_basic");
    EXPECT_FALSE (catalogue.findModulationRouteAlias ("motion_to_nowhere").has_value());
}

TEST (GeneratedCapabilityCatalog, EveryAliasResolvesLikeItsCapability)
{
    const auto catalogue = buildGeneratedCapabilityCatalog();
    // Fixed counts keep the loops below from passing on empty lists.
    ASSERT_EQ (catalogue.getForgeAliases().size(), 2u);
    ASSERT_EQ (catalogue.getRouteAliases().size(), 2u);

    for (const auto& alias : catalogue.getForgeAliases())
    {
        EXPECT_TRUE (catalogue.findForgeAlias (alias.name).has_value()) << alias.name;
        // An alias is available exactly when the capability it requires is, so the two answers are
        // compared with each other. The next check then demands that the alias, padded and in
        // upper case, is found.
        EXPECT_EQ (catalogue.hasCapability (alias.name), catalogue.hasCapability (alias.requiredCapability)) << alias.name;
        EXPECT_TRUE (catalogue.hasCapability (" " + alias.name.toUpperCase())) << alias.name;
    }

    for (const auto& alias : catalogue.getRouteAliases())
    {
        EXPECT_TRUE (catalogue.findModulationRouteAlias (alias.name).has_value()) << alias.name;
        // Only agreement is asked for here: the check would also hold if a route alias and its
        // capability were both unavailable.
        EXPECT_EQ (catalogue.hasCapability (alias.name), catalogue.hasCapability (alias.requiredCapability)) << alias.name;
    }

    // A name that is neither a capability nor an alias is refused by hasCapability as well.
    EXPECT_FALSE (catalogue.hasCapability ("motion_to_nowhere"));
}
