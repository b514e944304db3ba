// The global LFOs: sync divisions and rate clamps, the shapes' polarity,
// envelope mode, the display ring's cycle counting and the macro channels.
#include <gtest/gtest.h>

#include "processor/GlobalLfoBank.h"

#include <cmath>
#include <memory>

namespace
{
// The fields not set here keep LfoSettings' defaults. The tempo 0 case below relies on that: with
// no tempo to sync to, its expected 0.5 Hz is the default free rate.
LfoSettings syncedAt (int index)
{
    LfoSettings s;
    s.sync = true;
    s.rateSync = index;
    return s;
}

// The buffer holds 4800 samples, 0.1 s at 48 kHz, so one render call may ask for no more than
// that. The LFOs carry their phase from one call to the next.
struct Bank
{
    Bank() : buffer (OMBRIX::kNumModulationChannels, 4800) { bank->prepare (48000.0); }

    void render (int n) { bank->renderBlock (*settings, 120.0, *previous, buffer, n); }

    std::unique_ptr<GlobalLfoBank> bank = std::make_unique<GlobalLfoBank>();
    std::unique_ptr<EngineSettings> settings = std::make_unique<EngineSettings>();
    std::unique_ptr<ModulationOutput> previous = std::make_unique<ModulationOutput>();
    juce::AudioBuffer<float> buffer;
};
} // namespace

TEST (GlobalLfoBank, RatesFollowTheSyncTableAndClamp)
{
    struct Case
    {
        const char* description;
        LfoSettings settings;
        double bpm;
        float offsetHz;
        float expectedHz;
    };

    LfoSettings free001;
    free001.rateHz = 0.01f;
    LfoSettings free20;
    free20.rateHz = 20.0f;

    // At 120 bpm a beat lasts half a second, so the rate is 2 Hz divided by the division's length
    // in beats: 4 bars are 16 beats and give 0.125 Hz, 1/32 is 0.125 beats and gives 16 Hz, 0.375
    // beats give 5.33 Hz. The offset is added before the clamp: 20 + 100 stops at 100 Hz, 0.01 -
    // 20 at 0.001 Hz.
    const Case cases[] = {
        { "1/4 at 120 bpm", syncedAt (6), 120.0, 0.0f, 2.0f },
        { "4 Bars at 120 bpm", syncedAt (0), 120.0, 0.0f, 0.125f },
        { "1/32 at 120 bpm", syncedAt (15), 120.0, 0.0f, 16.0f },
        { "dotted division at 120 bpm", syncedAt (13), 120.0, 0.0f, 2.0f / 0.375f },
        { "an index outside the table counts one beat", syncedAt (40), 120.0, 0.0f, 2.0f },
        { "tempo 0 uses the free rate", syncedAt (6), 0.0, 0.0f, 0.5f },
        { "offset below the floor", free001, 120.0, -20.0f, 0.001f },
        { "offset above the ceiling", free20, 120.0, 100.0f, 100.0f },
        { "offset adds in Hz", free20, 120.0, 5.0f, 25.0f },
    };

    for (const auto& c : cases)
        EXPECT_NEAR (GlobalLfoBank::computeRateHz (c.settings, c.bpm, c.offsetHz), c.expectedHz, 1.0e-5f) << c.description;
}

TEST (GlobalLfoBank, UnipolarShapesAndTheMacroChannels)
{
    Bank b;
    // The fields run shape, free rate, sync, sync index, bipolar, envelope. With sync off, the
    // index 6 has no effect.
    b.settings->lfo[0] = { 1, 10.0f, false, 6, false, false }; // unipolar saw
    b.settings->lfo[1] = { 2, 10.0f, false, 6, false, false }; // unipolar square
    // The value and its offset add up and are clamped: 0.8 + 0.5 reads as 1.0. Macro index 2 lands
    // in channel 10 and index 3 in channel 11.
    b.settings->macros[2] = { 0.8f, 0.5f };
    b.settings->macros[3] = { 0.25f, 0.0f };
    b.render (4800);

    // Both start outside the saw's range, so the first sample replaces them. The 4800 samples hold
    // one full cycle at 10 Hz, so the whole sweep is seen.
    float sawMin = 2.0f, sawMax = -2.0f;

    for (int i = 0; i < 4800; ++i)
    {
        const auto saw = b.buffer.getSample (0, i);
        const auto square = b.buffer.getSample (1, i);
        sawMin = std::min (sawMin, saw);
        sawMax = std::max (sawMax, saw);
        EXPECT_TRUE (square == 0.0f || square == 1.0f);
    }

    EXPECT_GE (sawMin, 0.0f);
    EXPECT_LE (sawMax, 1.0f);
    // A unipolar saw's value is its phase, so the value published after the block must equal the
    // phase the LFO stopped at.
    EXPECT_FLOAT_EQ (b.bank->lfoValue[0].load(), b.bank->lfos[0].getPhase());
    EXPECT_FLOAT_EQ (b.buffer.getSample (10, 0), 1.0f) << "macro 3 at 0.8 with an offset of 0.5";
    EXPECT_FLOAT_EQ (b.buffer.getSample (10, 4799), 1.0f);
    EXPECT_FLOAT_EQ (b.buffer.getSample (11, 100), 0.25f);
}

TEST (GlobalLfoBank, EnvelopeModeRunsOnceAndANoteOnRestartsIt)
{
    Bank b;
    b.settings->lfo[0] = { 1, 1.0f, false, 6, true, true }; // bipolar saw, envelope mode, 1 Hz

    // Eleven blocks of 0.1 s run 1.1 s, past the end of the single 1 s cycle. A free-running LFO
    // would have wrapped and stand at phase 0.1 by then.
    for (int block = 0; block < 11; ++block)
        b.render (4800);

    EXPECT_FLOAT_EQ (b.bank->lfos[0].getPhase(), 1.0f);
    EXPECT_FLOAT_EQ (b.bank->lfoValue[0].load(), 1.0f) << "the saw holds its end value";

    b.bank->retriggerEnvelopeLfos();
    EXPECT_FLOAT_EQ (b.bank->lfos[0].getPhase(), 0.0f);
}

TEST (GlobalLfoBank, SampleAndHoldChangesOnlyAtAWrap)
{
    Bank b;
    b.settings->lfo[0] = { 4, 100.0f, false, 6, true, false };
    b.render (4800);

    int changes = 0;

    // A cycle is 480 samples at 100 Hz, so nine wraps fall inside the block. The tenth falls at
    // its edge, where rounding decides whether it still shows, hence 9 or 10.
    for (int i = 1; i < 4800; ++i)
        if (b.buffer.getSample (0, i) != b.buffer.getSample (0, i - 1))
            ++changes;

    EXPECT_GE (changes, 9);
    EXPECT_LE (changes, 10) << "ten cycles in 0.1 s at 100 Hz";
}

TEST (GlobalLfoBank, TheRingCountsWrapsAndChangesOfShape)
{
    Bank b;
    b.settings->lfo[0] = { 0, 10.0f, false, 6, true, false };
    b.render (480); // a tenth of a cycle: no wrap yet
    const auto afterFirst = b.bank->telemetry[0].cycleCount.load();
    EXPECT_EQ (afterFirst, 2u) << "the first configuration opens a cycle";

    // The phase goes from 0.1 to 1.1 of a cycle, which crosses the wrap once.
    b.render (4800);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), afterFirst + 1) << "one wrap in the next 0.1 s";

    b.settings->lfo[0].shape = 3;
    // One sample at 10 Hz moves the phase by 1/4800 from about 0.1, so only the change of shape
    // can raise the count.
    b.render (1);
    EXPECT_EQ (b.bank->telemetry[0].cycleCount.load(), afterFirst + 2) << "a new shape opens a cycle without a wrap";
    EXPECT_EQ (b.bank->telemetry[0].shape.load(), 3);

    for (const auto& entry : b.bank->telemetry[0].entries)
        EXPECT_EQ (entry.sequence.load() % 2, 0u) << "no entry is left half-written";
}

TEST (GlobalLfoBank, BlocksGiveWhatSingleStepsGive)
{
    // Every shape, bipolar and unipolar, free and in envelope mode, at a rate
    // that wraps within the block: the bank's channels equal an LFO stepped
    // one sample at a time, bit for bit, over blocks longer than one run and
    // of a length that does not divide into runs.
    for (int shape = 0; shape <= (int) LFO::Shape::SampleAndGlide; ++shape)
        for (const auto bipolar : { true, false })
            for (const auto envelope : { false, true })
            {
                SCOPED_TRACE (testing::Message() << "shape " << shape << (bipolar ? " bipolar" : " unipolar") << (envelope ? " envelope" : ""));
                Bank b;
                LFO reference;
                reference.prepare ({ 48000.0, 512, 1 });
                reference.setShape (shape);
                reference.isBipolar = bipolar;
                reference.isEnvelopeMode = envelope;
                reference.setRate (37.0f);
                // Both LFOs need the same seed, or the random shapes would draw different values
                // and could not be compared.
                reference.setRandomSeed (5);
                b.bank->lfos[0].setRandomSeed (5);
                b.settings->lfo[0].shape = shape;
                b.settings->lfo[0].bipolar = bipolar;
                b.settings->lfo[0].envelope = envelope;
                b.settings->lfo[0].sync = false;
                b.settings->lfo[0].rateHz = 37.0f;

                // Neither LFO is reset between the lengths. A cycle at 37 Hz is about 1297
                // samples, so the first wrap, or the end of the envelope, comes near sample 297 of
                // the second block.
                for (const auto length : { 1000, 333, 64 })
                {
                    b.render (length);

                    // The reference must step exactly once per sample to stay aligned. The ASSERT
                    // ends the test at the first difference, since later samples would only repeat
                    // the failure.
                    for (int i = 0; i < length; ++i)
                        ASSERT_EQ (b.buffer.getSample (0, i), reference.process()) << "sample " << i << " of a block of " << length;

                    EXPECT_EQ (b.bank->lfos[0].getPhase(), reference.getPhase());
                }
            }
}
