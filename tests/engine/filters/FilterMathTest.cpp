// The finite checks every filter pass runs: blockIsFinite and
// replaceNonFinite find a NaN or an infinity wherever it sits in a block (its
// first, middle or last sample, either channel, a length that does not fill
// a SIMD register) and leave finite extremes (the largest float, denormals,
// negative zero) alone.
#include <gtest/gtest.h>

#include "engine/filters/FilterMath.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

using namespace OMBRIXFilters;

namespace
{
struct Fault
{
    const char* name;
    float value;
};

// Both infinities are listed because a check against an upper bound alone would let the negative
// one pass.
const Fault kNonFinite[] = { { "NaN", std::numeric_limits<float>::quiet_NaN() },
                             { "+inf", std::numeric_limits<float>::infinity() },
                             { "-inf", -std::numeric_limits<float>::infinity() } };

// numeric_limits<float>::min() is the smallest positive normal value, not the most negative one,
// so the negative extreme is written as -max().
const float kFiniteExtremes[] = { std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
                                  std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::min(), -0.0f };

std::vector<float> ramp (size_t length, float scale)
{
    std::vector<float> samples (length);

    for (size_t i = 0; i < length; ++i)
        samples[i] = scale * ((float) i - (float) length * 0.5f);

    return samples;
}
} // namespace

TEST (FilterMathFiniteChecks, FindAndClearEveryNonFiniteSampleWhereverItSits)
{
    // At length 37 the last sample, index 36, falls in the remainder after registers of 4 or 8
    // floats; at length 1 the three positions coincide.
    for (const auto length : { (size_t) 1, (size_t) 7, (size_t) 16, (size_t) 37 })
        for (const auto& fault : kNonFinite)
            for (const auto channel : { 0, 1 })
                for (const auto at : { (size_t) 0, length / 2, length - 1 })
                {
                    SCOPED_TRACE (testing::Message() << fault.name << " at " << at << " of " << length << ", channel " << channel);
                    auto left = ramp (length, 0.25f);
                    auto right = ramp (length, -0.5f);
                    (channel == 0 ? left : right)[at] = fault.value;
                    // Copied after the fault is planted, so the entry at the fault is itself
                    // non-finite; the comparisons below expect 0 there instead.
                    const auto expectedLeft = left;
                    const auto expectedRight = right;
                    float* channels[] = { left.data(), right.data() };
                    juce::dsp::AudioBlock<float> block (channels, 2, length);

                    // This check has to come first, since replaceNonFinite writes through the
                    // block into left and right.
                    EXPECT_FALSE (blockIsFinite (block));
                    EXPECT_TRUE (replaceNonFinite (block));
                    EXPECT_TRUE (blockIsFinite (block));

                    for (size_t i = 0; i < length; ++i)
                    {
                        const auto wasFault = i == at;
                        EXPECT_EQ (left[i], channel == 0 && wasFault ? 0.0f : expectedLeft[i]);
                        EXPECT_EQ (right[i], channel == 1 && wasFault ? 0.0f : expectedRight[i]);
                    }
                }
}

TEST (FilterMathFiniteChecks, FiniteExtremesPassUntouched)
{
    // A writable copy, as the block takes non-const pointers.
    std::vector<float> samples (std::begin (kFiniteExtremes), std::end (kFiniteExtremes));
    const auto original = samples;
    float* channels[] = { samples.data() };
    juce::dsp::AudioBlock<float> block (channels, 1, samples.size());

    EXPECT_TRUE (blockIsFinite (block));
    EXPECT_FALSE (replaceNonFinite (block));
    // Compares bytes because -0.0f == 0.0f, so a float comparison would miss a lost sign.
    EXPECT_EQ (0, std::memcmp (samples.data(), original.data(), samples.size() * sizeof (float)));
}
