/*
    The Note DNA compiler: turns the "NoteDNA" child of a sound's state tree
    into the runtime table the voices read, or rejects it with a message.

    It is the one judge of Note DNA content: the controller compiles through
    it before it publishes, and preset validation compiles every stored or
    loaded preset through it. It does not depend on the order of children
    or properties; a lock whose target names no catalogue row is skipped and
    counted, not rejected, so sounds from a build with more targets still
    load. No state is kept; each call works on its own tree and table.
*/
#pragma once

#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <juce_data_structures/juce_data_structures.h>

namespace OMBRIX::Processor
{
/** What one compile did; the compiler stops at the first error, so errors holds at most one entry. */
struct NoteDnaCompileReport
{
    bool ok = true;           ///< false once an error was found
    int notesCompiled = 0;    ///< notes whose locks went into the table
    int locksCompiled = 0;    ///< locks that went into the table
    int unknownTargets = 0;   ///< locks skipped because their target names no catalogue row
    juce::StringArray errors; ///< each beginning "Note DNA compile: "
};

/** Compiles the root's "NoteDNA" child into a fresh table; a root without one gives the empty table.
    Returns false on the first rejection, which is added to the report when one is given. */
bool compileNoteDna (const juce::ValueTree& root, OMBRIX::NoteDNA::NoteDnaRuntimeTable& table, NoteDnaCompileReport* report = nullptr);
} // namespace OMBRIX::Processor
