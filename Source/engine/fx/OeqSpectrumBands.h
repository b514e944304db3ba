/*
    The EQ analyser's reduction of a 2048-point spectrum to 128 bands spaced
    logarithmically from 20 Hz to 20 kHz (or to just below Nyquist at low
    rates), and the level of a band in dB. Bands at the bottom are narrower
    than one bin, so several of them cover the same bin, and each band's last
    bin is also the next band's first: no band is ever empty. Pure functions
    of the analyser thread.
*/
#pragma once

#include "engine/fx/OeqAnalyzerRecords.h"

#include <array>
#include <cstdint>

namespace OMBRIX::DSP
{
/** Points of the analyser's transform, and the magnitude bins of one spectrum. */
constexpr int kOeqAnalyzerFftOrder = 11;
constexpr int kOeqAnalyzerFftSize = 1 << kOeqAnalyzerFftOrder;
constexpr int kOeqAnalyzerBins = kOeqAnalyzerFftSize / 2;

/** Lowest level a band reports, dB. */
constexpr float kOeqAnalyzerFloorDb = -96.0f;

/** The bins of every band: band k covers bins start[k] <= i < end[k]. */
struct OeqBandEdges
{
    std::array<int32_t, kNumOeqAnalyzerBands> start {};
    std::array<int32_t, kNumOeqAnalyzerBands> end {};
};

/** The band edges at an analysis rate in Hz. */
OeqBandEdges computeBandEdges (double sampleRate) noexcept;

/** Band levels in dB from the left and right magnitude spectra (kOeqAnalyzerBins each): the larger
    magnitude of each side within the band, their power mean, scaled so that a full-scale sine on a bin
    centre reads about 0 dB; at least -96 dB. */
void reduceToBands (const float* leftMagnitudes, const float* rightMagnitudes, const OeqBandEdges& edges,
                    std::array<float, kNumOeqAnalyzerBands>& levelsDb) noexcept;
} // namespace OMBRIX::DSP
