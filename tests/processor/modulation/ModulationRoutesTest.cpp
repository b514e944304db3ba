// The route slots through the processor: where a new route lands, what a
// cleared slot holds, how slot parameters reach the audio-side route entries
// (rounded, ties to even), the lane binding that follows MODn_LANE, and the
// order in which a route is written and cleared.
#include <gtest/gtest.h>

#include "engine/modulation/ModulationSourceTable.h"
#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/UndoHistory.h"
#include "support/AllocationGuard.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
class ModulationRoutesTest : public ::testing::Test
{
protected:
    // Gives the plain value, not the normalised one. The id must name an existing parameter, since
    // an unknown one gives a null pointer that is read here.
    float plain (const juce::String& id) const { return processor.parameters.getRawParameterValue (id)->load(); }

    // Slot indices count from 0 and parameter names from 1, so slotId (4, "DEPTH") is
    // "MOD5_DEPTH".
    juce::String slotId (int slotIndex, const char* suffix) const
    {
        return "MOD" + juce::String (slotIndex + 1) + "_" + suffix;
    }

    void setPlain (const juce::String& id, float value)
    {
        auto* parameter = processor.parameters.getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Reads the slot as the audio side sees it, not from the parameters. The live check fails the
    // test if the read had to fall back to an older copy. The values are returned by value, so
    // they outlast the local copies.
    FxLaneRegistry::FxRouteBindingCopy entry (int slotIndex) const
    {
        FxLaneRegistry::ReaderCopies copies;
        const auto view = processor.getFxRack().getFxLaneRegistry().readRouteBinding (slotIndex, copies);
        EXPECT_TRUE (view.live);
        return view.values;
    }

    TarnwickAudioProcessor processor;
};

/** Records every value change and gesture of one slot's six parameters, in order. */
class SlotWriteRecorder : public juce::AudioProcessorParameter::Listener
{
public:
    struct Event
    {
        juce::String id;
        char what; // 'b' gesture begins, 'v' value, 'e' gesture ends
        float value;
    };

    SlotWriteRecorder (juce::AudioProcessorValueTreeState& state, int slotIndex)
    {
        const auto prefix = "MOD" + juce::String (slotIndex + 1) + "_";

        // These are the slot's parameters. The lane, the parameter id and the display text are
        // properties of the state tree, so writing them leaves no event here.
        for (const char* suffix : { "SRC", "DST", "DEPTH", "GRAIN_DST", "OEQ_DST", "FL_DST" })
        {
            auto* parameter = state.getParameter (prefix + suffix);
            parameter->addListener (this);
            watched.push_back (parameter);
        }
    }

    // The parameters keep a plain pointer to this listener, so a recorder must be destroyed before
    // the processor that owns them.
    ~SlotWriteRecorder() override
    {
        for (auto* parameter : watched)
            parameter->removeListener (this);
    }

    void parameterValueChanged (int index, float value) override { events.push_back ({ idOf (index), 'v', value }); }

    // The value of a gesture event is a filler; it means something only for 'v' events.
    void parameterGestureChanged (int index, bool starting) override
    {
        events.push_back ({ idOf (index), starting ? 'b' : 'e', 0.0f });
    }

    /** The ids of the value changes, in order. */
    std::vector<Event> values() const
    {
        // Copies whole events, so a caller can check both which parameter was written and the
        // normalised value it got.
        std::vector<Event> result;
        for (const auto& event : events)
            if (event.what == 'v')
                result.push_back (event);
        return result;
    }

    /** True when every value change sits alone inside a gesture of its own parameter. */
    bool everyWriteHasItsOwnGesture() const
    {
        // Each write must give three events, so six writes make eighteen. An empty record passes
        // as well, which is why the tests also check the number of values.
        if (events.size() % 3 != 0)
            return false;

        // Takes the events in threes. Begin, value and end of MOD1_SRC pass; a begin of MOD1_SRC
        // followed by a value of MOD1_DST fails, as does one gesture around two values.
        for (size_t i = 0; i < events.size(); i += 3)
            if (events[i].what != 'b' || events[i + 1].what != 'v' || events[i + 2].what != 'e'
                || events[i].id != events[i + 1].id || events[i + 2].id != events[i + 1].id)
                return false;

        return true;
    }

    std::vector<Event> events;

private:
    // Listeners are told the parameter's index in the processor, so the id is looked up among the
    // watched ones. The cast is needed because the base class has no getParameterID, and it
    // succeeds because the state tree's parameters are ranged ones.
    juce::String idOf (int index) const
    {
        for (auto* parameter : watched)
            if (parameter->getParameterIndex() == index)
                return dynamic_cast<juce::RangedAudioParameter*> (parameter)->getParameterID();
        return {};
    }

    std::vector<juce::AudioProcessorParameter*> watched;
};
} // namespace

TEST_F (ModulationRoutesTest, AfterConstructionOnlyTheNeutralSlotHasDepthZero)
{
    EXPECT_FLOAT_EQ (plain ("MOD1_DEPTH"), 0.0f);

    for (int slot = 1; slot < kNumModulationSlots; ++slot)
        EXPECT_FLOAT_EQ (plain (slotId (slot, "DEPTH")), -1.0f) << slot;

    // The audio-side entries must already show the same difference, with no parameter written
    // since construction.
    EXPECT_FLOAT_EQ (entry (0).depth, 0.0f);
    EXPECT_FLOAT_EQ (entry (5).depth, -1.0f);
}

TEST_F (ModulationRoutesTest, NewRoutesFillTheFirstFreeSlotsUntilNoneIsLeft)
{
    // The source runs from 1 to 20 and then starts again, so slot 20 gets source 1. It is never 0,
    // the source a cleared slot holds.
    for (int expected = 0; expected < kNumModulationSlots; ++expected)
    {
        ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (1 + expected % 20, 8, -1, {}, {}), expected);
        // A new route starts at depth 0, which replaces the -1 that the slots after the first hold
        // while free.
        EXPECT_FLOAT_EQ (plain (slotId (expected, "DEPTH")), 0.0f);
        EXPECT_EQ (std::lround (plain (slotId (expected, "DST"))), 8);
    }

    // With all slots taken the call must return -1 before it writes anything, so the whole state
    // is compared as text.
    const auto stateBefore = processor.parameters.copyState().toXmlString();
    EXPECT_EQ (processor.getModulationRoutes().setModulationRoute (3, 9, -1, {}, {}), -1);
    EXPECT_EQ (processor.parameters.copyState().toXmlString(), stateBefore);
}

TEST_F (ModulationRoutesTest, ASlotWithOnlyAGrainDestinationIsNotFree)
{
    // The source and the other destinations are left alone, yet the next route skips slot 0 and
    // lands in slot 1.
    setPlain ("MOD1_GRAIN_DST", 3.0f);
    EXPECT_EQ (processor.getModulationRoutes().setModulationRoute (2, 8, -1, {}, {}), 1);
}

TEST_F (ModulationRoutesTest, SourceIdsAreClampedToTheSourceList)
{
    const auto lastSource = kNumModulationSources - 1;
    // A source out of range is not refused: the call still returns a slot and stores the nearest
    // valid source, the last one here and 0 for -3.
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (lastSource + 5, 8, -1, {}, {}), 0);
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (-3, 9, -1, {}, {}), 1);

    EXPECT_EQ (std::lround (plain ("MOD1_SRC")), lastSource);
    EXPECT_EQ (std::lround (plain ("MOD2_SRC")), 0);
}

TEST_F (ModulationRoutesTest, LanesOutsideTheFxLanesAreStoredAsNone)
{
    // 134 is an FX-lane destination, 8 ("Cutoff 1") is not.
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (1, 134, 8, {}, {}), 0);
    // The three routes separate the two conditions. The first has a lane destination but lane 8,
    // the second a usable lane 3 but destination 8, and only the third has both, so it alone keeps
    // its lane.
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (1, 8, 3, {}, {}), 1);
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (1, 134, 3, "vavavovuz_3_delay_mix", "Delay 4 · Mix"), 2);

    // A lane that does not apply is stored as -1 rather than left out, so the property can be read
    // either way.
    EXPECT_EQ ((int) processor.parameters.state.getProperty ("MOD1_LANE"), -1);
    EXPECT_EQ ((int) processor.parameters.state.getProperty ("MOD2_LANE"), -1);
    EXPECT_EQ ((int) processor.parameters.state.getProperty ("MOD3_LANE"), 3);
    EXPECT_EQ (processor.parameters.state.getProperty ("MOD3_PARAM_ID").toString(), "vavavovuz_3_delay_mix");
    EXPECT_FALSE (processor.parameters.state.hasProperty ("MOD1_PARAM_ID"));
    EXPECT_EQ (entry (2).lane, 3);
    EXPECT_EQ (entry (0).lane, -1);
}

TEST_F (ModulationRoutesTest, ANewRouteReachesItsRouteEntry)
{
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (3, 11, -1, {}, {}), 0);
    // The depth is set after the route, because setting a route puts the depth to 0.
    setPlain ("MOD1_DEPTH", 0.75f);

    const auto values = entry (0);
    EXPECT_EQ (values.source, 3);
    EXPECT_EQ (values.destination, 11);
    EXPECT_FLOAT_EQ (values.depth, 0.75f);
}

TEST_F (ModulationRoutesTest, ClearingASlotLeavesDepthMinusOneAndNoProperties)
{
    // Fills more than the plain route: a lane, a parameter id, a display text, a second
    // destination and an instance id. Each would show if clearing left it behind.
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (2, 134, 1, "vavavovuz_1_delay_mix", "Delay 2 · Mix"), 0);
    setPlain ("MOD1_OEQ_DST", 4.0f);
    processor.parameters.state.setProperty ("MOD1_OEQ_INSTANCE_ID", "OmbrixEQ_1", nullptr);

    processor.getModulationRoutes().clearModulationRoute (0);

    // The choices go back to 0, while the depth goes to -1 and is therefore checked by itself.
    for (const auto* suffix : { "SRC", "DST", "GRAIN_DST", "OEQ_DST", "FL_DST" })
        EXPECT_EQ (std::lround (plain (slotId (0, suffix))), 0) << suffix;

    EXPECT_FLOAT_EQ (plain ("MOD1_DEPTH"), -1.0f);

    for (const auto* key : { "MOD1_LANE", "MOD1_PARAM_ID", "MOD1_DISPLAY", "MOD1_OEQ_INSTANCE_ID" })
        EXPECT_FALSE (processor.parameters.state.hasProperty (key)) << key;

    const auto values = entry (0);
    EXPECT_EQ (values.source, 0);
    EXPECT_EQ (values.oeqDestination, 0);
    EXPECT_EQ (values.lane, -1);
    EXPECT_FLOAT_EQ (values.depth, -1.0f);
}

TEST_F (ModulationRoutesTest, ClearingASlotOutsideTheTableDoesNothing)
{
    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (2, 8, -1, {}, {}), 0);
    const auto stateBefore = processor.parameters.copyState().toXmlString();

    // Valid slots are 0 to 31, so 32 and -1 are the nearest wrong ones on each side. Slot 0 holds
    // a route, so clearing it by mistake would change the state text.
    processor.getModulationRoutes().clearModulationRoute (32);
    processor.getModulationRoutes().clearModulationRoute (-1);

    EXPECT_EQ (processor.parameters.copyState().toXmlString(), stateBefore);
}

TEST_F (ModulationRoutesTest, SlotParameterValuesAreRoundedTiesToEvenAndDepthKeptAsIs)
{
    struct Case
    {
        const char* id;
        float value;
        int slot;
        int expectedChoice; // -1: the depth is checked instead
    };

    // The two halves 2.5 and 3.5 tell the rounding rule: ties go to the even neighbours 2 and 4,
    // where rounding halves up would give 3 and 4. In the same way 47.5 becomes 48. MOD7 is slot
    // 6, as names count from 1.
    const Case cases[] = {
        { "MOD7_SRC", 2.6f, 6, 3 },
        { "MOD7_SRC", 2.5f, 6, 2 },
        { "MOD7_SRC", 3.5f, 6, 4 },
        { "MOD2_DST", 190.4f, 1, 190 },
        { "MOD32_FL_DST", 47.5f, 31, 48 },
        { "MOD7_DEPTH", 0.35f, 6, -1 },
    };

    for (const auto& c : cases)
    {
        // The value is handed over directly instead of through the parameter, so its fraction
        // reaches the rounding.
        ASSERT_TRUE (processor.getModulationRoutes().updateModulationSlotFromParameter (c.id, c.value)) << c.id;
        const auto values = entry (c.slot);

        // The depth case comes first because its value must stay unrounded. "_FL_DST" is tested by
        // name, since it too ends in "_DST" and would otherwise be compared with the plain
        // destination.
        if (c.expectedChoice < 0)
            EXPECT_FLOAT_EQ (values.depth, c.value) << c.id;
        else if (juce::String (c.id).endsWith ("_SRC"))
            EXPECT_EQ (values.source, c.expectedChoice) << c.id << " " << c.value;
        else if (juce::String (c.id).endsWith ("_FL_DST"))
            EXPECT_EQ (values.forgeLiveDestination, c.expectedChoice) << c.id << " " << c.value;
        else
            EXPECT_EQ (values.destination, c.expectedChoice) << c.id << " " << c.value;
    }
}

TEST_F (ModulationRoutesTest, UnknownIdsAreNotTaken)
{
    // Slot 3 is MOD4, the one that the MOD4_LANE call below names.
    const auto before = entry (3);

    // The return value tells the caller whether the id was a slot parameter. MOD33 is one past the
    // last slot, and the lane is refused because it is a state property.
    EXPECT_FALSE (processor.getModulationRoutes().updateModulationSlotFromParameter ("MOD33_SRC", 4.0f));
    EXPECT_FALSE (processor.getModulationRoutes().updateModulationSlotFromParameter ("FILTER1_CUTOFF", 400.0f));
    EXPECT_FALSE (processor.getModulationRoutes().updateModulationSlotFromParameter ("MOD4_LANE", 2.0f));

    EXPECT_EQ (entry (3).source, before.source);
}

TEST_F (ModulationRoutesTest, TheLaneBindingFollowsTheLanePropertyButNotTheParameterId)
{
    // No route is set here, so the lane binding follows the property by itself, whatever the
    // destination.
    processor.parameters.state.setProperty ("MOD5_LANE", 6, nullptr);
    EXPECT_EQ (entry (4).lane, 6);

    processor.parameters.state.setProperty ("MOD5_PARAM_ID", "vavavovuz_2_delay_mix", nullptr);
    EXPECT_EQ (entry (4).lane, 6);

    // Lane 9 does not exist, so the entry goes to -1 instead of keeping the earlier 6.
    processor.parameters.state.setProperty ("MOD5_LANE", 9, nullptr);
    EXPECT_EQ (entry (4).lane, -1);
}

TEST_F (ModulationRoutesTest, TheAudioSlotsAreReadAgainAfterEveryWriteAndWhileAHoldKeepsThemFromTheEntries)
{
    auto& routes = processor.getModulationRoutes();
    auto& registry = processor.getFxRack().getFxLaneRegistry();
    // The caller keeps this array between calls. The result of refreshModulationSlots tells
    // whether it was read again; on false it still holds what the last read put there.
    std::array<ModulationSlot, kNumModulationSlots> slots {};

    ASSERT_TRUE (routes.refreshModulationSlots (slots));
    EXPECT_FALSE (routes.refreshModulationSlots (slots)) << "nothing was written";

    // A slot parameter, a lane property: each write is read the next time.
    setPlain ("MOD1_DEPTH", 0.5f);
    ASSERT_TRUE (routes.refreshModulationSlots (slots));
    EXPECT_FLOAT_EQ (slots[0].depth, 0.5f);
    EXPECT_FALSE (routes.refreshModulationSlots (slots));

    processor.parameters.state.setProperty ("MOD5_LANE", 6, nullptr);
    ASSERT_TRUE (routes.refreshModulationSlots (slots));
    EXPECT_EQ (slots[4].lane, 6);

    // While a hold lasts the reads fall back to last good copies: every call reads again, and the
    // first after the hold takes what the hold wrote.
    registry.beginUpdate();
    // Writes to the registry directly, not through a parameter, while the hold is on.
    registry.updateRouteField (1, FxLaneRegistry::RouteField::depth, 0.25f);
    // Neither call may count as up to date, because a read during the hold may have missed the new
    // depth. If one of them returned false later calls could go on skipping it.
    EXPECT_TRUE (routes.refreshModulationSlots (slots));
    EXPECT_TRUE (routes.refreshModulationSlots (slots));
    registry.endUpdate();

    {
        OMBRIX::Testing::ScopedAllocationCounter allocations;
        // The first call does the full read and the second the early return, so the count covers
        // both paths.
        ASSERT_TRUE (routes.refreshModulationSlots (slots));
        EXPECT_FALSE (routes.refreshModulationSlots (slots));
        EXPECT_EQ (allocations.count(), 0);
    }

    EXPECT_FLOAT_EQ (slots[1].depth, 0.25f);

    // A write that holds the whole registry between two reads, with no route edit of its own.
    ASSERT_TRUE (registry.registerInstance ("OmbrixEQ_refresh", 7));
    // Registering an instance changes no route, yet the slots must be read again, since a read
    // during that write could also have fallen back to older copies.
    EXPECT_TRUE (routes.refreshModulationSlots (slots));
}

TEST_F (ModulationRoutesTest, SlotUpdatesAllocateNothingSoTheAudioThreadMayDeliverThem)
{
    // The strings are made before counting starts, because building a juce::String can allocate.
    // The last id matches no slot, so the refusing path is counted as well.
    const juce::String ids[] = { "MOD32_FL_DST", "MOD1_SRC", "MOD16_DEPTH", "NOT_A_SLOT" };

    OMBRIX::Testing::ScopedAllocationCounter allocations;
    for (const auto& id : ids)
        processor.getModulationRoutes().updateModulationSlotFromParameter (id, 1.0f);

    EXPECT_EQ (allocations.count(), 0);
}

TEST_F (ModulationRoutesTest, RoutesAreWrittenAndClearedSourceOffFirstAndSourceLast)
{
    // The voices play a slot while it has a source: a route written or cleared one parameter at a time
    // must not be heard half done, and a host records each write as a whole edit of its own.
    {
        // The inner block ends this recorder before the next one starts, so the clearing below is
        // recorded by itself.
        SlotWriteRecorder recorder (processor.parameters, 0);
        ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (16, 8, -1, "FILTER1_CUTOFF", "Cutoff"), 0);

        const auto values = recorder.values();
        // Asserted first, because front() and back() need a value to be there. The first and the
        // last write are both the source: 0 to silence the slot, then 16 once the rest is in
        // place.
        ASSERT_GE (values.size(), 3u);
        EXPECT_EQ (values.front().id, "MOD1_SRC");
        EXPECT_FLOAT_EQ (values.front().value, 0.0f);
        EXPECT_EQ (values.back().id, "MOD1_SRC");
        EXPECT_EQ (std::lround (plain ("MOD1_SRC")), 16);
        EXPECT_TRUE (recorder.everyWriteHasItsOwnGesture());
    }

    SlotWriteRecorder recorder (processor.parameters, 0);
    processor.getModulationRoutes().clearModulationRoute (0);

    const auto values = recorder.values();
    // Clearing writes each of the six parameters once. The source goes to 0 first and is not
    // written again, since the slot stays off.
    ASSERT_EQ (values.size(), 6u);
    EXPECT_EQ (values.front().id, "MOD1_SRC");
    EXPECT_FLOAT_EQ (values.front().value, 0.0f);
    EXPECT_TRUE (recorder.everyWriteHasItsOwnGesture());
    EXPECT_FLOAT_EQ (plain ("MOD1_DEPTH"), -1.0f);
}

TEST_F (ModulationRoutesTest, ANewRouteIsOneUndoStepAndAFreshSoundNone)
{
    auto& history = processor.getSoundState().getUndoHistory();
    // Runs the message loop for three times the commit delay, so that a commit put off until the
    // edits settle has been made before the stack is read.
    const auto waitForTheDeferredCommit = []
    { juce::MessageManager::getInstance()->runDispatchLoopUntil (3 * UndoHistory::kDeferredCommitDelayMs); };

    // Lets anything still waiting from construction come through first, so it cannot be counted
    // with the route set below.
    waitForTheDeferredCommit();
    EXPECT_TRUE (history.getUndoStack().empty()) << "the neutral route of a new sound is no edit";

    ASSERT_EQ (processor.getModulationRoutes().setModulationRoute (1, 8, -1, "FILTER1_CUTOFF", "Cutoff"), 0);
    waitForTheDeferredCommit();
    ASSERT_EQ (history.getUndoStack().size(), 1u) << "the route's six gestures are one edit";

    // One undo has to take back the source and the destination together, which shows that the
    // gestures were joined into one step.
    processor.getSoundState().undo();
    EXPECT_EQ (std::lround (plain ("MOD1_SRC")), 0);
    EXPECT_EQ (std::lround (plain ("MOD1_DST")), 0);
}
