// The Dynamics module: its gain laws at the points its design names, the
// default auto make-up, the Limit push, an output that never passes the
// ceiling, the band split that sums flat, the fix-ups between modes, band
// modes and quality, the crossover redesign threshold, the oversampled
// clip's lower aliasing, the meter frame's spectra, and input samples that
// are not finite.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Dynamics.h"

#include <complex>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using namespace OMBRIX::Dynamics;

/** A prepared Dynamics module with a clean signal path (no make-up, clip, sidechain filter or ceiling). */
struct Rig
{
    Rig()
    {
        auto& s = settings();
        s.laneDynAutoMakeup[0] = false;
        s.laneDynClip[0] = clipOff;
        s.laneDynScHpf[0] = 20.0f;
        s.laneDynCeiling[0] = 0.0f;
        s.laneDynMode[0] = punch;
    }

    EngineSettings& settings() { return *controls.settings; }

    // The module is prepared on the first call only, for that input's channel count. Filters,
    // envelopes and gliding values therefore carry over from one call to the next, and a test can
    // run silence first to let them settle before it measures.
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input, int blockSize = FxTest::kBlockSize)
    {
        if (! prepared)
            dynamics.prepare (FxTest::specFor (input.getNumChannels()));

        prepared = true;
        // A copy of a buffer that owns its samples leaves the caller's input untouched. A copy of
        // one that wraps outside memory shares that memory in JUCE, so there the processing
        // overwrites the caller's samples.
        auto output = input;
        FxTest::run (dynamics, controls, output, 0, blockSize);
        return output;
    }

    /** The newest waiting frame. */
    DynamicsTelemetryFrame lastFrame()
    {
        DynamicsTelemetryFrame frame, newest;
        // Reading empties the ring, so a second call without a run in between finds nothing and
        // returns a default-constructed frame.
        while (dynamics.getTelemetryRing().pop (frame))
            newest = frame;
        return newest;
    }

    // The qualifier is needed: the using directives also make the namespace OMBRIX::Dynamics
    // visible, so the bare name would be ambiguous.
    Vavavovuz::Dynamics dynamics;
    FxTest::Controls controls;
    // A test that prepares the module itself sets this, or the next run would prepare it again and
    // could discard its state.
    bool prepared = false;
};

// Both channels carry the same wave. Its absolute value is constant, so after the attack the gain
// should settle to one value and the peak magnitude gives it directly. A half period of 48 samples
// makes 500 Hz at 48 kHz.
juce::AudioBuffer<float> square (int numSamples, float amplitude, int halfPeriod = 48)
{
    juce::AudioBuffer<float> buffer (2, numSamples);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < numSamples; ++i)
            buffer.setSample (channel, i, (i / halfPeriod) % 2 == 0 ? amplitude : -amplitude);

    return buffer;
}

juce::AudioBuffer<float> silence (int numSamples)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    // JUCE does not zero a newly allocated buffer, so without this the samples would be
    // indeterminate.
    buffer.clear();
    return buffer;
}

// The gain must be above zero; zero gives minus infinity.
float decibels (float gain)
{
    return 20.0f * std::log10 (gain);
}

/** Magnitude of one channel's DFT bin nearest to the frequency, over the range. */
double magnitudeAt (const juce::AudioBuffer<float>& buffer, int start, int length, double frequencyHz)
{
    std::complex<double> sum;

    for (int i = 0; i < length; ++i)
    {
        // The Hann window keeps a strong tone elsewhere from leaking into the frequency measured.
        // The sum is taken at the given frequency itself, and a sine of amplitude A there reads
        // about A / 4: half from the window's mean, half from the one-sided sum. The length must
        // be at least 2.
        const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / (length - 1));
        sum += window * buffer.getSample (0, start + i)
               * std::polar (1.0, -juce::MathConstants<double>::twoPi * frequencyHz * i / FxTest::kSampleRate);
    }

    return std::abs (sum) / length;
}
} // namespace

TEST (DynamicsGainLaw, GivesTheReductionsAndRaisesItsDesignNames)
{
    struct Case
    {
        float envelope, threshold, ratio, knee;
        int mode;
        float amount, expected;
    };

    // Above a hard knee the law is the excess times (1 / ratio - 1) times the amount: 8 dB over at
    // ratio 4 gives 8 x -0.75 = -6 dB. At 2 dB over, a hard knee would give -1.5 dB, and the 6 dB
    // knee softens that to -1.1458 dB. Clean with a 4 dB knee and amount 1 widens it to 4 x 1.5 =
    // 6 dB, so it must land on the same value.
    for (const auto& c : { Case { -12, -20, 4, 0, punch, 1.0f, -6.0f },         // hard knee, 8 dB over
                           Case { -12, -20, 4, 0, punch, 0.5f, -3.0f },         // half the amount
                           Case { -20, -20, 4, 6, punch, 1.0f, 0.0f },          // at the threshold inside a knee
                           Case { 0, -40, 1, 6, clean, 1.0f, 0.0f },            // ratio 1
                           Case { 0, -40, 20, 6, limit, 1.0f, 0.0f },           // Limit never compresses
                           Case { -18, -20, 4, 6, punch, 1.0f, -1.1458333f },   // inside a 6 dB knee
                           Case { -18, -20, 4, 4, clean, 1.0f, -1.1458333f } }) // Clean widens the knee by half the amount
        EXPECT_NEAR (gainComputer (c.envelope, c.threshold, c.ratio, c.knee, c.mode, c.amount), c.expected, 1.0e-4f)
            << c.envelope << " dB against " << c.threshold;

    // Upward: 20 dB below a -20 dB threshold at ratio 2 is raised by 5 dB; at -60 dBFS and below not at all.
    EXPECT_NEAR (upwardGain (-40.0f, -20.0f, 2.0f, 1.0f), 5.0f, 1.0e-4f);
    // These compare exactly, as no raise at all is allowed: at the -60 dBFS edge itself, below it,
    // and above the threshold.
    EXPECT_EQ (upwardGain (-60.0f, -20.0f, 2.0f, 1.0f), 0.0f);
    EXPECT_EQ (upwardGain (-90.0f, -20.0f, 2.0f, 1.0f), 0.0f);
    EXPECT_EQ (upwardGain (-10.0f, -20.0f, 2.0f, 1.0f), 0.0f);
}

TEST (Dynamics, AHardKneeAtRatioFourTakesSixDecibelsOffALevelEightAboveTheThreshold)
{
    for (const auto& [amount, reduction] : { std::pair { 1.0f, 6.0f }, std::pair { 0.5f, 3.0f } })
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynDetector[0] = peak;
        s.laneDynThreshold[0] = -20.0f;
        s.laneDynRatio[0] = 4.0f;
        s.laneDynKnee[0] = 0.0f;
        s.laneDynAmount[0] = amount;
        // A short attack lets the gain settle well inside the first half of the run, which the
        // measurement leaves out.
        s.laneDynAttack[0] = 0.1f;

        const auto level = std::pow (10.0f, -12.0f / 20.0f);
        const auto output = rig.run (square (24000, level));
        // Only the second half counts, after the gain has settled. The output should sit at -18
        // dBFS for amount 1 and at -15 dBFS for amount 0.5.
        EXPECT_NEAR (decibels (output.getMagnitude (12000, 12000) / level), -reduction, 0.01f) << "amount " << amount;
        // The telemetry must report the same reduction as the audio shows, as a negative number of
        // decibels.
        EXPECT_NEAR (rig.lastFrame().gainReductionDb, -reduction, 0.01f) << "amount " << amount;
    }
}

TEST (Dynamics, DefaultAutoMakeupRaisesAQuietSignalBy2Point025Decibels)
{
    Rig rig;
    rig.settings().laneDynAutoMakeup[0] = true;
    // Read before any prepare or update, so the module has to know this value from its own
    // defaults.
    EXPECT_NEAR (rig.dynamics.getAutoMakeupDb(), 2.025f, 1.0e-4f); // a new module: the defaults
    const auto level = 0.001f;                                     // -60 dBFS, far below the -18 dB threshold
    const auto output = rig.run (square (24000, level));
    EXPECT_NEAR (rig.dynamics.getAutoMakeupDb(), 2.025f, 1.0e-4f);
    // So far below the threshold nothing is compressed, and the whole change in level is the
    // make-up.
    EXPECT_NEAR (decibels (output.getMagnitude (12000, 12000) / level), 2.025f, 0.01f);

    // At ratio 1 there is no reduction to make up for, so the value must be exactly zero. The new
    // ratio reaches the module only through another run.
    rig.settings().laneDynRatio[0] = 1.0f;
    rig.run (square (512, level));
    EXPECT_EQ (rig.dynamics.getAutoMakeupDb(), 0.0f);
}

TEST (Dynamics, LimitPushesIntoTheCeilingWithoutCompressing)
{
    // Up to 12 dB: 0.5 dB below a -1 dB ceiling, 12 dB for one at -24 dB (amount 1).
    for (const auto& [ceiling, push] : { std::pair { -1.0f, 0.5f }, std::pair { -24.0f, 12.0f } })
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynMode[0] = limit;
        s.laneDynAmount[0] = 1.0f;
        s.laneDynCeiling[0] = ceiling;
        // Even after the push the signal stays near -59.5 or -48 dBFS, far below either ceiling,
        // so the measured gain is the push alone. Each expected push is half the ceiling's
        // distance below 0 dB.
        s.laneDynThreshold[0] = -60.0f;
        const auto level = 0.001f;
        const auto output = rig.run (square (24000, level));
        EXPECT_NEAR (decibels (output.getMagnitude (12000, 12000) / level), push, 0.01f) << "ceiling " << ceiling;
    }
}

TEST (Dynamics, TheOutputNeverPassesTheCeiling)
{
    // A fixed seed gives the same noise on each run, so a failure can be repeated.
    juce::Random random (8);
    juce::AudioBuffer<float> sweep (2, 24064); // noise rising from -40 dBFS to +12 dBFS

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < sweep.getNumSamples(); ++i)
            sweep.setSample (channel, i, std::pow (10.0f, (-40.0f + 52.0f * (float) i / 24064.0f) / 20.0f) * (2.0f * random.nextFloat() - 1.0f));

    // The loop takes in each mode value from clean to limit. The tuples pair the clip types with
    // different qualities and band modes, so the ceiling is tried behind differing paths without
    // running the full product.
    for (const auto& input : { square (24064, 1.0f), sweep })
        for (int mode = clean; mode <= limit; ++mode)
            for (const auto ceiling : { 0.0f, -1.0f, -24.0f })
                for (const auto& [clip, quality, bandMode] : { std::tuple { clipOff, high, fullBand }, std::tuple { clipSoft, oversampled, fullBand },
                                                               std::tuple { clipHard, eco, twoBand }, std::tuple { clipOff, high, threeBand } })
                {
                    Rig rig;
                    auto& s = rig.settings();
                    s.laneDynMode[0] = mode;
                    s.laneDynCeiling[0] = ceiling;
                    s.laneDynClip[0] = clip;
                    s.laneDynQuality[0] = quality;
                    s.laneDynBandMode[0] = bandMode;
                    // Drive, make-up and output add up to 60 dB of gain before any reduction, so
                    // the ceiling has real work to do. The low amount and the partial mix leave
                    // much of the level uncontrolled by the compressor.
                    s.laneDynDrive[0] = 24.0f;
                    s.laneDynMakeup[0] = 24.0f;
                    s.laneDynOutput[0] = 12.0f;
                    s.laneDynAutoMakeup[0] = true;
                    s.laneDynAmount[0] = 0.2f;
                    s.laneDynMix[0] = 0.7f;

                    auto output = input;
                    // The loop below drives the module itself instead of calling run, because it
                    // has to read the telemetry after each block.
                    rig.dynamics.prepare (FxTest::specFor());
                    rig.prepared = true;
                    // For a -24 dB ceiling the first samples may still reach -1 dB, a gain of
                    // about 0.891, while the value glides down. For a 0 dB ceiling the bound is 1.
                    const auto limitGain = std::max (std::pow (10.0f, ceiling / 20.0f), std::pow (10.0f, -1.0f / 20.0f)); // the ceiling glides from -1 dB
                    FxTest::Controls& controls = rig.controls;
                    bool everyReductionReported = true;

                    // Each block has the full kBlockSize, so the signal length must be a whole
                    // multiple of it; otherwise the last block would reach past the buffer.
                    for (int start = 0; start < output.getNumSamples(); start += FxTest::kBlockSize)
                    {
                        juce::dsp::AudioBlock<float> block (output.getArrayOfWritePointers(), 2, (size_t) start, FxTest::kBlockSize);
                        rig.dynamics.applyModulation (controls.modulation);
                        controls.settings->currentFxLane = 0;
                        rig.dynamics.updateParameters (*controls.settings);
                        rig.dynamics.process (juce::dsp::ProcessContextReplacing<float> (block));

                        DynamicsTelemetryFrame frame;
                        const auto popped = rig.dynamics.getTelemetryRing().pop (frame);
                        const auto atCeiling = frame.ceilingGainReductionDb < 0.0f;
                        // The check goes one way: a block with ceiling reduction must also set the
                        // engaged flag, but a flag without reduction passes. A block that leaves
                        // no frame fails too. The results are gathered so that each setup reports
                        // once.
                        everyReductionReported = everyReductionReported && popped && (! atCeiling || frame.ceilingEngaged == 1);
                    }

                    const auto context = "mode " + std::to_string (mode) + ", ceiling " + std::to_string (ceiling)
                                         + ", clip " + std::to_string (clip) + ", band mode " + std::to_string (bandMode);
                    // The first check covers the whole output with the bound that allows for the
                    // glide. The second starts at sample 4800 and holds the output to the set
                    // ceiling. The factor just above 1 leaves room for float rounding.
                    ASSERT_LE (output.getMagnitude (0, output.getNumSamples()), limitGain * (1.0f + 1.0e-6f)) << context;
                    ASSERT_LE (output.getMagnitude (4800, output.getNumSamples() - 4800), std::pow (10.0f, ceiling / 20.0f) * (1.0f + 1.0e-6f)) << context;
                    EXPECT_TRUE (everyReductionReported) << context;
                }
}

TEST (Dynamics, TheBandSplitsSumFlatWhenNoBandChanges)
{
    for (const auto bandMode : { (int) twoBand, (int) threeBand })
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynBandMode[0] = bandMode;
        // At ratio 1 no band alters its gain, so what remains is the effect of splitting and
        // summing.
        s.laneDynRatio[0] = 1.0f;

        constexpr int length = 16384;
        rig.run (silence (2048)); // let the values glide to theirs first ...
        juce::AudioBuffer<float> impulse (2, length);
        impulse.clear();
        impulse.setSample (0, 0, 0.5f);
        impulse.setSample (1, 0, 0.5f);
        const auto response = rig.run (impulse); // ... then take the impulse response

        // The transform works in place and needs twice its size in floats. Order 14 means 2^14 =
        // 16384 points, which must equal the length.
        std::vector<float> spectrum (2 * length, 0.0f);
        std::copy_n (response.getReadPointer (0), length, spectrum.begin());
        juce::dsp::FFT (14).performFrequencyOnlyForwardTransform (spectrum.data());

        auto lowest = 1.0e9f, highest = 0.0f;
        // At 48 kHz these limits are bins 6 to 6826, about 20 Hz to 20 kHz. Only the magnitude is
        // examined, so the splits may still shift the phase. Dividing by 0.5, the impulse's
        // height, makes a flat response read 1.
        for (int bin = (int) (20.0 * length / FxTest::kSampleRate); bin <= (int) (20000.0 * length / FxTest::kSampleRate); ++bin)
        {
            lowest = std::min (lowest, spectrum[(size_t) bin] / 0.5f);
            highest = std::max (highest, spectrum[(size_t) bin] / 0.5f);
        }

        EXPECT_NEAR (decibels (lowest), 0.0f, 0.05f) << "band mode " << bandMode;
        EXPECT_NEAR (decibels (highest), 0.0f, 0.05f) << "band mode " << bandMode;

        const auto frame = rig.lastFrame();
        EXPECT_EQ (frame.multiband, 1);

        if (bandMode == twoBand)
        {
            EXPECT_EQ (frame.bandGainDb[1], 0.0f);
            EXPECT_EQ (frame.bandActivity[1], 0.0f);
        }
    }
}

TEST (Dynamics, TwoBandsSplitAtTheGeometricMeanOfTheCrossovers)
{
    Rig rig;
    rig.settings().laneDynBandMode[0] = twoBand;
    rig.run (silence (512));
    // This is the square root of 120 x 2500, from the default crossovers.
    EXPECT_NEAR (rig.dynamics.getLowSplitHz(), 547.72f, 0.01f);

    rig.settings().laneDynHighXover[0] = 4000.0f;
    // The longer run gives the split time to glide to its new place, about 692.82 Hz.
    rig.run (silence (2048));
    EXPECT_NEAR (rig.dynamics.getLowSplitHz(), std::sqrt (120.0f * 4000.0f), 0.01f);
}

TEST (Dynamics, ACrossoverRedesignsOnlyWhenItMovesMoreThanAQuarterHertz)
{
    Rig rig;
    rig.settings().laneDynBandMode[0] = threeBand;
    rig.run (silence (2048));
    // Counted only once the module has settled, so that designs made at the start do not mix with
    // those the changes below cause.
    const auto designs = rig.dynamics.getCrossoverDesignCount();

    rig.settings().laneDynLowXover[0] = 120.2f;
    rig.run (silence (2048));
    EXPECT_EQ (rig.dynamics.getCrossoverDesignCount(), designs);

    // This is 0.5 Hz from the 120 Hz the filters were designed for. Gliding there may take more
    // than one redesign, so the count only has to grow.
    rig.settings().laneDynLowXover[0] = 120.5f;
    rig.run (silence (2048));
    EXPECT_GT (rig.dynamics.getCrossoverDesignCount(), designs);
}

TEST (Dynamics, ModesBandModesAndQualityFixEachOtherUp)
{
    struct Case
    {
        int mode, bandMode, quality;
        int expectedBandMode, expectedQuality;
    };

    // Glue with two bands loses the oversampling, while limit with the same request falls to full
    // band and keeps it, so the quality has to be judged by the band mode already fixed up.
    // Qualities 7 and -1 both become high, which shows a fallback value and not a clamp to the
    // nearest end.
    for (const auto& c : { Case { upDownMultiband, fullBand, high, threeBand, high },
                           Case { upDownMultiband, twoBand, high, twoBand, high },
                           Case { limit, threeBand, high, fullBand, high },
                           Case { glue, twoBand, oversampled, twoBand, high },
                           Case { limit, twoBand, oversampled, fullBand, oversampled },
                           Case { punch, fullBand, 7, fullBand, high },
                           Case { 9, -4, -1, fullBand, high } })
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynMode[0] = c.mode;
        s.laneDynBandMode[0] = c.bandMode;
        s.laneDynQuality[0] = c.quality;
        rig.run (silence (512));
        // The effective values are read after a run, because the settings are taken over there.
        const auto& e = rig.dynamics.getEffectiveParams();
        EXPECT_EQ (e.bandMode, c.expectedBandMode) << "mode " << c.mode << ", band mode " << c.bandMode;
        EXPECT_EQ (e.quality, c.expectedQuality) << "mode " << c.mode << ", quality " << c.quality;
    }
}

TEST (Dynamics, TheOversampledClipAliasesLessThanTheDirectOne)
{
    // A hard-clipped 7 kHz tone: its odd harmonics above 24 kHz fold back below it, the fifth to 13 kHz
    // and the seventh to 1 kHz, where the tone itself has nothing; at twice the rate neither folds.
    const auto aliasing = [] (int quality)
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynClip[0] = clipHard;
        s.laneDynQuality[0] = quality;
        s.laneDynRatio[0] = 1.0f;
        // 12 dB lifts the 0.9 tone to a peak of about 3.6, so it is clipped hard and has strong
        // odd harmonics.
        s.laneDynDrive[0] = 12.0f;
        s.laneDynOutput[0] = -6.0f; // keeps the ceiling (a clip of its own) out of it
        juce::AudioBuffer<float> tone (2, 16384);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < tone.getNumSamples(); ++i)
                tone.setSample (channel, i, 0.9f * (float) std::sin (juce::MathConstants<double>::twoPi * 7000.0 * i / FxTest::kSampleRate));
        const auto output = rig.run (tone);
        // The second half is measured, after the gains have settled, at the two places where the
        // folded harmonics land.
        return magnitudeAt (output, 8192, 8192, 13000.0) + magnitudeAt (output, 8192, 8192, 1000.0);
    };

    // A factor of 0.3 asks for at least about 10.5 dB less aliasing.
    EXPECT_LT (aliasing (oversampled), 0.3 * aliasing (high));
}

TEST (Dynamics, TheSpectraShowAToneInItsBandBeforeAndAfterTheOutputGainAtTheQualitysInterval)
{
    // 3 kHz is FFT bin 32 at 48 kHz: a Hann-windowed sine of amplitude 0.5 reads 20 log10 (0.5 x 255.5 / 512) dB.
    const auto toneBand = (int) std::floor (96.0 * std::log (3000.0 / 20.0) / std::log (1000.0));
    // 255.5 is the sum of a 512-point Hann window. As the tone falls exactly on a bin, no level is
    // lost between bins, and the result is about -12.06 dB.
    const auto expectedDb = 20.0f * std::log10 (0.5f * 255.5f / 512.0f);

    for (const auto quality : { (int) high, (int) eco })
    {
        Rig rig;
        auto& s = rig.settings();
        s.laneDynRatio[0] = 1.0f;
        s.laneDynOutput[0] = -12.0f;
        s.laneDynQuality[0] = quality;
        rig.dynamics.prepare (FxTest::specFor());
        rig.prepared = true;

        auto input = FxTest::sine (2, 4096, 3000.0, 0.5f);
        std::vector<DynamicsTelemetryFrame> frames;

        for (int start = 0; start < input.getNumSamples(); start += 256)
        {
            // This buffer wraps the memory of input, so the run overwrites that stretch with its
            // output. Each stretch is used once and in order, so the next block still holds the
            // untouched sine.
            juce::AudioBuffer<float> block (input.getArrayOfWritePointers(), 2, start, 256);
            rig.run (block, 256);
            frames.push_back (rig.lastFrame());
        }

        // One spectrum per 256 samples in High, the first only after 2048 in Eco.
        const auto firstWithSpectrum = quality == eco ? 7 : 0;
        // Seven blocks make 1792 samples, and the eighth completes the 2048. Until then the
        // spectrum must rest at its floor of -120 dB. In High this loop does not run.
        for (int i = 0; i < firstWithSpectrum; ++i)
            EXPECT_EQ (frames[(size_t) i].inputSpectrum[(size_t) toneBand], -120.0f) << "quality " << quality << ", frame " << i;
        // The limit is loose because the first spectrum in High comes after 256 samples, only half
        // a 512-sample window.
        EXPECT_GT (frames[(size_t) firstWithSpectrum].inputSpectrum[(size_t) toneBand], -40.0f) << "quality " << quality;

        const auto& last = frames.back();
        const auto loudest = std::max_element (last.inputSpectrum.begin(), last.inputSpectrum.end());
        EXPECT_EQ ((int) (loudest - last.inputSpectrum.begin()), toneBand) << "quality " << quality;
        EXPECT_NEAR (last.inputSpectrum[(size_t) toneBand], expectedDb, 0.05f) << "quality " << quality;
        // The output gain shows only in the second spectrum, so the first must be taken before it
        // and the second after it.
        EXPECT_NEAR (last.outputSpectrum[(size_t) toneBand], expectedDb - 12.0f, 0.05f) << "quality " << quality;
        // Band 10 lies near 41 Hz; energy there would mean that the tone leaks or that bins are
        // mapped to the wrong bands.
        EXPECT_LT (last.inputSpectrum[10], expectedDb - 60.0f) << "a band far below the tone, quality " << quality;
    }
}

TEST (Dynamics, NonFiniteInputSamplesCountAsSilenceInEveryBandMode)
{
    for (const auto bandMode : { (int) fullBand, (int) twoBand, (int) threeBand })
        for (const auto mix : { 1.0f, 0.5f })
        {
            Rig rig;
            rig.settings().laneDynBandMode[0] = bandMode;
            rig.settings().laneDynMix[0] = mix;
            // A running average that once takes in a NaN goes on giving NaN, so this detector
            // would show a bad sample long after it passed.
            rig.settings().laneDynDetector[0] = rms;

            auto input = square (4096, 0.5f);
            for (const auto i : { 100, 101, 1500 })
            {
                input.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
                input.setSample (1, i, -std::numeric_limits<float>::infinity());
            }

            const auto output = rig.run (input);
            // The second run keeps the module's state and has only good input, so it shows whether
            // the bad samples left anything behind.
            const auto after = rig.run (square (4096, 0.5f));
            auto finite = true;

            for (const auto* buffer : { &output, &after })
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < buffer->getNumSamples(); ++i)
                        finite = finite && std::isfinite (buffer->getSample (channel, i));

            EXPECT_TRUE (finite) << "band mode " << bandMode << ", mix " << mix;
            // Finite output alone would also be met by a module that had fallen silent, so the
            // signal must still come through.
            EXPECT_GT (after.getMagnitude (2048, 2048), 0.1f) << "band mode " << bandMode << ", mix " << mix;
        }
}
