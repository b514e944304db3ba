// The legacy migration on the instrument's real layout: global values reach
// the lanes of the chain's modules, clashing lanes are resolved, the writes
// reach the saved tree without telling the host, and module states are
// written from lanes or globals.
#include <gtest/gtest.h>

#include "processor/fx/FxLegacyParameters.h"
#include "processor/fx/FxParameterAccess.h"
#include "processor/fxstate/FxStateTestHost.h"

using namespace Vavavovuz;
using OMBRIX::Testing::FxStateTestHost;

namespace
{
// A chain Slot with just a type and a lane. The lane may be a clashing or out-of-range one, since
// the node is stored as given.
juce::ValueTree slot (const char* type, int lane)
{
    juce::ValueTree node ("Slot");
    node.setProperty ("type", type, nullptr);
    node.setProperty ("namespaceLane", lane, nullptr);
    return node;
}

// The parameter keeps its default in the 0 to 1 range, so it is converted to plain units before it
// can be compared with host.plain. The id must exist in the layout, because the pointer is used
// unchecked.
float defaultOf (FxStateTestHost& host, const juce::String& id)
{
    auto* parameter = host.parameters.getParameter (id);
    return parameter->convertFrom0to1 (parameter->getDefaultValue());
}

// Counts the parameter changes announced to processor listeners, the channel through which a host
// hears of them.
struct HostSpy : juce::AudioProcessorListener
{
    void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override { ++changes; }
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    int changes = 0;
};
} // namespace

TEST (FxLegacyParameters, PlainWritesClampReachTheSavedTreeAndTellNobody)
{
    FxStateTestHost host;
    HostSpy spy;
    host.addListener (&spy);

    // Four writes: one above the range, one to an unknown id that must be ignored, one ordinary,
    // and one between two steps.
    setParameterPlainValue (host.parameters, "vavavovuz_2_delay_time", 99999.0f);
    setParameterPlainValue (host.parameters, "NO_SUCH_PARAMETER", 1.0f);
    setParameterPlainValue (host.parameters, "vavavovuz_4_oeq_b2_gain", 3.5f);
    setParameterPlainValue (host.parameters, "vavavovuz_1_delay_tap_feedback_2", 0.125f); // off its 0.01 grid

    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_2_delay_time"), 2000.0f);
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_4_oeq_b2_gain"), 3.5f);
    EXPECT_EQ (spy.changes, 0);
    const auto* snapped = host.parameters.getParameter ("vavavovuz_1_delay_tap_feedback_2");
    // The expected value is taken from the parameter itself, so the test does not depend on
    // whether 0.125 goes to 0.12 or 0.13. It demands that the plain value and the parameter agree
    // on the same step.
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_1_delay_tap_feedback_2"), snapped->convertFrom0to1 (snapped->getValue()));

    // What a save writes: the tree's stored value, which the parameter's own setter alone leaves stale.
    const auto saved = host.parameters.copyState();
    EXPECT_FLOAT_EQ ((float) saved.getChildWithProperty ("id", "vavavovuz_4_oeq_b2_gain")["value"], 3.5f);
    // The clamped 2000 is what gets saved, not the 99999 that was asked for.
    EXPECT_FLOAT_EQ ((float) saved.getChildWithProperty ("id", "vavavovuz_2_delay_time")["value"], 2000.0f);
    // The listener is held by pointer and the spy is destroyed before the host, so it has to be
    // taken off first.
    host.removeListener (&spy);

    // Writing to the raw atomic goes round the parameter's own snapping, which is how a fractional
    // 2.7 can get in. The integer read cuts it to 2 and does not round it to 3.
    host.parameters.getRawParameterValue ("vavavovuz_0_dist_algo")->store (2.7f);
    EXPECT_EQ (readIntParameterOr (host.parameters, "vavavovuz_0_dist_algo", -4), 2);
    // The fallback comes back untouched, even a negative one.
    EXPECT_EQ (readIntParameterOr (host.parameters, "NO_SUCH_PARAMETER", -4), -4);
    EXPECT_FLOAT_EQ (readParameterOr (host.parameters, "NO_SUCH_PARAMETER", 0.25f), 0.25f);
}

TEST (FxLegacyParameters, TreeIdSearch)
{
    // The id sits two levels down, so a search of the direct children alone would miss it.
    juce::ValueTree root ("R"), child ("C"), grandchild ("PARAM");
    grandchild.setProperty ("id", "vavavovuz_3_reverb_size", nullptr);
    child.appendChild (grandchild, nullptr);
    root.appendChild (child, nullptr);

    EXPECT_TRUE (treeContainsParamId (root, "vavavovuz_3_reverb_size"));
    EXPECT_FALSE (treeContainsParamId (root, "vavavovuz_4_reverb_size"));
    EXPECT_FALSE (treeContainsParamId (juce::ValueTree(), "vavavovuz_3_reverb_size"));
    // A node without an id property reads as an empty string, so an empty id has to be refused
    // before it is compared, or this root would match.
    EXPECT_FALSE (treeContainsParamId (juce::ValueTree ("R"), ""));
}

TEST (FxLegacyParameters, AStateWithoutAChainGetsTheSixModuleLegacyChain)
{
    FxStateTestHost host;
    // Three globals that should be copied, then two lane values outside the six modules: one that
    // the migration resets and one that it leaves alone.
    setParameterPlainValue (host.parameters, "DELAY_TIME", 640.0f);
    setParameterPlainValue (host.parameters, "DELAY_TAP_TIME_3", 1.75f);
    setParameterPlainValue (host.parameters, "REVERB_SIZE", 0.9f);
    setParameterPlainValue (host.parameters, "vavavovuz_6_dist_drive", 12.0f);
    setParameterPlainValue (host.parameters, "vavavovuz_7_oeq_b1_gain", 5.0f);

    installLegacyFxChain (host.parameters);

    const auto chain = host.parameters.state.getChildWithName ("VavavovuzChain");
    // Fatal, because the loop below reads six children.
    ASSERT_EQ (chain.getNumChildren(), 6);
    const char* types[] = { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser" };

    for (int i = 0; i < 6; ++i)
    {
        EXPECT_EQ (chain.getChild (i)["type"].toString(), types[i]);
        // The position in the chain is also the lane, which is why the Delay globals are looked
        // for in lane 2 and the Reverb ones in lane 3.
        EXPECT_EQ ((int) chain.getChild (i)["namespaceLane"], i);
        EXPECT_EQ ((int) chain.getChild (i)["bypass"], 0);
        EXPECT_TRUE (chain.getChild (i)["id"].toString().isEmpty());
    }

    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_2_delay_time"), 640.0f);
    // The value crosses the renamed tap id, from DELAY_TAP_TIME_3 to delay_tap_time_mult_3.
    EXPECT_NEAR (host.plain ("vavavovuz_2_delay_tap_time_mult_3"), 1.75f, 0.01f);
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_3_reverb_size"), 0.9f);

    // Lanes 6 and 7 start over at their defaults; the EQ lanes are neither reset nor seeded.
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_6_dist_drive"), defaultOf (host, "vavavovuz_6_dist_drive"));
    // The distortion value in lane 6 was reset, yet this one survives. EQ values have no globals
    // to be restored from.
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_7_oeq_b1_gain"), 5.0f);
}

TEST (FxLegacyParameters, SeedingGivesClashingAndOutOfRangeSlotsTheLowestFreeLane)
{
    FxStateTestHost host;
    setParameterPlainValue (host.parameters, "DELAY_TIME", 480.0f);
    setParameterPlainValue (host.parameters, "REVERB_SIZE", 0.8f);
    setParameterPlainValue (host.parameters, "CHORUS_RATE", 2.5f);

    // The Delay keeps lane 1. The Reverb clashes with it and gets 0, the lowest free lane. The
    // Note is not a Slot and takes no lane. The Chorus asks for 12, finds 0 and 1 taken, and gets
    // 2.
    juce::ValueTree chain ("VavavovuzChain");
    chain.appendChild (slot ("Delay", 1), nullptr);
    chain.appendChild (slot ("Reverb", 1), nullptr);
    chain.appendChild (juce::ValueTree ("Note"), nullptr);
    chain.appendChild (slot ("Chorus", 12), nullptr);
    host.parameters.state.appendChild (chain, nullptr);

    seedLaneParamsFromLegacy (host.parameters);

    // The local handle and the state share one node, so lanes rewritten by the seeding can be read
    // here without fetching the chain again.
    EXPECT_EQ ((int) chain.getChild (0)["namespaceLane"], 1);
    EXPECT_EQ ((int) chain.getChild (1)["namespaceLane"], 0);
    EXPECT_EQ ((int) chain.getChild (3)["namespaceLane"], 2);
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_1_delay_time"), 480.0f);
    // The globals follow the lane that was finally given, not the stored one: the Reverb values
    // land in lane 0.
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_0_reverb_size"), 0.8f);
    EXPECT_FLOAT_EQ (host.plain ("vavavovuz_2_chorus_rate"), 2.5f);
    // The Note is still there, so seeding changes lanes but drops no children.
    EXPECT_EQ (chain.getNumChildren(), 4);
}

TEST (FxLegacyParameters, SeedingFallsBackToTheLegacyLanesOnlyWhenNothingWasSeeded)
{
    {
        // An empty chain: lanes 0..5 take the globals, the chain stays empty.
        FxStateTestHost host;
        setParameterPlainValue (host.parameters, "DELAY_TIME", 700.0f);
        host.parameters.state.appendChild (juce::ValueTree ("VavavovuzChain"), nullptr);

        seedLaneParamsFromLegacy (host.parameters);

        // Lane 2 is where the Delay stands in the six-module legacy chain, so its value arrives
        // there without any Slot.
        EXPECT_FLOAT_EQ (host.plain ("vavavovuz_2_delay_time"), 700.0f);
        EXPECT_EQ (host.parameters.state.getChildWithName ("VavavovuzChain").getNumChildren(), 0);
    }
    {
        // Only a Dynamics Slot: it has no globals, so its lane keeps its defaults, and lanes 0..5 are not seeded.
        FxStateTestHost host;
        // Both values differ from what the test expects at the end: 700 would show up in lane 2 if
        // the fallback ran, and 9 would remain in lane 3 if that lane were not reset.
        setParameterPlainValue (host.parameters, "DELAY_TIME", 700.0f);
        setParameterPlainValue (host.parameters, "vavavovuz_3_dyn_drive", 9.0f);
        juce::ValueTree chain ("VavavovuzChain");
        chain.appendChild (slot ("Dynamics", 3), nullptr);
        host.parameters.state.appendChild (chain, nullptr);

        seedLaneParamsFromLegacy (host.parameters);

        EXPECT_FLOAT_EQ (host.plain ("vavavovuz_3_dyn_drive"), defaultOf (host, "vavavovuz_3_dyn_drive"));
        // One Slot was handled, even though it had no globals to copy, and that is enough to keep
        // the legacy fallback from running.
        EXPECT_FLOAT_EQ (host.plain ("vavavovuz_2_delay_time"), defaultOf (host, "vavavovuz_2_delay_time"));
    }
}

TEST (FxLegacyParameters, ModuleStateValuesComeFromTheLaneOrFromTheGlobals)
{
    FxStateTestHost host;
    setParameterPlainValue (host.parameters, "vavavovuz_2_delay_tap_feedback_8", 0.25f);
    setParameterPlainValue (host.parameters, "REVERB_SIZE", 0.3f);

    juce::ValueTree delay ("ModuleState");
    writeModuleStateValues (host.parameters, "Delay", 2, delay);
    // The 44 Delay values plus the type property.
    EXPECT_EQ (delay.getNumProperties(), 45);
    EXPECT_EQ (delay["type"].toString(), "Delay");
    // The value is read from lane 2 but stored under the global id, so a module state does not
    // depend on the lane it was taken from.
    EXPECT_NEAR ((double) delay["DELAY_TAP_FB_8"], 0.25, 1e-6);

    juce::ValueTree dynamics ("ModuleState");
    writeModuleStateValues (host.parameters, "Dynamics", -1, dynamics);
    // A lane of -1 selects the globals, and Dynamics has none in the layout, so nothing but the
    // type is written.
    EXPECT_EQ (dynamics.getNumProperties(), 1);

    juce::ValueTree reverb ("ModuleState");
    writeModuleStateValues (host.parameters, "Reverb", -1, reverb);
    // The 11 Reverb values plus the type. Index 1 holds the first id of the stored order, which
    // leaves index 0 for the type.
    EXPECT_EQ (reverb.getNumProperties(), 12);
    EXPECT_NEAR ((double) reverb["REVERB_SIZE"], 0.3, 1e-6);
    EXPECT_EQ (reverb.getPropertyName (1).toString(), "REVERB_SIZE");
    EXPECT_EQ (reverb.getPropertyName (2).toString(), "REVERB_TONE");
}
