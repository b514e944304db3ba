/*
    ModulationSlot: one modulation route as the matrix evaluation sees it, a
    plain copy of the route's entry in the FX lane registry taken once per
    block by the parameter snapshot. The audio thread reads it without locks.
*/
#pragma once

#include <cstdint>

namespace OMBRIX
{
struct ModulationSlot
{
    int32_t src = 0;               ///< source id (0 none)
    int32_t dst = 0;               ///< destination id (0 none)
    int32_t grainDst = 0;          ///< grain destination: 0 none, 1..9 oscillator 1, 10..18 oscillator 2
    int32_t oeqDst = 0;            ///< EQ destination: 0 none, 1..30 = band (v - 1) / 5, parameter (v - 1) % 5
    int32_t flDst = 0;             ///< Diver Uror destination: 0 none, 1..48
    float depth = 0.0f;            ///< route depth -1..1
    int32_t lane = -1;             ///< FX lane 0..7 of the destination, -1 none
    uint64_t instanceSerial = 0;   ///< registry serial of the EQ instance the route resolved to, 0 none
    uint64_t laneGeneration = 0;   ///< registry generation the route was bound under, 0 unbound
    bool laneBindingValid = false; ///< the EQ binding points at the instance now live in that lane
};
} // namespace OMBRIX
