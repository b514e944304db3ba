// Phase Scatter frames: glint and harmonic terms fixed per frame, warped per sample.
#include "engine/generators/PhaseScatter.h"

#include "engine/generators/GeneratorConstants.h"
#include "engine/generators/GeneratorMath.h"
#include "engine/generators/LeafParameters.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// Renders a frame in three stages. Hashed tables, filled once per instance, supply glint places
// and harmonic jitter; each frame combines them with the morph position and the three values into
// per-glint and per-harmonic terms; the sample loop then sums the glints into a phase displacement
// and a swirl term, which bend the sines and harmonics fed to a tanh. That core is mixed with a
// layer the glints do not touch. Mean removal, the non-finite pass and the peak limit follow in
// that order, since each changes what the next one sees.
constexpr std::array<LeafParameterSpec, 3> parameterTable { {
    { 1, "Scatter", 0.0f, 1.0f, 0.3f },
    { 2, "Spread", 0.0f, 1.0f, 0.6f },
    { 3, "Mix", 0.0f, 1.0f, 0.8f },
} };

constexpr float fourPi = 12.566371f;
constexpr float sixPi = 18.849556f;
constexpr float eightPi = 25.132742f;
constexpr float tenPi = 31.415928f;
constexpr float fourteenPi = 43.9823f;
// Both limits must match the table sizes in the class, which are indexed up to k - 1 = 47 and i =
// 5.
constexpr int maxHarmonics = 48;
constexpr int maxGlints = 6;

// Gives 1 at the centre and about 0.61 one width away; the width must not be zero.
float gaussianBump (float r, float centre, float width) noexcept
{
    const auto x = (r - centre) / width;
    return std::exp (-0.5f * x * x);
}
} // namespace

PhaseScatter::PhaseScatter()
    : values (leafDefaults (parameterTable))
{
}

// The seeds are constants, so instances share the same tables and a frame depends only on morph
// position, values and length.
void PhaseScatter::fillTables() noexcept
{
    for (uint32_t n = 0; n < 48; ++n)
    {
        const auto s = 0x50685364u + 5u * n;
        jitterA[n] = 2.0f * hashUnitLowBits (s - 1u) - 1.0f;
        jitterB[n] = 2.0f * hashUnitLowBits (s) - 1.0f;
    }

    for (uint32_t n = 0; n < 6; ++n)
    {
        // Each glint uses the four seeds s - 1 to s + 2; the stride of 7 keeps neighbours from
        // sharing one.
        const auto s = 0x50686364u + 7u * n;
        glintPosition[n] = hashUnitLowBits (s - 1u);
        glintWidth[n] = 0.07f * hashUnitLowBits (s) + 0.05f;
        glintSign[n] = hashUnitLowBits (s + 1u) >= 0.5f ? 1.0f : -1.0f;
        glintPhase[n] = kTwoPi * hashUnitLowBits (s + 2u);
    }

    tablesFilled = true;
}

void PhaseScatter::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    // The Gaussian tails far from a glint fall into the denormal range, which would slow the loop.
    juce::ScopedNoDenormals noDenormals;

    if (! tablesFilled)
        fillTables();

    buffer.clear();
    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    const auto m = morphPosition;
    const auto sigma = values[0];
    const auto gamma = values[1];
    const auto mix = values[2];

    // The default spread 0.6 gives 34.4, so 34 harmonics, and 2.4, so 4 glints. setParameter does
    // not limit values, so these clamps keep the indices inside the fixed arrays.
    const auto harmonicCount = juce::jlimit (12, maxHarmonics, roundHalfEven (34.0f * gamma + 14.0f));
    const auto glintCount = juce::jlimit (2, maxGlints, roundHalfEven (4.0f * gamma) + 2);
    const auto drive = 3.9f * sigma + 1.35f + 1.3f * gamma;
    // Dividing by this later maps a tanh input of drive * 1 back to 1. With scatter and spread in
    // 0..1 the drive is at least 1.35, so the divisor stays well above zero.
    const auto driveNorm = std::tanh (drive);
    const auto g1 = 0.35f * std::sin (0.6911504f * m);
    const auto g2 = 0.06f * std::sin (1.0681416f * m);

    // Per-glint terms fixed for the frame.
    float centre[maxGlints], glintW[maxGlints], swirlW[maxGlints], glintAmp[maxGlints], glintPh[maxGlints];
    float swirlPhase1[maxGlints], swirlPhase2[maxGlints];
    for (int i = 0; i < glintCount; ++i)
    {
        const auto fi = (float) i;
        const auto c3 = glintPhase[(size_t) i];
        centre[i] = frac (0.055f * gamma * std::sin (kTwoPi * 0.09f * (fi + 1.0f) * m + c3) + glintPosition[(size_t) i]);
        // The floors keep the divisions in the sample loop from blowing up: spread 0 and table
        // width 0.05 give 0.023, raised to 0.025.
        glintW[i] = std::max ((0.6f * gamma + 0.46f) * glintWidth[(size_t) i], 0.025f);
        swirlW[i] = std::max ((0.5f * gamma + 0.38f) * glintWidth[(size_t) i], 0.02f);
        // The morph factor swings between 0.48 and 1.16, so it never flips the sign taken from the
        // table.
        glintAmp[i] = (0.34f * std::sin (kTwoPi * (0.03f * fi + 0.15f) * m + c3) + 0.82f) * (0.24f * sigma + 0.05f) * glintSign[(size_t) i];
        glintPh[i] = kTwoPi * (0.04f * fi + 0.19f) * m + c3;
        swirlPhase1[i] = kTwoPi * (0.05f * fi + 0.27f) * m + c3;
        swirlPhase2[i] = kTwoPi * (0.03f * fi + 0.18f) * m;
    }

    // Per-harmonic terms fixed for the frame.
    float harmonicLevel[maxHarmonics + 1], harmonicReach[maxHarmonics + 1], harmonicWeight[maxHarmonics + 1];
    // Starts at 2 because the fundamental comes from H below; entries 0 and 1 of these arrays stay
    // unset and must not be read.
    for (int k = 2; k <= harmonicCount; ++k)
    {
        const auto fk = (float) k;
        const auto r = (fk - 1.0f) / (float) std::max (harmonicCount - 1, 1);
        const auto G1 = gaussianBump (r, 0.18f * gamma + 0.28f, std::max (0.16f - 0.04f * gamma, 0.07f));
        const auto G2 = gaussianBump (r, 0.13999999f * gamma + 0.68f, std::max (0.11f - 0.030000001f * gamma, 0.05f));
        const auto G3 = gaussianBump (r, 0.080000006f * gamma + 0.12f, 0.08f - 0.02f * gamma);
        // The roll-off exponent runs from 1.5 at spread 0 to 0.72 at spread 1, so more spread
        // brightens the frame. G1 and G2 lift two regions of the series, while G3 cuts one by up
        // to 22 percent.
        harmonicLevel[k] = std::pow (fk, -(1.5f - 0.78f * gamma)) * ((k % 2) == 0 ? 0.1f * gamma + 0.9f : 0.14f * sigma + 1.08f)
                           * (1.0f + 0.55f * G1 + 0.7f * G2) * (1.0f - 0.22f * G3);

        // Low harmonics follow the glints less, which keeps the bottom of the spectrum steadier.
        const auto reachScale = k <= 2 ? 0.55f : (k <= 4 ? 0.75f : (k <= 8 ? 0.92f : 1.0f));
        const auto Z = Math::clampUnitSaturating (std::pow (r, 1.55f - 0.84999996f * gamma) * reachScale);
        harmonicReach[k] = Z;
        harmonicWeight[k] = juce::jlimit (0.18f, 1.55f, 0.9f * Z + 0.4f + 0.18f * sigma * jitterA[(size_t) k - 1] + 0.12f * gamma * jitterB[(size_t) k - 1]);
    }

    const auto harmonicGain = 0.24f * gamma + 0.16f + 0.08f * sigma;
    const auto coreGain = mix * (0.1f * gamma + 0.4f + 0.04f * sigma);
    auto* out = buffer.getWritePointer (0);

    for (int j = 0; j < n; ++j)
    {
        const auto a = (float) j / (float) n;
        // Rounding near a = 1 could make the sine slightly negative, and pow with a fractional
        // exponent would then give NaN.
        const auto sinPiA = std::max (std::sin (kPi * a), 0.0f);

        float glintSum = 0.0f;
        float swirlSum = 0.0f;
        for (int i = 0; i < glintCount; ++i)
        {
            auto x = a - centre[i];
            // Takes the shorter way round the frame: a = 0.05 and centre 0.95 give -0.9, which
            // becomes 0.1, so a glint near the end also reaches the start.
            x -= std::floor (x + 0.5f);

            const auto xg = x / glintW[i];
            glintSum += glintAmp[i] * std::exp (-xg * xg) * (0.78f * std::sin (glintPh[i] + 3.926991f * xg) + 0.34f * xg);

            const auto xs = x / swirlW[i];
            const auto g = std::exp (-xs * xs);
            const auto c3 = glintPhase[(size_t) i];
            swirlSum += glintSign[(size_t) i]
                        * (0.85f * (1.0f - 2.0f * xs * xs) * g * std::sin (swirlPhase1[i] + kTwoPi * (3.8f * gamma + 3.2f) * a)
                           + 0.32f * g * xs * std::sin (swirlPhase2[i] + kTwoPi * (2.0f * gamma + 6.0f) * a - c3));
        }

        // The sine window pulls displacement and swirl to zero at the frame ends, where the
        // swirl's non-integer cycle counts would otherwise not meet. The limit holds the
        // displacement to a third of a frame.
        const auto o = juce::jlimit (-0.33f, 0.33f, glintSum * std::pow (sinPiA, 1.35f));
        const auto t = swirlSum * std::pow (sinPiA, 1.15f);

        const auto q = frac (a + o);
        const auto theta = kTwoPi * q;
        const auto v = frac (a + 0.018f * std::sin (kTwoPi * a + g1));
        const auto layer = 0.24f * std::sin (fourPi * v + 0.12f) + 0.82f * std::sin (kTwoPi * v) + 0.15f * std::sin (sixPi * v + g2)
                           + 0.09f * std::sin (tenPi * v + 0.1f) - 0.05f * std::sin (eightPi * v);

        const auto sinTheta = std::sin (theta);
        const auto H = std::sin (theta + 0.62f * sigma * std::sin (kTwoPi * (0.7f * gamma + 2.1f) * q + 0.75f * t));
        const auto I = std::sin (0.4f * o + fourPi * q + 0.24f * t);
        const auto J = std::sin (0.28f * sinTheta + sixPi * q);
        const auto K = std::sin (tenPi * q + 0.18f * t);
        const auto Lq = std::sin (0.15f * o + fourteenPi * q);
        const auto M = std::sin (kTwoPi * (5.0f * gamma + 6.0f) * q + 1.65f * t);
        // A ramp over q that jumps where q wraps; the cosine factor is 0.45 there and 1.55
        // mid-frame, which makes the jump smaller.
        const auto bend = (1.0f - 0.55f * std::cos (theta)) * (2.0f * q - 1.0f) * (0.22f * gamma + 0.18f);

        float S = 0.0f;
        for (int k = 2; k <= harmonicCount; ++k)
        {
            const auto Z = harmonicReach[k];
            // q already contains o, so the extra 0.58 * Z * o pushes high-reach harmonics further
            // than the rest.
            S += std::sin (kTwoPi * (float) k * (0.58f * Z * o + q) + 0.32f * Z * t + 0.14f * jitterB[(size_t) k - 1])
                 * harmonicWeight[k] * harmonicLevel[k];
        }

        const auto core = std::tanh (drive * (M * (0.26f * sigma + 0.18f) + 0.88f * H + 0.44f * I + 0.26f * J + 0.18f * K + 0.12f * Lq + bend + (0.34f * sigma + 0.22f) * t + S * harmonicGain));

        out[j] = coreGain * (0.84f * core / driveNorm + 0.1f * sinTheta + 0.06f * std::sin (fourPi * q + 0.1f))
                 + (1.0f - mix) * 0.54f * layer;
    }

    float sum = 0.0f;
    for (int j = 0; j < n; ++j)
        sum += out[j];

    const auto mean = sum / (float) n;
    // A NaN mean fails this comparison, so one bad sample does not spread to the others.
    if (std::abs (mean) > 0.000001f)
        for (int j = 0; j < n; ++j)
            out[j] -= mean;

    zeroNonFinite (out, n);

    const auto peak = buffer.getMagnitude (0, 0, n);
    // Only turns down: a peak of 1.2 gets gain 0.8, while quieter frames keep their level.
    if (peak > 0.96f)
        buffer.applyGain (0, 0, n, 0.96f / peak);
}

juce::String PhaseScatter::getName() const
{
    return "Phase Scatter";
}

void PhaseScatter::mutate (float amount)
{
    juce::Random random;
    const auto r1 = random.nextFloat();
    const auto r2 = random.nextFloat();
    const auto r3 = random.nextFloat();

    // At amount 1 the largest steps are 0.09, 0.07 and 0.06; results are held to 0..1, unlike
    // values set by id.
    values[0] = juce::jlimit (0.0f, 1.0f, values[0] + (r1 - 0.5f) * 0.18f * amount);
    values[1] = juce::jlimit (0.0f, 1.0f, values[1] + (r2 - 0.5f) * 0.14f * amount);
    values[2] = juce::jlimit (0.0f, 1.0f, values[2] + (r3 - 0.5f) * 0.12f * amount);
}

std::vector<ParamInfo> PhaseScatter::getParameters() const
{
    return describeLeafParameters (parameterTable);
}

void PhaseScatter::setParameter (int id, float value)
{
    // Ids start at 1 and storage at 0. The table rows must stay in enum order, because defaults
    // and snapshots pair row i with values[i].
    if (id >= scatterId && id <= mixId)
        values[(size_t) (id - scatterId)] = value;
}

float PhaseScatter::getParameter (int id) const
{
    return id >= scatterId && id <= mixId ? values[(size_t) (id - scatterId)] : 0.0f;
}

std::vector<ParameterSnapshot> PhaseScatter::getParameterSnapshots() const
{
    return leafSnapshots (parameterTable, values);
}
} // namespace OMBRIX::Generators
