/*
    MidiLearnManager: binds MIDI controllers to parameters and moves the
    parameters from them.

    The audio thread records the newest value of every bound controller in
    lock-free words; the manager's own 8 ms message-thread timer applies them
    to the parameters inside change gestures. The processor creates it after
    the parameter tree and shuts it down first in its destructor, before the
    services it reads go. The binding table, learning and the host-state
    child grow here.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"

#include <atomic>

class TarnwickAudioProcessor::MidiLearnManager : private juce::Timer
{
public:
    /** Creates the manager for the processor and starts its 8 ms timer. */
    explicit MidiLearnManager (TarnwickAudioProcessor& owner);
    ~MidiLearnManager() override;

    /** Stops the timer and ends every open gesture; runs once, later calls do nothing. */
    void shutdown();

    /** True once shutdown() has run. */
    bool isShutDown() const noexcept { return shutDown.load(); }

    /** Interval of the applier timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 8;

private:
    void timerCallback() override;

    TarnwickAudioProcessor& owner;
    std::atomic<bool> shutDown { false };
    std::atomic<bool> shutdownOnce { false };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnManager)
};
