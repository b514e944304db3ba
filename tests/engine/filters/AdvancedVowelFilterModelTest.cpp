// The vowel model's mono sum, limiter, formant ceiling and the side each
// formant is panned to.
#include "engine/filters/AdvancedVowelFilterModel.h"

#include "engine/filters/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <complex>
#include <vector>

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

TEST (AdvancedVowelFilterModelTest, EachFormantIsHeardWhereItsPanPlacesIt)
{
    // The first vowel's five formants (a cutoff of 6680 Hz leaves them at the table's frequencies) are
    // panned -0.8, 0.6, 0, -0.4 and 0.9 (-1 hard left) by an equal-power law. A quiet tone at a formant's
    // frequency reaches each side through all five band-passes, each weighted by its pan's gain there.
    constexpr double rate = 48000.0, q = 20.0;
    const double formants[] = { 680.0, 1120.0, 2650.0, 3100.0, 3400.0 };
    const double pans[] = { -0.8, 0.6, 0.0, -0.4, 0.9 };
    AdvancedVowelFilterModel model;
    constexpr int kBlock = 480, kSamples = 48000;
    model.prepare ({ rate, (juce::uint32) kBlock, 2 });
    model.setParameters (6680.0f, 1.0f, 0.0f, 0, 0.0f); // full resonance: Q 20

    for (const auto tone : formants)
    {
        SCOPED_TRACE (juce::String (tone) + " Hz");
        std::complex<double> left, right;
        for (size_t k = 0; k < std::size (formants); ++k)
        {
            const auto response = bandPassResponse (tone, formants[k], q, rate);
            const auto angle = (pans[k] + 1.0) * juce::MathConstants<double>::pi / 4.0;
            left += response * std::cos (angle);
            right += response * std::sin (angle);
        }

        model.reset();
        std::vector<float> heard[2] = { std::vector<float> (kSamples), std::vector<float> (kSamples) };
        juce::AudioBuffer<float> buffer (2, kBlock);
        for (int start = 0; start < kSamples; start += kBlock)
        {
            for (int i = 0; i < kBlock; ++i)
                for (int channel = 0; channel < 2; ++channel)
                    buffer.setSample (channel, i, 0.001f * (float) std::sin (juce::MathConstants<double>::twoPi * tone * (start + i) / rate));
            juce::dsp::AudioBlock<float> block (buffer);
            model.process (block);
            for (int channel = 0; channel < 2; ++channel)
                std::copy_n (buffer.getReadPointer (channel), kBlock, heard[channel].begin() + start);
        }
        // The settled last half second holds a whole number of every tone's periods.
        const auto magnitude = [&] (int channel)
        { return dftMagnitude (std::vector<float> (heard[channel].begin() + kSamples / 2, heard[channel].end()), tone, rate); };
        EXPECT_NEAR (juce::Decibels::gainToDecibels (magnitude (0) / magnitude (1)),
                     juce::Decibels::gainToDecibels (std::abs (left) / std::abs (right)), 0.3)
            << "left against right";
    }
}
