// The Forge parent material builder: frame conditioning (the soft knee), the
// key level compensation of the band-limited levels (a saw's fundamental-only
// level is lifted by about 1.28 at full compensation), the rule for keeping
// or re-creating the donor graph, the plain previews, a mutation that fails,
// and the refusal to run inside a realtime section.
#include "engine/forge/ForgeBuilder.h"

#include "engine/forge/RdnaRealtimeSection.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace obdna::forge
{
namespace
{
// Builds the engine through the public factory and hands its ownership on as the concrete Forge
// type. EXPECT_NE is used because the ASSERT macros of GoogleTest need a function that returns
// void. The static_cast is unchecked, so donor has to be an id for which the factory makes a
// ForgeParentMaterialEngine.
std::unique_ptr<ForgeParentMaterialEngine> makeEngine (const juce::String& donor)
{
    juce::String error;
    auto engine = createForgeParentEngine (donor, error);
    EXPECT_NE (engine, nullptr) << error;
    return std::unique_ptr<ForgeParentMaterialEngine> (static_cast<ForgeParentMaterialEngine*> (engine.release()));
}

// The control values a fresh engine starts from, in descriptor order, so an index into values is
// an index into descriptor().controls. Only the first count entries are filled from the
// descriptor.
RdnaControlValues defaults (const Engine& engine)
{
    RdnaControlValues v;
    v.count = (int) engine.descriptor().controls.size();

    for (int i = 0; i < v.count; ++i)
        v.values[(size_t) i] = engine.descriptor().controls[(size_t) i].defaultValue;

    return v;
}

TEST (ForgeBuilderTest, ConditioningNormalisesAndBendsPeaksAboveTheKnee)
{
    // Zero mean, RMS 0.2 already, with one pair of peaks at ±1.5.
    std::vector<float> frame (2048);
    // The level of the other 2046 samples that brings the whole frame to RMS 0.2: (81.92 - 4.5) /
    // 2046 is about 0.0378, whose root is about 0.195. Normalising then has a gain of about 1, and
    // only the knee changes the peaks.
    const auto rest = std::sqrt ((2048.0f * 0.04f - 2.0f * 2.25f) / 2046.0f);

    for (size_t i = 0; i < frame.size(); ++i)
        frame[i] = (i % 2 == 0 ? 1.0f : -1.0f) * rest;

    // Index 0 held a positive and index 1 a negative sample, so the replaced pair keeps the
    // alternating signs and the zero mean.
    frame[0] = 1.5f;
    frame[1] = -1.5f;
    conditionForgeFrame (frame.data());

    // The knee starts at 0.98 and has 0.02 of room above it: (1.5 - 0.98) / 0.02 = 26, and tanh
    // (26) is practically 1, so the peak lands at about 1.0.
    EXPECT_NEAR (frame[0], 0.98f + 0.02f * std::tanh (26.0f), 1.0e-4f);
    EXPECT_NEAR (frame[1], -frame[0], 1.0e-6f);
    EXPECT_NEAR (frame[2], rest, 1.0e-4f) << "samples below the knee keep their value";

    // Silence is not amplified.
    std::vector<float> quiet (2048, 0.0f);
    quiet[7] = 1.0e-4f;
    conditionForgeFrame (quiet.data());
    // Only the mean is taken off. Scaling this frame to RMS 0.2 would multiply it by roughly
    // 90000, and the tolerance is tight enough to notice even a missing mean removal of about
    // 5e-8.
    EXPECT_NEAR (quiet[7], 1.0e-4f - 1.0e-4f / 2048.0f, 1.0e-9f);
}

TEST (ForgeBuilderTest, LevelCompensationLiftsTheNarrowLevelsByTheEnergyTheyLost)
{
    auto engine = makeEngine ("classic_saw");
    auto builder = engine->createBuilder();
    auto material = engine->createMaterial();
    auto& range = static_cast<ForgeRangeMaterial&> (*material);
    auto values = defaults (*engine);

    const struct
    {
        // A saw's harmonics have energies 1/k², which add up to about 1.645 times the
        // fundamental's, so full compensation is sqrt (1.645) = 1.28. The setting acts as an
        // exponent: at 0.5 the gain is the root of that, 1.132, and at 0 it is 1.
        float levelComp, levelTenGain;
    } cases[] = { { 1.0f, 1.28f }, { 0.5f, 1.132f }, { 0.0f, 1.0f } };

    for (const auto& c : cases)
    {
        values.values[1] = c.levelComp;
        // The same builder and material serve each pass, so a build has to replace the gains of
        // the one before it.
        builder->build (values, *material);
        EXPECT_NEAR (range.gain (5, 0), 1.0f, 1.0e-5f) << "level 0 keeps every harmonic";
        EXPECT_NEAR (range.gain (5, 10), c.levelTenGain, 0.01f) << c.levelComp;
        EXPECT_GE (range.gain (5, 4), 1.0f);
        EXPECT_LE (range.gain (5, 4), range.gain (5, 10));
    }

    // Each level is a single cycle with guard points around it.
    for (int j = 0; j < kForgeMaterialLevels; ++j)
    {
        // The cycle occupies table[1] to table[n]. The point before it repeats the last sample and
        // the points after it repeat the first ones, so an interpolator can read across the seam
        // without wrapping its index.
        const auto* table = range.levelTable (3, j);
        const auto n = forgeLevelLength (j);
        EXPECT_EQ (table[0], table[n]) << j;
        EXPECT_EQ (table[n + 1], table[1]) << j;
        EXPECT_EQ (table[n + 3], table[3]) << j;
    }

    // Level 10 holds the fundamental alone: four samples of a sine.
    const auto* fundamental = range.levelTable (3, 10) + 1;
    // Samples a quarter cycle apart: those half a cycle apart cancel for a pure sine, whatever its
    // phase.
    EXPECT_NEAR (fundamental[0] + fundamental[2], 0.0f, 1.0e-4f);
    EXPECT_NEAR (fundamental[1] + fundamental[3], 0.0f, 1.0e-4f);
    // Two samples a quarter cycle apart give the squared amplitude, since sin² + cos² = 1. The
    // frame's power is 0.2², the fundamental holds 1/1.645 of it, and a sine's squared amplitude
    // is twice its power: about 0.0486.
    EXPECT_NEAR (fundamental[0] * fundamental[0] + fundamental[1] * fundamental[1], 0.2f * 0.2f * 2.0f / 1.645f, 0.005f);
}

TEST (ForgeBuilderTest, OnlyDonorsThatCacheTablesKeepTheirGraph)
{
    const struct
    {
        const char* donor;
        // Both builds get equal values. A donor that keeps its graph stays at one creation, while
        // the other has made a second one by the end.
        int creationsAfterTwoBuilds;
    } cases[] = { { "spectral_modal", 1 }, { "classic_saw", 2 } };

    for (const auto& c : cases)
    {
        auto engine = makeEngine (c.donor);
        ForgeBuilder builder (*engine);
        auto material = engine->createMaterial();
        const auto values = defaults (*engine);
        builder.build (values, *material);
        builder.build (values, *material);
        EXPECT_EQ (builder.getGeneratorCreations(), c.creationsAfterTwoBuilds) << c.donor;
    }

    // A donor parameter of NaN counts as changed every time.
    auto engine = makeEngine ("spectral_modal");
    ASSERT_GT (engine->descriptor().controls.size(), 2u);
    ForgeBuilder builder (*engine);
    auto values = defaults (*engine);
    // NaN compares unequal even to itself, so identical values passed twice never match. Even the
    // donor that kept its graph above re-creates it here.
    values.values[2] = NAN;
    std::vector<float> out (64);
    const float position = 0.0f;
    builder.renderPreview (values, &position, 1, 64, out.data());
    builder.renderPreview (values, &position, 1, 64, out.data());
    EXPECT_EQ (builder.getGeneratorCreations(), 3);
}

TEST (ForgeBuilderTest, PreviewsArePlainFramesWithoutTheirMean)
{
    auto engine = makeEngine ("gritty_pwm");
    ForgeBuilder builder (*engine);
    const auto values = defaults (*engine);
    const float positions[] = { 0.25f, 2.0f };
    std::vector<float> full (2 * 2048), coarse (2 * 256);

    ASSERT_TRUE (builder.renderPreview (values, positions, 2, 2048, full.data()));
    ASSERT_TRUE (builder.renderPreview (values, positions, 2, 256, coarse.data()));

    auto mean = 0.0;
    for (int i = 0; i < 2048; ++i)
        mean += full[(size_t) i];
    EXPECT_NEAR (mean / 2048.0, 0.0, 1.0e-5);

    // 2048 / 256 = 8, so the short preview has to equal each eighth sample of the long one. The
    // size changes only how densely a frame is read, not its level or shape.
    for (int f = 0; f < 2; ++f)
        for (int i = 0; i < 256; ++i)
            EXPECT_NEAR (coarse[(size_t) (f * 256 + i)], full[(size_t) (f * 2048 + 8 * i)], 1.0e-6f) << f << " " << i;

    // An empty request and a missing position list are reported as false.
    EXPECT_FALSE (builder.renderPreview (values, positions, 0, 256, coarse.data()));
    EXPECT_FALSE (builder.renderPreview (values, nullptr, 1, 256, coarse.data()));
}

bool failingMutation (float* frames, int, int, const RdnaMutationBlock&)
{
    frames[0] = NAN; // a failing mutation may leave garbage: the builder restores the frames
    return false;
}

// Negation suits this check because it commutes with removing the mean: the result is the exact
// mirror whether the mean is taken off before or after the mutation.
bool invertingMutation (float* frames, int count, int size, const RdnaMutationBlock&)
{
    for (int i = 0; i < count * size; ++i)
        frames[i] = -frames[i];
    return true;
}

TEST (ForgeBuilderTest, MutationsApplyToTheFramesAndAFailureLeavesThemAlone)
{
    auto engine = makeEngine ("classic_saw");
    ForgeBuilder builder (*engine);
    auto values = defaults (*engine);
    const float position = 0.999f;
    std::vector<float> plain (2048), failed (2048), inverted (2048);

    ASSERT_TRUE (builder.renderPreview (values, &position, 1, 2048, plain.data()));
    values.mutation.apply = &failingMutation;
    // The preview still succeeds when its mutation fails; it shows the unmutated frames.
    ASSERT_TRUE (builder.renderPreview (values, &position, 1, 2048, failed.data()));
    values.mutation.apply = &invertingMutation;
    ASSERT_TRUE (builder.renderPreview (values, &position, 1, 2048, inverted.data()));

    // The stride starts at index 0, the sample failingMutation overwrites with NaN. EXPECT_NEAR
    // fails on NaN, so a frame that was not restored would show up at once.
    for (size_t i = 0; i < 2048; i += 97)
    {
        EXPECT_NEAR (failed[i], plain[i], 1.0e-4f) << i;
        EXPECT_NEAR (inverted[i], -plain[i], 1.0e-4f) << i;
    }
}

TEST (ForgeBuilderTest, NothingRunsInsideARealtimeSection)
{
    auto engine = makeEngine ("classic_saw");
    ForgeBuilder builder (*engine);
    auto material = engine->createMaterial();
    const auto values = defaults (*engine);
    // 7 is a marker no preview would leave behind, so an untouched buffer can be recognised.
    std::vector<float> out (256, 7.0f);
    const float position = 0.5f;

    // Declared after the engine, builder and material, so they are created before the section
    // begins and, as locals are destroyed in reverse order, freed after it ends.
    const ScopedRealtimeSection realtime;
    builder.build (values, *material);
    // A material that has been built has a gain of about 1 at level 0, so 0 shows that build()
    // returned without writing.
    EXPECT_EQ (static_cast<ForgeRangeMaterial&> (*material).gain (0, 0), 0.0f) << "the target is untouched";
    EXPECT_FALSE (builder.renderPreview (values, &position, 1, 256, out.data()));
    EXPECT_EQ (out[0], 7.0f);
}
} // namespace
} // namespace obdna::forge
