#include "engine/fx/FXModule.h"

#include "engine/modulation/ModulationValueMapping.h"

#include <cmath>

float FXModule::resolve (float base, float offset, const juce::NormalisableRange<float>& range) noexcept
{
    return applyBipolarModulation (std::isfinite (base) ? base : range.start,
                                   std::isfinite (offset) ? offset : 0.0f,
                                   range);
}
