// The Delay's character stage: no amount passes the echo, a change of amount
// restarts the anti-aliasing history with a plain sample of the cubic, and
// however large the echo, the saturated part stays within the cubic's value
// at its turning point.
#include <gtest/gtest.h>

#include "engine/fx/modules/DelayCharacter.h"

#include <cmath>

using namespace Vavavovuz;

namespace
{
float cubic (float u, float c)
{
    const auto k = 1.0f + 0.8f * c;
    return (k * c + 1.0f - c) * u - 0.22f * k * k * k * c * u * u * u;
}

float cubicAtTurningPoint (float c)
{
    const auto k = 1.0f + 0.8f * c;
    const auto a = k * c + 1.0f - c;
    const auto b = 0.22f * k * k * k * c;
    return cubic (std::sqrt (a / (3.0f * b)), c);
}
} // namespace

TEST (DelayCharacter, NoAmountPassesTheEchoUntouched)
{
    DelayCharacter stage;
    for (auto x : { 0.0f, 0.3f, -2.0f, 1.0e6f })
        EXPECT_EQ (stage.process (x, 0.0f), x);
}

TEST (DelayCharacter, AnAmountJumpRestartsWithAPlainCubicSample)
{
    DelayCharacter stage;
    stage.process (0.1f, 0.5f);
    const auto second = stage.process (0.2f, 0.5f);

    // out = (1 - c) x + c s, so the smoother's state s can be read back from an output.
    const auto smoothed = (second - 0.5f * 0.2f) / 0.5f;
    const auto expectedSmoothed = smoothed + 0.4f * 0.6f * (cubic (0.3f, 0.6f) - smoothed);
    EXPECT_NEAR (stage.process (0.3f, 0.6f), 0.3f + 0.6f * (expectedSmoothed - 0.3f), 1.0e-6f);
}

TEST (DelayCharacter, TheSaturatedPartStaysWithinTheTurningPointWhateverTheInput)
{
    for (auto c : { 0.1f, 0.5f, 1.0f })
    {
        DelayCharacter stage;
        const auto limit = cubicAtTurningPoint (c);

        for (int i = 0; i < 2000; ++i)
        {
            const auto x = (i % 2 == 0 ? 1.0f : -1.0f) * std::pow (10.0f, (float) (i % 13) - 3.0f);
            const auto out = stage.process (x, c);
            ASSERT_TRUE (std::isfinite (out)) << x;

            // out = x + c (s - x): the smoothed part s is what the stage adds.
            const auto smoothed = (out - (1.0f - c) * x) / c;
            ASSERT_LE (std::abs (smoothed), limit * 1.001f + 1.0e-5f * std::abs (x) / c) << "x " << x << " c " << c;
        }
    }
}
