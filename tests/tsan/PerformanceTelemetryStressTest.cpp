// The performance telemetry against the audio thread: an oscillator record
// is read whole or not at all while blocks rewrite it, and the page's
// capture and publication run beside processBlock. Built with
// ThreadSanitizer, which reports any access the sequence counts and the
// shared-pointer exchange do not order.
#include <gtest/gtest.h>

#include "processor/fx/FxTelemetryReaders.h"
#include "support/ProcessorFixture.h"
#include "ui/performance/genome/PerformanceTelemetry.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace
{
using namespace OMBRIX::UI::Genome;

// Makes each field a fixed function of k, so that a reader can tell from the level alone what the
// others must be. With k = 3 the level is 3, the pitch 6, the cutoff 9, the voices 4, every phase
// 12 and the onset 15.
void writeBlock (OscillatorVisualTelemetry& record, int k)
{
    record.beginWrite();
    const auto v = (float) k;
    // The relaxed stores order nothing among themselves; a reader can rely on them only through
    // the beginWrite and endWrite around them.
    record.level.store (v, std::memory_order_relaxed);
    record.pitch.store (v * 2.0f, std::memory_order_relaxed);
    record.cutoffHz.store (v * 3.0f, std::memory_order_relaxed);
    record.unisonVoices.store (k % 16 + 1, std::memory_order_relaxed);
    for (auto& phase : record.lfoPhases)
        phase.store (v * 4.0f, std::memory_order_relaxed);
    record.onset.store (v * 5.0f, std::memory_order_relaxed);
    record.endWrite();
}

// Recomputes writeBlock's pattern from the level and compares exactly. That holds in float because
// the largest value written is 5 * 1000000, below 2^24, up to which every whole number is exact. A
// multiplier changed in one of the two functions must change in the other.
bool isWhole (const OscillatorVisualTelemetry::Values& values)
{
    const auto k = values.level;
    auto whole = values.pitch == k * 2.0f && values.cutoffHz == k * 3.0f && values.unisonVoices == (int) k % 16 + 1 && values.onset == k * 5.0f;
    for (auto phase : values.lfoPhases)
        whole = whole && phase == k * 4.0f;
    return whole;
}
} // namespace

TEST (PerformanceTelemetryStress, AnOscillatorRecordIsNeverReadTorn)
{
    OscillatorVisualTelemetry record;
    // Written before the reader starts, so no read can meet the record's initial values, which
    // need not fit the pattern.
    writeBlock (record, 1);
    std::atomic<bool> stop { false };
    std::atomic<int> torn { 0 }, accepted { 0 };

    std::thread reader ([&]
                        {
        while (! stop.load())
        {
            OscillatorVisualTelemetry::Values values;
            // A refused read counts neither as torn nor as accepted; the loop tests stop again and
            // retries.
            if (! record.read (values))
                continue;
            torn += isWhole (values) ? 0 : 1;
            ++accepted;
        } });

    // Runs for 199998 blocks at least, and on until the reader has accepted 1000 records. The
    // modulo keeps the values between 1 and 1000000: k = 999999 writes 1000000 and k = 1000000
    // writes 1 again.
    for (int k = 2; k < 200000 || accepted.load() < 1000; ++k)
        writeBlock (record, k % 1000000 + 1);

    stop.store (true);
    reader.join();
    EXPECT_EQ (torn.load(), 0);
    EXPECT_GE (accepted.load(), 1000);
}

class PerformanceTelemetryAgainstTheAudioThread : public ProcessorFixture
{
};

TEST_F (PerformanceTelemetryAgainstTheAudioThread, CaptureAndPublicationRunBesideProcessBlock)
{
    // Both modules go in before the audio thread starts, so the rack does not change under
    // processBlock.
    ASSERT_FALSE (processor->getFxRack().addModule (0, "Parallax").isEmpty());
    ASSERT_FALSE (processor->getFxRack().addModule (1, "Fracture").isEmpty());
    PerformanceTelemetrySource source ({ processor->getDisplayPublisher(), processor->getPerformance(), processor->getEngineSettings(),
                                         processor->parameters,
                                         [this] (ParallaxTelemetryFrame& frame)
                                         { return readParallaxTelemetry (*processor, frame); },
                                         [this] (FractureTelemetryFrame& frame)
                                         { return readFractureTelemetry (*processor, frame); } });
    std::atomic<bool> stop { false };
    std::atomic<int> blocks { 0 };

    std::thread audio ([&]
                       {
        juce::MidiBuffer midi;
        juce::AudioBuffer<float> block (2, kBlock);
        for (int i = 0; ! stop.load(); ++i)
        {
            midi.clear();
            // A note starts every 40 blocks and is released 20 blocks later. The pitches cycle
            // through 48, 64 and 56, from i = 0, 40 and 80.
            if (i % 40 == 0)
                midi.addEvent (juce::MidiMessage::noteOn (1, 48 + i % 24, 0.8f), 0);
            if (i % 40 == 20)
                midi.addEvent (juce::MidiMessage::allNotesOff (1), 0);
            processor->processBlock (block, midi);
            ++blocks;
        } });

    std::atomic<int> reads { 0 };
    std::thread renderer ([&]
                          {
        PerformanceVisualTelemetryFrame frame;
        std::uint64_t last = 0;
        while (! stop.load())
            if (source.readLatest (frame))
            {
                // The same frame may be read twice, so equal sequences pass; only a step back
                // fails.
                EXPECT_GE (frame.sequence, last);
                last = frame.sequence;
                ++reads;
            } });

    PerformanceVisualTelemetryFrame frame;
    for (int i = 0; i < 300 || blocks.load() < 100; ++i)
    {
        source.captureFrame (frame);
        for (const auto& oscillator : frame.oscillator)
        {
            ASSERT_TRUE (std::isfinite (oscillator.cutoffNorm));
            ASSERT_GE (oscillator.envelope, 0.0f);
            ASSERT_LE (oscillator.envelope, 1.0f);
        }
        ASSERT_TRUE (std::isfinite (frame.outputRms));
    }
    stop.store (true);
    audio.join();
    renderer.join();
    EXPECT_GT (reads.load(), 0);
    // At least 300 captures went into this frame, so its sequence must have counted that far.
    EXPECT_GE (frame.sequence, 300u);
}
