/*
 * Delays each channel through an interpolated line whose read position an LFO sweeps around a
 * centre delay, then mixes the result with the dry input. updateParameters stores the lane's base
 * values and applyModulation the offsets; process resolves the two together once per block.
 * prepare has to come first: the prepared channel count is zero until then, and process would
 * leave the block as it is.
 */
#include "engine/fx/modules/Chorus.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

// These tables share the order of Chorus::Value. Swapping two entries still compiles but ties a
// value to another one's range or lane setting.
const std::array<juce::NormalisableRange<float>, Chorus::kNumValues> kRanges {
    juce::NormalisableRange<float> { 0.01f, 20.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 0.95f },
    juce::NormalisableRange<float> { 1.0f, 100.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, Chorus::kNumValues> kStartValues { 0.5f, 0.35f, 0.0f, 7.0f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Chorus::kNumValues> kLanes {
    &EngineSettings::laneChorusRate, &EngineSettings::laneChorusDepth, &EngineSettings::laneChorusFeedback,
    &EngineSettings::laneChorusCentreDelay, &EngineSettings::laneChorusMix
};

constexpr std::array<Target, Chorus::kNumValues> kTargets { Target::chorusRate, Target::chorusDepth, Target::chorusFeedback,
                                                            Target::chorusCentreDelay, Target::chorusMix };

// Feedback and centre delay have a lane target but no global one.
constexpr std::array<FXModule::GlobalTarget, Chorus::kNumValues> kGlobals { Global::chorusRate, Global::chorusDepth, std::nullopt,
                                                                            std::nullopt, Global::chorusMix };

constexpr size_t kCosineTablePoints = 128;
} // namespace

Chorus::Chorus()
    : base (kStartValues)
{
    lfos[0].initialise ([] (float x)
                        { return std::sin (x); });
}

void Chorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = juce::jlimit (1, kMaxChannels, (int) spec.numChannels);

    const juce::dsp::ProcessSpec lineSpec { spec.sampleRate, spec.maximumBlockSize, (juce::uint32) preparedChannels };
    // At 48 kHz this is 5760 samples. The longest centre delay in range, 100 ms, plus the 10 ms
    // swing makes 110 ms and fits.
    line.setMaximumDelayInSamples ((int) std::ceil (kMaxDelaySeconds * sampleRate));
    line.prepare (lineSpec);

    // Adding half pi turns the sine into a cosine, so the right channel runs a quarter cycle ahead
    // of the left.
    lfos[1].initialise ([] (float x)
                        { return std::sin (x + juce::MathConstants<float>::halfPi); },
                        kCosineTablePoints);

    for (auto& lfo : lfos)
        lfo.prepare (spec);

    // A countdown of zero makes the first sample of each channel step its LFO.
    lfoCountdown.fill (0);
    lfoValue.fill (0.0f);
    visualFeed.prepare (preparedChannels);
}

void Chorus::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    readLaneValues (settings, kLanes, lane, base);
}

void Chorus::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

void Chorus::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    const auto values = resolveAll (base, offsets, kRanges);
    const auto r = values[rate], p = values[depth], g = values[feedback], c = values[centreDelay], m = values[mix];

    // Each LFO steps once every 64 samples, so it runs 64 times faster to keep the rate.
    for (auto& lfo : lfos)
        lfo.setFrequency ((float) kLfoStep * r, true);

    const auto samplesPerMs = (float) sampleRate / 1000.0f;
    const auto swingSamples = p * 10.0f * samplesPerMs;
    const auto centreSamples = c * samplesPerMs;
    const auto longest = (float) line.getMaximumDelayInSamples();
    // Channels beyond the prepared ones, at most two, stay dry.
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) preparedChannels);

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        auto* samples = block.getChannelPointer (channel);
        auto& lfo = lfos[channel];
        auto& countdown = lfoCountdown[channel];
        auto& value = lfoValue[channel];

        for (size_t n = 0; n < block.getNumSamples(); ++n)
        {
            if (countdown <= 0)
            {
                value = lfo.processSample (0.0f);
                countdown = kLfoStep;
            }

            --countdown;

            // At 48 kHz, depth 0.35 and centre 7 ms give 336 +- 168 samples. Depth 1 around 1 ms
            // would reach 48 - 480, before the present, so the lower limit holds it at 1.
            const auto delay = juce::jlimit (1.0f, longest, swingSamples * value + centreSamples);
            const auto x = samples[n];
            // Reading before writing makes a delay of one sample return the previous input.
            const auto y = line.popSample ((int) channel, delay);
            line.pushSample ((int) channel, x + g * y);
            samples[n] = (1.0f - m) * x + m * y;
        }
    }

    visualFeed.write (block, { r, p, g, m });
}
} // namespace Vavavovuz
