// AION Morphogenetic Field engine: parameter clamping and the dirty flag, snapshots by
// key, the read-out of the field Z and buffer shapes, mutation limits, and the tables it
// builds: deterministic, variant-dependent, and transport mode 3 resolved per world.
#include "GeneratorTestSupport.h"

#include "aion/AionTestSupport.h"

#include <gtest/gtest.h>

namespace OMBRIX::Generators
{
namespace
{
using namespace Aion;
using Aion::AionTestSupport::makeBuiltState;
using Generators::TestSupport::renderOne;

TEST (AionMorphogeneticFieldEngineTest, WritesAreClampedAndChoicesRounded)
{
    struct Case
    {
        int id;
        float written;
        float stored;
    };
    // Choices are rounded and held to their range, while amounts are only clamped, so 0.4 survives
    // unrounded. The NaN row needs a definite stored value, as a NaN would fail the equality check
    // even against itself.
    const Case cases[] = {
        { worldTypeId, 2.5f, 3.0f }, // halves away from zero
        { worldTypeId, -1.0f, 0.0f },
        { worldTypeId, 9.0f, 8.0f },
        { phaseLawId, 2.5f, 3.0f },
        { transportModeId, 3.4f, 3.0f },
        { latentComplexityId, 1.7f, 1.0f },
        { normModeId, 0.4f, 0.4f }, // an amount, not a switch
        { genomeVariantId, std::numeric_limits<float>::quiet_NaN(), 1.0f },
    };

    for (const auto& c : cases)
    {
        // Each case gets a new engine, so no result can be left over from an earlier write.
        const auto owner = std::make_unique<AionMorphogeneticFieldEngine>(); // too large for a stack
        auto& engine = *owner;
        engine.setParameter (c.id, c.written);
        EXPECT_EQ (engine.getParameter (c.id), c.stored) << "id " << c.id << " written " << c.written;
    }

    const auto owner = std::make_unique<AionMorphogeneticFieldEngine>();

    auto& engine = *owner;
    // The ids run from 0 to 21, so 22 and -1 lie just outside either end. Writes there must change
    // nothing, and a read gives 0.
    engine.setParameter (22, 0.5f);
    engine.setParameter (-1, 0.5f);
    EXPECT_EQ (engine.getParameter (22), 0.0f);
    EXPECT_EQ (engine.getParameter (worldTypeId), 3.0f);

    // The string overloads look parameters up by key. The displayed label is not a key, so reading
    // by "Edge Intensity" gives 0 although the parameter holds 0.25.
    engine.setParameter (juce::String ("aion.edgeSurgery"), 0.25f);
    EXPECT_EQ (engine.getParameter (edgeSurgeryId), 0.25f);
    EXPECT_EQ (engine.getParameter (juce::String ("aion.edgeSurgery")), 0.25f);
    EXPECT_EQ (engine.getParameter (juce::String ("Edge Intensity")), 0.0f);
    EXPECT_EQ (engine.findParameterId ("aion.projectionSafety"), projectionSafetyId);
    EXPECT_EQ (engine.getParameters()[(size_t) edgeSurgeryId].label, "Edge Intensity");
}

TEST (AionMorphogeneticFieldEngineTest, OnlyARealChangeMarksTheFieldForRebuild)
{
    const auto owner = std::make_unique<AionMorphogeneticFieldEngine>();
    auto& engine = *owner;
    // A new engine has no tables yet and starts out marked; the first render builds them and
    // clears the mark.
    EXPECT_TRUE (engine.needsRebuild());
    renderOne (engine, 0.2f);
    EXPECT_FALSE (engine.needsRebuild());

    // This writes the value the parameter already has by default. The comparison must be made on
    // the stored value, after clamping and rounding, or the 3.2 below would force a needless
    // rebuild.
    engine.setParameter (harmonicGravityId, 0.58f);
    engine.setParameter (worldTypeId, 3.2f); // rounds to the world it already has
    engine.mutate (0.0f);
    engine.mutate (-0.3f);
    EXPECT_FALSE (engine.needsRebuild());
    EXPECT_EQ (engine.getParameter (harmonicGravityId), 0.58f);

    engine.setParameter (harmonicGravityId, 0.6f);
    EXPECT_TRUE (engine.needsRebuild());
    renderOne (engine, 0.2f);
    EXPECT_FALSE (engine.needsRebuild());

    // A snapshot load marks the field even when the list is empty, unlike a single write, which
    // has to change a value first.
    engine.setParametersFromSnapshots ({});
    EXPECT_TRUE (engine.needsRebuild());
}

TEST (AionMorphogeneticFieldEngineTest, SnapshotsCarryKeysAndNamedOnesApplyByKey)
{
    const auto owner = std::make_unique<AionMorphogeneticFieldEngine>();
    auto& engine = *owner;
    // A key takes precedence over the id beside it: the first entry sets brightness and leaves the
    // world at 3. An unknown key drops its entry instead of falling back to the id, an empty key
    // uses the id, and an id outside the table is ignored.
    engine.setParametersFromSnapshots ({ { worldTypeId, "aion.brightness", 0.9f },
                                         { latentComplexityId, "aion.unknown", 0.9f },
                                         { morphogenesisId, {}, 0.1f },
                                         { 99, {}, 0.1f } });

    EXPECT_EQ (engine.getParameter (brightnessId), 0.9f);
    EXPECT_EQ (engine.getParameter (worldTypeId), 3.0f);
    EXPECT_EQ (engine.getParameter (latentComplexityId), 0.62f);
    EXPECT_EQ (engine.getParameter (morphogenesisId), 0.1f);

    const auto snapshots = engine.getParameterSnapshots();
    // One snapshot per parameter, in id order. The mutation test depends on this when it indexes
    // its snapshots by parameter id.
    ASSERT_EQ (snapshots.size(), 22u);
    for (size_t i = 0; i < snapshots.size(); ++i)
    {
        EXPECT_EQ (snapshots[i].id, (int) i);
        EXPECT_EQ (snapshots[i].namePath, parameterTable()[i].key);
        EXPECT_EQ (snapshots[i].kind, kCurrentSnapshotKind);
    }
}

TEST (AionMorphogeneticFieldEngineTest, MorphReadsTheCachedFrames)
{
    // The state is built apart from the engine, both from default parameters. As equal parameters
    // give equal tables, its frames serve as the expected output.
    const auto state = makeBuiltState();
    auto engine = makeAionMorphogeneticFieldEngine();
    auto frame = [&] (size_t z)
    { return std::vector<float> (state->frames[z].begin(), state->frames[z].end()); };

    // Morph is held to 0 to 1, and the ends read the first and last of the 64 frames without
    // blending, so exact equality is required.
    EXPECT_EQ (renderOne (*engine, 0.0f), frame (0));
    EXPECT_EQ (renderOne (*engine, -1.0f), frame (0));
    EXPECT_EQ (renderOne (*engine, 1.0f), frame (63));
    EXPECT_EQ (renderOne (*engine, 7.0f), frame (63));

    // Morph z / 63 lands on frame z only up to float rounding, which may blend in a trace of a
    // neighbour; hence a tolerance instead of equality.
    for (size_t z : { 9u, 40u })
    {
        const auto read = renderOne (*engine, (float) z / 63.0f);
        for (size_t n = 0; n < 2048; n += 7)
            ASSERT_NEAR (read[n], state->frames[z][n], 1.0e-6f) << "frame " << z;
    }

    // Morph 0.5 falls at position 31.5 of 0 to 63, so the output is the mean of frames 31 and 32.
    const auto mid = renderOne (*engine, 0.5f);
    for (size_t n = 0; n < 2048; ++n)
        ASSERT_NEAR (mid[n], 0.5f * (state->frames[31][n] + state->frames[32][n]), 1.0e-6f) << n;
}

TEST (AionMorphogeneticFieldEngineTest, OddBuffersAreResizedAndEveryChannelGetsTheFrame)
{
    auto engine = makeAionMorphogeneticFieldEngine();
    const auto reference = renderOne (*engine, 0.7f);

    // A buffer without channels is given one, while the stereo buffer below keeps its two and only
    // changes length.
    juce::AudioBuffer<float> none;
    engine->renderFrame (0.7f, none);
    EXPECT_EQ (none.getNumChannels(), 1);
    EXPECT_EQ (none.getNumSamples(), 2048);

    juce::AudioBuffer<float> stereoShort (2, 512);
    engine->renderFrame (0.7f, stereoShort);
    ASSERT_EQ (stereoShort.getNumSamples(), 2048);
    for (int channel = 0; channel < 2; ++channel)
        EXPECT_EQ (std::vector<float> (stereoShort.getReadPointer (channel), stereoShort.getReadPointer (channel) + 2048), reference);
}

TEST (AionMorphogeneticFieldEngineTest, MutationWalksContinuousControlsAndSparesTheFixedOnes)
{
    const auto owner = std::make_unique<AionMorphogeneticFieldEngine>();
    auto& engine = *owner;
    // Harmonic gravity is moved off its default of 0.58 first, so the checks below would also
    // notice a mutation that reset it.
    engine.setParameter (harmonicGravityId, 0.3f);
    engine.setParameter (perceptualFocusId, 0.2f);

    for (int i = 0; i < 20; ++i)
    {
        // The limits hold per call, so the values are captured anew each round; over twenty rounds
        // the total drift may be larger.
        const auto before = engine.getParameterSnapshots();
        // If the amount were not limited to 1, a step could be five times as large and break the
        // bound of 0.236 checked below.
        engine.mutate (5.0f); // counts as 1
        EXPECT_TRUE (engine.needsRebuild());

        EXPECT_EQ (engine.getParameter (harmonicGravityId), 0.3f);
        EXPECT_EQ (engine.getParameter (perceptualFocusId), 0.2f);
        // Morphogenesis walks by at most its step (0.2) times the largest scale (1.18).
        EXPECT_LE (std::abs (engine.getParameter (morphogenesisId) - before[morphogenesisId].value), 0.2f * 1.18f + 1.0e-6f);
        // The world is a choice and moves in whole steps, at most two per mutation.
        EXPECT_LE (std::abs (engine.getParameter (worldTypeId) - before[worldTypeId].value), 2.0f);

        // Repeated steps can push a value against the end of its range, so every parameter is
        // checked after each round, including those the mutation spares.
        for (const auto& d : engine.getParameters())
        {
            EXPECT_GE (engine.getParameter (d.id), d.min) << d.label;
            EXPECT_LE (engine.getParameter (d.id), d.max) << d.label;
        }
    }
}

//==============================================================================
TEST (AionFieldTablesTest, EqualParametersGiveEqualTablesAndTheVariantCodeDecides)
{
    // Two separate builds from the same values: exact equality shows that nothing but the
    // parameters enters the tables.
    const auto a = makeBuiltState ({ { genomeVariantId, 0.4f } });
    const auto b = makeBuiltState ({ { genomeVariantId, 0.4f } });
    EXPECT_EQ (a->frames, b->frames);

    // 0.4 and 0.4 + 1e-8 round to the same 24-bit code; 0.4 + 1e-6 does not.
    const auto sameCode = makeBuiltState ({ { genomeVariantId, 0.40000001f } });
    EXPECT_EQ (sameCode->genomeVariantCode, a->genomeVariantCode);
    EXPECT_EQ (sameCode->frames, a->frames);

    // The difference of 1e-6 spans about 16 steps of a 24-bit code, so rounding cannot merge the
    // two values.
    const auto otherCode = makeBuiltState ({ { genomeVariantId, 0.400001f } });
    EXPECT_NE (otherCode->genomeVariantCode, a->genomeVariantCode);
    EXPECT_NE (otherCode->frames, a->frames);
}

TEST (AionFieldTablesTest, TransportModeThreeRunsTheWorldsDefaultMode)
{
    // Fractal Machinery's default is mode 2, Harmonic Lifeform's mode 1; only Synthetic
    // Mythos keeps mode 3 (one deposit per quantile, no low-band anchoring).
    EXPECT_EQ (makeBuiltState ({ { worldTypeId, 5.0f }, { transportModeId, 3.0f } })->frames,
               makeBuiltState ({ { worldTypeId, 5.0f }, { transportModeId, 2.0f } })->frames);
    EXPECT_EQ (makeBuiltState ({ { worldTypeId, 0.0f }, { transportModeId, 3.0f } })->frames,
               makeBuiltState ({ { worldTypeId, 0.0f }, { transportModeId, 1.0f } })->frames);

    // If mode 3 were replaced by mode 1 or 2 in this world too, one of these comparisons would
    // find equal frames.
    const auto mythos = makeBuiltState ({ { worldTypeId, 8.0f }, { transportModeId, 3.0f } });
    EXPECT_NE (mythos->frames, makeBuiltState ({ { worldTypeId, 8.0f }, { transportModeId, 1.0f } })->frames);
    EXPECT_NE (mythos->frames, makeBuiltState ({ { worldTypeId, 8.0f }, { transportModeId, 2.0f } })->frames);
}

// The parameter is the world number, so each world is reported as a test of its own.
class AionWorldTest : public ::testing::TestWithParam<int>
{
};

TEST_P (AionWorldTest, FinishedFramesAreCleanBoundedAndStepLimited)
{
    const auto state = makeBuiltState ({ { worldTypeId, (float) GetParam() } });

    for (size_t z = 0; z < (size_t) kFrames; ++z)
    {
        const auto& frame = state->frames[z];
        // Sums are kept in double so that rounding over 2048 samples stays far below the 1e-5
        // allowed for the mean.
        double sum = 0.0, squares = 0.0;
        float peak = 0.0f;
        for (const auto s : frame)
        {
            ASSERT_TRUE (std::isfinite (s)) << "frame " << z;
            sum += s;
            squares += (double) s * s;
            peak = std::max (peak, std::abs (s));
        }
        // The mean is the frame's constant offset, which must be gone from the finished frame.
        EXPECT_NEAR (sum / 2048.0, 0.0, 1.0e-5) << "frame " << z;
        // The bound comes to 1.725, so finished frames may exceed full scale; the factor 1.38 is
        // also the largest RMS step allowed below.
        EXPECT_LE (peak, 1.25f * 1.38f) << "frame " << z;
        // A frame must not be silent: besides being useless, it would give the next frame's ratio
        // a divisor of zero.
        EXPECT_GT (std::sqrt (squares / 2048.0), 0.00001) << "frame " << z;

        // With Z coherence above 0.65 (the default 0.8) the RMS steps are limited.
        if (z > 0)
        {
            double previous = 0.0;
            for (const auto s : state->frames[z - 1])
                previous += (double) s * s;
            // Both frames have 2048 samples, so the length cancels and the root of the ratio of
            // sums is the ratio of RMS levels. After a frame at RMS 0.2 the next may lie between
            // 0.144 and 0.276, give or take the small tolerance.
            const auto ratio = std::sqrt (squares / previous);
            EXPECT_GE (ratio, 0.72 - 1.0e-3) << "frame " << z;
            EXPECT_LE (ratio, 1.38 + 1.0e-3) << "frame " << z;
        }
    }
}

// The upper end of Range is exclusive, so this runs worlds 0 to 8.
INSTANTIATE_TEST_SUITE_P (Worlds, AionWorldTest, ::testing::Range (0, 9),
                          [] (const auto& info)
                          {
                              // GoogleTest does not accept spaces or hyphens in test names, so
                              // they are left out: "Harmonic Lifeform" becomes "HarmonicLifeform".
                              // The shortened names must still differ from one another.
                              std::string name;
                              for (const auto* c = worldRow (info.param).name; *c != 0; ++c)
                                  if (*c != ' ' && *c != '-')
                                      name += *c;
                              return name;
                          });
} // namespace
} // namespace OMBRIX::Generators
