/*
    ModulationOutput: the result of one modulation matrix evaluation, one
    offset per modulation target. The processor keeps the block's evaluation
    for the FX modules and the editor.
*/
#pragma once

#include <array>

namespace OMBRIX
{
/** Number of offsets one matrix evaluation produces. */
constexpr int kNumModulationOffsets = 1060;
} // namespace OMBRIX

struct ModulationOutput
{
    std::array<float, OMBRIX::kNumModulationOffsets> offsets {};
};
