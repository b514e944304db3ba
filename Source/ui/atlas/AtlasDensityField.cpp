/*
 * Accumulates weighted hits in a float grid, then turns that grid into a small image. The grid
 * size function picks the cell counts, and the renderer plots every frame's samples and the lines
 * between them into the grid. Only after the last frame is the peak known, so colouring is a
 * second pass that scales each cell by it. A preview without samples, or a weight of zero, ends
 * before that pass with a clear image.
 */
#include "ui/atlas/AtlasDensityField.h"

#include "ui/atlas/AtlasPaintTools.h"
#include "ui/atlas/AtlasShaping.h"

#include <algorithm>
#include <cmath>
#include <vector>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
juce::Point<int> atlasDensityGridSize (juce::Rectangle<float> plot, bool lowCadence) noexcept
{
    // A 400 x 200 plot gives 168 x 48 cells, or 121 x 35 in low cadence; the clamps come last, so
    // they hold in both cadences.
    const float s = lowCadence ? 0.72f : 1.0f;
    const int w = juce::roundToInt ((float) juce::roundToInt (plot.getWidth()) * 0.42f * s);
    const int h = juce::roundToInt ((float) juce::roundToInt (plot.getHeight()) * 0.24f * s);
    return { std::clamp (w, 72, 200), std::clamp (h, 32, 96) };
}

juce::Image renderAtlasDensityImage (const WavetablePreview& preview, juce::Point<int> size, const AtlasDensityStyle& style)
{
    const int W = size.x, H = size.y;
    juce::Image image (juce::Image::ARGB, W, H, true);
    std::vector<float> grid ((size_t) (W * H), 0.0f);
    const auto cell = [&grid, W, H] (int x, int y) -> float&
    { return grid[(size_t) (std::clamp (y, 0, H - 1) * W + std::clamp (x, 0, W - 1))]; };

    const int P = std::max (preview.samplesPerFrame, 1);
    const int lastSample = (int) preview.samples.size() - 1;
    // The lastSample test also protects the index clamp below, which needs an upper bound of at
    // least 0.
    for (int j = 0; j < preview.frameCount && lastSample >= 0; ++j)
    {
        const float rms = std::clamp (smoothedValueAt (preview.frameRmsLevels, j, 0.0f), 0.0f, 1.0f);
        const float loud = std::clamp (std::pow (rms, 0.82f) * 0.9f + 0.1f, 0.0f, 1.0f);
        const float steep = biasedPower (smoothedValueAt (preview.frameDeltas, j, 0.0f), 0.08f, 0.85f);
        const float tone = softContrast (smoothedValueAt (preview.frameCentroids, j, 0.5f));
        // Falls linearly to 0 ten frames from the active one; five frames away it is 0.5 and adds
        // 0.06 to the base.
        const float near = std::clamp (1.0f - (float) std::abs (j - style.activeFrame) / 10.0f, 0.0f, 1.0f);
        const float base = (loud * 0.42f + 0.16f + steep * 0.3f + near * 0.12f) * style.weight;
        const float pointWeight = (tone * 0.28f + 0.72f) * base;
        const float lineWeight = base * 0.42f;

        int px = 0, py = 0;
        for (int k = 0; k < P; ++k)
        {
            float v = preview.samples[(size_t) std::clamp (j * P + k, 0, lastSample)];
            v = std::isfinite (v) ? v : 0.0f;
            const int x = std::clamp (P < 2 ? 0 : juce::roundToInt ((float) k / (float) (P - 1) * (float) (W - 1)), 0, W - 1);
            const int y = std::clamp (juce::roundToInt ((1.0f - (v * 0.5f + 0.5f)) * (float) (H - 1)), 0, H - 1);
            cell (x, y) += pointWeight;
            if (k > 0)
            {
                // Steps along the longer axis and skips both ends, which get the heavier point
                // weight: from (10, 20) to (12, 26) d is 6 and five cells are filled.
                const int d = std::max (std::abs (x - px), std::abs (y - py));
                for (int t = 1; t < d; ++t)
                    cell (juce::roundToInt ((float) px + (float) (x - px) * (float) t / (float) d),
                          juce::roundToInt ((float) py + (float) (y - py) * (float) t / (float) d)) += lineWeight;
            }
            px = x;
            py = y;
        }
    }

    // Dereferencing the maximum needs at least one cell, so size must be positive both ways.
    const float peak = *std::max_element (grid.begin(), grid.end());
    const float g = peak > 0.0f ? 1.0f / peak : 0.0f;
    if (g == 0.0f)
        return image;

    // Each cell is a pixel of the image, laid over clear room, so it keeps its colour exactly; a run
    // of cells in one colour is one rectangle.
    juce::Graphics cells (image);
    for (int y = 0; y < H; ++y)
    {
        const auto colour = style.primaryColour.interpolatedWith (
            style.secondaryColour, std::clamp ((float) y / (float) std::max (H - 1, 1) * 0.8f + 0.2f, 0.0f, 1.0f));
        // The square root lifts faint cells: one at a quarter of the peak gets half the peak's
        // alpha.
        const auto cellColour = [&] (int x)
        { return atAlpha (colour, std::sqrt (g * grid[(size_t) (y * W + x)]) * style.gain * 0.46f); };
        for (int x = 0; x < W;)
        {
            const auto c = cellColour (x);
            int end = x + 1;
            while (end < W && cellColour (end) == c)
                ++end;
            if (c.getAlpha() > 0)
            {
                cells.setColour (c);
                cells.fillRect (x, y, end - x, 1);
            }
            x = end;
        }
    }
    return image;
}
} // namespace ombrix::ui
