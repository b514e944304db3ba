// The non-finite guards: what each gives for finite values, the bounds, a
// negative zero, denormals, and NaN (of either sign) and the infinities, which
// no guard lets through (the saturating clamp takes an infinity as its end).
#include "platform/NumericHelpers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>

using namespace OMBRIX::Math;

namespace
{
constexpr auto notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr auto inf = std::numeric_limits<float>::infinity();
constexpr auto maxFloat = std::numeric_limits<float>::max();

bool sameBits (float a, float b)
{
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}
} // namespace

TEST (NumericHelpers, EachGuardKeepsFiniteValuesAndReplacesTheRest)
{
    struct Case
    {
        float value;
        float finiteOrSeven, clampedToMinusTwoThreeOrSeven, unit, orZero, saturated;
    };

    const Case cases[] = {
        { 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f },
        { -0.0f, -0.0f, -0.0f, -0.0f, -0.0f, -0.0f }, // a negative zero is inside every range and stays one
        { -5.0f, -5.0f, -2.0f, 0.0f, -5.0f, 0.0f },
        { 3.0f, 3.0f, 3.0f, 1.0f, 3.0f, 1.0f },                         // bounds are inclusive
        { 1.0e-40f, 1.0e-40f, 1.0e-40f, 1.0e-40f, 1.0e-40f, 1.0e-40f }, // denormals are values too
        { -1.0e-40f, -1.0e-40f, -1.0e-40f, 0.0f, -1.0e-40f, 0.0f },
        { 1.0e30f, 1.0e30f, 3.0f, 1.0f, 1.0e30f, 1.0f },
        { maxFloat, maxFloat, 3.0f, 1.0f, maxFloat, 1.0f },
        { notANumber, 7.0f, 7.0f, 0.0f, 0.0f, 0.0f }, // the fallback is given back as it is, not clamped
        { -notANumber, 7.0f, 7.0f, 0.0f, 0.0f, 0.0f },
        { inf, 7.0f, 7.0f, 0.0f, 0.0f, 1.0f },
        { -inf, 7.0f, 7.0f, 0.0f, 0.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        EXPECT_TRUE (sameBits (finiteOr (c.value, 7.0f), c.finiteOrSeven)) << c.value;
        EXPECT_TRUE (sameBits (clampedOr (c.value, -2.0f, 3.0f, 7.0f), c.clampedToMinusTwoThreeOrSeven)) << c.value;
        EXPECT_TRUE (sameBits (clampUnit (c.value), c.unit)) << c.value;
        EXPECT_TRUE (sameBits (finiteOrZero (c.value), c.orZero)) << c.value;
        EXPECT_TRUE (sameBits (clampUnitSaturating (c.value), c.saturated)) << c.value;
        EXPECT_EQ (finiteOr ((double) c.value, 7.0), (double) c.finiteOrSeven) << c.value;
        EXPECT_EQ (clampUnit ((double) c.value), (double) c.unit) << c.value;
    }

    EXPECT_EQ (finiteOr (std::numeric_limits<double>::quiet_NaN(), -1.5), -1.5);
    EXPECT_EQ (finiteOr (1.0e300, -1.5), 1.0e300) << "the double guard does not narrow";
    EXPECT_EQ (clampUnit (1.0e300), 1.0) << "nor does the double clamp, which takes a value past the float range as large";
    EXPECT_EQ (clampUnit (0.1), 0.1);
}
