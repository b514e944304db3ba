// The state side of EQ instances: ids, the Slot and ModuleState an add
// writes, and what a removal or a move does to the routes aimed at them.
#include <gtest/gtest.h>

#include "processor/fx/OeqInstanceState.h"
#include "processor/fx/VavavovuzState.h"

using namespace Vavavovuz;

namespace
{
// Points route n at an EQ instance by writing its four MODn_ properties straight into the state.
// The number is the one in the property name, so n = 4 writes MOD4_LANE, whereas
// setModRouteOeqTarget counts from 0.
void aim (juce::ValueTree& state, int n, const juce::String& id, const juce::String& paramId, const juce::String& display)
{
    const auto key = "MOD" + juce::String (n);
    state.setProperty (key + "_OEQ_INSTANCE_ID", id, nullptr);
    // The lane is 2 whichever instance is aimed at. In the move test the instance sits on lane 4,
    // so a lane of 6 found later can have come only from the repointing.
    state.setProperty (key + "_LANE", 2, nullptr);
    state.setProperty (key + "_PARAM_ID", paramId, nullptr);
    state.setProperty (key + "_DISPLAY", display, nullptr);
}
} // namespace

TEST (OeqInstanceState, IdsAreVersionFourUuidsWithoutSeparators)
{
    juce::StringArray seen;

    for (int i = 0; i < 64; ++i)
    {
        const auto id = makeOeqInstanceId();
        ASSERT_EQ (id.length(), 32);
        EXPECT_TRUE (id.containsOnly ("0123456789abcdef"));
        // Without its separators a UUID carries the version digit at index 12 and the variant
        // digit at index 16, where the standard variant leaves just 8, 9, a or b.
        EXPECT_EQ (id[12], '4');
        EXPECT_TRUE (juce::String ("89ab").containsChar (id[16]));
        EXPECT_FALSE (seen.contains (id));
        seen.add (id);
    }
}

TEST (OeqInstanceState, AddWritesASlotAndAModuleStateAndRefusesWhatItMust)
{
    juce::ValueTree state ("PARAMS_V2");
    // Index 5 lies past the end of the empty chain, and the add still succeeds: a large index is
    // no reason to refuse, unlike a bad lane.
    const auto id = addOeqInstanceState (state, 5, 2);
    ASSERT_FALSE (id.isEmpty());

    OeqInstanceStateRef ref;
    ASSERT_TRUE (findOeqInstanceState (state, id, ref));
    EXPECT_EQ (ref.lane, 2);
    EXPECT_EQ (ref.slot["bypass"].toString(), "0");
    EXPECT_TRUE (ref.moduleState["id"].toString().isEmpty());
    EXPECT_TRUE (addOeqInstanceState (state, 0, 2).isEmpty()); // lane taken
    EXPECT_TRUE (addOeqInstanceState (state, 0, -1).isEmpty());
    EXPECT_TRUE (addOeqInstanceState (juce::ValueTree(), 0, 3).isEmpty());

    // Together with lane 2 from above, these seven adds fill lanes 0 to 7 and bring the chain to
    // eight Slots.
    for (const auto lane : { 0, 1, 3, 4, 5, 6, 7 })
        ASSERT_FALSE (addOeqInstanceState (state, 0, lane).isEmpty());

    // A ninth Slot is refused even though it would be the only one without a lane clash.
    state.getChildWithName ("VavavovuzChain").getChild (0).setProperty ("namespaceLane", -1, nullptr);
    // The adds went in at index 0, so child 0 was the Slot of lane 7, the last one added. Its lane
    // is now -1 and lane 7 is free, which leaves the count of eight as the reason for the refusal.
    EXPECT_TRUE (addOeqInstanceState (state, 0, 7).isEmpty());
}

TEST (OeqInstanceState, RemovalClearsTheRoutesAimedAtTheInstanceAndOnlyTheirEqLabels)
{
    juce::ValueTree state ("PARAMS_V2");
    const auto id = addOeqInstanceState (state, 0, 2);
    const auto other = addOeqInstanceState (state, 1, 3);
    // Four kinds of route: an EQ parameter with its label, an EQ label with an empty parameter id,
    // a chorus target that still carries the instance id, and a route to the other instance.
    aim (state, 1, id, "vavavovuz_2_oeq_b3_q", "OMBRIX EQ / B3 / OEQ_B3_Q");
    aim (state, 4, id, "", "OMBRIX EQ / B1 / OEQ_B1_FREQ");
    aim (state, 7, id, "vavavovuz_2_chorus_rate", "Chorus 3 Rate");
    aim (state, 9, other, "vavavovuz_3_oeq_b1_q", "OMBRIX EQ / B1 / OEQ_B1_Q");

    int cleared = -1;
    ASSERT_TRUE (removeOeqInstanceState (state, id, &cleared));
    // Routes 1, 4 and 7 carry the removed id. Route 7 counts although its label stays.
    EXPECT_EQ (cleared, 3);

    for (const auto n : { 1, 4 })
    {
        const auto key = "MOD" + juce::String (n);
        EXPECT_FALSE (state.hasProperty (key + "_OEQ_INSTANCE_ID"));
        EXPECT_FALSE (state.hasProperty (key + "_PARAM_ID"));
        EXPECT_FALSE (state.hasProperty (key + "_DISPLAY"));
        // The lane outlives the clearing, so a cleared route is recognised by its missing instance
        // id and not by its lane.
        EXPECT_EQ ((int) state[juce::Identifier (key + "_LANE")], 2);
    }

    EXPECT_FALSE (state.hasProperty ("MOD7_OEQ_INSTANCE_ID"));
    EXPECT_EQ (state["MOD7_DISPLAY"].toString(), "Chorus 3 Rate");
    EXPECT_EQ (state["MOD9_OEQ_INSTANCE_ID"].toString(), other);
    EXPECT_EQ (countChainSlots (state.getChildWithName ("VavavovuzChain")), 1);
    // The id is gone after the first removal, so a second one fails. The count pointer may be
    // null.
    EXPECT_FALSE (removeOeqInstanceState (state, id, nullptr));
}

TEST (OeqInstanceState, AMoveRepointsRoutesOnlyWhenTheLaneChanges)
{
    juce::ValueTree state ("PARAMS_V2");
    const auto first = addOeqInstanceState (state, 0, 2);
    const auto second = addOeqInstanceState (state, 1, 4);
    aim (state, 3, second, {}, {});
    int repointed = -1;

    ASSERT_TRUE (moveOeqInstanceState (state, second, 0, 4, &repointed)); // its own lane: only a reorder
    EXPECT_EQ (repointed, 0);
    EXPECT_EQ (state.getChildWithName ("VavavovuzChain").getChild (0)["oeqInstanceId"].toString(), second);

    EXPECT_FALSE (moveOeqInstanceState (state, second, 0, 2, &repointed)); // the other EQ's lane
    // Index 9 is past the end of a two-Slot chain and ends up as the last place, index 1. Lane 6
    // is free, so this time the route follows.
    ASSERT_TRUE (moveOeqInstanceState (state, second, 9, 6, &repointed));
    EXPECT_EQ (repointed, 1);
    EXPECT_EQ ((int) state["MOD3_LANE"], 6);
    EXPECT_EQ (state.getChildWithName ("VavavovuzChain").getChild (1)["oeqInstanceId"].toString(), second);

    OeqInstanceStateRef ref;
    ASSERT_TRUE (findOeqInstanceState (state, second, ref));
    EXPECT_EQ (ref.lane, 6);
    EXPECT_TRUE (setModRouteOeqTarget (state, 10, first));
    // Route index 10 is MOD11, since the index counts from 0 and the property names from 1. Index
    // 32 is refused below.
    EXPECT_EQ ((int) state["MOD11_LANE"], 2);
    EXPECT_FALSE (setModRouteOeqTarget (state, 32, first));
    EXPECT_FALSE (setModRouteOeqTarget (state, 0, "unknown"));
}
