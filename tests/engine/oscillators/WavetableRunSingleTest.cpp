// The single-voice wavetable run against the lane kernel with one lane, in
// both kernel sets: the same samples, phase, wrap flag, stopping sample and
// reported headroom, bit for bit, over runs that change their plans; the
// single run reads the levels' blends where they fit, the lane kernel the
// frames.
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
#include <limits>
#include <memory>
#include <vector>

using namespace OMBRIX::Oscillators;
using WavetableTest::harmonicTable;

namespace
{
// The frequency limits in the run arguments derive from this rate: half of it is 24000 Hz, and the
// read limit of 0.49 times it is 23520 Hz.
constexpr float rate = 48000.0f;
constexpr int frameSize = OMBRIX::kWavetableFrameSize;

// The case rows fill this struct by position, so a field added or moved in the middle shifts the
// values of every row after it.
struct RunCase
{
    const char* name;
    float frequency; // Hz at the run's start
    // The offset is relative to the start frequency and grows with the sample index: 40 Hz with
    // 4e-3 reaches 40 × (1 + 4e-3 × 699), about 152 Hz, on the last of 700 samples.
    float glide;     // offset step per sample (the drift's ramp); 0 holds the frequency
    int quality;     // 1 cubic, 0 linear
    int warpMode;
    float warpAmount;
    float morph;
    bool mips;
    bool flux;
    float firstDelta; // the phase input's change on the first sample
    int frames;       // 0: a table without frames
};

// One side of the comparison: its plans, phase and output, driven as the oscillator drives a run.
struct Side
{
    // Each side owns its plans because the two are planned differently, one for blends and one for
    // frames; sharing them would make both forms read the same data.
    WavetableRunPlan plan {}, fluxPlan {};
    // As wide as the lane kernel's arrays, though only element 0 is given a start phase and
    // compared.
    float phases[kWavetableRunLanes] {};
    std::vector<float> left, right;
};

using RunFunction = int (*) (WavetableRunArgs&);

// Compared as bits: +0 and -0 differ, and a NaN would not equal itself.
uint32_t bitsOf (float x)
{
    uint32_t bits;
    // Copying the bytes is defined behaviour, where reading the float through an integer pointer
    // would break the aliasing rules.
    std::memcpy (&bits, &x, sizeof bits);
    return bits;
}
} // namespace

// Both forms get equal arguments call by call and are compared after each call, so a failure names
// the first sample or call where they part. When a run stops short, both sides plan again from the
// headroom it reported and carry on from the same sample.
TEST (WavetableRunSingleTest, GivesTheLaneKernelsSamplesBitForBit)
{
    const RunCase cases[] = {
        { "held pitch, linear", 220.0f, 0.0f, 0, 0, 0.0f, 0.4f, true, false, 0.0f, 5 },
        { "held pitch, cubic", 220.0f, 0.0f, 1, 0, 0.0f, 0.4f, true, false, 0.0f, 5 },
        { "glide across mip limits and crossfades, cubic", 40.0f, 4e-3f, 1, 0, 0.0f, 0.7f, true, false, 0.0f, 5 },
        { "glide down, linear", 9000.0f, -1.5e-4f, 0, 0, 0.0f, 0.0f, true, false, 0.0f, 5 },
        { "phase input on the first sample", 330.0f, 0.0f, 1, 0, 0.0f, 1.0f, true, false, 0.37f, 5 },
        { "DNA Flux with a glide", 100.0f, 2e-3f, 1, 0, 0.0f, 0.5f, true, true, 0.0f, 5 },
        { "raw frames", 500.0f, 1e-3f, 0, 0, 0.0f, 0.3f, false, false, 0.0f, 4 },
        { "Bend", 180.0f, 1e-3f, 1, 1, 0.5f, 0.3f, true, false, 0.0f, 5 },
        { "Sync", 180.0f, 1e-3f, 0, 2, 0.7f, 0.3f, true, true, 0.0f, 5 },
        { "Mirror", 180.0f, 0.0f, 1, 3, -0.4f, 0.3f, true, false, 0.2f, 5 },
        { "FM", 180.0f, 1e-3f, 0, 4, 0.8f, 0.3f, true, false, 0.0f, 5 },
        { "Quantize", 180.0f, 0.0f, 1, 5, -0.6f, 0.3f, true, false, 0.0f, 5 },
        { "Formant Shift", 180.0f, 1e-3f, 1, 6, 0.9f, 0.3f, true, false, 0.0f, 5 },
        { "Soft Sync", 180.0f, 1e-3f, 1, 7, -1.0f, 0.3f, false, false, 0.0f, 4 },
        { "high pitch", 4000.0f, 1e-3f, 1, 0, 0.0f, 0.5f, true, false, 0.0f, 5 },
        { "negative frequency", -700.0f, 0.0f, 0, 0, 0.0f, 0.5f, true, false, 0.0f, 5 },
        { "non-finite frequency", std::numeric_limits<float>::infinity(), 0.0f, 1, 0, 0.0f, 0.5f, true, false, 0.0f, 5 },
        { "a table without frames", 220.0f, 1e-3f, 1, 0, 0.0f, 0.5f, true, false, 0.0f, 0 },
    };

    const auto fluxTable = harmonicTable (3, true);
    constexpr int length = 700;
    // Gathered over all cases and kernel sets and checked once at the end: a single case may go
    // without a crossfade, but if none had one, that read path would go uncompared.
    auto crossfaded = false;

    for (const auto kernels : { OMBRIX::Simd::KernelSet::baseline, OMBRIX::Simd::KernelSet::avx2 })
    {
        // Calling the AVX2 form on a processor without it would end in an illegal instruction, so
        // that round is skipped.
        if (kernels == OMBRIX::Simd::KernelSet::avx2 && ! OMBRIX::Simd::processorHasAvx2())
            continue;

        // The kernel set picks only the lane form; the single form is the same call in both
        // rounds.
        const RunFunction laneForm = kernels == OMBRIX::Simd::KernelSet::avx2 ? renderWavetableRunAvx2 : renderWavetableRunBaseline;

        for (const auto& c : cases)
        {
            SCOPED_TRACE (::testing::Message() << c.name << ", kernels " << (int) kernels);
            const auto table = harmonicTable (c.frames, c.mips);

            // Aligned to 32 bytes, the width of an AVX register, and zero beyond lane 0, the one
            // lane that plays.
            alignas (32) float detuned[kWavetableRunLanes] {}, startOffsets[kWavetableRunLanes] {}, offsetSteps[kWavetableRunLanes] {};
            alignas (32) float firstDelta[kWavetableRunLanes] {}, gainsLeft[kWavetableRunLanes] {}, gainsRight[kWavetableRunLanes] {};
            detuned[0] = c.frequency;
            offsetSteps[0] = c.glide;
            firstDelta[0] = c.firstDelta;
            gainsLeft[0] = 0.8f;
            // The gains differ in size and sign, so a form that swapped the channels or used one
            // gain for both would fail the comparison.
            gainsRight[0] = -0.55f;

            Side single, lane;

            for (auto* side : { &single, &lane })
            {
                // A cleared plan covers no sample, so the first call stops at once and brings
                // about the first planning.
                clearWavetableRunPlan (side->plan);
                clearWavetableRunPlan (side->fluxPlan);
                // Starting near the end of the cycle brings a wrap early: at 220 Hz a step is
                // about 0.0046, so the phase passes 1 on the 22nd sample.
                side->phases[0] = 0.9f;
                side->left.assign ((size_t) length, 0.0f);
                side->right.assign ((size_t) length, 0.0f);
            }

            WavetableRunArgs base {};
            base.lanes = 1;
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
            base.gainsLeft = gainsLeft;
            base.gainsRight = gainsRight;
            base.fluxWeight = 0.4f;

            auto done = 0, plans = 0, calls = 0;

            // A pass may render nothing and only plan, leaving the position where it was; the
            // limit on plans below keeps that from looping forever.
            while (done < length)
            {
                // Runs of several lengths (so that four-sample steps leave
                // tails of every size), the first with the phase input's change.
                const int runLengths[] = { 64, 5, 33, 1, 16, 64, 7, 2 };
                // The call count moves on even when a run stops at once: the first call asks for
                // 64 samples and renders none, and the next asks for 5, again from sample 0.
                const auto runLength = runLengths[(size_t) (calls++ % 8)];
                WavetableRunArgs args[2] { base, base };
                Side* sides[2] { &single, &lane };

                for (int i = 0; i < 2; ++i)
                {
                    args[i].numSamples = std::min (runLength, length - done);
                    // Counts from the start of the case, not of the call, so the drift's ramp
                    // continues across runs instead of starting over.
                    args[i].firstStep = done;
                    // Tied to the position rather than to the first call, because that call
                    // renders nothing and the change must still be there when sample 0 is
                    // rendered.
                    args[i].firstDelta = done == 0 ? firstDelta : nullptr;
                    args[i].phases = sides[i]->phases;
                    args[i].plan = &sides[i]->plan;
                    args[i].fluxPlan = c.flux ? &sides[i]->fluxPlan : nullptr;
                    args[i].outLeft = sides[i]->left.data() + done;
                    args[i].outRight = sides[i]->right.data() + done;
                    // Bit 0 is set beforehand, so if just one form cleared the flag on a call
                    // without samples, the comparison below would show it.
                    args[i].wrappedLanes = 7u; // kept where no sample is rendered
                }

                const auto rendered = renderWavetableRunSingle (args[0]);
                ASSERT_EQ (rendered, laneForm (args[1])) << "at sample " << done;
                // Masked to lane 0, since the preset also sets bits of lanes that do not play.
                ASSERT_EQ (args[0].wrappedLanes & 1u, args[1].wrappedLanes & 1u) << "at sample " << done;
                ASSERT_EQ (bitsOf (single.phases[0]), bitsOf (lane.phases[0])) << "at sample " << done;

                for (int s = done; s < done + rendered; ++s)
                {
                    ASSERT_EQ (bitsOf (single.left[(size_t) s]), bitsOf (lane.left[(size_t) s])) << "sample " << s;
                    ASSERT_EQ (bitsOf (single.right[(size_t) s]), bitsOf (lane.right[(size_t) s])) << "sample " << s;
                }

                done += rendered;

                // A short run means the plan did not cover the next sample; the headroom is
                // compared only here, where it feeds the new plan.
                if (rendered < args[0].numSamples)
                {
                    ASSERT_EQ (bitsOf (args[0].headroom[0]), bitsOf (args[1].headroom[0])) << "at sample " << done;
                    ASSERT_LT (++plans, 200) << "the plans never hold";

                    for (int i = 0; i < 2; ++i)
                    {
                        // The last argument is true for the single side alone, letting its plan
                        // use the levels' blends while the lane side reads the frames.
                        planWavetableRun (sides[i]->plan, *table, c.morph, args[i].headroom, 1, i == 0);
                        crossfaded = crossfaded || sides[i]->plan.anyCrossfade;

                        if (c.flux)
                            planWavetableRun (sides[i]->fluxPlan, *fluxTable, c.morph, args[i].headroom, 1, i == 0);
                    }
                }
            }

            // The case did what its name says: it sounded (unless it cannot) and a glide through mips planned again.
            if (c.frames > 0 && std::isfinite (c.frequency))
            {
                // Two silent outputs would match bit for bit and prove nothing, so a case that can
                // sound must do so.
                EXPECT_GT (*std::max_element (single.left.begin(), single.left.end()), 0.05f);
            }

            if (c.glide != 0.0f && c.frames > 0 && c.mips)
            {
                // One plan is always needed because the plans start cleared; a second shows that
                // the glide left the first plan's range.
                EXPECT_GT (plans, 1);
            }
        }
    }

    EXPECT_TRUE (crossfaded) << "no case read a crossfade";
}
