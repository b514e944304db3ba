// The animated mandala's wave ring at 300 x 300, laid by the software
// renderer as the view draws it: its 1 px stroke and its covered area.
#include "ui/visualisers/SixfoldRingOutline.h"

#include <juce_graphics/juce_graphics.h>

#include <benchmark/benchmark.h>

namespace
{
float ringRadius (size_t j)
{
    const auto t = (float) j / 256.0f;
    return ((0.5f * (2.0f * t - 1.0f) + 0.5f) * 0.26f + 0.84f) * 141.0f;
}

juce::Path waveRing()
{
    juce::Path p;
    for (int j = 0; j < 256; ++j)
    {
        const auto r = ringRadius ((size_t) j);
        const auto a = (float) j * juce::degreesToRadians (60.0f) + 0.3f;
        const juce::Point<float> q (150.0f + r * std::cos (a), 150.0f + r * std::sin (a));
        if (j == 0)
            p.startNewSubPath (q);
        else
            p.lineTo (q);
    }
    p.closeSubPath();
    return p;
}

void BM_RingStrokeRenderer (benchmark::State& state)
{
    const auto ring = waveRing();
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    for (auto _ : state)
        g.strokePath (ring, juce::PathStrokeType (1.0f));
}
BENCHMARK (BM_RingStrokeRenderer)->Unit (benchmark::kMicrosecond);

// The ring's covered area, filled through its sixfold outline as the view fills it.
void BM_RingAreaThroughOutline (benchmark::State& state)
{
    std::array<float, OMBRIX::UI::SixfoldRingOutline::kPoints> radii {};
    for (size_t j = 0; j < radii.size(); ++j)
        radii[j] = ringRadius (j);
    juce::Path outline;
    OMBRIX::UI::SixfoldRingOutline::build (outline, { 150.0f, 150.0f }, radii, 0.3f);
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    for (auto _ : state)
        g.fillPath (outline);
}
BENCHMARK (BM_RingAreaThroughOutline)->Unit (benchmark::kMicrosecond);
} // namespace
