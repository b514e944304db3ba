/*
 * Centres the shared hexagon helper's shape in a width by height area, with an empty path for a
 * radius of zero or less.
 */
#include "ui/fx/HexagonPath.h"

#include "ui/common/Geometry.h"

namespace Vavavovuz
{
juce::Path flatTopHexagon (float width, float height, float radius)
{
    if (radius <= 0.0f)
        return {};
    return OMBRIX::UI::flatTopHexagon ({ width * 0.5f, height * 0.5f }, radius);
}
} // namespace Vavavovuz
