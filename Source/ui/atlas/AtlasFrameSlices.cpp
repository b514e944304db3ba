/*
 * Turns each display frame into screen paths and nearness figures in one pass over its samples.
 * The frame's measures and the motion set a sway, a depth drift and a lean once per frame; each
 * sample adds its own ripple before it is projected. The list is cleared first, so an invalid
 * display leaves no old slices behind.
 */
#include "ui/atlas/AtlasFrameSlices.h"

#include "ui/atlas/AtlasShaping.h"

#include <cmath>
#include <limits>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
void buildFrameSlices (const WavetablePreview& display, const AtlasCamera& camera, juce::Rectangle<float> plot,
                       const AtlasSliceMotion& motion, std::vector<FrameSlice>& slices)
{
    slices.clear();

    if (! display.validate())
        return;

    constexpr auto pi = juce::MathConstants<float>::pi;
    const auto F = display.frameCount, S = display.samplesPerFrame;
    const auto gain = motion.depthShowcase ? 1.0f : 0.72f;
    const auto tiltGain = motion.depthShowcase ? 1.0f : 0.68f;
    // The larger of the two amounts drives the motion, they do not add up: warp 0.5 with depth 0.2
    // gives 0.36 at the gain of 0.72.
    const auto As = juce::jmax (motion.warpDepth, motion.warp) * gain;
    const auto Ar = juce::jmax (motion.mutateDepth, motion.mutate) * gain;
    const auto T = motion.pitchLean * tiltGain;
    const auto phi1 = motion.warpPhase, phi2 = motion.mutatePhase;
    slices.reserve ((size_t) F);

    for (int i = 0; i < F; ++i)
    {
        const auto w = (float) i / (float) juce::jmax (F - 1, 1);
        const auto e = biasedPower (smoothedValueAt (display.frameRmsLevels, i, 0.5f), 0.18f, 0.72f);
        const auto s = biasedPower (smoothedValueAt (display.frameDeltas, i, 0.0f), 0.14f, 0.68f);
        const auto c = softContrast (smoothedValueAt (display.frameCentroids, i, 0.5f));
        const auto sway = std::sin (w * pi + phi1) * As * (0.034f * e + 0.024f);
        const auto drift = std::sin (w * 2.0f * pi + 1.1f * phi2) * Ar * (0.03f * s + 0.014f);
        // A centroid measure shaped to 0.5 gives no lean; either side of it tilts the frame
        // opposite ways in depth, slightly even without pitch lean.
        const auto lean = (c - 0.5f) * (0.026f * T + 0.012f);

        FrameSlice slice;
        slice.points.reserve ((size_t) S);
        auto minNearness = std::numeric_limits<float>::max(), maxNearness = 0.0f, sum = 0.0f;
        const auto* frame = display.samples.data() + (size_t) i * (size_t) S;

        for (int j = 0; j < S; ++j)
        {
            const auto u = (float) j / (float) juce::jmax (S - 1, 1);
            // The warp ripple is multiplied by sin (u * pi), so it fades out at both ends of the
            // frame; the mutate ripple has no such envelope and can move the ends.
            const auto height = frame[j] + sway + std::sin (u * 2.0f * pi + 1.35f * phi1) * As * (0.046f * e + 0.018f) * std::sin (u * pi)
                                + std::sin (u * pi + 1.8f * phi2) * Ar * (0.028f * s + 0.01f);
            // Drift and lean could push the outer frames out of the volume, so the depth is held
            // in 0..1.
            const auto depth = juce::jlimit (0.0f, 1.0f, w + drift + (u - 0.5f) * lean);
            const auto p = camera.project (u, height, depth, plot);
            slice.points.push_back (p);

            if (j == 0)
                slice.curve.startNewSubPath (p.x, p.y);
            else
                slice.curve.lineTo (p.x, p.y);

            minNearness = juce::jmin (minNearness, p.nearness);
            maxNearness = juce::jmax (maxNearness, p.nearness);
            sum += p.nearness;
        }

        slice.meanNearness = sum / (float) S;
        slice.minNearness = minNearness;
        slice.maxNearness = maxNearness;

        // The curve ends at u = 1, so the base line runs back from there to u = 0; the other order
        // would cross the outline over itself. It uses w without the drift.
        const auto b1 = camera.project (1.0f, sway, w, plot);
        const auto b0 = camera.project (0.0f, sway, w, plot);
        slice.body = slice.curve;
        slice.body.lineTo (b1.x, b1.y);
        slice.body.lineTo (b0.x, b0.y);
        slice.body.closeSubPath();
        slice.position = w;
        slices.push_back (std::move (slice));
    }
}
} // namespace ombrix::ui
