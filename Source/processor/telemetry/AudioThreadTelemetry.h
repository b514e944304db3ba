/*
    The display evaluation: once per block the audio thread evaluates the
    modulation matrix a third time with the global sources (and the velocity
    and note of the voice started last) to show the editor where the filter
    and table controls are being moved to. The values reach the editor
    through atomics and the filter display frame's sequence counter.
*/
#pragma once

#include "engine/modulation/ModulationMatrix.h"

#include <array>
#include <cstdint>

namespace OMBRIX::Telemetry
{
/** What one display evaluation reads. */
struct DisplayModulationInput
{
    std::array<OMBRIX::ModulationSlot, OMBRIX::Modulation::kNumModulationRouteSlots> slots {}; ///< the block's routes
    std::array<float, 8> lfoValues {};                                                         ///< LFO1..8 source values
    std::array<float, 4> envelopeLevels {};                                                    ///< Amp, Filter, Mod 1, Mod 2 of the last voice
    float modWheel = 0.0f;                                                                     ///< 0..1
    std::array<float, 8> macroValues {};                                                       ///< MACRO1..8, 0..1
    std::array<float, 8> macroOffsets {};                                                      ///< the block's "Macro1 Value".. offsets
    bool voiceActive = false;                                                                  ///< the voice started last is sounding
    float velocity = 0.0f;                                                                     ///< its velocity, 0..1
    int noteNumber = 60;                                                                       ///< its note
    std::array<float, 2> tablePosition {};                                                     ///< OSC1_WT_POSITION, OSC2_WT_POSITION, 0..1
    std::array<float, 2> cutoffHz { { 20000.0f, 20000.0f } };                                  ///< FILTER1_CUTOFF, FILTER2_CUTOFF, Hz
    std::array<float, 2> resonance {};                                                         ///< FILTER1_RESONANCE, FILTER2_RESONANCE
    std::array<float, 2> drive {};                                                             ///< FILTER1_DRIVE, FILTER2_DRIVE
    float balance = 0.5f;                                                                      ///< FILTER_BALANCE
};

/** What one display evaluation shows. */
struct DisplayModulationValues
{
    std::array<float, 2> tablePosition {};                    ///< modulated table position 0..1
    std::array<float, 2> cutoffHz { { 20000.0f, 20000.0f } }; ///< modulated cutoff, Hz
    std::array<float, 2> resonance {};
    std::array<float, 2> drive {};
    float balance = 0.5f;
    std::uint64_t filterRouteHash = 0;
};

/** 64-bit FNV-1a over the source and destination ids of the routes that drive a filter
    destination ("Cutoff 1" .. "Filt Bal"); 0 when there is none, never 0 otherwise. */
std::uint64_t computeFilterRouteHash (const std::array<OMBRIX::ModulationSlot, OMBRIX::Modulation::kNumModulationRouteSlots>& slots) noexcept;

/** Evaluates the matrix with the display sources and applies the offsets to the filter and table
    values. Allocation-free; audio thread. */
void evaluateDisplayModulation (const DisplayModulationInput& input, DisplayModulationValues& values) noexcept;
} // namespace OMBRIX::Telemetry
