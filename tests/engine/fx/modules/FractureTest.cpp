// The slicer: chance and rejection, step lengths in free and synced mode
// (with swing), repeats within the gate, and the rule that a slice never
// reads audio the capture has not written yet. Chance 1, jitter 0 and
// spread 0 make the module deterministic whatever its generator's seed.
#include <gtest/gtest.h>

#include "engine/fx/FxModuleHarness.h"
#include "engine/fx/modules/Fracture.h"

#include <functional>
#include <vector>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
/** A Fracture on lane 0 and a host transport to drive it block by block. */
struct FractureRig
{
    FractureRig()
    {
        auto& s = *controls.settings;
        s.laneFractureSwing[0] = 50.0f;
        s.laneFractureJitter[0] = 0.0f;
        s.laneFractureSpread[0] = 0.0f;
        s.laneFractureReverse[0] = 0.0f;
        s.laneFractureChance[0] = 1.0f;
        s.laneFractureMix[0] = 1.0f;
        fracture.prepare (FxTest::specFor());
    }

    EngineSettings& settings() { return *controls.settings; }

    /** Renders in blocks, moving the host position when playing; onFrame sees every telemetry frame with the
        sample at which its block ended. */
    void render (juce::AudioBuffer<float>& buffer, int blockSize, const std::function<void (const FractureTelemetryFrame&, int)>& onFrame = {})
    {
        auto& s = settings();

        for (int start = 0; start < buffer.getNumSamples(); start += blockSize)
        {
            const auto length = juce::jmin (blockSize, buffer.getNumSamples() - start);
            s.transportStarted = playing && start == 0;
            s.transportRunning = playing && s.tempoBpm > 0.0;
            s.transportPlaying = playing;
            s.ppqPosition = startPpq + start * s.tempoBpm / (60.0 * FxTest::kSampleRate);
            s.currentFxLane = 0;
            fracture.applyModulation (controls.modulation);
            fracture.updateParameters (s);
            juce::dsp::AudioBlock<float> block (buffer.getArrayOfWritePointers(), 2, (size_t) start, (size_t) length);
            fracture.process (juce::dsp::ProcessContextReplacing<float> (block));

            FractureTelemetryFrame frame;

            while (fracture.popTelemetry (frame))
                if (onFrame)
                    onFrame (frame, start + length);
        }
    }

    Fracture fracture;
    FxTest::Controls controls;
    bool playing = false;
    double startPpq = 0.0;
};

/** The Goertzel power of a frequency over a stretch of one channel. */
double powerAt (const juce::AudioBuffer<float>& buffer, int start, int length, double frequencyHz)
{
    const auto w = juce::MathConstants<double>::twoPi * frequencyHz / FxTest::kSampleRate;
    const auto coefficient = 2.0 * std::cos (w);
    double s1 = 0.0, s2 = 0.0;

    for (int n = start; n < start + length; ++n)
    {
        const auto s0 = buffer.getSample (0, n) + coefficient * s1 - s2;
        s2 = s1;
        s1 = s0;
    }

    return (s1 * s1 + s2 * s2 - coefficient * s1 * s2) / ((double) length * length);
}
} // namespace

TEST (Fracture, ChanceZeroNeverSlicesAndAQuietInputIsAlwaysRejected)
{
    struct Case
    {
        const char* what;
        float chance, amplitude;
        bool alwaysRejected;
    };

    for (const auto& c : { Case { "chance 0", 0.0f, 0.5f, false }, Case { "a quiet input", 1.0f, 0.01f, true } })
    {
        FractureRig rig;
        rig.settings().laneFractureChance[0] = c.chance;
        rig.settings().laneFractureRate[0] = 1.0f;
        auto signal = FxTest::noise (2, 96000, c.amplitude);
        const auto input = signal;
        FractureTelemetryFrame last;
        auto frames = 0;
        rig.render (signal, 512, [&] (const FractureTelemetryFrame& frame, int)
                    { last = frame, ++frames; });

        EXPECT_TRUE (FxTest::identical (signal, input)) << c.what;
        EXPECT_EQ (frames, (96000 + 511) / 512) << "one frame per block";
        EXPECT_EQ (last.captureCount, 0) << c.what;
        if (c.alwaysRejected)
        {
            EXPECT_TRUE (last.rejected) << c.what;
        }
        EXPECT_EQ (last.repeats, 3) << "the default repeat setting";

        for (const auto& entry : last.history)
            EXPECT_FALSE (entry.active) << c.what;
    }
}

TEST (Fracture, FreeStepsRunFromTwoSecondsToOneSixteenthOfASecondWithSwing)
{
    struct Case
    {
        float rate, swing;
        int shortStep, longStep;
    };

    for (const auto& c : { Case { 0.0f, 50.0f, 96000, 96000 }, Case { 1.0f, 50.0f, 3000, 3000 }, Case { 1.0f, 75.0f, 2250, 3750 } })
    {
        FractureRig rig;
        rig.settings().laneFractureRate[0] = c.rate;
        rig.settings().laneFractureSwing[0] = c.swing;
        rig.settings().laneFractureSync[0] = false;
        auto signal = FxTest::noise (2, c.rate == 0.0f ? 48000 * 7 : 48000, 0.25f);
        std::vector<int> lengths;
        auto samplesInStep = 0, lastStarts = 0;

        rig.render (signal, 16, [&] (const FractureTelemetryFrame& frame, int)
                    {
                        samplesInStep += 16;
                        const auto starts = frame.captureCount;
                        if (starts != lastStarts)
                            lengths.push_back (samplesInStep), samplesInStep = 0;
                        lastStarts = starts; });

        // Every capture succeeds on the noise, so the capture count marks each step; the first two steps
        // still had the default rate, and within a pair the order of short and long is the swing's own.
        ASSERT_GE (lengths.size(), 4u) << "rate " << c.rate;

        for (size_t i = 2; i < lengths.size(); ++i)
        {
            const auto expected = (i % 2 == 0) == (lengths[2] < lengths[3]) ? c.shortStep : c.longStep;
            EXPECT_NEAR (lengths[i], expected, 16) << "rate " << c.rate << " swing " << c.swing << " step " << i;
        }
    }
}

TEST (Fracture, SyncedStepsFollowTheHostsBeatsAndSwingPairsThem)
{
    struct Case
    {
        double startPpq;
        float swing;
        std::vector<int> expectedStarts;
    };

    // 120 BPM, rate 0.42 (index 6): one beat, 24000 samples. Swing 75: 18000 then 30000.
    const Case cases[] = {
        { 0.3, 50.0f, { 16800, 40800, 64800, 88800 } },
        { 0.0, 75.0f, { 18000, 48000, 66000, 96000 } },
    };

    for (const auto& c : cases)
    {
        FractureRig rig;
        rig.settings().tempoBpm = 120.0;
        rig.settings().laneFractureRate[0] = 0.42f;
        rig.settings().laneFractureSwing[0] = c.swing;
        rig.playing = true;
        rig.startPpq = c.startPpq;
        auto signal = FxTest::noise (2, 100000, 0.25f);
        std::vector<int> starts;
        auto lastIndex = -1.0f;

        rig.render (signal, 16, [&] (const FractureTelemetryFrame& frame, int end)
                    {
                        EXPECT_TRUE (frame.synced);
                        EXPECT_EQ (frame.rateIndex, 6);
                        if (frame.stepProgress < lastIndex)
                            starts.push_back (end);
                        lastIndex = frame.stepProgress; });

        ASSERT_EQ (starts.size(), c.expectedStarts.size()) << "swing " << c.swing;

        for (size_t i = 0; i < starts.size(); ++i)
            EXPECT_NEAR (starts[i], c.expectedStarts[i], 16) << "swing " << c.swing << " step " << i;
    }
}

TEST (Fracture, RepeatsPlayTheSliceWithinTheGateAndSilenceFollows)
{
    // Slice 72 ms (3456 samples) four times (288 ms) in a 370 ms gate of a 2 s step.
    FractureRig rig;
    auto& s = rig.settings();
    s.laneFractureRate[0] = 0.0f;
    s.laneFractureSync[0] = false;
    s.laneFractureSlice[0] = 72.0f;
    s.laneFractureRepeat[0] = 3;
    s.laneFractureGate[0] = 0.185f;
    auto signal = FxTest::noise (2, 96000, 0.5f);
    const auto input = signal;
    rig.render (signal, 512);

    // The first step, at the default rate and swing, captured nothing; the output leaves the input where the
    // second begins.
    auto start = 0;

    while (start < 96000 && signal.getSample (0, start) == input.getSample (0, start))
        ++start;

    ASSERT_GT (start, 20000);
    constexpr int slice = 3456, loopFade = 72, edgeFade = 120;

    for (int repeat = 0; repeat < 3; ++repeat)
        for (int p = edgeFade; p < slice - juce::jmax (loopFade, edgeFade); ++p)
            ASSERT_NEAR (signal.getSample (0, start + repeat * slice + p), signal.getSample (0, start + (repeat + 1) * slice + p), 1.0e-6)
                << "repeat " << repeat << " position " << p;

    EXPECT_GT (FxTest::rms (signal, 0, start + edgeFade, 4 * slice - 2 * edgeFade), 0.05);
    EXPECT_EQ (signal.getMagnitude (0, start + 4 * slice, 96000 - start - 4 * slice), 0.0f) << "silent after the repeats";
}

TEST (Fracture, ASliceNeverReadsAudioTheCaptureHasNotWritten)
{
    // The capture holds about 1.09 s. A loud 440 Hz tone a second before the step at beat 4 sits in the ring
    // just ahead of the write head; a 3 kHz burst starts 5 ms before that step, so the slice would start at a
    // fresh onset whose 72 ms reach past the write head. Held to written audio, it holds no 440 Hz.
    FractureRig rig;
    auto& s = rig.settings();
    s.tempoBpm = 120.0;
    s.laneFractureGate[0] = 1.0f;
    s.laneFractureRepeat[0] = 0;
    rig.playing = true;

    constexpr int stepStart = 4 * 24000;
    juce::AudioBuffer<float> signal (2, stepStart + 24000);
    signal.clear();

    for (int channel = 0; channel < 2; ++channel)
    {
        for (int n = 40000; n < 80000; ++n)
            signal.setSample (channel, n, 0.8f * (float) std::sin (juce::MathConstants<double>::twoPi * 440.0 * n / FxTest::kSampleRate));

        for (int n = stepStart - 240; n < signal.getNumSamples(); ++n)
            signal.setSample (channel, n, 0.8f * (float) std::sin (juce::MathConstants<double>::twoPi * 3000.0 * n / FxTest::kSampleRate));
    }

    rig.render (signal, 16);
    EXPECT_LT (powerAt (signal, stepStart, 3456, 440.0), 1.0e-4) << "without the hold it reads about 0.09";
    EXPECT_GT (powerAt (signal, stepStart, 3456, 3000.0), 0.01) << "the burst itself passes";
}
