/*
 * Maps logarithmic frequency bands to ranges of FFT bins once per sample rate, then reduces each
 * pair of magnitude spectra to levels in dB through that table.
 */
#include "engine/fx/OeqSpectrumBands.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::DSP
{
OeqBandEdges computeBandEdges (double fs) noexcept
{
    const auto binWidth = fs / kOeqAnalyzerFftSize;
    // Stays one bin below Nyquist; the lower limit of 20.2 keeps the ratio above 1 at tiny rates.
    const auto top = std::max (std::min (fs / 2.0 - binWidth, 20000.0), 20.2);
    const auto ratio = top / 20.0;
    OeqBandEdges edges;

    for (int k = 0; k < kNumOeqAnalyzerBands; ++k)
    {
        const auto low = 20.0 * std::pow (ratio, (double) k / kNumOeqAnalyzerBands);
        const auto high = 20.0 * std::pow (ratio, (double) (k + 1) / kNumOeqAnalyzerBands);
        // Bin 0, the DC offset, is left out. At 44100 Hz a bin is about 21.5 Hz wide, so band 0
        // (20 to 21.1 Hz) starts at bin 1 and ends before bin 2.
        const auto start = std::clamp ((int32_t) std::floor (low / binWidth), 1, kOeqAnalyzerBins - 1);
        const auto stop = (int32_t) std::ceil (high / binWidth);
        edges.start[(size_t) k] = start;
        edges.end[(size_t) k] = stop < start + 1 ? start + 1 : std::min (stop, kOeqAnalyzerBins);
    }

    return edges;
}

void reduceToBands (const float* left, const float* right, const OeqBandEdges& edges,
                    std::array<float, kNumOeqAnalyzerBands>& levelsDb) noexcept
{
    for (size_t k = 0; k < (size_t) kNumOeqAnalyzerBands; ++k)
    {
        auto peakLeft = 0.0f, peakRight = 0.0f;

        for (auto i = edges.start[k]; i < edges.end[k]; ++i)
        {
            peakLeft = std::max (peakLeft, left[i]);
            peakRight = std::max (peakRight, right[i]);
        }

        const auto v = std::sqrt ((peakLeft * peakLeft + peakRight * peakRight) / 2.0f);
        // A full-scale sine under the Hann window peaks near 512, and 2 * 512 / 1024 is 1, or 0
        // dB.
        const auto a = 2.0f * v / (float) kOeqAnalyzerBins;
        levelsDb[k] = a > 0.0f ? std::max (20.0f * std::log10 (a), kOeqAnalyzerFloorDb) : kOeqAnalyzerFloorDb;
    }
}
} // namespace OMBRIX::DSP
