// The lane cutoff law against the library's one value at a time, over the
// whole position range and at its ends, and the tail of a count that is no
// multiple of the lane width.
#include "engine/modulation/CutoffLanes.h"
#include "engine/modulation/ModulationValueMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace OMBRIX::Modulation;

using OMBRIX::Modulation::normalisedToCutoffHzLanes;

TEST (CutoffLanes, FollowTheCutoffLawWithinAFewPartsInAMillion)
{
    constexpr int count = 20001;
    std::vector<float> positions (count);

    for (int i = 0; i < count; ++i)
        positions[(size_t) i] = (float) i / (float) (count - 1);

    auto hz = positions;
    normalisedToCutoffHzLanes (hz.data(), count);
    auto worst = 0.0;

    for (int i = 0; i < count; ++i)
    {
        const auto expected = (double) normalisedToCutoffHz (positions[(size_t) i]);
        worst = std::max (worst, std::abs (hz[(size_t) i] - expected) / expected);
    }

    EXPECT_LT (worst, 4e-6) << "worst relative error";
}

TEST (CutoffLanes, EndsAndOddValuesMapAsTheVoiceClampsThem)
{
    const struct
    {
        float position, hz;
    } cases[] = {
        { 0.0f, 20.0f },
        { 1.0f, 20000.0f },
        { 1.5f, 20000.0f },
        { -0.25f, 20.0f },
        { std::numeric_limits<float>::denorm_min(), 20.0f },
        { std::numeric_limits<float>::quiet_NaN(), 20000.0f },
    };

    for (const auto& c : cases)
    {
        auto value = c.position;
        normalisedToCutoffHzLanes (&value, 1);
        EXPECT_FLOAT_EQ (value, c.hz) << "position " << c.position;
    }
}

TEST (CutoffLanes, MapOnlyTheCountGiven)
{
    // Seven of nine: one full group of four, a tail of three, two left alone.
    std::vector<float> values { 0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, -7.0f, -8.0f };
    normalisedToCutoffHzLanes (values.data(), 7);

    for (int i = 0; i < 7; ++i)
        EXPECT_NEAR (values[(size_t) i], normalisedToCutoffHz (0.1f * (float) (i + 1)), 0.05f) << i;

    EXPECT_EQ (values[7], -7.0f);
    EXPECT_EQ (values[8], -8.0f);
}
