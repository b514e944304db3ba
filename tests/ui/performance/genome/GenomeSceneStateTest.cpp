// The genome scene state: its defaults and reseed, the telemetry intake
// with its onset envelopes and Fracture ripples, the energy field's
// splats, the ripples and the advance, and the hand-off slots.
#include "ui/performance/genome/GenomeSceneState.h"

#include "ui/performance/genome/GenomeHandOff.h"

#include <gtest/gtest.h>

namespace
{
using namespace OMBRIX::UI::Genome;

// Exercises the state behind the genome scene without drawing it, and the slots that pass data on
// to the renderer. Telemetry sets the levels and starts ripples, advance moves time on and ages
// them, and splat adds energy to a grid whose size follows the quality tier. Inputs are limited as
// they come in, so the tests feed values past the limits and check what is stored. A hand-off slot
// is filled by a setter and emptied by one take.
TEST (GenomeSceneState, DefaultsAndReseed)
{
    GenomeSceneState scene;
    EXPECT_EQ (scene.qualityTier, 1);
    EXPECT_EQ (scene.gridWidth, 80);
    EXPECT_EQ (scene.gridHeight, 45);
    EXPECT_EQ (scene.energyField.size(), 80u * 45u);
    EXPECT_EQ (scene.statParticles, 74);
    EXPECT_EQ (scene.statNodes, 24);
    EXPECT_EQ (scene.seed, 99383825u);
    EXPECT_FLOAT_EQ (scene.exposure, 0.92f);
    EXPECT_FLOAT_EQ (scene.bloomStrength, 0.45f);
    EXPECT_TRUE (scene.bloomEnabled);
    EXPECT_FLOAT_EQ (scene.channelValue[0], std::sin (0.731f) * 0.08f + 0.42f);

    scene.setQualityTier (3);
    EXPECT_EQ (scene.gridWidth * scene.gridHeight, 128 * 72);
    EXPECT_EQ (scene.statParticles, 142);

    // Leaves a ripple and some energy behind, so that the reseed below has something to clear.
    scene.spawnRipple (0.3f, 0.5f, 0.2f);
    scene.splat (0.5f, 0.5f, 1.0f, 0.1f);
    // One step of a linear congruential generator. The product is far above 32 bits, and the
    // expected 2914839612 is what remains modulo 2 to the power of 32.
    scene.seed = scene.seed * 1664525u + 1013904223u;
    scene.reseed();
    EXPECT_EQ (scene.seed, 2914839612u);
    EXPECT_EQ (scene.rngState, 2914839612u);
    EXPECT_TRUE (scene.ripples.empty());
    for (auto cell : scene.energyField)
        ASSERT_EQ (cell, 0.0f);
}

TEST (GenomeSceneState, TheSplatReachesOnlyTheCellsWithinItsRadius)
{
    GenomeSceneState scene;
    scene.splat (0.5f, 0.5f, 1.0f, 0.0125f);
    for (int row = 0; row < scene.gridHeight; ++row)
        for (int column = 0; column < scene.gridWidth; ++column)
        {
            const auto cell = scene.energyField[(size_t) (row * scene.gridWidth + column)];
            // The centre 0.5 falls between columns 39 and 40, at 39.5 of 0 to 79, and on row 22 of
            // 0 to 44. The radius 0.0125 x 80 is one cell, so both columns lie half a radius away
            // and get (1 - 0.25) squared = 0.5625. Rows 21 and 23 lie a full radius away and get
            // nothing.
            if (row == 22 && (column == 39 || column == 40))
            {
                EXPECT_FLOAT_EQ (cell, 0.5625f) << column;
            }
            else
            {
                ASSERT_EQ (cell, 0.0f) << row << ", " << column;
            }
        }

    GenomeSceneState limits;
    limits.splat (0.0f, 0.0f, 5.0f, 0.0125f);
    EXPECT_FLOAT_EQ (limits.energyField[0], 1.2f) << "amount 5 adds as 1.2";
    limits.splat (0.0f, 0.0f, -1.0f, 0.0125f);
    EXPECT_FLOAT_EQ (limits.energyField[0], 1.2f) << "a negative amount adds nothing";
    limits.splat (0.0f, 0.0f, 1.2f, 0.0125f);
    // 1.2 + 1.2 would be 2.4, but a cell holds at most 2.2.
    EXPECT_FLOAT_EQ (limits.energyField[0], 2.2f);
}

TEST (GenomeSceneState, RipplesKeepTheNewestTwentyFourAndAge)
{
    GenomeSceneState scene;
    // One more ripple than the list holds. The first, at position 0.00, is dropped, so the front
    // is the second, at 0.01.
    for (int i = 0; i < 25; ++i)
        scene.spawnRipple ((float) i / 100.0f, 0.5f, 0.1f);
    ASSERT_EQ (scene.ripples.size(), 24u);
    EXPECT_FLOAT_EQ (scene.ripples.front().position, 0.01f) << "the oldest went";
    scene.spawnRipple (1.0f, 2.0f, 3.0f);
    // A position of 1.0 comes back as 0.0, while the amplitude and the speed are held at their
    // upper limits.
    EXPECT_FLOAT_EQ (scene.ripples.back().position, 0.0f);
    EXPECT_FLOAT_EQ (scene.ripples.back().amplitude, 0.8f);
    EXPECT_FLOAT_EQ (scene.ripples.back().speed, 0.65f);
    // The lifetime varies from ripple to ripple, so the test checks its range and not a value.
    EXPECT_GE (scene.ripples.back().lifetime, 1.1f);
    EXPECT_LE (scene.ripples.back().lifetime, 1.5f);

    GenomeSceneState ageing;
    // The last value is the lifetime, 0.12 seconds. The age is 0.05 and 0.10 after two steps,
    // still below it, and 0.15 after the third.
    ageing.ripples.push_back ({ 0.2f, 0.5f, 0.0f, 0.0f, 0.12f });
    ageing.advance (0.05);
    EXPECT_EQ (ageing.ripples.size(), 1u);
    ageing.advance (0.05);
    ageing.advance (0.2); // limited to 0.05: the age reaches the lifetime
    EXPECT_TRUE (ageing.ripples.empty());
    EXPECT_NEAR (ageing.time, 0.15, 1.0e-6);
    // A negative step counts as no time at all: the clock does not run back.
    ageing.advance (-1.0);
    EXPECT_NEAR (ageing.time, 0.15, 1.0e-6);
    for (auto v : ageing.channelVelocity)
        EXPECT_EQ (v, 0.0f);
}

TEST (GenomeSceneState, TelemetryIntakeOnsetsAndCaptures)
{
    GenomeSceneState scene;
    PerformanceVisualTelemetryFrame frame;
    // level = output RMS x 0.55 + the envelopes' mean (clamped) x 0.45: from silence to 0.45.
    frame.oscillator[0].envelope = frame.oscillator[1].envelope = 1.2f;
    frame.oscillator[0].unisonSpread = frame.oscillator[1].unisonSpread = 0.8f;
    scene.applyTelemetry (frame);
    EXPECT_FLOAT_EQ (scene.level, 0.45f);
    EXPECT_FLOAT_EQ (scene.attack, 1.0f) << "a jump of 0.45 rises by 2.7, clamped";
    EXPECT_FLOAT_EQ (scene.width, scene.unisonSpread) << "without Parallax the width follows the unison spread";
    EXPECT_FLOAT_EQ (scene.side, scene.unisonSpread);
    EXPECT_FLOAT_EQ (scene.depth, 0.0f);
    EXPECT_FLOAT_EQ (scene.mid, scene.level);
    const auto glow = scene.glow;
    scene.applyTelemetry (frame);
    // The same frame brings no new rise, so the attack falls to 0.85 of its last value and does
    // not start again.
    EXPECT_FLOAT_EQ (scene.attack, 0.85f);
    EXPECT_GE (scene.glow, glow * 0.95f - 1.0e-6f);

    frame.fractureValid = true;
    // A ripple starts when the counter differs from the last one seen, not while the Fracture data
    // is merely valid.
    frame.fractureCaptureCounter = 5;
    frame.fractureSlice = 0.5f;
    scene.applyTelemetry (frame);
    EXPECT_EQ (scene.ripples.size(), 1u);
    EXPECT_GT (scene.capturePulse, 0.0f);
    scene.applyTelemetry (frame);
    EXPECT_EQ (scene.ripples.size(), 1u) << "the same capture spawns one ripple";
    // The pulse lasts for a single intake, so a reader has to use it before the next telemetry
    // frame.
    EXPECT_EQ (scene.capturePulse, 0.0f);

    GenomeSceneState offset;
    offset.exposureOffset = 0.3f;
    offset.applyTelemetry (PerformanceVisualTelemetryFrame());
    EXPECT_FLOAT_EQ (offset.exposureBase, 1.12f);
    PerformanceVisualTelemetryFrame loud;
    loud.outputRms = 1.0f;
    // Full RMS and full envelopes give 0.55 + 0.45 = 1, the top of the level's range.
    loud.oscillator[0].envelope = loud.oscillator[1].envelope = 1.0f;
    loud.modWheel = 1.0f;
    offset.applyTelemetry (loud);
    EXPECT_FLOAT_EQ (offset.exposureBase, 1.35f);
}

TEST (GenomeSceneState, AQuietSceneSettles)
{
    GenomeSceneState scene;
    PerformanceVisualTelemetryFrame silence;
    // Macros resting at 0.3 show that settled means no longer moving, not being at zero.
    for (auto& macro : silence.macros)
        macro = 0.3f;
    scene.prime (silence);
    // Forty steps of 0.05, the longest step that advance accepts, make two seconds.
    for (int i = 0; i < 40; ++i)
        scene.advance (0.05);
    EXPECT_TRUE (scene.isSettled());
    EXPECT_FALSE (scene.ripples.empty()) << "the periodic ripples keep going";
    silence.macros[4] = 0.9f;
    scene.applyTelemetry (silence);
    scene.advance (0.05);
    EXPECT_FALSE (scene.isSettled()) << "a macro is moving";
}

TEST (GenomeHandOff, SlotsLimitTheirCountsAndEnableOnlyWhatTheyHold)
{
    GenomeHandOff handOff;
    GenomeRegionRuns runs {};
    // Asks for 30 runs where a slot holds 24, so the count is cut to 24.
    handOff.setRegionRuns (runs, 30, 7, true);
    GenomeRegionRunSlot current;
    ASSERT_TRUE (handOff.takeRegionRuns (current));
    EXPECT_EQ (current.count, 24);
    EXPECT_TRUE (current.enabled);
    EXPECT_FALSE (handOff.takeRegionRuns (current)) << "taken once";
    // Enabling is asked for, but a slot with no runs stays disabled.
    handOff.setRegionRuns (runs, 0, 8, true);
    ASSERT_TRUE (handOff.takeRegionRuns (current));
    EXPECT_FALSE (current.enabled);

    GenomeSnapshot empty;
    empty.generation = 3;
    handOff.setSemanticList (empty, true);
    GenomeSemanticSlot semantic;
    ASSERT_TRUE (handOff.takeSemanticList (semantic));
    EXPECT_FALSE (semantic.enabled);
    // The token is the snapshot's generation, passed on even when the list is empty.
    EXPECT_EQ (semantic.sourceToken, 3);
    GenomeSnapshot one;
    one.rungs.push_back ({});
    handOff.setSemanticList (one, true);
    // The reset replaces the list that was waiting and still counts as news: the take returns
    // true, so the receiver learns that it must drop its old rungs.
    handOff.reset();
    ASSERT_TRUE (handOff.takeSemanticList (semantic));
    EXPECT_TRUE (semantic.rungs.empty()) << "a reset before the frame leaves an empty slot";
}
} // namespace
