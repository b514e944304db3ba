/*
    NoteDnaVoiceLocks: a voice's own copy of the locks of the note it plays,
    and the lookups through which the voice reads the value a parameter
    takes on that note (lockedValue for continuous values, lockedIndex for
    choices).

    The processor pins the published table for each block and points the
    voice at it; the voice refreshes its copy at note start (forced) and at
    every block, re-copying the note's record only when the table's
    sequence or the note's content hash changed. A lock takes effect only
    where the voice's present configuration makes its target meaningful
    (the row's availability context), and a choice lock only with a value
    the voice can honour. Audio thread only; no allocation, no lock.
*/
#pragma once

#include "engine/notedna/NoteDnaRuntimeTable.h"

#include <array>
#include <cstdint>

namespace OMBRIX::NoteDNA
{
/** What the voice knows of its configuration when it applies a lock. */
struct NoteDnaVoiceContext
{
    bool haveSettings = false;             ///< the voice reads real block values
    std::array<int, 2> engineType {};      ///< oscillators' engine: 0 virtual analog, 2 sample, else wavetable
    std::array<bool, 2> dnaFluxActive {};  ///< DNA Flux on per oscillator
    std::array<bool, 4> usesMseg {};       ///< Amp, Filter, Mod 1, Mod 2 play their MSEG
    std::array<int, 4> msegPlayMode {};    ///< per envelope, 0..2
    std::array<int, 4> msegShapePoints {}; ///< points of the shape installed in each envelope's MSEG
    std::array<bool, 32> routeActive {};   ///< route n has a source and a destination or grain destination
};

class NoteDnaVoiceLocks
{
public:
    /** Brings the copy up to date with the table (null: no locks) for a note; true when the locks changed. */
    bool refresh (const NoteDnaRuntimeTable* table, int noteNumber, bool force) noexcept;

    /** The continuous value heard on this note for a target whose plain value is base. */
    float lockedValue (int target, float base, const NoteDnaVoiceContext& context) const noexcept;

    /** The choice heard on this note for a discrete target whose value is base. */
    int lockedIndex (int target, int base, const NoteDnaVoiceContext& context) const noexcept;

    /** Whether the voice's configuration makes the target meaningful. */
    bool isLockApplicable (int target, const NoteDnaVoiceContext& context) const noexcept;

    /** Whether a choice lock may take value on this voice. */
    static bool isDiscreteLockAllowed (int target, int value, const NoteDnaVoiceContext& context) noexcept;

    /** The note's locks as copied. */
    const NoteDnaNoteLocks& getLocks() const noexcept { return noteLocks; }

    /** True when the note holds at least one lock. */
    bool hasLocks() const noexcept { return noteLocks.count > 0; }

private:
    NoteDnaNoteLocks noteLocks;
    std::uint64_t noteLocksSequence = 0;
    std::uint32_t noteLocksVersion = 0;
};
} // namespace OMBRIX::NoteDNA
