#include "ui/fx/ParallaxFieldDrawing.h"

#include "ui/lookandfeel/ChromeDrawing.h"

#include <cmath>

namespace Vavavovuz
{
float measureFieldEnergy (const VisualizerAudioFrame& block) noexcept
{
    const int channels = juce::jlimit (0, VisualizerAudioFrame::kMaxChannels, block.numChannels);
    if (channels == 0)
        return 0.0f;
    const auto& left = block.samples[0];
    const auto& right = block.samples[channels > 1 ? 1 : 0];
    double sum = 0.0;
    for (size_t i = 0; i < (size_t) VisualizerAudioFrame::kNumSamples; ++i)
    {
        const double mid = 0.5 * ((double) left[i] + (double) right[i]);
        const double side = 0.5 * ((double) left[i] - (double) right[i]);
        sum += mid * mid + side * side;
    }
    const auto energy = std::sqrt (sum / VisualizerAudioFrame::kNumSamples) * 1.75;
    return std::isfinite (energy) ? (float) juce::jlimit (0.0, 1.0, energy) : 0.0f;
}

juce::String fieldModeName (const std::array<float, kNumFieldSlots>& v)
{
    const auto at = [&v] (ParallaxSlot s)
    { return v[(size_t) s]; };
    if (at (fieldCenterLock) > 0.72f && at (fieldWidth) < 0.48f)
        return "FOCUSED";
    if (at (fieldWidth) > 0.78f && at (fieldDepth) > 0.56f)
        return "IMMERSIVE";
    if (at (fieldWidth) > 0.68f)
        return "WIDE";
    if (at (fieldDepth) > 0.68f)
        return "DEEP";
    if (at (fieldAir) > 0.6f)
        return "AIRLIT";
    return "BALANCED";
}

juce::String formatPercent (float v)
{
    return juce::String (juce::roundToInt (juce::jlimit (0.0f, 1.0f, std::isnan (v) ? 0.0f : v) * 100.0f));
}

juce::String formatSkew (float v)
{
    const int n = juce::roundToInt (juce::jlimit (-1.0f, 1.0f, std::isnan (v) ? 0.0f : v) * 100.0f);
    return n >= 1 ? "+" + juce::String (n) : juce::String (n);
}

juce::String formatCorrelation (float v)
{
    return juce::String (std::isnan (v) ? 0.0f : v, 2);
}

juce::Path makeCutCornerPath (juce::Rectangle<float> r, float cut)
{
    if (! (r.getWidth() > 0.0f && r.getHeight() > 0.0f))
        return {};
    const float c = cut < 3.0f ? 3.0f : juce::jmin (cut, 0.25f * juce::jmin (r.getWidth(), r.getHeight()));
    return OMBRIX::UI::makeOctagonPath (r, c);
}

namespace
{
/** The one colour that, blended once, gives what the layers of alphas (8-bit, in the order given) of
    c give blended one over another, as the software renderer blends: each blend keeps
    (256 - alpha) / 256 of what lies beneath, rounded down, so each layer after the first takes about
    half a level more away than the combined blend does, and that half level is taken from the
    colour. Transparent when the layers draw nothing. */
juce::Colour combinedLayers (juce::Colour c, const int* alphas, int count)
{
    float kept = 1.0f, premultiplied[3] {};
    const int channels[3] { c.getRed(), c.getGreen(), c.getBlue() };
    for (int i = 0; i < count; ++i)
    {
        const float keep = (float) (256 - alphas[i]) / 256.0f;
        for (int ch = 0; ch < 3; ++ch)
            premultiplied[ch] = (float) ((channels[ch] * alphas[i] + 0x7f) >> 8) + premultiplied[ch] * keep;
        kept *= keep;
    }
    const int alpha = juce::jlimit (0, 255, juce::roundToInt (256.0f * (1.0f - kept)));
    if (alpha == 0)
        return juce::Colours::transparentBlack;
    juce::uint8 unpremultiplied[3] {};
    for (int ch = 0; ch < 3; ++ch)
    {
        // The smallest channel whose premultiplied value, (channel * alpha + 0x7f) >> 8, is the target.
        const int target = juce::jlimit (0, alpha, juce::roundToInt (premultiplied[ch] - 0.5f * (float) (count - 1)));
        unpremultiplied[ch] = (juce::uint8) juce::jlimit (0, 255, (256 * target - 0x7f + alpha - 1) / alpha);
    }
    return juce::Colour (unpremultiplied[0], unpremultiplied[1], unpremultiplied[2], (juce::uint8) alpha);
}
} // namespace

void fillHaze (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int steps)
{
    if (steps < 1 || ! (r.getWidth() > 0.0f && r.getHeight() > 0.0f) || ! reachesClip (g, hazeBounds (r, steps)))
        return;
    // The haze is steps nested ellipses of one colour, the smallest and strongest blended first. A
    // wide haze costs its pixels' blends: rather than blending a pixel once per ellipse that holds it,
    // each ring between two ellipses is filled once with what the layers over it give combined, and
    // the edges land where the ellipses' own do.
    constexpr int kMostSteps = 8;
    steps = juce::jmin (steps, kMostSteps);
    const float base = c.getFloatAlpha() * 0.12f;
    const auto ellipse = [&r, steps] (int i)
    {
        const float t = (float) i / (float) steps;
        const float gx = (1.0f - t) * 26.0f, gy = (1.0f - t) * 18.0f;
        return juce::Rectangle<float> (r.getX() - gx, r.getY() - gy, r.getWidth() + 2.0f * gx, r.getHeight() + 2.0f * gy);
    };
    int alphas[kMostSteps] {}; // the layers over ring i, i (its inner ellipse) down to 1 (the outermost), as blended
    for (int i = 1; i <= steps; ++i)
    {
        for (int j = i; j >= 1; --j)
            alphas[i - j] = c.withAlpha (base * (float) j / (float) steps).getAlpha();
        const auto colour = combinedLayers (c, alphas, i);
        if (colour.isTransparent())
            continue;
        juce::Path ring;
        ring.addEllipse (ellipse (i));
        if (i < steps)
        {
            ring.addEllipse (ellipse (i + 1));
            ring.setUsingNonZeroWinding (false);
        }
        g.setColour (colour);
        g.fillPath (ring);
    }
}

juce::Rectangle<float> hazeBounds (juce::Rectangle<float> r, int steps)
{
    const float reach = steps < 1 ? 0.0f : 1.0f - 1.0f / (float) steps;
    return r.expanded (26.0f * reach, 18.0f * reach);
}

bool reachesClip (const juce::Graphics& g, juce::Rectangle<float> area)
{
    return g.clipRegionIntersects (area.getSmallestIntegerContainer());
}

void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour c, float thickness, int steps)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;
    forEachGlowStroke (c, thickness, steps, [&] (juce::Colour colour, const juce::PathStrokeType& type)
                       {
                           g.setColour (colour);
                           g.strokePath (path, type); });
}
} // namespace Vavavovuz
