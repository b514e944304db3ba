/*
    The EQ lane rows as the engine settings hold them: where a row of the EQ
    parameter table lands in an OeqSettings record, and the sanitising the
    per-block snapshot applies to a bound lane value before it lands there
    (continuous rows clamp and keep their last good value across a NaN;
    choice and switch rows must be whole numbers in range or fall back to
    the row's default).
*/
#pragma once

#include "processor/EngineSettings.h"
#include "processor/OeqLaneBindings.h"

namespace OMBRIX
{
/** Row index of the lane mode and of the lane output in the EQ parameter table. */
constexpr int kOeqModeRow = kNumOeqBands * 9;
constexpr int kOeqOutputRow = kOeqModeRow + 1;

/** Writes a sanitised row value into its field: a band setting, the mode or the output gain in dB. */
void storeOeqRowValue (OeqSettings& settings, int row, float value) noexcept;

/** The value a bound row contributes this block, by its kind's rules; updates the binding's last good value. */
float sanitiseOeqRowValue (OeqLaneBindings::Binding& binding, const OeqParamSpec& spec, int row) noexcept;

/** Fills the eight lanes' EQ settings from their bindings. */
void snapshotOeqLanes (OeqLaneBindings& bindings, std::array<OeqSettings, kNumFxLanes>& lanes) noexcept;
} // namespace OMBRIX
