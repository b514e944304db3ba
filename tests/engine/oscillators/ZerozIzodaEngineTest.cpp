// The grain field engine: grain timing by density and coherence, grain
// lengths, the 48-slot limit, a reproducible stream for one note identity
// and seed, the region and its edges, panning of a mono source, rate
// changes, telemetry, block renders against per-sample calls, and the window
// tables against their formulas.
#include "engine/oscillators/ZerozIzodaEngine.h"

#include "engine/oscillators/GrainWindows.h"
#include "platform/SimdKernels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <tuple>
#include <vector>

using OMBRIX::Oscillators::GrainModulation;
using OMBRIX::Oscillators::GrainParameters;
using OMBRIX::Oscillators::GrainTelemetry;
using OMBRIX::Oscillators::ZerozIzodaEngine;
using OMBRIX::Sampling::SampleAsset;

namespace
{
std::shared_ptr<SampleAsset> makeSource (int frames = 441000, int channels = 1)
{
    auto s = std::make_shared<SampleAsset>();
    s->numChannels = channels;
    s->lengthSamples = frames;
    s->sampleRate = 44100.0;
    s->buffer.setSize (channels, frames);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (c, i, 0.5f * std::sin ((float) i * 0.0627f + (float) c));

    return s;
}

constexpr std::array<uint32_t, 4> kIdentity { 3, 7, 60, 1 };

int activeSlots (const ZerozIzodaEngine& engine)
{
    auto count = 0;

    for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
        count += engine.getSlot (s).active ? 1 : 0;

    return count;
}

struct Rig
{
    Rig (const SampleAsset* source, double rate, float seed = 0.5f, std::array<uint32_t, 4> identity = kIdentity)
        : sampleRate (rate)
    {
        engine.setSampleRate (rate);
        engine.beginNote (source, identity, seed);
    }

    float render (float* right = nullptr, float start = 0.0f, float end = 1.0f)
    {
        float l = 0.0f, r = 0.0f;
        engine.renderSample (261.6256f, start, end, 60, parameters, modulation, l, r, sampleRate);

        if (right != nullptr)
            *right = r;

        return l;
    }

    /** Samples at which a grain started (a spawn that was not dropped), over count samples. */
    std::vector<int> spawnTimes (int count)
    {
        std::vector<int> times;

        for (int i = 0; i < count; ++i)
        {
            const auto before = engine.getSpawnedCount();
            render();

            if (engine.getSpawnedCount() != before)
                times.push_back (i);
        }

        return times;
    }

    double sampleRate;
    ZerozIzodaEngine engine;
    GrainParameters parameters;
    GrainModulation modulation;
};
} // namespace

TEST (ZerozIzodaEngine, DensityAndCoherenceSetTheSpacingOfGrainStarts)
{
    const auto source = makeSource();

    Rig steady (source.get(), 48000.0);
    steady.parameters.density = 12.0f;
    steady.parameters.coherence = 1.0f;
    steady.parameters.sizeMs = 5.0f;
    const auto times = steady.spawnTimes (48000);
    ASSERT_EQ (times.size(), 12u);

    for (size_t i = 1; i < times.size(); ++i)
        EXPECT_EQ (times[i] - times[i - 1], 4000) << i;

    Rig loose (source.get(), 48000.0);
    loose.parameters.density = 12.0f;
    loose.parameters.coherence = 0.0f;
    loose.parameters.sizeMs = 5.0f;
    const auto jittered = loose.spawnTimes (48000 * 20);
    ASSERT_GT (jittered.size(), 200u);
    auto shortest = 1 << 30, longest = 0;

    for (size_t i = 1; i < jittered.size(); ++i)
    {
        shortest = std::min (shortest, jittered[i] - jittered[i - 1]);
        longest = std::max (longest, jittered[i] - jittered[i - 1]);
    }

    EXPECT_GE (shortest, 3120);
    EXPECT_LE (longest, 4880);
    EXPECT_LT (shortest, 3300) << "the jitter reaches towards its bounds";
    EXPECT_GT (longest, 4700);
}

TEST (ZerozIzodaEngine, GrainLengthsFollowTheSizeInSamples)
{
    const auto source = makeSource();

    struct Case
    {
        float sizeMs;
        double rate;
        int length;
    };

    for (const auto& c : { Case { 500.0f, 44100.0, 22050 }, Case { 5.0f, 44100.0, 221 }, Case { 90.0f, 48000.0, 4320 },
                           Case { 900.0f, 44100.0, 22050 }, Case { 1.0f, 44100.0, 221 } })
    {
        Rig rig (source.get(), c.rate);
        rig.parameters.sizeMs = c.sizeMs;
        rig.render();
        EXPECT_EQ (rig.engine.getSlot (0).length, c.length) << c.sizeMs << " ms at " << c.rate;
    }
}

TEST (ZerozIzodaEngine, ASettingChangedBetweenCallsShapesTheNextGrain)
{
    // The engine keeps its merge of the settings while the calls hand it the same ones: a change of a
    // setting or of its modulation, between two calls, must shape the grain that starts next.
    struct Change
    {
        const char* what;
        void (*apply) (Rig&);
        int length, window;
    };

    const Change changes[] = {
        { "size", [] (Rig& r)
          { r.parameters.sizeMs = 100.0f; },
          4800, 0 },
        { "size modulation", [] (Rig& r)
          { r.modulation.sizeMs = 100.0f; },
          9600, 0 },
        { "window", [] (Rig& r)
          { r.parameters.window = 2; },
          9600, 2 },
        { "size modulation back", [] (Rig& r)
          { r.modulation.sizeMs = 0.0f; },
          4800, 2 },
    };

    const auto source = makeSource();
    Rig rig (source.get(), 48000.0);
    rig.parameters.density = 120.0f;
    rig.parameters.sizeMs = 50.0f;
    std::vector<float> left (16), right (16);
    const auto renderCall = [&]
    { rig.engine.renderBlock (261.6256f, 0.0f, 1.0f, 60, rig.parameters, rig.modulation, left.data(), right.data(), 16, 48000.0); };

    renderCall();

    for (const auto& c : changes)
    {
        c.apply (rig);
        const auto spawned = rig.engine.getSpawnedCount();

        for (int calls = 0; calls < 100 && rig.engine.getSpawnedCount() == spawned; ++calls)
            renderCall();

        ASSERT_GT (rig.engine.getSpawnedCount(), spawned) << c.what;

        // The grain that started in the last call has played fewer samples than a call's.
        auto newest = -1;

        for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
            if (rig.engine.getSlot (s).active && rig.engine.getSlot (s).age <= 16)
                newest = s;

        ASSERT_GE (newest, 0) << c.what;
        EXPECT_EQ (rig.engine.getSlot (newest).length, c.length) << c.what;
        EXPECT_EQ (rig.engine.getSlot (newest).window, c.window) << c.what;
    }
}

TEST (ZerozIzodaEngine, TheFortyNinthOverlappingGrainIsDropped)
{
    const auto source = makeSource();
    Rig rig (source.get(), 48000.0);
    rig.parameters.density = 120.0f; // a grain every 400 samples
    rig.parameters.coherence = 1.0f;
    rig.parameters.sizeMs = 500.0f; // 24000 samples each

    for (int i = 0; i <= 47 * 400; ++i)
        rig.render();

    EXPECT_EQ (rig.engine.getSpawnedCount(), 48u);
    EXPECT_EQ (rig.engine.getDroppedCount(), 0u);
    EXPECT_EQ (rig.engine.getActiveCount(), 48);

    for (int i = 0; i < 400; ++i)
        rig.render();

    EXPECT_EQ (rig.engine.getSpawnedCount(), 48u);
    EXPECT_EQ (rig.engine.getDroppedCount(), 1u);
    EXPECT_EQ (rig.engine.getSpawnAttempts(), 49u);
    EXPECT_EQ (rig.engine.getActiveCount(), 48);
}

TEST (ZerozIzodaEngine, TheSameIdentityAndSeedGiveTheSameStream)
{
    const auto source = makeSource (441000, 2);

    const auto stream = [&source] (float seed, std::array<uint32_t, 4> identity)
    {
        Rig rig (source.get(), 48000.0, seed, identity);
        rig.parameters.spray = 0.6f;
        rig.parameters.pitchSpread = 7.0f;
        rig.parameters.coherence = 0.2f;
        rig.parameters.direction = 3;
        rig.parameters.density = 40.0f;
        rig.engine.setVoiceCount (3);
        rig.engine.setUnisonDetuneSpread (0.4f, 0.8f);
        std::vector<float> out;

        for (int i = 0; i < 24000; ++i)
        {
            float r = 0.0f;
            out.push_back (rig.render (&r));
            out.push_back (r);
        }

        return out;
    };

    const auto a = stream (0.25f, kIdentity);
    EXPECT_EQ (a, stream (0.25f, kIdentity));
    EXPECT_NE (a, stream (0.75f, kIdentity)) << "another grain seed";
    EXPECT_NE (a, stream (0.25f, { 4, 7, 60, 1 })) << "another voice";
    EXPECT_NE (a, stream (0.25f, { 3, 8, 60, 1 })) << "the voice's next note";
}

TEST (ZerozIzodaEngine, GrainsStayInsideTheRegionAndFadeAtItsEdge)
{
    const auto source = makeSource();

    // Markers in reverse order play the region in order.
    Rig reversed (source.get(), 44100.0), ordered (source.get(), 44100.0);

    for (int i = 0; i < 20000; ++i)
        ASSERT_EQ (reversed.render (nullptr, 0.6f, 0.3f), ordered.render (nullptr, 0.3f, 0.6f)) << i;

    for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
    {
        const auto& slot = ordered.engine.getSlot (s);

        if (slot.active)
        {
            EXPECT_GE (slot.position, slot.regionStart);
            EXPECT_LE (slot.position, slot.regionEnd);
        }
    }

    // Equal markers: every grain starts at the marker, is silent and ends after one sample.
    Rig pinched (source.get(), 44100.0);

    for (int i = 0; i < 20000; ++i)
    {
        ASSERT_EQ (pinched.render (nullptr, 0.4f, 0.4f), 0.0f) << i;
        ASSERT_EQ (pinched.engine.getActiveCount(), 0) << i;
    }

    EXPECT_GT (pinched.engine.getSpawnedCount(), 0u);

    // A long grain that meets the region end in its middle fades out instead of stopping short.
    Rig edge (source.get(), 44100.0);
    edge.parameters.position = 0.75f;
    edge.parameters.spray = 0.0f;
    edge.parameters.sizeMs = 500.0f;
    edge.parameters.density = 0.25f;
    auto previous = edge.render (nullptr, 0.0f, 0.1f);
    auto largestStep = 0.0f;

    while (edge.engine.getSlot (0).active)
    {
        const auto y = edge.render (nullptr, 0.0f, 0.1f);
        largestStep = std::max (largestStep, std::abs (y - previous));
        previous = y;
    }

    EXPECT_LT (largestStep, 0.05f);
    EXPECT_LT (std::abs (previous), 0.001f);
}

TEST (ZerozIzodaEngine, BlocksRenderTheSamplesAndStateOfPerSampleCalls)
{
    // Grains that start, end and meet the region's edges inside blocks of
    // uneven length (long ones holding several starts), reads at the source's ends and of frames that are not
    // finite, reversed grains, each window, telemetry splitting the blocks
    // and a resync between them: a block must give the per-sample calls'
    // samples and state bit for bit, in either kernel set.
    struct Case
    {
        int frames, channels, direction, window;
        float density, sizeMs, start, end;
        bool telemetry, poisoned;
    };

    const Case cases[] = {
        { 441000, 2, 0, 0, 120.0f, 500.0f, 0.0f, 1.0f, false, false }, // all 48 slots
        { 30000, 1, 3, 1, 80.0f, 60.0f, 0.3f, 0.6f, true, false },
        { 20000, 2, 2, 2, 120.0f, 300.0f, 0.8f, 0.2f, false, true },
        { 5000, 2, 1, 0, 50.0f, 5.0f, 0.1f, 0.9f, true, false },
        { 6, 1, 0, 1, 120.0f, 100.0f, 0.0f, 1.0f, false, false }, // every read near an end
    };

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto& c : cases)
        {
            const auto source = makeSource (c.frames, c.channels);

            if (c.poisoned)
                for (int i = 700; i < 20000; i += 1500)
                    source->buffer.setSample (c.channels - 1, i, std::numeric_limits<float>::infinity());

            Rig perSample (source.get(), 48000.0), block (source.get(), 48000.0);

            for (auto* rig : { &perSample, &block })
            {
                rig->parameters.density = c.density;
                rig->parameters.sizeMs = c.sizeMs;
                rig->parameters.spray = 0.7f;
                rig->parameters.pitchSpread = 7.0f;
                rig->parameters.scanRate = 1.5f;
                rig->parameters.coherence = 0.2f;
                rig->parameters.direction = c.direction;
                rig->parameters.window = c.window;
                rig->engine.setTelemetryEnabled (c.telemetry);
            }

            std::vector<float> left (1024), right (1024);
            auto rendered = 0;

            while (rendered < 40000)
            {
                for (const auto length : { 1, 7, 16, 33, 64, 5, 40, 64, 3, 1024 })
                {
                    if (rendered > 20000 && rendered < 20100)
                        for (auto* rig : { &perSample, &block })
                            rig->engine.requestResync();

                    block.engine.renderBlock (261.6256f, c.start, c.end, 60, block.parameters, block.modulation, left.data(),
                                              right.data(), length, 48000.0);

                    for (int i = 0; i < length; ++i)
                    {
                        float r = 0.0f;
                        const auto l = perSample.render (&r, c.start, c.end);
                        ASSERT_EQ (std::memcmp (&l, &left[(size_t) i], sizeof (float)), 0) << c.frames << " at " << rendered + i;
                        ASSERT_EQ (std::memcmp (&r, &right[(size_t) i], sizeof (float)), 0) << c.frames << " at " << rendered + i;
                    }

                    rendered += length;
                    ASSERT_EQ (perSample.engine.getActiveCount(), block.engine.getActiveCount());
                    ASSERT_EQ (block.engine.getActiveCount(), activeSlots (block.engine)) << c.frames << " at " << rendered;
                    ASSERT_EQ (perSample.engine.getSpawnedCount(), block.engine.getSpawnedCount());
                    ASSERT_EQ (perSample.engine.getDroppedCount(), block.engine.getDroppedCount());
                }
            }

            for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
            {
                const auto& a = perSample.engine.getSlot (s);
                const auto& b = block.engine.getSlot (s);
                EXPECT_EQ (a.active, b.active);
                EXPECT_EQ (a.position, b.position);
                EXPECT_EQ (a.remaining, b.remaining);
                EXPECT_EQ (a.age, b.age);
            }

            GrainTelemetry a, b;
            ASSERT_EQ (perSample.engine.readTelemetry (a), block.engine.readTelemetry (b));
            EXPECT_EQ (a.sampleCounter, b.sampleCounter);
            EXPECT_EQ (a.activeCount, b.activeCount);
            EXPECT_EQ (a.grainCount, b.grainCount);
        }
    }
}

TEST (ZerozIzodaEngine, BlocksKeepThePerSampleSamplesWhileTheGrainSizeAndWindowChange)
{
    // The size steps between lengths and the window changes while the grains of the last length and shape
    // still sound, so blocks hold grains that read their window from a ramp of their length and shape
    // beside grains that work it out (of other lengths, of another shape, or longer than a ramp holds at
    // 96 kHz): each must give the per-sample calls' samples bit for bit, in either kernel set.
    struct Step
    {
        float sizeMs;
        int window;
    };

    const Step steps[] = { { 200.0f, 0 }, { 210.0f, 0 }, { 210.0f, 1 }, { 200.0f, 1 }, { 500.0f, 2 }, { 200.0f, 0 } };

    for (const auto rate : { 48000.0, 96000.0 })
        for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
        {
            const OMBRIX::Simd::ScopedKernelChoice choice (kernels);
            const auto source = makeSource (441000, 2);
            const auto perSample = std::make_unique<Rig> (source.get(), rate);
            const auto block = std::make_unique<Rig> (source.get(), rate);
            std::vector<float> left (64), right (64);
            auto rendered = 0;
            std::uint64_t spawnedBefore = 0;

            for (const auto& step : steps)
            {
                for (auto* rig : { perSample.get(), block.get() })
                {
                    rig->parameters.density = 120.0f;
                    rig->parameters.sizeMs = step.sizeMs;
                    rig->parameters.window = step.window;
                    rig->parameters.spray = 0.3f;
                    rig->parameters.pitchSpread = 2.0f;
                }

                for (int n = 0; n < 7000; n += 64)
                {
                    block->engine.renderBlock (261.6256f, 0.0f, 1.0f, 60, block->parameters, block->modulation, left.data(),
                                               right.data(), 64, rate);

                    for (int i = 0; i < 64; ++i)
                    {
                        float r = 0.0f;
                        const auto l = perSample->render (&r);
                        ASSERT_EQ (std::memcmp (&l, &left[(size_t) i], sizeof (float)), 0) << rate << " at " << rendered + i;
                        ASSERT_EQ (std::memcmp (&r, &right[(size_t) i], sizeof (float)), 0) << rate << " at " << rendered + i;
                    }

                    rendered += 64;
                }

                ASSERT_EQ (perSample->engine.getActiveCount(), block->engine.getActiveCount());
                // Enough grains of the step's length and shape started for a ramp of them.
                EXPECT_GE (block->engine.getSpawnedCount() - spawnedBefore, (std::uint64_t) OMBRIX::Oscillators::kGrainStartsBeforeRamp);
                spawnedBefore = block->engine.getSpawnedCount();
            }
        }
}

TEST (ZerozIzodaEngine, BlocksKeepThePerSampleSamplesAtRatesAroundTheSourcesOwnUpToItsEnds)
{
    // Grains read their taps one way while a half register's lanes move at most three frames and another
    // way beyond: grains slower than the source's rate, at it, a little and well above it, forwards from
    // near the source's end and backwards from near its start, so their reads run up to either end of a
    // short stereo source. Blocks must give the per-sample calls' samples bit for bit, in either kernel set.
    struct Case
    {
        float rate; // source frames per output sample
        int direction;
        float position;
    };

    const Case cases[] = {
        { 0.5f, 0, 0.9f },
        { 0.93f, 0, 0.97f },
        { 1.0f, 0, 0.97f },
        { 1.2f, 0, 0.95f },
        { 1.33f, 0, 0.95f },
        { 1.34f, 0, 0.95f },
        { 1.7f, 0, 0.9f },
        { 0.93f, 1, 0.03f },
        { 1.0f, 1, 0.03f },
        { 1.33f, 1, 0.05f },
        { 1.7f, 1, 0.1f },
    };

    const auto rootHz = 440.0f * std::pow (2.0f, (60.0f - 69.0f) / 12.0f);

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto& c : cases)
        {
            const auto source = makeSource (6000, 2);
            source->sampleRate = 48000.0;
            Rig perSample (source.get(), 48000.0), block (source.get(), 48000.0);

            for (auto* rig : { &perSample, &block })
            {
                rig->parameters.density = 60.0f;
                rig->parameters.sizeMs = 100.0f;
                rig->parameters.spray = 0.0f;
                rig->parameters.pitchSpread = 0.0f;
                rig->parameters.scanRate = 0.0f;
                rig->parameters.position = c.position;
                rig->parameters.direction = c.direction;
            }

            std::vector<float> left (64), right (64);

            for (int n = 0; n < 12000; n += 64)
            {
                block.engine.renderBlock (rootHz * c.rate, 0.0f, 1.0f, 60, block.parameters, block.modulation, left.data(), right.data(),
                                          64, 48000.0);

                for (int i = 0; i < 64; ++i)
                {
                    float r = 0.0f;
                    float sampleLeft = 0.0f;
                    perSample.engine.renderSample (rootHz * c.rate, 0.0f, 1.0f, 60, perSample.parameters, perSample.modulation,
                                                   sampleLeft, r, 48000.0);
                    ASSERT_EQ (std::memcmp (&sampleLeft, &left[(size_t) i], sizeof (float)), 0) << c.rate << " at " << n + i;
                    ASSERT_EQ (std::memcmp (&r, &right[(size_t) i], sizeof (float)), 0) << c.rate << " at " << n + i;
                }
            }

            EXPECT_GT (block.engine.getSpawnedCount(), 0u);
            ASSERT_EQ (perSample.engine.getActiveCount(), block.engine.getActiveCount());
        }
    }
}

TEST (ZerozIzodaEngine, TheScanStepsAndWrapsAsSampleBySampleInBlocksOfAnyLength)
{
    // A scan moving at the fastest rate, either way, wraps several times over the render; with no spray,
    // each grain starts where the scan is on its first sample, which steps one sample at a time as
    // phase + rate / sampleRate, wrapped into 0..1 by adding or taking away one pass. Grains started by
    // per-sample calls must start there, and blocks of uneven length must give the per-sample calls'
    // samples and grain starts bit for bit, in either kernel set.
    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        const OMBRIX::Simd::ScopedKernelChoice choice (kernels);

        for (const auto scanRate : { 4.0f, -4.0f, 2.5f })
        {
            const auto source = makeSource (441000, 2);
            Rig perSample (source.get(), 48000.0), block (source.get(), 48000.0);

            for (auto* rig : { &perSample, &block })
            {
                rig->parameters.density = 120.0f;
                rig->parameters.sizeMs = 5.0f;
                rig->parameters.spray = 0.0f;
                rig->parameters.position = 0.0f;
                rig->parameters.scanRate = scanRate;
            }

            const auto step = (double) scanRate / 48000.0;
            auto phase = 0.0;
            auto wraps = 0, starts = 0, rendered = 0;
            std::vector<float> left (1024), right (1024);

            while (rendered < 60000)
            {
                for (const auto length : { 1, 7, 16, 33, 64, 5, 40, 64, 3, 1024 })
                {
                    block.engine.renderBlock (261.6256f, 0.0f, 1.0f, 60, block.parameters, block.modulation, left.data(), right.data(),
                                              length, 48000.0);

                    for (int i = 0; i < length; ++i)
                    {
                        auto next = phase + step;

                        if (next >= 1.0 || next < 0.0)
                        {
                            next += next >= 1.0 ? -1.0 : 1.0;
                            ++wraps;
                        }

                        phase = next;
                        const auto spawnedBefore = perSample.engine.getSpawnedCount();
                        float r = 0.0f;
                        const auto l = perSample.render (&r);
                        ASSERT_EQ (std::memcmp (&l, &left[(size_t) i], sizeof (float)), 0) << scanRate << " at " << rendered + i;
                        ASSERT_EQ (std::memcmp (&r, &right[(size_t) i], sizeof (float)), 0) << scanRate << " at " << rendered + i;

                        if (perSample.engine.getSpawnedCount() == spawnedBefore)
                            continue;

                        // The new grain has sounded its first sample.
                        for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
                        {
                            const auto& slot = perSample.engine.getSlot (s);

                            if (slot.active && slot.age == 1)
                            {
                                const auto scanned = (float) phase - std::floor ((float) phase);
                                ASSERT_EQ (slot.startNorm, scanned) << scanRate << " at " << rendered + i;
                                ++starts;
                            }
                        }
                    }

                    rendered += length;
                    ASSERT_EQ (perSample.engine.getSpawnedCount(), block.engine.getSpawnedCount());
                }
            }

            EXPECT_GE (wraps, 3) << scanRate;
            EXPECT_GT (starts, 100) << scanRate;

            for (int s = 0; s < OMBRIX::Oscillators::kNumGrainSlots; ++s)
            {
                EXPECT_EQ (perSample.engine.getSlot (s).startNorm, block.engine.getSlot (s).startNorm);
                EXPECT_EQ (perSample.engine.getSlot (s).position, block.engine.getSlot (s).position);
            }
        }
    }
}

TEST (ZerozIzodaEngine, AMonoSourceWithoutStereoFieldIsCentredWithBothGainsOne)
{
    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    rig.parameters.stereoField = 0.0f;

    for (int i = 0; i < 10000; ++i)
    {
        float right = 0.0f;
        const auto left = rig.render (&right);
        ASSERT_NEAR (left, right, 1e-6f) << i;
    }

    EXPECT_NEAR (rig.engine.getSlot (0).gainLeft, 1.0f, 1e-6f);
    EXPECT_NEAR (rig.engine.getSlot (0).gainRight, 1.0f, 1e-6f);
}

TEST (ZerozIzodaEngine, TheGrainsOfAUnisonVoiceOnOneSideAreHeardOnThatSide)
{
    // Two unison voices spread to the full width: the lower one, first in the stack, sits on the left, as
    // the unison display draws it. Each grain is dealt to a voice and takes its side; without a stereo
    // field of its own, nothing moves it from there.
    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    rig.engine.setVoiceCount (2);
    rig.engine.setUnisonDetuneSpread (1.0f, 1.0f);
    rig.engine.setUnisonShape (0.0f, 0.0f, 0.0f, 0);
    rig.engine.beginNote (source.get(), kIdentity, 0.5f);
    rig.parameters.stereoField = 0.0f;
    rig.parameters.sizeMs = 400.0f;
    rig.parameters.spray = 0.0f;

    rig.engine.setTelemetryEnabled (true);

    constexpr int kLength = 4 * 44100;
    std::vector<float> left (kLength), right (kLength);
    double lowest = 1.0e9, highest = 0.0;
    std::vector<std::tuple<double, float, float>> grains; // increment, left gain, right gain of each grain met
    // What the grain view is shown, frame by frame: the pans of the sounding grains in slot order, and the
    // increments of those grains.
    std::vector<std::pair<float, double>> shown;
    std::uint64_t lastFrame = 0;
    for (int i = 0; i < kLength; ++i)
    {
        left[(size_t) i] = rig.render (&right[(size_t) i]);
        for (int k = 0; k < 48; ++k)
            if (const auto& slot = rig.engine.getSlot (k); slot.active && slot.age <= 1)
            {
                grains.emplace_back (slot.increment, slot.gainLeft, slot.gainRight);
                lowest = std::min (lowest, slot.increment);
                highest = std::max (highest, slot.increment);
            }
        GrainTelemetry frame;
        if (rig.engine.readTelemetry (frame) && frame.sampleCounter != lastFrame)
        {
            lastFrame = frame.sampleCounter;
            int entry = 0;
            for (int k = 0; k < 48 && entry < frame.grainCount; ++k)
                if (const auto& slot = rig.engine.getSlot (k); slot.active)
                    shown.emplace_back (frame.grains[(size_t) entry++].pan, slot.increment);
        }
    }
    ASSERT_GE (grains.size(), 20u);
    ASSERT_GE (shown.size(), 100u);
    ASSERT_GT (highest / lowest, 1.01) << "the detune keeps the two voices apart";
    for (const auto& [increment, gainLeft, gainRight] : grains)
    {
        const auto lower = increment < std::sqrt (lowest * highest);
        EXPECT_GT (lower ? gainLeft : gainRight, 4.0f * (lower ? gainRight : gainLeft))
            << (lower ? "a grain of the lower voice" : "a grain of the upper voice") << " is placed on the other side";
    }

    for (const auto& [pan, increment] : shown)
    {
        const auto lower = increment < std::sqrt (lowest * highest);
        EXPECT_LT (lower ? pan : -pan, -0.3f) << (lower ? "a grain of the lower voice" : "a grain of the upper voice")
                                              << " is shown on the other side";
    }

    // And heard there: each side carries its own voice's pitch well above the other's.
    const auto magnitude = [] (const std::vector<float>& channel, double hz)
    {
        const auto w = juce::MathConstants<double>::twoPi * hz / 44100.0;
        auto s1 = 0.0, s2 = 0.0;
        for (const auto x : channel)
        {
            const auto s0 = (double) x + 2.0 * std::cos (w) * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        return std::sqrt (std::max (0.0, s1 * s1 + s2 * s2 - 2.0 * std::cos (w) * s1 * s2));
    };
    // The source's sine is at 0.0627 rad a sample; each voice plays it at its increment.
    const auto sourceHz = 0.0627 * 44100.0 / juce::MathConstants<double>::twoPi;
    const auto lowHz = sourceHz * lowest, highHz = sourceHz * highest;
    const auto db = [] (double a, double b)
    { return 20.0 * std::log10 (a / std::max (b, 1.0e-12)); };
    EXPECT_GE (db (magnitude (left, lowHz), magnitude (right, lowHz)), 6.0) << "the lower voice is heard on the right";
    EXPECT_GE (db (magnitude (right, highHz), magnitude (left, highHz)), 6.0) << "the upper voice is heard on the left";
}

TEST (ZerozIzodaEngine, ARateChangeKeepsSoundingGrainsInSeconds)
{
    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    rig.parameters.sizeMs = 500.0f;
    rig.render();
    const auto before = rig.engine.getSlot (0);
    rig.engine.setSampleRate (88200.0);
    const auto& after = rig.engine.getSlot (0);
    EXPECT_EQ (after.length, before.length * 2);
    EXPECT_EQ (after.remaining, before.remaining * 2);
    EXPECT_DOUBLE_EQ (after.increment, before.increment / 2.0);
    EXPECT_EQ (after.age, after.length - after.remaining);
}

TEST (ZerozIzodaEngine, FreezeHoldsTheScanWhileGrainsKeepComing)
{
    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    rig.parameters.freeze = true;
    rig.parameters.scanRate = 4.0f;
    rig.parameters.spray = 0.0f;
    rig.parameters.density = 50.0f;
    rig.parameters.sizeMs = 5.0f;
    rig.engine.setTelemetryEnabled (true);

    for (int i = 0; i < 44100; ++i)
        rig.render();

    GrainTelemetry frame;
    ASSERT_TRUE (rig.engine.readTelemetry (frame));
    EXPECT_TRUE (frame.frozen);
    EXPECT_FLOAT_EQ (frame.scanPosition, 0.5f);
    EXPECT_GE (frame.spawnedCount, 49u);

    for (int g = 0; g < frame.grainCount; ++g)
        EXPECT_NEAR (frame.grains[(size_t) g].start, 0.5f, 1e-6f);
}

TEST (ZerozIzodaEngine, TelemetryReadsFalseBeforeItsFirstPublicationAndThenEvery128Samples)
{
    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    GrainTelemetry frame;
    EXPECT_FALSE (rig.engine.readTelemetry (frame));

    for (int i = 0; i < 1000; ++i)
        rig.render();

    EXPECT_FALSE (rig.engine.readTelemetry (frame)) << "nothing is published while no view asks";

    rig.engine.setTelemetryEnabled (true);
    rig.engine.setStatusFlags (true, true);

    for (int i = 0; i < 1000; ++i)
        rig.render();

    ASSERT_TRUE (rig.engine.readTelemetry (frame));
    EXPECT_EQ (frame.sampleCounter, 1920u) << "the last multiple of 128";
    EXPECT_EQ (frame.spawnedCount, rig.engine.getSpawnedCount());
    EXPECT_EQ (frame.activeCount, rig.engine.getActiveCount());
    EXPECT_FLOAT_EQ (frame.fill, (float) frame.activeCount / 48.0f);
    EXPECT_GT (frame.grainCount, 0);
    EXPECT_LE (frame.grainCount, 32);
    EXPECT_TRUE (frame.zerozIzodaActive);
    EXPECT_TRUE (frame.noteGrainEnabled);

    for (int g = 0; g < frame.grainCount; ++g)
    {
        const auto& e = frame.grains[(size_t) g];
        EXPECT_GE (e.progress, 0.0f);
        EXPECT_LE (e.progress, 1.0f);
        EXPECT_NEAR (e.length, 90.0f / 500.0f, 1e-4f);
    }
}

TEST (ZerozIzodaEngine, NoSourceOrBadInputsGiveFiniteSilence)
{
    Rig none (nullptr, 44100.0);
    float right = 1.0f;
    EXPECT_EQ (none.render (&right), 0.0f);
    EXPECT_EQ (right, 0.0f);
    EXPECT_EQ (none.engine.getSpawnAttempts(), 0u) << "nothing happens without a source";

    const auto source = makeSource();
    Rig rig (source.get(), 44100.0);
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    rig.parameters = { nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, 9, -4, false };
    rig.modulation = { nan, nan, nan, nan, nan, nan, nan, nan, nan };

    for (int i = 0; i < 10000; ++i)
        ASSERT_TRUE (std::isfinite (rig.render (&right, nan, nan)));

    EXPECT_GT (rig.engine.getSpawnedCount(), 0u);

    float l = 1.0f, r = 1.0f;
    rig.engine.renderSample (nan, 0.0f, 1.0f, 60, {}, {}, l, r, 44100.0);
    EXPECT_TRUE (std::isfinite (l) && std::isfinite (r));
}

TEST (GrainWindows, TheTablesReadTheirFormulasWithinAMillionth)
{
    auto largest = 0.0f;

    for (int w = 0; w < OMBRIX::Oscillators::kNumGrainWindows; ++w)
        for (int i = 0; i <= 100000; ++i)
        {
            const auto phase = (float) i / 100000.0f;
            largest = std::max (largest, std::abs (OMBRIX::Oscillators::grainWindow (w, phase)
                                                   - OMBRIX::Oscillators::grainWindowFormula (w, phase)));
        }

    EXPECT_LT (largest, 1e-6f);

    // The shapes themselves: Hann and Blackman-Harris peak at the middle, the Tukey window is flat in its middle half.
    EXPECT_NEAR (OMBRIX::Oscillators::grainWindowFormula (0, 0.5f), 1.0f, 1e-6f);
    EXPECT_NEAR (OMBRIX::Oscillators::grainWindowFormula (1, 0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR (OMBRIX::Oscillators::grainWindowFormula (1, 0.0f), 0.00006f, 1e-5f);
    EXPECT_EQ (OMBRIX::Oscillators::grainWindowFormula (2, 0.3f), 1.0f);
    EXPECT_NEAR (OMBRIX::Oscillators::grainWindowFormula (2, 0.125f), 0.5f, 1e-6f);
    EXPECT_EQ (OMBRIX::Oscillators::grainWindow (7, 0.25f), OMBRIX::Oscillators::grainWindow (0, 0.25f)) << "other shapes play Hann";
}
