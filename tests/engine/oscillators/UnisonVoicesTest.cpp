// Shared unison state: the four-lane detune matches the scalar two-law
// detune, the hoisted gains follow the layout, and start phases are seeded.
#include "engine/oscillators/UnisonVoices.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Oscillators;

TEST (UnisonVoicesTest, LaneFrequenciesMatchTheDetuneLaw)
{
    for (int mode = 0; mode < kNumUnisonModes; ++mode)
    {
        for (const auto detune : { 0.0f, 0.1f, 0.45f, 1.0f })
        {
            UnisonVoices unison;
            UnisonSettings s;
            s.voices = 11;
            s.mode = mode;
            s.detune = detune;
            s.blend = 0.3f;
            unison.setSettings (s);
            // The start phases go into a temporary array that lives until the end of this call;
            // this test has no use for them.
            unison.start (17, std::array<float, kMaxUnisonVoices> {}.data());
            const auto& layout = unison.getLayout();
            // Lanes come in groups of four, so 11 voices round up to 12.
            EXPECT_EQ (unison.getActiveLanes(), 12);

            for (const auto frequency : { 2.0f, 55.0f, 440.0f, 7000.0f })
            {
                alignas (16) std::array<float, kMaxUnisonVoices> lanes {};
                unison.computeFrequencies (frequency, lanes.data());

                for (int i = 0; i < layout.count; ++i)
                {
                    const auto& v = layout.voices[(size_t) i];
                    // The interval is applied first and the law is taken at the voice's own
                    // frequency: a voice an octave above 440 Hz is detuned as a note of 880 Hz.
                    const auto f = frequency * v.interval;
                    const auto expected = f * unisonDetuneRatio (f, v.detunePosition, detune, mode, std::pow (detune, 0.65f));
                    // The relative part allows about 0.014 Hz at 7000 Hz; the absolute part keeps
                    // the tolerance from vanishing at low frequencies.
                    ASSERT_NEAR (lanes[(size_t) i], expected, 2.0e-6f * expected + 1.0e-6f)
                        << "mode " << mode << " detune " << detune << " at " << frequency << " Hz, voice " << i;
                }
            }
        }
    }
}

TEST (UnisonVoicesTest, GainsFollowTheLayoutAndSpareLanesAreSilent)
{
    UnisonVoices unison;
    UnisonSettings s;
    s.voices = 5;
    s.spread = 0.8f;
    s.mode = 2;
    unison.setSettings (s);
    // No note has been started: the layout and gains must be ready once the settings are in.
    const auto& layout = unison.getLayout();

    for (int i = 0; i < kMaxUnisonVoices; ++i)
    {
        // Each side's gain is amplitude times pan, worked out ahead. Lanes from 5 up must be zero,
        // or they would be heard when a group of four is summed.
        const auto expectedLeft = i < 5 ? layout.voices[(size_t) i].amplitude * layout.voices[(size_t) i].panLeft : 0.0f;
        EXPECT_FLOAT_EQ (unison.getGainsLeft()[i], expectedLeft);
        EXPECT_FLOAT_EQ (unison.getGainsRight()[i], i < 5 ? layout.voices[(size_t) i].amplitude * layout.voices[(size_t) i].panRight : 0.0f);
    }
}

TEST (UnisonVoicesTest, StartPhasesComeFromTheSeed)
{
    UnisonSettings s;
    s.voices = 6;
    s.phaseRandom = 1.0f;
    s.mode = 1;
    UnisonVoices a, b;
    a.setSettings (s);
    b.setSettings (s);
    std::array<float, kMaxUnisonVoices> phasesA {}, phasesB {}, phasesC {};
    a.start (0, phasesA.data());
    b.start (0, phasesB.data());
    EXPECT_EQ (phasesA, phasesB) << "seed 0 is replaced by a fixed seed";
    // Restarting the same object with another seed must replace its earlier phases.
    b.start (1, phasesC.data());
    EXPECT_NE (phasesA, phasesC);

    for (int i = 0; i < kMaxUnisonVoices; ++i)
    {
        EXPECT_GE (phasesA[(size_t) i], 0.0f);
        EXPECT_LT (phasesA[(size_t) i], 1.0f);

        // Lanes without a voice start at exactly 0, whatever the seed.
        if (i >= 6)
        {
            EXPECT_EQ (phasesA[(size_t) i], 0.0f);
        }
    }
}
