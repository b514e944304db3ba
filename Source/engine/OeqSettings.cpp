/*
 * Fills an FX lane's EQ record from the flat rows of the parameter table. Defaults go through the
 * same row-to-field mapping as values read from the lane, so both land in the same places.
 */
#include "engine/OeqSettings.h"

#include <cmath>

using namespace OMBRIX;

namespace
{
constexpr int kRowsPerBand = 9;
} // namespace

OMBRIX::OeqSettings OMBRIX::makeDefaultOeqSettings() noexcept
{
    OeqSettings settings;

    for (int row = 0; row < kNumOeqParamSpecs; ++row)
        OMBRIX::storeOeqRowValue (settings, row, kOeqParamSpecs[(size_t) row].defaultValue);

    return settings;
}

namespace OMBRIX
{
void storeOeqRowValue (OeqSettings& settings, int row, float value) noexcept
{
    if (row == kOeqModeRow)
    {
        settings.mode = (int) value;
        return;
    }

    if (row == kOeqOutputRow)
    {
        settings.outputGainDb = value;
        return;
    }

    if (row < 0 || row >= kOeqModeRow)
        return;

    // Row 21 gives band 21 / 9 = 2 (counted from 0) and setting 21 % 9 = 3, its gain. The cases
    // below follow the row order within a band, so reordering the table means reordering them.
    auto& band = settings.bands[(size_t) (row / kRowsPerBand)];

    switch (row % kRowsPerBand)
    {
        case 0: band.type = (int) std::lround (value); break;
        case 1: band.frequencyHz = value; break;
        case 2: band.q = value; break;
        case 3: band.gainDb = value; break;
        case 4: band.enabled = value >= 0.5f; break;
        case 5: band.slope = (int) std::lround (value); break;
        case 6: band.dynamicsEnabled = value >= 0.5f; break;
        case 7: band.dynamicsThresholdDb = value; break;
        case 8: band.dynamicsAmount = value; break;
        default: break;
    }
}
} // namespace OMBRIX
