/*
    An FX lane's EQ as the engine settings hold it, and where each row of the
    EQ parameter table lands in it. The per-block snapshot writes the rows it
    read from the lane parameters through storeOeqRowValue; a lane that has
    read nothing yet holds the table's defaults.
*/
#pragma once

#include "engine/fx/OeqParamSpecs.h"

#include <array>

/** One band of an FX lane's EQ. */
struct OeqBandSettings
{
    int type = 4;                ///< 0 LowPass, 1 HighPass, 2 LowShelf, 3 HighShelf, 4 Peak, 5 Notch, 6 BandPass
    float frequencyHz = 1000.0f; ///< Hz, 20..20000
    float q = 1.0f;              ///< 0.1..18
    float gainDb = 0.0f;         ///< dB, -24..24
    bool on = true;
    int slope = 1; ///< 0 12, 1 24, 2 36, 3 48 dB per octave
    bool dynamicsOn = false;
    float dynamicsThresholdDb = -12.0f; ///< dB, -60..0
    float dynamicsAmount = 0.0f;        ///< -1..1
};

/** An FX lane's EQ. */
struct OeqSettings
{
    std::array<OeqBandSettings, kNumOeqBands> bands {};
    int mode = 0;          ///< 0 stereo, 1 mid only, 2 side only
    float outputDb = 0.0f; ///< dB, -24..24
};

/** The EQ settings a lane holds before any parameter is read: the module's defaults. */
OeqSettings makeDefaultOeqSettings() noexcept;

namespace OMBRIX
{
/** Row index of the lane mode and of the lane output in the EQ parameter table. */
constexpr int kOeqModeRow = kNumOeqBands * 9;
constexpr int kOeqOutputRow = kOeqModeRow + 1;

/** Writes a sanitised row value into its field: a band setting, the mode or the output gain in dB. */
void storeOeqRowValue (OeqSettings& settings, int row, float value) noexcept;
} // namespace OMBRIX
