#include "engine/fx/modules/reverb/PrismEngine.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr std::array<float, 6> kBaseMs { 80.0f, 110.0f, 140.0f, 170.0f, 210.0f, 250.0f };
constexpr std::array<float, 6> kLfoPhase { 0.17f, 1.21f, 2.08f, 3.33f, 4.47f, 5.61f };
constexpr std::array<float, 6> kSigns { 1.0f, -1.0f, 1.0f, -1.0f, 1.0f, -1.0f };
constexpr float kInvSqrt3 = 0.57735026918962576f;
} // namespace

std::array<float, PrismEngine::kNumLines> PrismEngine::lineLengths (float size, double fs) noexcept
{
    std::array<float, kNumLines> lengths {};
    const auto scale = 0.6f + 1.4f * std::clamp (size, 0.0f, 1.0f);

    for (size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = kBaseMs[i] * 0.001f * scale * (float) fs;

    return lengths;
}

float PrismEngine::midDecaySeconds (float size) noexcept
{
    return 0.75f * std::pow (24.0f, std::clamp (size, 0.0f, 1.0f));
}

float PrismEngine::fifthWeight (float character, float freezeValue) noexcept
{
    const auto c = std::clamp (character, 0.0f, 1.0f);
    return 0.36f * std::sin (juce::MathConstants<float>::pi * std::min (c / 0.9f, 1.0f)) * (1.0f - freezeValue);
}

float PrismEngine::octaveWeight (float character, float freezeValue) noexcept
{
    const auto q = std::clamp ((std::clamp (character, 0.0f, 1.0f) - 0.3f) / 0.7f, 0.0f, 1.0f);
    return 0.4f * q * q * (3.0f - 2.0f * q) * (1.0f - freezeValue);
}

void PrismEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max (spec.sampleRate, 1.0);
    fifth.prepare (sampleRate, 0.125f);
    octave.prepare (sampleRate, 0.625f);
    fifth.setRatioTarget (std::clamp (std::exp2 (7.0f / 12.0f), 0.5f, 2.0f));
    octave.setRatioTarget (2.0f);
    controls.prepare (sampleRate);
    bank.prepare (sampleRate);

    for (size_t i = 0; i < kNumLines; ++i)
    {
        bank.lines[i].lfoPhase = kLfoPhase[i];
        bank.lines[i].lfoRate = 0.06f + 0.03f * (float) i;
        bank.warps[i].setCoefficients (sampleRate, 1200.0f + 150.0f * (float) i, 0.5f);
    }

    using Coefficients = juce::dsp::IIR::Coefficients<float>;
    leftDiffusers[0].coefficients = Coefficients::makeAllPass (sampleRate, 650.0f, 0.65f);
    leftDiffusers[1].coefficients = Coefficients::makeAllPass (sampleRate, 1300.0f, 0.65f);
    rightDiffusers[0].coefficients = Coefficients::makeAllPass (sampleRate, 720.0f, 0.65f);
    rightDiffusers[1].coefficients = Coefficients::makeAllPass (sampleRate, 1450.0f, 0.65f);

    bank.setLengthTargets (lineLengths (0.5f, sampleRate));
    bank.adoptLengths();
    computeCoefficients (0.5f, 0.5f, 0.5f);
    reset();
}

void PrismEngine::reset() noexcept
{
    bank.reset();
    resetChain (leftDiffusers);
    resetChain (rightDiffusers);
    fifth.reset();
    octave.reset();
    controls.resetRefresh();
}

void PrismEngine::setParameters (const ReverbEngineParams& params) noexcept
{
    controls.setParameters (params);
}

void PrismEngine::computeCoefficients (float size, float tone, float lowDecay) noexcept
{
    bank.setLengthTargets (lineLengths (size, sampleRate));
    const auto mid = midDecaySeconds (size);
    const auto high = std::clamp (std::exp2 ((tone - 0.6f) * 1.7f) * mid, 0.2f, 30.0f);
    const auto low = std::clamp (std::exp2 ((lowDecay - 0.5f) * 1.2f) * mid, 0.25f, 30.0f);
    bank.setDecay (sampleRate, 110.0f + 130.0f * lowDecay, 3000.0f + 11000.0f * tone, low, mid, high);
}

void PrismEngine::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    if (controls.isBypassed() || numSamples == 0 || numChannels == 0 || ! bank.lines[0].line.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;
    std::array<float, kNumLines> y {}, m {};

    for (size_t n = 0; n < numSamples; ++n)
    {
        const auto values = controls.next();

        if (controls.refreshDue())
            computeCoefficients (values.size, values.tone, values.lowDecay);

        auto xL = left[n];
        auto xR = right != nullptr ? right[n] : xL;

        xL = processChain (leftDiffusers, xL);
        xR = processChain (rightDiffusers, xR);

        bank.read (y, 0.01f, controls.isFrozen(), sampleRate);

        // Householder reflection about the alternating-sign vector.
        const auto k = (y[0] - y[1] + y[2] - y[3] + y[4] - y[5]) / 3.0f;

        for (size_t i = 0; i < (size_t) kNumLines; ++i)
            m[i] = y[i] - kSigns[i] * k;

        const auto f = values.freeze;
        const auto aFifth = fifthWeight (values.character, f);
        const auto aOctave = octaveWeight (values.character, f);
        const auto shiftedFifth = fifth.step (m[0]);
        const auto shiftedOctave = octave.step (m[3]);
        m[0] = (1.0f - aFifth) * m[0] + aFifth * shiftedFifth;
        m[3] = (1.0f - aOctave) * m[3] + aOctave * shiftedOctave;

        bank.write (m, f, 0.22f * controls.inputGain (f), xL, xR);

        left[n] = (y[0] - y[2] + y[4]) * kInvSqrt3;

        if (right != nullptr)
            right[n] = (y[1] - y[3] + y[5]) * kInvSqrt3;
    }
}
} // namespace Vavavovuz
