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
    write neither waits for the readers nor blocks.

    The audio thread scans each block's controllers: it completes an armed
    learn by storing the controller in one packed word, and records the
    newest value of every bound controller in the binding's received word
    together with the generation it was received under. It finds a
    controller's bindings in a key index (MidiLearnKeyIndex) instead of
    visiting the whole table; whoever gives a binding a new controller
    republishes the index first, under a lock only writers take. The 8 ms timer on
    the message thread commits a captured learn and applies at most one
    value per binding per tick inside a host change gesture, which closes
    after 250 ms without a new value. It runs only while a learn is armed or
    captured, a controller is bound or a gesture is open: an instance whose
    MIDI learn is never used takes no timer round at all.
*/
#pragma once

#include "platform/MessageThreadCall.h"
#include "processor/EditorQueries.h"
#include "processor/midilearn/MidiLearnKeyIndex.h"
#include "processor/state/StateAuthority.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace OMBRIX::Processor
{
class ParameterLayoutTables;
}

namespace OMBRIX::Processor
{
class MidiLearnManager : private juce::Timer,
                         public StateAuthority::MidiLearnGate
{
public:
    /** Creates the table for the parameters of the tree's processor that the layout makes learnable, every
        binding unbound; the 8 ms timer starts with the first learn or binding. Message thread. Both must
        outlive the manager. */
    MidiLearnManager (juce::AudioProcessorValueTreeState& parameters, const ParameterLayoutTables& layoutTables);
    ~MidiLearnManager() override;

    /** Stops the timer, waits for the readers and ends every open gesture; runs once, later calls do nothing. */
    void shutdown();

    /** True once shutdown() has run. */
    bool isShutDown() const noexcept { return shutDown.load(); }

    /** Interval of the applier timer, in milliseconds. */
    static constexpr int kTimerIntervalMs = 8;

    /** Longest wait for the message thread to end the gestures when called from another thread, in ms. */
    static constexpr int kGestureWaitTimeoutMs = 1000;

    /** Hands in the wait for the message thread to end the gestures (the event's own wait when empty), so a
        test sees the time-out asked and answers it at once. Before any host thread calls in. */
    void setGestureWait (OMBRIX::Platform::EventWait wait) { gestureWait = std::move (wait); }

    /** The controller key of an unbound binding. */
    static constexpr int kUnboundKey = 2047;

    /** Milliseconds without a new value after which an open gesture ends. */
    static constexpr std::uint32_t kGestureSilenceMs = 250;

    using BindingInfo = MidiLearnBindingInfo;

    /** The binding of a parameter id; the default record when it has no learnable binding. */
    BindingInfo getBindingInfo (const juce::String& parameterId) const;

    /** Arms a learn for the parameter, replacing any armed one; false when it is not learnable now. */
    bool armLearn (const juce::String& parameterId);

    /** Forgets an armed or captured learn that is not committed yet. */
    void cancelLearn();

    /** Unbinds the parameter (and cancels a learn armed for it); false for an unknown id or while a writer runs. */
    bool removeBinding (const juce::String& parameterId);

    /** Audio thread: completes an armed learn and records the newest value of every bound controller. */
    void handleIncomingMidi (const juce::MidiBuffer& midi) noexcept;

    /** Called on the message thread after a learn or a removal changed a binding, so the host state
        that saves the map is refreshed; a restored map does not call it. */
    std::function<void()> onBindingsEdited;

    /** Whether the applier timer runs: only while a learn is armed or captured, a controller is bound
        or a gesture is open. */
    bool isTicking() const noexcept { return isTimerRunning(); }

    /** Runs one applier tick now, as the timer does; message thread. */
    void tick() { tickAt (juce::Time::getMillisecondCounter()); }

    /** One applier tick at the given millisecond counter reading. */
    void tickAt (std::uint32_t nowMs);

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

    /** Sets the learn sequence counter (every learn request takes its next value, never 0), so
        that tests can take it across its wrap. */
    void setLearnSequence (std::uint32_t sequence) noexcept { learnGeneration.store (sequence); }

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
        std::uint32_t lastAppliedMs = 0;
        juce::String name;
        size_t grainOscillator = 0; ///< 1 or 2 for that oscillator's grain parameters, else 0
    };

    // Kept by a posted gesture call that may run after a timed-out wait: it runs only while alive.
    struct Liveness
    {
        std::mutex lock;
        bool alive = true;
    };

    void timerCallback() override;
    /** Whether a tick has anything to do: an armed or captured learn, a bound controller, an open gesture. */
    bool hasTickWork() const noexcept;
    /** Starts the applier timer when it is not running (and the manager is not shut down). */
    void keepTicking();
    void commitCapturedLearn();
    void applyBinding (int index, std::uint32_t nowMs);
    bool isRunning() const noexcept { return ! stopping.load() && writerCount.load() == 0; }
    void endOpenGestures();
    void endBindingGesture (Binding& binding);
    void receiveValue (int index, int key, int value7) noexcept;
    void rebind (Binding& binding, int key);
    void rebindAll (const std::vector<int>& keys);
    void storeKey (Binding& binding, int key);
    void publishCurrentKeys (const Binding* changed, int changedKey);
    void postValue (Binding& binding, int value7);
    std::uint32_t nextLearnGeneration();
    bool isValidIndex (int index) const noexcept { return tableValid && index >= 0 && index < bindingCount; }

    std::unique_ptr<Binding[]> bindings;
    int bindingCount = 0;
    std::unique_ptr<OMBRIX::MidiLearn::MidiLearnKeyIndex> keyIndex;
    std::mutex keyIndexLock;        ///< held by the writers of the key index and of bound keys, never by the audio thread
    std::vector<int> publishedKeys; ///< scratch for publishing, under keyIndexLock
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
    std::atomic<int> openGestures { 0 };  ///< bindings whose gesture is open
    std::atomic<bool> anyBound { false }; ///< set for good when a binding first takes a controller
    std::mutex readerMutex;
    std::condition_variable readersLeft;
    std::shared_ptr<Liveness> liveness = std::make_shared<Liveness>();
    OMBRIX::Platform::EventWait gestureWait;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidiLearnManager)
};
} // namespace OMBRIX::Processor
