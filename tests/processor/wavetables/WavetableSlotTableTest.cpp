// The wavetable slot table: which set each slot plays (an empty or released
// slot plays slot 1's set, nothing lies outside the range), the table list's
// capacity, and the retirement of replaced sets: a set that leaves a slot or
// the list stays alive for the retire ticks and is handed back to the
// caller, never freed by the store itself. Readers on other threads are
// stressed under ThreadSanitizer, in tests/tsan.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/wavetables/WavetableSlotTable.h"

#include <vector>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace
{
std::shared_ptr<WavetableSet> makeTable (const char* name, bool factory = false)
{
    auto table = std::make_shared<WavetableSet>();
    table->assignFrames (std::vector<float> ((size_t) OMBRIX::kWavetableFrameSize, 0.25f), name);
    table->isFactory = factory;
    return table;
}
} // namespace

TEST (WavetableSlotTable, EmptyAndReleasedSlotsPlaySlotOneAndNothingLiesOutsideTheRange)
{
    WavetableSlotTable slots;
    EXPECT_EQ (slots.get (0), nullptr);
    EXPECT_EQ (slots.get (5), nullptr) << "no fallback without a set in slot 1";
    EXPECT_EQ (slots.find (5), nullptr);

    const auto basic = makeTable ("Basic Shapes");
    const auto user = makeTable ("User");
    slots.store (0, basic);
    slots.store (3, user);

    struct Case
    {
        int slotIndex;
        std::shared_ptr<WavetableSet> expected;
    };

    for (const auto& c : { Case { 0, basic }, Case { 2, basic }, Case { 3, user }, Case { kMaxWavetableSlots - 1, basic },
                           Case { -1, nullptr }, Case { kMaxWavetableSlots, nullptr } })
    {
        EXPECT_EQ (slots.get (c.slotIndex), c.expected) << "slot index " << c.slotIndex;
        EXPECT_EQ (slots.find (c.slotIndex), c.expected.get()) << "slot index " << c.slotIndex;
    }

    slots.release (3);
    EXPECT_EQ (slots.get (3), basic);
    slots.release (0);
    EXPECT_EQ (slots.get (0), basic) << "slot 1 keeps its own set";
}

TEST (WavetableSlotTable, TheTableListHoldsAtMostEverySlotAndKnowsItsFactoryTables)
{
    WavetableSlotTable slots;
    EXPECT_TRUE (slots.appendTable (makeTable ("Basic Shapes")));
    EXPECT_TRUE (slots.appendTable (makeTable ("Factory", true)));

    while (slots.getNumTables() < kMaxWavetableSlots)
        ASSERT_TRUE (slots.appendTable (nullptr));

    EXPECT_FALSE (slots.appendTable (makeTable ("One too many")));
    EXPECT_EQ (slots.getNumTables(), kMaxWavetableSlots);
    EXPECT_FALSE (slots.replaceTable (kMaxWavetableSlots, makeTable ("Outside")));
    EXPECT_EQ (slots.getTable (-1), nullptr);

    for (const auto& [position, expected] : { std::pair { 0, false }, { 1, true }, { 2, false }, { -1, false }, { kMaxWavetableSlots, false } })
        EXPECT_EQ (slots.isFactoryEntry (position), expected) << "list position " << position;
}

TEST (WavetableSlotTable, ReplacedSetsWaitTheirTicksAndAreHandedBackRatherThanFreed)
{
    WavetableSlotTable slots;
    auto first = makeTable ("First");
    auto listed = makeTable ("Listed");
    const std::weak_ptr<WavetableSet> firstAlive = first, listedAlive = listed;

    slots.store (1, std::move (first));
    slots.appendTable (std::move (listed));
    slots.store (1, makeTable ("Second"));
    slots.replaceTable (0, makeTable ("Listed again"));
    slots.store (1, slots.get (1)); // storing the set a slot already plays retires nothing

    EXPECT_EQ (slots.getNumRetired(), 2);

    for (int tick = 1; tick < WavetableSlotTable::kRetireTicks; ++tick)
    {
        EXPECT_TRUE (slots.collectRetired().empty()) << "tick " << tick;
        EXPECT_FALSE (firstAlive.expired());
    }

    auto handedBack = slots.collectRetired();
    ASSERT_EQ (handedBack.size(), 2u);
    EXPECT_FALSE (firstAlive.expired()) << "the caller lets go of the sets, after its lock";
    EXPECT_FALSE (listedAlive.expired());
    handedBack.clear();
    EXPECT_TRUE (firstAlive.expired());
    EXPECT_TRUE (listedAlive.expired());
    EXPECT_EQ (slots.getNumRetired(), 0);
}
