// The dual filter unit: parameter laws (key tracking, envelope, link), routing
// and balance, sanitising, type switching without allocation on the audio
// thread, and stability of every type at low host rates.
#include "engine/filters/DualFilterUnit.h"

#include "engine/filters/FilterModelFactory.h"

#include "engine/filters/FilterTestHelpers.h"
#include "support/AllocationGuard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <utility>

//==============================================================================
using namespace OMBRIXFilters;
using namespace FilterTestHelpers;
using OMBRIX::Testing::ScopedAllocationCounter;

namespace
{
// Drives the dual filter unit with sets of controls and checks its getters, or compares its
// samples with a reference. The usual path is Controls through apply into updateParameters, then
// process on 16 samples at a time; runModel takes a lone filter model along the same path, so the
// two outputs can be compared sample by sample. The last tests feed the unit in another way:
// segments are marked first and then filtered in one call, which has to match a call per segment.
// Filter memories live on between runs of the same unit, and several tests rely on that.
constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
// The key frequency handed both to the unit and to the lone model, so that a comparison between
// them does not depend on the key.
constexpr float middleC = 261.62558f;

/** The segment controls of updateParameters with their neutral values. */
struct Controls
{
    float cutoff1 = 1000, resonance1 = 0, drive1 = 0;
    int character1 = 0;
    float cutoff2 = 1000, resonance2 = 0, drive2 = 0;
    int character2 = 0;
    float balance = 0.5f;
    bool link = false;
    // Note 60 is the centre of key tracking and keytrack 1 means no tracking, so with the envelope
    // at 0 these defaults leave both cutoffs where they are set.
    float note = 60, keytrack = 1, envelope = 0, amount1 = 0, amount2 = 0, offset1 = 0, offset2 = 0;
    bool linearLaw = false;
};

// The arguments go by position and most are plain floats, so two swapped ones would still compile;
// the order here has to follow updateParameters.
void apply (DualFilterUnit& unit, const Controls& c)
{
    unit.updateParameters (c.cutoff1, c.resonance1, c.drive1, c.character1,
                           c.cutoff2, c.resonance2, c.drive2, c.character2,
                           c.balance, c.link, c.note, c.keytrack,
                           c.envelope, c.amount1, c.amount2, c.offset1, c.offset2, c.linearLaw);
}

// Returns the unit it was given, not a copy. The 64-sample maximum leaves room for the 16-sample
// segments of the helpers below.
DualFilterUnit& preparedUnit (DualFilterUnit& unit, double rate = 48000.0, int type1 = 0, int type2 = 0)
{
    unit.prepare ({ rate, 64, 2 });
    unit.setFilterType (0, type1);
    unit.setFilterType (1, type2);
    return unit;
}

/** Runs a mono signal, copied to both channels, through processSegment in
        16-sample segments; returns channel 0. */
template <typename SegmentProcessor>
std::vector<float> runInSegments (const std::vector<float>& input, SegmentProcessor&& processSegment)
{
    // The input length has to be a multiple of 16, because the loop below reads whole segments; a
    // signal of 20 samples would be read up to index 31.
    std::vector<float> output (input.size());
    juce::AudioBuffer<float> segment (2, 16);

    for (size_t start = 0; start < input.size(); start += 16)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 16; ++i)
                segment.setSample (channel, i, input[start + (size_t) i]);

        // The callback filters the segment in place, so the samples are read back from the same
        // buffer afterwards.
        processSegment (segment);

        for (int i = 0; i < 16; ++i)
            output[start + (size_t) i] = segment.getSample (0, i);
    }

    return output;
}

// Applies the controls again before each segment and does not reset the unit, so a second run
// carries on with the filter memories and smoothing the first one left.
std::vector<float> run (DualFilterUnit& unit, const std::vector<float>& input, const Controls& controls)
{
    return runInSegments (input, [&] (juce::AudioBuffer<float>& segment)
                          {
            apply (unit, controls);
            unit.process (segment, middleC); });
}

/** A single model of a type run the way the unit runs a slot (drive 0, character 0). */
std::vector<float> runModel (int type, const std::vector<float>& input, float cutoff, float resonance)
{
    auto model = createFilterModel (type);
    model->prepare ({ 48000.0, 64, 2 });
    bool first = true;

    return runInSegments (input, [&] (juce::AudioBuffer<float>& segment)
                          {
            model->setParameters (cutoff, resonance, 0.0f, 0, middleC);

            // The settle has to come after the first setParameters, since it puts the model's
            // smoothing at the values just set. The exchange returns true once and then false, so
            // later segments glide as usual.
            if (std::exchange (first, false))
                model->settleAfterReset();

            juce::dsp::AudioBlock<float> block (segment);
            model->process (block); });
}
} // namespace

//==============================================================================
TEST (DualFilterUnitTest, EnvelopeLawsMoveTheCutoff)
{
    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, lp12, bp12);

    Controls linear;
    linear.cutoff1 = 1000;
    linear.envelope = 0.5f;
    linear.amount1 = 4000;
    linear.linearLaw = true;
    apply (unit, linear);
    // The linear law adds Hz: 1000 + 0.5 × 4000 = 3000.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 3000.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 1000.0f); // amount 2 is 0

    Controls logarithmic;
    logarithmic.cutoff2 = 20;
    logarithmic.envelope = 1;
    logarithmic.amount2 = 10000;
    apply (unit, logarithmic);
    // The linear law would give 20 + 10000 = 10020 Hz here. The logarithmic one multiplies
    // instead, by about 11.2 for this amount, which from 20 Hz gives 224.4 Hz.
    EXPECT_NEAR (unit.getCutoffHz (1), 224.4f, 0.1f);
}

TEST (DualFilterUnitTest, KeyTrackingDoublesAnOctaveUp)
{
    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, lp12, hp12);

    Controls c;
    c.cutoff1 = 1000;
    c.cutoff2 = 3000;
    c.keytrack = 2;
    c.note = 72;
    apply (unit, c);
    // Note 72 is 12 semitones above 60, and keytrack 2 follows the key in full, so both cutoffs
    // double.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 2000.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 6000.0f);

    c.keytrack = 1;
    c.note = 100;
    apply (unit, c);
    // At keytrack 1 the note has no influence, even 40 semitones above the centre.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 1000.0f);

    c.keytrack = 2;
    c.cutoff1 = 15000;
    c.note = 84;
    apply (unit, c);
    // Two octaves up would be 15000 × 4 = 60000 Hz. Clamping before the tracking would let the
    // result leave the range.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 20000.0f); // tracked, then clamped
}

TEST (DualFilterUnitTest, LinkModes)
{
    DualFilterUnit unit;
    Controls c;
    c.link = true;
    c.cutoff1 = 1000;
    c.resonance1 = 0.7f;
    c.resonance2 = 0.1f;

    // Low-pass and high-pass open a band window around the base.
    preparedUnit (unit, 48000.0, lp12, hp12);
    // The low end of the second cutoff control stands for a window of no width, so both filters
    // sit on the base, and Filter 2 takes Filter 1's resonance in place of its own 0.1.
    c.cutoff2 = 20;
    apply (unit, c);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 1000.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 1000.0f);
    EXPECT_FLOAT_EQ (unit.getResonance (1), 0.7f);

    c.cutoff2 = 20000; // ±60 semitones: five octaves each way, the top clamped
    apply (unit, c);
    // 1000 × 32 = 32000 Hz is clamped to 20000, while the lower edge, 1000 / 32 = 31.25 Hz, needs
    // no clamp.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 20000.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 1000.0f / 32.0f);

    // Any other pair offsets Filter 2 by -48..+48 semitones.
    unit.setFilterType (1, bp12);
    c.cutoff2 = 20;
    apply (unit, c);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 1000.0f);
    EXPECT_NEAR (unit.getCutoffHz (1), 1000.0f / 16.0f, 1e-3f);
    // With this pair Filter 2 keeps its own resonance, unlike the low-pass and high-pass pair
    // above.
    EXPECT_FLOAT_EQ (unit.getResonance (1), 0.1f);

    // The middle of the control on a logarithmic axis, sqrt (20 × 20000) = 632.4555 Hz, stands for
    // an offset of 0 semitones, so Filter 2 lands on the base.
    c.cutoff2 = 632.4555f;
    apply (unit, c);
    EXPECT_NEAR (unit.getCutoffHz (1), 1000.0f, 0.1f);
}

TEST (DualFilterUnitTest, PhaseFilterTakesItsSweepOffsetInsteadOfTheEnvelope)
{
    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, phaseFilter, lp12);

    Controls c;
    c.envelope = 1;
    c.amount1 = 5000;
    c.amount2 = 5000;
    c.offset1 = 300;
    c.linearLaw = true;
    apply (unit, c);
    // 1000 + 300: the envelope would have added 5000 Hz. The second slot holds another type and
    // takes the envelope as usual, 1000 + 5000.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 1300.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 6000.0f);
}

TEST (DualFilterUnitTest, NonFiniteControlsAreSanitised)
{
    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, lp12, lp12);

    Controls c;
    c.cutoff1 = notANumber;
    c.resonance1 = notANumber;
    c.cutoff2 = 500;
    c.balance = notANumber;
    c.note = notANumber; // gives 60: no tracking whatever the keytrack
    c.keytrack = 2;
    apply (unit, c);
    // A cutoff that is not a number opens the filter fully instead of closing it, while resonance
    // falls back to 0 and balance to the middle.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (0), 20000.0f);
    EXPECT_FLOAT_EQ (unit.getResonance (0), 0.0f);
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 500.0f);
    EXPECT_FLOAT_EQ (unit.getBalance(), 0.5f);

    c.note = 72;
    c.keytrack = notANumber; // gives 1: no tracking
    c.envelope = notANumber;
    c.amount2 = 10000;
    apply (unit, c);
    // The NaN envelope counts as 0, so the large amount has nothing to scale and the cutoff stays
    // at 500 Hz.
    EXPECT_FLOAT_EQ (unit.getCutoffHz (1), 500.0f);

    // A NaN in the signal never leaves the unit.
    auto input = makeNoise (256, 0.5f, 5);
    // A NaN that got into a recursive filter's memory would come back in the samples after it, so
    // the whole output is checked and not just sample 20.
    input[20] = notANumber;
    const auto output = run (unit, input, Controls {});
    EXPECT_TRUE (std::all_of (output.begin(), output.end(), [] (float x)
                              { return std::isfinite (x); }));
}

TEST (DualFilterUnitTest, TypesOutsideTheTableGiveTheLadderAndTheSameTypeKeepsItsMemories)
{
    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, 13, -1);
    EXPECT_EQ (unit.getFilterType (0), lp24Ladder);
    EXPECT_EQ (unit.getFilterType (1), lp24Ladder);

    unit.setFilterType (0, lp12);
    unit.setFilterType (1, lp12);
    Controls c;
    c.cutoff1 = c.cutoff2 = 300;
    c.resonance1 = c.resonance2 = 0.9f;
    // Fills the memories with a steady 0.5 at high resonance, so that silence fed in next still
    // gives a clear output.
    run (unit, std::vector<float> (64, 0.5f), c);

    unit.setFilterType (0, lp12);
    unit.setFilterType (1, lp12);
    const auto tail = run (unit, std::vector<float> (16, 0.0f), c);
    // Setting the type a slot already has does not reset it: the ringing goes on although the
    // input is now 0.
    EXPECT_GT (std::abs (tail[0]), 1.0e-3f);

    unit.setFilterType (0, hp12);
    unit.setFilterType (1, hp12);
    const auto fresh = run (unit, std::vector<float> (16, 0.0f), c);
    // A real change of type starts with empty memories, so silence in gives exactly 0 out.
    EXPECT_EQ (fresh[0], 0.0f);
}

TEST (DualFilterUnitTest, BalanceEndsSelectOneFilter)
{
    const auto input = makeNoise (1024, 0.5f, 11);
    // These references run outside the unit. The comparisons below are exact, so even a trace of
    // the other filter at an end of the balance would fail them.
    const auto lowPassed = runModel (lp12, input, 800.0f, 0.3f);
    const auto highPassed = runModel (hp12, input, 3000.0f, 0.2f);

    Controls c;
    c.cutoff1 = 800;
    c.resonance1 = 0.3f;
    c.cutoff2 = 3000;
    c.resonance2 = 0.2f;

    // Serial, balance 0: Filter 1 alone.
    {
        DualFilterUnit unit;
        preparedUnit (unit, 48000.0, lp12, hp12);
        unit.routing = 0;
        c.balance = 0;
        EXPECT_EQ (run (unit, input, c), lowPassed);
    }

    // Parallel, balance 1: Filter 2 alone on the dry input.
    {
        DualFilterUnit unit;
        preparedUnit (unit, 48000.0, lp12, hp12);
        unit.routing = 1;
        c.balance = 1;
        EXPECT_EQ (run (unit, input, c), highPassed);
    }

    // Serial, balance 1: Filter 1 into Filter 2.
    {
        DualFilterUnit unit;
        preparedUnit (unit, 48000.0, lp12, hp12);
        unit.routing = 0;
        c.balance = 1;
        // In series Filter 2 hears what Filter 1 put out, so its reference is fed the low-passed
        // signal and not the dry input.
        EXPECT_EQ (run (unit, input, c), runModel (hp12, lowPassed, 3000.0f, 0.2f));
    }
}

TEST (DualFilterUnitTest, ASlotThatRestedAtWeightZeroStartsFromSilenceWhenHeardAgain)
{
    // A slot is not run while its weight is 0, and comes back reset: the
    // same samples as a unit whose slot was switched away and back (which
    // resets it) at that moment. Without the reset it would replay the
    // memories it had when it stopped.
    const auto input = makeNoise (16 * 30, 0.5f, 5);
    // The slot under test is heard in segments 0 to 9, rests in 10 to 19 and is heard again from
    // 20 on.
    const auto weights = [] (size_t segment)
    { return segment < 10 ? 0.6f : (segment < 20 ? 0.0f : 0.6f); };

    struct Rest
    {
        int routing;
        int restingSlot;
    };

    // Routing 0 with slot 0 is left out: in series Filter 1 is heard alone at balance 0 and feeds
    // Filter 2 at balance 1, so no end of the balance lets it rest.
    for (const auto rest : { Rest { 0, 1 }, Rest { 1, 1 }, Rest { 1, 0 } })
    {
        DualFilterUnit resting, switched;
        preparedUnit (resting, 48000.0, lp12, bp12);
        preparedUnit (switched, 48000.0, lp12, bp12);
        resting.routing = switched.routing = rest.routing;

        std::vector<std::vector<float>> outputs;

        for (auto* unit : { &resting, &switched })
        {
            size_t segment = 0;
            // The callback runs to its end inside this statement, so capturing the local segment
            // counter by reference is sound.
            outputs.push_back (runInSegments (input, [&] (juce::AudioBuffer<float>& block)
                                              {
                const auto w = weights (segment);
                Controls c;
                c.cutoff1 = 700;
                c.resonance1 = 0.4f;
                c.cutoff2 = 2500;
                c.resonance2 = 0.6f;
                // The balance is the weight of slot 1, and slot 0 gets the rest. To give slot 0
                // the weight 0 the balance has to be 1.
                c.balance = rest.restingSlot == 1 ? w : 1.0f - w;

                // Segment 20 is the first one heard after the rest, the moment at which the
                // resting unit is expected to start anew.
                if (unit == &switched && segment == 20)
                {
                    // Goes by way of another type, because setting the current type again would
                    // leave the memories as they are. This happens before apply, so the fresh slot
                    // still gets this segment's controls.
                    const auto type = switched.getFilterType (rest.restingSlot);
                    switched.setFilterType (rest.restingSlot, type == lp12 ? hp12 : lp12);
                    switched.setFilterType (rest.restingSlot, type);
                }

                apply (*unit, c);
                unit->process (block, middleC);
                ++segment; }));
        }

        EXPECT_EQ (outputs[0], outputs[1]) << "routing " << rest.routing << ", resting slot " << rest.restingSlot;
    }
}

TEST (DualFilterUnitTest, LadderSlotIsPreDrivenByUpToTwelve)
{
    // Drive 1, character 0 at 20 kHz: a linear gain of 12 in front of the ladder,
    // which is itself unchanged by drive.
    const auto input = makeNoise (512, 0.01f, 13);
    // The lone model has no drive stage in front of it, so the gain of 12 is put into its input.
    // At a level of 0.01 the driven signal stays around 0.12.
    std::vector<float> amplified (input);

    for (auto& sample : amplified)
        sample *= 12.0f;

    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, lp24Ladder, lp12);
    Controls c;
    c.cutoff1 = 20000;
    c.drive1 = 1;
    // Lets Filter 1 through alone, so the low-pass in the other slot does not colour the result.
    c.balance = 0;
    const auto driven = run (unit, input, c);
    const auto reference = runModel (lp24Ladder, amplified, 20000.0f, 0.0f);

    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR (driven[i], reference[i], 1.0e-5f) << i;
}

TEST (DualFilterUnitTest, AfterResetTheLadderStartsAtItsNewCutoff)
{
    // At drive 0 the pre-drive still scales by 1 + 0.5 × the cutoff's place on
    // the logarithmic 20 Hz .. 20 kHz axis.
    const auto input = makeNoise (512, 0.2f, 17);
    // For 5000 Hz: log10 (250) / 3 is about 0.799, so the gain is 1 + 0.5 × 0.799, about 1.4.
    const auto preGain = 1.0f + 0.5f * std::log10 (5000.0f / 20.0f) / 3.0f;
    std::vector<float> scaled (input);

    for (auto& sample : scaled)
        sample *= preGain;

    // This reference is settled at 5 kHz from its first segment, with empty memories and no glide.
    const auto settled = runModel (lp24Ladder, scaled, 5000.0f, 0.4f);
    const auto largestDifference = [&settled] (const std::vector<float>& output)
    {
        float largest = 0.0f;

        for (size_t i = 0; i < output.size(); ++i)
            largest = std::max (largest, std::abs (output[i] - settled[i]));

        return largest;
    };

    DualFilterUnit unit;
    preparedUnit (unit, 48000.0, lp24Ladder, lp24Ladder);
    Controls c;
    c.cutoff1 = 300;
    c.resonance1 = 0.4f;
    c.balance = 0;
    run (unit, input, c);

    // Without a reset the ladder glides from 300 Hz towards the new cutoff.
    c.cutoff1 = 5000;
    // The same unit runs on from 300 Hz here. The difference shows that the comparison can tell a
    // glide from a settled start, which gives the small limit at the end its meaning.
    EXPECT_GT (largestDifference (run (unit, input, c)), 1.0e-2f);

    // After a reset (and an empty segment, which keeps the pending settle) the
    // first segment's settle puts the ladder's smoothing straight at 5 kHz.
    c.cutoff1 = 300;
    run (unit, input, c);
    unit.reset();
    juce::AudioBuffer<float> empty (2, 0);
    unit.process (empty, middleC);
    // The new cutoff comes after the empty segment on purpose: a settle used up there would have
    // landed on 300 Hz, and the ladder would then glide to 5 kHz.
    c.cutoff1 = 5000;
    EXPECT_LT (largestDifference (run (unit, input, c)), 1.0e-5f);
}

TEST (DualFilterUnitTest, TypeSwitchingOnTheAudioThreadAllocatesNothing)
{
    DualFilterUnit unit;
    // Memory may be taken here and for the buffers below, since the counter starts later; from
    // then on a type change has to do with what is already there.
    unit.prepare ({ 48000.0, 64, 2 });
    juce::AudioBuffer<float> segment (2, 16);
    const auto noise = makeNoise (16, 0.5f, 9);
    int allocations = 0;

    {
        // Counts within this scope. The result is copied out before the scope ends, so the test
        // framework's own allocations stay out of it.
        ScopedAllocationCounter counter;

        for (int first = 0; first < kNumFilterTypes; ++first)
        {
            for (int second = 0; second < kNumFilterTypes; ++second)
            {
                unit.setFilterType (0, first);
                unit.setFilterType (1, second);
                // Alternates between series and parallel from pair to pair, so both routings are
                // met without a further loop.
                unit.routing = (first + second) % 2;

                // Several segments with changing characters, so the phase model
                // crossfades its stage counts and the vowel model retunes.
                for (int step = 0; step < 4; ++step)
                {
                    // Filled again for each step, because process overwrites the segment with its
                    // output.
                    for (int channel = 0; channel < 2; ++channel)
                        segment.copyFrom (channel, 0, noise.data(), 16);

                    // The characters run in opposite directions, 0 to 3 in slot 0 and 3 to 0 in
                    // slot 1, and step 2 turns the link on, so the link is switched both on and
                    // off while filtering.
                    unit.updateParameters (300.0f + 500.0f * (float) step, 0.5f, 0.3f, step,
                                           2000.0f, 0.7f, 0.6f, 3 - step,
                                           0.5f, step == 2, 64.0f, 1.5f,
                                           0.5f, 2000.0f, -2000.0f, 100.0f, 200.0f, false);
                    unit.process (segment, 330.0f);
                }
            }
        }

        allocations = counter.count();
    }

    EXPECT_EQ (allocations, 0);
}

// The counterpart of the test above: a counter that missed allocations would report 0 there as
// well. The buffer and the model each take memory from the heap, hence at least two.
TEST (DualFilterUnitTest, AllocationGuardSeesAllocations)
{
    int allocations = 0;

    {
        ScopedAllocationCounter counter;
        juce::AudioBuffer<float> buffer (2, 128);
        auto model = createFilterModel (comb);
        allocations = counter.count();
    }

    EXPECT_GE (allocations, 2);
}

TEST (DualFilterUnitTest, EveryTypeStaysStableAtLowHostRatesWithFullResonance)
{
    const auto noise = makeNoise (4096, 0.5f, 21);
    std::vector<float> input (noise);
    input.resize (input.size() + 2048, 0.0f); // and a tail of silence

    // Half of these rates is 11025 and 16000 Hz, so the cutoff of 20 kHz set below lies beyond
    // what the host rate can carry, and each type has to limit it for itself.
    for (const auto rate : { 22050.0, 32000.0 })
    {
        for (int type = 0; type < kNumFilterTypes; ++type)
        {
            for (int character = 0; character < 4; ++character)
            {
                for (const auto drive : { 0.0f, 1.0f })
                {
                    SCOPED_TRACE ("rate " + std::to_string (rate) + " type " + std::to_string (type)
                                  + " character " + std::to_string (character) + " drive " + std::to_string (drive));
                    DualFilterUnit unit;
                    // The same type sits in both slots, so a weakness of one type is not hidden
                    // behind another.
                    preparedUnit (unit, rate, type, type);

                    Controls c;
                    c.cutoff1 = c.cutoff2 = 20000;
                    c.resonance1 = c.resonance2 = 1;
                    c.drive1 = c.drive2 = drive;
                    c.character1 = c.character2 = character;
                    c.balance = 0.5f;
                    const auto output = run (unit, input, c);

                    double energy = 0.0;

                    // Sums over the noise alone; the silent tail would pull the mean down. The
                    // peak below covers the tail too, where a loop that feeds itself would go on
                    // growing.
                    for (size_t i = 0; i < noise.size(); ++i)
                        energy += (double) output[i] * output[i];

                    const auto peakLevel = peakAbsolute (output);

                    // Bounded (an unstable loop grows without limit; the resonant linear types
                    // reach about 80 here), and not silenced by repeated self-resets.
                    EXPECT_LT (peakLevel, 1000.0f);
                    // A mean square of 1.0e-6 is an RMS level of 0.001, far below the noise fed
                    // in, so this catches near silence and not a mere loss of level.
                    EXPECT_GT (energy / (double) noise.size(), 1.0e-6);

                    auto model = createFilterModel (type);
                    model->prepare ({ rate, 64, 2 });
                    model->setParameters (20000.0f, 1.0f, drive, character, middleC);

                    // Walks up in equal ratios, 20, 25, 31.25 Hz and so on, and stops below half
                    // the sample rate.
                    for (double f = 20.0; f < rate / 2.0; f *= 1.25)
                        EXPECT_TRUE (std::isfinite (model->magnitudeAt (f, rate))) << f;
                }
            }
        }
    }
}

TEST (DualFilterUnitTest, MarkedSegmentsGiveWhatACallPerSegmentGives)
{
    // Stretches of segments whose controls move (cutoffs, resonance, drive and
    // the envelope), filtered in one call with each segment marked, against
    // the same segments one call each: two ladders in series and in parallel,
    // and a slot of another type, which takes its segments one by one.
    struct Case
    {
        const char* name;
        int type1, type2, routing;
        float balance;
        int character;
    };

    const Case cases[] = {
        { "ladders in series", lp24Ladder, lp24Ladder, 0, 0.5f, 0 },
        { "ladders in parallel, shaped drive", lp24Ladder, lp24Ladder, 1, 0.3f, 2 },
        { "Filter 1 alone", lp24Ladder, lp24Ladder, 0, 0.0f, 1 },
        { "a ladder into another type", lp24Ladder, 1, 0, 0.6f, 0 },
    };

    // Segments that routes move take their ladders' drive gains from the
    // polynomial logarithm: their rounding alone differs.
    for (const auto routed : { false, true })
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (c.name) + (routed ? ", routed" : ""));
            DualFilterUnit perSegment, marked;
            // 123 samples: seven full segments and a last one of 11, so a segment of odd length is
            // covered as well.
            constexpr int stretchLength = 8 * 16 - 5;
            // Set on the marked unit alone; the reference is left at its default, which is why the
            // routed cases are held to a level in dB instead of equal bits.
            marked.segmentsFollowRoutes = routed;
            auto peak = 0.0, worst = 0.0;

            for (auto* unit : { &perSegment, &marked })
            {
                unit->prepare ({ 48000.0, 512, 2 });
                unit->setFilterType (0, c.type1);
                unit->setFilterType (1, c.type2);
                unit->routing = c.routing;
            }

            juce::Random random (5);
            juce::AudioBuffer<float> expected (2, stretchLength), actual (2, stretchLength);
            auto segmentIndex = 0;

            // The units are not reset between stretches, so a difference in the state left by one
            // stretch would show in the next.
            for (int stretch = 0; stretch < 12; ++stretch)
            {
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < stretchLength; ++i)
                        expected.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

                // Has to be copied before the loop below, which filters the expected buffer in
                // place.
                actual.makeCopyOf (expected);

                for (int start = 0; start < stretchLength; start += 16, ++segmentIndex)
                {
                    const auto length = juce::jmin (16, stretchLength - start);
                    Controls controls;
                    // The remainders have different periods (90, 7, 5, 60 and 11), so the controls
                    // keep meeting in new combinations instead of moving together.
                    controls.cutoff1 = 200.0f + 37.0f * (float) (segmentIndex % 90);
                    controls.resonance1 = (float) (segmentIndex % 7) / 7.0f;
                    controls.drive1 = (float) (segmentIndex % 5) / 5.0f;
                    controls.character1 = c.character;
                    controls.cutoff2 = 5000.0f - 29.0f * (float) (segmentIndex % 60);
                    controls.envelope = (float) (segmentIndex % 11) / 10.0f;
                    controls.amount1 = 2000.0f;
                    controls.balance = c.balance;

                    // The segment refers to the samples of the expected buffer without copying
                    // them, so filtering it writes the result straight into place.
                    float* pointers[2] = { expected.getWritePointer (0, start), expected.getWritePointer (1, start) };
                    juce::AudioBuffer<float> segment (pointers, 2, length);
                    apply (perSegment, controls);
                    perSegment.process (segment, middleC);

                    apply (marked, controls);
                    // A mark takes the controls applied just before it and ties them to the next
                    // length samples; nothing is filtered yet. Applying the following segment
                    // first would lose this one's values.
                    marked.markSegment (length);
                }

                // The marks of the loop above add up to 123 samples, the length of this buffer.
                marked.process (actual, middleC);

                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < stretchLength; ++i)
                    {
                        const auto e = expected.getSample (channel, i), a = actual.getSample (channel, i);

                        if (! routed)
                        {
                            ASSERT_EQ (e, a) << "stretch " << stretch << ", channel " << channel << ", sample " << i;
                        }

                        peak = std::max (peak, std::abs ((double) e));
                        worst = std::max (worst, std::abs ((double) e - a));
                    }
            }

            if (routed)
            {
                // The largest error against the largest expected sample. The limit of -110 dB is a
                // ratio of about 3.2e-6, and two equal outputs give minus infinity, which passes.
                const auto relativeDb = 20.0 * std::log10 (worst / peak);
                RecordProperty (std::string (c.name) + " dB", std::to_string (relativeDb));
                EXPECT_LT (relativeDb, -110.0);
            }
        }
}

TEST (DualFilterUnitTest, SegmentsMarkedTogetherGiveWhatTheyGiveMarkedOneByOne)
{
    // The same moving segments marked in one call and one call each: the
    // samples and the unit's last values agree bit for bit, with or without
    // the envelope, key tracking and the old law, with controls that are not
    // finite, and for the link modes and other types, which take the whole law.
    struct Case
    {
        const char* name;
        int type1, type2;
        bool link;
        float amount, keytrack;
        bool linearLaw, nonFinite;
    };

    const Case cases[] = {
        { "ladders, no envelope", lp24Ladder, lp24Ladder, false, 0.0f, 0.0f, false, false },
        { "ladders, envelope and key tracking", lp24Ladder, lp24Ladder, false, 3000.0f, 1.5f, false, false },
        { "ladders, the old law", lp24Ladder, lp24Ladder, false, 1200.0f, 1.0f, true, false },
        { "ladders, controls not finite", lp24Ladder, lp24Ladder, false, 2000.0f, 1.0f, false, true },
        { "linked ladders", lp24Ladder, lp24Ladder, true, 2000.0f, 1.0f, false, false },
        { "a ladder into another type", lp24Ladder, 1, false, 2000.0f, 1.0f, false, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        DualFilterUnit oneByOne, together;
        constexpr int segmentCount = 9;
        juce::AudioBuffer<float> expected (2, segmentCount * 16), actual (2, segmentCount * 16);

        for (auto* unit : { &oneByOne, &together })
        {
            unit->prepare ({ 48000.0, 512, 2 });
            unit->setFilterType (0, c.type1);
            unit->setFilterType (1, c.type2);
            unit->segmentsFollowRoutes = true;
        }

        juce::Random random (11);

        for (int stretch = 0; stretch < 4; ++stretch)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < expected.getNumSamples(); ++i)
                    expected.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

            actual.makeCopyOf (expected);
            DualFilterUnit::SegmentControls segments[segmentCount];
            // What stays the same over a stretch is handed over once. The second amount is the
            // first with its sign turned, so the envelope moves the two filters in opposite
            // directions.
            const DualFilterUnit::HeldControls held { 1, 3, c.link, 57.0f, c.keytrack, c.amount, -c.amount, c.linearLaw };

            for (int j = 0; j < segmentCount; ++j)
            {
                // Counts on across the stretches, so the controls move on from one stretch to the
                // next instead of starting over.
                const auto s = (float) (stretch * segmentCount + j);
                auto cutoff1 = 300.0f + 211.0f * s, resonance1 = std::fmod (0.13f * s, 1.0f);

                // Hits segments 1, 4 and 7, so values that are not finite stand between ordinary
                // ones, and in segment 4 they meet a length of 0.
                if (c.nonFinite && j % 3 == 1)
                {
                    cutoff1 = std::numeric_limits<float>::quiet_NaN();
                    resonance1 = std::numeric_limits<float>::infinity();
                }

                // Segment 4 gets no samples but is still marked, so both ways have to cope with an
                // empty segment in the middle of a stretch.
                segments[j] = { cutoff1, resonance1, 0.1f * (float) (j % 4), 9000.0f - 97.0f * s, 0.5f, 0.2f, 0.5f,
                                std::fmod (0.07f * s, 1.0f), 0.0f, 0.0f, j == 4 ? 0 : 16 };
                const auto& g = segments[j];
                oneByOne.updateParameters (g.cutoff1Hz, g.resonance1, g.drive1, held.character1, g.cutoff2Hz, g.resonance2,
                                           g.drive2, held.character2, g.balance, held.link, held.noteNumber, held.keytrack,
                                           g.envelopeValue, held.envelopeAmount1, held.envelopeAmount2, g.phaseFilterOffset1Hz,
                                           g.phaseFilterOffset2Hz, held.useLinearEnvelopeLaw);
                oneByOne.markSegment (g.numSamples);
            }

            together.markSegments (segments, segmentCount, held);

            // After marking, the getters tell the values of the last segment. Both ways have to
            // leave the same ones, whether the segments came singly or together.
            for (int slot = 0; slot < 2; ++slot)
            {
                EXPECT_EQ (oneByOne.getCutoffHz (slot), together.getCutoffHz (slot));
                EXPECT_EQ (oneByOne.getResonance (slot), together.getResonance (slot));
            }

            EXPECT_EQ (oneByOne.getBalance(), together.getBalance());

            // One segment is empty: the stretch is a segment shorter.
            juce::AudioBuffer<float> expectedStretch (expected.getArrayOfWritePointers(), 2, (segmentCount - 1) * 16);
            juce::AudioBuffer<float> actualStretch (actual.getArrayOfWritePointers(), 2, (segmentCount - 1) * 16);
            // The two stretches are views of the first 8 × 16 = 128 samples, so the results land
            // in the larger buffers that the loop below compares.
            oneByOne.process (expectedStretch, 220.0f);
            together.process (actualStretch, 220.0f);

            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < expectedStretch.getNumSamples(); ++i)
                    ASSERT_EQ (expected.getSample (channel, i), actual.getSample (channel, i))
                        << "stretch " << stretch << ", channel " << channel << ", sample " << i;
        }
    }
}

TEST (DualFilterUnitTest, AUnitTakesTheMarksOfTheUnitBeforeItOnlyWhereTheyAreItsOwn)
{
    // The units of a chord mark their segments one after another; one given the unit before it
    // takes that unit's marks, and the drive gains worked out from them, only where its own law
    // would give the very same. Every case must filter as the unit marked alone does: a law input
    // that the comparison left out would hand the second unit the first one's cutoffs or gains.
    constexpr int segmentCount = 8;
    // The law of the unit marked first. With keytrack 1 its note 48 has no influence on the
    // cutoffs, so a unit at another note can still have the very same law.
    const DualFilterUnit::HeldControls first { 0, 0, false, 48.0f, 1.0f, 2000.0f, 0.0f, false };

    struct Case
    {
        const char* name;
        DualFilterUnit::HeldControls held;
        int changedSegment; // a segment whose cutoff differs from the first unit's, or -1
    };

    // Copies the first unit's law and lets the case change it, so that each case differs from it
    // just in the fields it names.
    const auto with = [&] (auto change)
    {
        auto held = first;
        change (held);
        return held;
    };

    const Case cases[] = {
        { "the same law at another note without key tracking", with ([] (auto& h)
                                                                     { h.noteNumber = 55.0f; }),
          -1 },
        { "key tracking that moves the other note", with ([] (auto& h)
                                                          { h.noteNumber = 55.0f, h.keytrack = 1.5f; }),
          -1 },
        { "another envelope amount", with ([] (auto& h)
                                           { h.envelopeAmount1 = 1000.0f; }),
          -1 },
        { "another character", with ([] (auto& h)
                                     { h.character1 = 2; }),
          -1 },
        { "the old envelope law", with ([] (auto& h)
                                        { h.useLinearEnvelopeLaw = true; }),
          -1 },
        { "one segment's cutoff", first, 5 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The first two form the pair under test; the third gets the same segments and law as the
        // second, but no unit to take marks from, and serves as the reference.
        DualFilterUnit before, taking, alone;

        for (auto* unit : { &before, &taking, &alone })
        {
            unit->prepare ({ 48000.0, 512, 2 });
            unit->segmentsFollowRoutes = true;
        }

        juce::AudioBuffer<float> input (2, segmentCount * 16);
        juce::Random random (5);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                input.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        DualFilterUnit::SegmentControls segments[segmentCount], own[segmentCount];

        for (int j = 0; j < segmentCount; ++j)
        {
            segments[j] = { 400.0f + 300.0f * (float) j, 0.3f, 0.2f * (float) (j % 3), 9000.0f, 0.5f, 0.2f, 0.0f,
                            0.1f * (float) j, 0.0f, 0.0f, 16 };
            own[j] = segments[j];
        }

        // Segment 5 goes from 1900 to 2850 Hz while the others stay equal, so comparing the first
        // segments or the held values alone would not notice it.
        if (c.changedSegment >= 0)
            own[c.changedSegment].cutoff1Hz *= 1.5f;

        // This unit has to be marked first, because the next call compares its own segments and
        // law with the marks made here.
        before.markSegments (segments, segmentCount, first);
        // Hands over the earlier unit together with the segments it was marked with, so that the
        // two sets can be compared.
        taking.markSegments (own, segmentCount, c.held, { &before, segments });
        alone.markSegments (own, segmentCount, c.held);

        juce::AudioBuffer<float> fromBefore (input), fromTaking (input), expected (input);
        DualFilterUnit* units[] = { &before, &taking };
        juce::AudioBuffer<float>* buffers[] = { &fromBefore, &fromTaking };
        // The second key is the one the reference is run with below; the first differs, so a
        // mix-up between the units' keys could show.
        const float keys[] = { 130.8f, 196.0f };
        DualFilterUnit::processTogether (units, buffers, keys, 2);
        alone.process (expected, 196.0f);

        // Checks the second unit, the one that may have taken marks; the first serves as its
        // source.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (expected.getSample (channel, i), fromTaking.getSample (channel, i)) << "channel " << channel << ", sample " << i;
    }
}
