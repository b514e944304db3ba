// The EQ parameter table and the names derived from it.
#include "engine/OeqParamSpecs.h"

#include <gtest/gtest.h>

using namespace OMBRIX;

// Pins the EQ parameter table and the text built from it, by position as well as by content. The
// table is read as six bands of nine rows followed by two global rows, so a row's index is band *
// 9 + column with the band counted from 0. The lane names are checked through those same indices,
// and the choice and destination lists by their order, so inserting or moving a row or entry fails
// here.
TEST (OeqParamSpecs, TableRowsInOrder)
{
    // 6 * 9 + 2 = 56. The assertion ends the test on a shorter table, before the fixed indices
    // below could read past its end.
    ASSERT_EQ (kOeqParamSpecs.size(), 56u);

    const auto& first = kOeqParamSpecs[0];
    EXPECT_STREQ (first.key, "b1_type");
    EXPECT_STREQ (first.globalKey, "OEQ_B1_TYPE");
    EXPECT_EQ (first.kind, 0);
    EXPECT_EQ (first.scale, 0);
    EXPECT_FLOAT_EQ (first.max, 6.0f);
    EXPECT_FLOAT_EQ (first.defaultValue, 2.0f);

    const auto& q = kOeqParamSpecs[2];
    EXPECT_STREQ (q.key, "b1_q");
    EXPECT_EQ (q.scale, 2);
    EXPECT_FLOAT_EQ (q.min, 0.1f);
    EXPECT_FLOAT_EQ (q.max, 18.0f);
    EXPECT_FLOAT_EQ (q.defaultValue, 0.707f);

    // The last row of the last band: 5 * 9 + 8 = 53. The two global rows follow it directly.
    const auto& amount = kOeqParamSpecs[53];
    EXPECT_STREQ (amount.key, "b6_dyn_amt");
    EXPECT_STREQ (amount.globalKey, "OEQ_B6_DYN_AMT");
    EXPECT_EQ (amount.kind, 1);
    EXPECT_EQ (amount.scale, 3);

    EXPECT_STREQ (kOeqParamSpecs[54].key, "mode");
    EXPECT_STREQ (kOeqParamSpecs[54].globalKey, "OEQ_MODE");
    EXPECT_STREQ (kOeqParamSpecs[55].key, "output");
    EXPECT_EQ (kOeqParamSpecs[55].scale, 3);

    // per-band defaults: type, frequency, q, on
    const float defaults[6][4] = { { 2, 80, 0.707f, 1 }, { 4, 250, 1, 1 }, { 4, 1000, 1, 1 }, { 4, 4000, 1, 1 }, { 3, 8000, 0.707f, 1 }, { 5, 50, 4, 0 } };

    for (int band = 0; band < 6; ++band)
    {
        SCOPED_TRACE (band + 1);
        // Points at the band's first row, so rows[n] is the same column in each band; band 2
        // starts at row 9.
        const auto* rows = &kOeqParamSpecs[(size_t) band * 9];
        EXPECT_EQ (juce::String (rows[0].key), "b" + juce::String (band + 1) + "_type");
        EXPECT_FLOAT_EQ (rows[0].defaultValue, defaults[band][0]);
        EXPECT_FLOAT_EQ (rows[1].defaultValue, defaults[band][1]);
        EXPECT_FLOAT_EQ (rows[2].defaultValue, defaults[band][2]);
        EXPECT_FLOAT_EQ (rows[4].defaultValue, defaults[band][3]);
        EXPECT_FLOAT_EQ (rows[5].defaultValue, 1.0f);
        EXPECT_FLOAT_EQ (rows[7].defaultValue, -12.0f);
        EXPECT_EQ (rows[4].kind, 2);
        EXPECT_EQ (rows[4].scale, 4);
    }
}

TEST (OeqParamSpecs, LaneNames)
{
    // Indices count table rows: 25 is 2 * 9 + 7, the threshold column of band 3. The 3 passed in
    // appears unchanged in the name, while the two global rows carry no band part.
    const std::pair<int, const char*> cases[] = {
        { 0, "Vavavovuz 3 OMBRIX EQ B1 Type" },
        { 1, "Vavavovuz 3 OMBRIX EQ B1 Freq" },
        { 2, "Vavavovuz 3 OMBRIX EQ B1 Q" },
        { 4, "Vavavovuz 3 OMBRIX EQ B1 On" },
        { 6, "Vavavovuz 3 OMBRIX EQ B1 Dyn On" },
        { 25, "Vavavovuz 3 OMBRIX EQ B3 Dyn Threshold" },
        { 53, "Vavavovuz 3 OMBRIX EQ B6 Dyn Amount" },
        { 54, "Vavavovuz 3 OMBRIX EQ Mode" },
        { 55, "Vavavovuz 3 OMBRIX EQ Output" },
    };

    for (const auto& [index, name] : cases)
        EXPECT_EQ (oeqLaneParameterName (3, kOeqParamSpecs[(size_t) index]), name);

    // A key whose suffix has no label still yields the band prefix, trailing space included,
    // rather than an empty name.
    const OeqParamSpec unknown { "b2_tilt", "OEQ_B2_TILT", 1, 3, 0.0f, 1.0f, 0.0f };
    EXPECT_EQ (oeqLaneParameterName (3, unknown), "Vavavovuz 3 OMBRIX EQ B2 ");
}

TEST (OeqParamSpecs, ChoiceAndDestinationLists)
{
    // Seven names, indices 0 to 6, match the type row's maximum of 6, so the two must change
    // together.
    EXPECT_EQ (makeOeqBandTypeNames(), juce::StringArray ({ "LowPass", "HighPass", "LowShelf", "HighShelf", "Peak", "Notch", "BandPass" }));
    EXPECT_EQ (makeOeqSlopeNames(), juce::StringArray ({ "12", "24", "36", "48" }));
    EXPECT_EQ (makeOeqStereoModeNames(), juce::StringArray ({ "Stereo", "MidOnly", "SideOnly" }));

    const auto destinations = makeOeqDestinationNames();
    // "Off" plus five destinations for each of six bands: 1 + 6 * 5 = 31. Band 2 therefore starts
    // at 1 + 5 = 6.
    ASSERT_EQ (destinations.size(), 31);
    EXPECT_EQ (destinations[0], "Off");
    EXPECT_EQ (destinations[1], "Band 1 Freq");
    EXPECT_EQ (destinations[4], "Band 1 Dyn Threshold");
    EXPECT_EQ (destinations[6], "Band 2 Freq");
    EXPECT_EQ (destinations[30], "Band 6 Dyn Amount");
}
