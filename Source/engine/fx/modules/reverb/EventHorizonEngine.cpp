/*
 * Tunes an eight-line reverb network whose per-sample loop sits in the base class. That loop calls
 * refreshCoefficients with the smoothed controls on every 16th unfrozen sample, which retargets
 * the line lengths and rebuilds the decay, warp and rotation values. mixLines then uses the stored
 * cosines and sines on each sample.
 */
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
} // namespace

std::array<float, EventHorizonEngine::kNumLines> EventHorizonEngine::lineLengths (float size, double fs) noexcept
{
    return scaledLengths (kBaseMs, 0.5f + 1.5f * std::clamp (size, 0.0f, 1.0f), fs);
}

float EventHorizonEngine::midDecaySeconds (float size) noexcept
{
    // Exponential in size, so equal steps multiply the decay equally: 0.65 s at 0, about 3.95 s at
    // 0.5, 24 s at 1.
    return 0.65f * std::pow (36.923077f, std::clamp (size, 0.0f, 1.0f));
}

void EventHorizonEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    // Has to run first, since it sets the sampleRate that the diffuser coefficients are built
    // from.
    prepareNetwork (spec);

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

    startAtRest();
}

void EventHorizonEngine::refreshCoefficients (const NetworkControls::Values& values) noexcept
{
    const auto size = values.size, tone = values.tone, lowDecay = values.lowDecay, character = values.character;
    bank.setLengthTargets (lineLengths (size, sampleRate));

    const auto mid = midDecaySeconds (size);
    // Tone 0.65 gives the high band the mid decay; tone 1 stretches it by 2^0.63, about 1.55
    // times.
    const auto high = std::clamp (std::exp2 ((tone - 0.65f) * 1.8f) * mid, 0.2f, 40.0f);
    const auto low = std::clamp (std::exp2 ((lowDecay - 0.5f) * 1.5f) * mid, 0.25f, 40.0f);

    const auto w = std::clamp (character, 0.0f, 1.0f);
    // Full character turns the pairs by 30 and then 18 degrees; at 0 both rotations are the
    // identity and the plain Hadamard matrix remains.
    const auto theta1 = w * juce::MathConstants<float>::pi / 6.0f;
    const auto theta2 = w * w * juce::MathConstants<float>::pi / 10.0f;
    rotation1Cos = std::cos (theta1);
    rotation1Sin = std::sin (theta1);
    rotation2Cos = std::cos (theta2);
    rotation2Sin = std::sin (theta2);

    // The gains are worked out from each line's present modulated length, not its new target, so
    // later refreshes correct them as the length glides.
    bank.setDecay (sampleRate, 120.0f + 140.0f * lowDecay, 2000.0f + 10000.0f * tone, low, mid, high);
    const auto q = 0.5f + 1.5f * w;

    for (size_t i = 0; i < kNumLines; ++i)
    {
        bank.warps[i].setCoefficients (sampleRate, (1.0f + w * kWarpSpread[i]) * (900.0f + 120.0f * (float) i), q);
        bank.lines[i].lfoRate = (0.05f + 0.02f * (float) i) * (1.0f + 1.25f * w);
    }
}
} // namespace Vavavovuz
