/*
 * Supplies the size and character curves of a six-line reverb loop and sets up the two pitch
 * shifters that mixLines runs inside it. prepare calls prepareNetwork before it uses sampleRate,
 * then gives each line its own modulation and filter tuning. refreshCoefficients turns the current
 * control values into line length targets and decay times for three bands.
 */
#include "engine/fx/modules/reverb/PrismEngine.h"

#include <cmath>

namespace Vavavovuz
{
namespace
{
constexpr std::array<float, 6> kBaseMs { 80.0f, 110.0f, 140.0f, 170.0f, 210.0f, 250.0f };
constexpr std::array<float, 6> kLfoPhase { 0.17f, 1.21f, 2.08f, 3.33f, 4.47f, 5.61f };
} // namespace

std::array<float, PrismEngine::kNumLines> PrismEngine::lineLengths (float size, double fs) noexcept
{
    return scaledLengths (kBaseMs, 0.6f + 1.4f * std::clamp (size, 0.0f, 1.0f), fs);
}

float PrismEngine::midDecaySeconds (float size) noexcept
{
    return 0.75f * std::pow (24.0f, std::clamp (size, 0.0f, 1.0f));
}

float PrismEngine::fifthWeight (float character, float freezeValue) noexcept
{
    const auto c = std::clamp (character, 0.0f, 1.0f);
    // The sine spans half a cycle up to c = 0.9, so the weight falls back to about 0 there and
    // stays there above it.
    return 0.36f * std::sin (juce::MathConstants<float>::pi * std::min (c / 0.9f, 1.0f)) * (1.0f - freezeValue);
}

float PrismEngine::octaveWeight (float character, float freezeValue) noexcept
{
    const auto q = std::clamp ((std::clamp (character, 0.0f, 1.0f) - 0.3f) / 0.7f, 0.0f, 1.0f);
    // A smoothstep that stays at 0 up to character 0.3: at 0.65, q is 0.5 and the unfrozen weight
    // is 0.2.
    return 0.4f * q * q * (3.0f - 2.0f * q) * (1.0f - freezeValue);
}

void PrismEngine::prepare (const juce::dsp::ProcessSpec& spec)
{
    prepareNetwork (spec);
    fifth.prepare (sampleRate, 0.125f);
    octave.prepare (sampleRate, 0.625f);
    fifth.setRatioTarget (std::clamp (std::exp2 (7.0f / 12.0f), 0.5f, 2.0f));
    octave.setRatioTarget (2.0f);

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

    startAtRest();
}

void PrismEngine::reset() noexcept
{
    FeedbackNetworkEngine::reset();
    // The shifters hold up to 80 ms of loop signal themselves, which would feed old sound back if
    // left uncleared.
    fifth.reset();
    octave.reset();
}

void PrismEngine::refreshCoefficients (const NetworkControls::Values& values) noexcept
{
    const auto size = values.size, tone = values.tone, lowDecay = values.lowDecay;
    bank.setLengthTargets (lineLengths (size, sampleRate));
    const auto mid = midDecaySeconds (size);
    // At tone 0.6 the highs decay as long as the mids; tone 1 stretches them about 1.6 times.
    const auto high = std::clamp (std::exp2 ((tone - 0.6f) * 1.7f) * mid, 0.2f, 30.0f);
    const auto low = std::clamp (std::exp2 ((lowDecay - 0.5f) * 1.2f) * mid, 0.25f, 30.0f);
    bank.setDecay (sampleRate, 110.0f + 130.0f * lowDecay, 3000.0f + 11000.0f * tone, low, mid, high);
}
} // namespace Vavavovuz
