// Factory tables of slots 18 to 34: feedback loops, filters, chaotic systems,
// quantisers and seeded scrambles. Their carried state (rings, smoothers,
// random generators) starts afresh with every build.
#include "engine/wavetable/FactoryWavetableBuilders.h"

#include "engine/wavetable/FactoryWavetableMath.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace OMBRIX::Wavetable::FactoryBuilders
{
using namespace FactoryMath;

namespace
{
// Renders each table through buildFactoryFrames, which calls a formula frame by frame with m
// rising from 0 to 1 and then finishes a copy of the result. What a formula captures by reference
// survives from one frame to the next, so those tables depend on frame order; what it declares
// inside starts again with each frame. Moving a variable across that border changes the table.
// Loops are kept bounded by tanh or clamping, and ring reads go through wrapIndex.
constexpr int frameSize = kWavetableFrameSize;
// 2π / 2048, so an angle raised by this each sample completes one sine cycle per frame.
constexpr float feedbackOscillatorStep = 0.0030679617f;

float cycle (int i) noexcept { return (float) i / (float) frameSize; }

// The remainder of a negative number is negative in C++, hence the second step: -3 in a ring of
// 256 gives -3 + 256 = 253.
int wrapIndex (int index, int size) noexcept { return ((index % size) + size) % size; }
} // namespace

void resonantFeedback (std::vector<float>& flat)
{
    // Ring and write position carry over, so each frame begins with the tail of the previous one
    // echoing in it; the first frame starts from silence.
    std::array<float, 256> ring {};
    int w = 0;

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Runs from 64 samples at m = 0 over 98 at m = 0.5 to 120 at m = 1, well inside the ring
        // of 256.
        auto delay = (int) nearest (6.0f * std::sin (pi * m) + 56.0f * m + 64.0f);
        delay = std::min (delay, 254);

        if (delay < 5)
            delay = 4;

        const auto feedback = 0.05f + 0.89f * std::pow (m, 1.2f);
        auto theta = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            // Reads the output from delay samples ago before the current slot is overwritten. At m
            // = 1 the loop gain is 1.8 * 0.94, above one, and only the tanh keeps it from growing
            // without limit. The sine's share falls to 0.15 there.
            const auto y = std::tanh (1.8f * (feedback * ring[(size_t) wrapIndex (w - delay, 256)] + (1.0f - 0.85f * m) * sinCycles (theta)));
            ring[(size_t) w] = y;
            w = (w + 1) % 256;
            theta += feedbackOscillatorStep;
            out[i] = y;
        } });
}

void phasedInterference (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Created anew for each frame, so the filters start with empty memories. All-passes leave
        // the strength of the harmonics alone and shift their phases, which reshapes the saw
        // without filtering it.
        auto first = Biquad::allPass (200.0f + 1000.0f * m, 1.2f);
        auto second = Biquad::allPass (500.0f + 1900.0f * m, 1.2f);
        auto third = Biquad::allPass (900.0f + 2700.0f * m, 1.2f);
        const auto level = 0.9f + 0.1f * std::sin (pi * m);

        for (int i = 0; i < frameSize; ++i)
            out[i] = level * third.process (second.process (first.process (blSaw (cycle (i))))); });
}

void recursiveDistortion (std::vector<float>& flat)
{
    std::vector<float> state ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
        state[(size_t) i] = sinCycles (cycle (i));

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Copying before the step makes frame 0 the pure sine and frame k the result of k steps.
        // The finishing works on the copy, so the state is never rotated or centred by it.
        std::copy (state.begin(), state.end(), out);
        recursiveDistortStep (state, 1.2f + 3.3f * std::pow (m, 1.3f), 0.5f + 3.5f * m, 0.02f + 0.05f * m); });
}

void harmonicManifold (std::vector<float>& flat)
{
    static constexpr float ratios[] = { 1.0f, 1.125f, 1.25f, 1.3333333f, 1.5f, 1.6666667f, 1.875f, 2.0f };
    // The smoother's memory spans the whole table, so a frame starts from where the last one
    // ended.
    auto y = 0.0f;

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Splits 7m into a table index and a fraction: 3.5 gives j = 3 and a ratio halfway between
        // 1.3333 and 1.5. At m = 1, j is already 7, and the min keeps its neighbour inside the
        // table.
        const auto j = (int) std::floor (7.0f * m);
        const auto r = ratios[j] + (ratios[std::min (j + 1, 7)] - ratios[j]) * (7.0f * m - (float) j);
        const auto level = 0.75f + 0.39999998f * std::pow (m, 1.3f);
        const auto smoothing = 0.88f - 0.28f * std::pow (m, 1.1f);
        float weights[24];

        for (int h = 1; h <= 24; ++h)
            weights[h - 1] = (1.0f - 0.25f * std::abs (std::sin (0.45f * (float) h))) * std::exp (-0.18f * (float) (h - 1)) * level;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto s = 0.0f;

            for (int h = 1; h <= 24; ++h)
                s += weights[h - 1] * sinCycles ((float) h * r * t);

            // A one-pole low-pass whose coefficient falls from 0.88 to 0.60, so the smoothed part
            // of the output gets duller as m rises.
            y += (s - y) * smoothing;
            out[i] = 0.6f * s + 0.4f * y;
        } });
}

void goldenChoir (std::vector<float>& flat)
{
    static constexpr float offsets[] = { 0.0f, 0.0025f, -0.0033f };
    static constexpr float firstRatios[] = { 1.0f, 1.0025f, 0.9967f };
    static constexpr float secondRatios[] = { 1.0f, 0.9975f, 1.0033f };
    // Carried between frames, unlike the filters below, which start empty in each frame.
    auto z = 0.0f;

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Rises faster than m: at m = 0.1 it is already about 0.24.
        const auto a = std::pow (m, 0.618034f);
        // Both formants move in two stretches that meet at a = 0.5. The first goes from 300 to 800
        // Hz and back to 350, the second from 800 to 1200 and on to 2500. Changing one branch
        // alone would make a jump in the middle of the table.
        const auto f1 = a < 0.5f ? 300.0f + 1000.0f * a : 800.0f - 450.0f * (2.0f * a - 1.0f);
        const auto f2 = a < 0.5f ? 800.0f + 800.0f * a : 1200.0f + 1300.0f * (2.0f * a - 1.0f);
        Biquad first[3], second[3];

        for (int j = 0; j < 3; ++j)
        {
            // The divisor is twice the filter's Q, so this stage has a Q of 0.7 and the next one
            // 1.1.
            first[j] = Biquad::bandPass (f1 * firstRatios[j], [] (float s) { return s / 1.4f; });
            second[j] = Biquad::bandPass (f2 * secondRatios[j], [] (float s) { return s / 2.2f; });
        }

        const auto vibratoDepth = 0.0015f + 0.0025f * a;
        const auto vibratoRate = twoPi * (5.8f + 0.9f * a);
        const auto smoothing = 1.0f - 0.120000005f * a;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            float voices[3];

            for (int j = 0; j < 3; ++j)
            {
                // Adding j radians to the vibrato angle keeps the three voices from swaying
                // together.
                const auto phase = t + offsets[j] + vibratoDepth * std::sin ((float) j + vibratoRate * t);
                const auto x = sinCycles (phase) + 0.35f * std::sin (2.0f * twoPi * phase);
                voices[j] = second[j].process (first[j].process (x));
            }

            // The weights add up to one: 0.45 plus twice 0.275.
            const auto s = 0.45f * voices[0] + 0.275f * (voices[1] + voices[2]);
            z += (std::tanh (1.3f * s) - z) * smoothing;
            out[i] = z;
        } });
}

void phiSupersaw (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Four voices at m = 0, and nine from about m = 0.53 on. The limit is also the size of the
        // arrays below.
        const auto n = std::min ((int) nearest (2.0f + 7.0f * std::pow (m, 0.7f)) + 2, 9);
        const auto spread = 0.0015f + 0.0165f * std::pow (m, 1.2f);
        const auto depth = 0.006f * m;
        const auto rate = twoPi * (0.08f + 0.26999998f * m);
        float sigma[9], driftPhase[9];

        for (int j = 0; j < n; ++j)
        {
            const auto magnitude = 0.2f + 0.8f * (float) j / (float) n;
            // Even voices are shifted forwards and odd ones back, further with each j: with four
            // voices 0.2, -0.4, 0.6 and -0.8 times the spread. These are fixed phase offsets; all
            // voices keep the same period.
            sigma[j] = (j % 2 == 0 ? magnitude : -magnitude) * spread;
            // Steps of 0.618 of a turn, the golden ratio's fraction, spread the drift phases
            // without two voices coinciding.
            driftPhase[j] = std::fmod (3.883222f * (float) j, twoPi);
        }

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto sum = 0.0f;

            for (int j = 0; j < n; ++j)
                sum += blSaw (std::fmod (depth * std::sin (rate * t + driftPhase[j]) + sigma[j] + t, 1.0f));

            out[i] = std::tanh (1.05f * sum / (float) n);
        } });
}

void tamedChaos (std::vector<float>& flat)
{
    std::array<float, 192> ring {};
    int w = 0;

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // From 82 samples at both ends of the table to 100 in the middle, inside the ring of 192.
        auto delay = (int) nearest (18.0f * (std::sin (pi * m) + 1.0f)) + 64;
        delay = std::min (delay, 190);

        if (delay < 9)
            delay = 8;

        // The chaotic sequence restarts from the same value in each frame, while the ring carries
        // its echoes on.
        auto e = 0.31f;
        auto theta = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            // The logistic map. A factor of 3.2 settles into two alternating values, 3.81 is
            // chaotic; below 4 the value stays between 0 and 1. It moves the feedback by at most
            // 0.09 around 0.75.
            e = e * (3.2f + 0.6099999f * m) * (1.0f - e);
            const auto y = std::tanh (1.9f * ((0.75f + 0.18f * (e - 0.5f)) * ring[(size_t) wrapIndex (w - delay, 192)]
                                              + (1.0f - 0.8f * m) * sinCycles (theta)));
            ring[(size_t) w] = y;
            w = (w + 1) % 192;
            theta += feedbackOscillatorStep;
            out[i] = y;
        } });
}

void bioMechanicalVoice (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // The centre rises from 300 to 4500 Hz and the Q from 2 to 8.
        auto filter = Biquad::bandPass (300.0f + 4200.0f * m * m, [m] (float s) { return s / (2.0f * (2.0f + 6.0f * m)); });
        const auto steps = 1.0f + 37.5f * (m - 0.6f);

        for (int i = 0; i < frameSize; ++i)
        {
            auto x = blSaw (cycle (i));

            // The step count is 1 at this threshold and 16 at m = 1, but reaches zero and below
            // for smaller m, so the division must stay behind this test. Rounding comes before the
            // filter, which then smooths the steps.
            if (m > 0.6f)
                x = nearest (x * steps) / steps;

            out[i] = std::tanh (2.0f * filter.process (x));
        } });
}

void lorenzAttractorTrace (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto h = 0.002f + 0.01f * m;
        const auto rho = 28.0f + 5.0f * m;
        constexpr float beta = 2.6666667f;
        // The small x is needed to get going: from 0, 0, 0 the equations would never move.
        auto x = 0.1f, y = 0.0f, z = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            // One Euler step: all three new values come from the old ones, so none may be assigned
            // before the last is computed. The clamps bound a step that overshoots.
            const auto nx = std::clamp (x + 10.0f * (y - x) * h, -100.0f, 100.0f);
            const auto ny = std::clamp (y + ((rho - z) * x - y) * h, -100.0f, 100.0f);
            const auto nz = std::clamp (z + (x * y - beta * z) * h, -100.0f, 100.0f);
            x = nx;
            y = ny;
            z = nz;
            out[i] = std::tanh (0.05f * x);
        } });
}

void cryogenicBuckling (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // Zero up to m = 0.75, then growing quadratically without a jump: 0.5 at 0.875 and 2 at 1.
        const auto c = m > 0.75f ? 2.0f * (4.0f * (m - 0.75f)) * (4.0f * (m - 0.75f)) : 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto s = sinCycles (cycle (i));
            // At m = 1 the crest gives about 1 - 2 = -1, so the peaks buckle through to the other
            // side while smaller values stay positive.
            out[i] = std::clamp (std::tanh ((1.0f + 7.0f * m) * s) - c * s * s * s, -1.0f, 1.0f);
        } });
}

void recursiveFoldDistort (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto passes = 1 + (int) (6.0f * m);

        for (int i = 0; i < frameSize; ++i)
        {
            auto x = sinCycles (cycle (i));

            // Once the gain passes π/2, at about m = 0.19, the sine turns back near the crests and
            // each pass adds folds. The count grows in steps from 1 to 7.
            for (int n = 0; n < passes; ++n)
                x = std::sin ((1.0f + 3.0f * m) * x);

            out[i] = x;
        } });
}

void quantumQuantizer (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        const auto q = std::pow (0.1f, m);
        const auto stride = 1 + (int) (15.0f * m * m);
        auto v = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);

            // True for sample 0, so v is set before its first output. The hold grows from 1 sample
            // to 16.
            if (i % stride == 0)
            {
                // About 13 bits at m = 0. At m = 1 the depth swings between 2.2 and 6.2 bits, four
                // times per frame. Fractions are allowed, so the number of levels need not be
                // whole.
                const auto bits = 12.0f * q + 1.0f + 4.0f * m * std::abs (std::sin (2.0f * twoPi * t));
                const auto levels = std::pow (2.0f, std::max (bits, 1.0f));
                v = nearest (blSaw (t) * levels) / levels;
            }

            out[i] = v;
        } });
}

void shepardRissetSpiral (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        float weights[8], ratios[8];
        int count = 0;

        for (int i = 0; i < 8; ++i)
        {
            // Distance in octaves from the centre partial. Over the whole table each partial
            // climbs one octave and takes the place and weight of its neighbour, so the last frame
            // nearly matches the first.
            const auto p = (float) (i - 4) + m;
            const auto w = std::exp (-p * p / 3.0f);

            if (w > 0.001f)
            {
                weights[count] = w;
                ratios[count] = std::pow (2.0f, p);
                ++count;
            }
        }

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            auto s = 0.0f;

            for (int k = 0; k < count; ++k)
                s += weights[k] * sinCycles (ratios[k] * t);

            out[i] = s;
        } });
}

void plasmaInteraction (std::vector<float>& flat)
{
    // Runs on across frames with one draw per sample, so the noise differs from frame to frame.
    Xorshift random { 999u };

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Falls from 0.8 to 0.05 and never reaches zero, as the division by it requires.
        const auto d = 0.8f - 0.75f * m * m;
        const auto smoothing = 0.4f + 0.4f * m;
        auto y = 0.0f;

        for (int i = 0; i < frameSize; ++i)
        {
            const auto t = cycle (i);
            const auto u = random.nextUniform();
            const auto c = 0.4f * std::sin (twoPi * t * (1.0f + 19.0f * m) + 2.0f * u) + 0.6f * sinCycles (t);
            const auto ratio = std::abs (c) / d;
            // Quiet parts are pushed down and loud ones raised: with d = 0.8, 0.4 becomes 0.05 and
            // 0.9 becomes 1.08. The curve jumps from d to 1.2 d at the threshold, and the smoother
            // below rounds that off.
            const auto shaped = std::abs (c) < d ? ratio * ratio * ratio * c : 1.2f * c;
            y += (shaped - y) * smoothing;
            out[i] = y;
        } });
}

void hyperCombFeedback (std::vector<float>& flat)
{
    std::vector<float> ring ((size_t) frameSize);

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        // Clearing makes each frame independent of the one before.
        std::fill (ring.begin(), ring.end(), 0.0f);
        auto delay = (int) (120.0f - 118.0f * m);

        if (delay < 3)
            delay = 2;

        const auto feedback = 0.6f + 0.39f * m;

        // Three passes over the cycle with only the last one kept, so the comb has 4096 samples to
        // build up before anything is recorded.
        for (int n = 0; n < 3 * frameSize; ++n)
        {
            const auto e = n % frameSize;
            // The saw excites only the first half of the cycle; in the second half the comb rings
            // on its own.
            const auto excitation = e <= frameSize / 2 ? 0.3f * blSaw ((float) e / (float) frameSize) : 0.0f;
            const auto y = std::tanh (feedback * ring[(size_t) wrapIndex (n - delay, frameSize)] + excitation);
            ring[(size_t) e] = y;

            if (n >= 2 * frameSize)
                out[e] = y;
        } });
}

void tchebyshevMorph (std::vector<float>& flat)
{
    buildFactoryFrames (flat, [] (int, float m, float* out)
                        {
        // The three weights add up to one for each m: at 0.25, low and middle are 0.5 each and
        // high is 0.
        const auto low = std::max (1.0f - 2.0f * m, 0.0f);
        const auto middle = std::max (1.0f - 2.0f * std::abs (m - 0.5f), 0.0f);
        const auto high = std::max (2.0f * m - 1.0f, 0.0f);

        for (int i = 0; i < frameSize; ++i)
        {
            const auto x = sinCycles (cycle (i));
            float T[9];
            T[1] = x;
            T[2] = 2.0f * x * x - 1.0f;

            // The Chebyshev recurrence, filling T[3] to T[8] from the two entries above; T[0] is
            // never set or read. For x = 0.5, T[2] is -0.5 and T[3] is -1. On a sine each T[n]
            // yields its nth harmonic.
            for (int n = 2; n < 8; ++n)
                T[n + 1] = 2.0f * x * T[n] - T[n - 1];

            out[i] = low * T[1] + middle * (0.6f * T[3] + 0.4f * T[5]) + high * 0.33f * (T[2] + T[4] + T[8]);
        } });
}

void voidTextureScramble (std::vector<float>& flat)
{
    // The source is never written again, so each frame scrambles the clean saw and nothing
    // accumulates.
    std::vector<float> source ((size_t) frameSize), pass ((size_t) frameSize);

    for (int i = 0; i < frameSize; ++i)
        source[(size_t) i] = blSaw (cycle (i));

    Xorshift random { 777u };

    buildFactoryFrames (flat, [&] (int, float m, float* out)
                        {
        const auto radius = (int) (100.0f * m);

        for (int n = 0; n < frameSize; ++n)
        {
            auto index = n;

            // Frame 0 has radius 0, stays unscrambled and draws no random numbers. Each position
            // picks its own source sample, so some samples repeat and others drop out.
            if (radius > 0)
                index += (int) ((2.0f * random.nextUniform() - 1.0f) * (float) radius);

            out[n] = source[(size_t) wrapIndex (index, frameSize)];
        }

        if (m > 0.2f)
        {
            const auto a = 0.8f * m;

            for (int p = 0; p < 3; ++p)
            {
                // The blend needs the unblended neighbour, and sample 0 needs the old last sample,
                // so it reads from a copy.
                std::copy (out, out + frameSize, pass.begin());

                for (int n = 0; n < frameSize; ++n)
                    out[n] = (1.0f - a) * pass[(size_t) n] + a * pass[(size_t) wrapIndex (n - 1, frameSize)];
            }
        } });
}
} // namespace OMBRIX::Wavetable::FactoryBuilders
