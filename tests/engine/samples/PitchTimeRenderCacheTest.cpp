// The render cache's eviction: least recently used first, ties by key
// order, never a protected render, and a clear refusal when only protected
// renders are left.
#include <gtest/gtest.h>

#include "engine/samples/PitchTimeRenderCache.h"

using namespace OMBRIX::Sampling;

namespace
{
PreparedRenderCacheEntry entry (std::int64_t bytes, std::uint64_t lastUse)
{
    return { std::make_shared<SampleAsset>(), bytes, lastUse };
}
} // namespace

TEST (PitchTimeRenderCache, EvictsLeastRecentlyUsedUnprotectedRendersUntilTheyFit)
{
    PitchTimeRenderCache cache;
    cache.store ("a", entry (40, 3));
    cache.store ("b", entry (40, 1));
    cache.store ("c", entry (40, 1));
    cache.store ("d", entry (40, 2));
    EXPECT_EQ (cache.usedBytes(), 160);

    // 50 more within 200: "b" goes first (oldest, first in key order on the tie with "c"); "c" is protected.
    ASSERT_TRUE (cache.makeRoom (50, 0, 200, { "c" }));
    EXPECT_EQ (cache.find ("b"), nullptr);
    EXPECT_NE (cache.find ("c"), nullptr);
    EXPECT_EQ (cache.usedBytes(), 120);

    // Bytes held elsewhere count too: with 80 outside, "d" and then "a" must go.
    ASSERT_TRUE (cache.makeRoom (50, 80, 200, { "c" }));
    EXPECT_EQ (cache.find ("d"), nullptr);
    EXPECT_EQ (cache.find ("a"), nullptr);
    EXPECT_EQ (cache.bytesOf ({ "c", "zz" }), 40);
}

TEST (PitchTimeRenderCache, RefusesWhenOnlyProtectedRendersAreLeft)
{
    PitchTimeRenderCache cache;
    cache.store ("a", entry (100, 1));
    cache.store ("b", entry (100, 2));
    EXPECT_FALSE (cache.makeRoom (1, 0, 200, { "a", "b" }));
    EXPECT_EQ (cache.size(), 2);

    cache.store ("a", entry (10, 5)); // storing under a key replaces its entry
    EXPECT_EQ (cache.usedBytes(), 110);
}
