/*
    An FX lane's EQ as the engine settings hold it, and where each row of the
    EQ parameter table lands in it. The per-block snapshot writes the rows it
    read from the lane parameters through storeOeqRowValue; a lane that has
    read nothing yet holds the table's defaults. The six-band EQ module keeps
    its own copy of one lane's record, and its panel builds one from its
    controls; the record is plain data copied by value.
*/
#pragma once

#include "engine/OeqParamSpecs.h"

#include <array>
#include <cstdint>

namespace OMBRIX
{
/** A band's filter type, in the order of the panel's choice list. */
namespace OeqBandType
{
constexpr int32_t LowPass = 0;   ///< second-order low-pass, cascaded by slope
constexpr int32_t HighPass = 1;  ///< second-order high-pass, cascaded by slope
constexpr int32_t LowShelf = 2;  ///< low shelf, uses gain
constexpr int32_t HighShelf = 3; ///< high shelf, uses gain
constexpr int32_t Peak = 4;      ///< peaking bell, uses gain
constexpr int32_t Notch = 5;
constexpr int32_t BandPass = 6; ///< band-pass with a 0 dB peak
constexpr int32_t count = 7;
} // namespace OeqBandType

/** Which signal the EQ filters. */
namespace OeqMode
{
constexpr int32_t Stereo = 0;   ///< left and right each filtered
constexpr int32_t MidOnly = 1;  ///< only (L+R)/2 filtered
constexpr int32_t SideOnly = 2; ///< only (L-R)/2 filtered
constexpr int32_t count = 3;
} // namespace OeqMode

/** Number of slope choices (12, 24, 36 and 48 dB per octave); LowPass and HighPass run slope + 1 sections. */
constexpr int32_t kNumOeqSlopes = 4;

/** One band of an FX lane's EQ. */
struct OeqBandSettings
{
    int32_t type = OeqBandType::Peak;
    float frequencyHz = 1000.0f; ///< Hz, 20..20000, logarithmic
    float q = 1.0f;              ///< 0.1..18, logarithmic; also the shelves' Q
    float gainDb = 0.0f;         ///< dB, -24..24, for Peak and the shelves
    bool enabled = true;         ///< band in the signal path
    int32_t slope = 1;           ///< 0 12, 1 24, 2 36, 3 48 dB per octave
    bool dynamicsEnabled = false;
    float dynamicsThresholdDb = -12.0f; ///< dBFS, -60..0
    float dynamicsAmount = 0.0f;        ///< dB of gain change per dB above the threshold, -1..1
};

/** An FX lane's EQ. */
struct OeqSettings
{
    std::array<OeqBandSettings, OMBRIX::kNumOeqBands> bands {}; ///< band 1 first
    int32_t mode = OeqMode::Stereo;
    float outputGainDb = 0.0f; ///< dB, -24..24
};

/** The EQ settings a lane holds before any parameter is read: shelves at 80 Hz and 8 kHz (Q 0.707),
    peaks at 250 Hz, 1 kHz and 4 kHz, and a switched-off 50 Hz notch of Q 4 in band 6. */
OeqSettings makeDefaultOeqSettings() noexcept;

/** Row index of the lane mode and of the lane output in the EQ parameter table. */
constexpr int kOeqModeRow = OMBRIX::kNumOeqBands * 9;
constexpr int kOeqOutputRow = kOeqModeRow + 1;

/** Writes a sanitised row value into its field: a band setting, the mode or the output gain in dB. */
void storeOeqRowValue (OeqSettings& settings, int row, float value) noexcept;
} // namespace OMBRIX
