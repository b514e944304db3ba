#include "engine/fx/modules/Parallax.h"
#include "platform/NumericHelpers.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;

const std::array<juce::NormalisableRange<float>, Parallax::kNumValues> kRanges {
    juce::NormalisableRange<float> { 0.5f, 2.0f, 0.0f, FXModule::skewPlacingMiddleAt (0.5f, 2.0f, 1.0f) },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { -1.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 25.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 60.0f, 300.0f, 0.0f, FXModule::skewPlacingMiddleAt (60.0f, 300.0f, 140.0f) },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

constexpr std::array<float, Parallax::kNumValues> kStartValues { 1.2f, 0.24f, 0.22f, 0.72f, 0.0f, 6.0f, 0.18f, 140.0f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Parallax::kNumValues> kLanes {
    &EngineSettings::laneParallaxWidth, &EngineSettings::laneParallaxDepth, &EngineSettings::laneParallaxBloom,
    &EngineSettings::laneParallaxCenterLock, &EngineSettings::laneParallaxSkew, &EngineSettings::laneParallaxPrecedence,
    &EngineSettings::laneParallaxAir, &EngineSettings::laneParallaxAnchor, &EngineSettings::laneParallaxMix
};

constexpr std::array<Target, Parallax::kNumValues> kTargets {
    Target::parallaxWidth, Target::parallaxDepth, Target::parallaxBloom, Target::parallaxCenterLock, Target::parallaxSkew,
    Target::parallaxPrecedence, Target::parallaxAir, Target::parallaxAnchor, Target::parallaxMix
};

constexpr double kSmoothingSeconds = 0.035;
constexpr double kAirCornerHz = 4200.0;

using OMBRIX::Math::clampUnitSaturating;

float tapSamples (float ms, double sampleRate) noexcept
{
    return juce::jlimit (1.0f, 8190.0f, (float) (ms * sampleRate * 0.001));
}
} // namespace

Parallax::Parallax()
{
    holdSmoothers (smoothers, kStartValues);
}

void Parallax::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = juce::jmax (spec.sampleRate, 1.0);
    numChannels = juce::jlimit (1, 2, (int) spec.numChannels);

    const juce::dsp::ProcessSpec lineSpec { sampleRate, spec.maximumBlockSize, (juce::uint32) numChannels };

    for (auto* line : { &lineA, &lineB })
    {
        line->prepare (lineSpec);
        line->setMaximumDelayInSamples (kDelayLineSamples);
        line->reset();
    }

    windowPosition = 0;
    scopeFrame = nullptr;
    telemetryFrame = nullptr;
    sumLL = sumRR = sumLR = sumMid = sumSide = 0.0;
    lastValues = {};
    lowSide = airLowLeft = airLowRight = 0.0f;
    allpass.fill (0.0f);

    for (auto& blocker : dcBlockers)
    {
        blocker.setSampleRate (sampleRate);
        blocker.reset();
    }
    airCoefficient = std::exp (-juce::MathConstants<double>::twoPi * kAirCornerHz / sampleRate);
    anchorForCoefficient = -1.0f;

    resetSmoothers (smoothers, kSmoothingSeconds, sampleRate, kStartValues);
}

void Parallax::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    targetLaneValues (smoothers, settings, kLanes, lane, offsets, kRanges);
}

void Parallax::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, clampLane (lane), offsets);
}

void Parallax::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    const auto fs = (float) sampleRate;
    const auto lineChannelB = numChannels > 1 ? 1 : 0;
    const auto h = (float) airCoefficient;
    std::array<float, kNumValues> v {};

    for (size_t n = 0; n < block.getNumSamples(); ++n)
    {
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = smoothers[i].getNextValue();

        const auto W = v[width], D = v[depth], B = v[bloom], C = v[centerLock], K = v[skew], P = v[precedence],
                   A = v[air], N = v[anchor], M = v[mix];
        // A sample that is not finite enters as silence, so it cannot stay in the filter states and lines.
        const auto xL = std::isfinite (left[n]) ? left[n] : 0.0f;
        const auto xR = right != nullptr && std::isfinite (right[n]) ? right[n] : (right != nullptr ? 0.0f : xL);

        // Side and centre: the side below the anchor keeps only a locked share.
        const auto side = (xL - xR) * 0.5f;
        // The anchor's one-pole coefficient, remade only when the anchor moves.
        if (N != anchorForCoefficient)
        {
            anchorCoefficient = std::exp (-juce::MathConstants<float>::twoPi * N / fs);
            anchorForCoefficient = N;
        }

        const auto a = anchorCoefficient;
        lowSide = a * lowSide + (1.0f - a) * side;
        const auto centre = (xL + xR) * 0.5f * (0.9f + 0.22f * C);
        const auto sideOut = W * (side - lowSide) + lowSide * 0.18f * (1.0f - C);
        const auto L = centre + sideOut;
        const auto R = centre - sideOut;

        // Diffusion: two first-order allpasses per side on one-sample states.
        const auto g1 = juce::jlimit (0.2f, 0.82f, 0.38f + 0.28f * B);
        const auto g2 = juce::jlimit (0.25f, 0.87f, 0.47f + 0.24f * B);
        const auto p = allpass[0] - g1 * L;
        allpass[0] = L + g1 * p;
        const auto Q = allpass[1] - g2 * p;
        allpass[1] = p + g2 * Q;
        const auto r = allpass[2] - 0.93f * g1 * R;
        allpass[2] = R + 0.93f * g1 * r;
        const auto S = allpass[3] - 1.04f * g2 * r;
        allpass[3] = r + 1.04f * g2 * S;

        // Tap times in ms: precedence pair on line A, depth pair on line B.
        const auto U = 1.5f + 7.5f * B;
        const auto V = 4.0f + 8.0f * D + 4.0f * B;
        const auto X = K * P;
        const auto t1 = juce::jlimit (1.0f, 25.0f, V + 0.35f * U - 0.5f * X);
        const auto t2 = juce::jlimit (1.0f, 25.0f, V + 0.35f * U + 0.5f * X);
        const auto t3 = juce::jlimit (1.0f, 30.0f, V + U + 2.5f * juce::jmax (-K, 0.0f));
        const auto t4 = juce::jlimit (1.0f, 30.0f, V + U + 2.5f * juce::jmax (K, 0.0f));

        const auto e1 = lineA.popSample (0, tapSamples (t1, sampleRate));
        const auto e2 = lineA.popSample (lineChannelB, tapSamples (t2, sampleRate));
        const auto e3 = lineB.popSample (0, tapSamples (t3, sampleRate));
        const auto e4 = lineB.popSample (lineChannelB, tapSamples (t4, sampleRate));

        const auto cross = 0.08f + 0.1f * B;
        const auto direct = 0.72f + 0.1f * D;
        const auto bleed = 0.06f + 0.04f * B;
        lineA.pushSample (0, Q + S * cross);
        lineA.pushSample (lineChannelB, S + Q * cross);
        lineB.pushSample (0, direct * Q - bleed * S);
        lineB.pushSample (lineChannelB, direct * S - bleed * Q);

        // Early field, image and air.
        const auto eg = 0.2f + D * (0.65f + 0.2f * B);
        const auto earlyL = (0.58f * e1 + 0.42f * e3) * eg;
        const auto earlyR = (0.58f * e2 + 0.42f * e4) * eg;
        const auto c = 0.68f + 0.12f * C;
        const auto oL = (earlyL + c * L) * (1.0f - 0.22f * K);
        const auto oR = (earlyR + c * R) * (1.0f + 0.22f * K);
        airLowLeft = h * airLowLeft + (1.0f - h) * oL;
        airLowRight = h * airLowRight + (1.0f - h) * oR;
        const auto yL = dcBlockers[0].process (std::tanh (0.95f * (oL + 0.85f * A * (oL - airLowLeft))));
        const auto yR = dcBlockers[1].process (std::tanh (0.95f * (oR + 0.85f * A * (oR - airLowRight))));

        auto outL = xL + M * (yL - xL);
        auto outR = xR + M * (yR - xR);

        if (right != nullptr)
        {
            left[n] = outL;
            right[n] = outR;
        }
        else
        {
            left[n] = outL = outR = (outL + outR) * 0.5f;
        }

        analyse (outL, outR, v);
    }
}

ParallaxTelemetryFrame Parallax::describeValues (const std::array<float, kNumValues>& v) noexcept
{
    ParallaxTelemetryFrame frame;
    frame.width = clampUnitSaturating ((v[width] - 0.5f) / 1.5f);
    frame.depth = clampUnitSaturating (v[depth]);
    frame.bloom = clampUnitSaturating (v[bloom]);
    frame.centerLock = clampUnitSaturating (v[centerLock]);
    frame.air = clampUnitSaturating (v[air]);
    frame.mix = clampUnitSaturating (v[mix]);
    frame.anchor = clampUnitSaturating ((v[anchor] - 60.0f) / 240.0f);
    frame.precedence = clampUnitSaturating (v[precedence] / 25.0f);
    frame.skew = juce::jlimit (-1.0f, 1.0f, v[skew]);
    return frame;
}

void Parallax::analyse (float outL, float outR, const std::array<float, kNumValues>& v) noexcept
{
    if (windowPosition == 0)
    {
        scopeFrame = scopeRing.reserve();
        telemetryFrame = telemetryRing.reserve();
        sumLL = sumRR = sumLR = sumMid = sumSide = 0.0;

        if (scopeFrame != nullptr)
            scopeFrame->numChannels = numChannels;
    }

    if (scopeFrame != nullptr)
    {
        scopeFrame->samples[0][(size_t) windowPosition] = outL;

        if (numChannels > 1)
            scopeFrame->samples[1][(size_t) windowPosition] = outR;
    }

    const auto m = (outL + outR) * 0.5f;
    const auto s = (outL - outR) * 0.5f;
    sumLL += outL * outL;
    sumRR += outR * outR;
    sumLR += outL * outR;
    sumMid += m * m;
    sumSide += s * s;

    lastValues = describeValues (v);

    if (++windowPosition < kWindowSize)
        return;

    if (telemetryFrame != nullptr)
    {
        const auto energy = sumMid + sumSide;
        *telemetryFrame = lastValues;
        telemetryFrame->correlation = (float) juce::jlimit (-1.0, 1.0, sumLR / std::sqrt (juce::jmax (sumLL * sumRR, 1.0e-12)));
        telemetryFrame->midRatio = (float) juce::jlimit (0.0, 1.0, sumMid / juce::jmax (energy, 1.0e-12));
        telemetryFrame->sideRatio = (float) juce::jlimit (0.0, 1.0, sumSide / juce::jmax (energy, 1.0e-12));
        telemetryRing.commit();
    }

    if (scopeFrame != nullptr)
        scopeRing.commit();

    scopeFrame = nullptr;
    telemetryFrame = nullptr;
    windowPosition = 0;
}
} // namespace Vavavovuz
