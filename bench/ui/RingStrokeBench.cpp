// The animated mandala's wave ring laid by the software renderer as the view
// draws it, its 1 px stroke and its covered area: at 300 x 300 from a smooth
// single cycle, and at the FX host's size from a block of a chord's audio,
// whose ring costs as much as the larger one.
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

/** The ring of the FX host's well (148 x 140, radius 70) drawn from 512 samples of a three-note
    chord taken as the host passes them on: every other sample. */
std::array<float, OMBRIX::UI::SixfoldRingOutline::kPoints> chordRingRadii()
{
    std::array<float, OMBRIX::UI::SixfoldRingOutline::kPoints> radii {};
    for (size_t j = 0; j < radii.size(); ++j)
    {
        const auto t = (float) (2 * j) / 48000.0f;
        auto f = 0.0f;
        for (const auto hz : { 261.6f, 329.6f, 392.0f })
            f += 0.3f * std::sin (juce::MathConstants<float>::twoPi * hz * t);
        radii[j] = ((0.5f * f + 0.5f) * 0.26f * 0.4f + 0.84f) * 70.0f;
    }
    return radii;
}

constexpr juce::Point<float> kWellCentre { 74.0f, 70.0f };

void BM_ChordRingStrokeAtFxSize (benchmark::State& state)
{
    const auto radii = chordRingRadii();
    juce::Path ring;
    for (size_t j = 0; j < radii.size(); ++j)
    {
        const auto a = (float) j * juce::degreesToRadians (60.0f) + 0.3f;
        const juce::Point<float> q (kWellCentre.x + radii[j] * std::cos (a), kWellCentre.y + radii[j] * std::sin (a));
        if (j == 0)
            ring.startNewSubPath (q);
        else
            ring.lineTo (q);
    }
    ring.closeSubPath();
    juce::Image image (juce::Image::ARGB, 148, 140, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    for (auto _ : state)
        g.strokePath (ring, juce::PathStrokeType (1.0f));
}
BENCHMARK (BM_ChordRingStrokeAtFxSize)->Unit (benchmark::kMicrosecond);

void BM_ChordRingAreaAtFxSize (benchmark::State& state)
{
    juce::Path outline;
    OMBRIX::UI::SixfoldRingOutline::build (outline, kWellCentre, chordRingRadii(), 0.3f);
    juce::Image image (juce::Image::ARGB, 148, 140, true);
    juce::Graphics g (image);
    g.setGradientFill (juce::ColourGradient (juce::Colour (0x30ffb080), kWellCentre.x, kWellCentre.y, juce::Colour (0x30602810),
                                             kWellCentre.x + 45.5f, kWellCentre.y + 45.5f, true));
    for (auto _ : state)
        g.fillPath (outline);
}
BENCHMARK (BM_ChordRingAreaAtFxSize)->Unit (benchmark::kMicrosecond);
} // namespace
