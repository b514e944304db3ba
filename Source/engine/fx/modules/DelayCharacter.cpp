/*
 * Shapes one echo sample at a time: the input is clamped, run through an anti-aliased cubic,
 * smoothed and blended back by the amount. The last input and the smoother carry over between
 * calls, so samples must arrive in order.
 */
#include "engine/fx/modules/DelayCharacter.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace Vavavovuz
{
float DelayCharacter::process (float x, float c) noexcept
{
    if (c <= 0.0005f)
    {
        active = false;
        return x;
    }

    const auto k = 1.0f + 0.8f * c;
    const auto a = k * c + (1.0f - c);
    const auto b = 0.22f * k * k * k * c;
    const auto f = [a, b] (float u)
    { return a * u - b * u * u * u; };
    const auto antiderivative = [a, b] (float u)
    {
        const auto u2 = u * u;
        return a * u2 * 0.5f - b * u2 * u2 * 0.25f;
    };

    // b is above 0 here because c is, so the division holds; at c = 1, a = 1.8 and b = 1.283 put
    // the limit at 0.684.
    const auto turningPoint = std::sqrt (a / (3.0f * b));
    const auto u = juce::jlimit (-turningPoint, turningPoint, x);

    float y;

    // After a bypass or a change of amount the stored input belongs to another curve, so the cubic
    // is evaluated directly for one sample.
    if (! active || std::abs (c - previousAmount) > 0.00001f)
    {
        y = f (u);
        active = true;
    }
    else
    {
        const auto step = u - previousInput;
        y = std::abs (step) >= 0.00001f ? (antiderivative (u) - antiderivative (previousInput)) / step
                                        : f ((u + previousInput) * 0.5f);

        if (! std::isfinite (y))
            y = f (u);
    }

    previousInput = u;
    previousAmount = c;

    smoothed = smoothed + 0.4f * c * (y - smoothed) + 1.0e-25f;

    if (! std::isfinite (smoothed))
        smoothed = y;

    return x + juce::jlimit (0.0f, 1.0f, c) * (smoothed - x);
}

void DelayCharacter::reset() noexcept
{
    smoothed = 0.0f;
    previousInput = 0.0f;
    previousAmount = 0.0f;
    active = false;
}
} // namespace Vavavovuz
