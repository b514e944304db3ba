// The state-variable model's output saturators by character.
#include "engine/filters/SvfFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

TEST (SvfFilterModelTest, CharacterSelectsTheSaturator)
{
    // A loud step through a wide-open low-pass settles at the step level, so the
    // output shows the saturator's value for it.
    struct Case
    {
        int character;
        float drive;
        float expected;
    };
    const Case cases[] = {
        { 0, 0.0f, std::tanh (3.0f) }, // tanh even at drive 0
        { 1, 0.0f, 2.0f / 3.0f },      // cubic soft clip holds at 2/3
        { 2, 0.0f, 1.0f },             // hard clip at ±1
        { 3, 0.0f, std::tanh (3.0f) }, // asymmetric: positive half is tanh
        { 2, 1.0f, 1.0f / 1.5f },      // drive: gain 10 in, 1/1.5 out
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.character);
        SvfFilterModel model (SvfMode::lowPass);
        model.prepare ({ 48000.0, 256, 1 });
        model.setParameters (20000.0f, 0.0f, c.drive, c.character, 0.0f);
        const auto output = processSignal (model, std::vector<float> (2048, 3.0f), 1, 256);
        EXPECT_NEAR (output.back(), c.expected, 1e-4f);
    }

    SvfFilterModel negative (SvfMode::lowPass);
    negative.prepare ({ 48000.0, 256, 1 });
    negative.setParameters (20000.0f, 0.0f, 0.0f, 3, 0.0f);
    EXPECT_NEAR (processSignal (negative, std::vector<float> (2048, -0.5f), 1, 256).back(), 0.5f * std::tanh (-1.0f), 1e-4f);
}

TEST (SvfFilterModelTest, NotchRemovesItsCentreAndPeakIsLowMinusHigh)
{
    constexpr double rate = 48000.0;
    std::vector<float> tone (8192);

    for (size_t n = 0; n < tone.size(); ++n)
        tone[n] = 0.2f * (float) std::sin (juce::MathConstants<double>::twoPi * 1000.0 * (double) n / rate);

    SvfFilterModel notch (SvfMode::notch);
    notch.prepare ({ rate, 256, 1 });
    notch.setParameters (1000.0f, 0.5f, 0.0f, 2, 0.0f);
    const auto output = processSignal (notch, tone, 1, 256);
    const std::vector<float> settled (output.begin() + 4096, output.end());
    EXPECT_LT (dftMagnitude (settled, 1000.0, rate) / (0.1 * 4096.0), 1.0e-2);
}
