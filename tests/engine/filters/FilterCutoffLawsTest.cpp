// The cutoff envelope laws and the key tracking factor.
#include "engine/filters/FilterCutoffLaws.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace OMBRIXFilters;

TEST (FilterCutoffLawsTest, EnvelopeLaws)
{
    struct Case
    {
        float cutoff, value, amount;
        bool linear;
        float expected;
    };
    const Case cases[] = {
        { 1000, 0.5f, 4000, true, 3000 },                                   // linear: 1000 + 0.5 × 4000
        { 19000, 1, 10000, true, 20000 },                                   // linear clamps at the top
        { 1000, 1, -10000, true, 20 },                                      // and at the bottom
        { 20, 1, 10000, false, 20.0f * std::pow (1000.0f, 0.35f) },         // log: 0.35 of the span, ~224.4 Hz
        { 20000, 1, -10000, false, 20000.0f * std::pow (1000.0f, -0.35f) }, // and downwards
        { 1000, 1, 20000, false, 1000.0f * std::pow (1000.0f, 0.35f) },     // amount is clamped to ±1
        { 1000, 0, 10000, false, 1000 },                                    // no envelope leaves it
        { 15000, 1, 10000, false, 20000 },                                  // log result held at 20 kHz
    };

    for (const auto& c : cases)
        EXPECT_NEAR (applyCutoffEnvelope (c.cutoff, c.value, c.amount, c.linear), c.expected, c.expected * 1e-4f)
            << c.cutoff << " " << c.value << " " << c.amount << " " << c.linear;

    EXPECT_NEAR (applyCutoffEnvelope (20, 1, 10000, false), 224.4f, 0.1f);
}

// Segments with a resting envelope take the cutoff as it is, bit for bit, as
// the logarithm and exponential of the log law give it back.
TEST (FilterCutoffLawsTest, AnEnvelopeThatDoesNotMoveKeepsTheCutoffExactly)
{
    for (float hz = 20.0f; hz < 20000.0f; hz *= 1.0137f)
    {
        const auto cutoff = std::nextafter (hz, 1.0e6f); // off the round values
        EXPECT_EQ (applyCutoffEnvelope (cutoff, 0.0f, 5000.0f, false), cutoff) << cutoff;
        EXPECT_EQ (applyCutoffEnvelope (cutoff, 0.7f, 0.0f, false), cutoff) << cutoff;
        EXPECT_EQ (applyCutoffEnvelope (cutoff, 0.7f, -0.0f, false), cutoff) << cutoff;
    }

    EXPECT_EQ (applyCutoffEnvelope (5.0f, 0.0f, 5000.0f, false), 20.0f);
    EXPECT_EQ (applyCutoffEnvelope (30000.0f, 0.7f, 0.0f, false), 20000.0f);
    EXPECT_TRUE (std::isnan (applyCutoffEnvelope (std::nanf (""), 0.0f, 5000.0f, false)));
}

TEST (FilterCutoffLawsTest, KeyTracking)
{
    EXPECT_FLOAT_EQ (keyTrackFactor (72, 2), 2.0f);  // an octave up doubles
    EXPECT_FLOAT_EQ (keyTrackFactor (48, 2), 0.5f);  // an octave down halves
    EXPECT_FLOAT_EQ (keyTrackFactor (72, 0), 0.5f);  // inverted tracking
    EXPECT_FLOAT_EQ (keyTrackFactor (127, 1), 1.0f); // keytrack 1 does not track
    EXPECT_FLOAT_EQ (keyTrackFactor (60, 2), 1.0f);  // middle C is the pivot
    EXPECT_FLOAT_EQ (keyTrackFactor (127, 2), std::exp2 (67.0f / 12.0f));
}
