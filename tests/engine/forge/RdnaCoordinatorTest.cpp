// The Diver Uror sub-block contract: stretches end exactly at the active
// frame sources' frame boundaries, the frame position advances by what was
// rendered, and a pending crossfade completes after its length.
#include <gtest/gtest.h>

#include "engine/forge/RdnaCoordinator.h"

namespace
{
void activate (obfl::RdnaCoordinator::Slot& slot, int frameLength)
{
    slot.hasEngine = true;
    slot.frameSource.active = true;
    slot.frameSource.frameLengthSamples = frameLength;
}
} // namespace

TEST (RdnaCoordinatorSubBlocks, StretchesEndAtFrameBoundaries)
{
    struct Case
    {
        int frameA, frameB;
        std::int64_t position;
        int remaining, expected;
    };

    const Case cases[] = {
        { 512, 0, 500, 256, 12 },  // 12 samples to the next boundary
        { 512, 0, 512, 256, 256 }, // at a boundary: a whole frame ahead
        { 512, 0, 0, 600, 512 },
        { 512, 100, 500, 256, 12 }, // slot A is nearer
        { 512, 100, 450, 256, 50 }, // slot B's boundary comes first
        { 0, 0, 7, 256, 256 },      // no active source
    };

    for (const auto& c : cases)
    {
        obfl::RdnaCoordinator coordinator;

        if (c.frameA > 0)
            activate (coordinator.slots[0], c.frameA);

        if (c.frameB > 0)
            activate (coordinator.slots[1], c.frameB);

        coordinator.framePosition = c.position;
        EXPECT_EQ (coordinator.nextSubBlockLength (c.remaining), c.expected) << c.position;
    }
}

TEST (RdnaCoordinatorSubBlocks, BooksStretchesAndBlocks)
{
    obfl::RdnaCoordinator coordinator;
    activate (coordinator.slots[0], 512);
    coordinator.subBlockMode = true;
    coordinator.framePosition = 500;
    coordinator.slots[0].frameSource.crossfadeLengthSamples = 20;
    coordinator.slots[0].frameSource.holdsOldFrame = true;

    const auto first = coordinator.nextSubBlockLength (256);
    coordinator.finishSubBlock (first);
    EXPECT_EQ (coordinator.framePosition, 512);
    EXPECT_TRUE (coordinator.slots[0].frameSource.holdsOldFrame) << "12 of 20 crossfade samples";

    const auto second = coordinator.nextSubBlockLength (256 - first);
    EXPECT_EQ (second, 244) << "the next stretch starts at 12";
    coordinator.finishSubBlock (second);
    EXPECT_FALSE (coordinator.slots[0].frameSource.holdsOldFrame);

    coordinator.finishBlock (256);
    EXPECT_EQ (coordinator.framePosition, 756) << "sub-block mode advanced it per stretch";
    EXPECT_EQ (coordinator.slots[0].subBlockCount.load(), 2u);
    EXPECT_EQ (coordinator.slots[0].subBlockSamples.load(), 256u);
    EXPECT_EQ (coordinator.slots[0].processedSamples.load(), 256u);
    EXPECT_EQ (coordinator.processedSamples.load(), 256u);
    EXPECT_FALSE (obfl::RdnaCoordinator::isInsideRealtimeRender());
}
