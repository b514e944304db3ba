// The rotating phasor that replaces per-sample sine calls stays on the exact
// sine within single-precision accuracy over whole frames, at any step.
#include "engine/generators/PhasorSine.h"

#include <gtest/gtest.h>

#include <vector>

namespace OMBRIX::Generators
{
namespace
{
TEST (PhasorSineTest, FollowsTheExactSineAtAnyStep)
{
    for (const auto step : { 0.0001, 0.37, 2.9, 3.14159 })
    {
        std::vector<float> out (4096, 0.5f);
        addPhasorSine (out.data(), (int) out.size(), 1.2345, step, 0.75f);

        for (size_t t = 0; t < out.size(); ++t)
            ASSERT_NEAR (out[t], 0.5f + 0.75f * (float) std::sin (1.2345 + (double) t * step), 1.0e-6f) << "step " << step << " t " << t;
    }
}
} // namespace
} // namespace OMBRIX::Generators
