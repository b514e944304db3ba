/*
    AdvancedFilterAnalyzer: the live spectrum behind the filter graph.

    The audio thread copies the voices' output (before the FX chain) into two
    rings of 32768 samples without locking. The analyser's step on the
    process's shared ticker thread takes the rings in hops of 1024 samples,
    keeps the last 2048 of each channel, and from the second hop on analyses
    every hop: a Hann window, a 2048-point FFT per channel, and the peak of
    each of 128 log-spaced bands from 20 Hz to 20 kHz (or just below
    Nyquist) as a level in dB. The frames go into a four-slot ring that the
    filter graph's timer drains; a full ring loses the newest frame.

    Switching on starts a new generation: the step then discards whatever is
    unread, clears its frames and rebuilds the bands for the rate last asked
    for. Work that spans a switch (a block being copied, a frame being
    computed) checks the flag and the generation again at its end and is
    abandoned rather than published half-valid. The step polls every 3 ms
    while on and starved; the feed never wakes anyone.
*/
#pragma once

#include "platform/RealtimeFft.h"
#include "platform/SharedTicker.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OMBRIX::Visualization
{
/** One published spectrum frame. */
struct FilterGraphFrame
{
    static constexpr int kNumBands = 128;

    std::array<float, kNumBands> levels {}; ///< dB of band 0 (lowest) .. 127, never below -96
    double sampleRate = 44100.0;            ///< Hz the bands were computed for
    std::uint64_t sequence = 0;             ///< 1 for the first frame after a switch on, then +1 per frame
    std::uint64_t dropped = 0;              ///< samples that did not fit the rings since last switched off
};

class alignas (64) AdvancedFilterAnalyzer
{
public:
    static constexpr int kFftOrder = 11;
    static constexpr int kFftSize = 1 << kFftOrder;
    static constexpr int kHopSize = kFftSize / 2;
    static constexpr int kRingSize = 32768;
    static constexpr int kNumFrameSlots = 4;
    static constexpr int kNumBands = FilterGraphFrame::kNumBands;
    static constexpr float kFloorDb = -96.0f;

    /** FFT bin range [start, end) of each band. */
    struct BandTable
    {
        std::array<int, kNumBands> start {};
        std::array<int, kNumBands> end {};
    };

    /** The bands for a sample rate: 128 log-spaced slices from 20 Hz to min (Nyquist - one bin, 20 kHz). */
    static BandTable makeBandTable (double sampleRate) noexcept;

    /** Highest analysed frequency at a sample rate. */
    static double getTopFrequency (double sampleRate) noexcept;

    /** Creates the analyser at 44100 Hz, switched off, on the shared ticker; its buffers wait for the
        first switch on. */
    AdvancedFilterAnalyzer();

    /** Leaves the ticker, waiting for a step that runs. */
    ~AdvancedFilterAnalyzer();

    /** Copies the block's first two channels (channel 0 twice for mono) into the rings while on; audio
        thread: no lock, no allocation, no wake. */
    void pushAudio (const juce::AudioBuffer<float>& buffer) noexcept;

    /** Switches the analyser on or off; message thread. A switch on starts a new generation; a switch
        off clears the dropped count. */
    void setActive (bool shouldBeActive);

    bool isActive() const noexcept { return active.load(); }

    /** Switches off and asks for a new analysis rate: above 1000 Hz as given, else 44100 (NaN too).
        Message thread, from the processor's prepare. */
    void prepare (double sampleRate);

    /** Drains every waiting frame into destination, leaving the newest; false (destination untouched)
        when none waits. The single reader; message thread. */
    bool popFrame (FilterGraphFrame& destination) noexcept;

    /** True once the step has picked up the latest switch on, so audio pushed from now on is analysed. */
    bool isWorkerCurrent() const noexcept { return active.load() && workerGeneration.load() == generation.load(); }

    /** Samples ever written to the rings. */
    std::int64_t getWrittenSampleCount() const noexcept { return writePosition.load(); }

    /** Samples that did not fit the rings since last switched off. */
    std::int64_t getDroppedSampleCount() const noexcept { return droppedSamples.load(); }

    /** What the step asked of the ticker on its last run: a nap in ms while on with no full hop waiting,
        NextRun::now while hops wait, NextRun::whenWoken while off. */
    int getLastTickerWish() const noexcept { return ticker->getLastWish(); }

private:
    int tick();
    void allocateAnalysis();
    void restart();
    int takeHops();
    void analyseFrame (std::int64_t frameGeneration);

    // Audio thread side.
    alignas (64) std::atomic<std::int64_t> writePosition { 0 };
    std::atomic<std::int64_t> droppedSamples { 0 };
    std::atomic<bool> active { false };
    std::atomic<std::int64_t> generation { 0 };

    // Worker side.
    alignas (64) std::atomic<std::int64_t> readPosition { 0 };
    std::atomic<std::int64_t> workerGeneration { -1 };
    std::atomic<double> requestedRate { 44100.0 };
    double currentRate = 44100.0;
    bool idleReset = false;
    int fill = 0;
    std::uint64_t frameCounter = 0;
    BandTable bands;

    std::vector<float> ringA, ringB; ///< kRingSize each once first switched on
    std::vector<float> frameA, frameB;
    std::vector<float> magnitudesA, magnitudesB; ///< bins 0 .. kFftSize / 2
    std::vector<float> window;
    std::unique_ptr<OMBRIX::Platform::RealtimeFft> fft;

    std::array<FilterGraphFrame, kNumFrameSlots> frames;
    alignas (64) std::atomic<int> frameWriteIndex { 0 };
    alignas (64) std::atomic<int> frameReadIndex { 0 };

    std::unique_ptr<OMBRIX::SharedTicker::Registration> ticker; ///< last: its step reads everything above

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedFilterAnalyzer)
};
} // namespace OMBRIX::Visualization
