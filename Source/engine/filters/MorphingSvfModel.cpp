// Morphing state-variable filter: three parallel JUCE TPT filters, equal-power
// morph low-pass -> band-pass -> high-pass.
#include "engine/filters/MorphingSvfModel.h"

#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
constexpr float defaultCutoffHz = 20000.0f;
constexpr float filterResonance = 0.707f;
// While the cutoff ramps, the filters are retuned once per 16 samples instead of at each sample.
// At 44.1 kHz the 4 ms ramp is 176 samples, so a full glide takes about 11 retunings.
constexpr size_t maxSubBlockSize = 16;
constexpr double rampSeconds = 0.004;

/** Whether the output tanh runs, and the gain into it. */
bool driveApplies (float drive) noexcept { return drive > 0.01f; }
// Drive 0.5 gives a gain of 3 and drive 1 gives 5; at or below 0.01 the tanh is skipped
// altogether.
float driveGainFor (float drive) noexcept { return 1.0f + 4.0f * drive; }

/** The cutoff the filters take: the smoothed cutoff may still be rising from 0 Hz, so only the top is limited. */
float filterCutoffFor (float cutoffHz, double rate) noexcept { return juce::jlimit (0.0f, maxCutoffHzFor (rate), cutoffHz); }
} // namespace

MorphingSvfModel::MorphingSvfModel()
{
    // Each filter keeps one type for good. Morphing changes only the mixing weights, so the
    // filters' memories carry on undisturbed while the position moves.
    lowPass.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    bandPass.setType (juce::dsp::StateVariableTPTFilterType::bandpass);
    highPass.setType (juce::dsp::StateVariableTPTFilterType::highpass);

    // The resonance never changes, so cutoff updates cost one tangent per filter.
    for (auto* filter : { &lowPass, &bandPass, &highPass })
        filter->setResonance (filterResonance);
}

// Must run before process: the path buffers sized here also set the chunk length that process
// uses.
void MorphingSvfModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    preparedChannels = spec.numChannels;

    for (auto* filter : { &lowPass, &bandPass, &highPass })
        filter->prepare (spec);

    // An unchanged channel count and block size leave the existing storage alone.
    for (auto* path : { &lowPassPath, &bandPassPath, &highPassPath })
        if (path->getNumChannels() != (int) spec.numChannels || path->getNumSamples() != (int) spec.maximumBlockSize)
            path->setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    const auto rampSamples = (int) std::floor (sampleRate * rampSeconds);
    // Setting the ramp length also ends a running ramp, so both smoothers stand at their last
    // targets afterwards.
    cutoffSmoother.reset (rampSamples);
    morphSmoother.reset (rampSamples);
}

// Clears the filter memories only. The smoothers keep their place in a ramp, and the path buffers
// need no clearing because processChunk overwrites them before reading.
void MorphingSvfModel::reset()
{
    for (auto* filter : { &lowPass, &bandPass, &highPass })
        filter->reset();
}

void MorphingSvfModel::process (juce::dsp::AudioBlock<float>& block)
{
    // processChunk copies each chunk into the path buffers from index 0, so a chunk must not be
    // longer than they are.
    processInChunks (block, (size_t) lowPassPath.getNumSamples(), [this] (auto& chunk)
                     { processChunk (chunk); });

    // A NaN or infinity in a recursive filter would feed itself forever; clearing the memories
    // lets the next block start afresh.
    if (! blockIsFinite (block))
        reset();
}

void MorphingSvfModel::processChunk (juce::dsp::AudioBlock<float>& block)
{
    const auto numSamples = block.getNumSamples();
    // Channels beyond the prepared count have no path buffer or filter state, so they pass through
    // unchanged.
    const auto numChannels = juce::jmin (block.getNumChannels(), preparedChannels);

    for (auto* path : { &lowPassPath, &bandPassPath, &highPassPath })
        for (size_t channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::copy (path->getWritePointer ((int) channel),
                                               block.getChannelPointer (channel),
                                               (int) numSamples);

    // Read once for the whole chunk. If the morph ramp ends partway, getNextValue simply goes on
    // returning the target.
    const auto morphRamping = morphSmoother.isSmoothing();

    if (cutoffSmoother.isSmoothing())
    {
        for (size_t start = 0; start < numSamples; start += maxSubBlockSize)
        {
            const auto length = juce::jmin (maxSubBlockSize, numSamples - start);
            // Takes one step and skips the rest, so the ramp advances by one step per sample
            // although the filters hold a single value. A chunk of 40 samples gives lengths 16, 16
            // and 8, with skips of 15, 15 and 7.
            const auto cutoff = cutoffSmoother.getNextValue();
            cutoffSmoother.skip ((int) length - 1);

            setFilterCutoffs (cutoff);
            runFilters (start, length, numChannels);
            // Has to follow runFilters: until then the paths still hold the unfiltered input for
            // this range.
            mixInto (block, start, length, morphRamping);
        }
    }
    else
    {
        // The last sub-block of a ramp used its own first value, which can lie just short of the
        // target. Setting the target here brings the filters the rest of the way.
        setFilterCutoffs (cutoffSmoother.getTargetValue());
        runFilters (0, numSamples, numChannels);
        mixInto (block, 0, numSamples, morphRamping);
    }

    if (driveApplies (drive))
    {
        // The tanh comes after the mix, so the harmonics it adds are not filtered, and it holds
        // the output within -1 to 1.
        const auto gain = driveGainFor (drive);

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = block.getChannelPointer (channel);

            for (size_t i = 0; i < numSamples; ++i)
                samples[i] = std::tanh (gain * samples[i]);
        }
    }
}

void MorphingSvfModel::setFilterCutoffs (float cutoffHz)
{
    const auto limited = filterCutoffFor (cutoffHz, sampleRate);

    for (auto* filter : { &lowPass, &bandPass, &highPass })
        filter->setCutoffFrequency (limited);
}

// Works in place: the range holds input on entry and filtered signal on return. Ranges must come
// in ascending order without gaps, since each filter carries its memory from one to the next.
void MorphingSvfModel::runFilters (size_t start, size_t length, size_t numChannels)
{
    const std::array<std::pair<juce::dsp::StateVariableTPTFilter<float>*, juce::AudioBuffer<float>*>, 3> stages {
        { { &lowPass, &lowPassPath }, { &bandPass, &bandPassPath }, { &highPass, &highPassPath } }
    };

    for (auto& [filter, path] : stages)
    {
        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            auto* samples = path->getWritePointer ((int) channel, (int) start);

            for (size_t i = 0; i < length; ++i)
                samples[i] = filter->processSample ((int) channel, samples[i]);
        }

        // Rounds vanishingly small memories to zero so that a decaying tail does not run on slow
        // denormal numbers. Calling processSample directly leaves this to the caller.
        filter->snapToZero();
    }
}

void MorphingSvfModel::mixInto (juce::dsp::AudioBlock<float>& block, size_t start, size_t length, bool morphRamping)
{
    const auto numChannels = juce::jmin (block.getNumChannels(), preparedChannels);
    auto weights = morphWeights (morphSmoother.getTargetValue());

    for (size_t i = start; i < start + length; ++i)
    {
        // One step per sample, outside the channel loop, so that all channels share the same
        // weights and the ramp length does not depend on the channel count.
        if (morphRamping)
            weights = morphWeights (morphSmoother.getNextValue());

        for (size_t channel = 0; channel < numChannels; ++channel)
        {
            const auto index = (int) i;
            block.getChannelPointer (channel)[i] = weights[0] * lowPassPath.getSample ((int) channel, index)
                                                   + weights[1] * bandPassPath.getSample ((int) channel, index)
                                                   + weights[2] * highPassPath.getSample ((int) channel, index);
        }
    }
}

// Only sets targets for the two smoothers, which process then follows. The drive has no ramp and
// applies in full from the next chunk.
void MorphingSvfModel::setParameters (float cutoffHz, float resonance, float newDrive, int, float)
{
    cutoffSmoother.setTargetValue (sanitiseCutoffHz (cutoffHz, defaultCutoffHz));
    morphSmoother.setTargetValue (finiteOr (resonance, 0.0f));
    drive = finiteOr (newDrive, 0.0f);
}

double MorphingSvfModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    // The three filters' outputs add as signals, phase and all; the tanh passes
    // small signals at the drive's gain.
    const auto svf = juceSvfResponseAt (filterCutoffFor (cutoffSmoother.getTargetValue(), rate), filterResonance, frequencyHz, rate);
    const auto weights = morphWeights (morphSmoother.getTargetValue());
    const auto mix = (double) weights[0] * svf.lowPass + (double) weights[1] * svf.bandPass + (double) weights[2] * svf.highPass;
    const auto gain = driveApplies (drive) ? (double) driveGainFor (drive) : 1.0;
    return gain * finiteMagnitude (mix);
}

std::array<float, 3> MorphingSvfModel::morphWeights (float position) noexcept
{
    constexpr auto halfPi = juce::MathConstants<float>::halfPi;

    if (position < 0.5f)
    {
        // Position 0.25 gives an angle of 45 degrees and weights of about 0.707, 0.707 and 0,
        // whose squares add up to 1. At 0.5 the other branch starts at {0, 1, 0}, where this one
        // ends, so the morph has no step.
        const auto theta = 2.0f * position * halfPi;
        return { std::cos (theta), std::sin (theta), 0.0f };
    }

    const auto theta = (position - 0.5f) * 2.0f * halfPi;
    return { 0.0f, std::cos (theta), std::sin (theta) };
}

void MorphingSvfModel::makeResident() const noexcept
{
    for (const auto* path : { &lowPassPath, &bandPassPath, &highPassPath })
        path->makeResident();
}

} // namespace OMBRIXFilters
