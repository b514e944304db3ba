// The stereo-field module: its analysis windows (one telemetry and one
// scope frame per 512 samples, none while the ring is full, values that
// describe the output), the anchor that keeps low side content out of the
// width, and the skew that leans the image.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Parallax.h"

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
struct ParallaxRig
{
    ParallaxRig() { parallax.prepare (FxTest::specFor()); }

    EngineSettings& settings() { return *controls.settings; }

    void render (juce::AudioBuffer<float>& buffer, int blockSize = 100) { FxTest::run (parallax, controls, buffer, 0, blockSize); }

    Parallax parallax;
    FxTest::Controls controls;
};

/** A stereo buffer with the given signal as pure side (left = x, right = -x) or pure mid. */
juce::AudioBuffer<float> stereoOf (const juce::AudioBuffer<float>& mono, bool side)
{
    juce::AudioBuffer<float> buffer (2, mono.getNumSamples());
    buffer.copyFrom (0, 0, mono, 0, 0, mono.getNumSamples());
    buffer.copyFrom (1, 0, mono, 0, 0, mono.getNumSamples());

    if (side)
        buffer.applyGain (1, 0, mono.getNumSamples(), -1.0f);

    return buffer;
}

double sideRms (const juce::AudioBuffer<float>& buffer, int start, int length)
{
    double sum = 0.0;

    for (int n = start; n < start + length; ++n)
    {
        const auto s = 0.5 * (buffer.getSample (0, n) - buffer.getSample (1, n));
        sum += s * s;
    }

    return std::sqrt (sum / length);
}
} // namespace

TEST (Parallax, OneFrameOfEachKindPerWindowWhileTheReaderKeepsUp)
{
    ParallaxRig rig;
    auto signal = stereoOf (FxTest::noise (1, 512 * 10, 0.5f), false);
    auto frames = 0, scopes = 0;

    // Blocks that do not line up with the windows.
    for (int start = 0; start < signal.getNumSamples(); start += 300)
    {
        const auto length = juce::jmin (300, signal.getNumSamples() - start);
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, length);
        rig.render (block, length);

        ParallaxTelemetryFrame frame;
        VisualizerAudioFrame scope;

        while (rig.parallax.popTelemetry (frame))
        {
            ++frames;
            // At mix 0 the output is the mono input: fully correlated, all mid.
            EXPECT_NEAR (frame.correlation, 1.0f, 1.0e-5f);
            EXPECT_NEAR (frame.midRatio, 1.0f, 1.0e-6f);
            EXPECT_NEAR (frame.sideRatio, 0.0f, 1.0e-6f);
            EXPECT_NEAR (frame.width, (1.2f - 0.5f) / 1.5f, 1.0e-6f);
            EXPECT_NEAR (frame.anchor, (140.0f - 60.0f) / 240.0f, 1.0e-6f);
        }

        while (rig.parallax.popScope (scope))
        {
            ++scopes;
            EXPECT_EQ (scope.numChannels, 2);
        }
    }

    EXPECT_EQ (frames, 10);
    EXPECT_EQ (scopes, 10);

    // Unread, the ring keeps three frames and drops the rest.
    auto more = stereoOf (FxTest::noise (1, 512 * 6, 0.5f), true);
    rig.render (more, 512);
    ParallaxTelemetryFrame frame;
    frames = 0;

    while (rig.parallax.popTelemetry (frame))
    {
        ++frames;
        EXPECT_NEAR (frame.correlation, -1.0f, 1.0e-5f) << "a pure side signal";
        EXPECT_NEAR (frame.sideRatio, 1.0f, 1.0e-6f);
    }

    EXPECT_EQ (frames, 3);
}

TEST (Parallax, WidthActsAboveTheAnchorAndLeavesTheLowSideLocked)
{
    struct Case
    {
        double frequencyHz;
        double minimumRatio, maximumRatio;
    };

    // Width 2 against width 0.5 on a pure side tone, with the anchor at 300 Hz, no centre lock and the mix
    // full: far below the anchor the locked 0.18 of the side dominates (the split is a one-pole, so only far).
    for (const auto& c : { Case { 5000.0, 2.5, 10.0 }, Case { 20.0, 0.9, 1.4 } })
    {
        double side[2];

        for (int w = 0; w < 2; ++w)
        {
            ParallaxRig rig;
            auto& s = rig.settings();
            s.laneParallaxMix[0] = 1.0f;
            s.laneParallaxAnchor[0] = 300.0f;
            s.laneParallaxWidth[0] = w == 0 ? 2.0f : 0.5f;
            s.laneParallaxAir[0] = 0.0f;
            s.laneParallaxCenterLock[0] = 0.0f;
            auto signal = stereoOf (FxTest::sine (1, 48000, c.frequencyHz, 0.1f), true);
            rig.render (signal);
            side[w] = sideRms (signal, 24000, 24000);
        }

        EXPECT_GT (side[0] / side[1], c.minimumRatio) << c.frequencyHz << " Hz";
        EXPECT_LT (side[0] / side[1], c.maximumRatio) << c.frequencyHz << " Hz";
    }
}

TEST (Parallax, SkewLeansTheImage)
{
    for (auto skew : { -1.0f, 1.0f })
    {
        ParallaxRig rig;
        auto& s = rig.settings();
        s.laneParallaxMix[0] = 1.0f;
        s.laneParallaxSkew[0] = skew;
        s.laneParallaxPrecedence[0] = 25.0f;
        auto signal = stereoOf (FxTest::noise (1, 48000, 0.1f), false);
        rig.render (signal);

        const auto ratio = FxTest::rms (signal, 1, 24000, 24000) / FxTest::rms (signal, 0, 24000, 24000);
        EXPECT_NEAR (ratio, skew > 0 ? 1.22 / 0.78 : 0.78 / 1.22, 0.2) << "skew " << skew;
    }
}

TEST (Parallax, AMonoClickSkewedHardToOneSideIsLouderThereAndTheDisplayAgrees)
{
    // The skew leans the image by its gains (1 - 0.22 K left, 1 + 0.22 K right): at K = -1 or 1 a
    // mono click comes out louder on that side by about 3.9 dB less what the early field adds back to
    // both, never the 20 dB of a pan; the telemetry and the scope show the same side.
    for (auto skew : { -1.0f, 1.0f })
    {
        ParallaxRig rig;
        auto& s = rig.settings();
        s.laneParallaxMix[0] = 1.0f;
        s.laneParallaxSkew[0] = skew;
        juce::AudioBuffer<float> settle (2, 19 * Parallax::kWindowSize); // the values glide over 35 ms
        settle.clear();
        rig.render (settle, 512);
        ParallaxTelemetryFrame frame;
        VisualizerAudioFrame scope;
        while (rig.parallax.popTelemetry (frame) || rig.parallax.popScope (scope))
        {
        }

        auto click = FxTest::impulse (2, 512);
        rig.render (click, 512);
        const auto left = FxTest::rms (click, 0, 0, 512), right = FxTest::rms (click, 1, 0, 512);
        const auto leanDb = 20.0 * std::log10 ((skew < 0 ? left : right) / (skew < 0 ? right : left));
        EXPECT_GE (leanDb, 2.0) << "skew " << skew << " leans the click the other way";

        ASSERT_TRUE (rig.parallax.popTelemetry (frame));
        EXPECT_EQ (frame.skew, skew);
        ASSERT_TRUE (rig.parallax.popScope (scope));
        auto shownLeft = 0.0, shownRight = 0.0;
        for (int i = 0; i < VisualizerAudioFrame::kNumSamples; ++i)
        {
            shownLeft += (double) scope.samples[0][(size_t) i] * scope.samples[0][(size_t) i];
            shownRight += (double) scope.samples[1][(size_t) i] * scope.samples[1][(size_t) i];
        }
        EXPECT_EQ (shownLeft > shownRight, skew < 0) << "the scope shows the click on the other side, skew " << skew;
    }
}
