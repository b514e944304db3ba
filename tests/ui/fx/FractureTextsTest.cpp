// The Fracture texts: the free rate in hertz, the division a Rate value selects (the module's own
// division table) and the repeat count.
#include "ui/fx/FractureTexts.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace Vavavovuz;

TEST (FractureTexts, RatesDivisionsAndRepeatsReadAsThePanelShowsThem)
{
    struct Case
    {
        double value;
        const char* freeRate;
        const char* division;
    };
    for (const auto& c : { Case { 0.0, "0.50 Hz", "4 Bars" }, Case { 0.5, "2.83 Hz", "1/4 T" }, Case { 1.0, "16.00 Hz", "1/32" },
                           Case { 0.42, "2.14 Hz", "1/4" }, Case { 0.4, "2.00 Hz", "1/4" }, Case { 8.0 / 15.0, "3.17 Hz", "1/4 T" }, Case { 0.6, "4.00 Hz", "1/8" },
                           Case { -3.0, "0.50 Hz", "4 Bars" }, Case { 7.0, "16.00 Hz", "1/32" },
                           Case { std::numeric_limits<double>::quiet_NaN(), "0.50 Hz", "4 Bars" } })
    {
        SCOPED_TRACE (c.value);
        EXPECT_EQ (formatFreeRate (c.value), c.freeRate);
        EXPECT_EQ (fractureDivisionName (fractureDivisionIndex (c.value)), c.division);
    }
    // 0.5 x 15 = 7.5 rounds away from zero to index 8, the quarter triplet the module plays (2/3 of a beat).
    EXPECT_EQ (fractureDivisionIndex (0.5), 8);
    EXPECT_DOUBLE_EQ (fractureDivisionValue (8), 8.0 / 15.0);
    EXPECT_EQ (fractureDivisionName (99), "1/32");

    struct Repeat
    {
        double value;
        const char* text;
    };
    for (const auto& r : { Repeat { 0.0, "1 cycle" }, Repeat { 2.0, "3 cycles" }, Repeat { 7.0, "8 cycles" }, Repeat { 11.0, "8 cycles" },
                           Repeat { -1.0, "1 cycle" } })
        EXPECT_EQ (fractureRepeatText (r.value), r.text) << r.value;
}
} // namespace
