// Sync divisions, loop lengths and the tempo fallback of the MSEG clock.
#include "engine/envelopes/VoiceClock.h"

#include <gtest/gtest.h>

#include <limits>

using namespace OMBRIX::Envelopes;

// Pins the sync divisions in beats, where 1 is a quarter note, and the loop length and tempo
// fallback that build on them; an index just outside the table gives one beat.
TEST (VoiceClockTest, DivisionTableInBeats)
{
    const float expected[] = { 16.0f, 8.0f, 4.0f, 2.0f, 3.0f, 4.0f / 3.0f, 1.0f, 1.5f,
                               2.0f / 3.0f, 0.5f, 0.75f, 1.0f / 3.0f, 0.25f, 0.375f, 1.0f / 6.0f, 0.125f };

    for (int i = 0; i < kNumSyncDivisions; ++i)
        EXPECT_FLOAT_EQ (syncDivisionInBeats (i), expected[i]) << syncDivisionName (i);

    EXPECT_EQ (syncDivisionInBeats (-1), 1.0f);
    EXPECT_EQ (syncDivisionInBeats (16), 1.0f);
    EXPECT_STREQ (syncDivisionName (4), "1/2D");
}

TEST (VoiceClockTest, LoopLengthWithStepGridAndTempoFallback)
{
    EXPECT_DOUBLE_EQ (loopLengthInBeats (6, false, 16), 1.0);
    EXPECT_DOUBLE_EQ (loopLengthInBeats (6, true, 16), 16.0);
    // A step count of 0 counts as one step, so the loop keeps a length: 0.25 × 1 = 0.25 beats.
    EXPECT_DOUBLE_EQ (loopLengthInBeats (12, true, 0), 0.25);
    EXPECT_DOUBLE_EQ (tempoOrDefault (0.0), 120.0);
    EXPECT_DOUBLE_EQ (tempoOrDefault (-5.0), 120.0);
    EXPECT_DOUBLE_EQ (tempoOrDefault (std::numeric_limits<double>::quiet_NaN()), 120.0);
    EXPECT_DOUBLE_EQ (tempoOrDefault (97.5), 97.5);
}
