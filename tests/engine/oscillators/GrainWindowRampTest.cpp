// The window ramp: laid out only after grains in a row started with one
// length and shape, holding for each age what the sample-by-sample render
// reads from the window table, in either kernel set, and left alone for
// grains longer than it holds.
#include "engine/oscillators/GrainWindowRamp.h"

#include "engine/oscillators/GrainWindows.h"
#include "platform/SimdKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>

using OMBRIX::Oscillators::GrainWindowRamp;

TEST (GrainWindowRamp, HoldsEachAgesWindowBitForBitOnceGrainsInARowShareALength)
{
    // Lengths of whole registers and not, the longest the ramp holds and a shape of each kind.
    struct Case
    {
        int length, window;
    };

    const Case cases[] = { { 24000, 0 }, { 4803, 1 }, { 9, 2 }, { 1, 0 }, { 240, 2 } };

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        const auto ramp = std::make_unique<GrainWindowRamp>();

        for (const auto& c : cases)
        {
            for (int start = 1; start < OMBRIX::Oscillators::kGrainStartsBeforeRamp; ++start)
            {
                ramp->noteGrainStart (c.length, c.window);
                EXPECT_NE (ramp->length(), c.length) << "laid out after " << start << " starts";
            }

            ramp->noteGrainStart (c.length, c.window);
            ASSERT_EQ (ramp->length(), c.length);
            ASSERT_EQ (ramp->window(), c.window);

            const auto* table = OMBRIX::Oscillators::grainWindowTable (c.window);

            for (int age = 0; age < c.length; ++age)
            {
                const auto phase = std::clamp (1.0f - (float) (c.length - age) / (float) c.length, 0.0f, 1.0f);
                const auto expected = OMBRIX::Oscillators::readGrainWindow (table, phase);
                ASSERT_EQ (std::memcmp (&expected, ramp->values() + age, sizeof (float)), 0) << c.length << " at age " << age;
            }
        }

        // Starts that alternate never lay it out again; a grain longer than the ramp is never laid out.
        for (int start = 0; start < 12; ++start)
            ramp->noteGrainStart (start % 2 == 0 ? 1000 : 1001, 0);

        for (int start = 0; start < 12; ++start)
            ramp->noteGrainStart (OMBRIX::Oscillators::kGrainWindowRampPoints + 1, 0);

        EXPECT_EQ (ramp->length(), 240);
        EXPECT_EQ (ramp->window(), 2);
    }
}
