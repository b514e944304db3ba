// Vowel filter: five mono band-pass formants interpolated between vowel rows,
// panned with an equal-power law.
#include "engine/filters/AdvancedVowelFilterModel.h"

#include "engine/filters/FilterConstants.h"
#include "engine/filters/FilterMath.h"
#include "engine/filters/FilterResponse.h"
#include "engine/filters/FormantFilterModel.h"

#include <cmath>

namespace OMBRIXFilters
{

namespace
{
// Runs the mono sum of the input through five parallel band-passes, pans each one into a left and
// a right mix and limits both. setParameters only stores the controls; processChunk derives the
// voicing from them, retunes the sections if needed and then runs sample by sample. For characters
// 2 and 3 the mixes also pass a feedback filter and rejoin the input one sample later. magnitudeAt
// repeats the same derivation in closed form, so a change to voicing, tuning or gain must suit
// both paths.
constexpr float defaultCutoffHz = 20000.0f;

// Five vowels (rows) of five formant frequencies in Hz.
constexpr float vowelTable[5][5] = {
    { 680.0f, 1120.0f, 2650.0f, 3100.0f, 3400.0f },
    { 450.0f, 1750.0f, 2550.0f, 3200.0f, 3550.0f },
    { 290.0f, 1850.0f, 2800.0f, 3350.0f, 3600.0f },
    { 430.0f, 850.0f, 2600.0f, 3150.0f, 3450.0f },
    { 320.0f, 750.0f, 2400.0f, 3000.0f, 3300.0f }
};

constexpr std::array<float, 5> panPositions { -0.8f, 0.6f, 0.0f, -0.4f, 0.9f };

/** The output saturation amount for a Q and a drive; below 0.01 the output only limits. */
float saturationFor (float q, float drive) noexcept { return (q - 2.0f) * 0.5f / 18.0f + drive; }
// Saturation falls below 0.01 only when both Q is near 2 and drive is near 0. Resonance 1 with
// character 0 gives Q 20 and adds 0.5, a gain of 1 + 15 * 0.25 = 4.75 at zero drive.
bool limitsHard (float saturation) noexcept { return saturation < 0.01f; }
float saturationGainFor (float saturation) noexcept { return 1.0f + 15.0f * saturation * saturation; }

/** How much of the fed-back output returns to the input (characters 2 and 3 only). */
float feedbackAmountFor (int character, float drive) noexcept { return character == 3 ? 0.6f * drive : drive; }
} // namespace

// The rate is an argument because magnitudeAt may ask for another rate than the one prepared.
AdvancedVowelFilterModel::Voicing AdvancedVowelFilterModel::voicingFor (int character, float resonance, double rate) noexcept
{
    const auto maxFeedbackCutoff = maxCutoffHzFor (rate);

    switch (character)
    {
        case 0: return { 2.0f + 18.0f * resonance, 0.0f, 0.0f, 0.0f };
        // Resonance does double duty here: it raises Q and moves through the vowels at the same
        // time.
        case 1: return { 2.0f + 18.0f * resonance, juce::jlimit (0.0f, 1.0f, resonance), 0.0f, 0.0f };
        case 2: return { 2.0f + 10.0f * resonance, 0.0f, juce::jlimit (kMinCutoffHz, maxFeedbackCutoff, 300.0f + 7700.0f * resonance), 0.7f };
        // Q stays at 15; resonance moves only the feedback filter, from 400 Hz up to 4000 Hz,
        // within the limits for the rate.
        case 3: return { 15.0f, 0.0f, juce::jlimit (kMinCutoffHz, maxFeedbackCutoff, 400.0f + 3600.0f * resonance), 2.0f };
        default: return {};
    }
}

AdvancedVowelFilterModel::AdvancedVowelFilterModel()
{
    for (size_t k = 0; k < panPositions.size(); ++k)
    {
        // Maps pan -1..1 to an angle of 0..pi/2, so the squares of both gains add up to 1. Pan 0
        // gives about 0.707 on each side.
        const auto a = (panPositions[k] + 1.0f) * juce::MathConstants<float>::pi / 4.0f;
        panLeft[k] = std::cos (a);
        panRight[k] = std::sin (a);
    }

    feedbackLowPass.setType (juce::dsp::StateVariableTPTFilterType::lowpass);
    feedbackBandPass.setType (juce::dsp::StateVariableTPTFilterType::bandpass);
}

void AdvancedVowelFilterModel::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;

    for (auto& section : sections)
        section.reset();

    // Preparing again with the same layout keeps the buffer as it is.
    if (workBuffer.getNumChannels() != (int) spec.numChannels || workBuffer.getNumSamples() != (int) spec.maximumBlockSize)
        workBuffer.setSize ((int) spec.numChannels, (int) spec.maximumBlockSize);

    // The feedback path always steps channels 0 and 1, whatever the block holds.
    auto feedbackSpec = spec;
    feedbackSpec.numChannels = 2;
    feedbackLowPass.prepare (feedbackSpec);
    feedbackBandPass.prepare (feedbackSpec);

    reset();
}

void AdvancedVowelFilterModel::reset()
{
    for (auto& section : sections)
        section.reset();

    feedbackLowPass.reset();
    feedbackBandPass.reset();
    feedbackLeft = feedbackRight = 0.0f;
    // Forces a retune in the next chunk. The check in updateCoefficients does not compare the
    // sample rate, so without this a new rate would keep the old tuning.
    coefficientsValid = false;
}

void AdvancedVowelFilterModel::process (juce::dsp::AudioBlock<float>& block)
{
    // The work buffer holds one prepared block, so its length bounds each chunk.
    processInChunks (block, (size_t) workBuffer.getNumSamples(), [this] (auto& chunk)
                     { processChunk (chunk); });

    // A non-finite value in a recursive filter would keep circulating, so the whole state is
    // cleared to let the next block start afresh.
    if (! stateIsFinite() || ! blockIsFinite (block))
        reset();
}

void AdvancedVowelFilterModel::processChunk (juce::dsp::AudioBlock<float>& block)
{
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin (block.getNumChannels(), (size_t) workBuffer.getNumChannels());

    for (size_t channel = 0; channel < numChannels; ++channel)
        workBuffer.copyFrom ((int) channel, 0, block.getChannelPointer (channel), (int) numSamples);

    const auto voicing = voicingFor (character, resonance, sampleRate);
    const auto q = voicing.q;

    // Only the feedback filter of the current character is tuned and stepped.
    if (character == 2)
    {
        feedbackLowPass.setResonance (voicing.feedbackResonance);
        feedbackLowPass.setCutoffFrequency (voicing.feedbackCutoffHz);
    }
    else if (character == 3)
    {
        feedbackBandPass.setResonance (voicing.feedbackResonance);
        feedbackBandPass.setCutoffFrequency (voicing.feedbackCutoffHz);
    }

    updateCoefficients (cutoffHz, q, voicing.morphPosition);

    const auto sat = saturationFor (q, drive);
    const auto feedbackAmount = feedbackAmountFor (character, drive);
    // With one channel both pointers read channel 0, so the mean below is the input itself.
    const auto secondChannel = numChannels >= 2 ? 1 : 0;
    const auto* workLeft = workBuffer.getReadPointer (0);
    const auto* workRight = workBuffer.getReadPointer (secondChannel);

    for (size_t i = 0; i < numSamples; ++i)
    {
        auto m = (workLeft[i] + workRight[i]) * 0.5f;

        // The feedback still holds the previous sample's values, which gives the loop its
        // one-sample delay. Clamping before scaling bounds what is added, however loud the
        // formants are.
        if (character >= 2)
            m += juce::jlimit (-0.95f, 0.95f, (feedbackLeft + feedbackRight) * 0.5f) * feedbackAmount;

        float left = 0.0f, right = 0.0f;

        for (int k = 0; k < numFormants; ++k)
        {
            const auto t = sections[(size_t) k].processSample (m);
            left += t * panLeft[(size_t) k];
            right += t * panRight[(size_t) k];
        }

        // The feedback is taken ahead of the output stage, so the saturation gain does not enter
        // the loop.
        if (character == 2)
        {
            feedbackLeft = feedbackLowPass.processSample (0, left);
            feedbackRight = feedbackLowPass.processSample (1, right);
        }
        else if (character == 3)
        {
            feedbackLeft = feedbackBandPass.processSample (0, left);
            feedbackRight = feedbackBandPass.processSample (1, right);
        }

        float outLeft, outRight;

        // Both branches share the factor 2. The tanh branch adds the drive-dependent gain and
        // bends towards 1 instead of clipping at 0.95.
        if (limitsHard (sat))
        {
            outLeft = juce::jlimit (-0.95f, 0.95f, 2.0f * left);
            outRight = juce::jlimit (-0.95f, 0.95f, 2.0f * right);
        }
        else
        {
            const auto s = saturationGainFor (sat);
            outLeft = std::tanh (s * 2.0f * left);
            outRight = std::tanh (s * 2.0f * right);
        }

        block.getChannelPointer (0)[i] = outLeft;

        if (numChannels >= 2)
            block.getChannelPointer (1)[i] = outRight;
    }
}

void AdvancedVowelFilterModel::updateCoefficients (float newCutoffHz, float q, float morphPosition)
{
    // Compares with the values last used for tuning, not last requested, so a slow drift adds up
    // until it crosses a threshold and triggers a retune.
    if (coefficientsValid && std::abs (newCutoffHz - lastCutoffHz) < 0.1f && std::abs (q - lastQ) < 0.0001f
        && std::abs (morphPosition - lastMorph) < 0.0001f)
        return;

    lastCutoffHz = newCutoffHz;
    lastQ = q;
    lastMorph = morphPosition;
    coefficientsValid = true;

    // The row stops at 3 because row + 1 is read too. Position 0.6 gives row 2 and fraction 0.4;
    // position 1 gives row 3 and fraction 1, exactly the last vowel.
    const auto row = juce::jlimit (0, 3, (int) (morphPosition * 4.0f));
    const auto fraction = morphPosition * 4.0f - (float) row;
    const auto shift = FormantFilterModel::formantShift (newCutoffHz);

    for (int k = 0; k < numFormants; ++k)
    {
        const auto f = formantFrequency (k, row, fraction, shift, sampleRate);
        // Only coefficients are replaced; the section keeps its memories, so a sweep does not
        // restart the filter.
        sections[(size_t) k].setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (sampleRate, f, q));
    }
}

float AdvancedVowelFilterModel::formantFrequency (int formant, int row, float fraction, float shift, double rate) const noexcept
{
    const auto low = vowelTable[row][formant];
    const auto high = vowelTable[row + 1][formant];
    // The first formant at row 2, fraction 0.4 is 290 + 140 * 0.4 = 346 Hz before the shift.
    const auto f = (low + (high - low) * fraction) * shift;
    return limitCutoffHz (f, rate);
}

void AdvancedVowelFilterModel::setParameters (float newCutoffHz, float newResonance, float newDrive, int newCharacter, float)
{
    cutoffHz = sanitiseCutoffHz (newCutoffHz, defaultCutoffHz);
    resonance = finiteOr (newResonance, 0.0f);
    drive = finiteOr (newDrive, 0.0f);
    character = newCharacter;
}

double AdvancedVowelFilterModel::magnitudeAt (double frequencyHz, double rate) const
{
    if (! isValidMagnitudeQuery (frequencyHz, rate))
        return 1.0;

    const auto voicing = voicingFor (character, resonance, rate);
    const auto row = juce::jlimit (0, 3, (int) (voicing.morphPosition * 4.0f));
    const auto fraction = voicing.morphPosition * 4.0f - (float) row;
    const auto shift = FormantFilterModel::formantShift (cutoffHz);
    Response left = 0.0, right = 0.0;

    for (int k = 0; k < numFormants; ++k)
    {
        const auto f = formantFrequency (k, row, fraction, shift, rate);
        const auto section = biquadResponseAt (juce::dsp::IIR::ArrayCoefficients<float>::makeBandPass (rate, f, voicing.q), frequencyHz, rate);
        left += (double) panLeft[(size_t) k] * section;
        right += (double) panRight[(size_t) k] * section;
    }

    // Characters 2 and 3 return the mean of the two outputs through their
    // feedback filter to the mono input, a sample late.
    Response input = 1.0;

    if (character == 2 || character == 3)
    {
        const auto feedback = juceSvfResponseAt (voicing.feedbackCutoffHz, voicing.feedbackResonance, frequencyHz, rate);
        const auto filtered = character == 2 ? feedback.lowPass : feedback.bandPass;
        // Solves the feedback loop: input = 1 + amount * delay * filter * mean * input. The clamp
        // on the feedback is left out, so this holds for small signals.
        input = 1.0 / (1.0 - (double) feedbackAmountFor (character, drive) * unitDelayAt (frequencyHz, rate) * filtered * 0.5 * (left + right));
    }

    // The output stage's gain at low level; the graph's one curve is the power
    // mean of the two channels.
    const auto sat = saturationFor (voicing.q, drive);
    // tanh has slope 1 at zero, so at low level its branch amounts to the plain gain.
    const auto outputGain = 2.0 * (limitsHard (sat) ? 1.0 : (double) saturationGainFor (sat));
    // std::norm is the squared magnitude, hence the square root below.
    const auto power = 0.5 * (std::norm (left) + std::norm (right)) * std::norm (input);
    const auto magnitude = outputGain * std::sqrt (power);
    return std::isfinite (magnitude) ? magnitude : 1.0;
}

bool AdvancedVowelFilterModel::stateIsFinite() const noexcept
{
    for (const auto& section : sections)
        if (! section.hasFiniteState())
            return false;

    // These two outputs stand in for the feedback filters' own memories.
    return std::isfinite (feedbackLeft) && std::isfinite (feedbackRight);
}

void AdvancedVowelFilterModel::makeResident() const noexcept
{
    workBuffer.makeResident();
}

} // namespace OMBRIXFilters
