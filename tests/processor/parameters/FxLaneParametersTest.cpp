// The FX lane block, positions 520 to 1551: eight lanes of 129 parameters,
// each setting the twin of its global setting.
#include "processor/parameters/ParameterLayoutExpectations.h"

#include "engine/parameters/FxLaneParameters.h"

#include <map>

using namespace OMBRIX::Parameters;

using namespace ParameterLayoutExpectations;

// Rows are a sample of the block. Lane 0 gives one or more rows from each effect, and a few rows
// from later lanes fix the distance between lanes. A float row gives position, id, name, start,
// end, interval, skew and default; a choice row ends with the number of choices and the default
// index.
TEST (FxLaneParameters, Rows)
{
    // A later lane's position is its lane 0 position plus 129 per lane: tap feedback 1 goes from
    // 547 to 547 + 2 * 129 = 805, drive from 521 to 521 + 5 * 129 = 1166, and quality from 648 to
    // 648 + 7 * 129 = 1551, the end of the block.
    const Row rows[] = {
        choiceRow (520, "vavavovuz_0_dist_algo", "Vavavovuz 0 Dist Algo", 7, 0),
        floatRow (521, "vavavovuz_0_dist_drive", "Vavavovuz 0 Dist Drive", 0.0f, 36.0f, 0.01f, 1.0f, 0.0f),
        floatRow (530, "vavavovuz_0_eq_mid_q", "Vavavovuz 0 EQ Mid Q", 0.1f, 18.0f, 0.01f, 0.5f, 1.0f),
        floatRow (532, "vavavovuz_0_delay_time", "Vavavovuz 0 Delay Time", 1.0f, 2000.0f, 1.0f, 0.3f, 250.0f),
        floatRow (533, "vavavovuz_0_delay_feedback", "Vavavovuz 0 Delay Feedback", 0.0f, 0.99f, 0.01f, 1.0f, 0.25f),
        choiceRow (538, "vavavovuz_0_delay_rate_sync", "Vavavovuz 0 Delay Rate Sync", 16, 5),
        floatRow (543, "vavavovuz_0_delay_character", "Vavavovuz 0 Delay Character", 0.0f, 1.0f, 0.0f, skewForCentre (0, 1, 0.65), 0.0f),
        floatRow (544, "vavavovuz_0_delay_tap_time_mult_1", "Vavavovuz 0 Delay Tap Time 1", 0.125f, 4.0f, 0.01f, 0.5f, 1.0f),
        floatRow (547, "vavavovuz_0_delay_tap_feedback_1", "Vavavovuz 0 Delay Tap Feedback 1", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        floatRow (576, "vavavovuz_0_reverb_size", "Vavavovuz 0 Reverb Size", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        choiceRow (581, "vavavovuz_0_reverb_algorithm", "Vavavovuz 0 Reverb Algorithm", 4, 0),
        boolRow (586, "vavavovuz_0_reverb_bypass", "Vavavovuz 0 Reverb Bypass", false),
        floatRow (600, "vavavovuz_0_parallax_center_lock", "Vavavovuz 0 Parallax Center Lock", 0.0f, 1.0f, 0.01f, 1.0f, 0.72f),
        choiceRow (625, "vavavovuz_0_dyn_mode", "Vavavovuz 0 Dynamics Mode", 5, 0),
        floatRow (628, "vavavovuz_0_dyn_ratio", "Vavavovuz 0 Dynamics Ratio", 1.0f, 20.0f, 0.01f, skewForCentre (1, 20, 4), 4.0f),
        floatRow (631, "vavavovuz_0_dyn_release", "Vavavovuz 0 Dynamics Release", 10.0f, 1500.0f, 0.1f, skewForCentre (10, 1500, 120), 120.0f),
        boolRow (634, "vavavovuz_0_dyn_auto_makeup", "Vavavovuz 0 Dynamics Auto Makeup", true),
        floatRow (636, "vavavovuz_0_dyn_ceiling", "Vavavovuz 0 Dynamics Ceiling", -24.0f, 0.0f, 0.1f, 1.0f, -1.0f),
        choiceRow (639, "vavavovuz_0_dyn_detector", "Vavavovuz 0 Dynamics Detector", 3, 2),
        floatRow (640, "vavavovuz_0_dyn_updown_balance", "Vavavovuz 0 Dynamics Up/Down", -1.0f, 1.0f, 0.001f, 1.0f, 0.0f),
        floatRow (643, "vavavovuz_0_dyn_high_xover", "Vavavovuz 0 Dynamics High Xover", 800.0f, 8000.0f, 1.0f, skewForCentre (800, 8000, 2500), 2500.0f),
        choiceRow (647, "vavavovuz_0_dyn_clip", "Vavavovuz 0 Dynamics Clip", 3, 1),
        choiceRow (648, "vavavovuz_0_dyn_quality", "Vavavovuz 0 Dynamics Quality", 3, 1),
        floatRow (805, "vavavovuz_2_delay_tap_feedback_1", "Vavavovuz 2 Delay Tap Feedback 1", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        floatRow (833, "vavavovuz_2_delay_tap_feedback_8", "Vavavovuz 2 Delay Tap Feedback 8", 0.0f, 1.0f, 0.01f, 1.0f, 0.31f),
        floatRow (1166, "vavavovuz_5_dist_drive", "Vavavovuz 5 Dist Drive", 0.0f, 36.0f, 0.01f, 1.0f, 0.0f),
        choiceRow (1551, "vavavovuz_7_dyn_quality", "Vavavovuz 7 Dynamics Quality", 3, 1),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// Lane 0 is the reference for names and defaults, so on its own pass those two checks compare a
// parameter with itself and only the id check tells anything new.
TEST (FxLaneParameters, EveryLaneHoldsTheSameSettingsUnderItsOwnIds)
{
    const auto keys = fxLaneParameterKeys();
    // The key count is also the stride between lanes below. With another count the positions would
    // pair unrelated settings, so the test stops here instead of reporting hundreds of mismatches.
    ASSERT_EQ (keys.size(), 129);

    for (int lane = 0; lane < 8; ++lane)
    {
        for (int k = 0; k < keys.size(); ++k)
        {
            // The keys carry no lane prefix; "dist_drive" in lane 5 becomes
            // "vavavovuz_5_dist_drive".
            const auto id = "vavavovuz_" + juce::String (lane) + "_" + keys[k];
            const auto& first = *layout()[(size_t) (520 + k)];
            // Key order must equal layout order for this index to hold: lane 3, key 1 gives 520 +
            // 387 + 1 = 908.
            const auto& twin = *layout()[(size_t) (520 + 129 * lane + k)];

            EXPECT_EQ (twin.getParameterID(), id);
            // The limit of 1024 characters keeps getName from shortening a name. The trailing
            // space in the replaced text confines the change to the lane prefix.
            EXPECT_EQ (twin.getName (1024), first.getName (1024).replace ("Vavavovuz 0 ", "Vavavovuz " + juce::String (lane) + " "));
            // getDefaultValue is on the 0 to 1 scale, so this compares where the default sits in
            // the range, not its plain value.
            EXPECT_FLOAT_EQ (twin.getDefaultValue(), first.getDefaultValue()) << id;
        }
    }

    // Lanes are numbered 0 to 7, and the number is written without a leading zero.
    EXPECT_EQ (find ("vavavovuz_8_dist_drive"), nullptr);
    EXPECT_EQ (find ("vavavovuz_01_dist_drive"), nullptr);
}

// Ties the lane block to the global block by id, since the two keep their delay and reverb
// settings in different orders: the synced rate follows the time directly at 428, but in lane 0 it
// comes six places after it, at 538.
TEST (FxLaneParameters, LaneSettingsMatchTheirGlobalTwins)
{
    const auto keys = fxLaneParameterKeys();
    int twins = 0;

    for (const auto& key : keys)
    {
        // the tap keys carry words of their own; their twins are the global taps
        auto globalId = key.toUpperCase().replace ("DELAY_TAP_TIME_MULT_", "DELAY_TAP_TIME_").replace ("DELAY_TAP_FEEDBACK_", "DELAY_TAP_FB_");

        // The 24 dynamics keys (625 to 648 in lane 0) have no global setting. The test proves that
        // absence and leaves them out of the twin count.
        if (key.startsWith ("dyn_"))
        {
            EXPECT_EQ (find (globalId), nullptr);
            continue;
        }

        // After the two replacements "delay_tap_time_mult_1" looks up DELAY_TAP_TIME_1 and
        // "delay_tap_feedback_8" looks up DELAY_TAP_FB_8. Plain "delay_feedback" contains neither
        // pattern and becomes DELAY_FEEDBACK.
        const auto* global = find (globalId);
        // Lane 3 stands for all eight; the test above holds ids, names and default positions equal
        // across lanes.
        const auto* lane = find ("vavavovuz_3_" + key);
        ASSERT_NE (global, nullptr) << globalId;
        ASSERT_NE (lane, nullptr) << key;
        ++twins;

        // Names agree even where the ids use other words: both taps are called "Delay Tap Feedback
        // 1" after the prefix.
        EXPECT_EQ (lane->getName (1024), "Vavavovuz 3 " + global->getName (1024));

        const auto& g = global->getNormalisableRange();
        const auto& l = lane->getNormalisableRange();
        EXPECT_FLOAT_EQ (l.start, g.start) << key;
        EXPECT_FLOAT_EQ (l.end, g.end) << key;
        EXPECT_FLOAT_EQ (l.interval, g.interval) << key;
        EXPECT_FLOAT_EQ (l.skew, g.skew) << key;

        // Tap feedback is the one family whose defaults differ between lane and global, so its
        // defaults have a test of their own below.
        if (! key.startsWith ("delay_tap_feedback_"))
        {
            EXPECT_FLOAT_EQ (lane->getDefaultValue(), global->getDefaultValue()) << key;
        }
    }

    // The 32 are eight taps with four settings each, the 73 all other global effects. Together
    // they make 105, which is both 129 - 24 and the length of positions 415 to 519.
    EXPECT_EQ (twins, 73 + 32);
}

// Lane taps start from a falling series, while the global taps all start at 0.5.
TEST (FxLaneParameters, LaneTapFeedbackFallsWithTheTapNumber)
{
    const float expected[] = { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f };

    for (int tap = 1; tap <= 8; ++tap)
    {
        // Taps count from 1 and the array from 0, hence tap - 1: tap 8 reads expected[7], 0.31.
        EXPECT_NEAR (plainDefault (*find ("vavavovuz_6_delay_tap_feedback_" + juce::String (tap))), expected[tap - 1], 1.0e-6f);
        EXPECT_FLOAT_EQ (plainDefault (*find ("DELAY_TAP_FB_" + juce::String (tap))), 0.5f);
    }

    // Index 2 is the detector's default and index 1 the quality's, so a reordered list would
    // change what a new lane starts with.
    EXPECT_EQ (choicesOf ("vavavovuz_1_dyn_detector")[2], "Hybrid");
    EXPECT_EQ (choicesOf ("vavavovuz_1_dyn_mode"), juce::StringArray ({ "Clean", "Punch", "Glue", "Up/Down MB", "Limit" }));
    EXPECT_EQ (choicesOf ("vavavovuz_1_dyn_band_mode"), juce::StringArray ({ "Full", "2-Band", "3-Band" }));
    EXPECT_EQ (choicesOf ("vavavovuz_1_dyn_quality")[1], "High");
}

TEST (FxLaneParameters, NoLaneParameterSharesItsNameWithAnyOtherParameter)
{
    // A host's automation list shows names only; eight identical names would hide which lane is which.
    std::map<juce::String, int> uses;

    // The count has to be complete before any name is judged, so the layout is walked twice.
    for (const auto& parameter : layout())
        ++uses[parameter->getName (1024)];

    for (const auto& parameter : layout())
    {
        // Names are counted over the whole layout but judged for the lanes alone, so a lane name
        // that equals a global one also fails. The prefix takes in the EQ lanes from 1659 on as
        // well.
        if (parameter->getParameterID().startsWith ("vavavovuz_"))
        {
            EXPECT_EQ (uses[parameter->getName (1024)], 1) << parameter->getParameterID();
        }
    }
}
