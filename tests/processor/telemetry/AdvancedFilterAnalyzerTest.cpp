// The live filter analyser: while active it turns pushed audio into Hann-
// windowed 2048-point spectra whose peak sits at the input's frequency;
// while inactive it takes nothing; what does not fit its rings is counted.
#include <gtest/gtest.h>

#include "processor/telemetry/AdvancedFilterAnalyzer.h"

#include <algorithm>
#include <cmath>

namespace
{
using Analyzer = OMBRIX::Visualization::AdvancedFilterAnalyzer;

juce::AudioBuffer<float> sineBlock (double frequencyHz, double sampleRate, int numSamples)
{
    juce::AudioBuffer<float> block (2, numSamples);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto value = (float) std::sin (juce::MathConstants<double>::twoPi * frequencyHz * i / sampleRate);
        block.setSample (0, i, value);
        block.setSample (1, i, value);
    }

    return block;
}

bool waitForFrame (Analyzer& analyzer, Analyzer::SpectrumFrame& frame)
{
    for (int attempt = 0; attempt < 200; ++attempt)
    {
        if (analyzer.popFrame (frame))
            return true;

        juce::Thread::sleep (5);
    }

    return false;
}
} // namespace

TEST (AdvancedFilterAnalyzer, SpectrumPeaksAtTheInputFrequency)
{
    Analyzer analyzer;
    analyzer.setSampleRate (48000.0);
    analyzer.setActive (true);

    // Bin 64 of a 2048-point FFT at 48 kHz is 1500 Hz.
    analyzer.pushAudio (sineBlock (1500.0, 48000.0, Analyzer::kFftSize));
    analyzer.wake();

    Analyzer::SpectrumFrame frame;
    ASSERT_TRUE (waitForFrame (analyzer, frame));
    EXPECT_EQ (frame.sampleRate, 48000.0);

    const auto peak = std::max_element (frame.magnitudes.begin(), frame.magnitudes.end()) - frame.magnitudes.begin();
    EXPECT_EQ (peak, 64);
    EXPECT_FALSE (analyzer.popFrame (frame));
}

TEST (AdvancedFilterAnalyzer, TakesNoAudioWhileInactiveAndCountsWhatDoesNotFit)
{
    Analyzer analyzer;
    analyzer.pushAudio (sineBlock (1000.0, 44100.0, Analyzer::kFftSize));
    juce::Thread::sleep (80);

    Analyzer::SpectrumFrame frame;
    EXPECT_FALSE (analyzer.popFrame (frame));
    EXPECT_EQ (analyzer.getDroppedSampleCount(), 0);

    // Frames are only made while the ring holds a full frame, so a long burst
    // pushed at once overflows the ring before the thread can drain it.
    analyzer.setActive (true);
    const auto burst = sineBlock (1000.0, 44100.0, Analyzer::kRingSize + 4096);
    analyzer.pushAudio (burst);
    EXPECT_GE (analyzer.getDroppedSampleCount(), 4096);
}
