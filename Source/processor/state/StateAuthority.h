/*
    StateAuthority: the guard of every whole-state operation (host save and
    restore, preset load, undo and redo, intent transactions).

    One operation holds the authority at a time, on one thread; the mutex
    serialises them. The processor creates it in its constructor with itself as
    owner and deletes it at the very start of its destructor. The restore
    pipeline, the queued host state and the MIDI-learn bracket grow here.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <atomic>
#include <cstdint>
#include <mutex>

class TarnwickAudioProcessor;

class StateAuthority
{
public:
    /** The whole-state operations; every kind except the plain save changes the state. */
    enum class OperationKind
    {
        save = 0,
        restore,
        presetLoad,
        undoRedo,
        intentTransaction
    };

    /** Creates a free authority for the given processor, with its session counter at 1. */
    explicit StateAuthority (TarnwickAudioProcessor& owner);
    ~StateAuthority();

    /** Grants the authority for an operation; false when another operation already holds it. */
    bool begin (OperationKind kind);

    /** Releases the authority granted by begin(); does nothing when it is free. */
    void end();

    /** True while an operation holds the authority. */
    bool isBusy() const;

    /** The session counter; 1 for a new authority. */
    std::uint64_t getSessionCounter() const noexcept { return sessionCounter.load(); }

private:
    TarnwickAudioProcessor& owner;
    mutable std::mutex mutex;
    bool operationRunning = false;
    juce::Thread::ThreadID ownerThread = nullptr;
    OperationKind runningKind = OperationKind::save;
    std::atomic<std::uint64_t> sessionCounter { 1 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StateAuthority)
};
