// The LFO shape display's maths and its history of random values: phases
// wrapped into one cycle, the shapes in both polarities, and the telemetry
// entries it takes or leaves for a later poll.
#include "engine/modulation/GlobalLfo.h"
#include "ui/envelopes/LfoShapeMath.h"
#include "ui/envelopes/LfoTrailStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace OMBRIX::Modulation;

using namespace OMBRIX::UI;

TEST (LfoShapeMath, PhasesWrapIntoOneCycleAndShapesFollowThePolarity)
{
    struct Case
    {
        float phase, wrapped;
    };

    for (const auto& c : { Case { 1.5f, 0.5f }, Case { -0.25f, 0.75f }, Case { 1.0f, 1.0f }, Case { 2.0f, 0.0f }, Case { 0.3f, 0.3f },
                           Case { std::numeric_limits<float>::quiet_NaN(), 0.0f }, Case { std::numeric_limits<float>::infinity(), 0.0f } })
        EXPECT_FLOAT_EQ (wrapLfoPhase (c.phase), c.wrapped) << c.phase;

    const auto saw = (int) LfoShape::saw, triangle = (int) LfoShape::triangle, sine = (int) LfoShape::sine, square = (int) LfoShape::square;
    EXPECT_FLOAT_EQ (lfoShapeValue (saw, 0.0f, false), 0.0f);
    EXPECT_FLOAT_EQ (lfoShapeValue (saw, 1.0f, false), 1.0f) << "a unipolar saw is the straight line up";
    EXPECT_FLOAT_EQ (lfoShapeValue (saw, 0.0f, true), -1.0f);
    EXPECT_FLOAT_EQ (lfoShapeValue (triangle, 0.0f, false), 0.0f);
    EXPECT_FLOAT_EQ (lfoShapeValue (triangle, 0.5f, false), 1.0f);
    EXPECT_NEAR (lfoShapeValue (sine, 0.25f, true), 1.0f, 1.0e-6);
    EXPECT_NEAR (lfoShapeValue (sine, 0.75f, false), 0.0f, 1.0e-6);
    EXPECT_FLOAT_EQ (lfoShapeValue (square, 0.6f, false), 0.0f);
    EXPECT_FLOAT_EQ (lfoShapeValue ((int) LfoShape::sampleAndHold, 0.3f, true), 0.0f);

    EXPECT_FLOAT_EQ (clampLfoValue (-0.5f, false), 0.0f);
    EXPECT_FLOAT_EQ (clampLfoValue (-0.5f, true), -0.5f);
    EXPECT_FLOAT_EQ (clampLfoValue (std::numeric_limits<float>::quiet_NaN(), true), 0.0f);
}

TEST (LfoShapeMath, TheDrawnShapeIsWhatTheLfoPlaysSampleForSample)
{
    // The display draws the value at the phase the LFO reports; at every sample of a few cycles, both
    // polarities and all four periodic shapes, that must be the very value the LFO played, not a
    // near one from a formula of its own.
    for (const auto shape : { LfoShape::sine, LfoShape::saw, LfoShape::square, LfoShape::triangle })
    {
        for (const auto bipolar : { false, true })
        {
            LFO lfo;
            lfo.prepare ({ 48000.0, 512, 1 });
            lfo.setShape ((int) shape);
            lfo.setRate (37.0f);
            lfo.isBipolar = bipolar;
            int differing = 0;

            for (int i = 0; i < 4800; ++i)
            {
                const auto played = std::clamp (lfo.process(), bipolar ? -1.0f : 0.0f, 1.0f);
                differing += lfoShapeValue ((int) shape, lfo.getPhase(), bipolar) != played ? 1 : 0;
            }

            EXPECT_EQ (differing, 0) << "shape " << (int) shape << (bipolar ? " bipolar" : " unipolar");
        }
    }
}

namespace
{
void write (LfoTelemetryRing& ring, int bucket, std::uint32_t sequence, std::uint32_t cycle, float value)
{
    auto& entry = ring.entries[(size_t) bucket];
    entry.sequence = sequence;
    entry.cycle = cycle;
    entry.value = value;
}
} // namespace

TEST (LfoTrailStore, OnlyFinishedEntriesOfTheCurrentCycleAreTaken)
{
    LfoTelemetryRing ring;
    ring.cycleCount = 5;
    write (ring, 10, 2, 5, 0.5f);  // taken
    write (ring, 11, 3, 5, 0.7f);  // being written: odd
    write (ring, 12, 4, 4, 0.9f);  // stale: an older cycle
    write (ring, 13, 6, 5, -0.4f); // taken, held to the unipolar range

    LfoTrailStore store;
    store.resetIfModeChanged ((int) LfoShape::sampleAndHold, false);
    store.poll (&ring, 0.99f, 0.1f, false);

    const auto& trail = store.getCurrentTrail();
    EXPECT_TRUE (trail.bins[10].filled);
    EXPECT_FLOAT_EQ (trail.bins[10].value, 0.5f);
    EXPECT_FALSE (trail.bins[11].filled);
    EXPECT_FALSE (trail.bins[12].filled);
    EXPECT_FLOAT_EQ (trail.bins[13].value, 0.0f);
    EXPECT_TRUE (trail.bins[253].filled) << "the current phase is marked with the published value";
    EXPECT_EQ (trail.filledCount, 3);

    // Once the writer finishes, the next poll takes the entry.
    write (ring, 11, 4, 5, 0.7f);
    store.poll (&ring, 0.99f, 0.1f, false);
    EXPECT_TRUE (store.getCurrentTrail().bins[11].filled);
}

TEST (LfoTrailStore, AtMostSixCyclesAreShownAndAModeChangeClearsThem)
{
    LfoTelemetryRing ring;
    LfoTrailStore store;
    store.resetIfModeChanged ((int) LfoShape::sampleAndGlide, true);

    for (std::uint32_t cycle = 1; cycle <= 10; ++cycle)
    {
        ring.cycleCount = cycle;
        write (ring, 0, 2 * cycle, cycle, (float) cycle / 10.0f);
        store.poll (&ring, 0.1f, (float) cycle / 10.0f, true);
    }

    auto trails = store.collectTrails (1.0f);
    ASSERT_EQ (trails.size(), 6u);
    EXPECT_FLOAT_EQ (trails.back().value, 1.0f) << "the running cycle comes last";
    EXPECT_FLOAT_EQ (trails[4].value, 1.0f) << "an archived cycle holds the value of the poll that saw it end";
    EXPECT_EQ (trails[4].cycle, 9u);

    store.resetIfModeChanged ((int) LfoShape::sampleAndHold, true);
    EXPECT_EQ (store.collectTrails (0.0f).size(), 1u);
}
