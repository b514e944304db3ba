/*
    DelayCharacter: the Delay's saturating "character" stage on the echo, a
    cubic f(u) = A u - B u^3 whose drive grows with the amount, anti-aliased
    by the first-order antiderivative method (the difference quotient of
    F(u) = A u^2 / 2 - B u^4 / 4 between successive inputs), then smoothed by
    a one-pole and blended with the dry echo by the amount.

    The cubic turns back beyond u = sqrt (A / 3B) and runs off to infinity,
    which at high feedback drove the loop to overflow; its input is clamped
    to that turning point, so the stage's wet part stays within f of it.
*/
#pragma once

namespace Vavavovuz
{
class DelayCharacter
{
public:
    /** One echo sample x through the stage at amount c (0..1); amounts up to 0.0005 pass x untouched. */
    float process (float x, float amount) noexcept;

    /** Forgets the anti-aliasing history and the smoother. */
    void reset() noexcept;

private:
    float smoothed = 0.0f;
    float previousInput = 0.0f;
    float previousAmount = 0.0f;
    bool active = false;
};
} // namespace Vavavovuz
