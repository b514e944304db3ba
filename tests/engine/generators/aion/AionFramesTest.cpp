// AION frame stages: the fallback frame, levelling toward 0.185 without norm mode, the
// crest repair leaving calm frames alone, alignment by rotation and the projection bounds.
#include "AionTestSupport.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/aion/AionFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace OMBRIX::Generators::Aion
{
namespace
{
using AionTestSupport::makeBuiltState;
using AionTestSupport::makeDerivedState;

// Runs the frame stages one at a time on states prepared by the support header, then measures
// peak, mean, RMS or exact equality. Several tests plant a special frame among ordinary ones, such
// as an empty spectrum, a constant or an infinite sample, to reach the fallback and clean-up
// paths. The mean is summed in double so that rounding over 2048 samples stays far below the
// tolerances used here.
double meanOf (const FrameSamples& frame)
{
    double sum = 0.0;
    for (const auto s : frame)
        sum += s;
    return sum / 2048.0;
}

TEST (AionFramesTest, TheFallbackIsABandLimitedCycleWithPeakSevenTenths)
{
    for (const auto brightness : { 0.0f, 0.56f, 1.0f })
    {
        const auto state = makeDerivedState ({ { brightnessId, brightness } });
        FrameSamples frame {};
        // The frame starts at 5, well above the expected peak of 0.7, so any sample the fallback
        // failed to overwrite would show.
        frame.fill (5.0f);
        fallbackFrame (*state, frame, 17);

        EXPECT_NEAR (framePeak (frame), 0.7f, 1.0e-3f) << brightness;
        EXPECT_NEAR (meanOf (frame), 0.0, 1.0e-6);
    }
}

TEST (AionFramesTest, WithoutNormModeLevellingBringsEveryFrameToTheSameRms)
{
    auto state = makeBuiltState ({ { normModeId, 0.0f }, { zCoherenceId, 0.0f } });
    for (size_t z = 0; z < (size_t) kFrames; ++z)
        state->rmsPerFrame[z] = frameRms (state->frames[z]);

    // A frame from an all-zero spectrum is replaced by the fallback.
    state->magnitudes[5].fill (0.0f);
    synthesiseFrame (*state, 5, state->frames[5]);
    // The reference uses the same frame index, 5, as the synthesis call, since the index is an
    // input to the fallback.
    FrameSamples fallback {};
    fallbackFrame (*state, fallback, 5);

    levelFrames (*state);

    for (size_t z = 0; z < (size_t) kFrames; ++z)
    {
        EXPECT_NEAR (state->targetRmsPerFrame[z], 0.185f, 1.0e-6f);
        if (z != 5)
        {
            EXPECT_NEAR (frameRms (state->frames[z]), 0.185f, 1.0e-4f) << "frame " << z;
        }
    }
    // Frame 5 has the same target as the others but must stay bit for bit the fallback, so
    // levelling applies no gain to it.
    EXPECT_EQ (state->frames[5], fallback);
}

TEST (AionFramesTest, CrestRepairLeavesACalmFrameUntouched)
{
    auto state = makeDerivedState();
    for (auto& row : state->magnitudes)
        row.fill (0.0f);
    state->magnitudes[3][1] = 1.0f; // a pure sine: crest factor 1.41, far below the target
    synthesiseFrame (*state, 3, state->frames[3]);
    const auto frame = state->frames[3];
    const auto phases = state->phases[3];

    repairCrest (*state, 3);
    EXPECT_EQ (state->frames[3], frame);
    // Phases are compared as well, because changing them alone would leave the spectrum out of
    // step with a frame that still looks right.
    EXPECT_EQ (state->phases[3], phases);
    EXPECT_GE (crestTarget (*state), 4.3f);
    EXPECT_LE (crestTarget (*state), 7.8f);
}

TEST (AionFramesTest, CorrelationFindsARotation)
{
    FrameSamples a {};
    for (size_t n = 0; n < a.size(); ++n)
        a[n] = std::sin (kTwoPi * (float) n / 2048.0f) + 0.3f * std::sin (kTwoPi * 5.0f * (float) n / 2048.0f);

    auto b = a;
    rotateFrame (b, -20); // b[n] = a[n - 20]
    EXPECT_NEAR (circularCorrelation (a, b, 20), 1.0f, 1.0e-5f);
    // At lag 0 the fundamental is off by 3.5 degrees and harmonic 5 by 17.6, giving about (0.9981
    // + 0.09 x 0.9533) / 1.09 = 0.994, only just below the match at 20.
    EXPECT_LT (circularCorrelation (a, b, 0), circularCorrelation (a, b, 20));

    rotateFrame (b, 20);
    // Rotation only moves samples, so undoing it restores the frame exactly, without a tolerance.
    EXPECT_EQ (b, a);
}

TEST (AionFramesTest, ProjectionKeepsFramesCleanAndBounded)
{
    auto state = makeDerivedState ({ { projectionSafetyId, 1.0f }, { zCoherenceId, 0.3f } });
    // Frame 7 is a constant 0.2, which becomes silence once its mean is removed. The others peak
    // near 3.2, far above the ceiling.
    for (size_t z = 0; z < (size_t) kFrames; ++z)
        for (size_t n = 0; n < 2048; ++n)
            state->frames[z][n] = (z == 7 ? 0.0f : 3.0f * std::sin (kTwoPi * (float) (n * (z + 1)) / 2048.0f)) + 0.2f;
    // One infinite sample would spoil the mean of its whole frame if it were still there when the
    // mean is taken.
    state->frames[9][100] = std::numeric_limits<float>::infinity();

    projectFrames (*state);

    for (size_t z = 0; z < (size_t) kFrames; ++z)
    {
        EXPECT_NEAR (meanOf (state->frames[z]), 0.0, 1.0e-5) << z;
        EXPECT_LE (framePeak (state->frames[z]), 0.88f + 1.0e-5f) << z; // the soft ceiling at full safety
        // This matters most for frame 7, which has nothing left after its mean is removed and
        // still must not end up silent.
        EXPECT_GT (frameRms (state->frames[z]), 0.00001f) << z;
    }
}
} // namespace
} // namespace OMBRIX::Generators::Aion
