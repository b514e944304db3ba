/*
    RiredaArpEngine: the arpeggiator. It turns the keys held on the MIDI
    input into a 16-step arpeggio; while it is on, the voices receive only
    the notes it plays.

    Two layers: the base pattern (ArpPatternEngine) decides which steps play
    and which note each step takes; the step layer here renders every such
    trigger into MIDI with the step's probability, pitch offset, velocity and
    timing humanisation and ratchets, drawing from its own random generator,
    and queues the events that fall into later blocks.

    Threads: the audio thread runs everything. The editor's step grid reads
    the last triggered step, each step's note and the time it last sounded,
    which are relaxed atomics: a stale value only delays a step's flash.

    Nothing here allocates. The queue and the block's event list have fixed
    capacities; a note is scheduled only when its note-on and its note-off
    both fit, so a full queue can cost a note but never leaves one hanging.
*/
#pragma once

#include "engine/arp/ArpConstants.h"
#include "engine/arp/ArpEvent.h"
#include "engine/arp/ArpPatternEngine.h"
#include "engine/arp/ArpRandom.h"
#include "engine/arp/ArpSettings.h"
#include "engine/arp/FixedCapacityList.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <atomic>
#include <cstdint>

namespace OMBRIX::Arp
{
class RiredaArpEngine
{
public:
    /** One step's settings as the step layer uses them, and when it last sounded. */
    struct ArpStep
    {
        bool on = true;                            ///< kept for display; the base pattern decides on/off
        float velocity = 0.8f;                     ///< kept for display; the trigger carries the velocity
        float gate = 0.5f;                         ///< of the step length
        float probability = 1.0f;                  ///< 0..1
        int ratchet = 1;                           ///< sub-notes per step
        float pitch = 0.0f;                        ///< semitones (whole numbers)
        float humanizeTiming = 0.0f;               ///< in step lengths
        float humanizeVelocity = 0.0f;             ///< relative
        std::atomic<double> lastTriggerMs { 0.0 }; ///< high-resolution millisecond counter when the step last sounded
    };

    RiredaArpEngine();

    //==============================================================================
    /** Sets the sample rate in Hz, stops the free clock and empties every list. Not on the audio thread. */
    void prepare (double sampleRate) noexcept;

    /** Copies the block's parameters and host clock; called every block before processBlock. */
    void updateFromSettings (const OMBRIX::Arp::ArpSettings& settings) noexcept;

    /** Reads the held keys from input and writes the arpeggio's events of the block into output (cleared first). */
    void processBlock (const juce::MidiBuffer& input, juce::MidiBuffer& output, const OMBRIX::Arp::ArpTransport& transport,
                       int numSamples) noexcept;

    /** The transport started or jumped: queued note-offs go out at the new position (samples) and the clock
        restarts on the next step boundary at the given tempo (bpm). The keys stay held. */
    void resyncToHostPosition (double positionSamples, double bpm) noexcept;

    /** Empties the queue of events due in later blocks (the arpeggiator was switched). */
    void clearPendingEvents() noexcept { pendingEvents.clear(); }

    /** Forgets the keys, the clock and the sequence; run every block while the arpeggiator is off. */
    void resetPattern() noexcept { pattern.reset(); }

    /** Seeds the two random generators (the "Random" order and the step layer), for repeatable tests. */
    void seedRandomGenerators (std::uint32_t patternSeed, std::uint32_t stepSeed) noexcept;

    //==============================================================================
    /** The step that plays next, 0..15: the "Arp Pos" modulation source is this divided by 15. */
    int getStepPosition() const noexcept { return pattern.getStepPosition(); }

    /** The step that sounded last, -1 before any (for the editor). */
    int getLastTriggeredStep() const noexcept { return lastTriggeredStep.load (std::memory_order_relaxed); }

    /** The note a step played last (for the editor). */
    int getStepNote (int step) const noexcept { return stepNotes[(size_t) step].load (std::memory_order_relaxed); }

    /** A step's settings and the time it last sounded (for the editor). */
    const ArpStep& getStep (int step) const noexcept { return steps[(size_t) step]; }

    const OMBRIX::Arp::ArpPatternEngine& getPatternEngine() const noexcept { return pattern; }

    /** Events waiting for later blocks. */
    int getNumPendingEvents() const noexcept { return pendingEvents.size(); }

private:
    //==============================================================================
    using EventList = OMBRIX::Arp::FixedCapacityList<OMBRIX::Arp::ArpEvent, OMBRIX::Arp::kMaxEventsPerBlock>;
    using EventQueue = OMBRIX::Arp::FixedCapacityList<OMBRIX::Arp::ArpEvent, OMBRIX::Arp::kMaxQueuedEvents>;

    double stepLengthSamples (double bpm) const noexcept;
    void takeDueEvents (double blockStart, double blockEnd) noexcept;
    void renderTrigger (const OMBRIX::Arp::ArpTrigger& trigger, double stepLength, double blockStart, double blockEnd) noexcept;
    bool scheduleNote (int note, int velocity, double start, double length, double blockStart, double blockEnd) noexcept;
    void addToBlock (OMBRIX::Arp::ArpEvent event) noexcept;
    int humanisedVelocity (double velocity, float amount) noexcept;

    //==============================================================================
    OMBRIX::Arp::ArpPatternEngine pattern;
    std::array<ArpStep, OMBRIX::Arp::kNumSteps> steps;
    std::array<std::atomic<int>, OMBRIX::Arp::kNumSteps> stepNotes {};
    std::atomic<int> lastTriggeredStep { -1 };
    float globalGate = 0.5f;
    double sampleRate = 44100.0;
    OMBRIX::Arp::ArpRandom stepRandom;
    EventQueue pendingEvents;
    EventList blockEvents;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RiredaArpEngine)
};
} // namespace OMBRIX::Arp
