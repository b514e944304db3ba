// Two-phase publication of the Note DNA table: prepared tables are numbered
// from 1, a replaced table waits in a retirement slot while the audio thread
// pins it, a full set of pinned slots refuses new publications, and dropping
// an uncommitted preparation leaves the current table and frees the mutex.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaPublicationPool.h"

#include <vector>

using namespace OMBRIX::NoteDNA;

namespace
{
bool publish (NoteDnaPublicationPool& pool)
{
    auto slot = pool.prepare ({});
    return NoteDnaPublicationPool::commit (slot);
}
} // namespace

TEST (NoteDnaPublicationPool, PublishesNumberedTablesAndRetiresTheOldOne)
{
    NoteDnaPublicationPool pool;
    EXPECT_EQ (pool.getCurrent(), nullptr);

    {
        auto first = pool.prepare ({});
        ASSERT_TRUE (first.isValid());
        EXPECT_EQ (first.retireIndex, NoteDnaPublicationPool::kNumRetirementSlots);
        EXPECT_TRUE (NoteDnaPublicationPool::commit (first));
        EXPECT_FALSE (NoteDnaPublicationPool::commit (first));
    }

    ASSERT_NE (pool.getCurrent(), nullptr);
    EXPECT_EQ (pool.getCurrent()->sequence, 1u);
    EXPECT_EQ (pool.getCurrent()->table.sequence, 1u);

    auto second = pool.prepare ({});
    ASSERT_TRUE (second.isValid());
    EXPECT_EQ (second.retireIndex, 0);
    EXPECT_TRUE (NoteDnaPublicationPool::commit (second));
    EXPECT_EQ (pool.getCurrent()->sequence, 2u);
}

TEST (NoteDnaPublicationPool, DroppedPreparationKeepsTheCurrentTableAndReleasesTheLock)
{
    NoteDnaPublicationPool pool;
    ASSERT_TRUE (publish (pool));
    const auto* current = pool.getCurrent();

    {
        auto abandoned = pool.prepare ({});
        ASSERT_TRUE (abandoned.isValid());
    }

    EXPECT_EQ (pool.getCurrent(), current);
    EXPECT_TRUE (publish (pool)); // would deadlock if the dropped slot had kept the mutex
}

TEST (NoteDnaPublicationPool, PinnedRetiredTablesSaturateThePool)
{
    NoteDnaPublicationPool pool;
    ASSERT_TRUE (publish (pool));

    // The audio thread pins each table it uses, so none of the retired ones can be freed.
    for (int i = 0; i < NoteDnaPublicationPool::kNumRetirementSlots; ++i)
    {
        const_cast<NoteDnaPublicationPool::PublishedTable*> (pool.getCurrent())->pinCount = 1;
        ASSERT_TRUE (publish (pool)) << i;
    }

    const_cast<NoteDnaPublicationPool::PublishedTable*> (pool.getCurrent())->pinCount = 1;
    auto refused = pool.prepare ({});
    EXPECT_FALSE (refused.isValid());
    EXPECT_EQ (refused.retireIndex, NoteDnaPublicationPool::kNumRetirementSlots);

    pool.clear();
    EXPECT_EQ (pool.getCurrent(), nullptr);
    EXPECT_TRUE (publish (pool));
}

TEST (NoteDnaPublicationPool, ReadersPinWhatTheyReadAndAReleasedPinFreesTheSlot)
{
    NoteDnaPublicationPool pool;
    EXPECT_EQ (pool.pin(), nullptr); // nothing published: no locks apply
    NoteDnaPublicationPool::unpin (nullptr);

    ASSERT_TRUE (publish (pool));

    // Sixteen blocks each pin the table of their time; the seventeenth edit finds no slot.
    std::vector<const NoteDnaPublicationPool::PublishedTable*> pinned;

    for (int i = 0; i < NoteDnaPublicationPool::kNumRetirementSlots; ++i)
    {
        pinned.push_back (pool.pin());
        ASSERT_TRUE (publish (pool)) << i;
    }

    pinned.push_back (pool.pin());
    const auto* published = pool.getCurrent();
    EXPECT_FALSE (pool.prepare ({}).isValid());
    EXPECT_EQ (pool.getCurrent(), published);

    // Every pinned table is still whole; once one is released its slot is reclaimed.
    for (size_t i = 0; i < pinned.size(); ++i)
        EXPECT_EQ (pinned[i]->sequence, i + 1);

    NoteDnaPublicationPool::unpin (pinned.front());
    auto next = pool.prepare ({});
    ASSERT_TRUE (next.isValid());
    EXPECT_EQ (next.retireIndex, 0);
    EXPECT_TRUE (NoteDnaPublicationPool::commit (next));

    for (size_t i = 1; i < pinned.size(); ++i)
        NoteDnaPublicationPool::unpin (pinned[i]);
}

TEST (NoteDnaPublicationPool, ADroppedPreparationStillConsumesItsNumber)
{
    NoteDnaPublicationPool pool;
    ASSERT_TRUE (publish (pool));
    {
        auto dropped = pool.prepare ({});
        ASSERT_TRUE (dropped.isValid());
    }
    ASSERT_TRUE (publish (pool));
    EXPECT_EQ (pool.getCurrent()->sequence, 3u);
    EXPECT_EQ (pool.getPublicationCount(), 3u);
}
