// Prism's shimmer and the pitch shifter behind it: the shifter passes its
// input at a ratio of 1 and moves a tone by its ratio otherwise; in the
// reverb, character 0 adds no new pitch, character 0.45 adds the fifth above
// and character 1 the octave but no fifth.
#include <gtest/gtest.h>

#include "engine/fx/modules/reverb/PitchShifter.h"
#include "engine/fx/modules/reverb/PrismEngine.h"

#include <complex>

namespace
{
using namespace Vavavovuz;

constexpr double kRate = 48000.0;

/** Magnitude of the signal's component at a frequency (a single DFT bin over a Hann window). */
double magnitudeAt (const float* samples, int length, double frequencyHz)
{
    std::complex<double> sum;

    for (int i = 0; i < length; ++i)
    {
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (length - 1));
        sum += window * samples[i] * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencyHz * i / kRate);
    }

    return std::abs (sum) / length;
}

std::vector<float> sine (int length, double frequencyHz, float amplitude)
{
    std::vector<float> x ((size_t) length);

    for (int i = 0; i < length; ++i)
        x[(size_t) i] = amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / kRate);

    return x;
}
} // namespace

TEST (PitchShifter, PassesItsInputAtRatioOneAndMovesAToneByItsRatio)
{
    const auto input = sine (48000, 500.0, 0.5f);

    PitchShifter unity;
    unity.prepare (kRate, 0.125f);

    for (auto x : input)
        ASSERT_EQ (unity.step (x), x);

    for (const auto ratio : { 1.5f, 2.0f })
    {
        PitchShifter shifter;
        shifter.prepare (kRate, 0.125f);
        shifter.setRatioTarget (ratio);
        std::vector<float> output;

        for (auto x : input)
            output.push_back (shifter.step (x));

        const auto* late = output.data() + 24000;
        EXPECT_GT (magnitudeAt (late, 24000, 500.0 * ratio), 4.0 * magnitudeAt (late, 24000, 500.0)) << ratio;
    }
}

TEST (PrismEngine, CharacterBringsInTheFifthThenTheOctave)
{
    struct Case
    {
        float character;
        bool fifth, octave;
    };

    // A 400 Hz tone feeds the tail; the tail is judged after the tone stops.
    for (const auto& c : { Case { 0.0f, false, false }, Case { 0.45f, true, false }, Case { 1.0f, false, true } })
    {
        PrismEngine engine;
        engine.prepare ({ kRate, 512, 2 });
        ReverbEngineParams params;
        params.size = 0.6f;
        params.character = c.character;
        const auto tone = sine (24000, 400.0, 0.3f);
        juce::AudioBuffer<float> buffer (2, 96256);
        buffer.clear();

        for (int channel = 0; channel < 2; ++channel)
            buffer.copyFrom (channel, 0, tone.data(), (int) tone.size());

        for (int start = 0; start < buffer.getNumSamples(); start += 512)
        {
            juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start, 512);
            engine.setParameters (params);
            engine.process (juce::dsp::ProcessContextReplacing<float> (block));
        }

        const auto* tail = buffer.getReadPointer (0, 48000);
        const auto base = magnitudeAt (tail, 48000, 400.0);
        const auto fifth = magnitudeAt (tail, 48000, 600.0) / base;
        const auto octave = magnitudeAt (tail, 48000, 800.0) / base;

        EXPECT_EQ (fifth > 0.1, c.fifth) << "character " << c.character << ": fifth at " << fifth << " of the tone";
        EXPECT_EQ (octave > 0.1, c.octave) << "character " << c.character << ": octave at " << octave << " of the tone";
    }
}
