/*
    KorrinCandidate: one generated result. The same record is an entry of the
    candidate list the views show and one of the two oscillator result slots
    (A and B); its state and flags read differently in each (below).
*/
#pragma once

#include "services/korrin/KorrinArtifact.h"

#include <juce_core/juce_core.h>

namespace ombrix::korrin
{
/** States of a candidate-list entry. */
enum class KorrinCandidateState
{
    pending = 0, ///< awaiting the engine
    ready = 1,   ///< downloaded, file present
    failed = 2   ///< not delivered, cancelled or file missing; the message says which
};

/** States of an oscillator result slot. */
enum class KorrinSlotState
{
    empty = 0,
    awaiting = 1, ///< a variant of the generation in flight is meant for this oscillator
    loaded = 2,   ///< the file was handed to the oscillator
    held = 3,     ///< delivered while the sound or the oscillator changed; loadable by hand
    failed = 4,
    restored = 5 ///< the oscillator was put back to its snapshot
};

struct KorrinCandidate
{
    int state = 0; ///< a KorrinCandidateState in the list, a KorrinSlotState in a slot
    KorrinArtifact artifact;
    juce::File file;
    bool loop = false;
    // In the list: the artifact plays in oscillator A / B now. In a slot: a keep is recorded / in flight.
    bool inOscA = false, inOscB = false;
    // List only: the ledger holds keep / reject for the artifact, a send is in flight, it was kept.
    bool keepMarked = false, rejectMarked = false, feedbackPending = false, kept = false;
    juce::String message;

    bool isLoadable() const { return state == 1 && file != juce::File() && file.existsAsFile(); }
};
} // namespace ombrix::korrin
