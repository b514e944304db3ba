// The Forge parent material engine: the factory's refusals with their texts,
// how donor parameters become controls (stable identities from labels, the
// checks on ranges and identities, choice controls), and a voice's read of a
// material: the level pair chosen for the harmonics that fit below Nyquist,
// the position glide across a call, the phase offsets that move the read,
// the decorrelated start phases and the material crossfade.
#include "engine/forge/ForgeParentMaterialEngine.h"
#include "platform/SimdKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

namespace obdna::forge
{
namespace
{
using OMBRIX::Generators::ParamInfo;

std::unique_ptr<ForgeParentMaterialEngine> makeEngine (const juce::String& donor)
{
    juce::String error;
    auto engine = createForgeParentEngine (donor, error);
    EXPECT_NE (engine, nullptr) << error;
    return std::unique_ptr<ForgeParentMaterialEngine> (static_cast<ForgeParentMaterialEngine*> (engine.release()));
}

TEST (ForgeParentMaterialEngineTest, TheFactoryRefusesWithTheReason)
{
    const struct
    {
        const char* donor;
        const char* error;
    } cases[] = {
        { "harmonic_manifold", "Harmonic Manifold Engine: EXCLUDED_FROM_GENERIC_MATERIAL - NATIVE_VOICE_PROVEN" },
        { "Classic Saw", "unknown Forge parent 'Classic Saw' (rejected before donor registry; no Sine fallback)" },
        { "", "unknown Forge parent '' (rejected before donor registry; no Sine fallback)" },
    };

    for (const auto& c : cases)
    {
        juce::String error;
        EXPECT_EQ (createForgeParentEngine (c.donor, error), nullptr) << c.donor;
        EXPECT_EQ (error, c.error);
    }
}

TEST (ForgeParentMaterialEngineTest, EveryDonorThatIsNotExcludedMakesAnEngine)
{
    for (const auto& donor : OMBRIX::Generators::forgeParentTable())
    {
        if (isExcludedDonor (donor))
            continue;

        juce::String error;
        auto engine = createForgeParentEngine (donor.id, error);
        ASSERT_NE (engine, nullptr) << donor.id << ": " << error;

        const auto& d = engine->descriptor();
        EXPECT_EQ (d.id, "forge." + donor.id);
        EXPECT_EQ (d.name, donor.displayName);
        EXPECT_TRUE (d.supportsMutation && d.perVoiceModulation);
        ASSERT_GE (d.controls.size(), 2u);
        EXPECT_EQ (d.controls[0].id, "forge." + donor.id + ".position");
        EXPECT_EQ (d.controls[0].kind, kRdnaRenderTimeControl);
        EXPECT_EQ (d.controls[0].defaultValue, donor.defaultPosition);
        EXPECT_EQ (d.controls[1].label, "Key Level Comp");
        EXPECT_EQ (d.controls[1].kind, 2);

        for (size_t i = 2; i < d.controls.size(); ++i)
            EXPECT_EQ (d.controls[i].kind, donorHasStructuralParameters (donor) ? kRdnaStructuralControl : 2) << d.controls[i].id;
    }
}

TEST (ForgeParentMaterialEngineTest, ChaosCoreControlsTakeTheirIdentitiesFromTheLabels)
{
    const auto engine = makeEngine ("chaos_core_donor");
    ASSERT_NE (engine, nullptr);
    const auto& controls = engine->descriptor().controls;
    const char* const expected[] = { "position", "levelComp", "attractorModel", "chaosStability", "simRatePitch",
                                     "3dProjection", "saturatorDrive", "quantumBits", "zAxisEntropy" };

    ASSERT_EQ (controls.size(), std::size (expected));

    for (size_t i = 0; i < controls.size(); ++i)
        EXPECT_EQ (controls[i].id, juce::String ("forge.chaos_core_donor.") + expected[i]);

    EXPECT_TRUE (controls[2].integer);
    EXPECT_EQ (controls[2].choices, juce::StringArray ({ "Lorenz", "Thomas", "Logistic" }));
    EXPECT_FALSE (controls[3].integer);
    EXPECT_TRUE (controls[3].choices.isEmpty());
}

TEST (ForgeParentMaterialEngineTest, StableIdentitiesAreLowerCamelCaseOfTheAsciiWords)
{
    const char* const cases[][2] = {
        { "Attractor Model", "attractorModel" },
        { "Sim Rate (Pitch)", "simRatePitch" },
        { "3D Projection", "3dProjection" },
        { "Z-Axis ENTROPY", "zAxisEntropy" },
        { "  --  ", "" },
        { "single", "single" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (makeStableIdentity (c[0]), c[1]) << c[0];
}

TEST (ForgeParentMaterialEngineTest, DonorParametersAreCheckedNotTruncated)
{
    const auto parameter = [] (int id, const char* key, const char* label, float lo = 0.0f, float hi = 1.0f, float def = 0.5f)
    { return ParamInfo { id, key, label, lo, hi, def }; };

    const struct
    {
        std::vector<ParamInfo> parameters;
        const char* error;
    } cases[] = {
        { { parameter (1, "", "!!") }, "empty stable identity for donor parameter id 1" },
        { { parameter (1, "gain", "Gain", 1.0f, 1.0f) }, "invalid range for gain" },
        { { parameter (1, "gain", "Gain", 0.0f, NAN) }, "invalid range for gain" },
        { { parameter (1, "gain", "Gain"), parameter (2, "gain", "Other") }, "duplicate stable identity 'gain' (rejected)" },
        { { parameter (1, "", "Position") }, "duplicate stable identity 'position' (rejected)" },
        { { parameter (-1, "", "Drive") }, "ambiguous legacy id -1 on legacy-only parameter 'Drive'" },
        { { parameter (3, "", "Drive"), parameter (3, "", "Tone") }, "ambiguous legacy id 3 on legacy-only parameter 'Tone'" },
    };

    for (const auto& c : cases)
    {
        std::vector<ForgeAdapterControl> adapters;
        juce::String error;
        EXPECT_FALSE (buildForgeAdapterControls ("donor", c.parameters, adapters, error)) << c.error;
        EXPECT_EQ (error, c.error);
    }

    std::vector<ParamInfo> many;
    for (int i = 0; i < 63; ++i)
        many.push_back (parameter (i, "", ("P" + juce::String (i)).toRawUTF8()));

    std::vector<ForgeAdapterControl> adapters;
    juce::String error;
    EXPECT_FALSE (buildForgeAdapterControls ("donor", many, adapters, error));
    EXPECT_EQ (error, "parameter count 63 + 2 adapter controls exceeds kMaxEngineParams=64 (rejected, not truncated)");

    many.pop_back();
    EXPECT_TRUE (buildForgeAdapterControls ("donor", many, adapters, error)) << error;
    EXPECT_EQ (adapters.size(), 62u);

    // A default outside the range widens it; a keyed parameter is identified by its key.
    ASSERT_TRUE (buildForgeAdapterControls ("donor", { parameter (4, "a.b", "Label", 0.0f, 1.0f, 2.0f) }, adapters, error));
    EXPECT_EQ (adapters[0].stableId, "a.b");
    EXPECT_EQ (adapters[0].controlId, "forge.donor.a.b");
    EXPECT_EQ (adapters[0].maxValue, 2.0f);
}

//==============================================================================
TEST (ForgeParentMaterialEngineTest, LevelsKeepTheHarmonicsThatFitBelowNyquist)
{
    const auto nyquist = 24000.0f;
    const struct
    {
        float frequency;
        int level, level2;
        float weight;
    } cases[] = {
        { 20.0f, 0, 1, 0.4155f }, // 1200 harmonics fit: level 0 (1024) with weight 0.415
        { 30.0f, 1, 2, 1.0f },    // 800 fit: level 1 (512) alone
        { 3000.0f, 7, 8, 0.0f },  // exactly 8 fit: level 8 (4 harmonics) alone
        { 24000.0f, 10, 10, 1.0f },
    };

    for (const auto& c : cases)
    {
        const auto choice = chooseForgeLevels (nyquist, c.frequency);
        EXPECT_EQ (choice.level, c.level) << c.frequency;
        EXPECT_EQ (choice.level2, c.level2) << c.frequency;
        EXPECT_NEAR (choice.weight, c.weight, 1.0e-3f) << c.frequency;
    }
}

/** A material whose frame f reads as the constant f + 1 at every level, gain 1. */
std::unique_ptr<ForgeRangeMaterial> steppedMaterial (float scale = 1.0f)
{
    auto material = std::make_unique<ForgeRangeMaterial>();

    for (int f = 0; f < kForgeMaterialFrames; ++f)
    {
        for (int j = 0; j < kForgeMaterialLevels; ++j)
        {
            auto* table = material->levelTable (f, j);
            std::fill (table, table + forgeLevelLength (j) + 4, scale * (float) (f + 1));
            material->gain (f, j) = 1.0f;
        }
    }

    return material;
}

struct ForgeVoice
{
    RdnaVoiceArena arena;
    ForgeVoiceState& state() { return *static_cast<ForgeVoiceState*> (arena.data()); }
};

/** Starts a voice of the engine, its arena cleared, with a voice seed. */
void startVoice (ForgeParentMaterialEngine& engine, ForgeVoice& voice, std::uint32_t seed)
{
    voice.arena.clear();
    RdnaNoteInfo note;
    note.voiceSeed = seed;
    engine.initVoice (voice.arena.data(), note);
}

TEST (ForgeParentMaterialEngineTest, PositionGlidesAcrossACallAndSelectsTheFrames)
{
    auto engine = makeEngine ("classic_saw");
    const auto material = steppedMaterial();
    ForgeVoice voice;
    voice.arena.clear();
    engine->initVoice (voice.arena.data(), {});

    RdnaControlValues controls;
    controls.count = 2;
    std::vector<float> frequency (64, 100.0f), out (64);
    RdnaRenderContext context;
    context.frequency = frequency.data();
    context.controls = &controls;
    context.material = material.get();

    engine->renderVoice (context, voice.arena.data(), out.data(), 64);
    EXPECT_FLOAT_EQ (out[0], 1.0f) << "position 0 reads frame 0";

    controls.values[0] = 1.0f;
    engine->renderVoice (context, voice.arena.data(), out.data(), 64);

    // p = (n + 1) / 64 moves across frames 0..31 (value = 1 + 31 p), reaching frame 31 at the last sample.
    for (int n = 0; n < 64; ++n)
        EXPECT_NEAR (out[(size_t) n], 1.0f + 31.0f * (float) (n + 1) / 64.0f, 1.0e-4f) << n;

    // Without a material of its kind the voice is silent; at or above Nyquist too.
    context.material = nullptr;
    engine->renderVoice (context, voice.arena.data(), out.data(), 64);
    EXPECT_EQ (out[10], 0.0f);

    context.material = material.get();
    std::fill (frequency.begin(), frequency.end(), 24000.0f);
    engine->renderVoice (context, voice.arena.data(), out.data(), 64);
    EXPECT_EQ (out[10], 0.0f);
}

TEST (ForgeParentMaterialEngineTest, TheMaterialCrossfadeFollowsTheContext)
{
    auto engine = makeEngine ("classic_saw");
    const auto current = steppedMaterial (2.0f);
    const auto fading = steppedMaterial (1.0f);
    ForgeVoice voice;
    voice.arena.clear();
    engine->initVoice (voice.arena.data(), {});

    RdnaControlValues controls;
    controls.count = 1; // position 0: frame 0, which reads 2 (current) and 1 (fading)
    std::vector<float> frequency (64, 100.0f), out (64);
    RdnaRenderContext context;
    context.frequency = frequency.data();
    context.controls = &controls;
    context.material = current.get();
    context.fadingMaterial = fading.get();
    context.fadePosition = 100;
    context.fadeLength = 512;
    engine->renderVoice (context, voice.arena.data(), out.data(), 64);

    for (int n = 0; n < 64; ++n)
        EXPECT_NEAR (out[(size_t) n], 1.0f + (float) (100 + n + 1) / 512.0f, 1.0e-5f) << n;
}

/** A material whose every table holds its own pseudo-random values, so each read shows where it fell. */
std::unique_ptr<ForgeRangeMaterial> noisyMaterial (std::uint32_t seed)
{
    auto material = std::make_unique<ForgeRangeMaterial>();
    auto state = seed;

    for (int f = 0; f < kForgeMaterialFrames; ++f)
    {
        for (int j = 0; j < kForgeMaterialLevels; ++j)
        {
            auto* table = material->levelTable (f, j);

            for (int i = 0; i < forgeLevelLength (j) + 4; ++i)
            {
                state = state * 1664525u + 1013904223u;
                table[i] = (float) (state >> 8) / 8388608.0f - 1.0f;
            }

            material->gain (f, j) = 0.5f + 0.01f * (float) j;
        }
    }

    return material;
}

TEST (ForgeParentMaterialEngineTest, AVoiceGivesTheMaterialValueOfEachSampleToTheBit)
{
    // The voice reads samples side by side where they share their tables;
    // each sample must still give what the one-sample read gives. A sweep
    // across level bands (so the level pair and its blend change inside
    // groups of samples), a position glide across frames, a material
    // crossfade and DNA Flux with its own crossfade and a mix that comes and goes;
    // then a held pitch between two levels at a held position, where a whole
    // call reads one spot.
    auto engine = makeEngine ("classic_saw");
    const auto current = noisyMaterial (1), fading = noisyMaterial (2), flux = noisyMaterial (3), fluxFading = noisyMaterial (4);
    const auto rate = 48000.0;
    const auto nyquist = 24000.0f;
    constexpr int length = 61; // not a whole number of groups of four

    // Either kernel set: the wide reads keep the one-sample read's operations and their order.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        ForgeVoice voice;
        startVoice (*engine, voice, 7);

        RdnaControlValues controls;
        controls.count = 1;
        std::vector<float> frequency (length), fluxMix (length), out (length);
        RdnaRenderContext context;
        context.frequency = frequency.data();
        context.sampleRate = rate;
        context.controls = &controls;
        context.material = current.get();
        context.fadingMaterial = fading.get();
        context.fadePosition = 30;
        context.fadeLength = 90;
        context.fluxMaterial = flux.get();
        context.fluxFadingMaterial = fluxFading.get();
        context.fluxFadePosition = 5;
        context.fluxFadeLength = 40;
        context.fluxMix = fluxMix.data();

        for (int call = 0; call < 8; ++call)
        {
            for (int n = 0; n < length; ++n)
            {
                frequency[(size_t) n] = call < 6 ? 15.0f * std::pow (2.0f, (float) (call * length + n) / 30.0f) : 5000.0f;
                fluxMix[(size_t) n] = (n / 5) % 3 == 0 ? 0.0f : 0.3f + 0.01f * (float) n;
            }

            // Glides across a frame or two and holds, so most groups of four samples share their frames.
            const float targets[] = { 0.5f, 0.52f, 0.52f, 0.47f, 0.6f, 0.6f, 0.6f, 0.6f };
            const auto target = targets[call];
            const auto start = voice.state().positionValid != 0 ? voice.state().position : target; // a first call starts at its target
            controls.values[0] = target;
            auto phase = voice.state().phase;
            engine->renderVoice (context, voice.arena.data(), out.data(), length);
            const auto step = (target - start) / (float) length;

            for (int n = 0; n < length; ++n)
            {
                const auto f = frequency[(size_t) n];
                const auto r = (float) phase;
                const auto levels = chooseForgeLevels (nyquist, f);
                const auto p = start + (float) (n + 1) * step;
                const auto valueOf = [&] (const ForgeRangeMaterial& material)
                { return forgeMaterialValue (material, p, levels.level, levels.level2, levels.weight, r); };

                auto v = valueOf (*current);
                const auto old = valueOf (*fading);
                v = old + (v - old) * std::fmin ((float) (30 + n + 1) / 90.0f, 1.0f);
                const auto k = fluxMix[(size_t) n];

                if (k > 0.0f)
                {
                    const auto fluxOld = valueOf (*fluxFading);
                    const auto x = fluxOld + (valueOf (*flux) - fluxOld) * std::fmin ((float) (5 + n + 1) / 40.0f, 1.0f);
                    v = v + (x - v) * k;
                }

                ASSERT_EQ (out[(size_t) n], nyquist > f ? v : 0.0f) << "kernels " << (int) kernels << ", call " << call << ", sample " << n;
                phase += (double) f / rate;
                phase -= std::floor (phase);
            }
        }
    }
}

TEST (ForgeParentMaterialEngineTest, AHeldPhaseGivesTheSampleBySampleSumsToTheBit)
{
    // Increments of the keyboard's frequencies and beyond (none, too small
    // to move the phase, whole cycles and more, negative, not finite),
    // increments that fall exactly halfway between two of a phase's
    // neighbours, and two keyboard frequencies whose increments do so in
    // the octave below 1 (a phase that enters that octave at an odd spacing
    // adds one spacing more or less than the octave's step the first time),
    // from phases at 0, inside an octave, just below its top and just below 1.
    const double increments[] = { 0.001 / 48000.0, 20.0 / 48000.0, 65.40639 / 48000.0, 220.0 / 44100.0, 440.0 / 96000.0,
                                  1000.3 / 48000.0, 5000.0 / 48000.0, 23999.0 / 48000.0, std::ldexp (2 * 1234567 + 1, -54),
                                  std::ldexp (2 * 7654321 + 1, -56), std::ldexp (3.0, -60), (double) 84.9196396f / 48000.0,
                                  (double) 194.30687f / 48000.0, 0.0, 1.0e-20, 0.5, 0.75, 1.0, 3.3, -0.001,
                                  std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() };
    const double starts[] = { 0.0, 0.3, 0.5, 0.25 - std::ldexp (1.0, -54), 1.0 - std::ldexp (1.0, -53), 0.999, 1.0e-30 };

    for (const auto increment : increments)
    {
        for (const auto start : starts)
        {
            for (const auto n : { 1, 2, 3, 64, 1000, 5000 })
            {
                std::vector<float> phases ((size_t) n), expected ((size_t) n);
                auto p = start;

                for (int i = 0; i < n; ++i)
                {
                    expected[(size_t) i] = (float) p;
                    p += increment;

                    if (p >= 1.0)
                        p -= std::floor (p);
                }

                const auto end = advanceForgePhase (start, increment, phases.data(), n);
                const auto where = ::testing::Message() << "increment " << increment << ", start " << start << ", " << n << " samples";
                ASSERT_EQ (std::memcmp (&end, &p, sizeof (double)), 0) << where;

                for (size_t i = 0; i < (size_t) n; ++i)
                    ASSERT_EQ (std::memcmp (&phases[i], &expected[i], sizeof (float)), 0) << where << ", sample " << i;
            }
        }
    }
}

TEST (ForgeParentMaterialEngineTest, HeldPhaseCallsOfAnyLengthGiveTheOneSum)
{
    // Calls of one sample, of a few, of a render chunk and of irregular
    // lengths, each from the phase the last returned: the phases are those
    // of one long sum through many cycles, to the bit.
    const double increments[] = { 65.40639 / 48000.0, (double) 84.9196396f / 48000.0, 1000.3 / 48000.0,
                                  std::ldexp (2 * 1234567 + 1, -54), 5000.0 / 48000.0 };
    const std::vector<int> patterns[] = { { 1 }, { 3 }, { 64 }, { 7, 64, 1, 30, 13, 2 } };
    constexpr int total = 6000;

    for (const auto increment : increments)
    {
        std::vector<float> expected (total);
        auto p = 0.3;

        for (auto& x : expected)
        {
            x = (float) p;
            p += increment;

            if (p >= 1.0)
                p -= std::floor (p);
        }

        for (const auto& pattern : patterns)
        {
            std::vector<float> phases (total);
            auto phase = 0.3;

            for (int i = 0, call = 0; i < total; ++call)
            {
                const auto n = std::min (pattern[(size_t) call % pattern.size()], total - i);
                phase = advanceForgePhase (phase, increment, phases.data() + i, n);
                i += n;
            }

            const auto where = ::testing::Message() << "increment " << increment << ", calls of " << pattern[0] << " first";
            EXPECT_EQ (std::memcmp (&phase, &p, sizeof (double)), 0) << where;
            EXPECT_EQ (std::memcmp (phases.data(), expected.data(), sizeof (float) * total), 0) << where;
        }
    }
}

TEST (ForgeParentMaterialEngineTest, TheHeldPitchMovesThePhaseAtEachCallsOwnRate)
{
    // A voice keeps its phase increment from call to call while the
    // frequency holds; a call at another sample rate (the same frequency)
    // must move the phase at its own rate, and one back at the first rate
    // at that rate again.
    auto engine = makeEngine ("classic_saw");
    const auto material = noisyMaterial (5);
    constexpr int length = 61;
    ForgeVoice voice;
    startVoice (*engine, voice, 3);

    RdnaControlValues controls;
    controls.count = 1;
    controls.values[0] = 0.25f;
    std::vector<float> frequency (length, 3000.0f), out (length);
    RdnaRenderContext context;
    context.frequency = frequency.data();
    context.controls = &controls;
    context.material = material.get();

    for (const auto rate : { 48000.0, 48000.0, 96000.0, 96000.0, 44100.0, 48000.0 })
    {
        context.sampleRate = rate;
        auto phase = voice.state().phase;
        engine->renderVoice (context, voice.arena.data(), out.data(), length);
        const auto levels = chooseForgeLevels ((float) (rate * 0.5), 3000.0f);

        for (int n = 0; n < length; ++n)
        {
            const auto v = forgeMaterialValue (*material, 0.25f, levels.level, levels.level2, levels.weight, (float) phase);
            ASSERT_EQ (out[(size_t) n], v) << "rate " << rate << ", sample " << n;
            phase += 3000.0 / rate;
            phase -= std::floor (phase);
        }
    }
}

TEST (ForgeParentMaterialEngineTest, AFrequencyHeldForACallReadsOnlyTheFirstSamplesAndGivesTheSamplesOfAFullRow)
{
    // A call may give its frequency once for all its samples; the rest of the row is then not written
    // (here: not a number), and the voice must render as from a row that holds the frequency
    // throughout, across calls of odd lengths, pitches that change from call to call and phase
    // modulation, in either kernel set.
    auto engine = makeEngine ("glassy_pad");
    const auto material = noisyMaterial (9);
    const int lengths[] = { 64, 61, 3, 64, 17, 1, 64, 40 };
    const float pitches[] = { 220.0f, 220.0f, 220.0f, 1318.5f, 1318.5f, 0.0f, 7000.0f, 7000.0f };

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        for (const auto modulated : { false, true })
        {
            const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
            ForgeVoice full, held;
            startVoice (*engine, full, 11);
            startVoice (*engine, held, 11);

            RdnaControlValues controls;
            controls.count = 1;
            controls.values[0] = 0.4f;
            std::vector<float> offsets (64);

            for (size_t i = 0; i < offsets.size(); ++i)
                offsets[i] = modulated ? 0.3f * std::sin (0.2f * (float) i) : 0.0f;

            for (size_t call = 0; call < std::size (lengths); ++call)
            {
                const auto n = lengths[call];
                std::vector<float> row ((size_t) n, pitches[call]), first ((size_t) n, std::numeric_limits<float>::quiet_NaN());
                first[0] = pitches[call];
                std::vector<float> expected ((size_t) n), rendered ((size_t) n);

                RdnaRenderContext context;
                context.controls = &controls;
                context.material = material.get();
                context.phaseModulation = offsets.data();
                context.frequency = row.data();
                engine->renderVoice (context, full.arena.data(), expected.data(), n);

                context.frequency = first.data();
                context.frequencyHeld = true;
                engine->renderVoice (context, held.arena.data(), rendered.data(), n);

                for (size_t i = 0; i < (size_t) n; ++i)
                    ASSERT_EQ (std::memcmp (&rendered[i], &expected[i], sizeof (float)), 0)
                        << "call " << call << ", sample " << i << (modulated ? ", modulated" : "");
            }
        }
    }
}

TEST (ForgeParentMaterialEngineTest, PhaseModulationMovesTheReadPhaseAndTheLevelsToTheBit)
{
    // A phase offset moves where each sample reads, and its change from the
    // sample before (across calls too) speeds the read, which chooses the
    // levels. Each pattern runs over calls of lengths that are not whole
    // groups of four, and each sample must give the one-sample read at the
    // offset read phase.
    struct Pattern
    {
        const char* name;
        float (*offset) (int n);
    };

    const Pattern patterns[] = {
        { "a steady offset", [] (int)
          { return 0.37f; } },
        { "a slow ramp through negative offsets", [] (int n)
          { return -0.8f + 0.004f * (float) n; } },
        { "a fast wobble that changes the levels inside groups", [] (int n)
          { return 0.3f * std::sin (0.7f * (float) n); } },
        { "no offset at all", [] (int)
          { return 0.0f; } },
        { "a wobble that falls silent, then starts again", [] (int n)
          { return n < 90 || n > 200 ? 0.2f * std::sin (0.3f * (float) n) : (n % 2 == 0 ? 0.0f : -0.0f); } },
        { "a ramp that sets in at a held pitch after none", [] (int n)
          { return n < 70 ? 0.0f : 0.004f * (float) (n - 70); } },
        { "offsets of whole cycles and beyond", [] (int n)
          { return (float) (n % 5) - 2.0f + ((n / 9) % 2 == 0 ? 0.0f : 0.5f); } },
    };

    auto engine = makeEngine ("classic_saw");
    const auto material = noisyMaterial (5);
    const auto rate = 48000.0;
    const auto nyquist = 24000.0f;
    const int lengths[] = { 61, 7, 130, 3 };

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
        for (const auto& pattern : patterns)
        {
            ForgeVoice voice;
            startVoice (*engine, voice, 3);

            RdnaControlValues controls;
            controls.count = 1;
            controls.values[0] = 0.4f;
            RdnaRenderContext context;
            context.sampleRate = rate;
            context.controls = &controls;
            context.material = material.get();
            auto sample = 0;
            auto lastOffset = 0.0f;

            for (const auto length : lengths)
            {
                std::vector<float> frequency ((size_t) length, 220.0f), offsets ((size_t) length), out ((size_t) length);

                for (int n = 0; n < length; ++n)
                    offsets[(size_t) n] = pattern.offset (sample + n);

                context.frequency = frequency.data();
                context.phaseModulation = offsets.data();
                auto phase = voice.state().phase;
                engine->renderVoice (context, voice.arena.data(), out.data(), length);

                for (int n = 0; n < length; ++n, ++sample)
                {
                    const auto f = frequency[(size_t) n], p = offsets[(size_t) n];
                    const auto d = sample == 0 ? 0.0f : p - lastOffset;
                    lastOffset = p;
                    const auto readAt = (float) phase + p;
                    const auto r = readAt - std::floor (readAt);
                    const auto levels = chooseForgeLevels (nyquist, std::fmax (std::abs ((float) rate * d + f), f));
                    const auto v = forgeMaterialValue (*material, 0.4f, levels.level, levels.level2, levels.weight, r);
                    ASSERT_EQ (out[(size_t) n], v) << "kernels " << (int) kernels << ", " << pattern.name << ", sample " << sample;
                    phase += (double) f / rate;
                    phase -= std::floor (phase);
                }
            }
        }
    }
}

TEST (ForgeParentMaterialEngineTest, ConsecutiveVoiceSeedsStartAboutAGoldenFractionApart)
{
    auto engine = makeEngine ("classic_saw");
    ForgeVoice a, b;
    a.arena.clear();
    b.arena.clear();
    RdnaNoteInfo note;
    note.voiceSeed = 41;
    engine->initVoice (a.arena.data(), note);
    note.voiceSeed = 42;
    engine->initVoice (b.arena.data(), note);

    const auto distance = std::fmod (b.state().phase - a.state().phase + 1.0, 1.0);
    EXPECT_NEAR (distance, 0.6180339887, 1.0e-9);
    EXPECT_EQ (b.state().positionValid, 0);
}
} // namespace
} // namespace obdna::forge
