// Three series formant resonators (JUCE TPT band-passes) tapped after each stage.
#include "engine/filters/FormantFilterModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
// Plays a signal through three band-pass resonators in series and outputs the scaled sum of what
// leaves each one. setParameters stores the controls and retunes the resonators; process then cuts
// the block into pieces that fit the working buffer, which prepare has to size first. The drive
// gain, output gain, Q and shift come from small functions that both the audio path and
// magnitudeAt call, so a change to one of them moves the sound and the drawn curve together.
constexpr float defaultCutoffHz = 20000.0f;
constexpr std::array<float, 3> formantBaseHz { 800.0f, 1150.0f, 2900.0f };
// About a third, because three taps are summed.
constexpr float outputScale = 0.33f;

float formantQ (float resonance) noexcept { return 5.0f + 20.0f * resonance; }

/** The gain in front of the resonators and the gain after the shaper. */
float preGainFor (float drive, int character) noexcept { return character != 0 ? 1.0f + 9.0f * drive : 1.0f; }
// Takes back part of the drive: at drive 1 the gain in front is 10 and this is about 0.316, so
// small signals still come out about 3.16 times louder.
float outputGainFor (float preGain) noexcept { return 1.0f / std::sqrt (preGain); }
} // namespace

FormantFilterModel::FormantFilterModel()
{
    for (auto& filter : formantFilters)
        filter.setType (juce::dsp::StateVariableTPTFilterType::bandpass);
}

// Linear in Hz, not in octaves: 10010 Hz is halfway through the range and gives 1.25.
float FormantFilterModel::formantShift (float cutoff) noexcept
{
    return 0.5f + 1.5f * (cutoff - 20.0f) / 19980.0f;
}

void FormantFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto& filter : formantFilters)
        filter.prepare (spec);

    // Resizes only when the channel count or block size differs, so preparing again with the same
    // format leaves the buffer alone.
    if (workBuffer.getNumChannels() != (int) spec.numChannels || workBuffer.getNumSamples() != (int) spec.maximumBlockSize)
        workBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    // The cutoff limit depends on the sample rate, so the resonators are retuned once the new rate
    // is stored.
    updateFormantFilters();
}

void FormantFilterModel::reset()
{
    for (auto& filter : formantFilters)
        filter.reset();
}

void FormantFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    processInChunks (block, (size_t) workBuffer.getNumSamples(), [this] (auto& chunk)
                     { processChunk (chunk); });

    // A NaN or infinity in a resonator's memory would feed back into every later sample, so the
    // memories are cleared.
    if (! blockIsFinite (block))
        reset();
}

void FormantFilterModel::processChunk (juce::dsp::AudioBlock<float>& block)
{
    const auto numSamples = block.getNumSamples();
    // Channels beyond those prepared have no working copy and pass through unchanged.
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) workBuffer.getNumChannels());
    auto channels = block.getSubsetChannelBlock (0, numChannels);

    const auto preGain = preGainFor (drive, character);
    const auto outGain = outputGainFor (preGain);

    channels.multiplyBy (preGain);

    for (size_t channel = 0; channel < numChannels; ++channel)
        workBuffer.copyFrom ((int) channel, 0, channels.getChannelPointer (channel), (int) numSamples);

    // The input now lives in the working buffer, so the block can serve as the accumulator for the
    // taps. Clearing it before the copy would lose the signal.
    channels.clear();

    for (auto& filter : formantFilters)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* work = workBuffer.getWritePointer ((int) channel);

            // The working copy is overwritten in place, so the next resonator takes this one's
            // output as its input; that makes the chain a series.
            for (size_t i = 0; i < numSamples; ++i)
                work[i] = filter.processSample ((int) channel, work[i]);

            juce::FloatVectorOperations::add (channels.getChannelPointer (channel), work, (int) numSamples);
        }

        // Flushes tiny leftover values in the filter's memory, which processSample does not do
        // itself and which could otherwise slow the processing down as denormals.
        filter.snapToZero();
    }

    channels.multiplyBy (outputScale);

    // With character 0 both gains are 1 and shape returns its input, so the pass is skipped.
    if (character != 0)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = channels.getChannelPointer (channel);

            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = shape (samples[i]) * outGain;
        }
    }
}

void FormantFilterModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int newCharacter, float)
{
    cutoffHz = sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
    resonance = finiteOr (newResonance, 0.0f);
    drive = finiteOr (newDrive, 0.0f);
    character = newCharacter;
    updateFormantFilters();
}

void FormantFilterModel::updateFormantFilters()
{
    const auto shift = formantShift (cutoffHz);
    const auto q = formantQ (resonance);

    for (size_t k = 0; k < formantFilters.size(); ++k)
    {
        // Each resonator is limited on its own. At a shift of 2 they ask for 1600, 2300 and 5800
        // Hz; at a sample rate of 8000 the limit is 3600 Hz, so only the third is lowered.
        formantFilters[k].setCutoffFrequency (limitCutoffHz (shift * formantBaseHz[k], sampleRate));
        formantFilters[k].setResonance (q);
    }
}

float FormantFilterModel::shape (float y) const noexcept
{
    switch (character)
    {
        case 1:
        {
            // Cubic soft clip on the clipped input, so it cannot turn over and grow.
            const auto c = juce::jlimit (-1.0f, 1.0f, y);
            // The slope reaches 0 at an input of ±1, where the output is ±2/3, so the curve meets
            // the clipped range without a corner.
            return c - c * c * c / 3.0f;
        }
        // Both halves have a slope of 1 at zero, but the positive side levels off at 1 and the
        // negative side at -0.5.
        case 2: return y > 0.0f ? std::tanh (y) : 0.5f * std::tanh (2.0f * y);
        case 3: return juce::jlimit (-1.0f, 1.0f, y);
        default: return y;
    }
}

double FormantFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    // The output sums the taps after each resonator of the series: R1, R1 R2
    // and R1 R2 R3. Every shaper passes small signals at a slope of 1.
    const auto shift = formantShift (cutoffHz);
    const auto q = formantQ (resonance);
    Response series = 1.0, sum = 0.0;

    for (const auto base : formantBaseHz)
    {
        // The limit uses the rate of the query, not the stored one, so the answer does not depend
        // on prepare having run.
        series *= juceSvfResponseAt (limitCutoffHz (shift * base, rate), q, frequencyHz, rate).bandPass;
        sum += series;
    }

    const auto preGain = preGainFor (drive, character);
    // Mirrors the audio path's gains: character 1 at drive 1 gives 0.33 * 10 * 0.316, about 1.04.
    const auto gain = (double) outputScale * (double) preGain * (double) (character != 0 ? outputGainFor (preGain) : 1.0f);
    return gain * finiteMagnitude (sum);
}

void FormantFilterModel::makeResident() const noexcept
{
    workBuffer.makeResident();
}

} // namespace OMBRIXFilters
