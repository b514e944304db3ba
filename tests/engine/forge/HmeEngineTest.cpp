// The Harmonic Manifold engine: its random table's key and generator, the
// partial model (density rounding, the fractional last partial, the two
// normalisation modes), and a voice's render: its level, the partials it
// keeps below 0.45 of the sample rate with the linear fade above 0.35 (the
// ramps and rotations a control update sets, to the bit), the
// 32-sample fade of partials a lower density drops, per-voice layouts, and
// the partial kernel's two forms against the sample-by-sample sums, and long
// calls, which run the kernel on through unchanged intervals, against short ones.
#include "engine/forge/HmeEngine.h"

#include "engine/forge/HmePartialRun.h"
#include "engine/forge/RdnaHashes.h"
#include "platform/SimdKernels.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace hmep
{
namespace
{
using obdna::RdnaControlValues;

enum
{
    density = 0,
    spreadBase = 3,
    clusterBase = 6,
    body = 8,
    oddEven = 10,
    normMode = 12,
    position = 13,
    seed = 14
};

RdnaControlValues defaults (const HmeEngine& engine)
{
    RdnaControlValues v;
    v.count = (int) engine.descriptor().controls.size();

    for (int i = 0; i < v.count; ++i)
        v.values[(size_t) i] = engine.descriptor().controls[(size_t) i].defaultValue;

    return v;
}

double energy (const HmePartials& p)
{
    auto e = 0.0;
    for (int k = 0; k < p.count; ++k)
        e += 0.5 * (double) p.amplitude[(size_t) k] * p.amplitude[(size_t) k];
    return e;
}

struct Voice
{
    obdna::RdnaVoiceArena arena;
    HmeVoiceState& state() { return *static_cast<HmeVoiceState*> (arena.data()); }
};

/** Renders n samples of one voice at a constant frequency in chunks of 64. */
std::vector<float> render (HmeEngine& engine, Voice& voice, const RdnaControlValues& values, float frequency, int n,
                           double rate = 48000.0, bool voiceControls = false)
{
    std::vector<float> freq (64, frequency), out ((size_t) n);
    obdna::RdnaRenderContext context;
    context.frequency = freq.data();
    context.sampleRate = rate;
    context.controls = &values;
    context.voiceControls = voiceControls;

    for (int done = 0; done < n; done += 64)
    {
        engine.setControls (values, rate, 64);
        engine.renderVoice (context, voice.arena.data(), out.data() + done, juce::jmin (64, n - done));
    }

    return out;
}

double rms (const std::vector<float>& x, size_t from)
{
    auto sum = 0.0;
    for (auto i = from; i < x.size(); ++i)
        sum += (double) x[i] * x[i];
    return std::sqrt (sum / (double) (x.size() - from));
}

TEST (HmeEngineTest, TheRandomTableComesFromTheHashedSeed)
{
    EXPECT_EQ (hmeTableKey (0), 0x050C0B1Cu);
    EXPECT_EQ (hmeTableKey (1), 0x9E3779B9u ^ 0x050C0B1Cu);

    // The first partial, by the 48-bit generator from key 0x050C0B1C, written out here.
    const std::uint64_t mask = (std::uint64_t (1) << 48) - 1;
    auto state = (std::uint64_t) 0x050C0B1Cu;
    const auto step = [&]
    { state = (state * 0x5DEECE66Dull + 0xBull) & mask; };
    step();
    const auto sign = (state >> 46) & 1u ? 1.0f : -1.0f;
    step();
    const auto gain = 1.0f + 0.02f * (2.0f * (float) ((double) ((state >> 16) & 0xffffffffu) / 4294967296.0) - 1.0f);

    HmePartialTable table;
    seedPartialTable (table, 0);
    EXPECT_TRUE (table.valid);
    EXPECT_EQ (table.key, 0x050C0B1Cu);
    EXPECT_EQ (table.sign[0], sign);
    EXPECT_FLOAT_EQ (table.gain[0], gain);

    for (int k = 0; k < kHmeMaxPartials; ++k)
    {
        EXPECT_TRUE (table.sign[(size_t) k] == 1.0f || table.sign[(size_t) k] == -1.0f);
        EXPECT_GE (table.gain[(size_t) k], 0.98f);
        EXPECT_LE (table.gain[(size_t) k], 1.02f);
        EXPECT_GE (table.phase[(size_t) k], 0.0f);
        EXPECT_LT (table.phase[(size_t) k], 6.2832f);
    }

    // The engine rebuilds its table when the seed control changes.
    HmeEngine engine;
    auto v = defaults (engine);
    v.values[seed] = 7.0f;
    engine.setControls (v, 48000.0, 64);
    EXPECT_EQ (engine.getPartialTable().key, hmeTableKey (7));
}

TEST (HmeEngineTest, DensityRoundsUpWithAFractionalLastPartial)
{
    HmeEngine engine;
    auto v = defaults (engine);
    v.values[spreadBase] = 0.0f; // pure harmonic ratios
    v.values[(size_t) 4] = 0.0f;
    v.values[clusterBase] = 0.0f;
    v.values[(size_t) 7] = 0.0f;
    v.values[oddEven] = 0.0f; // odd and even weighted alike

    v.values[density] = 8.5f;
    const auto fractional = generatePartials (v, 0.0f, engine.getPartialTable());
    v.values[density] = 9.0f;
    const auto whole = generatePartials (v, 0.0f, engine.getPartialTable());

    ASSERT_EQ (fractional.count, 9);
    EXPECT_EQ (whole.count, 9);
    EXPECT_FLOAT_EQ (fractional.ratio[0], 1.0f);
    EXPECT_NEAR (fractional.ratio[8], 9.0f, 1.0e-4f);

    for (int k = 0; k < 8; ++k)
        EXPECT_FLOAT_EQ (fractional.amplitude[(size_t) k], whole.amplitude[(size_t) k]) << k;

    EXPECT_NEAR (fractional.amplitude[8], 0.5f * whole.amplitude[8], 1.0e-7f);
}

TEST (HmeEngineTest, FlatKeepsTheLevelWhilePreserveDecayFallsWithPosition)
{
    HmeEngine engine;
    const auto& table = engine.getPartialTable();
    auto v = defaults (engine);

    for (const auto x : { 0.0f, 0.4f, 0.9f })
    {
        v.values[position] = x;
        v.values[normMode] = 0.0f;
        EXPECT_NEAR (energy (buildPartials (v, 0.2f, table)), 0.04, 1.0e-5) << "Flat at " << x;
    }

    v.values[normMode] = 1.0f;
    v.values[position] = 0.0f;
    const auto atStart = energy (buildPartials (v, 0.2f, table));
    v.values[position] = 0.9f;
    const auto late = energy (buildPartials (v, 0.2f, table));
    EXPECT_NEAR (atStart, 0.04, 1.0e-5);
    EXPECT_LT (late, 0.2 * atStart) << "the position envelope lowers the level";

    // A layout without energy is silenced, not amplified.
    v.values[body] = 1.0e6f;   // nothing above the fundamental
    v.values[oddEven] = -1.0f; // and no odd partials
    const auto silent = buildPartials (v, 0.2f, table);
    for (int k = 0; k < silent.count; ++k)
        EXPECT_EQ (silent.amplitude[(size_t) k], 0.0f);
}

TEST (HmeEngineTest, AVoiceRendersTheLayoutAtItsLevelWithoutAllocating)
{
    HmeEngine engine;
    const auto v = defaults (engine);
    Voice voice;
    voice.arena.clear();
    engine.initVoice (voice.arena.data(), {});

    std::vector<float> freq (64, 110.0f), chunk (64);
    obdna::RdnaRenderContext context;
    context.frequency = freq.data();
    context.controls = &v;
    {
        const OMBRIX::Testing::ScopedAllocationCounter allocations;

        for (int i = 0; i < 16; ++i)
        {
            engine.setControls (v, 48000.0, 64);
            engine.renderVoice (context, voice.arena.data(), chunk.data(), 64);
        }

        EXPECT_EQ (allocations.count(), 0);
    }

    const auto out = render (engine, voice, v, 110.0f, 48000);

    for (const auto x : out)
        ASSERT_TRUE (std::isfinite (x));

    // Energy 0.04 is an RMS of 0.2 (the partials' phases are independent).
    EXPECT_NEAR (rms (out, 4800), 0.2, 0.03);
    EXPECT_EQ ((int) voice.state().activePartials, 32);
}

TEST (HmeEngineTest, PartialsStopBelowNyquistWithALinearFade)
{
    HmeEngine engine;
    auto v = defaults (engine);
    v.values[density] = 64.0f;
    v.values[spreadBase] = 0.0f;
    v.values[(size_t) 4] = 0.0f;
    v.values[clusterBase] = 0.0f;
    v.values[(size_t) 7] = 0.0f;
    v.values[(size_t) 2] = 0.0f; // no curvature motion: ratio i at position 0
    engine.setControls (v, 48000.0, 64);

    Voice voice;
    voice.arena.clear();
    engine.initVoice (voice.arena.data(), {});
    render (engine, voice, v, 2000.0f, 256);

    const auto& shared = engine.getSharedPartials();
    const auto& s = voice.state();

    // After a control update the targets are reached 32 samples later: compare at a boundary.
    for (int k = 0; k < 12; ++k)
    {
        const auto f = 2000.0f * (float) (k + 1);
        auto expected = f < 21600.0f ? shared.amplitude[(size_t) k] : 0.0f;

        if (f > 16800.0f && f < 21600.0f)
            expected *= 1.0f - (f - 16800.0f) / (21600.0f - 16800.0f);

        EXPECT_NEAR (s.amplitude[(size_t) k], expected, 1.0e-6f) << "partial " << k + 1 << " at " << f << " Hz";
    }

    EXPECT_GT (s.amplitude[9], 0.0f) << "20 kHz is kept, attenuated";
    EXPECT_EQ (s.amplitude[10], 0.0f) << "22 kHz is above 0.45 of the rate";
}

TEST (HmeEngineTest, AControlUpdateSetsEachPartialsRampAndRotationToTheBit)
{
    // Partials below the knee, in the fade and above 0.45 of the rate, at
    // a first pitch and then moved ones (at 1750 Hz the knee falls inside a
    // group of four partials): each partial's ramp towards its target and its
    // rotation must be exactly what the formulas give.
    HmeEngine engine;
    auto v = defaults (engine);
    v.values[density] = 61.0f; // not a whole number of groups of four
    engine.setControls (v, 48000.0, kHmeControlInterval);
    const auto& shared = engine.getSharedPartials();
    const auto fs = 48000.0f, high = 0.45f * fs, knee = 0.35f * fs;

    Voice voice;
    voice.arena.clear();
    engine.initVoice (voice.arena.data(), {});
    std::vector<float> out ((size_t) kHmeControlInterval);

    for (const auto f0 : { 1900.0f, 2011.5f, 1750.0f })
    {
        std::vector<float> freq ((size_t) kHmeControlInterval, f0);
        obdna::RdnaRenderContext context;
        context.frequency = freq.data();
        context.controls = &v;
        const auto before = voice.state();
        engine.renderVoice (context, voice.arena.data(), out.data(), 1);
        const auto& s = voice.state();

        for (size_t k = 0; k < (size_t) shared.count; ++k)
        {
            const auto f = f0 * shared.ratio[k];
            const auto inBand = f > 0.0f && f < high;
            const auto target = inBand ? shared.amplitude[k] * (f > knee ? 1.0f - (f - knee) / (high - knee) : 1.0f) : 0.0f;
            ASSERT_EQ (s.amplitudeStep[k], (target - before.amplitude[k]) * (1.0f / (float) kHmeControlInterval)) << f0 << " Hz, partial " << k;

            const auto increment = 6.283185307179586f * f / fs;
            ASSERT_EQ (s.rotCos[k], inBand ? std::cos (increment) : before.rotCos[k]) << f0 << " Hz, partial " << k;
            ASSERT_EQ (s.rotSin[k], inBand ? std::sin (increment) : before.rotSin[k]) << f0 << " Hz, partial " << k;
        }

        engine.renderVoice (context, voice.arena.data(), out.data(), kHmeControlInterval - 1);
    }
}

TEST (HmeEngineTest, DroppedPartialsFadeOverThirtyTwoSamplesThenStop)
{
    HmeEngine engine;
    auto v = defaults (engine);
    Voice voice;
    voice.arena.clear();
    engine.initVoice (voice.arena.data(), {});
    render (engine, voice, v, 110.0f, 512);
    ASSERT_EQ ((int) voice.state().activePartials, 32);
    const auto before = voice.state().amplitude[20];
    ASSERT_GT (before, 0.0f);

    v.values[density] = 8.0f;
    render (engine, voice, v, 110.0f, 16);
    EXPECT_EQ ((int) voice.state().activePartials, 32) << "still sounding while they fade";
    EXPECT_NEAR (voice.state().amplitude[20], before * 0.5f, before * 1.0e-4f);

    render (engine, voice, v, 110.0f, 48);
    EXPECT_EQ (voice.state().amplitude[20], 0.0f);
    EXPECT_EQ ((int) voice.state().activePartials, 8) << "faded partials are no longer processed";
}

TEST (HmeEngineTest, AVoiceWithItsOwnControlsUsesItsOwnLayout)
{
    HmeEngine engine;
    const auto shared = defaults (engine);
    auto own = shared;
    own.values[density] = 12.0f;

    Voice voice;
    voice.arena.clear();
    engine.initVoice (voice.arena.data(), {});
    std::vector<float> freq (64, 220.0f), out (64);
    obdna::RdnaRenderContext context;
    context.frequency = freq.data();
    context.controls = &own;
    context.voiceControls = true;
    engine.setControls (shared, 48000.0, 64);
    engine.renderVoice (context, voice.arena.data(), out.data(), 64);

    const auto h = obdna::hashControlValues (own);
    EXPECT_EQ (voice.state().layoutValid, 1.0f);
    EXPECT_EQ (voice.state().layoutCount, 12);
    EXPECT_EQ (voice.state().layoutHash[0], (std::uint32_t) h);
    EXPECT_EQ (voice.state().layoutHash[1], (std::uint32_t) (h >> 32));
    EXPECT_EQ ((int) voice.state().activePartials, 12);
}

/** The partials' state a run starts from: phasors on the unit circle, rotations, ramps and targets
    that differ per partial; or, off the circle, ramps that have ended (at 0 or a tiny level, flat or
    falling, of either sign) beside ramps that rise from a tiny level and levels just above the limit. */
struct PartialState
{
    PartialState (int seedOffset, bool nearTheEnds)
    {
        for (size_t k = 0; k < (size_t) kHmeMaxPartials; ++k)
        {
            const auto a = 0.37f * (float) (k + (size_t) seedOffset);
            x[k] = std::cos (a);
            y[k] = std::sin (a);
            rotCos[k] = std::cos (0.01f + 0.003f * (float) k);
            rotSin[k] = std::sin (0.01f + 0.003f * (float) k);
            amplitude[k] = 0.02f + 0.001f * (float) (k % 9);
            amplitudeStep[k] = ((k % 3) == 0 ? -1.0f : 1.0f) * 1.0e-5f * (float) (k % 5);
            target[k] = (k % 4) == 0 ? 0.0f : 0.01f + 0.002f * (float) (k % 7);

            if (nearTheEnds)
            {
                x[k] *= 1.0f + 0.001f * (float) (k % 7);
                y[k] *= 1.0f - 0.002f * (float) (k % 5);
                const float levels[] = { 0.0f, 3.0e-8f, -5.0e-8f, 1.0e-7f, 0.02f };
                const float steps[] = { 0.0f, -1.0e-9f, 1.0e-9f };
                amplitude[k] = levels[k % 5];
                amplitudeStep[k] = steps[(k / 5) % 3];
                target[k] = (k % 2) == 0 ? 0.0f : amplitude[k];
            }
        }
    }

    HmePartialRun run (int partials, int n, int intervalEnd, float* out)
    {
        return { partials, n, intervalEnd, x.data(), y.data(), amplitude.data(), rotCos.data(), rotSin.data(),
                 amplitudeStep.data(), target.data(), out };
    }

    std::array<float, kHmeMaxPartials> x {}, y {}, amplitude {}, rotCos {}, rotSin {}, amplitudeStep {}, target {};
};

/** The sample-by-sample form: eight partials to a group, summed pairwise, the groups added in order;
    each interval's end, and the next interval's ramp where samples follow, one partial at a time. */
void renderSampleBySample (PartialState& s, int partials, int n, int intervalEnd, float* out)
{
    for (int i = 0; i < n; ++i)
        out[i] = 0.0f;

    for (int first = 0; first < partials; first += 8)
    {
        for (int i = 0; i < n; ++i)
        {
            float c[8];

            for (int l = 0; l < 8; ++l)
            {
                const auto p = (size_t) (first + l);
                c[l] = first + l < partials ? s.y[p] * s.amplitude[p] : 0.0f;
            }

            out[i] += ((c[0] + c[1]) + (c[2] + c[3])) + ((c[4] + c[5]) + (c[6] + c[7]));
            const auto ends = i + 1 >= intervalEnd && (i + 1 - intervalEnd) % kHmeControlInterval == 0;

            for (int l = 0; l < 8 && first + l < partials; ++l)
            {
                const auto p = (size_t) (first + l);
                const auto nx = s.x[p] * s.rotCos[p] - s.y[p] * s.rotSin[p];
                s.y[p] = s.x[p] * s.rotSin[p] + s.y[p] * s.rotCos[p];
                s.x[p] = nx;
                s.amplitude[p] += s.amplitudeStep[p];

                if (! ends)
                    continue;

                if (std::abs (s.amplitude[p]) < 1.0e-7f && s.amplitudeStep[p] <= 0.0f)
                {
                    s.amplitude[p] = 0.0f;
                    s.amplitudeStep[p] = 0.0f;
                }

                const auto g = 1.5f - 0.5f * (s.x[p] * s.x[p] + s.y[p] * s.y[p]);
                s.x[p] *= g;
                s.y[p] *= g;

                if (i + 1 < n)
                    s.amplitudeStep[p] = (s.target[p] - s.amplitude[p]) * (1.0f / 32.0f);
            }
        }
    }
}

TEST (HmeEngineTest, BothKernelFormsRenderTheSampleBySampleSumsBitForBit)
{
    // Partial counts that fill groups partly and wholly; runs that are not a
    // multiple of the four samples summed at once, that end inside their
    // interval, on its end, or run on through the ends of several; from
    // phasors on the unit circle and from phasors off it with ramps at the
    // edge of ending.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto nearTheEnds : { false, true })
        {
            for (const auto partials : { 0, 1, 7, 8, 13, 32, 64, 128 })
            {
                for (const auto n : { 1, 3, 4, 17, 32, 45, 96, 100 })
                {
                    for (const auto intervalEnd : { 32, 1, 13 })
                    {
                        PartialState kernelState (partials, nearTheEnds), referenceState (partials, nearTheEnds);
                        std::vector<float> kernelOut ((size_t) n, 9.0f), referenceOut ((size_t) n, -9.0f);
                        renderHmePartialRun (kernelState.run (partials, n, intervalEnd, kernelOut.data()));
                        renderSampleBySample (referenceState, partials, n, intervalEnd, referenceOut.data());
                        const auto where = ::testing::Message() << "partials " << partials << ", run " << n << ", interval end "
                                                                << intervalEnd << (nearTheEnds ? ", near the ends" : "");

                        for (size_t i = 0; i < (size_t) n; ++i)
                            ASSERT_EQ (std::memcmp (&kernelOut[i], &referenceOut[i], sizeof (float)), 0) << where << ", sample " << i;

                        ASSERT_EQ (std::memcmp (kernelState.x.data(), referenceState.x.data(), sizeof (kernelState.x)), 0) << where;
                        ASSERT_EQ (std::memcmp (kernelState.y.data(), referenceState.y.data(), sizeof (kernelState.y)), 0) << where;
                        ASSERT_EQ (std::memcmp (kernelState.amplitude.data(), referenceState.amplitude.data(), sizeof (kernelState.amplitude)), 0)
                            << where;
                        ASSERT_EQ (std::memcmp (kernelState.amplitudeStep.data(), referenceState.amplitudeStep.data(),
                                                sizeof (kernelState.amplitudeStep)),
                                   0)
                            << where;
                    }
                }
            }
        }
    }
}

/** FNV-1a over the bits of the samples. */
std::uint64_t fingerprint (const std::vector<float>& samples)
{
    auto h = 0xcbf29ce484222325ull;

    for (const auto x : samples)
    {
        std::uint32_t bits;
        std::memcpy (&bits, &x, sizeof (bits));

        for (int b = 0; b < 4; ++b)
            h = (h ^ ((bits >> (8 * b)) & 0xffu)) * 0x100000001b3ull;
    }

    return h;
}

/** A started voice of an engine for a score: the shared controls at their defaults, and a voice's
    own controls with density 20 and body 1.7. */
struct ScoredVoice
{
    ScoredVoice()
    {
        own.values[density] = 20.0f;
        own.values[body] = 1.7f;
        voice.arena.clear();
        engine.initVoice (voice.arena.data(), {});
    }

    HmeEngine engine;
    RdnaControlValues shared = defaults (engine), own = shared;
    Voice voice;
};

TEST (HmeEngineTest, AVoiceKeepsItsSamplesThroughDensityPitchAndLayoutChanges)
{
    // A score that drops partials and leaves them silent for many control
    // intervals before a higher density brings them (and partials never
    // heard before) back, holds and glides the pitch, crosses the knee and
    // the band's edge, and moves between the shared layout and a voice's
    // own, in chunks that end inside control intervals. Its samples are
    // fingerprinted as the engine rendered them when each partial's
    // targets, rotations and renormalisation were worked out afresh at
    // every interval: work skipped because nothing changed must leave
    // every sample's bits as they were, in either kernel set.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        ScoredVoice scored;
        auto& engine = scored.engine;
        auto& shared = scored.shared;
        auto& own = scored.own;
        auto& voice = scored.voice;
        std::vector<float> samples;
        std::vector<float> freq (64), chunk (64);
        auto pitch = 110.0f;

        const auto play = [&] (int blocks, float densityValue, float glidePerSample, bool voiceControls)
        {
            shared.values[density] = densityValue;

            for (int b = 0; b < blocks; ++b)
            {
                const auto n = (b % 3) == 2 ? 37 : 64;

                for (int i = 0; i < n; ++i)
                {
                    freq[(size_t) i] = pitch;
                    pitch += glidePerSample;
                }

                obdna::RdnaRenderContext context;
                context.frequency = freq.data();
                context.sampleRate = 48000.0;
                context.controls = voiceControls ? &own : &shared;
                context.voiceControls = voiceControls;
                engine.setControls (shared, 48000.0, n);
                engine.renderVoice (context, voice.arena.data(), chunk.data(), n);
                samples.insert (samples.end(), chunk.begin(), chunk.begin() + n);
            }
        };

        play (40, 32.0f, 0.0f, false);
        play (300, 8.0f, 0.0f, false); // partials 9..32 fade and then stay silent
        play (60, 64.0f, 0.0f, false); // they come back, with partials 33..64 heard for the first time
        play (60, 64.0f, 0.1f, false); // a glide up, taking the top partials through the knee and out of the band
        play (30, 64.0f, -0.2f, false);
        play (60, 64.0f, 0.0f, true); // the voice's own layout
        play (30, 48.5f, 0.0f, false);
        play (20, 48.5f, 0.0f, true);

        EXPECT_EQ (fingerprint (samples), 0x9d55c1557a50716cull) << (kernels == OMBRIX::Simd::KernelSet::avx2 ? "AVX2" : "baseline");
    }
}

TEST (HmeEngineTest, LongCallsRenderTheSamplesOfShortOnesToTheBit)
{
    // A voice runs its partials on through the control intervals of a call
    // while nothing changes: a score with held notes, pitch steps inside a
    // call, a glide, partials fading out past a lower density and a voice's
    // own layout, rendered in calls of 512 samples and in calls of 7 (which
    // never span an interval's end and the next), must give the same bits.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        constexpr int segment = 512 * 7;
        constexpr int segments = 5;
        std::vector<float> frequency ((size_t) (segment * segments));

        for (size_t i = 0; i < frequency.size(); ++i)
        {
            const auto within = (int) (i % (size_t) segment);
            const auto section = (int) (i / (size_t) segment);
            frequency[i] = section == 2 ? 220.0f + 0.05f * (float) within : (within < 1000 ? 110.0f : 164.81f);
        }

        const auto renderInCalls = [&] (int callLength)
        {
            ScoredVoice scored;
            auto& engine = scored.engine;
            auto& shared = scored.shared;
            auto& own = scored.own;
            auto& voice = scored.voice;
            std::vector<float> samples (frequency.size());

            for (int start = 0; start < (int) frequency.size(); start += callLength)
            {
                const auto section = start / segment;
                const auto n = juce::jmin (callLength, (int) frequency.size() - start);
                shared.values[density] = section == 1 ? 12.0f : 32.0f; // partials 13..32 fade out, then come back
                obdna::RdnaRenderContext context;
                context.frequency = frequency.data() + start;
                context.sampleRate = 48000.0;
                context.voiceControls = section == 4;
                context.controls = context.voiceControls ? &own : &shared;
                engine.setControls (shared, 48000.0, n);
                engine.renderVoice (context, voice.arena.data(), samples.data() + start, n);
            }

            return samples;
        };

        const auto long_ = renderInCalls (512);
        const auto short_ = renderInCalls (7);

        for (size_t i = 0; i < long_.size(); ++i)
            ASSERT_EQ (std::memcmp (&long_[i], &short_[i], sizeof (float)), 0)
                << "sample " << i << (kernels == OMBRIX::Simd::KernelSet::avx2 ? ", AVX2" : ", baseline");

        EXPECT_GT (rms (long_, 0), 0.05);
    }
}

TEST (HmeEngineTest, APartialCatchesUpOnTheRenormalisationsItMissedToTheBit)
{
    // Phasors off the unit circle by various amounts, and the counts of
    // intervals a partial may have kept still, against that many steps one
    // after another.
    for (int p = 0; p < 400; ++p)
    {
        const auto angle = 0.0157f * (float) p;
        const auto radius = 1.0f + (float) ((p % 9) - 4) * (p % 2 == 0 ? 1.0e-7f : 3.0e-4f);

        for (const auto times : { 0u, 1u, 2u, 3u, 4u, 7u, 64u, 1001u, 1002u })
        {
            auto x = radius * std::cos (angle), y = radius * std::sin (angle);
            auto ex = x, ey = y;

            for (auto i = 0u; i < times; ++i)
            {
                const auto g = 1.5f - 0.5f * (ex * ex + ey * ey);
                ex *= g;
                ey *= g;
            }

            catchUpRenormalisation (x, y, times);
            ASSERT_EQ (std::memcmp (&x, &ex, sizeof (float)), 0) << "phasor " << p << ", " << times << " steps";
            ASSERT_EQ (std::memcmp (&y, &ey, sizeof (float)), 0) << "phasor " << p << ", " << times << " steps";
        }
    }
}

TEST (HmeEngineTest, AFrequencyHeldForACallReadsOnlyTheFirstSamplesAndGivesTheSamplesOfAFullRow)
{
    // A call that gives its frequency once (the rest of the row not a number) renders as one whose row
    // holds it throughout, through long calls that run on past control intervals and pitch changes.
    HmeEngine engine;
    const auto values = defaults (engine);
    Voice full, held;

    for (auto* v : { &full, &held })
    {
        v->arena.clear();
        obdna::RdnaNoteInfo note;
        note.voiceSeed = 5;
        note.controls = &values;
        engine.initVoice (v->arena.data(), note);
    }

    const int lengths[] = { 64, 64, 37, 64, 5, 64, 64 };
    const float pitches[] = { 110.0f, 110.0f, 110.0f, 523.25f, 523.25f, 523.25f, 2000.0f };

    for (size_t call = 0; call < std::size (lengths); ++call)
    {
        const auto n = lengths[call];
        std::vector<float> row ((size_t) n, pitches[call]), first ((size_t) n, std::numeric_limits<float>::quiet_NaN());
        first[0] = pitches[call];
        std::vector<float> expected ((size_t) n), rendered ((size_t) n);

        obdna::RdnaRenderContext context;
        context.controls = &values;
        engine.setControls (values, 48000.0, n);
        context.frequency = row.data();
        engine.renderVoice (context, full.arena.data(), expected.data(), n);
        context.frequency = first.data();
        context.frequencyHeld = true;
        engine.renderVoice (context, held.arena.data(), rendered.data(), n);

        for (size_t i = 0; i < (size_t) n; ++i)
            ASSERT_EQ (std::memcmp (&rendered[i], &expected[i], sizeof (float)), 0) << "call " << call << ", sample " << i;
    }
}
} // namespace
} // namespace hmep
