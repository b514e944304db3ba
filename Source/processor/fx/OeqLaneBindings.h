/*
    OeqLaneBindings: the EQ lane parameters of the eight FX lanes bound once,
    so the per-block snapshot reads them without looking ids up. Each binding
    keeps the last good value for when the parameter reads as not finite.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "engine/OeqParamSpecs.h"

#include <array>
#include <atomic>

namespace Vavavovuz
{
struct OeqLaneBindings
{
    /** One bound EQ lane parameter. */
    struct Binding
    {
        std::atomic<float>* value = nullptr; ///< the parameter's raw value; null when the layout lacks it
        int kind = 0;                        ///< kOeqKindChoice, kOeqKindFloat or kOeqKindBool
        float lastGoodValue = 0.0f;
        bool hasLastGoodValue = false;
    };

    std::array<std::array<Binding, OMBRIX::kNumOeqParamSpecs>, OMBRIX::kNumFxLanes> lanes;
};
} // namespace Vavavovuz
