/*
 * Widens a stereo signal: it splits the input into centre and side, diffuses both channels, feeds
 * them into two delay lines and mixes the delayed taps with the direct image. updateParameters
 * sets smoother targets, and process turns the smoothed values into the gains and tap times of
 * shape through updateShape before it uses them. Filter states, delay lines and the analysis
 * window carry over from block to block, and prepare clears them. The finished output also goes
 * through analyse, which fills scope and telemetry frames one window at a time.
 */
#include "engine/fx/modules/Parallax.h"
#include "platform/NumericHelpers.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;

// The order is that of the lane settings below: width, depth, bloom, centre lock, skew,
// precedence, air, anchor, mix. The two skewed ranges place width 1 and an anchor of 140 Hz at the
// middle of their controls.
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

// Mix starts at 0, so until the lane's settings arrive the output is the dry input.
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
    // The lower limit keeps a tap at least one sample long. The upper one matters only at extreme
    // rates: 30 ms is 1440 samples at 48 kHz and passes 8190 only above 273 kHz.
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
    // Forgets frames reserved for a half-filled window, so the next sample starts a new window and
    // reserves again.
    scopeFrame = nullptr;
    telemetryFrame = nullptr;
    sumLL = sumRR = sumLR = sumMid = sumSide = 0.0;
    lowSide = airLowLeft = airLowRight = 0.0f;
    allpass.fill (0.0f);

    for (auto& blocker : dcBlockers)
    {
        blocker.setSampleRate (sampleRate);
        blocker.reset();
    }
    // Depends on the sample rate alone, so once per prepare is enough. At 48 kHz it is about
    // 0.577.
    airCoefficient = std::exp (-juce::MathConstants<double>::twoPi * kAirCornerHz / sampleRate);
    // Lies outside the anchor's range of 60 to 300 Hz, so the next updateShape is sure to remake
    // the coefficient, which must follow a changed sample rate even when the anchor stays put.
    anchorForCoefficient = -1.0f;

    resetSmoothers (smoothers, kSmoothingSeconds, sampleRate, kStartValues);
}

void Parallax::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    // The offsets take part here, when the targets are set, so those stored by applyModulation are
    // heard from the next updateParameters on.
    targetLaneValues (smoothers, settings, kLanes, lane, offsets, kRanges);
}

void Parallax::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, clampLane (lane), offsets);
}

void Parallax::updateShape (const std::array<float, kNumValues>& v) noexcept
{
    const auto D = v[depth], B = v[bloom], C = v[centerLock], K = v[skew], P = v[precedence], N = v[anchor];
    auto& s = shape;
    s.width = v[width];
    s.mix = v[mix];

    // The anchor's one-pole coefficient, remade only when the anchor moves.
    if (N != anchorForCoefficient)
    {
        // At 140 Hz and 48 kHz this is about 0.982. The exponential is kept for a moving anchor
        // because this method can run for each sample.
        anchorCoefficient = std::exp (-juce::MathConstants<float>::twoPi * N / (float) sampleRate);
        anchorForCoefficient = N;
    }

    s.centreGain = 0.9f + 0.22f * C;
    s.unlocked = 1.0f - C;
    // With bloom from 0 to 1 the gains run from 0.38 to 0.66 and from 0.47 to 0.71. An allpass
    // gain has to stay below 1 or its feedback grows without end; even the raised right gain tops
    // out at 1.04 * 0.87, about 0.905.
    s.g1 = juce::jlimit (0.2f, 0.82f, 0.38f + 0.28f * B);
    s.g2 = juce::jlimit (0.25f, 0.87f, 0.47f + 0.24f * B);
    // Slightly different gains on the right make the two sides diffuse differently, so even a pure
    // centre signal comes out with some width.
    s.g1Right = 0.93f * s.g1;
    s.g2Right = 1.04f * s.g2;

    // Tap times in ms: precedence pair on line A, depth pair on line B.
    const auto U = 1.5f + 7.5f * B;
    // With depth 0.24, bloom 0.22 and no skew this is 6.8 ms and U is 3.15 ms, which puts the
    // first pair of taps at about 7.9 ms and the second at 9.95 ms.
    const auto V = 4.0f + 8.0f * D + 4.0f * B;
    // Skew sets the sign and precedence the size of the time difference. Skew 1 with 6 ms makes
    // the left tap 3 ms earlier and the right one 3 ms later, 6 ms apart unless a limit cuts in.
    const auto X = K * P;
    s.taps[0] = tapSamples (juce::jlimit (1.0f, 25.0f, V + 0.35f * U - 0.5f * X), sampleRate);
    s.taps[1] = tapSamples (juce::jlimit (1.0f, 25.0f, V + 0.35f * U + 0.5f * X), sampleRate);
    s.taps[2] = tapSamples (juce::jlimit (1.0f, 30.0f, V + U + 2.5f * juce::jmax (-K, 0.0f)), sampleRate);
    s.taps[3] = tapSamples (juce::jlimit (1.0f, 30.0f, V + U + 2.5f * juce::jmax (K, 0.0f)), sampleRate);

    s.cross = 0.08f + 0.1f * B;
    s.direct = 0.72f + 0.1f * D;
    s.bleed = 0.06f + 0.04f * B;
    // Never falls to zero: at depth 0 the early field still plays at 0.2.
    s.earlyGain = 0.2f + D * (0.65f + 0.2f * B);
    s.imageGain = 0.68f + 0.12f * C;
    // Skew moves level along with time: at 1 the left gain is 0.78 and the right 1.22.
    s.leftGain = 1.0f - 0.22f * K;
    s.rightGain = 1.0f + 0.22f * K;
    s.airLift = 0.85f * v[air];
}

void Parallax::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;
    const auto lineChannelB = numChannels > 1 ? 1 : 0;
    const auto h = (float) airCoefficient;
    std::array<float, kNumValues> v {};

    // Everything the values shape is worked out once a block while they hold, and each sample while
    // one of them glides.
    const auto gliding = std::any_of (smoothers.begin(), smoothers.end(), [] (const auto& s)
                                      { return s.isSmoothing(); });

    if (! gliding)
    {
        // With no smoother moving, the target is the current value, so nothing needs to be
        // stepped.
        for (size_t i = 0; i < v.size(); ++i)
            v[i] = smoothers[i].getTargetValue();

        updateShape (v);
    }

    const auto& s = shape;

    for (size_t n = 0; n < block.getNumSamples(); ++n)
    {
        if (gliding)
        {
            // All smoothers advance together on each sample, including those at rest, which simply
            // return their target. This holds to the end of the block even if the glide ends
            // sooner.
            for (size_t i = 0; i < v.size(); ++i)
                v[i] = smoothers[i].getNextValue();

            updateShape (v);
        }

        // A sample that is not finite enters as silence, so it cannot stay in the filter states and lines.
        const auto xL = std::isfinite (left[n]) ? left[n] : 0.0f;
        // A mono block uses the left sample for both sides, so the side signal starts as zero and
        // the rest of the chain needs no case of its own.
        const auto xR = right != nullptr && std::isfinite (right[n]) ? right[n] : (right != nullptr ? 0.0f : xL);

        // Side and centre: the side below the anchor keeps only a locked share.
        const auto side = (xL - xR) * 0.5f;
        const auto a = anchorCoefficient;
        lowSide = a * lowSide + (1.0f - a) * side;
        const auto centre = (xL + xR) * 0.5f * s.centreGain;
        // Width acts only above the anchor. Below it the side keeps 18 percent with the centre
        // lock at 0 and nothing at 1, which holds the low end in the middle.
        const auto sideOut = s.width * (side - lowSide) + lowSide * 0.18f * s.unlocked;
        const auto L = centre + sideOut;
        const auto R = centre - sideOut;

        // Diffusion: two first-order allpasses per side on one-sample states.
        const auto p = allpass[0] - s.g1 * L;
        // The state is rewritten after the output has been taken from its old value; the other
        // order would remove the one-sample delay that the allpass rests on.
        allpass[0] = L + s.g1 * p;
        const auto Q = allpass[1] - s.g2 * p;
        allpass[1] = p + s.g2 * Q;
        const auto r = allpass[2] - s.g1Right * R;
        allpass[2] = R + s.g1Right * r;
        const auto S = allpass[3] - s.g2Right * r;
        allpass[3] = r + s.g2Right * S;

        const auto e1 = lineA.popSample (0, s.taps[0]);
        const auto e2 = lineA.popSample (lineChannelB, s.taps[1]);
        const auto e3 = lineB.popSample (0, s.taps[2]);
        const auto e4 = lineB.popSample (lineChannelB, s.taps[3]);

        lineA.pushSample (0, Q + S * s.cross);
        lineA.pushSample (lineChannelB, S + Q * s.cross);
        // The other side is subtracted here, while line A adds it, so the later taps lean apart
        // where the earlier ones blend.
        lineB.pushSample (0, s.direct * Q - s.bleed * S);
        lineB.pushSample (lineChannelB, s.direct * S - s.bleed * Q);

        // Early field, image and air.
        const auto earlyL = (0.58f * e1 + 0.42f * e3) * s.earlyGain;
        const auto earlyR = (0.58f * e2 + 0.42f * e4) * s.earlyGain;
        const auto oL = (earlyL + s.imageGain * L) * s.leftGain;
        const auto oR = (earlyR + s.imageGain * R) * s.rightGain;
        // The low-passed copy is subtracted from the signal below, and what remains above the 4200
        // Hz corner is added back at up to 0.85 times its level. With air at 0 the signal stays as
        // it is.
        airLowLeft = h * airLowLeft + (1.0f - h) * oL;
        airLowRight = h * airLowRight + (1.0f - h) * oR;
        // tanh keeps the wet signal within -1 to 1 however much the gains add up, and the blocker
        // then takes out any constant offset.
        const auto yL = dcBlockers[0].process (std::tanh (0.95f * (oL + s.airLift * (oL - airLowLeft))));
        const auto yR = dcBlockers[1].process (std::tanh (0.95f * (oR + s.airLift * (oR - airLowRight))));

        // At mix 0 this is exactly the input sample, and at 1 only the processed one.
        auto outL = xL + s.mix * (yL - xL);
        auto outR = xR + s.mix * (yR - xR);

        if (right != nullptr)
        {
            left[n] = outL;
            right[n] = outR;
        }
        else
        {
            // Both sides are folded to their mean, and both variables take it so that the analysis
            // sees what is really played.
            left[n] = outL = outR = (outL + outR) * 0.5f;
        }

        analyse (outL, outR, v);
    }
}

ParallaxTelemetryFrame Parallax::describeValues (const std::array<float, kNumValues>& v) noexcept
{
    ParallaxTelemetryFrame frame;
    // Maps the values onto 0 to 1 for display: width 1.25 becomes 0.5 and an anchor of 140 Hz
    // becomes 80 / 240, about 0.33. Skew alone keeps its sign.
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
        // Each ring is asked once per window. A null frame means this window is skipped for that
        // ring, while the sums and the other ring carry on.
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

    if (++windowPosition < kWindowSize)
        return;

    if (telemetryFrame != nullptr)
    {
        const auto energy = sumMid + sumSide;
        *telemetryFrame = describeValues (v);
        // Set after describeValues, whose result replaces the whole frame. Equal channels give 1,
        // opposite ones -1. The small floor keeps silence from dividing by zero, so correlation
        // and both ratios are then 0.
        telemetryFrame->correlation = (float) juce::jlimit (-1.0, 1.0, sumLR / std::sqrt (juce::jmax (sumLL * sumRR, 1.0e-12)));
        telemetryFrame->midRatio = (float) juce::jlimit (0.0, 1.0, sumMid / juce::jmax (energy, 1.0e-12));
        telemetryFrame->sideRatio = (float) juce::jlimit (0.0, 1.0, sumSide / juce::jmax (energy, 1.0e-12));
        telemetryRing.commit();
    }

    if (scopeFrame != nullptr)
        scopeRing.commit();

    // A committed frame belongs to the reader, so the pointers are dropped before another sample
    // can be written through them.
    scopeFrame = nullptr;
    telemetryFrame = nullptr;
    windowPosition = 0;
}
} // namespace Vavavovuz
