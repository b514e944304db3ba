/*
 * Draws the frame ribbon and the micro bars in two stages. fillRibbonFrames reduces a preview to a
 * few values per frame, renderRibbonImage turns these into a transparent image, and
 * drawRibbonLayer places that image in its strip with a live marker on top. Since the marker is
 * not part of the image, the active frame can move without a new render. renderMicroImage reads
 * the preview directly and bakes the active frame, colours and gain into its image, so a change to
 * one of them needs a new one.
 */
#include "ui/atlas/AtlasRibbonLayers.h"

#include "ui/atlas/AtlasPaintTools.h"
#include "ui/atlas/AtlasShaping.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
void fillRibbonFrames (const WavetablePreview& p, std::vector<RibbonFrame>& frames)
{
    // A negative frame count is treated as no frames.
    frames.assign ((size_t) std::max (p.frameCount, 0), {});
    for (int i = 0; i < (int) frames.size(); ++i)
    {
        auto& f = frames[(size_t) i];
        f.tone = softContrast (smoothedValueAt (p.frameCentroids, i, 0.5f));
        f.slope = smoothedValueAt (p.frameDeltas, i, 0.0f);
        f.rms = smoothedValueAt (p.frameRmsLevels, i, 0.0f);
        // Volatility is one value for the whole preview, so only slope makes frames differ here.
        // Slope 0.4 with volatility 0.6 gives 0.22 + 0.27 = 0.49.
        f.variation = std::clamp (f.slope * 0.55f + p.structure.volatility * 0.45f, 0.0f, 1.0f);
    }
}

juce::Image renderRibbonImage (const std::vector<RibbonFrame>& frames, juce::Rectangle<int> size, juce::Colour primary,
                               juce::Colour secondary)
{
    const int W = std::max (size.getWidth(), 8), H = std::max (size.getHeight(), 4);
    juce::Image image (juce::Image::ARGB, W, H, true);
    const int n = (int) frames.size();
    // With no frames the cleared, fully transparent image is returned, and the column lookup below
    // never indexes an empty vector.
    if (n == 0)
        return image;
    juce::Graphics g (image);
    for (int x = 0; x < W; ++x)
    {
        // Spreads the frames over the columns so that the first and last land on the edges. With W
        // = 9 and n = 5, column 3 gives 3 / 8 * 4 = 1.5, which rounds to frame 2.
        const int f = n < 2 ? 0 : std::clamp ((int) std::lround ((float) x / (float) std::max (W - 1, 1) * (float) (n - 1)), 0, n - 1);
        const auto& fr = frames[(size_t) f];
        // Quiet frames lose height at the top, flat ones at the bottom. With H = 20, rms 0.5 and
        // slope 0, both round from 2.8 to 3, leaving a bar of 14.
        const int top = (int) std::lround ((1.0f - fr.rms) * (float) H * 0.28f);
        const int inset = (int) std::lround ((1.0f - fr.slope) * (float) H * 0.14f);
        const int height = std::max (H - top - inset, 1);
        const auto colour = primary.interpolatedWith (secondary, std::clamp (fr.tone * 0.56f + 0.18f + fr.variation * 0.18f, 0.0f, 1.0f));
        g.setColour (atAlpha (colour, fr.rms * 0.26f + 0.16f + fr.slope * 0.24f));
        g.fillRect (x, top, 1, height);
        g.setColour (atAlpha (juce::Colours::white, fr.variation * 0.08f + 0.03f));
        g.fillRect (x, top, 1, 1);
    }
    return image;
}

void drawRibbonLayer (juce::Graphics& g, juce::Rectangle<float> r, const juce::Image& image, int n, int active, bool ledAllowed)
{
    if (r.getWidth() <= 0.0f || r.getHeight() <= 0.0f)
        return;
    const float radius = 0.48f * r.getHeight();
    g.setColour (juce::Colours::black.withAlpha ((juce::uint8) 46));
    g.fillRoundedRectangle (r, radius);
    g.setColour (juce::Colours::white.withAlpha ((juce::uint8) 13));
    g.drawRoundedRectangle (r, radius, 1.0f);
    if (image.isValid())
        g.drawImage (image,
                     juce::Rectangle<float> ((float) juce::roundToInt (r.getX() + 3.0f), (float) juce::roundToInt (r.getY() + 2.0f),
                                             (float) juce::roundToInt (std::max (r.getWidth() - 6.0f, 0.0f)),
                                             (float) juce::roundToInt (std::max (r.getHeight() - 4.0f, 0.0f))),
                     juce::RectanglePlacement::stretchToFit);
    if (n <= 0)
        return;
    // Clamping keeps a stale active index inside the strip. Five frames across a width of 100 put
    // frame 2 at 50 from the left; a single frame sits at the left edge.
    const float m = (float) std::clamp (active, 0, n - 1) * r.getWidth() / (float) std::max (n - 1, 1) + r.getX();
    g.setColour (atAlpha (juce::Colours::white, ledAllowed ? 0.92f : 0.56f));
    g.drawLine (m, r.getY() + 1.3f, m, r.getBottom() - 1.3f, 1.4f);
    g.fillEllipse (m - 2.0f, r.getCentreY() - 2.0f, 4.0f, 4.0f);
}

juce::Image renderMicroImage (const WavetablePreview& p, int a, juce::Rectangle<int> size, juce::Colour primary,
                              juce::Colour secondary, float gain)
{
    const int W = std::max (size.getWidth(), 12), H = std::max (size.getHeight(), 3);
    juce::Image image (juce::Image::ARGB, W, H, true);
    juce::Graphics g (image);
    const float values[3] = { smoothedValueAt (p.frameRmsLevels, a, 0.0f),
                              softContrast (smoothedValueAt (p.frameCentroids, a, 0.5f)),
                              smoothedValueAt (p.frameDeltas, a, 0.0f) };
    const juce::Colour colours[3] = { primary, secondary, juce::Colours::white };
    const float barHeight = (float) std::max (H - 1, 0);
    int start = 0, remaining = W;
    for (int i = 0; i < 3; ++i)
    {
        const int slot = std::min (remaining, W / (3 - i));
        // The value sets both length and opacity, so a bar at 0 has no width despite its alpha
        // floor of 0.34.
        const float b = std::clamp (values[i], 0.0f, 1.0f);
        g.setColour (atAlpha (colours[i], (b * 0.46f + 0.34f) * gain));
        g.fillRoundedRectangle ((float) start, 0.5f, b * (float) slot, barHeight, 0.45f * barHeight);
        start += slot;
        remaining -= slot;
    }
    return image;
}
} // namespace ombrix::ui
