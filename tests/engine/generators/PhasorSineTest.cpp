// The rotating phasor that replaces per-sample sine calls stays on the exact
// sine within single-precision accuracy over whole frames, at any step.
#include "engine/generators/PhasorSine.h"

#include <gtest/gtest.h>

#include <vector>

namespace OMBRIX::Generators
{
namespace
{
// Compares the bank's output with std::sin evaluated in double precision from the start phase plus
// t times the step. Partials are added first, then renderAdding sums them into a buffer that the
// caller owns and has filled.
TEST (PhasorSineTest, FollowsTheExactSineAtAnyStep)
{
    // Steps are radians per sample. The last lies just below pi, close to the highest frequency a
    // sampled sine can have.
    for (const auto step : { 0.0001, 0.37, 2.9, 3.14159 })
    {
        PhasorSineBank bank;
        bank.add (1.2345, step, 0.75f);
        // The 0.5 fill shows that rendering adds to the buffer: an overwrite would miss by 0.5.
        std::vector<float> out (4096, 0.5f);
        bank.renderAdding (out.data(), (int) out.size());

        for (size_t t = 0; t < out.size(); ++t)
            ASSERT_NEAR (out[t], 0.5f + 0.75f * (float) std::sin (1.2345 + (double) t * step), 2.0e-5f) << "step " << step << " t " << t;
    }
}

TEST (PhasorSineTest, BankRendersEveryPartialOfAnUnevenGroup)
{
    PhasorSineBank bank;
    const double starts[] = { 0.1, 2.0, 4.5, 0.0, 1.0 };
    const double steps[] = { 0.001, 0.05, 0.9, 2.5, 3.1 };
    const float amplitudes[] = { 0.5f, 0.25f, 0.1f, 0.05f, 0.2f };

    // This full-level partial must vanish with clear(), or it would swamp the 5.0e-5 tolerance
    // below.
    bank.add (9.0, 0.3, 1.0f);
    bank.clear();
    for (int p = 0; p < 5; ++p)
        bank.add (starts[p], steps[p], amplitudes[p]);

    std::vector<float> out (2048, 0.0f);
    bank.renderAdding (out.data(), (int) out.size());

    for (size_t t = 0; t < out.size(); ++t)
    {
        double expected = 0.0;
        for (int p = 0; p < 5; ++p)
            expected += amplitudes[p] * std::sin (starts[p] + (double) t * steps[p]);
        ASSERT_NEAR (out[t], expected, 5.0e-5) << t;
    }
}
} // namespace
} // namespace OMBRIX::Generators
