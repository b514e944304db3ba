// DAHDSR envelope: stage timings and levels, curve shapes, release from the
// attack without a jump, and non-finite inputs.
#include "engine/envelopes/DahdsrEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using OMBRIX::Envelopes::DahdsrEnvelope;
using OMBRIX::Envelopes::DahdsrParameters;

namespace
{
// Drives a real envelope one sample at a time and checks its level and stage against times
// converted to samples. The wrapper sets the sample rate, then publishes the parameters; a note-on
// then starts the delay stage, from which attack, hold, decay and sustain follow as samples are
// drawn, until a note-off starts the release and the envelope goes idle. Stages change inside the
// sample calls, so a test that wants a certain stage has to draw samples until it is reached. The
// last test repeats a whole note with the skipping and block calls and holds them to the
// single-step result.
struct Envelope
{
    explicit Envelope (const DahdsrParameters& p, double rate = 44100.0)
    {
        env.prepare (rate);
        env.publishParameters (p);
    }

    // Runs until the stage leaves `stage`; returns the samples spent in it.
    int samplesIn (int stage, int limit = 1000000)
    {
        // The sample during which the stage changes is counted as well. The limit ends the loop
        // for a stage that does not finish by itself, such as sustain, in which case the limit
        // itself is returned.
        int count = 0;

        while (env.getStage() == stage && count < limit)
        {
            env.getNextSample();
            ++count;
        }

        return count;
    }

    DahdsrEnvelope env;
};

DahdsrParameters withAttack (float attack, float curve = 0.0f)
{
    DahdsrParameters p;
    p.attack = attack;
    p.curve = curve;
    return p;
}
} // namespace

TEST (DahdsrEnvelopeTest, DefaultTimingAt44100)
{
    Envelope e ({});
    e.env.noteOn();
    // Even without a delay the note begins in the delay stage; this sample of 0 moves it on to the
    // attack, so the count below starts with the ramp.
    EXPECT_EQ (e.env.getNextSample(), 0.0f) << "first sample after note-on is always 0";
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::attackStage);

    // The default attack of 0.01 s is 441 samples at 44100 Hz. One sample of slack allows for
    // rounding in the accumulated ramp.
    const auto attackSamples = e.samplesIn (DahdsrEnvelope::attackStage);
    EXPECT_NEAR (attackSamples, 441, 1);
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::holdStage);
    EXPECT_EQ (e.env.getNextSample(), 1.0f) << "the hold lasts at least one sample at full level";
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::decayStage);
    EXPECT_EQ (e.env.getNextSample(), 1.0f);
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::sustainStage) << "sustain 1 ends the decay on its first sample";
}

TEST (DahdsrEnvelopeTest, AttackLengthFollowsSampleRate)
{
    Envelope e ({}, 48000.0);
    e.env.noteOn();
    e.env.getNextSample();
    EXPECT_NEAR (e.samplesIn (DahdsrEnvelope::attackStage), 480, 1);
}

TEST (DahdsrEnvelopeTest, DelayAndHoldCountWholeSamples)
{
    DahdsrParameters p;
    // As a float in seconds, 100 samples need not multiply back to exactly 100, yet the counts
    // below must be exact, so the conversion may not lose or add a sample.
    p.delay = 100.0f / 44100.0f;
    p.hold = 50.0f / 44100.0f;
    Envelope e (p);
    e.env.noteOn();

    EXPECT_EQ (e.samplesIn (DahdsrEnvelope::delayStage), 100);
    EXPECT_GT (e.env.getNextSample(), 0.0f) << "the ramp starts right after the delay";
    // Runs out the rest of the attack, so the count on the next line begins with the first sample
    // of the hold.
    e.samplesIn (DahdsrEnvelope::attackStage);
    EXPECT_EQ (e.samplesIn (DahdsrEnvelope::holdStage), 50);
}

TEST (DahdsrEnvelopeTest, DecayAndReleaseCoverAllButEToTheMinusFive)
{
    DahdsrParameters p;
    p.attack = 0.0001f;
    p.decay = 0.1f;
    p.sustain = 0.5f;
    p.release = 0.2f;
    Envelope e (p);
    e.env.noteOn();

    // Stops before the first decay sample is drawn, so the 4410 samples below span the 0.1 s of
    // decay from its start.
    while (e.env.getStage() != DahdsrEnvelope::decayStage)
        e.env.getNextSample();

    float value = 1.0f;

    for (int i = 0; i < 4410; ++i)
        value = e.env.getNextSample();

    // The distance to the sustain level, scaled to start at 1, should have shrunk to e^-5, about
    // 0.0067, which puts the level near 0.5034.
    EXPECT_NEAR ((value - 0.5f) / 0.5f, std::exp (-5.0f), 0.0005f);

    // An exponential approach does not land on its target by itself, so the envelope has to close
    // the last gap. The next sample must then be exactly 0.5.
    e.samplesIn (DahdsrEnvelope::decayStage, 100000);
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::sustainStage) << "a long decay to a sustain above 0 still ends";
    EXPECT_EQ (e.env.getNextSample(), 0.5f);

    e.env.noteOff();

    for (int i = 0; i < 8820; ++i)
        value = e.env.getNextSample();

    // The release falls towards 0 from the sustain level: after its 8820 samples 0.5 * 0.0067,
    // about 0.0034, is left.
    EXPECT_NEAR (value / 0.5f, std::exp (-5.0f), 0.0005f);
    e.samplesIn (DahdsrEnvelope::releaseStage);
    EXPECT_FALSE (e.env.isActive());
    EXPECT_EQ (e.env.getNextSample(), 0.0f);
}

TEST (DahdsrEnvelopeTest, CurveShapesTheFirstRampSample)
{
    struct Case
    {
        float curve;
        float expected;
        float tolerance;
    };

    // The first ramp step is 1/441, about 0.00227, and the expected values are that step raised to
    // the powers 0.1, 1 and 10 for the curves 1, 0 and -1. The tolerance shrinks with the value,
    // since a fixed one would let any tiny number pass for 3.6e-27.
    for (const auto& c : { Case { 1.0f, 0.544f, 0.001f }, Case { 0.0f, 1.0f / 441.0f, 1.0e-6f }, Case { -1.0f, 3.6e-27f, 0.1e-27f } })
    {
        Envelope e (withAttack (0.01f, c.curve));
        e.env.noteOn();
        e.env.getNextSample();
        EXPECT_NEAR (e.env.getNextSample(), c.expected, c.tolerance) << "curve " << c.curve;
    }
}

TEST (DahdsrEnvelopeTest, DecayAndReleaseAreNotShapedByTheCurve)
{
    DahdsrParameters p = withAttack (0.0001f, -1.0f);
    // With a sustain of 0 the decay is a plain multiplication by its coefficient, so two
    // neighbouring samples suffice to show that the curve does not bend it.
    p.sustain = 0.0f;
    Envelope e (p);
    e.env.noteOn();

    while (e.env.getStage() != DahdsrEnvelope::decayStage)
        e.env.getNextSample();

    const auto coefficient = e.env.getActiveParameters().decayCoefficient;
    const auto first = e.env.getNextSample();
    EXPECT_NEAR (e.env.getNextSample(), first * coefficient, 1.0e-6f);
}

TEST (DahdsrEnvelopeTest, ReleaseDuringAttackStartsFromTheOutput)
{
    for (const auto curve : { -1.0f, 0.0f, 1.0f })
    {
        Envelope e (withAttack (0.01f, curve));
        e.env.noteOn();
        float last = 0.0f;

        // The first sample is 0 and 220 ramp steps follow, so the ramp stands at 220/441. Shaped
        // by the curve, the output is about 0.001 for -1 and 0.93 for 1, so a release that started
        // from the ramp instead of the output would jump.
        for (int i = 0; i < 221; ++i) // ramp at about 0.5
            last = e.env.getNextSample();

        ASSERT_EQ (e.env.getStage(), DahdsrEnvelope::attackStage);
        EXPECT_FLOAT_EQ (e.env.currentValue(), last);

        e.env.noteOff();
        const auto coefficient = e.env.getActiveParameters().releaseCoefficient;
        const auto next = e.env.getNextSample();
        EXPECT_NEAR (next, last * coefficient, 1.0e-6f) << "curve " << curve << ": no jump at note-off";
        EXPECT_LE (next, last);
    }
}

TEST (DahdsrEnvelopeTest, NoteOffOnIdleAndRetriggerDuringRelease)
{
    Envelope e ({});
    e.env.noteOff();
    EXPECT_FALSE (e.env.isActive());

    e.env.noteOn();

    // Long enough to pass the 441-sample attack and settle at the sustain level, so the release
    // starts from a sounding note.
    for (int i = 0; i < 1000; ++i)
        e.env.getNextSample();

    e.env.noteOff();
    e.env.getNextSample();
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::releaseStage);

    e.env.noteOn();
    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::delayStage);
    EXPECT_EQ (e.env.currentValue(), 0.0f) << "a retrigger restarts from 0";
    EXPECT_EQ (e.env.getElapsedSamples(), 0);
    e.env.getNextSample();
    EXPECT_EQ (e.env.getElapsedSamples(), 1);
}

TEST (DahdsrEnvelopeTest, ReleaseDuringDelayEndsOnItsFirstSample)
{
    DahdsrParameters p;
    p.delay = 0.5f;
    Envelope e (p);
    e.env.noteOn();
    e.env.getNextSample();
    e.env.noteOff();
    // Nothing has sounded during the delay, so the release starts at 0 and has no tail to play.
    EXPECT_EQ (e.env.getNextSample(), 0.0f);
    EXPECT_FALSE (e.env.isActive());
}

TEST (DahdsrEnvelopeTest, ZeroAttackIsTheShortestRamp)
{
    Envelope e (withAttack (0.0f));
    EXPECT_FLOAT_EQ (e.env.getActiveParameters().attack, 0.0001f);
    e.env.noteOn();
    e.env.getNextSample();
    // The shortest attack of 0.0001 s is 4.41 samples, a step of about 0.227: four steps reach
    // 0.91 and the fifth passes 1.
    EXPECT_EQ (e.samplesIn (DahdsrEnvelope::attackStage), 5);
}

TEST (DahdsrEnvelopeTest, NonFiniteInputsTakeTheirDefaults)
{
    constexpr auto nan = std::numeric_limits<float>::quiet_NaN();
    constexpr auto inf = std::numeric_limits<float>::infinity();
    DahdsrParameters p;
    p.delay = nan;
    p.attack = nan;
    p.hold = inf;
    p.decay = -inf;
    p.sustain = nan;
    p.release = inf;
    p.curve = nan;

    // A rate that is not a number must not reach the time conversions, or each stage length would
    // be lost with it; 44100 takes its place.
    Envelope e (p, std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ (e.env.getSampleRate(), 44100.0);
    const auto& active = e.env.getActiveParameters();
    const DahdsrParameters defaults;
    EXPECT_EQ (active.delay, defaults.delay);
    EXPECT_EQ (active.attack, defaults.attack);
    EXPECT_EQ (active.hold, defaults.hold);
    EXPECT_EQ (active.decay, defaults.decay);
    EXPECT_EQ (active.sustain, defaults.sustain);
    EXPECT_EQ (active.release, defaults.release);
    // A curve that is not a number leaves the attack a straight line, which is the exponent 1.
    EXPECT_EQ (active.attackExponent, 1.0f);

    e.env.noteOn();

    for (int i = 0; i < 2000; ++i)
    {
        const auto v = e.env.getNextSample();
        ASSERT_TRUE (std::isfinite (v));
        ASSERT_GE (v, 0.0f);
        ASSERT_LE (v, 1.0f);
    }

    e.env.noteOff();
    e.samplesIn (DahdsrEnvelope::releaseStage, 100000);
    EXPECT_FALSE (e.env.isActive()) << "the release always ends";
}

TEST (DahdsrEnvelopeTest, PreparePicksARateAndPublishingLeavesTheOldSetIntact)
{
    DahdsrEnvelope env;
    env.prepare (0.0);
    EXPECT_EQ (env.getSampleRate(), 44100.0);

    // Keeps the address of the set in use, to show that publishing switches to other storage. A
    // reader still holding the old set keeps consistent values across this one publish; more than
    // one is not tested.
    const auto* before = &env.getActiveParameters();
    DahdsrParameters p;
    p.sustain = 0.25f;
    env.publishParameters (p);
    EXPECT_NE (&env.getActiveParameters(), before);
    EXPECT_EQ (env.getActiveParameters().sustain, 0.25f);
    EXPECT_EQ (before->sustain, 1.0f) << "the previous set is not written";
}

TEST (DahdsrEnvelopeTest, ZeroSustainSitsAtZeroUntilNoteOff)
{
    DahdsrParameters p = withAttack (0.001f);
    p.decay = 0.01f;
    p.sustain = 0.0f;
    Envelope e (p);
    e.env.noteOn();

    // About 0.45 s, far beyond the 1 ms attack and 10 ms decay. A level of 0 must not be taken for
    // the end of the note, which stays active until the note-off.
    for (int i = 0; i < 20000; ++i)
        e.env.getNextSample();

    EXPECT_EQ (e.env.getStage(), DahdsrEnvelope::sustainStage);
    EXPECT_EQ (e.env.getNextSample(), 0.0f);
    EXPECT_TRUE (e.env.isActive()) << "the note still holds";
    e.env.noteOff();
    e.env.getNextSample();
    EXPECT_FALSE (e.env.isActive());
}

TEST (DahdsrEnvelopeTest, AdvancingAndBlockRendersMatchSingleStepsThroughEveryStage)
{
    // A whole note in runs of uneven length, through delay, a curved attack,
    // hold, decay, sustain, a sustain change, release and idle: the level,
    // stage and sample count must be those of single steps, and a block
    // render's outputs those of single steps bit for bit.
    DahdsrParameters p;
    p.curve = 0.5f;
    p.delay = 0.001f;
    p.attack = 0.003f;
    p.hold = 0.002f;
    p.decay = 0.01f;
    p.sustain = 0.4f;
    p.release = 0.005f;
    // Three envelopes get the same events at the same sample: one is the single-step reference,
    // one skips ahead without giving outputs, one fills blocks.
    Envelope stepped (p), advanced (p), rendered (p);
    stepped.env.noteOn();
    advanced.env.noteOn();
    rendered.env.noteOn();
    float steps[32], block[32];

    for (int run = 0; run < 300; ++run)
    {
        if (run == 60)
        {
            p.sustain = 0.7f;
            stepped.env.publishParameters (p);
            advanced.env.publishParameters (p);
            rendered.env.publishParameters (p);
        }

        if (run == 80)
        {
            stepped.env.noteOff();
            advanced.env.noteOff();
            rendered.env.noteOff();
        }

        // Since 7 and 23 share no factor, each length from 1 to 23 turns up within 23 runs (1, 8,
        // 15, 22, 6 and on), so stage changes fall at varied places in a run. The longest still
        // fits the 32-sample buffers.
        const auto length = 1 + (run * 7) % 23;

        for (int i = 0; i < length; ++i)
            steps[i] = stepped.env.getNextSample();

        advanced.env.advance (length);
        rendered.env.renderBlock (block, length);

        for (int i = 0; i < length; ++i)
            ASSERT_EQ (block[i], steps[i]) << "run " << run << ", sample " << i;

        ASSERT_EQ (rendered.env.getStage(), stepped.env.getStage()) << run;
        ASSERT_EQ (rendered.env.getElapsedSamples(), stepped.env.getElapsedSamples()) << run;
        // Skipping gives no samples to compare, so its stage, level and sample count after each
        // run must agree with the reference.
        ASSERT_EQ (advanced.env.getStage(), stepped.env.getStage()) << run;
        ASSERT_EQ (advanced.env.currentValue(), stepped.env.currentValue()) << run;
        ASSERT_EQ (advanced.env.getElapsedSamples(), stepped.env.getElapsedSamples()) << run;
    }

    EXPECT_FALSE (advanced.env.isActive()) << "the note has ended";
}
