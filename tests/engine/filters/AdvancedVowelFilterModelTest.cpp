// The vowel model's mono sum, limiter and formant ceiling.
#include "engine/filters/AdvancedVowelFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

using namespace OMBRIXFilters;
using namespace FilterTestHelpers;

TEST (AdvancedVowelFilterModelTest, NoDriveHardClipsAtNinetyFivePercent)
{
    AdvancedVowelFilterModel model;
    model.prepare ({ 48000.0, 256, 2 });
    model.setParameters (6680.0f, 0.0f, 0.0f, 0, 0.0f);
    const auto output = processSignal (model, makeNoise (4096, 8.0f, 8), 2, 256);
    const auto peak = peakAbsolute (output);
    EXPECT_FLOAT_EQ (peak, 0.95f);
}

TEST (AdvancedVowelFilterModelTest, MonoBlockWritesOnlyTheFirstChannel)
{
    AdvancedVowelFilterModel model;
    model.prepare ({ 48000.0, 64, 2 });
    model.setParameters (2000.0f, 0.5f, 0.5f, 2, 0.0f);

    juce::AudioBuffer<float> buffer (2, 64);
    const auto noise = makeNoise (64, 0.5f, 9);
    buffer.copyFrom (0, 0, noise.data(), 64);
    buffer.clear (1, 0, 64);
    buffer.setSample (1, 3, 0.75f);
    juce::dsp::AudioBlock<float> block (buffer);
    auto mono = block.getSubsetChannelBlock (0, 1);
    model.process (mono);

    EXPECT_EQ (buffer.getSample (1, 3), 0.75f);
    EXPECT_NE (buffer.getSample (0, 10), noise[10]);
}

TEST (AdvancedVowelFilterModelTest, FormantsStayBelowTheSampleRateCeiling)
{
    // At 8 kHz the top formants (up to 7200 Hz at full shift) are held at
    // 0.45 × 8000 = 3600 Hz, the limit every filter model shares, so the
    // response stays finite and peaks there.
    AdvancedVowelFilterModel model;
    model.prepare ({ 8000.0, 64, 2 });
    model.setParameters (20000.0f, 1.0f, 0.0f, 0, 0.0f);
    EXPECT_TRUE (std::isfinite (model.magnitudeAt (3600.0, 8000.0)));
    EXPECT_GT (model.magnitudeAt (3600.0, 8000.0), model.magnitudeAt (3000.0, 8000.0));
    EXPECT_GT (model.magnitudeAt (3600.0, 8000.0), model.magnitudeAt (3840.0, 8000.0));
}
