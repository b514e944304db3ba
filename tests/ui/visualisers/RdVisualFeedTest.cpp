// The visual feed: smoothing of the output level, onsets against the
// sensitivity, the depth slots and the cutoff motion.
#include "ui/visualisers/RdVisualFeed.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
using OMBRIX::UI::RdVisualFeed;

// Each tick mixes 0.15 of the new target, the output times 1.4, with 0.85 of the previous level.
// An output of 0.5 gives a target of 0.7, so the level is 0.105 after one tick and 0.19425 after
// two.
TEST (RdVisualFeed, TheLevelIsTheOutputLevelSmoothedOverTicksAndANanCountsAsSilence)
{
    RdVisualFeed feed (1);
    RdVisualFeed::Inputs in;
    in.outputLevel = 0.5f;
    feed.apply (in);
    EXPECT_FLOAT_EQ (feed.getState().level, 0.7f * 0.15f);
    feed.apply (in);
    EXPECT_FLOAT_EQ (feed.getState().level, 0.7f * 0.15f + 0.85f * 0.7f * 0.15f);

    in.outputLevel = 3.0f; // clamped to 1 after the 1.4 gain
    const auto before = feed.getState().level;
    feed.apply (in);
    EXPECT_FLOAT_EQ (feed.getState().level, 0.15f + 0.85f * before);

    // Because 0.85 of the old level returns on each tick, a NaN that once got into it would never
    // decay away. That is why the feed has to replace it before the mix.
    in.outputLevel = std::numeric_limits<float>::quiet_NaN();
    feed.apply (in);
    EXPECT_TRUE (std::isfinite (feed.getState().level));
    EXPECT_LT (feed.getState().level, 1.0f);
}

TEST (RdVisualFeed, AnOnsetFiresWhenTheLevelRisesPastTheThresholdOfTheSensitivity)
{
    // From rest, an output of x raises the level by 0.21 x in one tick.
    struct Case
    {
        float output, sensitivity;
        bool onset;
    };
    const Case cases[] = {
        { 0.30f, 1.0f, true },  // 0.063 > 0.06
        { 0.28f, 1.0f, false }, // 0.0588
        { 0.18f, 1.7f, true },  // 0.0378 > 0.0353 boosted
        { 0.16f, 1.7f, false }, // 0.0336
    };
    for (const auto& c : cases)
    {
        // The 0.21 x rule holds only from a level of zero, so each row needs a feed of its own.
        RdVisualFeed feed (2);
        feed.setSensitivity (c.sensitivity);
        RdVisualFeed::Inputs in;
        in.outputLevel = c.output;
        feed.apply (in);
        EXPECT_EQ (feed.getState().onset, c.onset ? 1.0f : 0.0f) << c.output << " at " << c.sensitivity;
        // The second rise is 0.85 of the first: 0.063 becomes about 0.0536, below 0.06, and the
        // boosted 0.0378 becomes about 0.0321, below 0.0353.
        feed.apply (in); // the level keeps rising, but by less
        EXPECT_EQ (feed.getState().onset, 0.0f) << "a held key does not flash again";
    }
}

TEST (RdVisualFeed, CopiesTheRawValuesWithTheirDepthsAndMeasuresTheCutoffMotion)
{
    RdVisualFeed feed (1);
    RdVisualFeed::Inputs in;
    // The negative amounts show that a raw value keeps its sign while its depth is the magnitude.
    in.fmAmount = -0.4f;
    in.warpAmount = -0.25f;
    in.mutateAmount = 0.3f;
    in.unisonSpread = 0.6f;
    in.unisonVoices = 7.9f;
    in.filter1Resonance = 0.2f;
    in.filter2Resonance = 0.7f;
    in.lfoPhase = { 0.1f, 0.2f, 0.3f, 0.4f };
    // The first tick already has motion, since a new feed measures from 20000 Hz: a 1000 Hz jump
    // times 0.0001 is 0.1.
    in.cutoffHz = 19000.0f;
    feed.apply (in);

    const auto& s = feed.getState();
    EXPECT_FLOAT_EQ (s.fmAmount, -0.4f);
    EXPECT_FLOAT_EQ (s.fmDepth, 0.4f);
    EXPECT_FLOAT_EQ (s.warpDepth, 0.25f);
    EXPECT_FLOAT_EQ (s.mutateDepth, 0.3f);
    EXPECT_EQ (s.unisonVoices, 7) << "truncated toward zero";
    EXPECT_FLOAT_EQ (s.resonance, 0.7f);
    EXPECT_FLOAT_EQ (s.lfoPhase[3], 0.4f);
    EXPECT_FLOAT_EQ (s.cutoffMotion, 0.1f) << "20000 to 19000 Hz";
    EXPECT_EQ (s.pitchOffset, 0.0f);

    in.cutoffHz = 100.0f;
    feed.apply (in);
    EXPECT_FLOAT_EQ (feed.getState().cutoffMotion, 1.0f) << "capped at 1";
    // With the cutoff unchanged the motion drops straight to 0; unlike the level it is not
    // smoothed.
    feed.apply (in);
    EXPECT_FLOAT_EQ (feed.getState().cutoffMotion, 0.0f);
}
} // namespace

namespace
{
TEST (RdVisualFeed, AHeldKeyRisesByTheSeriesAndFlashesOnItsFirstSixTicksOnly)
{
    // 0.8 x 1.4 = 1.12 is clamped to 1: the level runs 1 - 0.85^k.
    struct Tick
    {
        float level;
        bool onset;
    };
    // The rise in row k, counted from 0, is 0.15 x 0.85^k. Row 5 rises by about 0.0666, still over
    // the threshold of 0.06, and row 6 by about 0.0566, which ends the flashes.
    const Tick ticks[] = { { 0.15f, true }, { 0.2775f, true }, { 0.385875f, true }, { 0.478f, true }, { 0.5563f, true }, { 0.6229f, true }, { 0.6794f, false }, { 0.7275f, false } };
    OMBRIX::UI::RdVisualFeed feed (1);
    OMBRIX::UI::RdVisualFeed::Inputs in;
    in.outputLevel = 0.8f;
    int index = 0;
    for (const auto& t : ticks)
    {
        feed.apply (in);
        EXPECT_NEAR (feed.getState().level, t.level, 1.0e-4f) << "tick " << index;
        EXPECT_EQ (feed.getState().onset, t.onset ? 1.0f : 0.0f) << "tick " << index;
        ++index;
    }
}

TEST (RdVisualFeed, CutoffMotionIsTheJumpInHertzTimesATenThousandthCappedAtOne)
{
    // One feed runs through all the rows, so each motion depends on the cutoff of the row before
    // and the order matters. The last row falls by 500 Hz and gives the same 0.05 as the rise, so
    // direction does not count.
    const std::pair<float, float> cases[] = { { 1000.0f, 1.0f }, { 1500.0f, 0.05f }, { 1500.0f, 0.0f }, { 1000.0f, 0.05f } };
    OMBRIX::UI::RdVisualFeed feed (2);
    OMBRIX::UI::RdVisualFeed::Inputs in;
    for (const auto& [cutoff, motion] : cases)
    {
        in.cutoffHz = cutoff;
        feed.apply (in);
        EXPECT_NEAR (feed.getState().cutoffMotion, motion, 1.0e-6f) << cutoff;
    }
}
} // namespace
