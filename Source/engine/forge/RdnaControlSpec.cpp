/*
 * Converts engine control values between plain units and the 0..1 parameter range, and finds
 * controls by id or by id ending. A NaN reads as the minimum in both directions, and both searches
 * return -1 when nothing matches.
 */
#include "engine/forge/RdnaRecords.h"

#include <cmath>

namespace obdna
{
float RdnaControlSpec::toNormalised (float plain) const noexcept
{
    auto normalised = 0.0f;

    if (choices.isEmpty())
    {
        const auto range = maxValue - minValue;

        if (range > 0.0f)
            normalised = (plain - minValue) / range;
    }
    else if (choices.size() >= 2)
    {
        // Choices are spaced evenly by index: with 5 choices, index 2 gives 2 / 4 = 0.5. A single
        // choice would divide by zero, so it stays at 0.
        normalised = std::round (plain) / (float) (choices.size() - 1);
    }

    // A NaN has no place in the range; it reads as the minimum.
    return std::isnan (normalised) ? 0.0f : juce::jlimit (0.0f, 1.0f, normalised);
}

float RdnaControlSpec::fromNormalised (float normalised) const noexcept
{
    const auto x = std::isfinite (normalised) && normalised > 0.0f ? juce::jmin (normalised, 1.0f) : 0.0f;

    // Rounds to the nearest choice: with 5 choices, 0.6 gives 2.4 and so index 2.
    if (! choices.isEmpty())
        return std::round ((float) (choices.size() - 1) * x);

    const auto plain = minValue + (maxValue - minValue) * x;
    return integer ? std::round (plain) : plain;
}

int RdnaEngineDescriptor::indexOfControl (const juce::String& controlId) const noexcept
{
    for (size_t i = 0; i < controls.size(); ++i)
        if (controls[i].id == controlId)
            return (int) i;

    return -1;
}

int findPositionControl (const RdnaEngineDescriptor* descriptor) noexcept
{
    if (descriptor == nullptr)
        return -1;

    for (size_t i = 0; i < descriptor->controls.size(); ++i)
        if (descriptor->controls[i].id.endsWith (".position") && descriptor->controls[i].choices.isEmpty())
            return (int) i;

    return -1;
}
} // namespace obdna
