// The global FX block, positions 415 to 519, with its delay taps.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

TEST (FxParameters, Rows)
{
    // Each delay tap takes four positions in the order time, level, pan, feedback: tap 1 holds 439
    // to 442, and tap 8 feedback is 442 + 7 * 4 = 470, directly before the reverb at 471. Where
    // skewForCentre appears, its third argument is the value wanted at half travel, which in
    // several rows is also the default.
    const Row rows[] = {
        choiceRow (415, "DIST_ALGO", "Dist Algo", 7, 0),
        floatRow (416, "DIST_DRIVE", "Dist Drive", 0.0f, 36.0f, 0.01f, 1.0f, 0.0f),
        floatRow (419, "DIST_BITDEPTH", "Dist Bits", 4.0f, 16.0f, 1.0f, skewForCentre (4, 16, 6), 16.0f),
        floatRow (425, "EQ_MID_Q", "EQ Mid Q", 0.1f, 18.0f, 0.01f, 0.5f, 1.0f),
        floatRow (427, "DELAY_TIME", "Delay Time", 1.0f, 2000.0f, 1.0f, 0.3f, 250.0f),
        choiceRow (428, "DELAY_RATE_SYNC", "Delay Rate Sync", 16, 5),
        boolRow (430, "DELAY_PING_PONG", "Delay Ping Pong", false),
        floatRow (431, "DELAY_FEEDBACK", "Delay Feedback", 0.0f, 0.99f, 0.01f, 1.0f, 0.25f),
        floatRow (436, "DELAY_RHYTHM", "Delay Rhythm", 0.0f, 1.0f, 0.25f, 1.0f, 0.0f),
        floatRow (438, "DELAY_CHARACTER", "Delay Character", 0.0f, 1.0f, 0.0f, skewForCentre (0, 1, 0.65), 0.0f),
        floatRow (439, "DELAY_TAP_TIME_1", "Delay Tap Time 1", 0.125f, 4.0f, 0.01f, 0.5f, 1.0f),
        floatRow (440, "DELAY_TAP_LEVEL_1", "Delay Tap Level 1", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (441, "DELAY_TAP_PAN_1", "Delay Tap Pan 1", -1.0f, 1.0f, 0.01f, 1.0f, 0.0f),
        floatRow (442, "DELAY_TAP_FB_1", "Delay Tap Feedback 1", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (470, "DELAY_TAP_FB_8", "Delay Tap Feedback 8", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        floatRow (471, "REVERB_SIZE", "Reverb Size", 0.0f, 1.0f, 0.01f, 1.0f, 0.5f),
        choiceRow (472, "REVERB_ALGORITHM", "Reverb Algorithm", 4, 0),
        boolRow (476, "REVERB_FREEZE", "Reverb Freeze", false),
        floatRow (478, "REVERB_PRE_DELAY", "Reverb Pre Delay", 0.0f, 250.0f, 0.01f, 1.0f, 0.0f),
        floatRow (479, "REVERB_WIDTH", "Reverb Width", 0.0f, 1.0f, 0.01f, 1.0f, 1.0f),
        boolRow (481, "REVERB_BYPASS", "Reverb Bypass", false),
        floatRow (485, "CHORUS_CENTRE_DELAY", "Chorus Centre Delay", 1.0f, 100.0f, 0.01f, 1.0f, 7.0f),
        floatRow (490, "PHASER_CENTRE_FREQ", "Phaser Centre Freq", 20.0f, 20000.0f, 1.0f, 0.3f, 1000.0f),
        floatRow (492, "PARALLAX_WIDTH", "Parallax Width", 0.5f, 2.0f, 0.01f, skewForCentre (0.5, 2, 1), 1.2f),
        floatRow (499, "PARALLAX_ANCHOR", "Parallax Anchor", 60.0f, 300.0f, 1.0f, skewForCentre (60, 300, 140), 140.0f),
        boolRow (502, "FRACTURE_SYNC", "Fracture Sync", true),
        choiceRow (505, "FRACTURE_REPEAT", "Fracture Repeat", 8, 2),
        floatRow (512, "PRISM_FOCUS", "Prism Focus", 120.0f, 12000.0f, 1.0f, skewForCentre (120, 12000, 2600), 2600.0f),
        floatRow (514, "PRISM_WARP", "Prism Warp", -1.0f, 1.0f, 0.01f, 1.0f, 0.1f),
        floatRow (517, "PRISM_TILT", "Prism Tilt", -12.0f, 12.0f, 0.01f, 1.0f, 1.5f),
        floatRow (519, "PRISM_MIX", "Prism Mix", 0.0f, 1.0f, 0.01f, 1.0f, 0.0f),
    };

    for (const auto& row : rows)
        expectRow (row);
}

// Rows compares the range figures; this test runs values through the ranges, to show how interval,
// skew and limits act together.
TEST (FxParameters, SteppedAndCentredValues)
{
    const auto snapped = [] (const char* id, float value)
    {
        // Snapping rounds to the nearest step counted from the range start, then clamps to the
        // limits. The result of find is used unchecked, so an id passed in must exist in the
        // layout.
        return find (id)->getNormalisableRange().snapToLegalValue (value);
    };

    // bit depth: whole values only, 6 at the middle of the travel
    EXPECT_FLOAT_EQ (snapped ("DIST_BITDEPTH", valueAt ("DIST_BITDEPTH", 0.5f)), 6.0f);
    // 7.4 lies 3.4 steps above the start of 4, which rounds to 3 steps and gives 7.
    EXPECT_FLOAT_EQ (snapped ("DIST_BITDEPTH", 7.4f), 7.0f);

    // The step is 0.25: 0.6 is 2.4 steps and falls back to 0.5, while 0.9 is 3.6 steps and goes up
    // to 1.
    EXPECT_FLOAT_EQ (snapped ("DELAY_RHYTHM", 0.6f), 0.5f);
    EXPECT_FLOAT_EQ (snapped ("DELAY_RHYTHM", 0.9f), 1.0f);
    // The skew puts 0.65 at half travel, although the plain middle of the range is 0.5.
    EXPECT_NEAR (valueAt ("DELAY_CHARACTER", 0.5f), 0.65f, 1.0e-5f);
    // An interval of 0 means no steps, so the value comes back unchanged.
    EXPECT_FLOAT_EQ (snapped ("DELAY_CHARACTER", 0.123f), 0.123f);
    // Feedback ends at 0.99, so a larger value is held there and never reaches 1.
    EXPECT_FLOAT_EQ (snapped ("DELAY_FEEDBACK", 1.5f), 0.99f);
    // Steps count from the start of 1: 249.4 steps round to 249, and 1 + 249 = 250.
    EXPECT_FLOAT_EQ (snapped ("DELAY_TIME", 250.4f), 250.0f);
    EXPECT_FLOAT_EQ (snapped ("PHASER_CENTRE_FREQ", 999.6f), 1000.0f);
    // The tolerance is one whole step, because the centre computed through the skew may miss 2600
    // by a rounding error before it is snapped.
    EXPECT_NEAR (snapped ("PRISM_FOCUS", valueAt ("PRISM_FOCUS", 0.5f)), 2600.0f, 1.0f);
}

TEST (FxParameters, ChoicesTapsAndAbsentIds)
{
    // The list is compared in full because a choice parameter selects by index: moving one entry
    // would give an existing setting another meaning.
    EXPECT_EQ (choicesOf ("REVERB_ALGORITHM"), juce::StringArray ({ "Legacy", "Event Horizon", "Prism", "Singularity" }));
    // Indices 2 and 5 are the defaults from Rows, so a fresh repeat is "3" and a fresh synced rate
    // "1/2T". Index 6 is the last of the seven distortion choices.
    EXPECT_EQ (choicesOf ("FRACTURE_REPEAT")[2], "3");
    EXPECT_EQ (choicesOf ("DELAY_RATE_SYNC")[5], "1/2T");
    EXPECT_EQ (choicesOf ("DIST_ALGO")[6], "Wavefold");

    // Taps run from 1 to 8; the ids on either side must not exist.
    EXPECT_EQ (find ("DELAY_TAP_TIME_0"), nullptr);
    EXPECT_EQ (find ("DELAY_TAP_TIME_9"), nullptr);

    // the dynamics module exists only in the lanes
    for (const auto& parameter : layout())
        EXPECT_FALSE (parameter->getParameterID().startsWith ("DYN_")) << parameter->getParameterID();
}
