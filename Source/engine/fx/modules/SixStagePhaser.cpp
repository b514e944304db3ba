/*
 * Sweeps six allpasses per channel with a sine LFO that moves once every four samples. The setters
 * store targets; process counts the steps that fall in the block, works out one coefficient for
 * each, then runs the channels in pairs through processChannels. updateCounter, the position
 * within a step, ties both halves together and carries the sweep across block borders, so it moves
 * on after the last channel is done. prepare has to come before process, since it sizes the
 * buffers.
 */
#include "engine/fx/modules/SixStagePhaser.h"

#include <algorithm>
#include <cmath>

namespace Vavavovuz
{
SixStagePhaser::SixStagePhaser()
{
    osc.initialise ([] (float x)
                    { return std::sin (x); });
    dryWet.setMixingRule (juce::dsp::DryWetMixingRule::linear);
}

void SixStagePhaser::setRate (float newRateHz)
{
    rate = newRateHz;
    update();
}

void SixStagePhaser::setDepth (float newDepth)
{
    depth = newDepth;
    update();
}

void SixStagePhaser::setCentreFrequency (float newCentreHz)
{
    centreFrequency = newCentreHz;
    // The centre as a 0..1 place on the log scale. At 48 kHz the top is 20 kHz, so 1000 Hz gives
    // log10 (50) / 3, about 0.566.
    normCentreFrequency = juce::mapFromLog10 (centreFrequency, 20.0f, (float) juce::jmin (20000.0, 0.49 * sampleRate));
}

void SixStagePhaser::setFeedback (float newFeedback)
{
    feedback = newFeedback;
    update();
}

void SixStagePhaser::setMix (float newMix)
{
    mix = newMix;
    update();
}

void SixStagePhaser::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    dryWet.prepare (spec);
    feedbackVolume.resize (spec.numChannels);
    lastOutput.resize (spec.numChannels);
    stageStates.resize (spec.numChannels);

    auto stepSpec = spec;
    // The oscillator makes one sample per step, so it runs at a quarter of the rate for its
    // frequency to come out right.
    stepSpec.sampleRate /= (double) kStepSamples;
    // Room for the most steps a block can hold: 5 samples starting on a step hold 2, and 5 / 4 + 1
    // is 2.
    stepSpec.maximumBlockSize = stepSpec.maximumBlockSize / (juce::uint32) kStepSamples + 1;
    osc.prepare (stepSpec);
    bufferFrequency.setSize (1, (int) stepSpec.maximumBlockSize, false, false, true);
    stepCoefficients.resize (stepSpec.maximumBlockSize);

    // The targets go in before reset, which makes the smoothers jump to them instead of ramping
    // from older values.
    update();
    reset();
}

void SixStagePhaser::reset()
{
    std::fill (lastOutput.begin(), lastOutput.end(), 0.0f);

    for (auto& states : stageStates)
        states.fill (0.0f);

    osc.reset();
    dryWet.reset();
    // The depth moves once per step and the feedback once per sample, hence the two rates for the
    // same 50 ms.
    oscVolume.reset (sampleRate / (double) kStepSamples, 0.05);

    for (auto& volume : feedbackVolume)
        volume.reset (sampleRate, 0.05);

    updateCounter = 0;
}

void SixStagePhaser::update()
{
    osc.setFrequency (rate);
    // Full depth swings the sweep by half the log range to either side of the centre.
    oscVolume.setTargetValue (depth * 0.5f);
    dryWet.setWetMixProportion (mix);

    for (auto& volume : feedbackVolume)
        volume.setTargetValue (feedback);
}

float SixStagePhaser::coefficientFor (float cutoff) const noexcept
{
    // The callers keep the cutoff at or below 0.49 of the rate, short of the half where the
    // tangent has its pole. 1000 Hz at 48 kHz gives g = 0.0655 and G = 0.0615.
    const auto g = (float) std::tan (juce::MathConstants<double>::pi * cutoff / sampleRate);
    return g / (1 + g);
}

template <size_t N>
void SixStagePhaser::processChannels (size_t firstChannel, const float* const* inputs, float* const* outputs, size_t numSamples,
                                      float heldCoefficient) noexcept
{
    // The channels' states stay in locals through the block: the samples written cannot alias them.
    std::array<std::array<float, kNumStages>, N> states;
    std::array<float, N> fedBack;

    for (size_t c = 0; c < N; ++c)
    {
        states[c] = stageStates[firstChannel + c];
        fedBack[c] = lastOutput[firstChannel + c];
    }

    auto counter = updateCounter;
    auto k = 0;
    auto coefficient = heldCoefficient;

    for (size_t i = 0; i < numSamples; ++i)
    {
        // k has to count steps exactly as process did when it filled stepCoefficients, so both
        // start from the same updateCounter.
        if (counter == 0)
            coefficient = stepCoefficients[(size_t) k++];

        for (size_t c = 0; c < N; ++c)
        {
            auto output = inputs[c][i] - fedBack[c];

            // Topology-preserving-transform first-order allpasses in series.
            for (auto& s : states[c])
            {
                // One allpass: y is the lowpass, s its state, and 2y - x the output. With a
                // coefficient of 0.25, s = 0 and an input of 1, v and y are 0.25, s becomes 0.5
                // and the output is -0.5.
                const auto v = coefficient * (output - s);
                const auto y = v + s;
                s = y + v;
                output = 2 * y - output;
            }

            outputs[c][i] = output;
            // Stored with the feedback gain already applied, so the next sample just subtracts it.
            fedBack[c] = output * feedbackVolume[firstChannel + c].getNextValue();
        }

        if (++counter == kStepSamples)
            counter = 0;
    }

    for (size_t c = 0; c < N; ++c)
    {
        stageStates[firstChannel + c] = states[c];
        lastOutput[firstChannel + c] = fedBack[c];
    }
}

void SixStagePhaser::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const auto& inputBlock = context.getInputBlock();
    auto& outputBlock = context.getOutputBlock();
    const auto numChannels = outputBlock.getNumChannels();
    const auto numSamples = outputBlock.getNumSamples();

    // Bypass returns before any state moves; the LFO, the filters and the counter resume where
    // they stopped.
    if (context.isBypassed)
    {
        outputBlock.copyFrom (inputBlock);
        return;
    }

    // The steps of the sweep that fall in this block: the LFO read once for each.
    auto numSteps = 0;

    // With the counter at 3, six samples pass through 3, 0, 1, 2, 3, 0 and so hold two steps.
    for (size_t i = 0, counter = (size_t) updateCounter; i < numSamples; ++i, counter = (counter + 1) % kStepSamples)
        numSteps += counter == 0 ? 1 : 0;

    auto* frequencies = bufferFrequency.getWritePointer (0);

    if (numSteps > 0)
    {
        auto stepBlock = juce::dsp::AudioBlock<float> (bufferFrequency).getSubBlock (0, (size_t) numSteps);
        // The oscillator adds its wave to what the block holds, so old frequencies must be cleared
        // first.
        stepBlock.clear();
        osc.process (juce::dsp::ProcessContextReplacing<float> (stepBlock));
        stepBlock.multiplyBy (oscVolume);
    }

    const auto top = (float) juce::jmin (20000.0, 0.49 * sampleRate);

    for (int k = 0; k < numSteps; ++k)
    {
        // A centre of 0.566 at full depth reaches down to 0.066, about 32 Hz, while the upper end,
        // 1.066, is held at 1.
        const auto lfo = juce::jlimit (0.0f, 1.0f, frequencies[k] + normCentreFrequency);
        frequencies[k] = juce::mapToLog10 (lfo, 20.0f, top);
        stepCoefficients[(size_t) k] = coefficientFor (frequencies[k]);
    }

    // A block that starts between two steps goes on at the cutoff the last one set.
    const auto heldCoefficient = updateCounter != 0 ? coefficientFor (cutoffHz) : 0.0f;
    // The dry signal is taken here because the stages may overwrite the input in place.
    dryWet.pushDrySamples (inputBlock);

    // Two channels at a time: each sample of a channel runs through the six stages one after the
    // other, and the other channel's run overlaps it.
    std::array<const float*, 2> inputs {};
    std::array<float*, 2> outputs {};
    size_t channel = 0;

    for (; channel < numChannels; channel += 2)
    {
        const auto group = std::min ((size_t) 2, numChannels - channel);

        for (size_t c = 0; c < group; ++c)
        {
            inputs[c] = inputBlock.getChannelPointer (channel + c);
            outputs[c] = outputBlock.getChannelPointer (channel + c);
        }

        if (group == 2)
            processChannels<2> (channel, inputs.data(), outputs.data(), numSamples, heldCoefficient);
        else
            processChannels<1> (channel, inputs.data(), outputs.data(), numSamples, heldCoefficient);
    }

    // A block without a step leaves the former cutoff standing for the next one.
    if (numChannels > 0 && numSteps > 0)
        cutoffHz = frequencies[numSteps - 1];

    dryWet.mixWetSamples (outputBlock);
    updateCounter = (updateCounter + (int) numSamples) % kStepSamples;
}
} // namespace Vavavovuz
