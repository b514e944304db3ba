// The wavetable slot table: which set each slot plays before and after the
// built-in list is published (an empty slot plays "Basic Shapes", nothing
// outside the range) and which list entries are factory tables. Readers on
// other threads are stressed under ThreadSanitizer, in tests/tsan.
#include <gtest/gtest.h>

#include "engine/wavetable/WavetableConstants.h"
#include "engine/wavetable/WavetableSet.h"
#include "processor/WavetableSlotTable.h"

#include <vector>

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

TEST (WavetableSlotTable, EmptySlotsPlayBasicShapesAndNothingLiesOutsideTheRange)
{
    const auto basic = makeTable ("Basic Shapes");
    const auto factory = makeTable ("Factory", true);
    const auto user = makeTable ("User");

    WavetableSlotTable slots;
    slots.setTableList ({ basic, factory, nullptr, user });
    EXPECT_EQ (slots.get (0), nullptr) << "nothing is published before publishTableList";
    EXPECT_EQ (slots.get (5), nullptr) << "no fallback without a set in slot 1";

    slots.publishTableList();

    struct Case
    {
        int slotIndex;
        std::shared_ptr<WavetableSet> expected;
    };

    for (const auto& c : { Case { 0, basic }, Case { 1, factory }, Case { 2, basic }, Case { 3, user },
                           Case { kMaxWavetableSlots - 1, basic }, Case { -1, nullptr },
                           Case { kMaxWavetableSlots, nullptr } })
    {
        EXPECT_EQ (slots.get (c.slotIndex), c.expected) << "slot index " << c.slotIndex;
        const auto* entry = slots.find (c.slotIndex);
        EXPECT_EQ (entry != nullptr ? *entry : nullptr, c.expected) << "slot index " << c.slotIndex;
    }

    for (const auto& [slot, expected] : { std::pair { 0, false }, { 1, true }, { 2, false }, { 3, false }, { 4, false }, { -1, false } })
        EXPECT_EQ (slots.isFactoryEntry (slot), expected) << "list entry " << slot;
}
