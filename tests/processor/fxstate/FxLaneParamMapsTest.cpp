// The naming model between the global FX ids and the lane parameters: the
// ids it builds exist in the layout, and its edge cases give empty ids.
#include <gtest/gtest.h>

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/FxModuleTypes.h"
#include "processor/fxstate/FxStateTestHost.h"

using namespace Vavavovuz;

TEST (FxLaneParamMaps, IdBuilders)
{
    // A refusal is an empty string, not an error: lanes 8 and -1, a type in the wrong case, an
    // empty suffix, or a global id that belongs to another type, such as DIST_DRIVE asked of
    // Reverb. The tap ids show why a lane id cannot be had by lowercasing the global one: TIME
    // becomes time_mult and FB becomes feedback.
    const std::pair<juce::String, juce::String> cases[] = {
        { makeLaneParamId (0, "Distortion", "drive"), "vavavovuz_0_dist_drive" },
        { makeLaneParamId (8, "Distortion", "drive"), "" },
        { makeLaneParamId (-1, "Distortion", "drive"), "" },
        { makeLaneParamId (0, "distortion", "drive"), "" },
        { makeLaneParamId (0, "Distortion", ""), "" },
        { makeOeqLaneParamId (7, "b6_dyn_amt"), "vavavovuz_7_oeq_b6_dyn_amt" },
        { makeOeqLaneParamId (8, "b6_dyn_amt"), "" },
        { laneParamIdForGlobal (2, "Delay", "DELAY_TAP_TIME_3"), "vavavovuz_2_delay_tap_time_mult_3" },
        { laneParamIdForGlobal (0, "Delay", "DELAY_TAP_FB_8"), "vavavovuz_0_delay_tap_feedback_8" },
        { laneParamIdForGlobal (4, "Delay", "DELAY_TAP_PAN_2"), "vavavovuz_4_delay_tap_pan_2" },
        { laneParamIdForGlobal (1, "Chorus", "CHORUS_CENTRE_DELAY"), "vavavovuz_1_chorus_centre_delay" },
        { laneParamIdForGlobal (3, "Dynamics", "DYN_SC_HPF"), "vavavovuz_3_dyn_sc_hpf" },
        { laneParamIdForGlobal (1, "Reverb", "DIST_DRIVE"), "" },
        { fxModuleShortName ("Dynamics"), "dyn" },
        { fxModuleShortName ("Vocoder"), "" },
    };

    for (const auto& [built, expected] : cases)
        EXPECT_EQ (built, expected);
}

TEST (FxLaneParamMaps, EveryMappedLaneIdIsALayoutParameterAndEveryGlobalIdOfNineTypesToo)
{
    OMBRIX::Testing::FxStateTestHost host;
    // Expected entries per type. Delay has 12 plus 4 for each of 8 taps, which is 44; OmbrixEQ has
    // 9 for each of 6 bands plus mode and output, which is 56. A parameter added to a map has to
    // be counted here and in the total below.
    const std::pair<const char*, int> sizes[] = { { "Distortion", 7 }, { "EQ", 5 }, { "Delay", 44 }, { "Reverb", 11 }, { "Chorus", 5 }, { "Phaser", 5 }, { "Parallax", 9 }, { "Fracture", 11 }, { "Prism", 8 }, { "Dynamics", 24 }, { "OmbrixEQ", 56 } };
    auto total = 0;

    for (const auto& [type, size] : sizes)
    {
        ASSERT_EQ ((int) fxModuleParameterMap (type).size(), size) << type;

        for (int lane = 0; lane < 8; ++lane)
        {
            const auto laneIds = listLaneParamIds (type, lane);
            // Fatal on purpose: a list of the wrong length would make the checks of single ids
            // below misleading.
            ASSERT_EQ (laneIds.size(), size);

            for (const auto& id : laneIds)
                EXPECT_NE (host.parameters.getParameter (id), nullptr) << id;

            total += laneIds.size();
        }

        // The maps of Dynamics and OmbrixEQ name global ids that the layout does not have. The
        // comparison works both ways, so a global parameter that appeared for either type would
        // fail as well.
        const auto hasGlobals = juce::String (type) != "Dynamics" && juce::String (type) != "OmbrixEQ";

        for (const auto& pair : fxModuleParameterMap (type))
            EXPECT_EQ (host.parameters.getParameter (pair.globalId) != nullptr, hasGlobals) << pair.globalId;
    }

    // The sizes above add up to 185, and 185 times 8 lanes is 1480.
    EXPECT_EQ (total, 1480);
    EXPECT_TRUE (listLaneParamIds ("Delay", 9).isEmpty());
    EXPECT_TRUE (fxModuleParameterMap ("Vocoder").empty());

    const auto& oeq = fxModuleParameterMap ("OmbrixEQ");
    // The ends of the EQ map pin its order: band 1 type comes first and the output last, which
    // matches row 0 and the output row of the lane settings.
    EXPECT_EQ (oeq.front().globalId, "OEQ_B1_TYPE");
    EXPECT_EQ (oeq.front().suffix, "b1_type");
    EXPECT_EQ (oeq.back().globalId, "OEQ_OUTPUT");
    EXPECT_EQ (oeq.back().suffix, "output");
}

TEST (FxLaneParamMaps, GlobalIdListsKeepTheStoredOrder)
{
    // Order matters because module states write their values in it, so a reordered list would
    // change the property order of saved states.
    const auto reverb = globalParamIdsOfType ("Reverb");
    ASSERT_EQ (reverb.size(), 11);
    EXPECT_EQ (reverb[0], "REVERB_SIZE");
    EXPECT_EQ (reverb[1], "REVERB_TONE");
    EXPECT_EQ (reverb[2], "REVERB_PRE_DELAY");
    EXPECT_EQ (reverb[10], "REVERB_BYPASS");

    const auto delay = globalParamIdsOfType ("Delay");
    ASSERT_EQ (delay.size(), 44);
    // After 12 general ids come groups of four, one per tap, with the feedback last in its group:
    // tap 1 ends at 12 + 3 = 15 and tap 8 at 12 + 7 * 4 + 3 = 43.
    EXPECT_EQ (delay[12], "DELAY_TAP_TIME_1");
    EXPECT_EQ (delay[15], "DELAY_TAP_FB_1");
    EXPECT_EQ (delay[43], "DELAY_TAP_FB_8");

    // Empty although the OmbrixEQ map has 56 entries, whereas Dynamics below lists its 24 ids even
    // though the layout has no such parameters. A listed id is therefore no proof of a parameter.
    EXPECT_TRUE (globalParamIdsOfType ("OmbrixEQ").isEmpty());
    EXPECT_TRUE (globalParamIdsOfType ("Vocoder").isEmpty());
    EXPECT_EQ (globalParamIdsOfType ("Dynamics").size(), 24);
}
