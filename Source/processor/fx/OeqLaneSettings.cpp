/*
 * Reads the bound parameters of the FX lanes, makes each value legal and stores it in its lane's
 * settings. The row picks the rule: mode and output have ranges of their own, and the rest follow
 * their binding's kind. Continuous rows also update the memory in their binding, which is why the
 * bindings are passed as mutable.
 */
#include "processor/fx/OeqLaneSettings.h"

#include <cmath>

using namespace Vavavovuz;

namespace OMBRIX
{
namespace
{
constexpr float kWholeNumberTolerance = 0.000001f;

bool isWholeNumberIn (float value, float minimum, float maximum, float& rounded) noexcept
{
    if (! std::isfinite (value))
        return false;

    rounded = std::round (value);
    // 1.0000005 passes as 1, while 1.4 is refused.
    return std::abs (value - rounded) <= kWholeNumberTolerance && rounded >= minimum && rounded <= maximum;
}

float sanitiseContinuous (OeqLaneBindings::Binding& binding, float value, float minimum, float maximum,
                          float fallback) noexcept
{
    if (std::isfinite (value))
    {
        binding.lastGoodValue = juce::jlimit (minimum, maximum, value);
        binding.hasLastGoodValue = true;
        return binding.lastGoodValue;
    }

    // After an output of 30 was stored as 24, a NaN yields 24 again; before the first finite value
    // it yields the fallback.
    return binding.hasLastGoodValue ? binding.lastGoodValue : fallback;
}
} // namespace

float sanitiseOeqRowValue (OeqLaneBindings::Binding& binding, const OeqParamSpec& spec, int row) noexcept
{
    const auto isMode = row == kOeqModeRow;
    const auto isOutput = row == kOeqOutputRow;

    if (binding.value == nullptr)
        return isMode || isOutput ? 0.0f : spec.defaultValue;

    // Relaxed order is enough, as each value is used by itself.
    const auto value = binding.value->load (std::memory_order_relaxed);

    if (isOutput)
        return sanitiseContinuous (binding, value, -24.0f, 24.0f, 0.0f);

    float rounded = 0.0f;

    if (isMode)
        return isWholeNumberIn (value, 0.0f, 2.0f, rounded) ? rounded : 0.0f;

    if (binding.kind == kOeqKindFloat)
        return sanitiseContinuous (binding, value, spec.min, spec.max, spec.defaultValue);

    return isWholeNumberIn (value, spec.min, spec.max, rounded) ? rounded : spec.defaultValue;
}

void snapshotOeqLanes (OeqLaneBindings& bindings, std::array<OeqSettings, kNumFxLanes>& lanes) noexcept
{
    for (size_t lane = 0; lane < (size_t) kNumFxLanes; ++lane)
        for (int row = 0; row < kNumOeqParamSpecs; ++row)
            storeOeqRowValue (lanes[lane], row,
                              sanitiseOeqRowValue (bindings.lanes[lane][(size_t) row], kOeqParamSpecs[(size_t) row], row));
}
} // namespace OMBRIX
