// The Prism core's audition preview on a 256-sample sine: the formulas of
// the drive, smear and warp, the modes that go through 2048-sample tables,
// silence, the peak and the seed.
#include "ui/oscillators/PrismPreview.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI;

// Feeds one-cycle sine frames to renderPrismPreview and compares what comes back with formulas
// worked out in the tests. sine builds the source, render packs the settings and returns a fresh
// buffer, and distance compares shapes at a common peak, so a formula may be written without its
// final gain. The helpers share the frame length kN: a source passed on to distance must have that
// many samples.
constexpr int kN = 256;

/** A sine with, when rich, its odd partials 3 and 5. */
juce::AudioBuffer<float> sine (float gain = 1.0f, bool rich = false)
{
    juce::AudioBuffer<float> b (1, kN);
    for (int j = 0; j < kN; ++j)
    {
        const auto w = juce::MathConstants<float>::twoPi * (float) j / (float) kN;
        b.setSample (0, j, gain * (std::sin (w) + (rich ? 0.5f * std::sin (3.0f * w) + 0.25f * std::sin (5.0f * w) : 0.0f)));
    }
    return b;
}

juce::AudioBuffer<float> render (const juce::AudioBuffer<float>& src, int aspect, int mode, float amount, float density = -1.0f,
                                 juce::uint64 seed = 7)
{
    PrismPreviewSettings s;
    s.aspect = aspect;
    s.mode = mode;
    s.amount = amount;
    s.density = density;
    s.seed = seed;
    juce::AudioBuffer<float> out;
    renderPrismPreview (src, s, out);
    return out;
}

float peakOf (const juce::AudioBuffer<float>& b)
{
    return b.getMagnitude (0, 0, b.getNumSamples());
}

/** The largest difference after both frames are brought to the same 0.98 peak. */
float distance (const juce::AudioBuffer<float>& a, std::vector<float> expected)
{
    // Only the expected frame is rescaled. The render is read as it stands, so one that did not
    // end at a 0.98 peak shows up as a difference too. Expected needs a non-zero sample, because
    // its peak is the divisor.
    float peak = 0.0f;
    for (auto v : expected)
        peak = juce::jmax (peak, std::abs (v));
    float worst = 0.0f;
    for (int j = 0; j < kN; ++j)
        worst = juce::jmax (worst, std::abs (a.getSample (0, j) - expected[(size_t) j] * 0.98f / peak));
    return worst;
}

TEST (PrismPreview, DriveSmearAndWarpFollowTheirFormulas)
{
    const auto src = sine (0.5f);
    const auto x = [&src] (int j)
    { return src.getSample (0, j); };

    std::vector<float> drive (kN);
    // With a = 0.3 the gain is 1 + 14 x 0.3 = 5.2, so the source's 0.5 peak goes in as 2.6 and
    // comes out near 0.989, well into the curve's flat part.
    for (int j = 0; j < kN; ++j)
        drive[(size_t) j] = std::tanh ((1.0f + 14.0f * 0.3f) * x (j));
    EXPECT_LT (distance (render (src, 1, 1, 0.3f), drive), 1.0e-5f) << "m = 1: tanh ((1 + 14a) x)";

    // The middle row pins the rounding: 2 + 22 x 0.25 = 7.5 must give 8 taps.
    for (const auto& [density, taps] : { std::pair { 0.0f, 2 }, std::pair { 0.25f, 8 }, std::pair { 1.0f, 24 } })
    {
        const auto feedback = 0.85f + (0.9995f - 0.85f) * 0.5f;
        std::vector<float> acc ((size_t) taps, 0.0f), smear (kN);
        for (int j = 0; j < kN; ++j)
        {
            float sum = 0.0f;
            for (auto& a : acc)
            {
                // The sum takes each tap before the new sample goes in, so the output runs one
                // sample late and starts at 0. Swapping these two lines would shift the frame.
                sum += a;
                a = a * feedback + x (j);
            }
            smear[(size_t) j] = sum / (float) taps;
        }
        EXPECT_LT (distance (render (src, 1, 3, 0.5f, density), smear), 1.0e-4f) << "m = 3 with round (2 + 22 d) = " << taps << " taps";
    }

    // x (0) is 0, so the last sample must come out as 0. Unwarped it would be about -0.024 at the
    // 0.98 peak, far outside the tolerance.
    const auto warped = render (src, 0, -1, 0.8f);
    EXPECT_NEAR (warped.getSample (0, kN - 1), x (0) * 0.98f / 0.5f, 1.0e-5f) << "t = 1 wraps to the first sample";
}

TEST (PrismPreview, TableModesWorkOnTheShortFrameAndEveryModeKeepsItsPeakAndSeed)
{
    const auto src = sine (1.0f, true);
    for (int mode = 0; mode < 8; ++mode)
    {
        SCOPED_TRACE (mode);
        const auto a = render (src, 1, mode, 0.7f, 0.6f, 42), b = render (src, 1, mode, 0.7f, 0.6f, 42);
        ASSERT_EQ (a.getNumSamples(), kN);
        EXPECT_NEAR (peakOf (a), 0.98f, 1.0e-5f);
        for (int j = 0; j < kN; ++j)
            ASSERT_EQ (a.getSample (0, j), b.getSample (0, j)) << "same seed, same frame";
    }
    for (int mode : { 2, 4 }) // their tools work on 2048 samples: the 256-sample frame must still change
    {
        const auto out = render (src, 1, mode, 0.9f);
        float moved = 0.0f;
        for (int j = 0; j < kN; ++j)
            moved = juce::jmax (moved, std::abs (out.getSample (0, j) - 0.98f * src.getSample (0, j)));
        EXPECT_GT (moved, 0.05f) << "mode " << mode;
    }

    juce::AudioBuffer<float> silence (1, kN);
    silence.clear();
    for (int mode = -1; mode < 8; ++mode)
        EXPECT_EQ (peakOf (render (silence, 1, mode, 0.5f)), 0.0f) << "mode " << mode << ": silence stays zero, no division";
    juce::AudioBuffer<float> empty (1, 0);
    EXPECT_EQ (render (empty, 1, 1, 0.5f).getNumSamples(), 0);
}
} // namespace
