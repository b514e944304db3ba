// The reverb module around its algorithms: the 80 ms crossfade on an
// algorithm change (exact gain law, no click, a third change cutting the
// oldest engine off), the pre-delay, the bypass, ducking, width, blocks
// longer than prepared, one telemetry frame per 1024 samples, and input
// samples that are not finite.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/OmbrixReverb.h"
#include "engine/fx/modules/reverb/SingularityEngine.h"

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using FxTest::Controls;

/** A prepared reverb with the lane values set for wet-only output. */
struct Rig
{
    explicit Rig (double sampleRate = FxTest::kSampleRate, int numChannels = 2, int blockSize = FxTest::kBlockSize)
        : blockSize (blockSize)
    {
        reverb.prepare ({ sampleRate, (juce::uint32) blockSize, (juce::uint32) numChannels });
        settings().laneReverbMix[0] = 1.0f;
    }

    EngineSettings& settings() { return *controls.settings; }

    /** Runs the signal through in blocks (applyModulation, updateParameters, process each) and returns the output. */
    juce::AudioBuffer<float> run (const juce::AudioBuffer<float>& input)
    {
        auto output = input;
        FxTest::run (reverb, controls, output, 0, blockSize);
        return output;
    }

    OmbrixReverb reverb;
    Controls controls;
    int blockSize;
};

juce::AudioBuffer<float> silence (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();
    return buffer;
}

float peak (const juce::AudioBuffer<float>& buffer, int start = 0, int length = -1)
{
    return buffer.getMagnitude (start, length < 0 ? buffer.getNumSamples() - start : length);
}

float largestStep (const juce::AudioBuffer<float>& buffer, int start, int end)
{
    auto largest = 0.0f;

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        for (int i = std::max (start, 1); i < end; ++i)
            largest = std::max (largest, std::abs (buffer.getSample (channel, i) - buffer.getSample (channel, i - 1)));

    return largest;
}

int firstNonZero (const juce::AudioBuffer<float>& buffer, int channel)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != 0.0f)
            return i;

    return -1;
}
} // namespace

TEST (OmbrixReverb, AnAlgorithmChangeFadesTheOldTailOutLinearlyOver80Ms)
{
    // Two modules hear the same Prism tail; one changes to Event Horizon, which starts from silence and
    // hears only silence, so its output is the old tail times the fade gain alone.
    constexpr double rate = 44100.0;
    constexpr int fade = 3528;
    Rig changing (rate), steady (rate);

    for (auto* rig : { &changing, &steady })
    {
        rig->settings().laneReverbAlgorithm[0] = OmbrixReverb::prism;
        rig->run (FxTest::noise (2, 8192, 0.5f));
    }

    changing.settings().laneReverbAlgorithm[0] = OmbrixReverb::eventHorizon;
    const auto faded = changing.run (silence (2, 8192));
    const auto reference = steady.run (silence (2, 8192));

    EXPECT_EQ (changing.reverb.getFadeLength(), fade);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 8192; ++i)
        {
            const auto gain = i < fade ? (float) (fade - i) / fade : 0.0f;
            ASSERT_NEAR (faded.getSample (channel, i), gain * reference.getSample (channel, i), 1.0e-6f) << "sample " << i;
        }

    EXPECT_GT (peak (reference, fade, 1000), 1.0e-3f);
    EXPECT_EQ (peak (faded, fade), 0.0f);
}

TEST (OmbrixReverb, ChangingBetweenAnyTwoAlgorithmsMakesNoClick)
{
    // A low tone keeps sample-to-sample steps small; a hard change would step by the tail's whole level.
    constexpr double rate = 44100.0;
    const auto tone = [] (int numSamples, int offset)
    {
        juce::AudioBuffer<float> buffer (2, numSamples);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < numSamples; ++i)
                buffer.setSample (channel, i, 0.5f * (float) std::sin (juce::MathConstants<double>::twoPi * 110.0 * (i + offset) / rate));
        return buffer;
    };

    for (int from = 0; from < OmbrixReverb::numAlgorithms; ++from)
        for (int to = 0; to < OmbrixReverb::numAlgorithms; ++to)
        {
            if (from == to)
                continue;

            Rig rig (rate), fresh (rate);
            rig.settings().laneReverbAlgorithm[0] = from;
            const auto before = rig.run (tone (44100, 0));
            rig.settings().laneReverbAlgorithm[0] = to;
            const auto after = rig.run (tone (22050, 44100));

            // The steps the old algorithm makes when steady and the new one makes when it starts.
            fresh.settings().laneReverbAlgorithm[0] = to;
            const auto start = fresh.run (tone (22050, 44100));
            const auto ownSteps = std::max (largestStep (before, 22050, 44100), largestStep (start, 0, 8820));

            EXPECT_GT (peak (before, 22050), 0.05f);
            EXPECT_LT (largestStep (after, 0, 8820), 1.5f * ownSteps + 1.0e-3f) << from << " to " << to;
        }
}

TEST (OmbrixReverb, AThirdChangeWithinTheFadeCutsTheOldestEngineOff)
{
    Rig rig (44100.0);
    rig.settings().laneReverbAlgorithm[0] = OmbrixReverb::prism;
    rig.run (FxTest::noise (2, 8192, 0.5f));

    rig.settings().laneReverbAlgorithm[0] = OmbrixReverb::eventHorizon;
    const auto firstBlock = rig.run (silence (2, FxTest::kBlockSize));
    rig.settings().laneReverbAlgorithm[0] = OmbrixReverb::singularity;
    const auto rest = rig.run (silence (2, 8192));

    // The Prism tail is heard in the block after the first change, and not after the second: the two
    // engines left both started from silence.
    EXPECT_GT (peak (firstBlock), 1.0e-3f);
    EXPECT_EQ (peak (rest), 0.0f);
}

TEST (OmbrixReverb, PreDelayOf250MsDelaysTheWetPathBy12000SamplesAt48kHz)
{
    // Singularity passes a share of its diffused input straight out, so its first output shows the delay.
    const auto onset = [] (float preDelayMs, int algorithm)
    {
        Rig rig;
        rig.settings().laneReverbAlgorithm[0] = algorithm;
        rig.settings().laneReverbPreDelay[0] = preDelayMs;
        rig.run (silence (2, 4096)); // the pre-delay glides from 0 to its value first
        return rig.run (FxTest::impulse (2, 16384));
    };

    const auto direct = onset (0.0f, OmbrixReverb::singularity);
    const auto delayed = onset (250.0f, OmbrixReverb::singularity);
    EXPECT_EQ (firstNonZero (direct, 0), 0);
    EXPECT_EQ (firstNonZero (delayed, 0), 12000);

    // Legacy (no modulation inside) gives the same response, moved by exactly 12000 samples.
    const auto legacyDirect = onset (0.0f, OmbrixReverb::legacy);
    const auto legacyDelayed = onset (250.0f, OmbrixReverb::legacy);
    ASSERT_GT (peak (legacyDirect, 0, 4384), 1.0e-4f);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 4384; ++i)
            ASSERT_EQ (legacyDelayed.getSample (channel, i + 12000), legacyDirect.getSample (channel, i)) << i;
}

TEST (OmbrixReverb, PreDelayZeroPassesTheInputToTheAlgorithmUndelayed)
{
    // The module and a lone engine start together; the module's first block changes from Legacy to
    // Singularity, which is judged once that 80 ms crossfade has ended.
    Rig rig;
    rig.settings().laneReverbAlgorithm[0] = OmbrixReverb::singularity;
    Vavavovuz::SingularityEngine alone;
    alone.prepare (FxTest::specFor());

    const auto input = FxTest::noise (2, 16384, 0.5f);
    const auto output = rig.run (input);
    auto expected = input;

    for (int start = 0; start < expected.getNumSamples(); start += FxTest::kBlockSize)
    {
        juce::dsp::AudioBlock<float> block (expected.getArrayOfWritePointers(), 2, (size_t) start, FxTest::kBlockSize);
        alone.setParameters (rig.reverb.getEngineParams());
        alone.process (juce::dsp::ProcessContextReplacing<float> (block));
    }

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 4096; i < 16384; ++i)
            ASSERT_NEAR (output.getSample (channel, i), expected.getSample (channel, i), 1.0e-6f) << i;
}

TEST (OmbrixReverb, BypassPassesTheInputExactlyAndOnlyLegacyKeepsItsTailThroughIt)
{
    for (int algorithm = 0; algorithm < OmbrixReverb::numAlgorithms; ++algorithm)
    {
        Rig rig;
        rig.settings().laneReverbAlgorithm[0] = algorithm;
        rig.run (FxTest::noise (2, 8192, 0.5f));

        rig.settings().laneReverbBypass[0] = true;
        const auto input = FxTest::noise (2, 4096, 0.5f, 9);
        EXPECT_TRUE (FxTest::identical (rig.run (input), input)) << algorithm;

        rig.settings().laneReverbBypass[0] = false;
        const auto after = rig.run (silence (2, 4096));
        const auto tailResumes = algorithm == OmbrixReverb::legacy;
        EXPECT_EQ (peak (after) > 1.0e-4f, tailResumes) << algorithm;
    }
}

TEST (OmbrixReverb, DuckingScalesTheWetSignalByTheDryEnvelope)
{
    // A square of 0.8 keeps the envelope above 0.5 a few milliseconds in, where the duck gain is 1 - ducking.
    // Legacy's side balance weighs the output's power over 25 ms, and for a second remembers the mix's first
    // ramp differently in the two runs; from then on the two have the same gains.
    juce::AudioBuffer<float> square (2, 57600);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < square.getNumSamples(); ++i)
            square.setSample (channel, i, (i / 120) % 2 == 0 ? 0.8f : -0.8f);

    for (const auto algorithm : { (int) OmbrixReverb::legacy, (int) OmbrixReverb::eventHorizon })
    {
        Rig reference;
        reference.settings().laneReverbAlgorithm[0] = algorithm;
        const auto unducked = reference.run (square);

        for (const auto ducking : { 0.0f, 0.5f, 1.0f })
        {
            Rig rig;
            rig.settings().laneReverbAlgorithm[0] = algorithm;
            rig.settings().laneReverbDucking[0] = ducking;
            const auto ducked = rig.run (square);

            const auto from = algorithm == OmbrixReverb::legacy ? 48000 : 960;

            for (int channel = 0; channel < 2; ++channel)
                for (int i = from; i < square.getNumSamples(); ++i)
                    ASSERT_NEAR (ducked.getSample (channel, i), (1.0f - ducking) * unducked.getSample (channel, i), 1.0e-5f)
                        << "algorithm " << algorithm << ", ducking " << ducking << ", sample " << i;
        }

        EXPECT_GT (peak (unducked, 960), 1.0e-2f);
    }
}

TEST (OmbrixReverb, WidthZeroMakesTheWetSignalMono)
{
    for (int algorithm = 0; algorithm < OmbrixReverb::numAlgorithms; ++algorithm)
    {
        Rig rig;
        rig.settings().laneReverbAlgorithm[0] = algorithm;
        rig.settings().laneReverbWidth[0] = 0.0f;
        // Legacy's side balance takes a second to forget that the dry signal was in the mix at first.
        const auto output = rig.run (FxTest::noise (2, 56192, 0.5f));
        auto difference = 0.0f;

        for (int i = 52096; i < 56192; ++i)
            difference = std::max (difference, std::abs (output.getSample (0, i) - output.getSample (1, i)));

        EXPECT_LT (difference, 1.0e-6f) << algorithm;
        EXPECT_GT (peak (output, 52096), 1.0e-2f);
    }
}

TEST (OmbrixReverb, ABlockLongerThanPreparedIsProcessedInPieces)
{
    for (int algorithm = 0; algorithm < OmbrixReverb::numAlgorithms; ++algorithm)
    {
        const auto input = FxTest::noise (2, 8192, 0.5f);
        Rig pieces, blocks;

        for (auto* rig : { &pieces, &blocks })
            rig->settings().laneReverbAlgorithm[0] = algorithm;

        pieces.blockSize = 2048; // four times the prepared size
        const auto long1 = pieces.run (input);
        const auto short1 = blocks.run (input);

        EXPECT_TRUE (FxTest::identical (long1, short1)) << algorithm;
        EXPECT_FALSE (FxTest::identical (long1, input)) << algorithm;
    }
}

TEST (OmbrixReverb, TelemetryGivesOneFramePer1024SamplesWhateverTheBlockSize)
{
    for (const auto blockSize : { 1, 100, 512, 1024, 3000 })
    {
        Rig rig;
        rig.blockSize = blockSize;
        auto& ring = rig.reverb.getTelemetryRing();

        // A ramp: the first window's dry envelope is known exactly.
        juce::AudioBuffer<float> ramp (2, 2048);
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 2048; ++i)
                ramp.setSample (channel, i, (float) i / 1024.0f);

        rig.run (ramp);
        ReverbTelemetryFrame frame;
        int frames = 0;

        while (ring.pop (frame))
        {
            if (frames++ == 0)
            {
                for (int k = 0; k < ReverbTelemetryFrame::kEnvelopePoints; k += 73)
                    EXPECT_FLOAT_EQ (frame.dryEnvelope[(size_t) k], (4.0f * k + 1.0f) / 2048.0f) << k;
            }
        }

        EXPECT_EQ (frames, 2) << "block size " << blockSize;
        EXPECT_EQ (frame.sampleRate, FxTest::kSampleRate);

        // Three unread frames fill the ring; further windows are dropped.
        rig.run (FxTest::noise (2, 6 * 1024 - 17, 0.5f));
        frames = 0;
        while (ring.pop (frame))
            ++frames;

        EXPECT_EQ (frames, 3) << "block size " << blockSize;
    }
}

TEST (OmbrixReverb, AlgorithmValuesOutsideTheRangeAreClamped)
{
    for (const auto& [value, expected] : { std::pair { -3, 0 }, std::pair { 2, 2 }, std::pair { 9, 3 } })
    {
        Rig rig;
        rig.settings().laneReverbAlgorithm[0] = value;
        rig.run (silence (2, FxTest::kBlockSize));
        EXPECT_EQ (rig.reverb.getAlgorithm(), expected) << value;
    }
}

TEST (OmbrixReverb, NonFiniteInputSamplesNeitherReachTheOutputNorPoisonTheTail)
{
    for (int algorithm = 0; algorithm < OmbrixReverb::numAlgorithms; ++algorithm)
        for (const auto mix : { 1.0f, 0.5f })
        {
            Rig rig;
            rig.settings().laneReverbAlgorithm[0] = algorithm;
            rig.settings().laneReverbMix[0] = mix;
            rig.run (silence (2, 8192)); // past the crossfade from Legacy

            auto input = FxTest::noise (2, 4096, 0.5f);
            for (const auto i : { 100, 101, 1500 })
            {
                input.setSample (0, i, std::numeric_limits<float>::quiet_NaN());
                input.setSample (1, i, std::numeric_limits<float>::infinity());
            }

            const auto output = rig.run (input);
            const auto tail = rig.run (silence (2, 8192));
            auto finite = true;

            for (const auto* buffer : { &output, &tail })
                for (int channel = 0; channel < 2; ++channel)
                    for (int i = 0; i < buffer->getNumSamples(); ++i)
                        finite = finite && std::isfinite (buffer->getSample (channel, i));

            EXPECT_TRUE (finite) << "algorithm " << algorithm << ", mix " << mix;
            EXPECT_GT (peak (tail, 0, 2048), 1.0e-3f) << "the tail still rings, algorithm " << algorithm << ", mix " << mix;
        }
}

TEST (OmbrixReverb, WidthScalesTheSideOfTheWetAndKeepsItsMidWhateverTheAlgorithm)
{
    // A reverb places nothing hard to one side; its width is the share of the wet's side it keeps. A
    // click hard left through each algorithm: at width 0 the wet is mono, at width w its side is w
    // times the side at full width with the same sign (so left and right stay where they were) and its
    // mid is the same. Legacy (0) hands the width to its own tank as well, so only its width 0 is
    // checked, above.
    for (int algorithm = 1; algorithm < OmbrixReverb::numAlgorithms; ++algorithm)
    {
        const auto wet = [algorithm] (float width)
        {
            Rig rig;
            rig.settings().laneReverbAlgorithm[0] = algorithm;
            rig.settings().laneReverbWidth[0] = width;
            rig.run (silence (2, 9600)); // the mix and width glide to their values first
            auto click = FxTest::impulse (2, 24000);
            click.clear (1, 0, click.getNumSamples());
            return rig.run (click);
        };
        const auto full = wet (1.0f), half = wet (0.5f), none = wet (0.0f);

        auto sideFull = 0.0, sideError = 0.0, midError = 0.0, sideOfNone = 0.0;
        for (int i = 0; i < full.getNumSamples(); ++i)
        {
            const auto side = [i] (const juce::AudioBuffer<float>& b)
            { return 0.5 * ((double) b.getSample (0, i) - b.getSample (1, i)); };
            const auto mid = [i] (const juce::AudioBuffer<float>& b)
            { return 0.5 * ((double) b.getSample (0, i) + b.getSample (1, i)); };
            sideFull += side (full) * side (full);
            sideError += std::pow (side (half) - 0.5 * side (full), 2.0);
            midError += std::pow (mid (half) - mid (full), 2.0);
            sideOfNone += side (none) * side (none);
        }
        ASSERT_GT (sideFull, 1.0e-6) << algorithm << ": the wet of a one-sided click has a side";
        EXPECT_LT (sideOfNone, 1.0e-12 * sideFull) << algorithm << ": width 0 is mono";
        EXPECT_LT (sideError, 1.0e-6 * sideFull) << algorithm << ": half the width, half the side, same sign";
        EXPECT_LT (midError, 1.0e-6 * sideFull) << algorithm << ": the width leaves the mid alone";
    }
}

namespace
{
double levelDb (const juce::AudioBuffer<float>& buffer, int channel, int start, int end)
{
    double sum = 1.0e-30;

    for (int i = start; i < end; ++i)
        sum += (double) buffer.getSample (channel, i) * buffer.getSample (channel, i);

    return 10.0 * std::log10 (sum / (end - start));
}

/** A struck chord of four bell-like partials, the same on every channel, dying away within a second. */
juce::AudioBuffer<float> monoBellChord (int numChannels, int numSamples)
{
    juce::AudioBuffer<float> buffer (numChannels, numSamples);
    buffer.clear();

    for (int i = 0; i < (int) FxTest::kSampleRate; ++i)
    {
        auto x = 0.0;

        for (const auto hz : { 523.25, 659.26, 783.99, 1396.9 })
            x += 0.15 * std::sin (juce::MathConstants<double>::twoPi * hz * i / FxTest::kSampleRate) * std::exp (-i / (0.12 * FxTest::kSampleRate));

        for (int channel = 0; channel < numChannels; ++channel)
            buffer.setSample (channel, i, (float) x);
    }

    return buffer;
}
} // namespace

TEST (OmbrixReverb, LegacyTailOfAMonoInputAtFullWidthIsEqualOnBothSides)
{
    // A second of mono noise, then two seconds of tail: JUCE's reverb alone puts the right side 0.3 dB up
    // while the noise plays.
    const auto second = (int) FxTest::kSampleRate;
    auto burst = FxTest::noise (1, 3 * second, 0.5f, 7);
    burst.clear (0, second, 2 * second);
    juce::AudioBuffer<float> input (2, 3 * second);
    input.copyFrom (0, 0, burst, 0, 0, 3 * second);
    input.copyFrom (1, 0, burst, 0, 0, 3 * second);

    for (const auto size : { 0.3f, 0.6f, 0.9f })
    {
        for (const auto tone : { 0.2f, 0.8f })
        {
            SCOPED_TRACE (juce::String ("size ") + juce::String (size) + ", tone " + juce::String (tone));
            Rig rig;
            rig.settings().laneReverbSize[0] = size;
            rig.settings().laneReverbTone[0] = tone;
            rig.settings().laneReverbWidth[0] = 1.0f;
            const auto output = rig.run (input);

            EXPECT_NEAR (levelDb (output, 0, second, 3 * second), levelDb (output, 1, second, 3 * second), 0.2) << "the 2 s tail";
            EXPECT_NEAR (levelDb (output, 0, second / 2, second), levelDb (output, 1, second / 2, second), 0.2) << "while the input plays";
        }
    }
}

TEST (OmbrixReverb, LegacyKeepsHeldChordsCentredWithTheirDrySignal)
{
    // Held chords of three harmonics per note, two seconds each and two of tail. JUCE's reverb colours a
    // partial differently on each side, and mixed with the dry signal a held tone adds on one side and
    // cancels on the other: these came out up to 6 dB louder on one side.
    const auto second = (int) FxTest::kSampleRate;

    for (const auto root : { 65.4, 130.8, 220.0, 349.2, 523.3 })
    {
        juce::AudioBuffer<float> input (2, 4 * second);
        input.clear();

        for (int i = 0; i < 2 * second; ++i)
        {
            auto x = 0.0;

            for (const auto ratio : { 1.0, 1.26, 1.498, 1.888 })
                for (int h = 1; h <= 3; ++h)
                    x += 0.05 / h * std::sin (juce::MathConstants<double>::twoPi * root * ratio * h * i / FxTest::kSampleRate);

            x *= std::min (1.0, i / 2400.0) * std::min (1.0, (2 * second - i) / 2400.0);
            input.setSample (0, i, (float) x);
            input.setSample (1, i, (float) x);
        }

        for (const auto mix : { 0.3f, 0.45f, 1.0f })
        {
            SCOPED_TRACE (juce::String (root) + " Hz, mix " + juce::String (mix));
            Rig rig;
            rig.settings().laneReverbSize[0] = 0.7f;
            rig.settings().laneReverbTone[0] = 0.35f;
            rig.settings().laneReverbMix[0] = mix;
            const auto output = rig.run (input);

            EXPECT_NEAR (levelDb (output, 0, 0, 4 * second), levelDb (output, 1, 0, 4 * second), 0.5);
            EXPECT_NEAR (levelDb (output, 0, 2 * second, 4 * second), levelDb (output, 1, 2 * second, 4 * second), 2.0) << "the tail";
        }
    }
}

TEST (OmbrixReverb, LegacyBalanceLeavesAPannedInputOnItsSideAndMixZeroUntouched)
{
    // Hard left: the reverb spreads what it adds over both sides, and the left keeps its lead.
    const auto second = (int) FxTest::kSampleRate;
    auto input = monoBellChord (2, 2 * second);
    input.clear (1, 0, 2 * second);
    Rig rig;
    rig.settings().laneReverbMix[0] = 0.3f;
    const auto output = rig.run (input);

    EXPECT_GT (levelDb (output, 0, 0, 2 * second) - levelDb (output, 1, 0, 2 * second), 10.0);
    EXPECT_GT (levelDb (output, 1, 0, 2 * second), -50.0) << "the right side hears the reverb";

    // With nothing added the balance is exactly neutral: the dry input comes out sample for sample.
    Rig dry;
    dry.settings().laneReverbMix[0] = 0.0f;
    dry.run (FxTest::noise (2, 4096, 0.5f)); // past the mix smoother's ramp
    const auto held = FxTest::noise (2, 8192, 0.5f, 3);
    EXPECT_TRUE (FxTest::identical (dry.run (held), held));
}
