// The formant model's drive and output shaping.
#include "engine/filters/FormantFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

TEST (FormantFilterModelTest, HardClipCharacterLimitsTheDrivenOutput)
{
    // Character 3, drive 1: input ×10, shaped output clamped to ±1, then ×1/√10.
    FormantFilterModel model;
    model.prepare ({ 48000.0, 256, 2 });
    model.setParameters (6680.0f, 1.0f, 1.0f, 3, 0.0f);
    const auto output = processSignal (model, makeNoise (4096, 1.0f, 5), 2, 256);
    const auto peak = peakAbsolute (output);
    EXPECT_NEAR (peak, 1.0f / std::sqrt (10.0f), 1e-5f);
}

TEST (FormantFilterModelTest, CharacterZeroIgnoresDriveAndSilenceStaysSilent)
{
    const auto input = makeNoise (1024, 0.3f, 6);

    FormantFilterModel dry, driven;

    for (auto* model : { &dry, &driven })
        model->prepare ({ 48000.0, 256, 2 });

    dry.setParameters (3000.0f, 0.4f, 0.0f, 0, 0.0f);
    driven.setParameters (3000.0f, 0.4f, 1.0f, 0, 0.0f);
    EXPECT_EQ (processSignal (dry, input, 2, 256), processSignal (driven, input, 2, 256));

    // The memories snap to zero once they decay below 1e-8.
    const auto tail = processSignal (dry, std::vector<float> (48000, 0.0f), 2, 256);
    EXPECT_EQ (tail.back(), 0.0f);
}
