/*
    ArpPatternEngine: the arpeggiator's base pattern.

    It keeps the set of held notes, walks them in the chosen order over the
    chosen number of octaves, and places one trigger per active step on a
    clock that either follows the host's musical position or runs freely from
    the first held note. Each block it leaves two results: the triggers (the
    steps that played, which the step layer renders) and the base pattern's
    own note events (heard only while no tempo is known).

    Audio thread only. Every list has a fixed capacity, so nothing here
    allocates; a note-off that does not fit the pending list is sent at once
    instead of being lost.
*/
#pragma once

#include "engine/arp/ArpConstants.h"
#include "engine/arp/ArpEvent.h"
#include "engine/arp/ArpRandom.h"
#include "engine/arp/ArpSettings.h"
#include "engine/arp/FixedCapacityList.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cstdint>
#include <limits>

namespace OMBRIX::Arp
{
class ArpPatternEngine
{
public:
    /** A base-pattern note-off due after the current block. */
    struct PendingNoteOff
    {
        int note = 0;
        double time = 0.0; ///< absolute samples
    };

    using Triggers = FixedCapacityList<ArpTrigger, kMaxTriggersPerBlock>;
    using Events = FixedCapacityList<ArpEvent, kMaxPatternEventsPerBlock>;

    /** The value of lastStepIndex while no host-followed step has played. */
    static constexpr std::int64_t noStepIndex = std::numeric_limits<std::int64_t>::min();

    ArpPatternEngine();

    //==============================================================================
    /** Sets the sample rate in Hz (ignored unless finite and above 0), stops the free clock and empties the lists. */
    void prepare (double newSampleRate) noexcept;

    /** Copies the parameters and the host clock of the block. */
    void updateFromSettings (const ArpSettings& settings) noexcept;

    /** Takes the held notes from the input, then generates the block's triggers and events. */
    void processBlock (const juce::MidiBuffer& input, const ArpTransport& transport, int numSamples) noexcept;

    /** Forgets everything the pattern holds: the keys, the clock, the sequence and the lists. */
    void reset() noexcept;

    /** Restarts the clock at an absolute time in samples: step 0, sequence start, host step forgotten; the keys stay. */
    void restartClock (double nextStepTime) noexcept;

    /** Seeds the generator that shuffles the "Random" order. */
    void seedRandom (std::uint32_t seed) noexcept { patternRandom.seed (seed); }

    //==============================================================================
    const Triggers& getTriggers() const noexcept { return triggers; }
    const Events& getEvents() const noexcept { return events; }

    double getSampleRate() const noexcept { return sampleRate; }
    int getRateIndex() const noexcept { return rateIndex; }

    /** The step that plays next, 0..15 (the "Arp Pos" source). */
    int getStepPosition() const noexcept { return stepPosition; }

    /** Absolute time of the next free-running step in samples; -1 while the clock is stopped. */
    double getNextStepTime() const noexcept { return nextStepTime; }

private:
    //==============================================================================
    int sequenceLength() const noexcept;
    int sequenceNote (int entry) const noexcept;
    int currentSequenceIndex() noexcept;
    void advanceSequence() noexcept;
    void shuffleRandomOrder (int length) noexcept;

    void takeHeldNotes (const juce::MidiBuffer& input, int numSamples) noexcept;
    void pressNote (int note, int offset, int numSamples) noexcept;
    void releaseNote (int note) noexcept;
    void releaseAllNotes() noexcept;
    void stopClockAndSequence() noexcept;

    void emitDueNoteOffs (double blockStart, double blockEnd) noexcept;
    void renderFreeRunningSteps (double blockStart, int numSamples, double stepLength) noexcept;
    void renderHostSyncedSteps (double blockStart, int numSamples, double samplesPerBeat) noexcept;
    double hostStepOffset (std::int64_t step, double samplesPerBeat) const noexcept;
    void triggerStep (int step, double time, double blockStart, int numSamples, double stepLength) noexcept;

    //==============================================================================
    double sampleRate = 44100.0;
    bool enabled = false;
    int mode = modeUp;
    int octaves = 1;
    int rateIndex = 12;
    float gate = 0.5f;
    float swing = 0.0f;

    bool followHost = false;
    bool restart = false;
    double ppqPosition = 0.0;
    std::int64_t lastStepIndex = noStepIndex;
    double previousPpq = std::numeric_limits<double>::quiet_NaN();

    std::array<bool, kNumSteps> stepOn {};
    std::array<float, kNumSteps> stepVelocity {};
    std::array<float, kNumSteps> stepGate {};

    FixedCapacityList<int, kMaxHeldNotes> heldNotes; ///< ascending, no duplicates
    int stepPosition = 0;
    int sequenceIndex = 0;
    double nextStepTime = -1.0;
    bool ascending = true;
    FixedCapacityList<int, kMaxSequenceLength> randomOrder;
    FixedCapacityList<PendingNoteOff, kMaxPendingBaseNoteOffs> pendingNoteOffs;
    Triggers triggers;
    Events events;
    ArpRandom patternRandom;

    // Per block: whether keys were down at its start, and where the first key of a new clock arrived.
    bool wasHolding = false;
    int firstNoteOffset = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ArpPatternEngine)
};
} // namespace OMBRIX::Arp
