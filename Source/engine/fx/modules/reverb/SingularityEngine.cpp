/*
 * Runs a reverb loop of two long delay lines that feed each other. For each sample, process reads
 * both lines, mixes the reads through a 2x2 matrix, smears each result in a chain of allpasses,
 * applies a three-band decay and writes it back with the diffused input. computeCoefficients
 * derives the matrix, allpass gain and decay gains from the controls and the current line lengths;
 * it relies on the allpass tables that prepare fills. While frozen, the lengths, modulation and
 * coefficients all stand still.
 */
#include "engine/fx/modules/reverb/SingularityEngine.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr std::array<float, 6> kDiffuserHz { 347.0f, 613.0f, 997.0f, 1553.0f, 2111.0f, 2803.0f };
constexpr std::array<std::array<float, 4>, 2> kAllpassMs { { { 7.3f, 13.1f, 23.7f, 37.9f }, { 8.9f, 15.7f, 27.1f, 41.3f } } };
constexpr std::array<float, 3> kTableHz { 125.0f, 1000.0f, 8000.0f };
constexpr float kOutputNormalisation = 0.8574929f; // 1 / sqrt (1 + 0.6^2)
constexpr float kTwoPi = juce::MathConstants<float>::twoPi;
} // namespace

std::pair<float, float> SingularityEngine::lineLengths (float size, double fs) noexcept
{
    const auto s = std::clamp (size, 0.0f, 1.0f);
    // Left runs from 0.05 to 0.7 s and right from 0.1 to 1 s; at size 0.5 both come to 0.2125 s.
    return { (0.65f * s * s + 0.05f) * (float) fs, (0.9f * s * s * s + 0.1f) * (float) fs };
}

float SingularityEngine::midDecaySeconds (float size) noexcept
{
    // Each equal step of size multiplies the time: 0.8 s at 0, about 4.9 s at 0.5, 30 s at 1.
    return 0.8f * std::pow (37.5f, std::clamp (size, 0.0f, 1.0f));
}

float SingularityEngine::loopDelaySeconds (int side, float frequencyHz, float lineLength) const noexcept
{
    // Picks the column of cosines, so these edges have to keep each kTableHz entry in its own
    // band.
    const auto band = frequencyHz < 500.0f ? 0 : (frequencyHz < 4000.0f ? 1 : 2);
    const auto g = allpassGain;
    auto samples = (double) lineLength;

    for (int k = 0; k < kNumAllpasses; ++k)
    {
        const auto c = cosines[(size_t) side][(size_t) k][(size_t) band];
        // Adds the allpass's group delay at this frequency, which equals its length at g = 0. At g
        // = 0.7 it swings between about 0.18 and 5.7 times the length, so the decay gains need a
        // loop time per band.
        samples += (double) allpassLengths[(size_t) side][(size_t) k] * (1.0 - g * g)
                   / std::max (1.0 + g * g - 2.0 * g * c, 1.0e-6);
    }

    return (float) (samples / sampleRate);
}

void SingularityEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max (spec.sampleRate, 1.0);
    leftLine.prepare (1, (int) (8.0 * sampleRate));
    rightLine.prepare (1, (int) (8.0 * sampleRate));
    leftLength.reset (sampleRate, 0.05);
    rightLength.reset (sampleRate, 0.05);
    controls.prepare (sampleRate);

    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    for (size_t i = 0; i < kDiffuserHz.size(); ++i)
    {
        leftDiffusers[i].coefficients = Coefficients::makeAllPass (sampleRate, kDiffuserHz[i], 0.65f);
        // Tuned 5 % above the left, so the two sides differ even when both receive the same input.
        rightDiffusers[i].coefficients = Coefficients::makeAllPass (sampleRate, 1.05f * kDiffuserHz[i], 0.65f);
    }

    for (size_t side = 0; side < 2; ++side)
        for (size_t k = 0; k < (size_t) kNumAllpasses; ++k)
        {
            const auto length = std::max (1, (int) std::lround (kAllpassMs[side][k] * 0.001 * sampleRate));
            allpassLengths[side][k] = length;
            allpasses[side][k].prepare (length);

            // Stored here so that loopDelaySeconds, reached from the audio thread, needs no cosine
            // per allpass.
            for (size_t band = 0; band < kTableHz.size(); ++band)
                cosines[side][k][band] = (float) std::cos (2.0 * juce::MathConstants<double>::pi * kTableHz[band] * length / sampleRate);
        }

    const auto [left, right] = lineLengths (0.5f, sampleRate);
    // Sets the current value along with the target, so the lines start at this length instead of
    // gliding to it.
    leftLength.setCurrentAndTargetValue (left);
    rightLength.setCurrentAndTargetValue (right);
    computeCoefficients (0.5f, 0.5f, 0.5f, 0.0f, left, right);
    reset();
}

void SingularityEngine::reset() noexcept
{
    leftLine.reset();
    rightLine.reset();

    resetChain (leftDiffusers);
    resetChain (rightDiffusers);

    for (auto& side : allpasses)
        for (auto& allpass : side)
            allpass.reset();

    leftDecay.reset();
    rightDecay.reset();
    controls.resetRefresh();
}

void SingularityEngine::setParameters (const ReverbEngineParams& params) noexcept
{
    controls.setParameters (params);
}

void SingularityEngine::computeCoefficients (float size, float tone, float lowDecay, float character,
                                             float leftSamples, float rightSamples) noexcept
{
    const auto [left, right] = lineLengths (size, sampleRate);
    leftLength.setTargetValue (left);
    rightLength.setTargetValue (right);

    const auto c = std::clamp (character, 0.0f, 1.0f);
    // A smoothstep from 0 to 0.7; at c = 0 the allpasses are plain delays.
    allpassGain = 0.7f * c * c * (3.0f - 2.0f * c);

    // At c = 0 the angle is pi/4, giving cos 0 and sin 1: each line feeds only the other. Raising
    // c turns the matrix until, near c = 1, both lines feed both in similar amounts, with a slow
    // wobble from lfoPhase3.
    const auto phi = juce::MathConstants<float>::pi / 4.0f + juce::MathConstants<float>::pi / 8.0f * c
                     + juce::MathConstants<float>::pi / 64.0f * c * std::sin (lfoPhase3);
    couplingCos = std::cos (2.0f * phi);
    couplingSin = std::sin (2.0f * phi);

    const auto s = std::clamp (size, 0.0f, 1.0f);
    const auto mid = midDecaySeconds (s);
    const auto high = std::clamp (std::exp2 ((tone - 0.65f) * 1.7f) * mid, 0.2f, 40.0f);
    const auto low = std::clamp (std::exp2 ((lowDecay - 0.5f) * 1.5f) * mid, 0.25f, 45.0f);

    const auto gain = [] (float loopSeconds, float decaySeconds)
    {
        // A loop has to lose 60 dB over the decay time. At size 0.5 and character 0 the left loop
        // lasts 0.2125 s plus 0.082 s of allpasses, so a 4.9 s decay gives a gain of about 0.66.
        // The cap keeps the gain below 1 however long the decay.
        return std::min (std::pow (10.0f, -3.0f * std::max (loopSeconds, 0.0f) / std::max (decaySeconds, 0.001f)), 0.995f);
    };

    const auto lowCrossover = 120.0f + 180.0f * lowDecay;
    const auto highCrossover = 1500.0f + 13500.0f * tone;
    // These are the lengths being read now, not the targets set above, so the gains match the loop
    // while a length still glides.
    const std::array<float, 2> lengths { leftSamples, rightSamples };
    const std::array<ThreeBandDecayFilter*, 2> filters { &leftDecay, &rightDecay };

    for (int side = 0; side < 2; ++side)
    {
        const auto n = lengths[(size_t) side];
        filters[(size_t) side]->setCoefficients (sampleRate, lowCrossover, highCrossover,
                                                 gain (loopDelaySeconds (side, 125.0f, n), low),
                                                 gain (loopDelaySeconds (side, 1000.0f, n), mid),
                                                 gain (loopDelaySeconds (side, 8000.0f, n), high));
    }
}

void SingularityEngine::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    // Returning here leaves the block as it came in.
    if (controls.isBypassed() || numSamples == 0 || numChannels == 0 || ! leftLine.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* leftChannel = block.getChannelPointer (0);
    auto* rightChannel = numChannels > 1 ? block.getChannelPointer (1) : nullptr;
    const auto maximumDelay = (float) leftLine.getMaximumDelay();

    for (size_t n = 0; n < numSamples; ++n)
    {
        const auto values = controls.next();
        float nl, nr;

        if (! controls.isFrozen())
        {
            const auto lc = std::max (leftLength.getNextValue(), 1.0f);
            const auto rc = std::max (rightLength.getNextValue(), 1.0f);
            const auto c = std::clamp (values.character, 0.0f, 1.0f);
            const auto increment = (0.035f + 0.115f * c) * kTwoPi / (float) sampleRate;
            lfoPhase1 += increment;
            lfoPhase2 += 0.973f * increment;
            lfoPhase3 += 0.27f * increment;

            // One subtraction is enough, as the largest increment is far below a full turn.
            for (auto* phase : { &lfoPhase1, &lfoPhase2, &lfoPhase3 })
                if (*phase >= kTwoPi)
                    *phase -= kTwoPi;

            const auto depth = (0.5f + 17.5f * c * c) * 0.001f * (float) sampleRate;
            // Modulation reaches from 0.5 ms up to 18 ms either way. The floor of one sample
            // matters because a delay of 0 would read the slot about to be written, which holds
            // the oldest sample.
            nl = std::max (1.0f, lc + depth * std::sin (lfoPhase1));
            nr = std::max (1.0f, rc + depth * std::sin (lfoPhase2));

            if (controls.refreshDue())
                computeCoefficients (values.size, values.tone, values.lowDecay, values.character, nl, nr);
        }
        else
        {
            // Reading the current value without stepping it pauses a glide, which resumes after
            // the freeze. The modulation offset is left out too.
            nl = std::max (leftLength.getCurrentValue(), 1.0f);
            nr = std::max (rightLength.getCurrentValue(), 1.0f);
        }

        nl = std::min (nl, maximumDelay);
        nr = std::min (nr, maximumDelay);

        auto xL = leftChannel[n];
        auto xR = rightChannel != nullptr ? rightChannel[n] : xL;

        xL = processChain (leftDiffusers, xL);
        xR = processChain (rightDiffusers, xR);

        // Both reads come before the writes below, so a delay of d returns the sample written d
        // writes ago.
        const auto fl = leftLine.read (0, nl);
        const auto gr = rightLine.read (0, nr);

        // This matrix is a reflection: whatever the angle, it keeps the combined energy of the
        // pair, leaving the loss to the decay filters.
        auto a = couplingCos * fl + couplingSin * gr;
        auto b = couplingSin * fl - couplingCos * gr;

        for (auto& allpass : allpasses[0])
            a = allpass.process (a, allpassGain);

        for (auto& allpass : allpasses[1])
            b = allpass.process (b, allpassGain);

        const auto f = values.freeze;
        // The decay filters run on every sample whatever f is, so their states keep following the
        // loop.
        const auto dL = NetworkControls::bypassDecay (a, leftDecay.process (a), f);
        const auto dR = NetworkControls::bypassDecay (b, rightDecay.process (b), f);
        const auto inputGain = controls.inputGain (f);
        // One line takes half the sum of the sides and the other half the difference. With a mono
        // block the difference is still not silent in general, because the two diffuser chains are
        // tuned apart.
        leftLine.write (0, dL + inputGain * 0.5f * (xL + xR));
        rightLine.write (0, dR + inputGain * 0.5f * (xL - xR));
        leftLine.advance();
        rightLine.advance();

        // A little diffused input goes straight to the output and fades to nothing as f reaches 1.
        const auto direct = 0.15f * (1.0f - f);
        leftChannel[n] = (fl - 0.6f * gr) * kOutputNormalisation + direct * xL;

        if (rightChannel != nullptr)
            rightChannel[n] = (gr - 0.6f * fl) * kOutputNormalisation + direct * xR;
    }
}
} // namespace Vavavovuz
