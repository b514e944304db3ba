// The render's last guard: NaN and the infinities become 0 wherever they lie
// in a run of any length, and every other sample keeps its bits.
#include "engine/dsp/NonFinite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
// Lays a cyclic list of ordinary, extreme and non-finite floats into short buffers, clears them in
// place and compares bit patterns with a copy taken before the call. Bits are compared because ==
// would take -0.0 for 0.0 and could not match a NaN.
std::uint32_t bitsOf (float x)
{
    std::uint32_t b;
    std::memcpy (&b, &x, sizeof b);
    return b;
}

TEST (NonFinite, ClearsNaNAndInfinitiesInRunsOfAnyLengthAndKeepsEveryOtherSampleBitForBit)
{
    constexpr auto inf = std::numeric_limits<float>::infinity();
    const std::vector<float> values { 0.5f, -0.0f, std::numeric_limits<float>::quiet_NaN(), inf, -inf,
                                      std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::max(), 0.0f, -3.25f };
    // Nine starting values against lengths up to 13 put each value at each position of a run, the
    // last sample included. Length 0 asks that an empty run be accepted.
    for (int length = 0; length <= 13; ++length)
        for (int offset = 0; offset < (int) values.size(); ++offset)
        {
            SCOPED_TRACE (testing::Message() << "length " << length << ", from value " << offset);
            std::vector<float> samples ((size_t) length);
            for (int i = 0; i < length; ++i)
                samples[(size_t) i] = values[(size_t) ((offset + i) % (int) values.size())];
            const auto before = samples;
            OMBRIX::DSP::zeroNonFinite (samples.data(), length);
            for (size_t i = 0; i < samples.size(); ++i)
                EXPECT_EQ (bitsOf (samples[i]), std::isfinite (before[i]) ? bitsOf (before[i]) : bitsOf (0.0f)) << "sample " << i;
        }
}
} // namespace
