#include "engine/fx/modules/reverb/EventHorizonEngine.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr std::array<float, 8> kBaseMs { 40.0f, 55.0f, 70.0f, 90.0f, 110.0f, 130.0f, 160.0f, 190.0f };
constexpr std::array<float, 8> kPhaseOffset { 0.11f, -0.07f, 0.05f, -0.13f, 0.09f, -0.03f, 0.15f, -0.17f };
constexpr std::array<float, 8> kWarpSpread { -0.2f, -0.13f, -0.07f, -0.02f, 0.03f, 0.08f, 0.14f, 0.2f };
constexpr std::array<float, 4> kLeftDiffuserHz { 480.0f, 620.0f, 830.0f, 1130.0f };
constexpr std::array<float, 4> kRightDiffuserHz { 530.0f, 710.0f, 970.0f, 1270.0f };
constexpr float kInvSqrt8 = 0.35355339059327373f;

/** (a, b) turned by the angle whose cosine and sine are given. */
inline void rotate (float& a, float& b, float c, float s) noexcept
{
    const auto x = a * c - b * s;
    b = b * c + a * s;
    a = x;
}
} // namespace

std::array<float, EventHorizonEngine::kNumLines> EventHorizonEngine::lineLengths (float size, double fs) noexcept
{
    std::array<float, kNumLines> lengths {};
    const auto scale = 0.5f + 1.5f * std::clamp (size, 0.0f, 1.0f);

    for (size_t i = 0; i < lengths.size(); ++i)
        lengths[i] = kBaseMs[i] * 0.001f * scale * (float) fs;

    return lengths;
}

float EventHorizonEngine::midDecaySeconds (float size) noexcept
{
    return 0.65f * std::pow (36.923077f, std::clamp (size, 0.0f, 1.0f));
}

void EventHorizonEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::max (spec.sampleRate, 1.0);
    controls.prepare (sampleRate);
    bank.prepare (sampleRate);

    for (size_t i = 0; i < kNumLines; ++i)
    {
        auto& line = bank.lines[i];
        line.lfoPhase = (float) i * juce::MathConstants<float>::twoPi / 8.0f + kPhaseOffset[i];
        line.lfoRate = 0.05f + 0.02f * (float) i;
    }

    for (size_t i = 0; i < leftDiffusers.size(); ++i)
    {
        leftDiffusers[i].coefficients = juce::dsp::IIR::Coefficients<float>::makeAllPass (sampleRate, kLeftDiffuserHz[i], 0.7f);
        rightDiffusers[i].coefficients = juce::dsp::IIR::Coefficients<float>::makeAllPass (sampleRate, kRightDiffuserHz[i], 0.7f);
    }

    bank.setLengthTargets (lineLengths (0.5f, sampleRate));
    bank.adoptLengths();
    computeCoefficients (0.5f, 0.5f, 0.5f, 0.0f);
    reset();
}

void EventHorizonEngine::reset() noexcept
{
    bank.reset();
    resetChain (leftDiffusers);
    resetChain (rightDiffusers);
    controls.resetRefresh();
}

void EventHorizonEngine::setParameters (const ReverbEngineParams& params) noexcept
{
    controls.setParameters (params);
}

void EventHorizonEngine::computeCoefficients (float size, float tone, float lowDecay, float character) noexcept
{
    bank.setLengthTargets (lineLengths (size, sampleRate));

    const auto mid = midDecaySeconds (size);
    const auto high = std::clamp (std::exp2 ((tone - 0.65f) * 1.8f) * mid, 0.2f, 40.0f);
    const auto low = std::clamp (std::exp2 ((lowDecay - 0.5f) * 1.5f) * mid, 0.25f, 40.0f);

    const auto w = std::clamp (character, 0.0f, 1.0f);
    const auto theta1 = w * juce::MathConstants<float>::pi / 6.0f;
    const auto theta2 = w * w * juce::MathConstants<float>::pi / 10.0f;
    rotation1Cos = std::cos (theta1);
    rotation1Sin = std::sin (theta1);
    rotation2Cos = std::cos (theta2);
    rotation2Sin = std::sin (theta2);

    bank.setDecay (sampleRate, 120.0f + 140.0f * lowDecay, 2000.0f + 10000.0f * tone, low, mid, high);
    const auto q = 0.5f + 1.5f * w;

    for (size_t i = 0; i < kNumLines; ++i)
    {
        bank.warps[i].setCoefficients (sampleRate, (1.0f + w * kWarpSpread[i]) * (900.0f + 120.0f * (float) i), q);
        bank.lines[i].lfoRate = (0.05f + 0.02f * (float) i) * (1.0f + 1.25f * w);
    }
}

void EventHorizonEngine::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = block.getNumChannels();

    if (controls.isBypassed() || numSamples == 0 || numChannels == 0 || ! bank.lines[0].line.isPrepared())
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = numChannels > 1 ? block.getChannelPointer (1) : nullptr;
    std::array<float, kNumLines> y {}, v {};

    for (size_t n = 0; n < numSamples; ++n)
    {
        const auto values = controls.next();

        if (controls.refreshDue())
            computeCoefficients (values.size, values.tone, values.lowDecay, values.character);

        auto xL = left[n];
        auto xR = right != nullptr ? right[n] : xL;

        xL = processChain (leftDiffusers, xL);
        xR = processChain (rightDiffusers, xR);

        bank.read (y, 0.01f + 0.015f * values.character * values.character, controls.isFrozen(), sampleRate);

        // Hadamard (Sylvester order) by the fast transform, then scaled to be orthonormal.
        v = y;
        for (size_t h = 1; h < kNumLines; h <<= 1)
            for (size_t i = 0; i < kNumLines; i += h << 1)
                for (size_t j = i; j < i + h; ++j)
                {
                    const auto a = v[j];
                    const auto b = v[j + h];
                    v[j] = a + b;
                    v[j + h] = a - b;
                }

        for (auto& value : v)
            value *= kInvSqrt8;

        rotate (v[0], v[1], rotation1Cos, rotation1Sin);
        rotate (v[2], v[3], rotation1Cos, rotation1Sin);
        rotate (v[4], v[5], rotation1Cos, rotation1Sin);
        rotate (v[6], v[7], rotation1Cos, rotation1Sin);
        rotate (v[0], v[2], rotation2Cos, rotation2Sin);
        rotate (v[1], v[3], rotation2Cos, rotation2Sin);
        rotate (v[4], v[6], rotation2Cos, rotation2Sin);
        rotate (v[5], v[7], rotation2Cos, rotation2Sin);

        bank.write (v, values.freeze, 0.25f * controls.inputGain (values.freeze), xL, xR);

        left[n] = 0.5f * (y[0] - y[1] + y[2] - y[3]);

        if (right != nullptr)
            right[n] = 0.5f * (y[4] - y[5] + y[6] - y[7]);
    }
}
} // namespace Vavavovuz
