#include "engine/fx/modules/Chorus.h"

#include <cmath>

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;

const juce::NormalisableRange<float> unitRange { 0.0f, 1.0f };
const juce::NormalisableRange<float> rateRange { 0.01f, 20.0f };
const juce::NormalisableRange<float> feedbackRange { 0.0f, 0.95f };
const juce::NormalisableRange<float> centreRange { 1.0f, 100.0f };

constexpr size_t kCosineTablePoints = 128;
} // namespace

Chorus::Chorus()
{
    lfos[0].initialise ([] (float x)
                        { return std::sin (x); });
}

void Chorus::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = juce::jlimit (1, kMaxChannels, (int) spec.numChannels);

    const juce::dsp::ProcessSpec lineSpec { spec.sampleRate, spec.maximumBlockSize, (juce::uint32) preparedChannels };
    line.setMaximumDelayInSamples ((int) std::ceil (kMaxDelaySeconds * sampleRate));
    line.prepare (lineSpec);

    lfos[1].initialise ([] (float x)
                        { return std::sin (x + juce::MathConstants<float>::halfPi); },
                        kCosineTablePoints);

    for (auto& lfo : lfos)
        lfo.prepare (spec);

    lfoCountdown.fill (0);
    lfoValue.fill (0.0f);
    visualFeed.prepare (preparedChannels);
}

void Chorus::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;
    rate = settings.laneChorusRate[l];
    depth = settings.laneChorusDepth[l];
    feedback = settings.laneChorusFeedback[l];
    centreDelay = settings.laneChorusCentreDelay[l];
    mix = settings.laneChorusMix[l];
}

void Chorus::applyModulation (const ModulationOutput& modulation) noexcept
{
    const auto l = clampLane (lane);
    rateOffset = laneAmount (modulation, Target::chorusRate, l) + globalAmount (modulation, Global::chorusRate);
    depthOffset = laneAmount (modulation, Target::chorusDepth, l) + globalAmount (modulation, Global::chorusDepth);
    feedbackOffset = laneAmount (modulation, Target::chorusFeedback, l);
    centreOffset = laneAmount (modulation, Target::chorusCentreDelay, l);
    mixOffset = laneAmount (modulation, Target::chorusMix, l) + globalAmount (modulation, Global::chorusMix);
}

void Chorus::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    const auto r = resolve (rate, rateOffset, rateRange);
    const auto p = resolve (depth, depthOffset, unitRange);
    const auto g = resolve (feedback, feedbackOffset, feedbackRange);
    const auto c = resolve (centreDelay, centreOffset, centreRange);
    const auto m = resolve (mix, mixOffset, unitRange);

    // Each LFO steps once every 64 samples, so it runs 64 times faster to keep the rate.
    for (auto& lfo : lfos)
        lfo.setFrequency ((float) kLfoStep * r, true);

    const auto samplesPerMs = (float) sampleRate / 1000.0f;
    const auto swingSamples = p * 10.0f * samplesPerMs;
    const auto centreSamples = c * samplesPerMs;
    const auto longest = (float) line.getMaximumDelayInSamples();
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

            const auto delay = juce::jlimit (1.0f, longest, swingSamples * value + centreSamples);
            const auto x = samples[n];
            const auto y = line.popSample ((int) channel, delay);
            line.pushSample ((int) channel, x + g * y);
            samples[n] = (1.0f - m) * x + m * y;
        }
    }

    visualFeed.write (block, { r, p, g, m });
}
