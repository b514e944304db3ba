// The LFO block, positions 137 to 184, with LFO1's own order.
#include "processor/parameters/ParameterLayoutExpectations.h"

using namespace ParameterLayoutExpectations;

// Each LFO takes six positions, so LFO n starts at 137 + 6 * (n - 1): LFO5 at 161, LFO8 at 179.
// LFO1 has bipolar before the synced rate (140, 141), LFO2 has them the other way round (146,
// 147), so an offset within LFO1 cannot be carried over to it.
TEST (LfoParameters, Rows)
{
    const Row rows[] = {
        choiceRow (137, "LFO1_SHAPE", "LFO1 Shape", 6, 0),
        floatRow (138, "LFO1_RATE", "LFO1 Rate", 0.01f, 30.0f, 0.01f, 0.3f, 0.5f),
        boolRow (139, "LFO1_SYNC", "LFO1 Sync", false),
        boolRow (140, "LFO1_BIPOLAR", "LFO1 Bipolar", false),
        choiceRow (141, "LFO1_RATE_SYNC", "LFO1 Rate Sync", 16, 6),
        boolRow (142, "LFO1_ENVELOPE", "LFO1 Envelope", false),
        choiceRow (143, "LFO2_SHAPE", "LFO2 Shape", 6, 0),
        choiceRow (146, "LFO2_RATE_SYNC", "LFO2 Rate Sync", 16, 6),
        boolRow (147, "LFO2_BIPOLAR", "LFO2 Bipolar", false),
        floatRow (162, "LFO5_RATE", "LFO5 Rate", 0.01f, 30.0f, 0.01f, 0.3f, 0.5f),
        choiceRow (179, "LFO8_SHAPE", "LFO8 Shape", 6, 0),
        boolRow (184, "LFO8_ENVELOPE", "LFO8 Envelope", false),
    };

    for (const auto& row : rows)
        expectRow (row);
}

TEST (LfoParameters, RateIsSkewedTowardsSlowRates)
{
    // The bound is half the linear midpoint, about 7.5. With a skew of 0.3 half travel gives
    // roughly 3, well below it.
    EXPECT_LT (valueAt ("LFO5_RATE", 0.5f), 0.5f * (0.01f + 30.0f) / 2.0f);
    EXPECT_EQ (choicesOf ("LFO3_SHAPE")[4], "S&H");
}
