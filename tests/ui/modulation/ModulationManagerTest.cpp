// The editor's route index: which lookups find a route, that misses share one
// empty list, which changes mark the index stale, that a burst of changes
// costs one rebuild and one broadcast, and that automation from another
// thread posts no message.
#include "support/LockGuard.h"
#include "support/ProcessorFixture.h"

#include "support/OeqInstances.h"
#include "ui/modulation/ModulationManager.h"

#include <thread>

using namespace OMBRIX;

using OMBRIX::UI::ModulationManager;

namespace
{
// Counts the broadcasts of the index under test. The tests write slots into the processor's
// parameters and state, build the index over them and check its lookups; for later changes they
// pump the message loop, which lets the index rebuild and its broadcast arrive, and compare this
// count before and after.
class BroadcastCounter : public juce::ChangeListener
{
public:
    // A juce::ChangeBroadcaster delivers on the message thread, so the count moves only while
    // messages are pumped and needs no lock.
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
    int count = 0;
};

// Timers and asynchronous broadcasts run only inside this loop, so without a call to it a test
// sees neither. It has to be called on the message thread.
void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

class ModulationManagerTest : public ProcessorFixture
{
protected:
    void TearDown() override
    {
        // The index is built on the processor's parameters, so it goes before the base class tears
        // down its part.
        manager.reset();
        ProcessorFixture::TearDown();
    }

    // Slots written before this call are in the index at once, without pumping. The reference
    // holds until the next call or TearDown, as the fixture keeps the only owner.
    ModulationManager& makeManager()
    {
        manager = std::make_unique<ModulationManager> (processor->parameters);
        manager->addChangeListener (&broadcasts);
        return *manager;
    }

    // The slot index counts from 0 and the names from 1: slot 0 writes "MOD1_SRC". The lane is a
    // property of the state and not a parameter, and a negative lane leaves the stored one as it
    // is instead of clearing it.
    void writeSlot (int slotIndex, int source, int destination, int lane = -1)
    {
        const auto prefix = "MOD" + juce::String (slotIndex + 1);
        setParameter (prefix + "_SRC", (float) source);
        setParameter (prefix + "_DST", (float) destination);

        if (lane >= 0)
            processor->parameters.state.setProperty (prefix + "_LANE", lane, nullptr);
    }

    std::unique_ptr<ModulationManager> manager;
    // Declared after the manager and so destroyed before it, which does no harm only because
    // TearDown has already reset the manager.
    BroadcastCounter broadcasts;
};
} // namespace

TEST_F (ModulationManagerTest, KeysALaneTargetByItsLaneAndAGlobalTargetWithoutOne)
{
    // The lane plus one sits above the low 16 bits that hold the destination: lane 3 gives 4 <<
    // 16, and with 134 the key is 262278. Lane -1 adds nothing, so a global target's key is its
    // plain number.
    EXPECT_EQ (ModulationManager::makeRouteKey (134, 3), (4 << 16) | 134);
    EXPECT_EQ (ModulationManager::makeRouteKey (8, -1), 8);

    writeSlot (0, 1, 134, 3); // lane destination "Mx Delay Time" in lane 3
    writeSlot (1, 2, 8, 5);   // global destination with a stale lane
    auto& index = makeManager();

    ASSERT_EQ (index.findRoutes (134, 3).size(), 1u);
    EXPECT_EQ (index.findRoutes (134, 3)[0].lane, 3);
    EXPECT_TRUE (index.findRoutes (134, -1).empty());
    ASSERT_EQ (index.findRoutes (8, -1).size(), 1u);
    // The lane 5 stored with this slot is dropped: the route reports -1 and a lookup with lane 5
    // misses.
    EXPECT_EQ (index.findRoutes (8, -1)[0].lane, -1);
    EXPECT_EQ (index.findRoutes (8, -1)[0].depthParamId, "MOD2_DEPTH");
    EXPECT_TRUE (index.findRoutes (8, 5).empty());
}

TEST_F (ModulationManagerTest, ListsRoutesToOneTargetInSlotOrderAndLeavesOutWhatIsNotARoute)
{
    const auto eq = OMBRIX::Testing::addOeqInstance (*processor, 0, 1);

    // Slot 6 is written before slot 2, so the order found below comes from the slots and not from
    // the writes.
    writeSlot (6, 4, 9);
    writeSlot (2, 1, 9);
    writeSlot (3, 0, 9);              // source "Off"
    setParameter ("MOD5_SRC", 16.0f); // an EQ band of an instance that is not in lane 5
    setParameter ("MOD5_OEQ_DST", 13.0f);
    processor->parameters.state.setProperty ("MOD5_OEQ_INSTANCE_ID", eq, nullptr);
    processor->parameters.state.setProperty ("MOD5_LANE", 5, nullptr);
    setParameter ("MOD9_SRC", 3.0f); // the same band in the instance's own lane
    setParameter ("MOD9_OEQ_DST", 13.0f);
    processor->parameters.state.setProperty ("MOD9_OEQ_INSTANCE_ID", eq, nullptr);
    processor->parameters.state.setProperty ("MOD9_LANE", 1, nullptr);
    setParameter ("MOD10_SRC", 5.0f);
    setParameter ("MOD10_GRAIN_DST", 4.0f);
    setParameter ("MOD11_SRC", 6.0f);
    setParameter ("MOD11_FL_DST", 7.0f);
    processor->parameters.state.setProperty ("MOD11_DISPLAY", "shown elsewhere", nullptr);
    auto& index = makeManager();

    const auto& routes = index.findRoutes (9, -1);
    ASSERT_EQ (routes.size(), 2u);
    EXPECT_EQ (routes[0].slot, 2);
    EXPECT_EQ (routes[1].slot, 6);
    EXPECT_EQ (routes[1].source, 4);

    ASSERT_EQ (index.findOeqRoutes (13, eq).size(), 1u);
    // "MOD9" is slot 8. "MOD5" names the same band and instance but lane 5, so the list holds one
    // route and not two.
    EXPECT_EQ (index.findOeqRoutes (13, eq)[0].slot, 8);
    EXPECT_EQ (index.findOeqRoutes (13, eq)[0].lane, 1);
    EXPECT_EQ (index.findOeqRoutes (13, eq)[0].oeqInstanceId, eq);
    ASSERT_EQ (index.findGrainRoutes (4).size(), 1u);
    EXPECT_EQ (index.findGrainRoutes (4)[0].slot, 9);
    ASSERT_EQ (index.findForgeLiveRoutes (7).size(), 1u);
    // The text stored for this slot is not carried into the route.
    EXPECT_TRUE (index.findForgeLiveRoutes (7)[0].display.isEmpty());

    // Addresses are compared, not contents: a lookup that made an empty list of its own would
    // fail. The misses include EQ destinations 0 and 31, an empty instance id and a global
    // destination asked for with lane 0.
    const auto* miss = &index.findRoutes (200, -1);
    for (const auto* other : { &index.findOeqRoutes (0, eq), &index.findOeqRoutes (31, eq), &index.findOeqRoutes (13, {}),
                               &index.findGrainRoutes (5), &index.findForgeLiveRoutes (8), &index.findRoutes (9, 0) })
        EXPECT_EQ (other, miss);
    EXPECT_TRUE (miss->empty());
}

TEST_F (ModulationManagerTest, OnlySlotPropertiesOnTheRootMarkTheIndexStale)
{
    makeManager();
    auto child = processor->parameters.state.getOrCreateChildWithName ("SomeChild", nullptr);

    struct Change
    {
        bool onRoot;
        const char* property;
        bool rebuilds;
    };
    // "MOD5_DISPLAYED" begins with a name that counts, so a match on the beginning alone would
    // rebuild once too often. The first entry is a name that counts, written to a child instead of
    // the root.
    const Change changes[] = { { false, "MOD5_DISPLAY", false }, { true, "MOD5_DISPLAY", true }, { true, "MOD5_LANE", true }, { true, "MOD5_PARAM_ID", true }, { true, "MOD5_OEQ_INSTANCE_ID", true }, { true, "MOD5_DISPLAYED", false }, { true, "UNRELATED", false } };

    for (const auto& change : changes)
    {
        const int before = broadcasts.count;
        // A juce::ValueTree is a handle to shared data, so the write through this copy reaches the
        // processor's own state.
        auto tree = change.onRoot ? processor->parameters.state : child;
        // A ValueTree tells its listeners only of a value that differs from the old one, hence a
        // fresh number for each write.
        tree.setProperty (change.property, juce::Random::getSystemRandom().nextInt(), nullptr);
        // Several intervals, so that the timer can fire and the broadcast that follows it can
        // still arrive.
        pumpMessages (3 * ModulationManager::kRebuildIntervalMs);
        EXPECT_EQ (broadcasts.count - before, change.rebuilds ? 1 : 0) << change.property << " " << change.onRoot;
    }
}

TEST_F (ModulationManagerTest, ABurstOfChangesCostsOneRebuildAndRebuildNowIsSeenAtOnce)
{
    auto& index = makeManager();

    // Five slots with a source and a destination each.
    for (int slot = 0; slot < 5; ++slot)
        writeSlot (slot, 1 + slot, 11); // ten parameter changes

    EXPECT_TRUE (index.findRoutes (11, -1).empty()); // still the previous index until the timer runs
    pumpMessages (6 * ModulationManager::kRebuildIntervalMs);
    EXPECT_EQ (broadcasts.count, 1);
    EXPECT_EQ (index.findRoutes (11, -1).size(), 5u);

    writeSlot (20, 2, 12);
    index.rebuildNow();
    EXPECT_EQ (index.findRoutes (12, -1).size(), 1u);
    EXPECT_EQ (broadcasts.count, 1); // the broadcast still arrives asynchronously
    pumpMessages (6 * ModulationManager::kRebuildIntervalMs);
    // Two and not three: the timer does not rebuild once more for the change that rebuildNow() has
    // already taken in.
    EXPECT_EQ (broadcasts.count, 2);
}

TEST_F (ModulationManagerTest, AutomationFromAnotherThreadPostsNoMessage)
{
    // A message post locks the message queue: with the index listening, the automating thread must take
    // exactly the locks it takes without it.
    auto automate = [this] (float source)
    {
        // Stays -1 if the thread never gets as far as its count.
        int locks = -1;
        std::thread automation ([&]
                                {
                                    OMBRIX::Testing::ScopedLockCounter counter;
                                    for (int slot = 0; slot < kNumModulationSlots; ++slot)
                                        setParameter ("MOD" + juce::String (slot + 1) + "_SRC", source);
                                    // Read on the automating thread while the counter is still
                                    // alive; the join below makes the value visible to this one.
                                    locks = counter.count(); });
        automation.join();
        // Only now can the rebuild run, after the automation has ended, which is why all its
        // writes cost a single broadcast.
        pumpMessages (3 * ModulationManager::kRebuildIntervalMs);
        return locks;
    };

    // Measured before the index exists. Writing a parameter may take locks of its own, so the two
    // runs are compared with each other and not with zero.
    const int withoutIndex = automate (1.0f);
    auto& index = makeManager();
    writeSlot (0, 1, 10);
    // Uses up the rebuild caused by the write above, so that it is not counted as the
    // automation's.
    pumpMessages (3 * ModulationManager::kRebuildIntervalMs);
    const int before = broadcasts.count;

    // The source differs from the 1 of the first run, so every write is a real change for the
    // index to notice.
    EXPECT_EQ (automate (2.0f), withoutIndex);
    EXPECT_EQ (broadcasts.count, before + 1);
    ASSERT_EQ (index.findRoutes (10, -1).size(), 1u);
    EXPECT_EQ (index.findRoutes (10, -1)[0].source, 2);
}
