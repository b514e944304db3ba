/*
    The arpeggiator's shared numbers: the step count, the rate table and the
    fixed capacities of the lists the audio thread fills. Every list is sized
    here once, so nothing on the audio thread grows; the capacities are far
    above what any setting of the parameters produces in one block.
*/
#pragma once

#include "engine/EngineConstants.h"

#include <algorithm>
#include <array>

namespace OMBRIX::Arp
{
/** Steps in the pattern: one per step of the parameters. */
constexpr int kNumSteps = OMBRIX::kNumArpSteps;

/** Note orders. */
enum Mode
{
    modeUp = 0,
    modeDown = 1,
    modeUpDown = 2,
    modeRandom = 3
};

/** Octaves the sequence can span (the parameter's top). */
constexpr int kMaxOctaves = 4;

/** Distinct MIDI notes that can be held at once. */
constexpr int kMaxHeldNotes = 128;

/** Longest note sequence: every note held over every octave. */
constexpr int kMaxSequenceLength = kMaxHeldNotes * kMaxOctaves;

/** Most sub-notes one ratcheted step plays. */
constexpr int kMaxRatchet = 64;

/** Steps the base pattern triggers in one block; further steps of a block stay silent. */
constexpr int kMaxTriggersPerBlock = 512;

/** Base-pattern note-offs waiting for a later block. */
constexpr int kMaxPendingBaseNoteOffs = 256;

/** Base-pattern events of one block: a note-on and a note-off per trigger, and the pending note-offs. */
constexpr int kMaxPatternEventsPerBlock = 2 * kMaxTriggersPerBlock + kMaxPendingBaseNoteOffs;

/** Step-layer events waiting for a later block. */
constexpr int kMaxQueuedEvents = 2048;

/** Step-layer events of one block (it also takes in every queued event that falls due). */
constexpr int kMaxEventsPerBlock = 2 * kMaxQueuedEvents;

/** Bytes a juce::MidiBuffer needs for one block of output: a 4-byte time, a 2-byte size and 3 data bytes per event. */
constexpr int kMaxOutputMidiBytes = (kMaxEventsPerBlock + kMaxPatternEventsPerBlock) * (4 + 2 + 3);

/** Length of one step in beats (quarter notes) by rate index, "4 Bars" to "1/32", as 32-bit floats. */
constexpr std::array<float, 16> arpRateBeats { { 16.0f, 8.0f, 4.0f, 2.0f, 3.0f, 4.0f / 3.0f, 1.0f, 1.5f,
                                                 2.0f / 3.0f, 0.5f, 0.75f, 1.0f / 3.0f, 0.25f, 0.375f, 1.0f / 6.0f, 0.125f } };

/** Beats per step for a rate index; an index outside 0..15 takes the nearest end. */
inline double rateBeats (int rateIndex) noexcept
{
    return (double) arpRateBeats[(size_t) std::clamp (rateIndex, 0, (int) arpRateBeats.size() - 1)];
}
} // namespace OMBRIX::Arp
