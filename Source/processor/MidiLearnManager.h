/*
    MidiLearnManager: binds MIDI controllers to parameters and moves the
    parameters from them.

    The binding table has one entry per automatable parameter, in the
    processor's parameter order, made once at construction. Each binding's
    controller key and generation live in one atomic word, so the audio
    thread and the message thread read a binding without locks; every change
    of a binding gives it a new generation, and a value received under an
    older generation is never applied. The bindings travel with the host
    state as the "MidiLearnMap" child, which writeToTree writes and
    restoreFromTree reads.

    Whole-state operations are writers: the state authority counts them in
    (new readers are refused, and a state-changing one stops the audio
    thread's controller scan), waits until the readers (the timer, the
    editor's learn commands) have left, and applies the restored map when
    the operation ends. While the manager itself writes a parameter, its
    thread carries a marker, so a state operation started from inside such a
    write neither waits for the readers nor blocks. The controller scan,
    learning and the value applier of the 8 ms timer grow here.
*/
#pragma once

#include "processor/TarnwickAudioProcessor.h"
#include "processor/state/StateAuthority.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>

class TarnwickAudioProcessor::MidiLearnManager : private juce::Timer,
                                                 public StateAuthority::MidiLearnGate
{
public:
    /** Creates the table for the processor's parameters, every binding unbound, and starts the 8 ms timer. */
    explicit MidiLearnManager (TarnwickAudioProcessor& owner);
    ~MidiLearnManager() override;

    /** Stops the timer, waits for the readers and ends every open gesture; runs once, later calls do nothing. */
    void shutdown();

    /** True once shutdown() has run. */
    bool isShutDown() const noexcept { return shutDown.load(); }

    /** Interval of the applier timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 8;

    /** Longest wait for the message thread to end the gestures when called from another thread, in ms. */
    static constexpr int kGestureWaitTimeoutMs = 1000;

    /** The controller key of an unbound binding. */
    static constexpr int kUnboundKey = 2047;

    //==============================================================================
    /** Index of the binding of a learnable-by-kind parameter; -1 for an unknown or empty id. */
    int findBindingIndex (const juce::String& parameterId) const;

    /** False for an index outside the table, a kind that is not learnable, and the grain parameters of an
        oscillator that is not playing its sample in grain mode. */
    bool isBindingLearnable (int index) const;

    /** The controller key of a binding: (channel - 1) * 120 + controller, kUnboundKey when unbound. */
    int getBindingKey (int index) const;

    /** The binding's 24-bit generation; 0 for an index outside the table. */
    std::uint32_t getBindingGeneration (int index) const;

    /** Enters as a reader of the binding table; false (nothing changed) while stopping or a writer is active. */
    bool tryEnterReader();

    /** Leaves the reader state and wakes waiting writers. */
    void leaveReader();

    //==============================================================================
    /** Replaces the tree's "MidiLearnMap" children with one describing the bindings, appended last. */
    void writeToTree (juce::ValueTree& state) const;

    // StateAuthority::MidiLearnGate
    void enterStateOperation (bool changesState) override;
    void markStateChanging() override;
    void leaveStateOperation (bool countedAsChange) override;
    bool isApplyingValuesOnThisThread() const override;
    void waitForReaders() override;
    void endPendingGestures() override;
    void restoreFromTree (const juce::ValueTree& map) override;
    void dropInFlightValues() override;

    /** True while a state-changing operation runs: the audio thread then ignores controllers. */
    bool isAudioScanSuspended() const noexcept { return audioSuspendCount.load() != 0; }

    /** Number of whole-state operations in progress. */
    int getWriterCount() const noexcept { return writerCount.load(); }

private:
    struct Binding
    {
        juce::String parameterId;
        juce::RangedAudioParameter* parameter = nullptr; ///< not owned
        int learnKind = 0;
        std::atomic<std::uint64_t> keyWord { 0 };
        std::atomic<std::uint64_t> receivedWord { 0 };
        std::uint64_t appliedWord = 0;
        bool gestureOpen = false;
    };

    void timerCallback() override;
    void endOpenGestures();
    void rebind (Binding& binding, int key);
    void postValue (Binding& binding, int value7);
    std::uint32_t nextLearnGeneration();
    bool isValidIndex (int index) const noexcept { return tableValid && index >= 0 && index < bindingCount; }

    TarnwickAudioProcessor& owner;
    std::unique_ptr<Binding[]> bindings;
    int bindingCount = 0;
    bool tableValid = false;
    std::array<const std::atomic<float>*, 2> engineTypeValues {};
    std::array<const std::atomic<float>*, 2> grainEnableValues {};

    std::atomic<std::uint64_t> learnRequest { 0 };
    std::atomic<std::uint64_t> learnToken { 0 };
    std::atomic<std::uint64_t> learnCapture { 0 };
    std::uint64_t learnCaptureConsumed = 0;
    std::atomic<std::uint32_t> learnGeneration { 0 };

    std::atomic<bool> stopping { false };
    std::atomic<bool> shutDown { false };
    std::atomic<bool> shutdownOnce { false };
    std::atomic<int> writerCount { 0 };
    std::atomic<int> audioSuspendCount { 0 };
    std::atomic<int> readerCount { 0 };
    std::atomic<int> openGestures { 0 }; ///< bindings whose gesture is open
    std::mutex readerMutex;
    std::condition_variable readersLeft;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnManager)
};
