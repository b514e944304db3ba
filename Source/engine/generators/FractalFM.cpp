// Fractal FM frames: per-stage terms are fixed per frame; the chain runs per sample.
#include "engine/generators/FractalFM.h"

#include "engine/generators/FrameConditioning.h"
#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// The row order must match the value list in getParameterSnapshots, and the ids must match
// ParameterId. The limits are repeated in mutate and the defaults in the member initialisers, so
// change them together.
constexpr std::array<LeafParameterSpec, 6> parameterTable { {
    { 1, "Ratio", 0.1f, 10.0f, 2.0f },
    { 2, "Index", 0.0f, 16.0f, 2.0f },
    { 3, "Feedback", 0.0f, 1.0f, 0.0f },
    { 4, "Recursion Depth", 1.0f, 8.0f, 3.0f },
    { 5, "Instability", 0.0f, 1.0f, 0.0f },
    { 6, "Level", 0.0f, 2.0f, 0.9f },
} };

/** One ratio set: stage ratios, echo offsets, tail cycles and cluster bases. */
struct RatioSet
{
    float stageRatios[8];
    float echoOffset1;
    float echoOffset2;
    float tailCycles;
    float clusterBase1;
    float clusterBase2;
};

// Every entry is a whole number, which makes each partial close exactly at the end of the frame; a
// fractional entry would leave a step there.
constexpr RatioSet ratioSets[6] = {
    { { 1, 2, 3, 4, 6, 8, 12, 16 }, 2, 5, 3, 5, 9 },
    { { 1, 2, 4, 7, 8, 12, 16, 24 }, 3, 7, 4, 7, 12 },
    { { 1, 3, 5, 7, 9, 12, 15, 21 }, 4, 9, 5, 9, 15 },
    { { 1, 2, 4, 8, 16, 3, 6, 12 }, 5, 6, 6, 11, 16 },
    { { 1, 2, 3, 6, 5, 10, 9, 18 }, 3, 10, 7, 13, 18 },
    { { 1, 2, 3, 5, 8, 13, 16, 24 }, 5, 13, 8, 8, 21 },
};

constexpr float fourPi = 12.566371f;
} // namespace

FractalFM::FractalFM() = default;

// The tables come from a hash of fixed seeds, so every instance gets the same phases and offsets.
// p0 and p1 hold phases from 0 up to 2 pi, the others values from -1 up to 1.
void FractalFM::fillTables() noexcept
{
    for (uint32_t n = 0; n < 8; ++n)
    {
        // Each stage uses the five seeds s - 1 to s + 3; the spacing of 11 keeps the stages from
        // sharing any.
        const auto s = 0x46464D32u + 11u * n;
        p0[n] = kTwoPi * hashUnitLowBits (s - 1u);
        p1[n] = kTwoPi * hashUnitLowBits (s);
        r0[n] = 2.0f * hashUnitLowBits (s + 1u) - 1.0f;
        r1[n] = 2.0f * hashUnitLowBits (s + 2u) - 1.0f;
        r2[n] = 2.0f * hashUnitLowBits (s + 3u) - 1.0f;
    }

    tablesFilled = true;
}

void FractalFM::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    if (! tablesFilled)
        fillTables();

    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    buffer.clear (0, 0, n);
    const auto m = morphPosition;
    const auto D = juce::jlimit (1, 8, depth);
    // Ratio is spread over 0..6: the whole part picks the set and the rest shades some weights and
    // phases. The default 2.0 gives 1.9 / 9.9 * 6 = 1.15, so set 1 with fraction 0.15. At 10.0 rho
    // is 6, which the limit on r turns into set 5 with fraction 0.
    const auto rho = Math::clampUnitSaturating ((ratio - 0.1f) / 9.9f) * 6.0f;
    const auto r = juce::jlimit (0, 5, (int) std::floor (rho));
    const auto fraction = Math::clampUnitSaturating (rho - std::floor (rho));
    const auto& set = ratioSets[r];

    const auto I = index * (1.0f + 0.3f * m);
    const auto f = Math::clampUnitSaturating (index / 16.0f);
    const auto l = Math::clampUnitSaturating ((float) (D - 1) / 7.0f);
    // A higher index weakens the carrier's self-modulation: with feedback 1, beta is 0.62 at index
    // 0 and 0.52 at I = 2.
    const auto beta = 0.62f * feedback / (1.0f + 0.1f * I);
    const auto wc = 0.72f - 0.08f * f + 0.04f * (1.0f - l);
    const auto we = 0.12f + 0.12f * f + 0.1f * l + 0.06f * fraction + 0.04f * instability;
    const auto wd = 0.03f + 0.09f * feedback + 0.06f * instability + 0.04f * l;

    // Per-stage terms that do not depend on the sample position.
    float stageJitter[8], stageWobble[8], stageDepth[8], echoWeight[8];
    for (int s = 0; s < D; ++s)
    {
        const auto a = set.stageRatios[s];
        // Morph enters these sines as whole turns, so positions 0 and 1 give the same jitter and
        // wobble. With instability 0 the jitter is 0 and the wobble 1.
        stageJitter[s] = instability * (0.045f * std::sin (kTwoPi * m + p0[(size_t) s]) + 0.02f * std::sin (fourPi * m + p1[(size_t) s]));
        stageWobble[s] = 1.0f + instability * (0.06f * r0[(size_t) s] * std::sin (fourPi * m + p1[(size_t) s]) + 0.1f * r2[(size_t) s] * std::sin (kTwoPi * m + p0[(size_t) s]));
        // Deeper stages and higher ratios get less depth, which holds back the bandwidth. With I =
        // 2, stage 2 at ratio 4 starts from 0.36 * 2 / (1 + 0.32 * 2 * 3) = 0.25, before the
        // hashed factor of 0.88 to 1.12 and the wobble.
        stageDepth[s] = std::pow (0.6f, (float) s) * I / (1.0f + 0.32f * I * std::max (a - 1.0f, 0.0f))
                        * (0.88f + 0.24000001f * 0.5f * (r0[(size_t) s] + 1.0f)) * stageWobble[s];

        // The max keeps the division valid at depth 1, where there is only stage 0, whose echo
        // weight is not read.
        auto o = (0.9f + 0.18f * std::abs (r1[(size_t) s])) * std::pow ((float) s / (float) std::max (D - 1, 1), 1.35f - 0.5f * feedback);
        if (s == 1)
            o *= 0.45f;
        else if (s == 2 || s == 3)
            o *= 0.82f;
        echoWeight[s] = juce::jlimit (0.8f, 1.2f, stageWobble[s]) * o;
    }

    // Cluster terms.
    const auto e = std::min (D, 8);
    // These cycle counts stay whole too. At depth 3 with set 1, h is 7 + 1 = 8 and clusterHigh is
    // 1 + 12 = 13.
    const auto g = e - 1;
    const auto h = set.clusterBase1 + (float) std::min (e / 3, 2);
    const auto t = Math::clampUnitSaturating ((float) g / 7.0f);
    const auto clusterLevel = 0.2f * t + 0.7f;
    const auto clusterHigh = (float) std::min (e / 2, 3) + set.clusterBase2;
    auto* out = buffer.getWritePointer (0);

    for (int j = 0; j < n; ++j)
    {
        const auto v = (float) j / (float) n;
        float w = 0.0f;
        float echoSum = 0.0f;

        // The loop runs from the deepest stage to stage 0 because w carries each stage's output
        // into the phase of the next one. After it, w is what modulates the carrier.
        for (int s = D - 1; s >= 0; --s)
        {
            const auto a = set.stageRatios[s];
            const auto b = stageJitter[s];
            const auto theta = kTwoPi * a * v + b + w;

            if (s != 0)
            {
                echoSum += echoWeight[s]
                           * (0.31f * std::sin (kTwoPi * v * (a + (float) (s & 1) + set.echoOffset1) + 0.38f * w + b + 0.6f * p0[(size_t) s])
                              + 0.52f * std::sin (0.45f * kPi * r1[(size_t) s] + theta)
                              + 0.17f * std::sin (kTwoPi * v * (a + (float) ((r + s) % 3) + set.echoOffset2) + 0.21f * w + 0.75f * p1[(size_t) s]));
            }

            // This must follow the echo sum, which still needs the w that came in from the stage
            // below.
            w = std::sin (theta) * stageDepth[s];
        }

        const auto theta = kTwoPi * v + w;
        // Self-modulation is nested twice within the sample instead of fed back from the previous
        // one, so no state crosses the frame edge and the period stays exact.
        const auto carrier = std::sin (theta + beta * std::sin (theta + beta * std::sin (theta)));

        const auto cluster = clusterLevel
                             * (0.58f * (0.35f * std::sin (kPi * m + p0[(size_t) r] + kTwoPi * (h + (float) (r % 3) + 2.0f) * v) + 0.65f)
                                    * std::sin ((1.0f + 0.2f * fraction) * kTwoPi * m + p0[(size_t) g] + kTwoPi * h * v)
                                + 0.42f * std::sin ((2.0f - 0.2f * fraction) * kTwoPi * m + p1[(size_t) ((r + g) % 8)] + kTwoPi * clusterHigh * v));
        const auto tail = std::sin (kTwoPi * set.tailCycles * v + 0.35f * w + p1[(size_t) r]);

        out[j] = (wc * carrier + we * echoSum + cluster * (0.62f + 0.38f * tail) * wd) * level;
    }

    removeMean (out, n);

    // A non-finite sample has already spread to the whole frame through the mean, so such a frame
    // ends up as silence.
    zeroNonFinite (out, n);

    // The level is only ever lowered: a frame peaking at 0.5 keeps its level, one at 1.1 is scaled
    // by 0.8.
    const auto peak = buffer.getMagnitude (0, 0, n);
    if (peak > 0.88f)
        buffer.applyGain (0.88f / peak);
}

juce::String FractalFM::getName() const
{
    return "Fractal FM";
}

void FractalFM::mutate (float amount)
{
    juce::Random random;
    const auto u1 = random.nextFloat();
    const auto u2 = random.nextFloat();
    const auto u3 = random.nextFloat();
    const auto u4 = random.nextFloat();
    const auto u5 = random.nextFloat();
    const auto u6 = random.nextFloat();

    ratio = juce::jlimit (0.1f, 10.0f, ratio + (u1 - 0.5f) * 0.8f * amount);
    index = juce::jlimit (0.0f, 16.0f, index + (u2 - 0.5f) * 2.2f * amount);
    feedback = juce::jlimit (0.0f, 1.0f, feedback + (u3 - 0.5f) * 0.22f * amount);
    instability = juce::jlimit (0.0f, 1.0f, instability + (u4 - 0.5f) * 0.2f * amount);
    level = juce::jlimit (0.0f, 2.0f, level + (u5 - 0.5f) * 0.18f * amount);
    // The depth step is rounded with ties to even, so at an amount of 0.5 or less it is always 0;
    // at 1.0 about half the draws move the depth by one stage.
    depth = juce::jlimit (1, 8, depth + roundHalfEven ((u6 - 0.5f) * 2.0f * amount));
}

std::vector<ParamInfo> FractalFM::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

// Values are stored as given, except that the depth is rounded and limited here: 2.5 becomes 3 and
// a NaN becomes 1.
void FractalFM::setParameter (int id, float value)
{
    switch (id)
    {
        case ratioId: ratio = value; break;
        case indexId: index = value; break;
        case feedbackId: feedback = value; break;
        case recursionDepthId: depth = roundClamped (value, 1, 8); break;
        case instabilityId: instability = value; break;
        case levelId: level = value; break;
        default: break;
    }
}

float FractalFM::getParameter (int id) const
{
    switch (id)
    {
        case ratioId: return ratio;
        case indexId: return index;
        case feedbackId: return feedback;
        case recursionDepthId: return (float) depth;
        case instabilityId: return instability;
        case levelId: return level;
        default: return 0.0f;
    }
}

std::vector<ParameterSnapshot> FractalFM::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, { ratio, index, feedback, (float) depth, instability, level });
}
} // namespace OMBRIX::Generators
