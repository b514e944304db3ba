// The Phaser: its centre frequency resolves over the skewed 20 Hz .. 20 kHz
// range, and every chunk of its output reaches the visual feed with the
// values it was processed with.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Phaser.h"

using namespace Vavavovuz;

TEST (Phaser, CentreFrequencyModulatesToTheEndsOfItsRange)
{
    FxTest::Controls controls;
    Phaser phaser;
    controls.settings->lanePhaserCentreFreq[2] = 1000.0f;

    // From 1000 Hz, an offset of 0 changes nothing, while a full 1 or -1 has to land on an end of
    // the range, not beyond it.
    for (const auto& [amount, hz] : { std::pair { 0.0f, 1000.0f }, { 1.0f, 20000.0f }, { -1.0f, 20.0f } })
    {
        controls.modulation.offsets[(size_t) Vavavovuz::fxLaneOffsetIndex (Vavavovuz::FxLaneTarget::phaserCentreFreq, 2)] = amount;
        // The base frequency and the offset are both stored for lane 2, so that lane is made
        // current before the phaser takes its values.
        controls.settings->currentFxLane = 2;
        phaser.updateParameters (*controls.settings);
        phaser.applyModulation (controls.modulation);
        EXPECT_NEAR (phaser.resolveValues().centreHz, hz, 0.01f) << amount;
    }
}

TEST (Phaser, EachChunkReachesTheFeedWithItsValues)
{
    FxTest::Controls controls;
    auto& s = *controls.settings;
    s.lanePhaserMix[0] = 0.7f;
    s.lanePhaserRate[0] = 3.0f;
    s.lanePhaserFeedback[0] = 0.4f;
    Phaser phaser;
    phaser.prepare (FxTest::specFor());

    auto signal = FxTest::noise (2, 1024, 0.5f);
    // The render works in place, so signal holds the output afterwards; four blocks of 256 samples
    // have to yield two frames of 512.
    FxTest::run (phaser, controls, signal, 0, 256);

    VisualizerAudioFrame frame;
    ModulationStateFrame state;

    for (int chunk = 0; chunk < 2; ++chunk)
    {
        ASSERT_TRUE (phaser.getVisualFeed().popAudio (frame));
        ASSERT_TRUE (phaser.getVisualFeed().popState (state));
        // Sample 100 of the second frame is output sample 612; the match is exact, so the feed
        // must carry the output unaltered.
        EXPECT_EQ (frame.samples[0][100], signal.getSample (0, chunk * 512 + 100));
        EXPECT_FLOAT_EQ (state.rate, 3.0f);
        EXPECT_FLOAT_EQ (state.feedback, 0.4f);
        EXPECT_FLOAT_EQ (state.mix, 0.7f);
    }

    // Two frames account for all 1024 samples, so a third would be a surplus or repeated chunk.
    EXPECT_FALSE (phaser.getVisualFeed().popAudio (frame));
}
