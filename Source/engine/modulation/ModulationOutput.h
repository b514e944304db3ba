/*
    ModulationOutput: the result of one modulation matrix evaluation, one
    offset per modulation target, in seven sections. The processor keeps the
    block's evaluation for the FX modules and the editor; each voice keeps its
    own for its sound.
*/
#pragma once

#include <array>

namespace OMBRIX
{
/** Number of offsets one matrix evaluation produces. */
constexpr int kNumModulationOffsets = 1060;

/** First offset of each section of a ModulationOutput. */
namespace ModulationSection
{
constexpr int diverUror = 0;    ///< 48 Diver Uror destinations
constexpr int oscillator = 48;  ///< 36 oscillator destinations
constexpr int grain = 84;       ///< 18 grain destinations, in the grain parameters' own units
constexpr int routeDepth = 102; ///< 32 sums added to each route's depth
constexpr int eq = 134;         ///< 8 lanes x 6 bands x 5 band parameters, each -1..1
constexpr int main = 374;       ///< 102 main destinations
constexpr int fxLane = 476;     ///< 73 FX-lane destinations x 8 lanes
} // namespace ModulationSection

struct ModulationOutput
{
    std::array<float, OMBRIX::kNumModulationOffsets> offsets {};
};
} // namespace OMBRIX
