// The Varislope ladder: the character picks 6, 12, 18 or 24 dB per octave, and a
// new model fades in over its control ramp.
#include "engine/filters/MultiModeLadderModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

namespace
{
constexpr double rate = 48000.0;

std::vector<float> impulseResponse (int character)
{
    MultiModeLadderModel model;
    model.prepare ({ rate, 256, 2 });
    model.setParameters (200.0f, 0.0f, 0.0f, character, 0.0f);

    // Let the 5 ms control ramps arrive, then start from clean stage memories.
    processSignal (model, std::vector<float> (1024, 0.0f), 2, 256);
    model.reset();

    std::vector<float> impulse (8192, 0.0f);
    impulse[0] = 1.0e-3f; // small, so the tanh input stage stays linear
    return processSignal (model, impulse, 2, 256);
}
} // namespace

TEST (MultiModeLadderModelTest, CharacterSelectsTheSlope)
{
    for (int character = 0; character < 4; ++character)
    {
        SCOPED_TRACE (character);
        const auto response = impulseResponse (character);
        const auto octaveDb = 20.0 * std::log10 (dftMagnitude (response, 3200, rate) / dftMagnitude (response, 1600, rate));
        const auto expectedDb = -6.02 * (character + 1);
        EXPECT_NEAR (octaveDb, expectedDb, 0.5 * (character + 1));
    }
}

TEST (MultiModeLadderModelTest, NewModelRampsInFromSilence)
{
    MultiModeLadderModel model;
    model.prepare ({ 44100.0, 512, 1 });
    model.setParameters (5000.0f, 0.0f, 0.0f, 3, 0.0f);

    // The cutoff ramp starts at 0 Hz and takes floor (44100 × 0.005f) = 220 samples.
    const auto output = processSignal (model, std::vector<float> (512, 0.5f), 1, 512);
    EXPECT_LT (std::abs (output[0]), 1.0e-3f); // slope also ramps from the first stage
    EXPECT_LT (std::abs (output[4]), 0.02f);
    EXPECT_GT (output[400], 0.3f);
}
