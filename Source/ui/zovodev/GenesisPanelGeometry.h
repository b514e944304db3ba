/*
    The geometry both Zovodev panes share: their layouts' rounding (nearest,
    halves to even, as their figures are given).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <cmath>

namespace ombrix::intent
{
inline int roundEven (float v)
{
    return (int) std::nearbyint (v);
}
} // namespace ombrix::intent
