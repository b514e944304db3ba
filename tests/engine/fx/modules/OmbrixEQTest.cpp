// The six-band dynamic EQ: every band type's magnitude response, measured
// from impulse responses, against the analog prototype curves it is designed
// from (bilinear, warped at the band frequency); the slope cascades; the
// prepared limits; the topology crossfade and its pending change; the
// glides; the dynamic gain; the stereo modes, with a tone on both sides and
// on one; non-finite input and
// settings; and what a bound EQ hands its analyser slot.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/OmbrixEQ.h"

#include <complex>
#include <limits>
#include <vector>

using namespace OMBRIX;

namespace
{
using namespace OMBRIX::DSP;
using Complex = std::complex<double>;

constexpr double kPi = juce::MathConstants<double>::pi;

/** Settings with every band off but the first, which takes the given values. */
OeqSettings oneBand (int32_t type, float frequencyHz, float q, float gainDb = 0.0f, int32_t slope = 0)
{
    auto settings = makeDefaultOeqSettings();

    for (auto& band : settings.bands)
        band.enabled = false;

    auto& band = settings.bands[0];
    // The reset drops whatever the default set gave this band and undoes the loop's enabled =
    // false: nothing below switches the band on, so that relies on a default-constructed band
    // being enabled. Dynamics also stay at the band type's own defaults.
    band = {};
    band.type = type;
    band.frequencyHz = frequencyHz;
    band.q = q;
    band.gainDb = gainDb;
    band.slope = slope;
    return settings;
}

/** An EQ that already runs the settings, settled (no glide, no crossfade). */
struct SettledEq
{
    explicit SettledEq (const OeqSettings& settings, double sampleRate = FxTest::kSampleRate, int channels = 2)
    {
        // The settings go in before prepare, so prepare starts the live values at their targets.
        // Preparing first would leave the test measuring a glide from the default settings.
        apply (settings);
        eq.prepare ({ sampleRate, (juce::uint32) FxTest::kBlockSize, (juce::uint32) channels });
    }

    void apply (const OeqSettings& settings)
    {
        // Only lane 0 is written, and the lane index is put back to 0 on each call, so a test that
        // needs another lane has to call the EQ's two update methods itself.
        controls.settings->oeqLanes[0] = settings;
        controls.settings->currentFxLane = 0;
        eq.applyModulation (controls.modulation);
        eq.updateParameters (*controls.settings);
    }

    void process (juce::AudioBuffer<float>& buffer, int start, int length)
    {
        // The block points into the caller's buffer from start onwards, so the EQ works in place
        // and a test can feed one signal in pieces of any length, down to single samples.
        juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), (size_t) buffer.getNumChannels(), (size_t) start, (size_t) length);
        eq.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    OmbrixEQ eq;
    FxTest::Controls controls;
};

/** The analog prototype of a band at s (the bilinear transform's warped frequency over the band's). */
Complex prototype (int32_t type, Complex s, double q, double gainDb)
{
    // A is the square root of the linear gain, hence 40 and not 20. At the band frequency s = j,
    // the peak's s * s + 1 vanishes and leaves (A / q) / (1 / (A * q)) = A * A: for 12 dB, A is
    // about 2.0 and the gain about 3.98.
    const auto A = std::pow (10.0, gainDb / 40.0);
    // At s = j this is j / q, so a low-pass or high-pass section has gain q at its band frequency:
    // 0.707 gives -3 dB, 2 gives +6 dB.
    const auto denominator = s * s + s / q + 1.0;

    switch (type)
    {
        case OeqBandType::LowPass: return 1.0 / denominator;
        case OeqBandType::HighPass: return s * s / denominator;
        case OeqBandType::BandPass: return (s / q) / denominator;
        // The numerator is zero at s = j, so the curve in dB has no lower bound there.
        case OeqBandType::Notch: return (s * s + 1.0) / denominator;
        case OeqBandType::Peak: return (s * s + s * (A / q) + 1.0) / (s * s + s / (A * q) + 1.0);
        // At s = 0 this gives A * A, the full shelf gain, and for large s it tends to A / A = 1.
        // The high shelf below is its mirror image, with 1 at the bottom and A * A at the top.
        case OeqBandType::LowShelf: return A * (s * s + (std::sqrt (A) / q) * s + A) / (A * s * s + (std::sqrt (A) / q) * s + 1.0);
        default: return A * (A * s * s + (std::sqrt (A) / q) * s + 1.0) / (s * s + (std::sqrt (A) / q) * s + A);
    }
}

/** A test sink: every push and snapshot the EQ hands its slot. */
struct RecordingSink : OmbrixEQTelemetrySink
{
    void pushAudioFrame (int32_t slot, uint64_t owner, uint64_t token, float preL, float preR, float postL, float postR) noexcept override
    {
        pushes.push_back ({ slot, owner, token, preL, preR, postL, postR });
    }

    void publishSettings (const OeqAnalyzerSettings& settings) noexcept override { snapshots.push_back (settings); }

    struct Push
    {
        int32_t slot;
        uint64_t owner, token;
        float preL, preR, postL, postR;
    };

    // Kept in call order, so pushes[n] belongs to the n-th sample processed while bound.
    std::vector<Push> pushes;
    std::vector<OeqAnalyzerSettings> snapshots;
};
} // namespace

TEST (OmbrixEQ, EveryBandTypeMatchesItsDesignedCurveWithinHalfADecibel)
{
    struct Case
    {
        int32_t type;
        float frequencyHz, q, gainDb;
        int32_t slope;
    };

    const Case cases[] = {
        { OeqBandType::LowPass, 1000, 0.707f, 0, 0 },
        { OeqBandType::LowPass, 2000, 2, 0, 3 },
        { OeqBandType::HighPass, 200, 0.707f, 0, 1 },
        { OeqBandType::HighPass, 5000, 4, 0, 2 },
        { OeqBandType::LowShelf, 150, 0.707f, 12, 0 },
        { OeqBandType::LowShelf, 500, 1, -9, 2 },
        { OeqBandType::HighShelf, 6000, 0.707f, 6, 0 },
        { OeqBandType::HighShelf, 3000, 2, -12, 0 },
        { OeqBandType::Peak, 1000, 1, 12, 0 },
        { OeqBandType::Peak, 300, 6, -18, 3 },
        { OeqBandType::Peak, 10000, 0.5f, 24, 0 },
        { OeqBandType::Notch, 1000, 4, 0, 0 },
        { OeqBandType::Notch, 60, 1, 0, 0 },
        { OeqBandType::BandPass, 2000, 2, 0, 0 },
        { OeqBandType::BandPass, 100, 0.7f, 0, 1 },
    };

    // The sum below stops after this many samples, so the response must have died away by then.
    // The slowest case, the notch at 60 Hz with Q 1, decays with a time constant of Q / (pi * f),
    // about 5 ms; 16384 samples at 48 kHz last 341 ms.
    constexpr int length = 16384;
    const auto fs = FxTest::kSampleRate;

    for (const auto& c : cases)
    {
        // A new EQ for each case starts with empty filter state, so no tail of the previous case
        // adds to the impulse response.
        SettledEq eq (oneBand (c.type, c.frequencyHz, c.q, c.gainDb, c.slope));
        auto response = FxTest::impulse (2, length);
        eq.process (response, 0, length);

        // Low-pass and high-pass cascade slope + 1 identical sections; every other type runs one.
        const auto sections = (c.type == OeqBandType::LowPass || c.type == OeqBandType::HighPass) ? c.slope + 1 : 1;
        // The bilinear transform squeezes the analog axis by tan (pi * f / fs). Dividing by the
        // band's own warped value puts the band frequency at exactly s = j, whatever the sample
        // rate.
        const auto warpedBand = std::tan (kPi * c.frequencyHz / fs);

        for (int point = 0; point <= 40; ++point)
        {
            // 41 points at equal ratios from 25 Hz to 20 kHz; point 20, for example, lies at the
            // geometric mean, about 707 Hz.
            const auto f = 25.0 * std::pow (20000.0 / 25.0, point / 40.0);
            Complex measured;

            // One term of a Fourier sum taken directly at f, since the logarithmic points do not
            // fall on the bins of an FFT.
            for (int n = 0; n < length; ++n)
                measured += (double) response.getSample (1, n) * std::polar (1.0, -2.0 * kPi * f * n / fs);

            const auto s = Complex (0.0, std::tan (kPi * f / fs) / warpedBand);
            // Identical sections in series multiply their gains, so their dB values add up. The
            // low-pass at 2 kHz with Q 2 and slope 3 has 4 sections of about 6 dB at its band
            // frequency, 24 dB in all, and the 0.5 dB tolerance covers the whole cascade.
            const auto designedDb = 20.0 * sections * std::log10 (std::abs (prototype (c.type, s, c.q, c.gainDb)));

            // Near a zero the curve falls away too steeply to compare in dB.
            if (designedDb < -40.0)
                continue;

            EXPECT_NEAR (20.0 * std::log10 (std::abs (measured)), designedDb, 0.5)
                << "type " << c.type << " at " << c.frequencyHz << " Hz, measured at " << f << " Hz";
        }
    }
}

TEST (OmbrixEQ, SlopeCascadesIdenticalSectionsOnlyForLowAndHighPass)
{
    struct Case
    {
        int32_t type, slope, expectedStages;
    };

    for (const auto& c : { Case { OeqBandType::LowPass, 3, 4 }, Case { OeqBandType::LowPass, 0, 1 }, Case { OeqBandType::HighPass, 2, 3 },
                           Case { OeqBandType::Peak, 3, 1 }, Case { OeqBandType::Notch, 3, 1 } })
    {
        SettledEq eq (oneBand (c.type, 1000, 0.707f, 6, c.slope));
        const auto& chain = eq.eq.getCurrentBank().bands[0];
        // An assertion that ends the test, because the loop below uses stageCount as its bound for
        // indexing the stages.
        ASSERT_EQ (chain.stageCount, c.expectedStages) << "type " << c.type << " slope " << c.slope;

        for (int k = 1; k < chain.stageCount; ++k)
        {
            const auto& first = chain.stages[0].coefficients;
            const auto& other = chain.stages[(size_t) k].coefficients;
            // Compared exactly: the stages have to carry the same coefficients, not merely close
            // ones. A chain of one stage never gets here.
            EXPECT_TRUE (first.b0 == other.b0 && first.b1 == other.b1 && first.b2 == other.b2 && first.a1 == other.a1 && first.a2 == other.a2);
        }
    }

    // A disabled band runs nothing.
    auto settings = oneBand (OeqBandType::LowPass, 1000, 0.707f, 0, 3);
    // Slope 3 would give four stages, so a count of 0 shows that the enabled flag wins over the
    // slope.
    settings.bands[0].enabled = false;
    EXPECT_EQ (SettledEq (settings).eq.getCurrentBank().bands[0].stageCount, 0);
}

TEST (OmbrixEQ, PreparedLimitsFollowTheSampleRate)
{
    struct Case
    {
        double rate, ceiling;
        int ramp, crossfade;
    };

    // The figures follow three rules. The ceiling is 0.45 of the rate but at most 20 kHz: 44100
    // gives 19845, while 48000 would give 21600 and is held at 20000. The ramp is 10 ms, and the
    // crossfade 5 ms rounded to whole samples: 220.5 becomes 221 at 44.1 kHz.
    for (const auto& c : { Case { 44100, 19845, 441, 221 }, Case { 96000, 20000, 960, 480 }, Case { 48000, 20000, 480, 240 } })
    {
        // Asking for 20 kHz makes the limit visible in the live band: at 44.1 kHz it has to come
        // out as 19845 Hz.
        SettledEq eq (oneBand (OeqBandType::Peak, 20000, 1, 6), c.rate);
        EXPECT_DOUBLE_EQ (eq.eq.getFrequencyCeiling(), c.ceiling);
        EXPECT_EQ (eq.eq.getRampSamples(), c.ramp);
        EXPECT_EQ (eq.eq.getCrossfadeSamples(), c.crossfade);
        EXPECT_FLOAT_EQ (eq.eq.getLiveBand (0).frequencyHz, (float) c.ceiling);
    }

    // Unprepared, the module holds the 44.1 kHz values.
    OmbrixEQ fresh;
    EXPECT_DOUBLE_EQ (fresh.getFrequencyCeiling(), 19845.0);
    EXPECT_EQ (fresh.getCrossfadeSamples(), 221);
}

TEST (OmbrixEQ, PeakOfNoGainPassesTheSignalBitForBit)
{
    for (auto q : { 0.1f, 1.0f, 18.0f })
    {
        auto settings = makeDefaultOeqSettings();

        for (auto& band : settings.bands)
            band = { OeqBandType::Peak, 2000.0f, q, 0.0f, true, 1, false, -12.0f, 0.0f };

        SettledEq eq (settings);
        const auto input = FxTest::noise (2, 4096);
        auto output = input;
        eq.process (output, 0, 4096);
        EXPECT_TRUE (FxTest::identical (output, input)) << "Q " << q;
    }
}

TEST (OmbrixEQ, ATopologyChangeCrossfadesLinearlyOverFiveMilliseconds)
{
    // From a Peak at 0 dB (the identity) to a high-pass of the same frequency and Q (so nothing glides): the
    // output moves linearly from the input to what a high-pass started at the change gives.
    const auto highPass = oneBand (OeqBandType::HighPass, 1000, 1, 0, 1);
    SettledEq eq (oneBand (OeqBandType::Peak, 1000, 1, 0), 44100.0);
    // The reference has processed nothing yet. It hears the noise from sample 1024 on with empty
    // state, just as the new filter set does when the change starts it.
    SettledEq reference (highPass, 44100.0);
    auto signal = FxTest::noise (2, 2048, 0.5f);
    const auto input = signal;
    auto newSet = signal;

    // Blocks of 16 keep the change on a control tick, so the new set is designed at once.
    for (int start = 0; start < 1024; start += 16)
        eq.process (signal, start, 16);

    // The crossfade starts inside this call, before any further audio is processed, which the
    // assertion on the next line depends on.
    eq.apply (highPass);
    ASSERT_TRUE (eq.eq.isCrossfading());
    reference.process (newSet, 1024, 1024);

    auto crossfadeLength = 0;

    for (int n = 1024; n < 2048; ++n)
    {
        // Read before process, because the sample that completes the crossfade also clears the
        // flag. Read afterwards, that last sample would be counted as already settled.
        const auto wasCrossfading = eq.eq.isCrossfading();
        eq.process (signal, n, 1);

        if (! wasCrossfading)
        {
            EXPECT_NEAR (signal.getSample (0, n), newSet.getSample (0, n), 1.0e-6);
            continue;
        }

        // Incremented before use, so the first sample of the fade already has weight 1/221 and the
        // 221st has exactly 1, the new set alone.
        const auto w = (double) ++crossfadeLength / 221.0;
        const auto x = (double) input.getSample (0, n);
        EXPECT_NEAR (signal.getSample (0, n), x + (newSet.getSample (0, n) - x) * w, 1.0e-6) << "sample " << crossfadeLength;
    }

    EXPECT_EQ (crossfadeLength, 221);
}

TEST (OmbrixEQ, AChangeDuringACrossfadeWaitsAndChangingBackCancelsIt)
{
    struct Case
    {
        const char* what;
        bool secondChangeIsTheCurrentTopology;
        int expectedCrossfadeSamples;
    };

    // At 44.1 kHz a crossfade lasts 221 samples. Peak to low-pass and then on to high-pass takes
    // two of them, 442 samples; going back to the low-pass, which is already fading in, leaves
    // just the first.
    for (const auto& c : { Case { "a further change waits for its own crossfade", false, 2 * 221 },
                           Case { "changing back to the current set cancels the wait", true, 221 } })
    {
        const auto peak = oneBand (OeqBandType::Peak, 1000, 1, 6);
        const auto lowPass = oneBand (OeqBandType::LowPass, 1000, 1);
        const auto highPass = oneBand (OeqBandType::HighPass, 1000, 1);
        SettledEq eq (peak, 44100.0);
        auto signal = FxTest::noise (2, 4096, 0.25f);

        eq.apply (lowPass);
        eq.process (signal, 0, 100);
        ASSERT_TRUE (eq.eq.isCrossfading());
        // This arrives 100 samples into the fade to the low-pass, so it has to wait. The next call
        // then either repeats it, which must not add a third fade, or replaces it with the
        // low-pass.
        eq.apply (highPass);
        eq.apply (c.secondChangeIsTheCurrentTopology ? lowPass : highPass);

        // Starts at 100 to count the samples already processed above.
        auto crossfadeLength = 100;

        // The loop ends at the first sample boundary without a crossfade, so the waiting fade has
        // to follow the first one without a gap to reach 442. The limit of 4096 keeps a fade that
        // never ends from reading past the buffer.
        for (int n = 100; n < 4096 && eq.eq.isCrossfading(); ++n, ++crossfadeLength)
            eq.process (signal, n, 1);

        EXPECT_EQ (crossfadeLength, c.expectedCrossfadeSamples) << c.what;
        // The current bank is the one being faded to, or the one that remains after the fade.
        EXPECT_EQ (eq.eq.getCurrentBank().topology.types[0], c.secondChangeIsTheCurrentTopology ? OeqBandType::LowPass : OeqBandType::HighPass);
    }
}

TEST (OmbrixEQ, FrequencyQAndGainGlideWithoutCrossfading)
{
    SettledEq eq (oneBand (OeqBandType::Peak, 100, 1, 0), 44100.0);
    eq.apply (oneBand (OeqBandType::Peak, 10000, 4, 12));
    EXPECT_FALSE (eq.eq.isCrossfading());

    auto signal = FxTest::noise (2, 1024, 0.25f);
    // A single sample is enough: the control tick falls on the first sample and moves the live
    // values by the whole 16-sample step. That takes the frequency from 100 to about 118 Hz, the Q
    // from 1 to about 1.05 and the gain from 0 to about 0.44 dB.
    eq.process (signal, 0, 1);

    // One tick of 16 samples out of 441, frequency and Q in the log domain, gain linearly.
    const auto step = 16.0 / 441.0;
    // A reference to the EQ's live state, not a snapshot: the checks after the next process call
    // read the updated values through it.
    const auto& band = eq.eq.getLiveBand (0);
    EXPECT_NEAR (band.frequencyHz, 100.0 * std::pow (100.0, step), 0.01);
    EXPECT_NEAR (band.q, std::pow (4.0, step), 1.0e-4);
    EXPECT_NEAR (band.gainDb, 12.0 * step, 1.0e-4);

    // This completes 441 samples, the whole ramp. Ticks fall on samples 0, 16 and so on up to 432,
    // which makes 28; as 441 / 16 is 27.6, the last step is a short one that lands on the target.
    eq.process (signal, 1, 440);
    EXPECT_NEAR (band.frequencyHz, 10000.0, 0.05);
    EXPECT_FALSE (eq.eq.isCrossfading());
}

TEST (OmbrixEQ, ADynamicBandMovesItsGainByTheLevelAboveTheThreshold)
{
    struct Case
    {
        const char* what;
        int32_t type;
        bool dynamicsOn;
        float staticGainDb, threshold, amount, detectorLevelDb;
        float expectedOffsetDb;
    };

    // The offset is amount times the dB above the threshold: -10 is 10 dB above -20, and at -0.5
    // that gives -5. In the limit case, 54 dB above at 1.0 would add 54 dB to a static 20; the sum
    // is held at 24, which leaves an offset of 4.
    const Case cases[] = {
        { "a cut of 0.5 dB per dB above", OeqBandType::Peak, true, 0, -20, -0.5f, -10, -5 },
        { "a boost of 0.5 dB per dB above", OeqBandType::Peak, true, 3, -20, 0.5f, -10, 5 },
        { "below the threshold the static gain holds", OeqBandType::Peak, true, 3, -20, -0.5f, -30, 0 },
        { "the effective gain stays within 24 dB", OeqBandType::Peak, true, 20, -60, 1.0f, -6, 4 },
        { "shelves are dynamic too", OeqBandType::HighShelf, true, 0, -20, -0.5f, -10, -5 },
        { "a low-pass has no dynamics", OeqBandType::LowPass, true, 0, -20, -0.5f, -10, 0 },
        { "a notch has no dynamics", OeqBandType::Notch, true, 0, -20, -0.5f, -10, 0 },
        { "a band-pass has no dynamics", OeqBandType::BandPass, true, 0, -20, -0.5f, -10, 0 },
        { "an amount of 0 has no effect", OeqBandType::Peak, true, 0, -20, 0.0f, -10, 0 },
        { "dynamics switched off", OeqBandType::Peak, false, 0, -20, -0.5f, -10, 0 },
    };

    // A steady sine at the band's centre, one second long; the envelope of its rectified band-pass output
    // settles a fixed distance below the sine's peak, measured once at a negligible amount.
    const auto settle = [] (int32_t type, bool dynamicsOn, float gainDb, float threshold, float amount, float sineDb)
    {
        auto settings = oneBand (type, 1000, 1, gainDb);
        settings.bands[0].dynamicsEnabled = dynamicsOn;
        settings.bands[0].dynamicsThresholdDb = threshold;
        settings.bands[0].dynamicsAmount = amount;
        // Held by pointer so that the settled EQ outlives the lambda and the caller can read its
        // live band.
        auto eq = std::make_unique<SettledEq> (settings);
        auto signal = FxTest::sine (2, 48000, 1000.0, juce::Decibels::decibelsToGain (sineDb));
        eq->process (signal, 0, 48000);
        return eq;
    };

    // The amount is tiny but not 0, since the detector does not run at 0 and would report its
    // floor of -80 dB. At -1.0e-6 the gain stays practically at 0 dB. The detector follows the
    // input in proportion, so this one distance holds at other levels too.
    const auto envelopeBelowPeakDb = -20.0f - settle (OeqBandType::Peak, true, 0, -60, -1.0e-6f, -20.0f)->eq.getLiveBand (0).detectorLevelDb;

    for (const auto& c : cases)
    {
        // The sine is made louder by the measured distance, so that the detector, not the sine's
        // peak, settles at the level the case names. If the distance were 3 dB, a detector level
        // of -10 would need a sine at -7.
        const auto eq = settle (c.type, c.dynamicsOn, c.staticGainDb, c.threshold, c.amount, c.detectorLevelDb + envelopeBelowPeakDb);
        const auto& live = eq->eq.getLiveBand (0);
        EXPECT_NEAR (live.effectiveGainDb - c.staticGainDb, c.expectedOffsetDb, 0.1) << c.what;
        EXPECT_LE (std::abs (live.effectiveGainDb), 24.0f) << c.what;

        // Mirrors the conditions under which a band runs its detector. For the other cases the
        // check below expects the resting level of -80 dB, so a detector that runs without need
        // fails the test even if the gain is right.
        const auto dynamic = c.dynamicsOn && c.amount != 0.0f && c.type != OeqBandType::LowPass && c.type != OeqBandType::Notch
                             && c.type != OeqBandType::BandPass;
        EXPECT_NEAR (live.detectorLevelDb, dynamic ? c.detectorLevelDb : -80.0f, 0.1) << c.what;
    }
}

TEST (OmbrixEQ, MidAndSideModesWithAMonoCompatibleInput)
{
    for (auto mode : { OeqMode::MidOnly, OeqMode::SideOnly })
    {
        auto settings = oneBand (OeqBandType::Peak, 1000, 1, 12);
        settings.mode = mode;
        SettledEq eq (settings);
        auto signal = FxTest::sine (2, 4096, 1000.0, 0.1f);
        const auto input = signal;
        eq.process (signal, 0, 4096);

        // With L = R the side signal is zero, so decoding mid plus side and mid minus side must
        // give the same value bit for bit in both modes.
        for (int n = 0; n < 4096; ++n)
            ASSERT_EQ (signal.getSample (0, n), signal.getSample (1, n)) << "both channels move alike";

        // 12 dB is a factor of 3.98. The level is taken over the second half of the signal, after
        // the filter's onset.
        if (mode == OeqMode::SideOnly)
            EXPECT_TRUE (FxTest::identical (signal, input)) << "a side-only EQ leaves L = R alone";
        else
            EXPECT_NEAR (FxTest::rms (signal, 0, 2048, 2048) / FxTest::rms (input, 0, 2048, 2048), 4.0, 0.05) << "the mid takes the 12 dB";
    }
}

TEST (OmbrixEQ, AToneOnOneSideComesOutWhereEachModePutsIt)
{
    // A 12 dB peak on a tone fed to one side only: the stereo mode boosts that side alone, the mid mode
    // boosts the half of it both sides share and the side mode the half that tells them apart.
    const auto a = std::pow (10.0, 12.0 / 20.0);
    // For a tone x on the left, mid and side are both x / 2. Boosting the mid by a = 3.98 gives L
    // = (a + 1) / 2 = 2.49 and R = (a - 1) / 2 = 1.49 times x. Boosting the side gives the same L
    // but R = (1 - a) / 2 = -1.49, the tone with its sign turned over. A tone on the right swaps
    // the two channels.
    const struct
    {
        int32_t mode;
        int side;
        double sameSide, otherSide; ///< the gains the tone comes out with, signed
    } cases[] = {
        { OeqMode::Stereo, 0, a, 0.0 },
        { OeqMode::Stereo, 1, a, 0.0 },
        { OeqMode::MidOnly, 0, (a + 1.0) / 2.0, (a - 1.0) / 2.0 },
        { OeqMode::MidOnly, 1, (a + 1.0) / 2.0, (a - 1.0) / 2.0 },
        { OeqMode::SideOnly, 0, (a + 1.0) / 2.0, (1.0 - a) / 2.0 },
        { OeqMode::SideOnly, 1, (a + 1.0) / 2.0, (1.0 - a) / 2.0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("mode " + juce::String (c.mode) + (c.side == 0 ? ", the tone on the left" : ", the tone on the right"));
        auto settings = oneBand (OeqBandType::Peak, 1000, 1, 12);
        settings.mode = c.mode;
        SettledEq eq (settings);
        auto signal = FxTest::sine (2, 8192, 1000.0, 0.1f);
        signal.clear (1 - c.side, 0, 8192);
        // Copied after the other side is cleared, so it holds exactly what the EQ is given.
        const auto input = signal;
        eq.process (signal, 0, 8192);

        // Each side's gain on the tone: its projection on the input, over the settled second half.
        const auto gainOn = [&] (int channel)
        {
            // The sum of output times input over the sum of input squared keeps the sign, which a
            // ratio of levels would lose. It captures the full gain because a peak filter has no
            // phase shift at its centre frequency. Both channels are measured against the side
            // that carries the tone: the other input is silent, and its power of 0 could not be
            // divided by.
            auto across = 0.0, power = 0.0;
            for (int n = 4096; n < 8192; ++n)
            {
                across += (double) signal.getSample (channel, n) * input.getSample (c.side, n);
                power += juce::square ((double) input.getSample (c.side, n));
            }
            return across / power;
        };
        EXPECT_NEAR (gainOn (c.side), c.sameSide, 0.02 * a);
        EXPECT_NEAR (gainOn (1 - c.side), c.otherSide, 0.02 * a);
    }
}

TEST (OmbrixEQ, NonFiniteSamplesAndSettingsNeverReachTheFilters)
{
    // A peak at 0 dB passes its input unchanged, so the output shows directly what the bad samples
    // were replaced with.
    SettledEq eq (oneBand (OeqBandType::Peak, 1000, 2, 0));
    juce::AudioBuffer<float> signal (2, 4);
    signal.clear();
    signal.setSample (0, 0, std::numeric_limits<float>::infinity());
    signal.setSample (1, 0, 0.25f);
    signal.setSample (0, 1, 0.5f);
    signal.setSample (1, 1, std::numeric_limits<float>::quiet_NaN());
    eq.process (signal, 0, 4);

    EXPECT_EQ (signal.getSample (0, 0), 0.0f) << "an infinite sample counts as 0";
    EXPECT_EQ (signal.getSample (1, 0), 0.25f);
    EXPECT_EQ (signal.getSample (1, 1), 0.5f) << "a NaN right sample takes the left one";

    // Bad settings keep the previous value or take the default.
    auto bad = oneBand (OeqBandType::Peak, 1000, 2, 6);
    bad.bands[0].frequencyHz = std::numeric_limits<float>::quiet_NaN();
    bad.bands[0].q = std::numeric_limits<float>::infinity();
    // Unlike the two values above, this one is finite, so it is limited to the top of the range,
    // 24 dB, instead of falling back to the previous gain.
    bad.bands[0].gainDb = 99.0f;
    bad.bands[1].type = 9;
    bad.bands[1].slope = -2;
    bad.mode = 7;
    bad.outputGainDb = std::numeric_limits<float>::quiet_NaN();
    eq.apply (bad);

    // No audio is processed after the bad settings: they have to be put right when they are taken
    // over, not at the next block.
    const auto& accepted = eq.eq.getSettings();
    EXPECT_EQ (accepted.bands[0].frequencyHz, 1000.0f);
    EXPECT_EQ (accepted.bands[0].q, 2.0f);
    EXPECT_EQ (accepted.bands[0].gainDb, 24.0f);
    EXPECT_EQ (accepted.bands[1].type, OeqBandType::Peak) << "band 2's default type";
    EXPECT_EQ (accepted.bands[1].slope, 1);
    EXPECT_EQ (accepted.mode, OeqMode::Stereo);
    EXPECT_EQ (accepted.outputGainDb, 0.0f);
}

TEST (OmbrixEQ, ALaneOutsideZeroToSevenClearsTheModulationAndKeepsTheSettings)
{
    SettledEq eq (oneBand (OeqBandType::Peak, 1000, 1, 12));
    // The last argument, 2, picks the band's gain, as the check below shows: an offset of -1 takes
    // the static 12 dB down to the lower limit of -24.
    eq.controls.modulation.offsets[(size_t) Vavavovuz::oeqOffsetIndex (0, 0, 2)] = -1.0f;
    eq.apply (oneBand (OeqBandType::Peak, 1000, 1, 12));
    auto signal = FxTest::noise (2, 64, 0.1f);
    // 32 samples are two control ticks, far short of the 480-sample ramp at 48 kHz. The live gain
    // is nevertheless expected to be at its limit, so a modulation offset acts without gliding.
    eq.process (signal, 0, 32);
    EXPECT_EQ (eq.eq.getLiveBand (0).gainDb, -24.0f) << "the amount pulls the gain to the bottom";

    // The EQ is called directly from here on, because apply would set the lane back to 0.
    eq.controls.settings->currentFxLane = -1;
    // A decoy: if lane -1 were treated as lane 0, the gain would move towards -6 dB instead of
    // returning to 12.
    eq.controls.settings->oeqLanes[0].bands[0].gainDb = -6.0f;
    eq.eq.updateParameters (*eq.controls.settings);
    eq.eq.applyModulation (eq.controls.modulation);
    eq.process (signal, 32, 32);

    EXPECT_EQ (eq.eq.getLane(), -1);
    EXPECT_EQ (eq.eq.getLiveBand (0).gainDb, 12.0f) << "no modulation, and the previous settings";
}

TEST (OmbrixEQ, ABoundEqFeedsItsSlotEverySampleAndASnapshotEverySixteen)
{
    SettledEq eq (oneBand (OeqBandType::LowPass, 2000, 0.707f, 0, 3));
    RecordingSink sink;
    auto signal = FxTest::noise (2, 64, 0.5f);
    const auto input = signal;

    // Unbound, or bound with a missing part: nothing reaches the sink.
    for (auto binding : { OmbrixEQ::AnalyserBinding { nullptr, 3, 7, 9 }, OmbrixEQ::AnalyserBinding { &sink, 8, 7, 9 },
                          OmbrixEQ::AnalyserBinding { &sink, 3, 0, 9 }, OmbrixEQ::AnalyserBinding { &sink, 3, 7, 0 } })
    {
        // In each binding one part makes it incomplete: no sink, slot 8, owner 0 or token 0. One
        // such part has to be enough to keep the whole binding inactive.
        eq.eq.bindAnalyser (binding.sink, binding.slot, binding.owner, binding.token);
        EXPECT_FALSE (eq.eq.getAnalyserBinding().isBound());
        eq.process (signal, 0, 16);
    }

    EXPECT_TRUE (sink.pushes.empty());
    EXPECT_TRUE (sink.snapshots.empty());

    eq.eq.bindAnalyser (&sink, 3, 7, 9);
    // The loop above filtered the signal in place, so it is restored; otherwise the pre-EQ values
    // could not be compared with input.
    signal = input;
    eq.process (signal, 0, 64);

    ASSERT_EQ (sink.pushes.size(), 64u);
    EXPECT_EQ (sink.pushes[5].slot, 3);
    EXPECT_EQ (sink.pushes[5].owner, 7u);
    EXPECT_EQ (sink.pushes[5].token, 9u);
    EXPECT_EQ (sink.pushes[5].preR, input.getSample (1, 5));
    EXPECT_EQ (sink.pushes[5].postL, signal.getSample (0, 5));

    ASSERT_EQ (sink.snapshots.size(), 4u);
    // Points into the sink's vector, so it holds only while no further snapshot arrives. The last
    // process call below runs unbound and adds none.
    const auto& snapshot = sink.snapshots.back();
    // Numbering starts at 1 and counts published snapshots: 64 samples at one per 16 give 4, and
    // the 64 samples processed with incomplete bindings used up no numbers.
    EXPECT_EQ (snapshot.sequence, 4u);
    EXPECT_EQ (snapshot.slot, 3);
    EXPECT_EQ (snapshot.sampleRate, FxTest::kSampleRate);
    EXPECT_FALSE (snapshot.crossfading);
    EXPECT_EQ (snapshot.bands[0].current.stageCount, 4);
    // The fourth published section equals the first running stage because the sections of a
    // low-pass cascade are identical.
    EXPECT_EQ (snapshot.bands[0].current.sections[3].b0, eq.eq.getCurrentBank().bands[0].stages[0].coefficients.b0);
    EXPECT_FALSE (snapshot.bands[1].enabled);

    // Cleared before the sink goes out of scope: the sink is declared after the EQ and so is
    // destroyed first. The last check shows that processing no longer reaches it.
    eq.eq.clearAnalyserBinding();
    eq.process (signal, 0, 64);
    EXPECT_EQ (sink.pushes.size(), 64u);
}
