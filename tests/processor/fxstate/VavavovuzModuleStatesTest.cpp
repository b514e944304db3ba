// Capturing module states from the engine's chain and rebuilding the chain
// from the state: order, lanes, bypass, active instances and saved values.
#include <gtest/gtest.h>

#include "processor/fx/FxParameterAccess.h"
#include "processor/fx/VavavovuzState.h"
#include "processor/fxstate/FxStateTestHost.h"

using namespace Vavavovuz;
using OMBRIX::Testing::FxStateTestHost;

namespace
{
// Builds a fresh Slot on each call, since a tree node can have only one parent. The type and
// bypass are vars so that a test can store them as text.
juce::ValueTree slot (const juce::var& type, int lane, const juce::var& bypass = {})
{
    juce::ValueTree node ("Slot");
    node.setProperty ("type", type, nullptr);
    node.setProperty ("namespaceLane", lane, nullptr);

    // A void bypass leaves the property out altogether, which is a different input from a stored
    // false.
    if (! bypass.isVoid())
        node.setProperty ("bypass", bypass, nullptr);

    return node;
}

// Looks the child up anew each time. A capture puts a new tree in the state, so a handle taken
// before a capture or rebuild may no longer belong to it. The result is invalid when the state has
// no such child.
juce::ValueTree moduleStates (FxStateTestHost& host)
{
    return host.parameters.state.getChildWithName ("VavavovuzModuleStates");
}

void setChain (FxStateTestHost& host, std::initializer_list<juce::ValueTree> slots)
{
    juce::ValueTree chain ("VavavovuzChain");

    for (const auto& s : slots)
        chain.appendChild (s, nullptr);

    replaceChildOfType (host.parameters.state, chain);
}
} // namespace

TEST (VavavovuzModuleStates, CaptureOfAnEmptyChainWritesOnlyTheOrdinals)
{
    FxStateTestHost host;
    // The old states tree goes in before "Other", so finding the captured one last shows that it
    // was taken out and appended again, not filled in where it stood.
    host.parameters.state.appendChild (juce::ValueTree ("VavavovuzModuleStates"), nullptr);
    host.parameters.state.appendChild (juce::ValueTree ("Other"), nullptr);

    captureModuleStates (host.context());

    const auto captured = moduleStates (host);
    EXPECT_EQ (host.parameters.state.getChild (host.parameters.state.getNumChildren() - 1), captured);
    EXPECT_EQ ((int) captured["version"], 1);
    EXPECT_EQ (captured.getNumChildren(), 0);
    // The version and eleven active ordinals, which are written even for types that have no
    // module; -1 marks such a type.
    EXPECT_EQ (captured.getNumProperties(), 12);
    EXPECT_EQ ((int) captured["activeOrdinal_OmbrixEQ"], -1);

    // No engine: nothing is written.
    auto before = host.parameters.state.createCopy();
    captureModuleStates ({ host.parameters, nullptr });
    rebuildFxChainFromState ({ host.parameters, nullptr });
    EXPECT_TRUE (host.parameters.state.isEquivalentTo (before));
}

TEST (VavavovuzModuleStates, CaptureWritesLaneValuesAndActiveOrdinals)
{
    FxStateTestHost host;
    auto& engine = host.engine;
    // An ordinal counts modules of one type, not places in the chain. The two Delays have ordinals
    // 0 and 1, and the Reverb at index 2 has ordinal 0.
    engine.addModuleAt (0, "Delay", 2);
    const auto second = engine.addModuleAt (1, "Delay", 5);
    engine.addModuleAt (2, "Reverb", 0);
    engine.setActiveModule ("Delay", second);
    engine.setActiveModule ("Reverb", {});
    // The value is set on lane 5, where the second Delay sits. Capture reads it from there and
    // files it under the lane-free name DELAY_TIME in that module's state.
    setParameterPlainValue (host.parameters, "vavavovuz_5_delay_time", 321.0f);

    captureModuleStates (host.context());

    const auto captured = moduleStates (host);
    ASSERT_EQ (captured.getNumChildren(), 3);
    EXPECT_EQ (captured.getChild (1)["id"].toString(), second);
    EXPECT_NEAR ((double) captured.getChild (1)["DELAY_TIME"], 321.0, 1e-3);
    EXPECT_EQ ((int) captured["activeOrdinal_Delay"], 1);
    EXPECT_EQ ((int) captured["activeOrdinal_Chorus"], -1);
    EXPECT_EQ ((int) captured["activeOrdinal_Reverb"], 0); // a cleared choice counts as the first
}

TEST (VavavovuzModuleStates, AnEqCaptureKeepsItsExtraPropertiesAndItsInstanceId)
{
    FxStateTestHost host;
    setChain (host, { slot ("OmbrixEQ", 4) });
    // A tree handle shares its node, so setting the property on this temporary changes the Slot
    // inside the state. The id has to equal the one in the previous ModuleState, as do type and
    // lane, for the two to belong together.
    host.parameters.state.getChildWithName ("VavavovuzChain").getChild (0).setProperty ("oeqInstanceId", "abc", nullptr);
    juce::ValueTree states ("VavavovuzModuleStates");
    juce::ValueTree previous ("ModuleState");
    previous.setProperty ("type", "OmbrixEQ", nullptr);
    previous.setProperty ("namespaceLane", 4, nullptr);
    previous.setProperty ("oeqInstanceId", "abc", nullptr);
    previous.setProperty ("panelNote", "kept", nullptr);
    states.appendChild (previous, nullptr);
    replaceChildOfType (host.parameters.state, states);

    host.engine.addModuleAt (0, "OmbrixEQ", 4);
    setParameterPlainValue (host.parameters, "vavavovuz_4_oeq_b2_gain", -6.5f);
    captureModuleStates (host.context());

    const auto eq = moduleStates (host).getChild (0);
    EXPECT_EQ (eq["panelNote"].toString(), "kept");
    EXPECT_EQ (eq["oeqInstanceId"].toString(), "abc");
    EXPECT_EQ ((int) eq["namespaceLane"], 4);
    EXPECT_NEAR ((double) eq["OEQ_B2_GAIN"], -6.5, 1e-6);
    // The five are id, type, namespaceLane, oeqInstanceId and the carried-over panelNote; the 56
    // are the lane's EQ values.
    EXPECT_EQ (eq.getNumProperties(), 5 + 56);
}

TEST (VavavovuzModuleStates, RebuildFollowsTheChainTree)
{
    FxStateTestHost host;
    host.engine.addModuleAt (0, "Prism", 7);

    // Ten Slots, an unknown type, a text bypass, a clashing and a missing lane.
    setChain (host, { slot ("Distortion", 3, "1"), slot ("Vocoder", 1), slot ("Delay", 3, "true"), slot ("Reverb", -1),
                      slot ("Chorus", 4), slot ("Phaser", 5), slot ("Parallax", 6), slot ("Fracture", 7),
                      slot ("Prism", 1), slot ("Dynamics", 2), slot ("EQ", 0) });
    auto chain = host.parameters.state.getChildWithName ("VavavovuzChain");
    // A child that is not a Slot must be passed over without using up a place.
    chain.addChild (juce::ValueTree ("Note"), 1, nullptr);

    rebuildFxChainFromState (host.context());

    auto& engine = host.engine;
    ASSERT_EQ (engine.getNumModules(), 8);
    const char* types[] = { "Distortion", "Delay", "Reverb", "Chorus", "Phaser", "Parallax", "Fracture", "Prism" };
    // Lanes are given out in chain order, and a taken or missing one is replaced by the lowest
    // free lane. Delay asks for 3, which Distortion holds, and gets 0; Reverb has none and gets 1;
    // Prism then asks for 1 and gets 2, the last one free. Vocoder is skipped as unknown and
    // claims no lane. With eight modules placed, Dynamics and EQ are left out.
    const int lanes[] = { 3, 0, 1, 4, 5, 6, 7, 2 };

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (engine.getSlot (i).type, types[i]) << i;
        EXPECT_EQ (engine.getSlot (i).lane, lanes[i]) << i;
    }

    EXPECT_TRUE (engine.getSlot (0).bypassed);
    EXPECT_FALSE (engine.getSlot (1).bypassed); // "true" reads as 0
    EXPECT_FALSE (engine.getSlot (2).bypassed);
    EXPECT_EQ (engine.indexOfModule ("Prism_0"), -1); // the old module went
}

TEST (VavavovuzModuleStates, RebuildWithoutAChainAddsTheLegacyChainButNoChainTree)
{
    FxStateTestHost host;
    rebuildFxChainFromState (host.context());

    // Without a chain tree the engine gets six default modules, the last a Phaser on lane 5. The
    // state is not given a chain to match.
    ASSERT_EQ (host.engine.getNumModules(), 6);
    EXPECT_EQ (host.engine.getSlot (5).type, "Phaser");
    EXPECT_EQ (host.engine.getSlot (5).lane, 5);
    EXPECT_FALSE (host.parameters.state.getChildWithName ("VavavovuzChain").isValid());
    EXPECT_FALSE (moduleStates (host).isValid()); // nothing to restore, so nothing captured
    EXPECT_EQ (host.engine.getActiveModuleId ("Delay"), host.engine.getSlot (2).id);
}

TEST (VavavovuzModuleStates, SavedValuesReachTheLanesOnlyWhenTheLoadedStateHadNone)
{
    // Both runs use the same chain and saved states; only the flag on the loaded state differs.
    // When the state already brought lane values, those must win over the saved module values.
    for (const auto hadLaneParams : { false, true })
    {
        FxStateTestHost host;
        setChain (host, { slot ("Delay", 2), slot ("Delay", 6), slot ("OmbrixEQ", 4) });
        juce::ValueTree states ("VavavovuzModuleStates");
        states.setProperty ("activeOrdinal_Delay", 1, nullptr);

        juce::ValueTree byPosition ("ModuleState"); // another id, same type at the same position
        byPosition.setProperty ("id", "Delay_77", nullptr);
        byPosition.setProperty ("type", "Delay", nullptr);
        byPosition.setProperty ("DELAY_TIME", 900.0, nullptr);
        juce::ValueTree wrongType ("ModuleState");
        wrongType.setProperty ("id", "Reverb_9", nullptr);
        wrongType.setProperty ("type", "Reverb", nullptr);
        juce::ValueTree eq ("ModuleState");
        eq.setProperty ("type", "OmbrixEQ", nullptr);
        eq.setProperty ("OEQ_B2_GAIN", 3.5, nullptr);
        juce::ValueTree byId ("ModuleState");
        byId.setProperty ("id", "Delay_1", nullptr);
        byId.setProperty ("type", "Delay", nullptr);
        byId.setProperty ("DELAY_TIME", 40.0, nullptr);

        // A module looks for its state by id first, then at its own position if the type there
        // agrees. Delay_0 finds no id and takes position 0, giving 900. Delay_1 has a Reverb at
        // position 1 but its id at position 3, giving 40. The EQ takes position 2, giving 3.5.
        for (auto* s : { &byPosition, &wrongType, &eq, &byId })
            states.appendChild (*s, nullptr);

        replaceChildOfType (host.parameters.state, states);
        host.parameters.state.setProperty ("__r22_loaded_had_lane_params", hadLaneParams, nullptr);

        rebuildFxChainFromState (host.context());

        // The new modules are Delay_0, Delay_1, OmbrixEQ_2: the second Delay finds its state by id.
        ASSERT_EQ (host.engine.getSlot (1).id, juce::String ("Delay_1"));
        const auto written = ! hadLaneParams;
        // Comparing the match with the flag tests both directions: the saved number must arrive in
        // one run and must not appear in the other.
        EXPECT_EQ (host.plain ("vavavovuz_2_delay_time") == 900.0f, written);
        EXPECT_EQ (host.plain ("vavavovuz_6_delay_time") == 40.0f, written);
        EXPECT_EQ (host.plain ("vavavovuz_4_oeq_b2_gain") == 3.5f, written);
        // The host counts calls of the context's callback. It runs once for the whole restore, not
        // once per module, and not at all when nothing is written.
        EXPECT_EQ (host.snapshots, written ? 1 : 0);

        // The active ordinal is applied in both runs, since it does not depend on the lane values.
        EXPECT_EQ (host.engine.getActiveModuleId ("Delay"), juce::String ("Delay_1"));
        EXPECT_EQ ((int) moduleStates (host)["activeOrdinal_Delay"], 1);
        EXPECT_EQ (moduleStates (host).getNumChildren(), 3); // recaptured from the rebuilt chain
    }
}

TEST (VavavovuzModuleStates, AnActiveOrdinalThatNamesNoModuleMakesTheFirstActive)
{
    FxStateTestHost host;
    setChain (host, { slot ("Delay", 0), slot ("Delay", 1) });
    juce::ValueTree states ("VavavovuzModuleStates");
    // Two Delays have ordinals 0 and 1, so 3 names neither. The first becomes active, and the
    // capture that follows the rebuild stores 0 in place of the 3.
    states.setProperty ("activeOrdinal_Delay", 3, nullptr);
    replaceChildOfType (host.parameters.state, states);

    rebuildFxChainFromState (host.context());

    EXPECT_EQ (host.engine.getActiveModuleId ("Delay"), host.engine.getSlot (0).id);
    EXPECT_EQ ((int) moduleStates (host)["activeOrdinal_Delay"], 0);
}

TEST (VavavovuzModuleStates, ActivatingAnInstanceWritesItsSavedValuesToTheGlobals)
{
    FxStateTestHost host;
    const auto first = host.engine.addModuleAt (0, "Delay", 0);
    const auto second = host.engine.addModuleAt (1, "Delay", 1);
    const auto eq = host.engine.addModuleAt (2, "OmbrixEQ", 2);
    // The lane value and the global differ, so the check after activation can tell which of them
    // was kept.
    setParameterPlainValue (host.parameters, "vavavovuz_1_delay_feedback", 0.75f);
    setParameterPlainValue (host.parameters, "DELAY_FEEDBACK", 0.1f);

    // With no instance id given, the first module of the type is chosen.
    activateModuleInstance (host.context(), {}, "Delay");
    EXPECT_EQ (host.engine.getActiveModuleId ("Delay"), first);

    activateModuleInstance (host.context(), second, "Delay");
    EXPECT_EQ (host.engine.getActiveModuleId ("Delay"), second);
    // The second Delay is on lane 1, so its 0.75 replaces the 0.1 in the global that all Delays
    // share.
    EXPECT_NEAR (host.plain ("DELAY_FEEDBACK"), 0.75f, 1e-6);

    // Activating the EQ must leave the globals of other types alone, so the Delay time is noted
    // before and compared after.
    const auto time = host.plain ("DELAY_TIME");
    activateModuleInstance (host.context(), eq, "OmbrixEQ");
    EXPECT_EQ (host.engine.getActiveModuleId ("OmbrixEQ"), eq);
    EXPECT_EQ (host.plain ("DELAY_TIME"), time);
}
