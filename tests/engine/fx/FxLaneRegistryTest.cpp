// The FX lane registry: installing, moving and removing EQ instances, route
// bindings that resolve only against the live instance of their lane, and a
// reader that falls back to its last good copy only while that copy is still
// current.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneRegistry.h"

using namespace OMBRIX;

using namespace Vavavovuz;

namespace
{
using Registry = FxLaneRegistry;

std::array<Registry::OeqInstanceRequest, kNumFxLanes> requests (std::initializer_list<std::pair<const char*, int>> installs)
{
    std::array<Registry::OeqInstanceRequest, kNumFxLanes> result;
    size_t i = 0;

    for (const auto& [id, lane] : installs)
        result[i++] = { true, id, lane };

    return result;
}

/** Route descriptors: route index -> (instance id, lane, EQ destination). */
std::array<Registry::FxRouteDescriptor, kNumModulationSlots> routes (std::initializer_list<std::tuple<int, const char*, int, int>> bound)
{
    std::array<Registry::FxRouteDescriptor, kNumModulationSlots> result;

    for (const auto& [index, id, lane, destination] : bound)
    {
        auto& route = result[(size_t) index];
        route.source = 1;
        route.depth = 0.5f;
        route.instanceId = id;
        route.lane = lane;
        route.oeqDestination = destination;
    }

    return result;
}
} // namespace

TEST (FxLaneRegistry, ARebuildInstallsTheRequestsAndResolvesTheRoutesOfTheirLanes)
{
    Registry registry;
    Registry::ReaderCopies copies;
    const auto generation = registry.rebuildInstances (requests ({ { "a", 2 }, { "b", 5 }, { "c", 6 }, { "c", 7 }, { "d", 6 } }),
                                                       routes ({ { 0, "a", 2, 12 }, { 1, "b", 3, 12 }, { 2, "c", 7, 12 } }));
    EXPECT_EQ (generation, 1u);
    EXPECT_EQ (registry.getCurrentGeneration(), 1u);

    // Colliding ids ("c" twice) and lanes ("d" on c's lane 6) install neither.
    ASSERT_NE (registry.findInstance ("a"), nullptr);
    EXPECT_EQ (registry.findInstance ("a")->lane, 2);
    EXPECT_EQ (registry.findInstance ("c"), nullptr);
    EXPECT_EQ (registry.findInstance ("d"), nullptr);
    EXPECT_EQ (registry.findInstance (""), nullptr);

    const auto bound = registry.readRouteBinding (0, copies);
    EXPECT_TRUE (bound.found && bound.live && bound.values.resolved && bound.targetLive);
    EXPECT_EQ (bound.values.instanceSerial, registry.findInstance ("a")->serial);

    // A route whose lane is 3 but whose instance lives in lane 5.
    const auto elsewhere = registry.readRouteBinding (1, copies);
    EXPECT_FALSE (elsewhere.values.resolved);
    EXPECT_FALSE (elsewhere.targetLive);
    EXPECT_FALSE (registry.readRouteBinding (2, copies).values.resolved);

    for (const auto index : { -1, 32 })
    {
        const auto none = registry.readRouteBinding (index, copies);
        EXPECT_FALSE (none.found);
        EXPECT_EQ (none.values.lane, -1);
    }
}

TEST (FxLaneRegistry, RegisterMoveAndUnregister)
{
    Registry registry;
    Registry::ReaderCopies copies;
    ASSERT_TRUE (registry.registerInstance ("a", 2));
    EXPECT_EQ (registry.getCurrentGeneration(), 1u);
    EXPECT_FALSE (registry.registerInstance ("b", 2)); // lane taken
    EXPECT_FALSE (registry.registerInstance ("b", 8));
    EXPECT_FALSE (registry.registerInstance ("", 3));
    EXPECT_TRUE (registry.setRouteBinding (4, "a", 2, 13));
    EXPECT_TRUE (registry.setRouteBinding (6, "a", 2, 3));
    EXPECT_FALSE (registry.setRouteBinding (7, "a", 3, 3));
    EXPECT_FALSE (registry.setRouteBinding (32, "a", 2, 3));

    const auto serial = registry.findInstance ("a")->serial;
    EXPECT_EQ (registry.moveInstance ("a", 2), 0);
    ASSERT_TRUE (registry.registerInstance ("b", 5));
    EXPECT_EQ (registry.moveInstance ("a", 5), -1);
    EXPECT_EQ (registry.moveInstance ("a", 9), -1);
    EXPECT_EQ (registry.moveInstance ("a", 6), 3); // every route naming it, resolved or not

    const auto moved = registry.readRouteBinding (4, copies);
    EXPECT_EQ (moved.values.lane, 6);
    EXPECT_EQ (moved.values.instanceSerial, serial);
    EXPECT_TRUE (moved.targetLive);

    EXPECT_EQ (registry.unregisterInstance ("a"), 3);
    const auto cleared = registry.readRouteBinding (4, copies);
    EXPECT_EQ (cleared.values.oeqDestination, 0);
    EXPECT_EQ (cleared.values.instanceSerial, 0u);
    EXPECT_FALSE (cleared.values.resolved);
    EXPECT_EQ (cleared.values.lane, 6);
    EXPECT_EQ (registry.unregisterInstance ("a"), 0);

    // An id the registry has installed once is never registered again; only a rebuild may bring it back.
    EXPECT_FALSE (registry.registerInstance ("a", 1));
    registry.rebuildInstances (requests ({ { "a", 1 } }), routes ({}));
    EXPECT_NE (registry.findInstance ("a"), nullptr);
}

TEST (FxLaneRegistry, DuringAHoldReadsReturnTheLastGoodCopyOnlyWhileItIsCurrent)
{
    Registry registry;
    Registry::ReaderCopies copies;
    registry.rebuildInstances (requests ({ { "a", 2 } }), routes ({ { 0, "a", 2, 12 }, { 1, "", -1, 0 } }));
    ASSERT_TRUE (registry.readRouteBinding (0, copies).live);
    ASSERT_TRUE (registry.readRouteBinding (1, copies).live);

    {
        const Registry::UpdateHold hold (&registry);
        const auto held = registry.readRouteBinding (0, copies);
        EXPECT_TRUE (held.found && held.fromLastGood && ! held.live && held.targetLive);
        EXPECT_FALSE (registry.readRouteBinding (2, copies).found); // never read before: no copy

        // The EQ route's copy goes once its lane no longer shows its instance; a plain route keeps its copy.
        EXPECT_EQ (registry.unregisterInstance ("a"), 1);
        EXPECT_FALSE (registry.readRouteBinding (0, copies).found);
        EXPECT_TRUE (registry.readRouteBinding (1, copies).fromLastGood);

        // A rebuild starts a new generation: every copy of the old one is unusable.
        registry.rebuildInstances (requests ({}), routes ({}));
        EXPECT_FALSE (registry.readRouteBinding (1, copies).found);
    }

    EXPECT_TRUE (registry.readRouteBinding (1, copies).live);
    EXPECT_EQ (registry.getUpdateDepth(), 0);
}

TEST (FxLaneRegistry, RouteFieldsAreRoundedAndEachEditAdvancesTheEntry)
{
    Registry registry;
    Registry::ReaderCopies copies;
    registry.updateRouteField (3, Registry::RouteField::destination, 2.5f); // ties to even
    registry.updateRouteField (3, Registry::RouteField::source, 3.6f);
    registry.updateRouteField (3, Registry::RouteField::depth, -0.25f);
    registry.updateRouteField (40, Registry::RouteField::depth, 1.0f);

    const auto view = registry.readRouteBinding (3, copies);
    EXPECT_EQ (view.values.destination, 2);
    EXPECT_EQ (view.values.source, 4);
    EXPECT_FLOAT_EQ (view.values.depth, -0.25f);

    {
        const Registry::RouteEditHold hold (registry, 3);
        EXPECT_FALSE (registry.readRouteBinding (3, copies).live);
    }

    EXPECT_TRUE (registry.readRouteBinding (3, copies).live);
}
