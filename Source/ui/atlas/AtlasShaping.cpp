/*
 * Turns analysis values into drawing strengths held within 0..1 and builds closed triangle paths.
 */
#include "ui/atlas/AtlasShaping.h"

#include "platform/NumericHelpers.h"

#include <cmath>

namespace ombrix::ui
{
namespace
{
using OMBRIX::Math::clampUnit;
} // namespace

float biasedPower (float value, float floor, float power) noexcept
{
    // The inner clamp keeps a negative base out of pow, which would give NaN for a fractional
    // power. Value 0.25 with floor 0.2 and power 0.5 gives 0.5 x 0.8 + 0.2 = 0.6.
    return clampUnit (std::pow (clampUnit (value), power) * (1.0f - floor) + floor);
}

float smoothedValueAt (const std::vector<float>& values, int index, float fallback) noexcept
{
    if (values.empty())
        return clampUnit (fallback);

    const auto last = (int) values.size() - 1;
    // At index 0 the left tap repeats the first value, which then weighs 0.76.
    const auto at = [&values, last] (int i)
    { return values[(size_t) juce::jlimit (0, last, i)]; };
    return clampUnit (0.24f * at (index - 1) + 0.52f * at (index) + 0.24f * at (index + 1));
}

float softContrast (float value) noexcept
{
    const auto t = juce::jlimit (-1.0f, 1.0f, 2.0f * (value - 0.5f));
    return clampUnit (std::tanh (1.2f * t) * 0.5f + 0.5f);
}

juce::Path makeTrianglePath (juce::Point<float> a, juce::Point<float> b, juce::Point<float> c)
{
    juce::Path path;
    path.startNewSubPath (a);
    path.lineTo (b);
    path.lineTo (c);
    path.closeSubPath();
    return path;
}
} // namespace ombrix::ui
