// Completing a loaded state's EQ lane entries: legal entries stay, missing
// and illegal ones come from the lane's EQ ModuleState or the table default,
// and every route's EQ destination is a whole number 0..30.
#include <gtest/gtest.h>

#include "processor/fx/OeqLaneState.h"

#include <limits>

using namespace Vavavovuz;

namespace
{
// Builds one parameter entry as a PARAM child with id and value. The value is a var, so a case can
// store text or NaN as well as a number and see how it is judged.
juce::ValueTree param (const juce::String& id, const juce::var& value)
{
    juce::ValueTree entry ("PARAM");
    entry.setProperty ("id", id, nullptr);
    entry.setProperty ("value", value, nullptr);
    return entry;
}

/** A state with one EQ on the lane, its ModuleState holding the given values. */
juce::ValueTree stateWithEq (int lane, std::initializer_list<std::pair<const char*, double>> saved, int slotsOnLane = 1,
                             const char* instanceId = "feed")
{
    juce::ValueTree state ("PARAMS_V2"), chain ("VavavovuzChain"), states ("VavavovuzModuleStates"), moduleState ("ModuleState");

    // Every Slot gets the same lane and the same instance id, so a count of 2 makes a lane that
    // two EQs claim at once.
    for (int i = 0; i < slotsOnLane; ++i)
    {
        juce::ValueTree slot ("Slot");
        slot.setProperty ("type", "OmbrixEQ", nullptr);
        slot.setProperty ("namespaceLane", lane, nullptr);
        slot.setProperty ("oeqInstanceId", instanceId, nullptr);
        chain.appendChild (slot, nullptr);
    }

    moduleState.setProperty ("type", "OmbrixEQ", nullptr);
    moduleState.setProperty ("namespaceLane", lane, nullptr);
    moduleState.setProperty ("oeqInstanceId", instanceId, nullptr);

    for (const auto& [key, value] : saved)
        moduleState.setProperty (key, value, nullptr);

    states.appendChild (moduleState, nullptr);
    state.appendChild (chain, nullptr);
    state.appendChild (states, nullptr);
    return state;
}

// Reads through a cast to double, so an entry stored as the text "6" compares as 6.0.
double valueOf (const juce::ValueTree& state, const juce::String& id)
{
    return (double) findParamEntry (state, id)["value"];
}
} // namespace

TEST (OeqLaneState, AStateWithoutEqEntriesGainsEveryEntryAtItsDefault)
{
    juce::ValueTree state ("PARAMS_V2");
    reconcileOeqLaneParams (state);

    // 448 is 56 EQ values on each of 8 lanes, and 32 is one EQ destination for each route. The
    // spot checks below touch the first and last lane and the last route.
    EXPECT_EQ (state.getNumChildren(), 448 + 32);
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_0_oeq_b1_type"), 2.0);
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_0_oeq_b1_freq"), 80.0);
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_0_oeq_b6_on"), 0.0);
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_7_oeq_b5_freq"), 8000.0);
    EXPECT_DOUBLE_EQ (valueOf (state, "MOD32_OEQ_DST"), 0.0);
}

TEST (OeqLaneState, IllegalEntriesTakeTheModuleStateOrTheDefault)
{
    struct Case
    {
        const char* id;
        juce::var stored;
        std::initializer_list<std::pair<const char*, double>> saved;
        double expected;
    };

    // The order of preference is the stored entry, then the ModuleState, then the table default.
    // For b2_freq, 25000 is illegal, so 600 is taken; when the ModuleState holds 30000, that is
    // illegal too and the default 250 is left. A type within a tiny distance of a whole number
    // counts as legal: 2.0000004 stays although the ModuleState says 1, while 2.3 does not.
    const Case cases[] = {
        { "vavavovuz_3_oeq_b2_freq", 25000.0, { { "OEQ_B2_FREQ", 600.0 } }, 600.0 },
        { "vavavovuz_3_oeq_b2_freq", 25000.0, { { "OEQ_B2_FREQ", 30000.0 } }, 250.0 },
        { "vavavovuz_3_oeq_b4_type", 2.0000004, { { "OEQ_B4_TYPE", 1.0 } }, 2.0000004 },
        { "vavavovuz_3_oeq_b4_type", 2.3, { { "OEQ_B4_TYPE", 1.0 } }, 1.0 },
        { "vavavovuz_3_oeq_b4_type", 2.3, {}, 4.0 },
        { "vavavovuz_3_oeq_b4_on", std::numeric_limits<double>::quiet_NaN(), { { "OEQ_B4_ON", 0.0 } }, 0.0 },
        { "vavavovuz_3_oeq_output", "6", {}, 6.0 },
    };

    for (const auto& c : cases)
    {
        auto state = stateWithEq (3, c.saved);
        state.appendChild (param (c.id, c.stored), nullptr);
        reconcileOeqLaneParams (state);
        // The tolerance is far smaller than the 4e-7 between 2.0000004 and 2, so the case also
        // shows that a legal entry keeps its exact value and is not rounded.
        EXPECT_NEAR (valueOf (state, c.id), c.expected, 1e-9) << c.id << " " << c.stored.toString();
    }
}

TEST (OeqLaneState, AnAmbiguousLaneHasNoModuleState)
{
    // Two Slots share lane 4, so the saved gain of 7 cannot be tied to one of them; the lookup
    // finds nothing and the entry falls to the default 0.
    auto twoSlots = stateWithEq (4, { { "OEQ_B1_GAIN", 7.0 } }, 2);
    EXPECT_FALSE (findOeqModuleStateForLane (twoSlots, 4).isValid());
    reconcileOeqLaneParams (twoSlots);
    EXPECT_DOUBLE_EQ (valueOf (twoSlots, "vavavovuz_4_oeq_b1_gain"), 0.0);

    const auto noId = stateWithEq (2, {}, 1, "");
    EXPECT_FALSE (findOeqModuleStateForLane (noId, 2).isValid());

    // The counterpart that must succeed: one Slot with an instance id that its ModuleState shares.
    // The lookup goes by lane, so asking for lane 3 finds nothing.
    const auto good = stateWithEq (2, {});
    EXPECT_TRUE (findOeqModuleStateForLane (good, 2).isValid());
    EXPECT_FALSE (findOeqModuleStateForLane (good, 3).isValid());
}

TEST (OeqLaneState, AValueStandingAsAPropertyGainsItsEntry)
{
    juce::ValueTree state ("PARAMS_V2");
    state.setProperty ("vavavovuz_0_oeq_output", 6, nullptr);
    state.appendChild (param ("vavavovuz_1_oeq_output", 99.0), nullptr);
    state.setProperty ("vavavovuz_1_oeq_output", 3, nullptr);

    reconcileOeqLaneParams (state);

    // The new entry takes the property's 6, and the property itself stays in place.
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_0_oeq_output"), 6.0);
    EXPECT_EQ ((int) state["vavavovuz_0_oeq_output"], 6);
    // A legal property wins the read, and an existing entry is never rewritten on that path.
    EXPECT_DOUBLE_EQ (valueOf (state, "vavavovuz_1_oeq_output"), 99.0);
}

TEST (OeqLaneState, RouteDestinationsBecomeWholeNumbersInRange)
{
    // An illegal destination becomes 0 and is neither clamped nor rounded: 31 does not turn into
    // 30, nor 7.5 into 7 or 8.
    const std::pair<juce::var, double> cases[] = { { 31, 0.0 }, { -1, 0.0 }, { 12, 12.0 }, { "abc", 0.0 }, { 7.5, 0.0 } };

    for (const auto& [stored, expected] : cases)
    {
        juce::ValueTree state ("PARAMS_V2");
        state.appendChild (param ("MOD7_OEQ_DST", stored), nullptr);
        reconcileOeqLaneParams (state);
        EXPECT_DOUBLE_EQ (valueOf (state, "MOD7_OEQ_DST"), expected) << stored.toString();
    }

    // A route value that stands only as a property on the state also gains its entry, as the lane
    // values do.
    juce::ValueTree state ("PARAMS_V2");
    state.setProperty ("MOD9_OEQ_DST", 5, nullptr);
    reconcileOeqLaneParams (state);
    EXPECT_DOUBLE_EQ (valueOf (state, "MOD9_OEQ_DST"), 5.0);
}
