// The filter analyser under contention, for ThreadSanitizer: an audio thread
// feeds a bin-centred full-scale sine block after block while the message
// thread switches the analyser on and off about once a millisecond and
// drains its frames. A frame is never half-written: every one read shows the
// sine at its level, counts from 1 after a switch on and carries the rate.
// Destroying the analyser while it runs is quick.
#include <gtest/gtest.h>

#include "processor/telemetry/AdvancedFilterAnalyzer.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

TEST (FilterAnalyzerStress, SwitchingAtAKilohertzWhileFeedingNeverPublishesAMixedFrame)
{
    using Analyzer = OMBRIX::Visualization::AdvancedFilterAnalyzer;
    auto analyzer = std::make_unique<Analyzer>();
    std::atomic<bool> stop { false };

    std::thread audio ([&]
                       {
        juce::AudioBuffer<float> block (2, 256);
        const auto step = juce::MathConstants<double>::twoPi * 64.0 / Analyzer::kFftSize;
        std::int64_t n = 0;
        while (! stop.load())
        {
            for (int i = 0; i < block.getNumSamples(); ++i, ++n)
            {
                const auto v = (float) std::sin (step * (double) n);
                block.setSample (0, i, v);
                block.setSample (1, i, v);
            }
            analyzer->pushAudio (block);
            std::this_thread::sleep_for (std::chrono::microseconds (300));
        } });

    OMBRIX::Visualization::FilterGraphFrame frame;
    int framesRead = 0;
    const auto start = std::chrono::steady_clock::now();
    auto on = false;

    // Mostly a switch a millisecond; every twentieth time on, a stretch long enough for frames.
    for (int cycle = 0; std::chrono::steady_clock::now() - start < std::chrono::seconds (2) || framesRead < 5; ++cycle)
    {
        on = ! on;
        analyzer->setActive (on);
        std::this_thread::sleep_for (on && cycle % 40 == 1 ? std::chrono::milliseconds (30) : std::chrono::milliseconds (1));

        if (analyzer->popFrame (frame))
        {
            ++framesRead;
            const auto loudest = *std::max_element (frame.levels.begin(), frame.levels.end());
            const auto whole = std::abs (loudest + 6.0f) < 0.6f && frame.sequence >= 1 && frame.sampleRate == 44100.0;
            EXPECT_TRUE (whole) << "frame " << frame.sequence << " at " << loudest << " dB";
            if (! whole)
                break;
        }

        if (std::chrono::steady_clock::now() - start > std::chrono::seconds (60))
            break;
    }

    EXPECT_GE (framesRead, 5);
    stop.store (true);
    audio.join();

    const auto before = std::chrono::steady_clock::now();
    analyzer.reset();
    EXPECT_LT (std::chrono::steady_clock::now() - before, std::chrono::milliseconds (50));
}
