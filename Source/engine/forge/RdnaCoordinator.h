/*
    RdnaCoordinator: the Diver Uror realtime coordinator.

    The processor owns one. It binds to the Diver Uror parameters, remembers
    the processor's state tree and applies the Diver Uror state it holds, and
    runs a 50 ms message-thread timer that hands new engines over to the audio
    thread. The engines themselves, their activation and the audio-side
    rendering grow here; until an engine exists the coordinator has no slots in
    use and its timer has nothing to hand over.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace obfl
{
class RdnaCoordinator : private juce::Timer
{
public:
    /** Creates the coordinator and starts its 50 ms timer. */
    RdnaCoordinator();
    ~RdnaCoordinator() override;

    /** Remembers the processor's parameters, from which the Diver Uror and DNA Flux controls are read. */
    void bindParameters (juce::AudioProcessorValueTreeState& parameters);

    /** Remembers the processor's state tree and applies the Diver Uror state it holds. */
    void attach (juce::ValueTree& state);

    /** Reads both oscillators' Diver Uror slots from the state and activates or deactivates their engines. */
    void applyState (const juce::ValueTree& state);

    /** Stores the audio rate (48000 when not above 0) and block size (at least 1). */
    void prepare (double sampleRate, int blockSize);

    /** Interval of the hand-over timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 50;

    /** The DNA Flux seed of each oscillator, written by the processor's timer. */
    std::array<std::atomic<std::uint64_t>, 2> dnaFluxSeed {};

private:
    void timerCallback() override;

    juce::AudioProcessorValueTreeState* boundParameters = nullptr;
    juce::ValueTree attachedState;
    double preparedSampleRate = 48000.0;
    int preparedBlockSize = 1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaCoordinator)
};
} // namespace obfl
