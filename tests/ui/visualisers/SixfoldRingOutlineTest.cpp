// The wave ring's outline fills the pixels a non-zero fill of the ring's own
// self-crossing path fills, for smooth, stepped, noisy and spiked waves at
// several rotations, and refuses radii it cannot stand for.
#include "ui/visualisers/SixfoldRingOutline.h"

#include "ui/visualisers/VisualiserFixtures.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using namespace OMBRIX::UI;
using namespace OMBRIX::Testing::Visualisers;
using Radii = RingRadii;
// Each wave is drawn twice at each rotation, once from the fixture's ringPath and once from
// SixfoldRingOutline::build, and the two pictures are compared by alpha, pixel by pixel. A second
// test puts one bad radius into an otherwise even ring and expects a refusal. This assertion ties
// the fixture's array to the length build works on, so waveRadii can feed both paths with the same
// numbers.
static_assert (std::tuple_size_v<Radii> == SixfoldRingOutline::kPoints);

// Must stay at the point ringPath has built in, or the two pictures would be shifted against each
// other. A sample of 1 gives a radius of 1.1 * 141 = 155.1, so tips may pass the image's edge.
const juce::Point<float> centre { 150.0f, 150.0f };

juce::Image filled (const juce::Path& path)
{
    juce::Image image (juce::Image::ARGB, 300, 300, true);
    juce::Graphics g (image);
    g.setColour (juce::Colours::white);
    g.fillPath (path);
    return image;
}

TEST (SixfoldRingOutline, FillsThePixelsOfTheRingsOwnPath)
{
    juce::AudioBuffer<float> spike (1, 256);
    spike.clear();
    // Beyond the usual -1..1 on purpose: 3 gives (2 * 0.26 + 0.84) * 141 = 191.8 pixels, while the
    // silent samples around it give 136.8.
    spike.setSample (0, 0, 3.0f);
    spike.setSample (0, 97, -1.0f);
    juce::AudioBuffer<float> square (1, 256);
    for (int i = 0; i < 256; ++i)
        square.setSample (0, i, i < 128 ? 1.0f : -1.0f);
    juce::AudioBuffer<float> flat (1, 256);
    flat.clear();

    const struct
    {
        const char* name;
        Radii radii;
    } waves[] = {
        { "sine", waveRadii (sineFrame()) },
        { "quiet sine", waveRadii (sineFrame(), 0.2f) },
        { "saw", waveRadii (morphFrame (0)) },
        { "half morphed", waveRadii (morphFrame (16)) },
        { "square", waveRadii (square) },
        { "noise", waveRadii (noiseFrame()) },
        { "spikes", waveRadii (spike) },
        { "flat", waveRadii (flat) },
    };
    for (const auto& wave : waves)
        for (const auto rotation : { 0.0f, 0.3f, 2.0f, -1.1f })
        {
            juce::Path outline;
            ASSERT_TRUE (SixfoldRingOutline::build (outline, centre, wave.radii, rotation));
            const auto ring = filled (ringPath (wave.radii, rotation));
            const auto drawn = filled (outline);
            // Only edge pixels may differ, where many of the ring's own edges
            // coincide and their summed coverage is approximated.
            int slight = 0, far = 0;
            for (int y = 0; y < ring.getHeight(); ++y)
                for (int x = 0; x < ring.getWidth(); ++x)
                {
                    const auto d = std::abs ((int) ring.getPixelAt (x, y).getAlpha() - (int) drawn.getPixelAt (x, y).getAlpha());
                    // The counts overlap: a difference of 130 raises both this one and the next.
                    slight += d > 16 ? 1 : 0;
                    far += d > 128 ? 1 : 0;
                }
            SCOPED_TRACE (juce::String (wave.name) + " turned " + juce::String (rotation));
            EXPECT_LE (slight, 64) << "of 90000 pixels";
            EXPECT_LE (far, 16);
        }
}

TEST (SixfoldRingOutline, RefusesRadiiItCannotStandFor)
{
    for (const auto bad : { 0.0f, -3.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        Radii radii;
        radii.fill (100.0f);
        radii[77] = bad;
        juce::Path outline;
        // Starts non-empty, so the check below proves that a refusal clears the path and does not
        // just leave it alone.
        outline.addRectangle (0.0f, 0.0f, 10.0f, 10.0f);
        EXPECT_FALSE (SixfoldRingOutline::build (outline, centre, radii, 0.0f)) << bad;
        EXPECT_TRUE (outline.isEmpty());
    }
}
} // namespace
