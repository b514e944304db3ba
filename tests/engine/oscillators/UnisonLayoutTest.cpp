// Unison layouts of the seven modes and the two-law detune.
#include "engine/oscillators/UnisonLayout.h"

#include "engine/oscillators/OscillatorMath.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIX::Oscillators;

namespace
{
// The fixed seed gives the twister the same sequence on every run, so a test can build the same
// draws twice or hand them to its own expected values.
UnisonRandomDraws drawsFrom (uint32_t seed)
{
    std::mt19937 twister (seed);
    UnisonRandomDraws draws;
    draws.draw (twister);
    return draws;
}

UnisonLayout layoutOf (const UnisonSettings& settings, uint32_t seed = 7)
{
    UnisonLayout layout;
    computeUnisonLayout (settings, drawsFrom (seed), layout);
    return layout;
}

// Leaves phaseRandom at its default, so a test that depends on start phases sets it on the
// returned settings.
UnisonSettings settingsWith (int voices, int mode, float detune = 0.5f, float spread = 1.0f, float blend = 0.5f)
{
    UnisonSettings s;
    s.voices = voices;
    s.mode = mode;
    s.detune = detune;
    s.spread = spread;
    s.blend = blend;
    return s;
}

// The ratio must be positive: 1 gives 0 cents, 2 gives 1200 and 0.5 gives -1200.
float centsOf (float ratio)
{
    return 1200.0f * std::log2 (ratio);
}
} // namespace

TEST (UnisonLayoutTest, OneVoiceIsCentredAndUndetuned)
{
    // Detune, spread, blend and phase randomisation are all at full, so the checks below show that
    // a single voice ignores each of them.
    auto s = settingsWith (1, 4, 1.0f, 1.0f, 1.0f);
    s.phaseRandom = 1.0f;
    const auto layout = layoutOf (s);
    ASSERT_EQ (layout.count, 1);
    // Centre is 0.7071 per side because the squares of both gains must add up to 1.
    EXPECT_NEAR (layout.voices[0].panLeft, 0.7071f, 0.0001f);
    EXPECT_NEAR (layout.voices[0].panRight, 0.7071f, 0.0001f);
    EXPECT_EQ (layout.voices[0].ratio, 1.0f);
    EXPECT_EQ (layout.voices[0].phaseOffset, 0.0f);
    EXPECT_EQ (layout.voices[0].amplitude, 1.0f);
}

TEST (UnisonLayoutTest, EveryModeNormalisesPowerAndClampsCounts)
{
    for (int mode = 0; mode < kNumUnisonModes; ++mode)
    {
        // 40 lies above the limit and has to come out as 16 voices.
        for (const auto voices : { 2, 3, 7, 16, 40 })
        {
            const auto layout = layoutOf (settingsWith (voices, mode));
            ASSERT_EQ (layout.count, std::min (voices, 16));
            auto power = 0.0f;

            for (int i = 0; i < layout.count; ++i)
            {
                const auto& v = layout.voices[(size_t) i];
                // Power is the sum of the squared amplitudes. Keeping it at 1 stops the level from
                // rising with the number of voices.
                power += v.amplitude * v.amplitude;
                EXPECT_GE (v.amplitude, 0.0f);
                EXPECT_NEAR (v.panLeft * v.panLeft + v.panRight * v.panRight, 1.0f, 1.0e-5f);
                EXPECT_LE (std::abs (v.detunePosition), 1.5f);
            }

            EXPECT_NEAR (power, 1.0f, 1.0e-5f) << "mode " << mode << ", " << voices << " voices";
        }
    }

    EXPECT_EQ (layoutOf (settingsWith (0, 0)).count, 1);
    EXPECT_EQ (layoutOf (settingsWith (4, 99)).count, 4) << "modes outside 0..6 are clamped";
}

TEST (UnisonLayoutTest, ZeroDetuneAndZeroSpreadLeaveEveryVoiceInUnison)
{
    for (int mode = 0; mode < kNumUnisonModes; ++mode)
    {
        const auto layout = layoutOf (settingsWith (8, mode, 0.0f, 0.0f));

        for (int i = 0; i < layout.count; ++i)
        {
            const auto& v = layout.voices[(size_t) i];
            // Modes that stack octaves or fifths keep their interval at zero detune, so the ratio
            // is compared with the interval and not with 1.
            EXPECT_FLOAT_EQ (v.ratio, v.interval) << "mode " << mode;
            EXPECT_NEAR (v.panLeft, 0.7071f, 0.0001f);
            EXPECT_NEAR (v.panRight, 0.7071f, 0.0001f);
            EXPECT_FLOAT_EQ (unisonDetuneRatio (440.0f, v.detunePosition, 0.0f, mode, 0.0f), 1.0f);
        }
    }
}

TEST (UnisonLayoutTest, HyperAtFullDetuneSpreadsByItsCents)
{
    for (const auto blend : { 0.0f, 0.5f, 1.0f })
    {
        const auto layout = layoutOf (settingsWith (5, 1, 1.0f, 1.0f, blend));
        const auto outer = layout.voices[4].detunePosition;
        // The expected cents are 99 at blend 0, 143 at 0.5 and 165 at 1, where the sum of 1.7 is
        // held at 1.5.
        const auto expected = 110.0f * std::min (0.9f + 0.8f * blend, 1.5f);
        // The last argument is the detune curve, which the caller works out beforehand; at full
        // detune it is 1 to the power 0.65, hence 1.
        const auto ratio = unisonDetuneRatio (440.0f, outer, 1.0f, 1, 1.0f);
        EXPECT_NEAR (centsOf (ratio), expected, 0.05f) << "blend " << blend;
        // The first voice mirrors the last: the same distance, but below the note.
        EXPECT_NEAR (centsOf (unisonDetuneRatio (440.0f, layout.voices[0].detunePosition, 1.0f, 1, 1.0f)), -expected, 0.05f);
    }
}

TEST (UnisonLayoutTest, SmallDetuneBeatsAtAFixedRateWhateverThePitch)
{
    const auto detune = 0.1f;
    // About 0.224, so the beat offset below is about 0.56 Hz at each of the three pitches.
    const auto curve = std::pow (detune, 0.65f);

    for (const auto frequency : { 110.0f, 440.0f, 1760.0f })
    {
        // A fixed offset in Hz needs a smaller ratio the higher the note: about 1.0051 at 110 Hz
        // but only 1.0003 at 1760 Hz.
        const auto ratio = unisonDetuneRatio (frequency, 1.0f, detune, 0, curve);
        EXPECT_NEAR (frequency * ratio - frequency, 2.5f * curve, 0.001f) << frequency << " Hz";
    }

    // Below 5 Hz only the cents law applies.
    EXPECT_FLOAT_EQ (unisonDetuneRatio (4.0f, 1.0f, detune, 0, curve), fastCentsToRatio (40.0f * detune));

    // Between the laws the smoothstep blends them.
    EXPECT_EQ (unisonDetuneLawBlend (0.2f), 0.0f);
    EXPECT_EQ (unisonDetuneLawBlend (0.75f), 1.0f);
    // 0.475 is midway between 0.2 and 0.75, where a smoothstep gives 3 * 0.25 - 2 * 0.125 = 0.5.
    EXPECT_NEAR (unisonDetuneLawBlend (0.475f), 0.5f, 1.0e-6f);

    // The beat offset never exceeds 20 % of the voice's frequency.
    EXPECT_NEAR (unisonDetuneRatio (6.0f, 1.5f, 0.15f, 4, 1.0f), 1.2f, 1.0e-5f);
}

TEST (UnisonLayoutTest, ShadowWithTwoVoicesAddsAnOctaveAtTheBlendLevel)
{
    // At blend 0 the octave voice still exists but has no amplitude, so normalising leaves all the
    // power to voice 0.
    const auto silent = layoutOf (settingsWith (2, 5, 0.5f, 1.0f, 0.0f));
    EXPECT_FLOAT_EQ (silent.voices[1].interval, 2.0f);
    EXPECT_EQ (silent.voices[1].amplitude, 0.0f);
    EXPECT_FLOAT_EQ (silent.voices[0].amplitude, 1.0f);

    const auto half = layoutOf (settingsWith (2, 5, 0.5f, 1.0f, 0.5f));
    // Normalising rescales both voices, so only their ratio shows the blend: here about 0.894 and
    // 0.447, whose squares add up to 1.
    EXPECT_NEAR (half.voices[1].amplitude / half.voices[0].amplitude, 0.5f, 1.0e-5f);

    // With five voices the outer two move an octave down and up while the middle one stays on the
    // note.
    const auto wide = layoutOf (settingsWith (5, 5, 0.5f, 1.0f, 1.0f));
    EXPECT_FLOAT_EQ (wide.voices[0].interval, 0.5f);
    EXPECT_FLOAT_EQ (wide.voices[4].interval, 2.0f);
    EXPECT_FLOAT_EQ (wide.voices[2].interval, 1.0f);
}

TEST (UnisonLayoutTest, FifthStacksRootFifthAndOctave)
{
    const auto layout = layoutOf (settingsWith (6, 6));
    // 1.4983071 is seven equal-tempered semitones, 2 to the power 7/12. The pattern starts again
    // after three voices.
    const float expected[] = { 1.0f, 1.4983071f, 2.0f, 1.0f, 1.4983071f, 2.0f };

    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR (layout.voices[(size_t) i].interval, expected[i], 1.0e-5f);
}

TEST (UnisonLayoutTest, ChaosDependsOnlyOnTheNotesDraws)
{
    const auto s = settingsWith (8, 4, 0.6f, 1.0f, 0.8f);
    const auto a = layoutOf (s, 11);
    const auto again = layoutOf (s, 11);
    const auto other = layoutOf (s, 12);
    auto differs = false;

    for (int i = 0; i < 8; ++i)
    {
        EXPECT_EQ (a.voices[(size_t) i].detunePosition, again.voices[(size_t) i].detunePosition);
        EXPECT_EQ (a.voices[(size_t) i].panLeft, again.voices[(size_t) i].panLeft);
        EXPECT_EQ (a.voices[(size_t) i].amplitude, again.voices[(size_t) i].amplitude);
        // One differing voice is enough, since single positions could agree by chance.
        differs = differs || a.voices[(size_t) i].detunePosition != other.voices[(size_t) i].detunePosition;
    }

    EXPECT_TRUE (differs) << "other draws give another chorus";
}

TEST (UnisonLayoutTest, PhaseRandomisationAmountPerMode)
{
    auto s = settingsWith (4, 0);
    s.phaseRandom = 0.0f;
    // The loop binds to a member of the returned temporary, which keeps the whole layout alive
    // until the loop ends.
    for (const auto& v : layoutOf (s).voices)
        EXPECT_EQ (v.phaseOffset, 0.0f);

    // The draws are kept here because the expected phases are computed from the same numbers the
    // layout gets.
    const auto draws = drawsFrom (3);
    struct Case
    {
        int mode;
        float phaseRandom;
        float amount;
    };

    // The same setting acts differently per mode: full randomisation counts as 0.5 in mode 0, 0.4
    // stays 0.4 in mode 2, and 0.5 becomes 0.75 in mode 4.
    for (const auto& c : { Case { 0, 1.0f, 0.5f }, Case { 2, 0.4f, 0.4f }, Case { 4, 0.5f, 0.75f }, Case { 4, 1.0f, 1.0f } })
    {
        s.mode = c.mode;
        s.phaseRandom = c.phaseRandom;
        UnisonLayout layout;
        computeUnisonLayout (s, draws, layout);

        // A draw of 0.5 at amount 0.5 gives an offset of about 1.571, so offsets can be larger
        // than 1.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR (layout.voices[(size_t) i].phaseOffset, draws.phase[(size_t) i] * kTwoPi * c.amount, 1.0e-5f);
    }
}
