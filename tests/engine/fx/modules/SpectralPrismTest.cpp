// The spectral module: its wet path reconstructs the input where nothing is
// processed (scaled by the overlap-add and the soft saturation, and late by
// the dry path's 192 samples plus the 255 by which a frame's newest sample
// leads its oldest), changes it near the focus, and publishes one telemetry
// frame per 64-sample hop.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/SpectralPrism.h"

using namespace Vavavovuz;

namespace
{
constexpr int kWetDelay = SpectralPrism::kLatencySamples + SpectralPrism::kFrameSize - 1;

struct PrismRig
{
    PrismRig()
    {
        auto& s = *controls.settings;
        s.lanePrismWarp[0] = 0.0f;
        s.lanePrismDiffuse[0] = 0.0f;
        s.lanePrismMemory[0] = 0.0f;
        s.lanePrismTilt[0] = 0.0f;
        s.lanePrismSplit[0] = 0.0f;
        s.lanePrismMix[0] = 1.0f;
        prism.prepare (FxTest::specFor());
    }

    /** Output over input (delayed as the wet path delays it) in the second half of a render of a quiet sine. */
    double gainForSineAt (double frequencyHz)
    {
        const auto input = FxTest::sine (2, 48000, frequencyHz, 0.01f);
        auto output = input;
        FxTest::run (prism, controls, output);
        double cross = 0.0, power = 0.0;

        for (int n = 24000; n < 48000; ++n)
        {
            const auto x = (double) input.getSample (0, n - kWetDelay);
            cross += output.getSample (0, n) * x;
            power += x * x;
        }

        return cross / power;
    }

    SpectralPrism prism;
    FxTest::Controls controls;
};

/** What the wet path makes of an unprocessed bin: the sum of the square-root Hann windows' products at a hop of
    a quarter frame is 2, times the synthesis gain 0.34, then tanh (0.92 x), linear for a quiet signal. */
constexpr double kPassGain = 0.92 * 0.34 * 2.0;
} // namespace

TEST (SpectralPrism, FarFromTheFocusTheWetPathIsTheInputLate)
{
    PrismRig rig;
    rig.controls.settings->lanePrismFocus[0] = 12000.0f;
    EXPECT_NEAR (rig.gainForSineAt (500.0), kPassGain, 0.01 * kPassGain);
    EXPECT_EQ (rig.prism.getLatencySamples(), 192);
}

TEST (SpectralPrism, NearTheFocusBinsAreLiftedAndWarpMovesThem)
{
    {
        PrismRig rig;
        // At the focus the bin is lifted by 1.24 in the wet share, which with nothing else processed is 0.3.
        EXPECT_NEAR (rig.gainForSineAt (2600.0), (1.0 + 0.24 * 0.3) * kPassGain, 0.01 * kPassGain) << "the focus lift";
    }
    {
        PrismRig rig;
        rig.controls.settings->lanePrismWarp[0] = -1.0f;
        rig.controls.settings->lanePrismSpan[0] = 5.0f;
        EXPECT_LT (rig.gainForSineAt (3000.0), 0.8 * kPassGain) << "pushed away from the focus, the tone's bin empties";
    }
}

TEST (SpectralPrism, OneTelemetryFramePerHop)
{
    PrismRig rig;
    auto signal = FxTest::noise (2, 64 * 40, 0.5f);
    auto frames = 0;

    for (int start = 0; start < signal.getNumSamples(); start += 64)
    {
        juce::AudioBuffer<float> block (signal.getArrayOfWritePointers(), 2, start, 64);
        FxTest::run (rig.prism, rig.controls, block, 0, 64);
        SpectralPrismTelemetryFrame frame;

        while (rig.prism.popTelemetry (frame))
        {
            ++frames;
            EXPECT_NEAR (frame.focus, 2600.0f, 0.01f);
            EXPECT_GE (frame.energyChange, -1.0f);
            EXPECT_LE (frame.energyChange, 1.0f);

            for (auto band : frame.outputBands)
                EXPECT_TRUE (band >= 0.0f && band <= 1.0f);
        }
    }

    EXPECT_EQ (frames, 40);

    // Unread, the ring keeps three.
    auto more = FxTest::noise (2, 64 * 10, 0.5f);
    FxTest::run (rig.prism, rig.controls, more);
    SpectralPrismTelemetryFrame frame;
    frames = 0;

    while (rig.prism.popTelemetry (frame))
        ++frames;

    EXPECT_EQ (frames, 3);
}
