// Which segments filter with the same values: every filter value counts bit
// for bit (a NaN's payload, the sign of a zero), where a segment lies and its
// pitch do not; a segment continues another only right after it at the same
// pitch.
#include "engine/voice/FilterSegment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using OMBRIX::Voice::FilterSegment;

namespace
{
TEST (FilterSegment, EveryFilterValueCountsBitForBitAndNothingElse)
{
    FilterSegment a;
    a.startSample = 32;
    a.numSamples = 16;
    a.cutoff1 = 1200.0f;
    a.resonance1 = 0.0f;
    a.drive1 = 0.25f;
    a.cutoff2 = 800.0f;
    a.resonance2 = 0.5f;
    a.drive2 = 0.0f;
    a.balance = 0.5f;
    a.filterEnvelope = 0.75f;
    a.phaseSweep1 = 3.0f;
    a.phaseSweep2 = -2.0f;
    a.keyFrequencyHz = 220.0f;

    const auto otherNaN = std::nanf ("7");
    const struct
    {
        const char* name;
        float FilterSegment::*field;
        float value;
    } changes[] = {
        { "cutoff 1", &FilterSegment::cutoff1, 1200.001f },
        { "resonance 1 as -0", &FilterSegment::resonance1, -0.0f },
        { "drive 1", &FilterSegment::drive1, std::numeric_limits<float>::quiet_NaN() },
        { "cutoff 2", &FilterSegment::cutoff2, 801.0f },
        { "resonance 2", &FilterSegment::resonance2, 0.5000001f },
        { "drive 2 as -0", &FilterSegment::drive2, -0.0f },
        { "balance", &FilterSegment::balance, 0.25f },
        { "filter envelope", &FilterSegment::filterEnvelope, 0.0f },
        { "phase sweep 1", &FilterSegment::phaseSweep1, 3.5f },
        { "phase sweep 2", &FilterSegment::phaseSweep2, -2.0000002f },
    };

    for (const auto& change : changes)
    {
        auto b = a;
        b.*change.field = change.value;
        EXPECT_FALSE (OMBRIX::Voice::sameFilterControls (a, b)) << change.name;
        EXPECT_FALSE (OMBRIX::Voice::sameFilterControls (b, a)) << change.name;
        EXPECT_TRUE (OMBRIX::Voice::sameFilterControls (b, b)) << change.name << " against itself";
    }

    // Two NaNs of different payloads differ; the same NaN is the same.
    auto withNaN = a, withOtherNaN = a;
    withNaN.cutoff2 = std::numeric_limits<float>::quiet_NaN();
    withOtherNaN.cutoff2 = otherNaN;
    EXPECT_FALSE (OMBRIX::Voice::sameFilterControls (withNaN, withOtherNaN));
    EXPECT_TRUE (OMBRIX::Voice::sameFilterControls (withNaN, withNaN));

    // Where the segment lies and its pitch are not filter values.
    auto next = a;
    next.startSample = 48;
    next.numSamples = 7;
    next.keyFrequencyHz = 440.0f;
    EXPECT_TRUE (OMBRIX::Voice::sameFilterControls (a, next));
    EXPECT_FALSE (OMBRIX::Voice::continuesSegment (a, next)) << "another pitch";

    next.keyFrequencyHz = a.keyFrequencyHz;
    EXPECT_TRUE (OMBRIX::Voice::continuesSegment (a, next));
    EXPECT_FALSE (OMBRIX::Voice::continuesSegment (next, a)) << "before it, not after";

    next.startSample = 49;
    EXPECT_FALSE (OMBRIX::Voice::continuesSegment (a, next)) << "a gap";
}
} // namespace
