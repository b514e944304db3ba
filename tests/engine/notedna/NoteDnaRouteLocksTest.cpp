// The route arithmetic of a note's routing locks: source, destination and
// grain destination locks on voice-level slots, depth redirections that need
// a note-level route behind them, and slots that take no locks.
#include <gtest/gtest.h>

#include "engine/notedna/NoteDnaRouteLocks.h"

using namespace OMBRIX;

using namespace OMBRIX::NoteDNA;

namespace
{
void lockChoice (NoteDnaNoteLocks& locks, int target, int index)
{
    auto& lock = locks.locks[locks.count];
    lock.targetId = (std::uint16_t) target;
    lock.mode = 1;
    lock.setIndex (index);
    locks.slotOfTarget[(size_t) target] = locks.count++;
}

ModulationSlot route (int src, int dst, int grainDst = 0, int lane = -1)
{
    ModulationSlot slot;
    slot.src = src;
    slot.dst = dst;
    slot.grainDst = grainDst;
    slot.lane = lane;
    return slot;
}
} // namespace

TEST (NoteDnaRouteLocks, LocksRedirectVoiceLevelRoutesOnly)
{
    RouteSlots slots {};
    slots[0] = route (1, 5);
    slots[1] = route (2, 6);
    slots[2] = route (3, 7, 0, 0); // bound to FX lane 0
    slots[3] = route (4, 8);
    slots[4] = route (5, 9);
    slots[5] = route (6, 10);

    NoteDnaNoteLocks locks;
    lockChoice (locks, MOD1_SRC + 0, 7);       // source of slot 1
    lockChoice (locks, MOD1_SRC + 1, 24);      // "Delta Mod" is never a note's source
    lockChoice (locks, MOD1_DST + 2, 12);      // slot 3 sits on an FX lane
    lockChoice (locks, MOD1_DST + 3, 192);     // slot 4 onto "Route 2 Depth"
    lockChoice (locks, MOD1_DST + 4, 195);     // slot 5 onto its own depth: ignored
    lockChoice (locks, MOD1_DST + 5, 193);     // slot 6 onto route 4's depth ...
    lockChoice (locks, MOD1_GRAIN_DST + 5, 3); // ... but its grain lock wins
    lockChoice (locks, MOD1_DST + 0, 50);      // not a route-lock destination: ignored

    const auto out = applyNoteDnaRouteLocks (slots, locks);
    EXPECT_EQ (out[0].src, 7);
    EXPECT_EQ (out[0].dst, 5);
    EXPECT_EQ (out[1].src, 2);
    EXPECT_EQ (out[2].dst, 7);
    EXPECT_EQ (out[2].lane, 0);
    EXPECT_EQ (out[3].dst, 192);
    EXPECT_EQ (out[4].dst, 9);
    EXPECT_EQ (out[5].grainDst, 3);
    EXPECT_EQ (out[5].dst, 0);

    EXPECT_TRUE (isVoiceLevelSlot (out, 3));
    EXPECT_FALSE (isVoiceLevelSlot (out, 2));
    EXPECT_FALSE (isVoiceLevelSlot (out, 32));
    EXPECT_TRUE (isVoiceLevelRoute (out[5], true, false));
    EXPECT_FALSE (isVoiceLevelRoute (out[5], false, true));
    EXPECT_FALSE (isVoiceLevelRoute (route (24, 5), false, false));
}

TEST (NoteDnaRouteLocks, TwoSlotsAimedAtEachOthersDepthKeepTheirDestinations)
{
    RouteSlots slots {};
    slots[0] = route (1, 5);
    slots[1] = route (2, 6);

    NoteDnaNoteLocks locks;
    lockChoice (locks, MOD1_DST + 0, 192);
    lockChoice (locks, MOD1_DST + 1, 191);

    const auto out = applyNoteDnaRouteLocks (slots, locks);
    EXPECT_EQ (out[0].dst, 5);
    EXPECT_EQ (out[1].dst, 6);

    EXPECT_EQ (modulationSlotOfNoteDnaTarget (MOD1_DEPTH + 4), 4);
    EXPECT_EQ (modulationSlotOfNoteDnaTarget (MOD32_GRAIN_DST), 31);
    EXPECT_EQ (modulationSlotOfNoteDnaTarget (MOD1_DEPTH - 1), -1);
    EXPECT_TRUE (isNoteDnaRouteDestination (0));
    EXPECT_TRUE (isNoteDnaRouteDestination (222));
    EXPECT_FALSE (isNoteDnaRouteDestination (223));
    EXPECT_FALSE (isVoiceModulationDestination (0));
    EXPECT_FALSE (isVoiceModulationDestination (41));
    EXPECT_TRUE (isVoiceModulationDestination (190));
}
