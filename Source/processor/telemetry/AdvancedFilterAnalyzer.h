/*
    AdvancedFilterAnalyzer: the live spectrum behind the filter graph.

    The audio thread copies the voices' output (before the FX chain) into two
    rings of 32768 samples without locking; the analyser's step on the
    process's shared ticker thread takes 2048 samples at a time, applies a
    Hann window, runs a 2048-point FFT and writes the magnitude spectrum into
    the next slot of a four-slot frame ring, from which the filter graph's
    timer drains frames. The ticker runs the step when woken and at least
    every 50 ms.
*/
#pragma once

#include "platform/SharedTicker.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <vector>

namespace OMBRIX::Visualization
{
class AdvancedFilterAnalyzer
{
public:
    /** FFT order of the analysis: 2^11 = 2048 points. */
    static constexpr int kFftOrder = 11;
    /** Points of one analysis frame. */
    static constexpr int kFftSize = 1 << kFftOrder;
    /** Samples each input ring holds. */
    static constexpr int kRingSize = 32768;
    /** Spectrum frames the frame ring holds. */
    static constexpr int kNumFrameSlots = 4;
    /** One magnitude spectrum, bins 0 .. kFftSize / 2. */
    struct SpectrumFrame
    {
        std::array<float, kFftSize / 2 + 1> magnitudes {};
        double sampleRate = 44100.0; ///< Hz
    };

    /** Creates the analyser at 44100 Hz, inactive, and puts it on the shared ticker; its buffers wait for
        the first switch on. */
    AdvancedFilterAnalyzer();

    /** Leaves the ticker, waiting for a step that runs. */
    ~AdvancedFilterAnalyzer();

    /** Copies the block's first two channels into the rings while active; audio thread, no lock. */
    void pushAudio (const juce::AudioBuffer<float>& buffer) noexcept;

    /** Switches the analyser on or off and wakes the ticker; message thread. The first switch on makes
        the rings and the FFT. Switching off drops unread samples, so it is called only while the audio
        thread is not pushing (prepare and release). */
    void setActive (bool shouldBeActive);

    /** True while the analyser accepts audio. */
    bool isActive() const noexcept { return active.load(); }

    /** Sets the analysis rate in Hz and wakes the ticker. */
    void setSampleRate (double newSampleRate);

    /** Makes the ticker look for audio at once. */
    void wake() noexcept { ticker->wake(); }

    /** Takes the oldest unread spectrum frame; false when none is waiting. */
    bool popFrame (SpectrumFrame& destination);

    /** Samples that did not fit into the rings since construction. */
    int getDroppedSampleCount() const noexcept { return droppedSamples.load(); }

private:
    /** The ticker's step: one frame when one waits, then when to run again. */
    int tick();
    void allocateAnalysis();
    void analyseOneFrame();

    std::atomic<bool> active { false };
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<int> droppedSamples { 0 };

    juce::AbstractFifo inputFifo { kRingSize };
    juce::AudioBuffer<float> inputRings; ///< 2 x kRingSize once first switched on

    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> window;
    std::vector<float> fftData;

    juce::AbstractFifo frameFifo { kNumFrameSlots };
    std::array<SpectrumFrame, kNumFrameSlots> frames;

    std::unique_ptr<OMBRIX::SharedTicker::Registration> ticker; ///< last: its step reads everything above

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AdvancedFilterAnalyzer)
};
} // namespace OMBRIX::Visualization
