// The voice's ramped values: a new target ramps over the timed length, and
// only the values the render core advances per sample count as moving, so a
// voice whose unison settings changed still renders its steady stretches as
// blocks.
#include "engine/voice/VoiceRamps.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Voice;

TEST (VoiceRamps, OnlyPerSampleValuesCountAsMoving)
{
    struct Case
    {
        RampId id;
        bool moves;
    };

    for (const auto& c : { Case { detuneA, false }, Case { driftB, false }, Case { fmAmount, false },
                           Case { sampleGainB, false }, Case { syncAmount, false },
                           Case { levelA, true }, Case { pitchB, true }, Case { depthDB, true }, Case { mix, true } })
    {
        VoiceRamps ramps;
        ramps.resetLengths (48000.0);
        ramps.setTarget (c.id, 0.7f);
        ramps.refreshCache();
        EXPECT_TRUE (ramps.isRamping (c.id)) << c.id;
        EXPECT_EQ (ramps.isAnyRamping(), c.moves) << c.id;
    }
}

TEST (VoiceRamps, ATargetIsReachedAfterTheRampAndThenHolds)
{
    VoiceRamps ramps;
    ramps.resetLengths (48000.0);
    ramps.setTarget (levelA, 1.0f);
    ramps.refreshCache();

    const auto length = (int) (0.005 * 48000.0);
    float value = 0.0f;

    for (int i = 0; i < length; ++i)
    {
        value = ramps.next (levelA);
        ASSERT_LE (value, 1.0f);
    }

    EXPECT_FLOAT_EQ (value, 1.0f);
    EXPECT_FALSE (ramps.isRamping (levelA));
    ramps.refreshCache();
    EXPECT_FALSE (ramps.isAnyRamping());
    EXPECT_FLOAT_EQ (ramps.next (levelA), 1.0f);
}
