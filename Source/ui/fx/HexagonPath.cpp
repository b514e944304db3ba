#include "ui/fx/HexagonPath.h"

#include <cmath>

namespace Vavavovuz
{
juce::Path flatTopHexagon (float width, float height, float radius)
{
    juce::Path hexagon;
    if (radius <= 0.0f)
        return hexagon;
    const float cx = width * 0.5f, cy = height * 0.5f;
    for (int i = 0; i < 6; ++i)
    {
        const auto theta = juce::degreesToRadians (30.0f + 60.0f * (float) i);
        const auto x = cx + radius * std::sin (theta), y = cy - radius * std::cos (theta);
        i == 0 ? hexagon.startNewSubPath (x, y) : hexagon.lineTo (x, y);
    }
    hexagon.closeSubPath();
    return hexagon;
}
} // namespace Vavavovuz
