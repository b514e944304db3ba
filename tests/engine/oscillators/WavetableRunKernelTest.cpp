// The lane kernel of the wavetable run, in both kernel sets: long runs give
// the samples, phases, wrap flags and plan changes of runs one sample long
// (which check every sample's headroom against the plans), reading the
// levels' blends or the frames through the plan's offsets gives what
// reading the frames through the lanes' own pointers gives, bit for bit, and
// the phases advance by the scalar render's quotient of frequency and rate.
#include "engine/oscillators/WavetableOscillatorMath.h"
#include "engine/oscillators/WavetableRun.h"
#include "engine/oscillators/WavetableRunPlanner.h"
#include "engine/oscillators/HarmonicWavetable.h"

#include "platform/SimdKernels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <random>
#include <vector>

using namespace OMBRIX::Wavetable;

using namespace OMBRIX::Oscillators;
using WavetableTest::harmonicTable;

namespace
{
constexpr float rate = 48000.0f;
constexpr int frameSize = OMBRIX::kWavetableFrameSize;
constexpr int length = 600;

struct RunCase
{
    const char* name;
    int lanes;
    float frequency; // Hz of lane 0; lane i plays it × 2^(i × spread)
    float spread;    // octaves between neighbouring lanes
    float glide;     // offset step per sample of the drift's ramp (lane i: glide × (1 + i / 8)); 0 holds
    int quality;     // 1 cubic, 0 linear
    int warpMode;
    float warpAmount;
    bool flux;
    float firstDelta; // the phase input's change on the first sample
};

// How a side drives the kernel.
enum class Drive
{
    longRuns,      // runs of several lengths
    oneSampleRuns, // every sample a run of its own
    framePointers  // long runs, the frames read through the lanes' pointers, none through the guarded copies
};

struct Side
{
    WavetableRunPlan plan {}, fluxPlan {};
    alignas (32) float phases[kWavetableRunLanes] {};
    std::vector<float> left, right;
    std::vector<int64_t> wrapped; // the lanes that wrapped on the last sample of each run, -1 elsewhere
    int plans = 0;
    int blendedPlans = 0; // plans whose reads take the levels' blends
};

uint32_t bitsOf (float x)
{
    uint32_t bits;
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}

void render (Side& side, Drive drive, const WavetableRunArgs& base, const RunCase& c, const WavetableSet& table,
             const WavetableSet& fluxTable, int (*kernel) (WavetableRunArgs&))
{
    clearWavetableRunPlan (side.plan);
    clearWavetableRunPlan (side.fluxPlan);

    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
        side.phases[lane] = 0.07f * (float) lane;

    side.left.assign ((size_t) length, 0.0f);
    side.right.assign ((size_t) length, 0.0f);
    side.wrapped.assign ((size_t) length, -1);

    // The first run stops at once (the plans are clear); the second renders from sample 0.
    const int runLengths[] = { 1, 16, 5, 33, 16, 64, 7, 2 };
    auto done = 0, calls = 0;

    while (done < length)
    {
        auto args = base;
        args.numSamples = std::min (drive == Drive::oneSampleRuns ? 1 : runLengths[(size_t) (calls++ % 8)], length - done);
        args.firstStep = done;
        args.firstDelta = done == 0 ? base.firstDelta : nullptr;
        args.phases = side.phases;
        args.plan = &side.plan;
        args.fluxPlan = c.flux ? &side.fluxPlan : nullptr;
        args.outLeft = side.left.data() + done;
        args.outRight = side.right.data() + done;
        const auto rendered = kernel (args);

        if (rendered > 0)
            side.wrapped[(size_t) (done + rendered - 1)] = (int64_t) args.wrappedLanes;

        done += rendered;

        if (rendered < args.numSamples)
        {
            ASSERT_LT (++side.plans, 400) << "the plans never hold";
            planWavetableRun (side.plan, table, 0.4f, args.headroom, c.lanes, true);

            if (c.flux)
                planWavetableRun (side.fluxPlan, fluxTable, 0.4f, args.headroom, c.lanes, true);

            side.blendedPlans += side.plan.blended ? 1 : 0;

            if (drive == Drive::framePointers)
            {
                side.plan.offsetsFit = side.fluxPlan.offsetsFit = false;
                side.plan.guardedPrimaryLanes = side.plan.guardedSecondaryLanes = 0;
                side.fluxPlan.guardedPrimaryLanes = side.fluxPlan.guardedSecondaryLanes = 0;
            }
        }
    }
}
} // namespace

TEST (WavetableRunKernelTest, LongRunsAndOffsetReadsGiveTheSamplesOfCheckedPointerReads)
{
    const RunCase cases[] = {
        { "sixteen lanes on one level, cubic", 16, 220.0f, 0.005f, 0.0f, 1, 0, 0.0f, false, 0.0f },
        { "sixteen lanes across levels, gliding up, cubic", 16, 60.0f, 0.3f, 3e-3f, 1, 0, 0.0f, false, 0.0f },
        { "nine lanes across levels, gliding down, linear", 9, 6000.0f, -0.25f, -1.2e-3f, 0, 0, 0.0f, false, 0.0f },
        { "five lanes with a phase input change, linear", 5, 300.0f, 0.4f, 0.0f, 0, 0, 0.0f, false, 0.3f },
        { "twelve lanes with DNA Flux and Soft Sync", 12, 90.0f, 0.2f, 2e-3f, 1, 7, 0.6f, true, 0.0f },
        { "a ramp through zero frequency", 7, 400.0f, 0.1f, -4e-3f, 1, 2, 0.5f, false, 0.0f },
        // Lane 0 passes 0 Hz in the run of samples 0..15, at 210 Hz on its second and last samples.
        { "a run through zero frequency", 1, 240.0f, 0.0f, -0.125f, 0, 0, 0.0f, false, 0.0f },
        { "sixteen lanes with the phase input and a glide, Bend", 16, 150.0f, 0.15f, 1e-3f, 0, 1, -0.5f, false, 0.2f },
        // The full-length level's blend does not fit in a plan: the frames are read and blended as they go.
        { "sixteen lanes in the lowest octave, cubic", 16, 20.0f, 0.01f, 0.0f, 1, 0, 0.0f, false, 0.0f },
    };

    const auto table = harmonicTable (5);
    const auto fluxTable = harmonicTable (3);

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
            continue;

        const auto kernel = kernels == OMBRIX::Simd::KernelSet::avx2 ? renderWavetableRunAvx2 : renderWavetableRunBaseline;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (::testing::Message() << c.name << ", kernels " << (int) kernels);

            alignas (32) float detuned[kWavetableRunLanes] {}, startOffsets[kWavetableRunLanes] {}, offsetSteps[kWavetableRunLanes] {};
            alignas (32) float firstDelta[kWavetableRunLanes] {}, gainsLeft[kWavetableRunLanes] {}, gainsRight[kWavetableRunLanes] {};

            for (int lane = 0; lane < c.lanes; ++lane)
            {
                detuned[lane] = c.frequency * std::exp2 (c.spread * (float) lane);
                offsetSteps[lane] = c.glide * (1.0f + (float) lane / 8.0f);
                firstDelta[lane] = c.firstDelta;
                gainsLeft[lane] = 0.3f + 0.05f * (float) lane;
                gainsRight[lane] = 0.9f - 0.05f * (float) lane;
            }

            WavetableRunArgs base {};
            base.lanes = c.lanes;
            base.rate = rate;
            base.rateInDouble = (double) rate;
            base.halfRate = rate * 0.5f;
            base.bandwidth = warpBandwidthFactor (c.warpMode, c.warpAmount);
            base.maxReadFrequency = 0.49f * rate;
            base.quality = c.quality;
            base.phaseShift = 0.125f;
            base.warp = phaseWarpConstants (c.warpMode, c.warpAmount);
            base.detuned = detuned;
            base.startOffsets = startOffsets;
            base.offsetSteps = offsetSteps;
            base.stepsAdvance = c.glide != 0.0f;
            base.firstDelta = c.firstDelta != 0.0f ? firstDelta : nullptr;
            base.gainsLeft = gainsLeft;
            base.gainsRight = gainsRight;
            base.fluxWeight = 0.4f;

            Side checked, runs, pointers;
            render (checked, Drive::oneSampleRuns, base, c, *table, *fluxTable, kernel);
            render (runs, Drive::longRuns, base, c, *table, *fluxTable, kernel);
            render (pointers, Drive::framePointers, base, c, *table, *fluxTable, kernel);

            for (const auto* side : { &runs, &pointers })
            {
                const auto* drive = side == &runs ? "long runs" : "frame pointers";
                ASSERT_EQ (side->plans, checked.plans) << drive;

                for (int lane = 0; lane < kWavetableRunLanes; ++lane)
                    ASSERT_EQ (bitsOf (side->phases[lane]), bitsOf (checked.phases[lane])) << drive << ", lane " << lane;

                for (size_t s = 0; s < (size_t) length; ++s)
                {
                    ASSERT_EQ (bitsOf (side->left[s]), bitsOf (checked.left[s])) << drive << ", sample " << s;
                    ASSERT_EQ (bitsOf (side->right[s]), bitsOf (checked.right[s])) << drive << ", sample " << s;

                    if (side->wrapped[s] >= 0)
                    {
                        ASSERT_EQ (side->wrapped[s], checked.wrapped[s]) << drive << ", sample " << s;
                    }
                }
            }

            // The case did what its name says: it sounded, and a glide across levels planned again.
            EXPECT_GT (*std::max_element (checked.left.begin(), checked.left.end()), 0.05f);

            if (c.glide != 0.0f && c.spread > 0.1f)
            {
                EXPECT_GT (checked.plans, 2);
            }

            // The plans read the levels' blends wherever they fit.
            if (c.frequency < 30.0f)
            {
                EXPECT_EQ (checked.blendedPlans, 0);
            }
            else
            {
                EXPECT_GT (checked.blendedPlans, 0);
            }
        }
    }
}

TEST (WavetableRunKernelTest, PhasesAdvanceByTheQuotientOfFrequencyAndRate)
{
    // The kernel multiplies by the rate's reciprocal where the scalar step
    // divides by the rate; for a rate that is a float, every lane's phase
    // must still move by the scalar step to the bit. Random frequencies from
    // a hundredth of a hertz to beyond the step limit, of both signs, along
    // drift ramps, at common and odd rates.
    std::mt19937 random (7);
    std::uniform_real_distribution<float> octaves (-7.0f, 14.5f), unit (0.0f, 1.0f);
    const auto table = harmonicTable (2);
    table->clearMipLevels(); // the plain frames: the plans hold at every pitch

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
            continue;

        const auto kernel = kernels == OMBRIX::Simd::KernelSet::avx2 ? renderWavetableRunAvx2 : renderWavetableRunBaseline;

        for (const auto sampleRate : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f, 47999.5f, 12345.678f })
        {
            SCOPED_TRACE (::testing::Message() << "rate " << sampleRate << ", kernels " << (int) kernels);

            for (int round = 0; round < 8; ++round)
            {
                alignas (32) float detuned[kWavetableRunLanes], startOffsets[kWavetableRunLanes], offsetSteps[kWavetableRunLanes];
                alignas (32) float phases[kWavetableRunLanes], expected[kWavetableRunLanes], gains[kWavetableRunLanes] {};

                for (int lane = 0; lane < kWavetableRunLanes; ++lane)
                {
                    detuned[lane] = (lane % 3 == 0 ? -1.0f : 1.0f) * std::exp2 (octaves (random));
                    startOffsets[lane] = 0.01f * (unit (random) - 0.5f);
                    offsetSteps[lane] = 1e-6f * (unit (random) - 0.5f);
                    phases[lane] = expected[lane] = unit (random) * 0.999f;
                }

                WavetableRunPlan plan {};
                clearWavetableRunPlan (plan);
                std::vector<float> left (1), right (1);

                WavetableRunArgs args {};
                args.lanes = kWavetableRunLanes;
                args.rate = sampleRate;
                args.rateInDouble = (double) sampleRate;
                args.halfRate = sampleRate * 0.5f;
                args.bandwidth = 1.0f;
                args.maxReadFrequency = 0.49f * sampleRate;
                args.detuned = detuned;
                args.startOffsets = startOffsets;
                args.offsetSteps = offsetSteps;
                args.stepsAdvance = true;
                args.phases = phases;
                args.gainsLeft = gains;
                args.gainsRight = gains;
                args.plan = &plan;
                args.outLeft = left.data();
                args.outRight = right.data();

                for (int s = 0; s < 300; ++s)
                {
                    args.numSamples = 1;
                    args.firstStep = s;

                    if (kernel (args) == 0)
                    {
                        planWavetableRun (plan, *table, 0.5f, args.headroom, kWavetableRunLanes, true);
                        ASSERT_EQ (kernel (args), 1);
                    }

                    for (int lane = 0; lane < kWavetableRunLanes; ++lane)
                    {
                        const auto i = (size_t) lane;
                        const auto frequency = detuned[i] + detuned[i] * (startOffsets[i] + offsetSteps[i] * (float) s);
                        const auto step = std::clamp ((float) ((double) frequency / (double) sampleRate), -0.499f, 0.499f);
                        auto p = expected[i] + step;
                        p = p >= 1.0f ? p - 1.0f : (p < 0.0f ? p + 1.0f : p);
                        expected[i] = p < 1.0f && p >= 0.0f ? p : 0.0f;
                        ASSERT_EQ (bitsOf (phases[i]), bitsOf (expected[i])) << "lane " << lane << " at " << frequency << " Hz, sample " << s;
                    }
                }
            }
        }
    }
}
