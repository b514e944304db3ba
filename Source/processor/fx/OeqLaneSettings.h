/*
    The EQ lane rows as the per-block snapshot reads them: the sanitising it
    applies to a bound lane value before the value lands in the lane's
    OeqSettings record (continuous rows clamp and keep their last good value
    across a NaN; choice and switch rows must be whole numbers in range or
    fall back to the row's default).
*/
#pragma once

#include "engine/EngineSettings.h"
#include "processor/fx/OeqLaneBindings.h"

namespace OMBRIX
{
/** The value a bound row contributes this block, by its kind's rules; updates the binding's last good value. */
float sanitiseOeqRowValue (Vavavovuz::OeqLaneBindings::Binding& binding, const OMBRIX::OeqParamSpec& spec, int row) noexcept;

/** Fills the eight lanes' EQ settings from their bindings. */
void snapshotOeqLanes (Vavavovuz::OeqLaneBindings& bindings, std::array<OMBRIX::OeqSettings, OMBRIX::kNumFxLanes>& lanes) noexcept;
} // namespace OMBRIX
