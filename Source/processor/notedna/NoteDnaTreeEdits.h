/*
    The operations that change or read the "NoteDNA" tree inside a whole
    sound state: write a continuous or discrete lock, put a discrete lock
    back exactly as a snapshot had it, remove locks, clear, copy and paste
    a note, and list a note's locks for the editor.

    They change the tree they are given in place, without an undo manager,
    and may leave partial changes behind when they fail: the controller runs
    them on a scratch copy of the live state and drops the copy on failure.
    Nodes and properties are written in a fixed order, and empty "Note" and
    "NoteDNA" nodes are never left behind. No state is kept.
*/
#pragma once

#include "engine/notedna/NoteDnaTargetCatalog.h"

#include <juce_data_structures/juce_data_structures.h>

#include <cstdint>
#include <vector>

namespace OMBRIX::Processor
{
/** One stored lock as the editor sees it. */
struct NoteDnaLockView
{
    juce::String targetText;     ///< the "target" text
    bool known = false;          ///< the text names a catalogue row
    std::uint16_t targetId = 0;  ///< the row's id when known, else 0
    bool absolute = false;       ///< "mode" is exactly "abs"
    float value = 0.0f;          ///< "value"
    bool hasNativeIndex = false; ///< "nativeIndex" present and a strict integer
    int nativeIndex = 0;         ///< the stored index, or for a known discrete row the index value names
};

/** The "Note" child of a "NoteDNA" tree whose "midi" equals note, or an invalid tree. */
juce::ValueTree findNoteDnaNote (const juce::ValueTree& noteDna, int note);

/** The root's "NoteDNA" child, created (with "version" 1) when absent. */
juce::ValueTree getOrCreateNoteDnaTree (juce::ValueTree& root);

/** The locks stored for a note, in tree order; empty above 127 or without a "Note". */
std::vector<NoteDnaLockView> readNoteDnaNoteLocks (const juce::ValueTree& root, std::uint32_t note);

/** The same, read from a "NoteDNA" tree itself rather than from its root. */
std::vector<NoteDnaLockView> readNoteDnaLocksOf (const juce::ValueTree& noteDna, std::uint32_t note);

/** Adds or edits a continuous lock (mode 0 relative, 1 absolute). */
bool writeNoteDnaLock (juce::ValueTree& root, std::uint32_t note, int targetId, std::uint8_t mode, float value,
                       juce::String* error);

/** Adds or edits a discrete lock on a choice index. */
bool writeNoteDnaDiscreteLock (juce::ValueTree& root, std::uint32_t note, int targetId, int index, juce::String* error);

/** Puts a discrete lock back exactly as a NoteDnaLockView snapshot had it. */
bool restoreNoteDnaDiscreteLock (juce::ValueTree& root, std::uint32_t note, int targetId, float value,
                                 bool hasNativeIndex, int nativeIndex, juce::String* error);

/** Removes the note's locks on the target; true also when there were none. False only above 127. */
bool removeNoteDnaLock (juce::ValueTree& root, std::uint32_t note, int targetId);

/** Removes the note's locks whose "target" is exactly text (for targets no catalogue row names). */
bool removeNoteDnaLockByTargetText (juce::ValueTree& root, std::uint32_t note, const juce::String& text,
                                    juce::String* error);

/** Removes a note without locks, then a "NoteDNA" without notes. */
void pruneEmptyNoteDnaNote (juce::ValueTree& root, juce::ValueTree noteTree);

/** Removes all of a note's locks. False only above 127. */
bool clearNoteDnaNote (juce::ValueTree& root, std::uint32_t note);

/** A deep copy of the note's "Note" child, or an invalid tree. */
juce::ValueTree copyNoteDnaNote (const juce::ValueTree& root, std::uint32_t note);

/** Replaces the note's locks with a copied "Note" payload (an invalid payload just clears the note). */
bool pasteNoteDnaNote (juce::ValueTree& root, std::uint32_t note, const juce::ValueTree& payload, juce::String* error);
} // namespace OMBRIX::Processor
