// Chaos Core: model selection and naming, the logistic map's exact frame, bit
// reduction and the level law.
#include "GeneratorTestSupport.h"

#include <gtest/gtest.h>

#include <set>

namespace OMBRIX::Generators
{
namespace
{
using TestSupport::peakOf;
using TestSupport::renderOne;

// Renders single frames from the chaos generator and checks them against results that can be
// worked out by hand. The model parameter picks one of three attractors, and the tests follow that
// choice into both the displayed name and the sound. After the raw signal is made, and reduced in
// bits if asked, conditioning removes the mean and scales the peak to 0.94, so expected values are
// stated after that step.
TEST (ChaosCoreTest, ModelIsTheNearestWholeNumber)
{
    ChaosCore generator;
    const std::pair<float, const char*> cases[] = {
        { 0.0f, "Chaos Core: Lorenz" },
        { 0.4f, "Chaos Core: Lorenz" },
        { 0.5f, "Chaos Core: Thomas" },
        { 1.4f, "Chaos Core: Thomas" },
        { 2.0f, "Chaos Core: Logistic" },
        { 7.0f, "Chaos Core: Logistic" },
    };

    // Halves round up, so 0.5 already selects Thomas, and 7 is held at the last model, Logistic.
    for (const auto& [model, name] : cases)
    {
        generator.setParameter (ChaosCore::attractorModelId, model);
        EXPECT_EQ (generator.getName(), name) << model;
    }

    // The name alone could be rounded separately, so the frames are compared too. The untouched
    // generator also shows that Lorenz is the starting model.
    ChaosCore lorenz, nearLorenz, thomas;
    nearLorenz.setParameter (ChaosCore::attractorModelId, 0.4f);
    thomas.setParameter (ChaosCore::attractorModelId, 0.5f);
    EXPECT_EQ (renderOne (lorenz, 0.3f), renderOne (nearLorenz, 0.3f));
    EXPECT_NE (renderOne (lorenz, 0.3f), renderOne (thomas, 0.3f));
}

TEST (ChaosCoreTest, LogisticMapAtFullChaosGivesItsExactFrame)
{
    ChaosCore generator;
    generator.setParameter (ChaosCore::attractorModelId, 2.0f);
    generator.setParameter (ChaosCore::chaosId, 1.0f); // p = 4: q runs 1, 0, 0, ...

    // One sample of 1 among 2047 zeros has a mean of 1/2048. Removing it leaves 2047/2048 and
    // -1/2048, and scaling the first to 0.94 turns the rest into -0.94/2047, about -0.00046.
    const auto frame = renderOne (generator, 0.0f);
    EXPECT_NEAR (frame[0], 0.94f, 1.0e-5f);
    for (size_t i = 1; i < frame.size(); i += 211)
        EXPECT_NEAR (frame[i], -0.94f / 2047.0f, 1.0e-6f) << i;
}

TEST (ChaosCoreTest, FullBitReductionLeavesFewLevels)
{
    ChaosCore generator;
    generator.setParameter (ChaosCore::quantumBitsId, 1.0f); // 2 bits: steps of 1/4 before conditioning

    const auto frame = renderOne (generator, 0.5f);
    std::set<float> levels (frame.begin(), frame.end());
    // Steps of 1/4 from -1 to 1 give at most nine values. Removing the mean and scaling treat
    // equal samples alike, so they cannot add levels.
    EXPECT_LE (levels.size(), 9u);
    EXPECT_NEAR (peakOf (frame), 0.94f, 1.0e-5f);

    // The same frame without bit reduction acts as a control, showing that the low count is not a
    // trait of the signal itself.
    ChaosCore smooth;
    const auto plain = renderOne (smooth, 0.5f);
    EXPECT_GT (std::set<float> (plain.begin(), plain.end()).size(), 100u);
}

// The level law must hold for all three models, with the mean summed in double to keep
// accumulation error out of the check.
TEST (ChaosCoreTest, FramesAreScaledToTheirPeakAndZeroMean)
{
    for (const auto model : { 0.0f, 1.0f, 2.0f })
    {
        ChaosCore generator;
        generator.setParameter (ChaosCore::attractorModelId, model);
        const auto frame = renderOne (generator, 0.7f);
        double sum = 0.0;
        for (const auto s : frame)
            sum += s;

        EXPECT_NEAR (peakOf (frame), 0.94f, 1.0e-5f) << model;
        EXPECT_NEAR (sum / 2048.0, 0.0, 1.0e-3) << model;
    }
}

// A new generator does not start from its listed defaults: the simulation rate begins at 0.4 while
// its description says 0.5. Resetting a control to its listed default therefore does not restore
// the starting sound.
TEST (ChaosCoreTest, InitialValuesDifferFromListedDefaults)
{
    ChaosCore generator;
    EXPECT_EQ (generator.getParameter (ChaosCore::simulationRateId), 0.4f);
    EXPECT_EQ (generator.getParameter (ChaosCore::projectionId), 0.25f);
    EXPECT_EQ (generator.getParameter (ChaosCore::saturatorDriveId), 0.6f);

    const auto params = generator.getParameters();
    ASSERT_EQ (params.size(), 7u);
    EXPECT_EQ (params[0].id, 0);
    EXPECT_EQ (params[2].defaultValue, 0.5f);
    EXPECT_EQ (params[2].label, "Sim Rate (Pitch)");
}
} // namespace
} // namespace OMBRIX::Generators
