// The sample player: unity gain of one centred voice, the region and loop a
// trigger computes (widened loops, Loop played as Gate, half-loop crossfade,
// starts at or after the end, reverse starts), pitch from the root note,
// the played note and a prepared note, a click-free loop seam over a
// thousand passes, One-Shot and Gate alike, hard sync, and the sides: each
// channel of a stereo sample and each voice of a spread stack on its own.
#include "engine/oscillators/SampleOscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using OMBRIX::Oscillators::SampleModulation;
using OMBRIX::Oscillators::SampleOscillator;
using OMBRIX::Oscillators::SampleSettings;
using OMBRIX::Sampling::SampleAsset;

namespace
{
// Drives the sample player one output sample at a time and checks both what it returns and the
// state of its voices. Player sets up and starts an oscillator, and its render hands over the
// settings with each call. Most sources are ramps, so an output value tells which frame was read.
// Sources and output share this rate unless a test changes it, so a voice at its root note moves
// one frame per sample. The oscillator is given a raw pointer, so each test keeps the owning
// shared_ptr alive beside its Player.
constexpr double kRate = 44100.0;

// Equal temperament with note 69 at 440 Hz; note 60 gives about 261.63 Hz and note 72 twice that.
float noteHz (double note)
{
    return (float) (440.0 * std::pow (2.0, (note - 69.0) / 12.0));
}

// A mono sample whose frames come from a function of the frame index.
template <typename Fn>
std::shared_ptr<SampleAsset> makeSample (int frames, Fn fn, int channels = 1)
{
    auto s = std::make_shared<SampleAsset>();
    s->numChannels = channels;
    // The length has to agree with the buffer: the test of unusable sources breaks this on purpose
    // and gets silence.
    s->lengthSamples = frames;
    s->sampleRate = kRate;
    s->buffer.setSize (channels, frames);

    // Channels after the first carry the negated signal, so the two sides of a stereo sample
    // differ.
    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (c, i, fn (i) * (c == 0 ? 1.0f : -1.0f));

    return s;
}

// Frame i holds i / frames, so the ramp stays below 1: frame 900 of 1001 reads about 0.8991.
std::shared_ptr<SampleAsset> makeRamp (int frames)
{
    return makeSample (frames, [frames] (int i)
                       { return (float) i / (float) frames; });
}

struct Player
{
    // A preparedNote of -1 means none. With 64, the source counts as already sounding at note 64,
    // and that note takes the place of the root.
    explicit Player (const SampleAsset* source, int note = 60, double preparedNote = -1.0, int voices = 1)
    {
        osc.setSampleRate (kRate);
        osc.setVoiceCount (voices);
        osc.start (source, 1234u, note, preparedNote);
    }

    float render (float frequency, const SampleSettings& settings, float* right = nullptr)
    {
        float l = 0.0f, r = 0.0f;
        osc.render (frequency, settings, modulation, l, r, kRate);

        if (right != nullptr)
            *right = r;

        return l;
    }

    SampleOscillator osc;
    // No test changes this, so the settings and the frequency alone decide the sound.
    SampleModulation modulation;
};
} // namespace

TEST (SampleOscillator, OneCentredVoiceAtItsRootPlaysTheSampleAtUnity)
{
    const auto sample = makeRamp (1000);
    Player p (sample.get());
    SampleSettings s;

    for (int i = 0; i < 500; ++i)
    {
        float right = 0.0f;
        const auto left = p.render (noteHz (60), s, &right);
        ASSERT_NEAR (left, sample->buffer.getSample (0, i), 1e-6f) << i;
        ASSERT_NEAR (right, sample->buffer.getSample (0, i), 1e-6f) << "a mono sample feeds both sides";
    }

    // The position names the next frame to read, so 500 renders from frame 0 leave it at 500. The
    // tolerance covers the rounding added up over the steps.
    EXPECT_NEAR (p.osc.getVoice (0).position, 500.0, 1e-3);
}

TEST (SampleOscillator, TheTriggerWidensShortLoopsAndKeepsTheCrossfadeWithinHalfTheLoop)
{
    // 1001 frames: fractions map to whole frames (m = 1000).
    const auto sample = makeRamp (1001);

    struct Case
    {
        const char* what;
        float start, end, loopStart, loopEnd, crossfadeMs;
        int mode;
        double regionStart, regionEnd, loopFrom, loopTo, crossfade;
        int modeInEffect;
    };

    // Fractions scale by 1000, the index of the last frame. In the first row the loop from 500 to
    // 510 grows to the minimum of 64 frames and ends at 564; its 5 ms crossfade would be 220.5
    // frames and is cut to half the loop, 32. In the third row 200 ms would be 8820 frames, cut to
    // 100, while the 44.1 frames of the fourth fit. The fifth row has 30 frames, too few for a
    // loop, so mode 2 takes effect as 1.
    const Case cases[] = {
        { "a 10-frame loop widens forwards", 0.0f, 1.0f, 0.5f, 0.51f, 5.0f, 2, 0.0, 1000.0, 500.0, 564.0, 32.0, 2 },
        { "at the region end it takes the last 64 frames", 0.0f, 1.0f, 0.98f, 0.99f, 5.0f, 2, 0.0, 1000.0, 936.0, 1000.0, 32.0, 2 },
        { "a crossfade of 200 ms is half the loop", 0.0f, 1.0f, 0.2f, 0.4f, 200.0f, 2, 0.0, 1000.0, 200.0, 400.0, 100.0, 2 },
        { "a short crossfade stays as set", 0.0f, 1.0f, 0.2f, 0.4f, 1.0f, 2, 0.0, 1000.0, 200.0, 400.0, 44.1, 2 },
        { "a region under 64 frames plays Loop as Gate", 0.5f, 0.53f, 0.0f, 1.0f, 5.0f, 2, 500.0, 530.0, 500.0, 530.0, 15.0, 1 },
        { "a start after the end moves one frame before it", 0.9f, 0.5f, 0.0f, 1.0f, 5.0f, 1, 499.0, 500.0, 499.0, 500.0, 0.5, 1 },
        { "an end of 0 with such a start plays to the end", 0.5f, 0.0f, 0.0f, 1.0f, 5.0f, 1, 500.0, 1000.0, 500.0, 1000.0, 220.5, 1 },
        { "markers out of range are clamped", -1.0f, 2.0f, -3.0f, 4.0f, -5.0f, 0, 0.0, 1000.0, 0.0, 1000.0, 0.0, 0 },
    };

    for (const auto& c : cases)
    {
        Player p (sample.get());
        SampleSettings s;
        s.start = c.start;
        s.end = c.end;
        s.loopStart = c.loopStart;
        s.loopEnd = c.loopEnd;
        s.crossfadeMs = c.crossfadeMs;
        s.mode = c.mode;
        // start takes no settings, so the region and loop can only be worked out once a render has
        // supplied them. The fields are read after that first render.
        p.render (noteHz (60), s);
        const auto& v = p.osc.getVoice (0);
        // Markers are floats: a fraction lands within a ten-thousandth of its frame.
        EXPECT_NEAR (v.regionStart, c.regionStart, 1e-4) << c.what;
        EXPECT_NEAR (v.regionEnd, c.regionEnd, 1e-4) << c.what;
        EXPECT_NEAR (v.loopStart, c.loopFrom, 1e-4) << c.what;
        EXPECT_NEAR (v.loopEnd, c.loopTo, 1e-4) << c.what;
        EXPECT_NEAR (v.crossfadeFrames, c.crossfade, 1e-4) << c.what;
        EXPECT_LE (v.crossfadeFrames, (v.loopEnd - v.loopStart) * 0.5) << c.what;
        EXPECT_EQ (v.mode, c.modeInEffect) << c.what;
    }
}

TEST (SampleOscillator, ReversedPlaybackStartsAtTheRegionEndOrTheLoopEnd)
{
    const auto sample = makeRamp (1001);

    for (int mode : { 0, 1, 2 })
    {
        Player p (sample.get());
        SampleSettings s;
        s.mode = mode;
        s.reverse = true;
        s.start = 0.1f;
        s.end = 0.9f;
        s.loopStart = 0.3f;
        s.loopEnd = 0.6f;
        const auto first = p.render (noteHz (60), s);
        // Modes 0 and 1 enter at the region end, 0.9 * 1000 = 900. Mode 2 enters at the loop end,
        // 600, and never plays the frames above it.
        const auto expected = mode == 2 ? 600.0f : 900.0f;
        EXPECT_NEAR (first, expected / 1001.0f, 1e-6f) << mode;
        EXPECT_NEAR (p.osc.getVoice (0).position, expected - 1.0, 1e-4) << "moves backwards, mode " << mode;
    }
}

TEST (SampleOscillator, PitchFollowsTheRootTheSourceRateAndAPreparedNote)
{
    const auto sample = makeRamp (100000);

    struct Case
    {
        const char* what;
        int rootNote;
        int playedNote;
        double preparedNote;
        double playedHz;
        double sourceRate;
        // Source frames moved per output sample.
        double expectedStep;
    };

    // The step is the played frequency over the root's, times the source rate over the output
    // rate. Note 72 over root 60 gives 2, and a source at 22050 Hz gives 0.5. For a prepared note
    // the root setting of 60 is ignored: 76 over 64 is an octave, so 2.
    const Case cases[] = {
        { "an octave above the root", 60, 72, -1.0, noteHz (72), kRate, 2.0 },
        { "root note 0: the played note is the root", 0, 72, -1.0, noteHz (72), kRate, 1.0 },
        { "root note 0 for a low note", 0, 30, -1.0, noteHz (30), kRate, 1.0 },
        { "a source at half the rate", 60, 60, -1.0, noteHz (60), kRate / 2.0, 0.5 },
        { "a prepared render sounds at its note", 60, 64, 64.0, noteHz (64), kRate, 1.0 },
        { "pitch modulation still transposes it", 60, 64, 64.0, noteHz (76), kRate, 2.0 },
    };

    for (const auto& c : cases)
    {
        // Built anew for each case, because the next line changes its rate.
        auto source = makeRamp (100000);
        source->sampleRate = c.sourceRate;
        Player p (source.get(), c.playedNote, c.preparedNote);
        SampleSettings s;
        s.rootNote = c.rootNote;

        // Averaging over 100 samples evens out rounding. The fastest case covers 200 of the 100000
        // frames, so none comes near the end of the sample.
        for (int i = 0; i < 100; ++i)
            p.render ((float) c.playedHz, s);

        EXPECT_NEAR (p.osc.getVoice (0).position / 100.0, c.expectedStep, 1e-5) << c.what;
    }
}

TEST (SampleOscillator, TheLoopSeamHasNoClickOverAThousandPasses)
{
    // 100 frames per cycle; the loop holds 20.5 cycles, so its two ends meet half a cycle apart.
    const auto sample = makeSample (8000, [] (int i)
                                    { return std::sin (juce::MathConstants<float>::twoPi * (float) i / 100.0f); });
    // The steepest change between neighbouring frames of this sine, about 0.063. It is the
    // yardstick for a click further down.
    const auto maxSineStep = juce::MathConstants<float>::twoPi / 100.0f;

    for (bool reverse : { false, true })
    {
        Player p (sample.get());
        SampleSettings s;
        s.mode = 2;
        s.reverse = reverse;
        // Dividing by 7999, the last frame index, puts the markers on frames 1000 and 3050. The
        // loop is 2050 frames long, and its 10 ms crossfade of 441 frames fits within half of
        // that.
        s.loopStart = 1000.0f / 7999.0f;
        s.loopEnd = 3050.0f / 7999.0f;
        s.crossfadeMs = 10.0f;

        auto previous = p.render (noteHz (60), s);
        auto largest = 0.0f;
        auto wraps = 0;

        while (wraps < 1000)
        {
            const auto y = p.render (noteHz (60), s);
            ASSERT_TRUE (std::isfinite (y));
            largest = std::max (largest, std::abs (y - previous));
            previous = y;
            // hasWrapped speaks for the render just made, so it is asked once after each one and
            // every pass counts once.
            wraps += p.osc.hasWrapped() ? 1 : 0;
        }

        // The allowed step is about 0.094. The margin leaves room for the crossfade, where two
        // stretches of the sine are blended.
        EXPECT_LT (largest, 1.5f * maxSineStep) << (reverse ? "reversed" : "forward");
        const auto& v = p.osc.getVoice (0);
        // A rounding error carried from pass to pass would have moved the position out of the loop
        // after a thousand of them.
        EXPECT_GE (v.position, v.loopStart);
        EXPECT_LE (v.position, v.loopEnd);
        EXPECT_FALSE (v.firstPass);
    }
}

TEST (SampleOscillator, OneShotAndGatePlayAlikeAndEndAtTheRegionEnd)
{
    const auto sample = makeRamp (300);
    Player oneShot (sample.get()), gate (sample.get());
    SampleSettings a, b;
    a.mode = 0;
    b.mode = 1;

    // 400 renders of a 300-frame sample run past the end, so the silence after it is compared as
    // well as the sound.
    for (int i = 0; i < 400; ++i)
        ASSERT_EQ (oneShot.render (noteHz (60), a), gate.render (noteHz (60), b)) << i;

    EXPECT_TRUE (oneShot.osc.getVoice (0).finished);
    EXPECT_EQ (oneShot.render (noteHz (60), a), 0.0f);
}

TEST (SampleOscillator, HardSyncRestartsRunningVoicesButNotFinishedOnes)
{
    const auto sample = makeRamp (300);
    Player p (sample.get());
    SampleSettings s;
    // With 300 frames the region starts at 0.5 * 299 = 149.5. A restart that went to frame 0 would
    // therefore be noticed.
    s.start = 0.5f;

    for (int i = 0; i < 50; ++i)
        p.render (noteHz (60), s);

    p.osc.restart();
    EXPECT_DOUBLE_EQ (p.osc.getVoice (0).position, p.osc.getVoice (0).regionStart);

    // Enough to run out the roughly 150 frames of the region, so the second restart meets a
    // finished voice.
    for (int i = 0; i < 400; ++i)
        p.render (noteHz (60), s);

    ASSERT_TRUE (p.osc.getVoice (0).finished);
    p.osc.restart();
    EXPECT_TRUE (p.osc.getVoice (0).finished) << "a finished One-Shot voice stays finished";
    EXPECT_EQ (p.render (noteHz (60), s), 0.0f);
}

TEST (SampleOscillator, UnusableSourcesAndInputsGiveSilence)
{
    const auto good = makeRamp (300);
    auto shortOne = makeRamp (1);
    auto mismatched = makeRamp (300);
    // The stated length no longer matches the 300 frames in the buffer. Below, wide claims three
    // channels while its buffer holds one.
    mismatched->lengthSamples = 200;
    auto wide = makeRamp (300);
    wide->numChannels = 3;
    const SampleAsset* sources[] = { nullptr, shortOne.get(), mismatched.get(), wide.get() };

    for (const auto* source : sources)
    {
        Player p (source);
        SampleSettings s;
        // Starts at 1 so that the final check for 0 proves the right side was written.
        float right = 1.0f;

        for (int i = 0; i < 10; ++i)
            ASSERT_EQ (p.render (noteHz (60), s, &right), 0.0f);

        EXPECT_EQ (right, 0.0f);
    }

    Player p (good.get());
    SampleSettings s;
    EXPECT_EQ (p.render (std::numeric_limits<float>::quiet_NaN(), s), 0.0f);
    EXPECT_EQ (p.render (0.0f, s), 0.0f);
    // Both a NaN and a frequency of 0 give silence without using up the sample, so the voice can
    // still play from its first frame.
    EXPECT_DOUBLE_EQ (p.osc.getVoice (0).position, 0.0) << "nothing advances without a frequency";

    s.gain = std::numeric_limits<float>::infinity();
    s.crossfadeMs = std::numeric_limits<float>::quiet_NaN();
    s.start = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE (std::isfinite (p.render (noteHz (60), s)));
}

TEST (SampleOscillator, UnisonVoicesShareTheLevelAndSpreadTheirStarts)
{
    const auto sample = makeSample (
        4000, [] (int i)
        { return std::sin ((float) i * 0.05f); },
        2);
    Player p (sample.get(), 60, -1.0, 4);
    OMBRIX::Oscillators::UnisonSettings unison;
    unison.detune = 0.5f;
    unison.spread = 1.0f;
    // The voices were already started by Player's constructor; the unison settings arrive before
    // the first render.
    p.osc.setUnisonSettings (unison);
    SampleSettings s;
    s.startRandom = 1.0f;

    auto peak = 0.0f;

    for (int i = 0; i < 3000; ++i)
    {
        float right = 0.0f;
        const auto left = p.render (noteHz (60), s, &right);
        peak = std::max ({ peak, std::abs (left), std::abs (right) });
    }

    EXPECT_GT (peak, 0.1f);
    EXPECT_NE (p.osc.getVoice (0).position, p.osc.getVoice (1).position) << "each voice draws its own start";
    // Voices are numbered from 0, so a count of four uses 0 to 3 and index 4 is the first one left
    // out.
    EXPECT_TRUE (p.osc.getVoice (4).finished) << "voices above the count stay silent";
}

TEST (SampleOscillator, EachChannelOfTheSampleAndEachSpreadVoiceIsHeardOnItsOwnSide)
{
    // A stereo sample with a ramp on one channel and silence on the other, played by one centred voice.
    for (const auto side : { 0, 1 })
    {
        SCOPED_TRACE (side == 0 ? "the ramp on the left" : "the ramp on the right");
        auto sample = std::make_shared<SampleAsset>();
        sample->numChannels = 2;
        sample->lengthSamples = 1000;
        sample->sampleRate = kRate;
        sample->buffer.setSize (2, 1000);
        // setSize does not promise zeroed memory, and the silent channel must be exactly 0 for the
        // comparison below.
        sample->buffer.clear();
        for (int i = 0; i < 1000; ++i)
            sample->buffer.setSample (side, i, (float) i / 1000.0f);
        Player p (sample.get());
        SampleSettings s;
        for (int i = 0; i < 500; ++i)
        {
            float right = 0.0f;
            const auto left = p.render (noteHz (60), s, &right);
            ASSERT_NEAR (side == 0 ? left : right, sample->buffer.getSample (side, i), 1e-6f) << i;
            // Exactly 0, not merely small: a centred voice must not leak one channel of the sample
            // into the other.
            ASSERT_EQ (side == 0 ? right : left, 0.0f) << i;
        }
    }

    // Two voices detuned apart and spread to the full width: the first of the stack, the lower, on the
    // left. On a rising ramp the slower voice reads lower, so each side reads where its own voice stands.
    const auto ramp = makeRamp (4000);
    Player p (ramp.get(), 60, -1.0, 2);
    OMBRIX::Oscillators::UnisonSettings unison;
    unison.detune = 1.0f;
    unison.spread = 1.0f;
    p.osc.setUnisonSettings (unison);
    SampleSettings s;
    float left = 0.0f, right = 0.0f;
    // Both outputs keep the last sample only. By then the voices stand near the middle of the 4000
    // frames, far enough along to have drifted apart.
    for (int i = 0; i < 2000; ++i)
        left = p.render (noteHz (60), s, &right);
    const auto lower = p.osc.getVoice (0).position, upper = p.osc.getVoice (1).position;
    // A gap of at least 2 percent is needed for the ratio below to mean something: if both sides
    // carried the same mix of voices it would be 1, well outside the tolerance.
    ASSERT_LT (lower, upper * 0.98) << "the first voice of the stack plays lower";
    ASSERT_GT (right, 0.1f);
    // Each side is its voice's ramp value times a common gain, so dividing them cancels the gain
    // and leaves the ratio of positions. The positions are already one step past the frames just
    // heard, which at about 2000 frames is lost in the tolerance.
    EXPECT_NEAR (left / right, lower / upper, 0.005) << "the left side carries the lower voice, the right the upper";
}
