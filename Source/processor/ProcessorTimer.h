/*
    ProcessorTimer: the processor's own 60 Hz message-thread heartbeat.

    The constructor starts it right after the Forge generator thread, and the
    destructor stops it before that thread goes. Each tick brings the results
    of other threads into the sound, in a fixed order: the parameter
    reactions that changes on other threads left pending, at most one
    finished Forge render (installed in the oscillators and every voice when
    its epoch is still current, dropped otherwise), at most one finished
    Mutate and one finished DNA Flux table with the DNA Flux step of both
    oscillators (TableMutation::runMutationTimerStep), the pitch/time sync
    of the sample oscillators (syncOscillatorEngines) and Diver Uror's DNA
    Flux seeds, then the MSEG shapes and the replaced slot tables the voices
    have let go of, then a host blob that came too late for the host state
    exchange's posted restore, the host-save snapshot when the sound changed,
    whether an editor is open (the audio callback publishes the displays'
    telemetry only then), and last the open editor's own step.
    One Forge result per tick means a burst of renders is worked off at up
    to 60 a second, oldest first.

    At rest the heartbeat slows to 4 ticks a second: when for two seconds
    no voice has sounded, no parameter or other part of the sound has
    changed, no result of other threads' work has arrived while an editor
    is open (a render, a decode, a download; see ResultArrivals), the host
    snapshot is up to date and no open editor is awake.
    An idle instance then wakes the message thread a fifteenth as often,
    which is most of what it costs a host that keeps many of them. The rule
    reads atomics only; it is asked on the ticker thread at every 60 Hz
    round, and every 30 ms while the heartbeat rests, so the first note or
    edit, or a result an open editor is to show, brings the full rate back
    within 30 ms, and an editor that wakes (a pointer move) brings it back
    at once.

    Nothing here runs on the audio thread: the Forge table reaches the voices
    through their atomic table hand-over, and the oscillator-table lock is
    held only while the processor's own Forge tables are swapped.
*/
#pragma once

#include "platform/MessageThreadPulse.h"
#include "processor/TarnwickAudioProcessor.h"

#include <atomic>
#include <cstdint>

namespace OMBRIX::Processor
{
class TarnwickAudioProcessor::ProcessorTimer
{
public:
    /** A stopped timer for the processor. */
    explicit ProcessorTimer (TarnwickAudioProcessor& owner);
    ~ProcessorTimer();

    /** Tick rate in Hz. */
    static constexpr int kTicksPerSecond = 60;

    /** Starts ticking at 60 Hz, resting only after the quiet time. */
    void start();

    /** Stops ticking; a tick in progress finishes. */
    void stop() { pulse.stop(); }

    /** Whether it ticks. */
    bool isTicking() const noexcept { return pulse.isRunning(); }

    /** Runs one tick now, as the timer does; message thread. */
    void tick();

    /** Ticks at rest, in ms between them. */
    static constexpr double kRestPeriodMs = 250.0;
    /** How often the rest rule is asked while the heartbeat rests, in ms. */
    static constexpr double kRestPollMs = 30.0;
    /** Quiet time before the heartbeat rests, in ms. */
    static constexpr double kQuietBeforeRestMs = 2000.0;

    /** An open editor's views are awake (true) or settled (false); the editor, message thread. An
        awake editor keeps the heartbeat at the full rate, its views' frame rate, and is shown the
        displays' telemetry from the next block on; a settled one shows still frames and is shown none. */
    void setEditorAwake (bool awake) noexcept;

    /** An editor is open (true) or has gone (false); the editor, message thread. While one is open, a result
        other threads hand to the message thread (ResultArrivals) brings the full rate back within a rest
        poll, so that the editor's views show it at once; with none, results wait for the resting ticks. */
    void setEditorOpen (bool open) noexcept { editorOpen.store (open, std::memory_order_relaxed); }

    /** Runs at the end of every tick, on the message thread: an open editor steps its activity clock
        here, so that its views are driven by this heartbeat instead of timers of their own. Empty for
        none; the editor clears it when it goes. */
    std::function<void()> onTick;

private:
    /** Hands Diver Uror the DNA Flux seeds of both oscillators, which re-applies its state when a live
        oscillator's DNA Flux condition changed. */
    void updateDiverUrorDnaFlux();

    /** Tells the audio callback whether an editor can show the displays' telemetry: one is open and
        its views are awake. Message thread. */
    void updateEditorWatching() noexcept;

    /** Takes the oldest finished Forge render and installs it when its epoch is current. */
    void applyNextForgeResult();

    /** The rest rule, on the ticker thread: true once nothing has kept the full rate for the quiet time. */
    bool mayRest() noexcept;

    TarnwickAudioProcessor& owner;
    std::atomic<bool> editorAwake { false }, editorOpen { false };
    // The rest rule's, on the ticker thread once started.
    std::uint64_t lastParameterCount = 0;
    std::uint32_t lastHostStateCount = 0;
    std::uint64_t lastResultCount = 0;
    double lastBusyMs = 0.0;
    // The heartbeat rides on the process's shared ticker thread rather than a juce::Timer: an idle
    // instance then costs half as much CPU, most of a 60 Hz timer's cost being JUCE's timer thread.
    OMBRIX::Platform::MessageThreadPulse pulse { 1000.0 / kTicksPerSecond, [this]
                                                 { tick(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ProcessorTimer)
};
} // namespace OMBRIX::Processor
