// The three-band EQ: its resolved design values (gain, mid frequency and Q
// ranges), and the response it then has: flat at the centre values, +-12 dB
// on the low shelf at its ends, and the mid peak where the mid frequency puts
// it.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/EQ.h"

using namespace Vavavovuz;

namespace
{
using Target = Vavavovuz::FxLaneTarget;

struct EqFixture : ::testing::Test
{
    EQ::Resolved resolvedAfterUpdate()
    {
        eq.applyModulation (controls.modulation);
        controls.settings->currentFxLane = 0;
        eq.updateParameters (*controls.settings);
        return eq.resolveValues();
    }

    /** Gain in dB of a sine at the frequency through the EQ, measured after the filters settle. */
    double gainDbAt (double frequencyHz)
    {
        EQ fresh;
        fresh.prepare (FxTest::specFor());
        auto signal = FxTest::sine (2, 48000, frequencyHz, 0.25f);
        const auto input = signal;
        FxTest::run (fresh, controls, signal);
        return juce::Decibels::gainToDecibels (FxTest::rms (signal, 0, 24000, 24000) / FxTest::rms (input, 0, 24000, 24000));
    }

    EQ eq;
    FxTest::Controls controls;
};
} // namespace

TEST_F (EqFixture, MidFrequencySpansTwoHundredToFiveThousandHertzExponentially)
{
    for (const auto& [position, hz] : { std::pair { 0.0f, 200.0f }, { 0.5f, 1000.0f }, { 1.0f, 5000.0f } })
    {
        controls.settings->laneEqMidFreq[0] = position;
        EXPECT_NEAR (resolvedAfterUpdate().midHz, hz, hz * 1.0e-5f) << position;
    }
}

TEST_F (EqFixture, GainsAndQResolveOverTheirRanges)
{
    struct Case
    {
        float lowGain, qBase, qOffset;
        float lowDb, q;
    };

    for (const auto& c : { Case { 0.5f, 1.0f, 0.0f, 0.0f, 1.0f }, Case { 1.0f, 1.0f, 1.0f, 12.0f, 18.0f },
                           Case { 0.0f, 1.0f, -1.0f, -12.0f, 0.1f } })
    {
        controls.settings->laneEqLowGain[0] = c.lowGain;
        controls.settings->laneEqMidQ[0] = c.qBase;
        controls.modulation.offsets[(size_t) Vavavovuz::fxLaneOffsetIndex (Target::eqMidQ, 0)] = c.qOffset;
        const auto resolved = resolvedAfterUpdate();
        EXPECT_NEAR (resolved.lowDb, c.lowDb, 1.0e-5f);
        EXPECT_NEAR (resolved.midQ, c.q, 1.0e-4f);
    }
}

TEST_F (EqFixture, ResponseIsFlatAtTheCentreAndMovesWithTheBands)
{
    for (auto hz : { 50.0, 1000.0, 9000.0 })
        EXPECT_NEAR (gainDbAt (hz), 0.0, 0.01) << hz << " Hz at the centre values";

    controls.settings->laneEqLowGain[0] = 1.0f;
    EXPECT_NEAR (gainDbAt (30.0), 12.0, 0.3);

    controls.settings->laneEqLowGain[0] = 0.0f;
    EXPECT_NEAR (gainDbAt (30.0), -12.0, 0.3);

    controls.settings->laneEqLowGain[0] = 0.5f;
    controls.settings->laneEqMidGain[0] = 1.0f;
    controls.settings->laneEqMidFreq[0] = 1.0f;
    EXPECT_NEAR (gainDbAt (5000.0), 12.0, 0.3);
    EXPECT_LT (gainDbAt (200.0), 1.0);
}
