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

void fillHaze (juce::Graphics& g, juce::Rectangle<float> r, juce::Colour c, int steps)
{
    if (steps < 1 || ! (r.getWidth() > 0.0f && r.getHeight() > 0.0f) || ! reachesClip (g, hazeBounds (r, steps)))
        return;
    const float base = c.getFloatAlpha() * 0.12f;
    for (int i = steps; i >= 1; --i)
    {
        const float t = (float) i / (float) steps;
        const float gx = (1.0f - t) * 26.0f, gy = (1.0f - t) * 18.0f;
        const juce::Rectangle<float> e (r.getX() - gx, r.getY() - gy, juce::jmax (0.0f, r.getWidth() + 2.0f * gx),
                                        juce::jmax (0.0f, r.getHeight() + 2.0f * gy));
        const auto layer = c.withAlpha (base * t);
        // The hazes are so faint that an outer layer often rounds to no alpha at all, and blending
        // it would cost as much as a visible one while leaving every pixel as it was. Under a clip of
        // thin pieces (a kept image's live edges) often only the outer layers reach a piece, and an
        // inner one would still build its edge table across the whole clip's bounds.
        if (e.isEmpty() || layer.getAlpha() == 0 || ! reachesClip (g, e))
            continue;
        g.setColour (layer);
        g.fillEllipse (e);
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

void strokeGlow (juce::Graphics& g, const juce::Path& path, juce::Colour c, float thickness, int steps, KeptStrokes* strokes)
{
    if (path.isEmpty() || g.getClipBounds().isEmpty())
        return;
    if (strokes != nullptr)
    {
        // Over the widest stroke's whole box, so that no stroke is cut by it.
        strokes->begin (g, path, path.getBounds().expanded (thickness / 2.0f + 7.0f).getSmallestIntegerContainer());
        return forEachGlowStroke (c, thickness, steps, [&] (juce::Colour colour, const juce::PathStrokeType& type)
                                  { strokes->stroke (g, colour, type); });
    }
    forEachGlowStroke (c, thickness, steps, [&] (juce::Colour colour, const juce::PathStrokeType& type)
                       {
                           g.setColour (colour);
                           g.strokePath (path, type); });
}
} // namespace Vavavovuz
