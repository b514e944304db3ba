// MSEG player: the three play modes, sync divisions and the step grid, shape
// building (sorting, segment codes, slopes), the release fade and
// non-finite inputs.
#include "engine/envelopes/MsegEnvelope.h"
#include "engine/envelopes/SegmentShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using OMBRIX::Envelopes::ModPoint;
using OMBRIX::Envelopes::MsegEnvelope;
using OMBRIX::Envelopes::SegmentShape;

namespace
{
// Plays an MSEG envelope sample by sample and compares its level with values worked out by hand
// from the shape, the rate and the tempo. The fixture prepares an envelope at 44.1 kHz, 120 bpm
// and rate 1; a test then sets a shape, starts a note and advances with run, whose calls add up
// along one time line. The tent and the ramp are piecewise linear, so the level tells the phase.
// The tests on shape building use a bare envelope, since they read the built shape without playing
// it.
constexpr double rate = 44100.0;

struct Mseg
{
    explicit Mseg (int mode = MsegEnvelope::envelopeMode)
    {
        env.prepare (rate);
        env.setPlayMode (mode);
        // Rate 1 plays a shape of length 1 in one second, 44100 samples, and a release of 0.1 s
        // gives the per-sample factor exp (-5 / 4410), about 0.99887.
        env.setRateAndRelease (1.0f, 0.1f);
        env.setTempo (120.0);
    }

    // Advances n samples and returns the last value.
    float run (int n)
    {
        float v = 0.0f;

        for (int i = 0; i < n; ++i)
            v = env.getNextSample();

        return v;
    }

    MsegEnvelope env;
};

// (0, 0.5) -> (0.5, 1) -> (1, 0.5), both segments Linear.
void setTent (MsegEnvelope& env)
{
    env.setShape ({ { 0.0, 0.5, 0.0f }, { 0.5, 1.0, 0.0f }, { 1.0, 0.5, 0.0f } }, { SegmentShape::linear, SegmentShape::linear });
}

// (0, 0) -> (1, 1), one Linear segment: the value is the phase of the pass.
void setRamp (MsegEnvelope& env)
{
    env.setShape ({ { 0.0, 0.0, 0.0f }, { 1.0, 1.0, 0.0f } }, { SegmentShape::linear });
}
} // namespace

TEST (MsegEnvelopeTest, FallbackShapePlaysZeroInEveryMode)
{
    for (const auto mode : { 0, 1, 2 })
    {
        Mseg m (mode);
        m.env.setFallbackShape();
        m.env.noteOn();

        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ (m.env.getNextSample(), 0.0f) << "mode " << mode;
    }
}

TEST (MsegEnvelopeTest, EnvelopeModeHoldsTheEndThenFadesOut)
{
    Mseg m;
    setTent (m.env);
    m.env.noteOn();

    // The first sample lies at time 0, so sample 11026 lies at 11025 / 44100 = 0.25 s, half way up
    // from 0.5 to 1. The next 11025 samples reach 0.5 s, the peak.
    EXPECT_NEAR (m.run (11026), 0.75f, 0.001f);
    EXPECT_NEAR (m.run (11025), 1.0f, 0.001f);
    EXPECT_FLOAT_EQ (m.run (44100), 0.5f) << "loop off holds the last level while the note is held";
    EXPECT_EQ (m.env.getState(), MsegEnvelope::running);

    m.env.noteOff();
    const auto coefficient = m.env.getReleaseCoefficient();
    EXPECT_NEAR (coefficient, std::exp (-5.0 / (0.1 * rate)), 1.0e-7);
    EXPECT_FLOAT_EQ (m.env.getNextSample(), 0.5f * coefficient);

    int samples = 0;

    while (m.env.isActive() && samples < 100000)
    {
        const auto v = m.env.getNextSample();
        ++samples;

        // The sample that ends the fade is left out, since it may lie below the 0.0001 floor.
        if (m.env.isActive())
        {
            ASSERT_GE (v, 0.0001f);
        }
    }

    EXPECT_FALSE (m.env.isActive());
    // Solves 0.5 × c^n = 0.0001 for n, less the one sample already taken: ln (0.0002) / ln
    // (0.99887) - 1 gives about 7511 samples, or 0.17 s.
    EXPECT_NEAR (samples, std::log (0.0001 / (0.5 * coefficient)) / std::log (coefficient), 2.0);
}

TEST (MsegEnvelopeTest, EnvelopeModeLoopWraps)
{
    Mseg m;
    setTent (m.env);
    m.env.setLoopEnabled (true);
    m.env.noteOn();

    const auto early = m.run (11026); // t = 0.25 s
    const auto later = m.run (44100); // t = 1.25 s
    EXPECT_NEAR (later, early, 0.001f);
    EXPECT_LT (m.env.getPosition(), 1.0);
}

TEST (MsegEnvelopeTest, RateScalesTheTimeAxis)
{
    Mseg m;
    setTent (m.env);
    m.env.setRateAndRelease (2.0f, 0.1f);
    m.env.noteOn();
    EXPECT_NEAR (m.run (11026), 1.0f, 0.001f) << "rate 2 reaches the peak in 0.25 s";
}

TEST (MsegEnvelopeTest, LfoRetriggerLoopLengthFollowsDivisionAndStepGrid)
{
    struct Case
    {
        int syncIndex;
        bool grid;
        int steps;
        double seconds;
    };

    // Division 6 is one beat, 0.5 s at 120 bpm, and the grid multiplies it by the step count: 16 ×
    // 0.5 s = 8 s. Without the grid the steps are ignored. Division 99 is outside the table and
    // falls back to one beat. Division 9 is half a beat, 0.25 s, so 32 s means that 500 steps are
    // limited to 128.
    for (const auto& c : { Case { 6, false, 16, 0.5 }, Case { 6, true, 16, 8.0 }, Case { 2, false, 1, 2.0 },
                           Case { 15, false, 1, 0.0625 }, Case { 99, false, 1, 0.5 }, Case { 9, true, 500, 32.0 } })
    {
        Mseg m (MsegEnvelope::lfoRetrigger);
        setRamp (m.env);
        m.env.setSyncIndex (c.syncIndex);
        m.env.setStepGrid (c.grid, c.steps);
        m.env.noteOn();

        // The extra sample in the first run makes up for the one at phase 0. From there two
        // quarters lead to 0.75 and two more to 1.25, which wraps to 0.25.
        const auto quarter = (int) std::lround (c.seconds * rate / 4.0);
        EXPECT_NEAR (m.run (quarter + 1), 0.25f, 0.002f) << "division " << c.syncIndex;
        EXPECT_NEAR (m.run (quarter * 2), 0.75f, 0.002f) << "division " << c.syncIndex;
        EXPECT_NEAR (m.run (quarter * 2), 0.25f, 0.002f) << "division " << c.syncIndex << " loops";

        m.env.noteOn();
        EXPECT_NEAR (m.run (1), 0.0f, 0.001f) << "each note restarts the pass";
    }
}

TEST (MsegEnvelopeTest, LfoModesKeepRunningAfterNoteOff)
{
    Mseg m (MsegEnvelope::lfoRetrigger);
    setRamp (m.env);
    m.env.noteOn();
    m.run (100);
    m.env.noteOff();
    // About 2.3 s, far longer than the 0.1 s release, so a fade begun by the note-off would be
    // over by now.
    m.run (100000);
    EXPECT_EQ (m.env.getState(), MsegEnvelope::running);
}

TEST (MsegEnvelopeTest, LfoSyncFollowsTheHostAndStandsStillWhenStopped)
{
    Mseg m (MsegEnvelope::lfoSync);
    setRamp (m.env);
    m.env.noteOn();

    m.env.syncToHostPosition (10.5, true); // one-beat loop: half way through
    EXPECT_NEAR (m.env.getNextSample(), 0.5f, 0.001f);
    EXPECT_NEAR (m.run (5512), 0.75f, 0.002f) << "120 bpm: a quarter beat is 5512.5 samples";

    m.env.syncToHostPosition (3.25, false);
    // Read back rather than worked out from 3.25, so the checks below ask that the phase stands
    // still, not where it stands.
    const auto held = m.run (1);
    EXPECT_NEAR (m.run (10000), held, 1.0e-6f) << "a stopped transport holds the phase";

    m.env.noteOn();
    EXPECT_NEAR (m.run (1), held, 1.0e-6f) << "a note-on does not reset a running LFO Sync";
}

TEST (MsegEnvelopeTest, ShortReleaseEndsAtOnce)
{
    Mseg m;
    setTent (m.env);
    m.env.setRateAndRelease (1.0f, 0.001f);
    // exp (-5 / 44.1) would be about 0.89; a release as short as 1 ms gets 0 instead, which
    // silences the first sample after note-off and ends the envelope with it.
    EXPECT_EQ (m.env.getReleaseCoefficient(), 0.0f);
    m.env.noteOn();
    m.run (10);
    m.env.noteOff();
    EXPECT_EQ (m.env.getNextSample(), 0.0f);
    EXPECT_FALSE (m.env.isActive());
}

TEST (MsegEnvelopeTest, PointsAreSortedStablyAndKeepTheirSegmentCodes)
{
    MsegEnvelope env;

    // Already in order: codes kept unchanged.
    env.setShape ({ { 0.0, 0.0, 0.0f }, { 0.5, 1.0, 0.0f }, { 1.0, 0.0, 0.0f } }, { SegmentShape::square, SegmentShape::stair });
    EXPECT_EQ (env.getActiveShape().segmentShapes, (std::vector<int> { 4, 12 }));
    EXPECT_DOUBLE_EQ (env.getActiveShape().length, 1.0);

    // Reversed input: each gap keeps the code between the same two points.
    env.setShape ({ { 1.0, 0.0, 0.0f }, { 0.5, 1.0, 0.0f }, { 0.0, 0.3, 0.0f } }, { SegmentShape::square, SegmentShape::stair });
    const auto& reversed = env.getActiveShape();
    ASSERT_EQ (reversed.points.size(), 3u);
    EXPECT_DOUBLE_EQ (reversed.points[0].l, 0.3);
    EXPECT_DOUBLE_EQ (reversed.points[2].l, 0.0);
    // Sorting turns the gaps round: stair (12) joined the points at 0.5 and 0, which now come
    // first, and square (4) joined those at 1 and 0.5.
    EXPECT_EQ (reversed.segmentShapes, (std::vector<int> { 12, 4 }));

    // Equal times keep their input order.
    env.setShape ({ { 0.5, 0.1, 0.0f }, { 0.0, 0.0, 0.0f }, { 0.5, 0.9, 0.0f } }, {});
    const auto& tied = env.getActiveShape();
    EXPECT_DOUBLE_EQ (tied.points[1].l, 0.1);
    EXPECT_DOUBLE_EQ (tied.points[2].l, 0.9);
    EXPECT_EQ (tied.segmentShapes, (std::vector<int> { 0, 0 })) << "a wrong code count gives Custom Curve";

    env.setShape ({}, {});
    EXPECT_EQ (env.getActiveShape().points.size(), 1u);
    EXPECT_EQ (env.getActiveShape().length, 0.0);
}

TEST (MsegEnvelopeTest, SlopesAndTensionShapeTheCustomCurve)
{
    MsegEnvelope env;
    env.setShape ({ { 0.0, 0.0, 1.0f }, { 1.0, 1.0, 0.0f }, { 2.0, 0.0, -1.0f } }, { SegmentShape::customCurve, SegmentShape::customCurve });
    // The tangents come out as slope × (1 - tension): 1 × 0 at the first point, (0 - 0) / (2 - 0)
    // at the middle one and -1 × 2 at the last.
    const auto& points = env.getActiveShape().points;
    EXPECT_DOUBLE_EQ (points[0].slope, 0.0) << "tension 1 flattens the tangent";
    EXPECT_DOUBLE_EQ (points[1].slope, 0.0) << "inner slope from its neighbours";
    EXPECT_DOUBLE_EQ (points[2].slope, -2.0) << "tension -1 doubles the tangent";

    // Coincident times never divide by zero.
    env.setShape ({ { 0.0, 0.0, 0.0f }, { 0.0, 1.0, 0.0f } }, { SegmentShape::linear });
    EXPECT_DOUBLE_EQ (env.getActiveShape().points[0].slope, 0.0);

    // At either end of the segment the steep slopes 5 and -5 have no say and the curve meets its
    // levels.
    EXPECT_FLOAT_EQ (OMBRIX::Envelopes::evaluateCustomCurve (0.2, 0.8, 0.0, 1.0, 5.0, -5.0, 1.0), 0.2f);
    EXPECT_FLOAT_EQ (OMBRIX::Envelopes::evaluateCustomCurve (0.2, 0.8, 1.0, 1.0, 5.0, -5.0, 1.0), 0.8f);
    EXPECT_FLOAT_EQ (OMBRIX::Envelopes::evaluateCustomCurve (0.0, 1.0, 0.5, 1.0, 1.0, 1.0, 1.0), 0.5f);
}

TEST (MsegEnvelopeTest, UnusableShapeHoldsThenFadesWhenReleased)
{
    Mseg m;
    setTent (m.env);
    m.env.noteOn();
    const auto value = m.run (1000);
    // A single point gives no segment to play, so the held note keeps its last level to the bit.
    m.env.setShape ({ { 0.0, 0.3, 0.0f } }, {});
    EXPECT_EQ (m.run (100), value);
    EXPECT_EQ (m.env.getState(), MsegEnvelope::running);
    m.env.noteOff();
    m.run (1);
    EXPECT_NE (m.env.getState(), MsegEnvelope::running);
}

TEST (MsegEnvelopeTest, NonFiniteInputsTakeDefaultsAndBrokenOutputEnds)
{
    constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
    Mseg m;
    m.env.setRateAndRelease (std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity());
    EXPECT_EQ (m.env.getReleaseCoefficient(), 0.9995f);
    m.env.setTempo (nan);
    m.env.setShape ({ { nan, nan, std::numeric_limits<float>::quiet_NaN() }, { 1.0, 1.0, 0.0f } }, { SegmentShape::linear });
    m.env.noteOn();
    EXPECT_NEAR (m.run (22051), 0.5f, 0.001f) << "NaN point fields count as 0, NaN rate as 1";

    m.env.setShape ({ { 0.0, 1.0e300, 0.0f }, { 1.0, 0.0, 0.0f } }, { SegmentShape::linear });
    m.env.noteOn();
    // 1.0e300 is finite as a double but overflows a float, whose largest value is about 3.4e38;
    // the sample comes out as 0 and not as infinity.
    EXPECT_EQ (m.env.getNextSample(), 0.0f);
    EXPECT_FALSE (m.env.isActive()) << "a non-finite level ends the envelope";
}

TEST (MsegEnvelopeTest, AmpMsegAlwaysPlaysAsAnEnvelope)
{
    // A first argument of 1 overrides the requested mode 2 with 0. With 0 the second argument is
    // clamped to 0..2, so -3 gives 0 and 9 gives 2.
    EXPECT_EQ (MsegEnvelope::ampMsegPlayMode (1, 2), 0);
    EXPECT_EQ (MsegEnvelope::ampMsegPlayMode (0, 2), 2);
    EXPECT_EQ (MsegEnvelope::ampMsegPlayMode (0, -3), 0);
    EXPECT_EQ (MsegEnvelope::ampMsegPlayMode (0, 9), 2);
}

TEST (MsegEnvelopeTest, SampleAndHoldStepsThroughItsFixedValues)
{
    Mseg m;
    m.env.setShape ({ { 0.0, 0.0, 0.0f }, { 1.0, 1.0, 0.0f } }, { SegmentShape::sampleAndHold });
    m.env.noteOn();
    const auto stepSamples = (int) (rate / 32.0);
    // Starting half a step in keeps the reads away from the step edges: with 1378 samples a step
    // they fall at 689, 2067 and 3445, inside steps 0, 1 and 2.
    EXPECT_EQ (m.run (stepSamples / 2), 0.0f);
    EXPECT_NEAR (m.run (stepSamples), 0.4955f, 0.0001f);
    EXPECT_NEAR (m.run (stepSamples), 0.0721f, 0.0001f);
}
