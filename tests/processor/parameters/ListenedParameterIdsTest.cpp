// The listened ids: exactly the layout's parameters minus the 153 that the
// processor reads only through its snapshot and timer.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "processor/parameters/ListenedParameterIds.h"

#include <set>

using namespace OMBRIX::Processor;

using namespace ParameterLayoutExpectations;

namespace
{
// Builds the expected exclusions by hand, independently of the code under test. The parts add up
// to 21 single ids, 20 oscillator ids, 80 arpeggiator step ids and 32 tap ids, 153 in all.
std::set<juce::String> notListened()
{
    std::set<juce::String> ids { "OSC1_MUTATE_MODE", "OSC2_MUTATE_MODE",
                                 "VOICES", "MASTER_LEVEL", "ADVANCED_VISUALIZATION", "VISUALIZATION_MODE",
                                 "DELTA_WAVE", "DELTA_RATIO", "DELTA_FEEDBACK", "DELTA_LEVEL", "DELTA_AMOUNT",
                                 "FM_ALGO", "FM_DEPTH_A_B", "FM_DEPTH_D_A", "FM_DEPTH_D_B", "FM_DEPTH_B_A",
                                 "SYNC_MODE", "SYNC_AMOUNT", "DELAY_RHYTHM", "DELAY_SPREAD", "DELAY_CHARACTER" };

    for (const auto* osc : { "OSC1_", "OSC2_" })
    {
        // The mutate amount is left out of these suffixes on purpose of the split: it stays
        // listened to, though the mutate mode and the SMF settings beside it do not.
        for (const auto* suffix : { "MUTATE_SMF_DENSITY", "MUTATE_SMF_DECAY", "MUTATE_SMF_GAIN",
                                    "DNAFLUX_ENABLE", "DNAFLUX_MODE", "DNAFLUX_AMOUNT", "DNAFLUX_SOURCE_FORGE",
                                    "DNAFLUX_SMF_DENSITY", "DNAFLUX_SMF_DECAY", "DNAFLUX_SMF_GAIN" })
            ids.insert (juce::String (osc) + suffix);
    }

    // Arpeggiator steps count from 0 to 15, whereas the delay taps below count from 1 to 8.
    for (int i = 0; i < 16; ++i)
        for (const auto* lane : { "arpStepProb_", "arpStepRatchet_", "arpStepPitch_", "arpStepHTiming_", "arpStepHVel_" })
            ids.insert (lane + juce::String (i));

    for (int tap = 1; tap <= 8; ++tap)
        for (const auto* prefix : { "DELAY_TAP_TIME_", "DELAY_TAP_LEVEL_", "DELAY_TAP_PAN_", "DELAY_TAP_FB_" })
            ids.insert (prefix + juce::String (tap));

    return ids;
}
} // namespace

// Shows that the listened and excluded ids split the layout into two parts: no id twice, none
// unknown, none in both, and no parameter left over.
TEST (ListenedParameterIds, AreTheLayoutMinusTheUnlistenedOnes)
{
    const auto listened = buildListenedParameterIds();
    const auto excluded = notListened();
    // A set drops duplicates, so a size of 153 also shows that no id was entered twice above.
    ASSERT_EQ (excluded.size(), 153u);

    // With the 153 exclusions this makes 2219 ids. A parameter added to the layout changes one of
    // the two counts.
    EXPECT_EQ (listened.size(), 2066);

    std::set<juce::String> unique;

    for (const auto& id : listened)
    {
        // insert reports false in second when the id is already there, which is how a repeated
        // entry shows up.
        EXPECT_TRUE (unique.insert (id).second) << "listed twice: " << id;
        EXPECT_NE (find (id), nullptr) << "not in the layout: " << id;
        EXPECT_EQ (excluded.count (id), 0u) << "must not be listened to: " << id;
    }

    // together with the excluded ids the list covers every parameter
    for (const auto& parameter : layout())
    {
        const auto id = parameter->getParameterID();
        // This direction catches a new parameter in neither group, and a misspelt exclusion too,
        // since the real id would then be uncovered.
        EXPECT_TRUE (unique.count (id) == 1 || excluded.count (id) == 1) << id;
    }
}

// Names members near the dividing line, so a failure points to a family: lane tap feedback is
// listened to and global tap feedback is not, DELAY_MIX is and DELAY_RHYTHM is not.
TEST (ListenedParameterIds, SampleMembership)
{
    const auto listened = buildListenedParameterIds();

    for (const auto* id : { "OSC1_MUTATE_AMOUNT", "OSC2_MUTATE_AMOUNT", "MOD7_SRC", "vavavovuz_3_reverb_mix",
                            "vavavovuz_0_delay_tap_feedback_8", "vavavovuz_7_dyn_quality", "DELAY_TIME", "DELAY_MIX",
                            "osc1_forge_mode", "ARP_GATE_16", "MOD32_GRAIN_DST", "vavavovuz_7_oeq_output",
                            "MOD1_OEQ_DST", "FL_B_P24", "MOD32_FL_DST", "LFO1_BIPOLAR" })
        EXPECT_TRUE (listened.contains (id)) << id;

    for (const auto* id : { "MASTER_LEVEL", "DELTA_RATIO", "OSC1_DNAFLUX_ENABLE", "DELAY_TAP_FB_1", "arpStepHVel_15" })
        EXPECT_FALSE (listened.contains (id)) << id;
}

TEST (ListenedParameterIds, EveryCallBuildsTheSameList)
{
    // StringArray equality compares order as well as content, so both calls must list the ids in
    // the same sequence.
    EXPECT_EQ (buildListenedParameterIds(), buildListenedParameterIds());
}
