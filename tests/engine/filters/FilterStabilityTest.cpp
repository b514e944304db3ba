// Every filter type stays stable wherever its controls can go: each type with
// each character, at every common host rate, at its lowest, a middle and its
// highest cutoff, with resonance and drive at both ends, fed white noise, a
// full-scale square and a DC step (followed by silence). The output stays
// finite and its peak below +12 dB over the full-scale input, or below the
// ceiling the type's own resonance reaches, stated per type; the silence
// after the input lets a self-oscillating type ring on its own.
#include <gtest/gtest.h>

#include "engine/filters/DualFilterUnit.h"
#include "engine/filters/FilterConstants.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace OMBRIXFilters;

namespace
{
constexpr double kRates[] = { 22050.0, 32000.0, 44100.0, 48000.0, 96000.0, 192000.0 };
constexpr int kSegment = 16; // the voice runs its filters 16 samples at a time
constexpr int kSignalSamples = 4096, kTailSamples = 2048;

enum class Input
{
    whiteNoise,
    square,
    dcStep
};

std::vector<float> makeInput (Input input, double rate)
{
    std::vector<float> signal ((size_t) (kSignalSamples + kTailSamples), 0.0f);
    juce::Random random (77);
    const auto halfPeriod = juce::jmax (1, (int) std::lround (rate / (2.0 * 110.0)));

    for (int i = 0; i < kSignalSamples; ++i)
    {
        switch (input)
        {
            case Input::whiteNoise: signal[(size_t) i] = 2.0f * random.nextFloat() - 1.0f; break;
            case Input::square: signal[(size_t) i] = (i / halfPeriod) % 2 == 0 ? 1.0f : -1.0f; break;
            case Input::dcStep: signal[(size_t) i] = i < 256 ? 0.0f : 1.0f; break;
        }
    }

    return signal;
}

/** The peak a type may reach over a full-scale input: +12 dB, unless the type's own
    resonance lifts it higher (the reason is stated with each). */
float ceilingFor (int type)
{
    switch (type)
    {
        // The feedback around the all-pass cascade (up to 0.98) lifts DC and every frequency the
        // cascade passes in phase by 1 / (1 - 0.98) = 50 (+34 dB); a step overshoots that a little.
        case phaseFilter: return 60.0f;

        // The band-pass of the state-variable core is not normalised: its gain at the centre is
        // its Q, up to 25 (+28 dB), on an input the tanh stage keeps within +-1.
        case sem: return 25.0f;

        default: return 4.0f;
    }
}

struct Outcome
{
    bool finite = true;
    float peak = 0.0f;
};

/** One filter of the type through the voice's dual unit: both slots alike in parallel at
    balance 0.5, which is exactly the one filter's output. */
Outcome run (int type, int character, double rate, float cutoff, float resonance, float drive, const std::vector<float>& input)
{
    DualFilterUnit unit;
    unit.prepare ({ rate, (juce::uint32) kSegment, 2 });
    unit.setFilterType (0, type);
    unit.setFilterType (1, type);
    unit.routing = 1;

    juce::AudioBuffer<float> segment (2, kSegment);
    Outcome outcome;

    for (size_t start = 0; start < input.size(); start += kSegment)
    {
        for (int channel = 0; channel < 2; ++channel)
            std::copy_n (input.data() + start, kSegment, segment.getWritePointer (channel));

        unit.updateParameters (cutoff, resonance, drive, character, cutoff, resonance, drive, character,
                               0.5f, false, 60.0f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, false);
        unit.process (segment, kDisplayKeyFrequencyHz);

        for (int channel = 0; channel < 2; ++channel)
        {
            for (int i = 0; i < kSegment; ++i)
            {
                const auto y = std::abs (segment.getSample (channel, i));
                outcome.finite = outcome.finite && std::isfinite (y);
                outcome.peak = std::max (outcome.peak, y);
            }
        }
    }

    return outcome;
}

class FilterStability : public ::testing::TestWithParam<int>
{
};
} // namespace

TEST_P (FilterStability, FiniteAndBoundedAcrossRatesCutoffsResonanceDriveAndInputs)
{
    const auto type = GetParam();
    float highest = 0.0f;
    std::string highestCase;

    for (const auto rate : kRates)
    {
        // The top of the control, 20 kHz, which every model holds at its limit (0.45 x the rate
        // at 22.05 to 44.1 kHz), so a model that forgot the limit would meet it here.
        const float cutoffs[] = { 20.0f, 1000.0f, 20000.0f };
        const std::vector<float> inputs[] = { makeInput (Input::whiteNoise, rate), makeInput (Input::square, rate),
                                              makeInput (Input::dcStep, rate) };
        const char* inputNames[] = { "noise", "square", "DC step" };

        for (int character = 0; character < 4; ++character)
            for (const auto cutoff : cutoffs)
                for (const auto resonance : { 0.0f, 1.0f })
                    for (const auto drive : { 0.0f, 1.0f })
                        for (int k = 0; k < 3; ++k)
                        {
                            const auto outcome = run (type, character, rate, cutoff, resonance, drive, inputs[k]);
                            const auto description = std::to_string ((int) rate) + " Hz, character " + std::to_string (character)
                                                     + ", cutoff " + std::to_string ((int) cutoff) + ", resonance "
                                                     + std::to_string ((int) resonance) + ", drive " + std::to_string ((int) drive)
                                                     + ", " + inputNames[k];

                            EXPECT_TRUE (outcome.finite) << description;

                            if (outcome.peak > highest)
                            {
                                highest = outcome.peak;
                                highestCase = description;
                            }
                        }
    }

    EXPECT_LT (highest, ceilingFor (type)) << "highest peak at " << highestCase;
}

INSTANTIATE_TEST_SUITE_P (EveryType, FilterStability, ::testing::Range (0, kNumFilterTypes),
                          [] (const ::testing::TestParamInfo<int>& info)
                          { return "Type" + std::to_string (info.param); });
