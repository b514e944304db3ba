// The three feedback-network reverbs against their decay formulas and their
// freeze: the reverberation time measured per octave band from the impulse
// response (Schroeder integration, T20) at both size extremes matches the
// mid, low and high decay times the algorithm is built for within 20 %; and a
// frozen network ignores its input and keeps ringing without loss.
#include <gtest/gtest.h>

#include "DecayMeasurement.h"
#include "engine/fx/modules/reverb/EventHorizonEngine.h"
#include "engine/fx/modules/reverb/PrismEngine.h"
#include "engine/fx/modules/reverb/SingularityEngine.h"

#include <functional>
#include <memory>

namespace
{
using namespace Vavavovuz;

constexpr double kRate = 48000.0;
constexpr int kBlock = 512;

/** What an algorithm is designed to do at a size, tone and low decay: its band decay times, the
    crossovers of its loop filters, and its loops, each a list of stages, each stage a delay (seconds)
    followed by a decay filter whose gains are made for that delay. */
struct Design
{
    double low, mid, high;                  ///< 60 dB decay times in seconds
    double lowCrossover, highCrossover;     ///< Hz
    std::vector<std::vector<double>> loops; ///< stage delays in seconds

    /** The decay time the design gives at a frequency: each stage's three-band filter (two one-pole
        low-passes at the crossovers) weighs its band gains by its response there. */
    double decayAt (double frequencyHz, double sampleRate) const
    {
        const auto onePole = [&] (double crossoverHz)
        {
            const auto c = 1.0 - std::exp (-juce::MathConstants<double>::twoPi * crossoverHz / sampleRate);
            return c / (1.0 - (1.0 - c) * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencyHz / sampleRate));
        };

        const auto lowPass = onePole (lowCrossover);
        const auto highPass = onePole (highCrossover);
        auto rate = 0.0; // mean decay rate over the loops, in 60 dB per second

        for (const auto& loop : loops)
        {
            auto level = 0.0, delay = 0.0;

            for (const auto stage : loop)
            {
                const auto gain = [&] (double time)
                { return std::min (std::pow (10.0, -3.0 * stage / time), 0.995); };
                level += std::log10 (std::abs (gain (low) * lowPass + gain (mid) * (highPass - lowPass) + gain (high) * (1.0 - highPass)));
                delay += stage;
            }

            rate += -level / (3.0 * delay) / (double) loops.size();
        }

        return 1.0 / rate;
    }
};

struct Algorithm
{
    const char* name;
    std::function<std::unique_ptr<IEngine>()> make;
    std::function<Design (double size, double tone, double lowDecay)> design;
};

/** Lines of the given base lengths in milliseconds, each a loop of its own, scaled. */
std::vector<std::vector<double>> lineLoops (std::vector<double> baseMs, double scale)
{
    std::vector<std::vector<double>> loops;

    for (const auto ms : baseMs)
        loops.push_back ({ ms * 0.001 * scale });

    return loops;
}

/** Each algorithm's design, written out from its description. */
std::vector<Algorithm> algorithms()
{
    return {
        { "EventHorizon", []
          { return std::make_unique<EventHorizonEngine>(); },
          [] (double s, double t, double b)
          {
              const auto mid = 0.65 * std::pow (36.923077, s);
              return Design { std::clamp (std::exp2 ((b - 0.5) * 1.5) * mid, 0.25, 40.0), mid,
                              std::clamp (std::exp2 ((t - 0.65) * 1.8) * mid, 0.2, 40.0), 120.0 + 140.0 * b,
                              2000.0 + 10000.0 * t, lineLoops ({ 40, 55, 70, 90, 110, 130, 160, 190 }, 0.5 + 1.5 * s) };
          } },
        { "Prism", []
          { return std::make_unique<PrismEngine>(); },
          [] (double s, double t, double b)
          {
              const auto mid = 0.75 * std::pow (24.0, s);
              return Design { std::clamp (std::exp2 ((b - 0.5) * 1.2) * mid, 0.25, 30.0), mid,
                              std::clamp (std::exp2 ((t - 0.6) * 1.7) * mid, 0.2, 30.0), 110.0 + 130.0 * b,
                              3000.0 + 11000.0 * t, lineLoops ({ 80, 110, 140, 170, 210, 250 }, 0.6 + 1.4 * s) };
          } },
        { "Singularity", []
          { return std::make_unique<SingularityEngine>(); },
          [] (double s, double t, double b)
          {
              // One loop through both lines, each followed by its side's four all-passes (plain delays at
              // character 0) and decay filter.
              const auto mid = 0.8 * std::pow (37.5, s);
              const auto left = 0.65 * s * s + 0.05 + 0.001 * (7.3 + 13.1 + 23.7 + 37.9);
              const auto right = 0.9 * s * s * s + 0.1 + 0.001 * (8.9 + 15.7 + 27.1 + 41.3);
              return Design { std::clamp (std::exp2 ((b - 0.5) * 1.5) * mid, 0.25, 45.0), mid, std::clamp (std::exp2 ((t - 0.65) * 1.7) * mid, 0.2, 40.0), 120.0 + 180.0 * b, 1500.0 + 13500.0 * t, { { left, right } } };
          } },
    };
}

/** Names an algorithm in test output. */
void PrintTo (const Algorithm& algorithm, std::ostream* os)
{
    *os << algorithm.name;
}

std::string algorithmName (const ::testing::TestParamInfo<Algorithm>& info)
{
    return info.param.name;
}

/** Drives an engine block by block with the same values, the input given per sample. */
juce::AudioBuffer<float> render (IEngine& engine, const ReverbEngineParams& params, int numSamples,
                                 const std::function<float (int)>& input)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
        for (int channel = 0; channel < 2; ++channel)
            buffer.setSample (channel, i, input (i));

    for (int start = 0; start < numSamples; start += kBlock)
    {
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start,
                                            (size_t) std::min (kBlock, numSamples - start));
        engine.setParameters (params);
        engine.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    return buffer;
}

/** The response to a small impulse after the smoothers and line lengths have settled on the values. */
juce::AudioBuffer<float> impulseResponse (IEngine& engine, const ReverbEngineParams& params, double seconds)
{
    engine.prepare ({ kRate, (juce::uint32) kBlock, 2 });
    render (engine, params, (int) (0.2 * kRate), [] (int)
            { return 0.0f; });
    return render (engine, params, (int) (seconds * kRate), [] (int i)
                   { return i == 0 ? 0.01f : 0.0f; });
}

class NetworkAlgorithms : public ::testing::TestWithParam<Algorithm>
{
};
} // namespace

TEST_P (NetworkAlgorithms, OctaveBandDecayTimesMatchTheDesignAtBothSizeExtremes)
{
    const auto& algorithm = GetParam();

    // Neutral tone and low decay, then both at the ends that pull the low and high bands furthest from
    // the mid. The bands stop at 2 kHz: above it the lines' linear interpolation takes a little of the
    // highs on every pass, which shortens the longest tails there (by about a fifth at 4 kHz and a
    // third at 8 kHz at size 1) beyond what the decay filters are made for.
    for (const auto size : { 0.0f, 1.0f })
        for (const auto& [tone, lowDecay] : { std::pair { 0.5f, 0.5f }, std::pair { 0.0f, 1.0f } })
        {
            const auto design = algorithm.design (size, tone, lowDecay);
            ReverbEngineParams params;
            params.size = size;
            params.tone = tone;
            params.lowDecay = lowDecay;

            auto engine = algorithm.make();
            const auto response = impulseResponse (*engine, params, 1.25 * std::max ({ design.low, design.mid, design.high }) + 1.0);

            for (const auto band : { 63.0, 250.0, 1000.0, 2000.0 })
            {
                const auto expected = design.decayAt (band, kRate);
                const auto measured = ReverbTest::octaveBandT60 (response, kRate, band);
                EXPECT_NEAR (measured / expected, 1.0, 0.2)
                    << "size " << size << ", tone " << tone << ", low decay " << lowDecay << ", " << band
                    << " Hz: measured " << measured << " s, designed " << expected << " s (bands " << design.low
                    << ", " << design.mid << ", " << design.high << " s)";
            }
        }
}

TEST_P (NetworkAlgorithms, AFrozenNetworkIgnoresItsInputAndRingsWithoutLoss)
{
    const auto& algorithm = GetParam();
    const auto freezeAt = (int) (0.5 * kRate);
    const auto length = (int) (3.5 * kRate);
    juce::Random random (3);
    std::vector<float> noise ((size_t) length);

    for (auto& x : noise)
        x = 0.3f * (2.0f * random.nextFloat() - 1.0f);

    // Noise throughout, or noise only until the freeze: the same once the freeze ramp has ended.
    const auto run = [&] (bool inputAfterFreeze)
    {
        auto engine = algorithm.make();
        engine->prepare ({ kRate, (juce::uint32) kBlock, 2 });
        ReverbEngineParams params;
        params.size = 0.3f; // a short decay: a leaking network would lose most of its tail within seconds
        auto before = render (*engine, params, freezeAt, [&] (int i)
                              { return noise[(size_t) i]; });
        params.freeze = true;
        return render (*engine, params, length - freezeAt, [&] (int i)
                       { return inputAfterFreeze ? noise[(size_t) (freezeAt + i)] : 0.0f; });
    };

    const auto withInput = run (true);
    const auto withoutInput = run (false);
    const auto rampDone = (int) (0.05 * kRate);
    auto worst = 0.0f;

    for (int channel = 0; channel < 2; ++channel)
        for (int i = rampDone; i < withInput.getNumSamples(); ++i)
            worst = std::max (worst, std::abs (withInput.getSample (channel, i) - withoutInput.getSample (channel, i)));

    EXPECT_LT (worst, 1.0e-6f);

    // The level of the band below 500 Hz, where the lines' linear interpolation loses nothing that
    // matters (above it every pass through a fractional delay takes a little of the highs).
    auto lowBand = withInput;
    for (int channel = 0; channel < 2; ++channel)
    {
        juce::dsp::IIR::Filter<float> first (juce::dsp::IIR::Coefficients<float>::makeLowPass (kRate, 500.0f)), second (first.coefficients);
        for (int i = 0; i < lowBand.getNumSamples(); ++i)
            lowBand.setSample (channel, i, second.processSample (first.processSample (lowBand.getSample (channel, i))));
    }

    const auto early = lowBand.getRMSLevel (0, rampDone, (int) kRate);
    const auto late = lowBand.getRMSLevel (0, lowBand.getNumSamples() - (int) kRate, (int) kRate);
    EXPECT_GT (early, 1.0e-3f);
    EXPECT_NEAR (20.0 * std::log10 (late / early), 0.0, 1.0) << "level change over two frozen seconds";
}

INSTANTIATE_TEST_SUITE_P (Reverb, NetworkAlgorithms, ::testing::ValuesIn (algorithms()), algorithmName);
