/*
    NoteDnaTargetCatalog: the constant table of the 296 parameters a single
    MIDI note may lock, made from the parameter table's rows: each row that
    a note may lock names its target id, label, value kind, section, lock
    class and context there, and the target's range follows from the
    parameter's (targetRangeOf). Every part of Note DNA goes through it: the lock
    compiler and the tree edits find a target by its parameter id and check
    its modes and range, the voices apply a lock with the row's range and
    value kind, the availability rules read the row's context and the
    editor lists and labels the rows by section.

    A row's id is its index and never changes: runtime lock tables name
    targets by id, saved states by parameter id. The table is built once,
    on first use, and is read-only afterwards, so any thread may read it.
*/
#pragma once

#include "engine/parameters/NoteDnaTargetIds.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace OMBRIX::Parameters
{
struct ParameterSpec;
}

namespace OMBRIX::NoteDNA
{
/** One lockable target. */
struct NoteDnaTargetInfo
{
    std::uint16_t id = 0;                 ///< the row's own TargetId, equal to its index
    const char* parameterId = "";         ///< the parameter id in the layout, e.g. "FILTER1_CUTOFF"
    const char* displayName = "";         ///< the target's label, e.g. "Filter 1 Cutoff"
    std::uint8_t valueKind = 0;           ///< NoteDnaValueKind
    std::uint8_t section = 0;             ///< NoteDnaSection
    std::uint8_t lockClass = 0;           ///< NoteDnaLockClass
    std::uint8_t availability = 0;        ///< NoteDnaAvailability
    std::uint8_t allowsRelative = 0;      ///< a relative lock (mode 0) is permitted
    std::uint8_t allowsAbsolute = 1;      ///< an absolute lock (mode 1) is permitted
    juce::NormalisableRange<float> range; ///< the target's own range
    std::uint8_t isDiscrete = 0;          ///< the target takes a choice index
    std::int32_t discreteMin = 0;         ///< smallest choice index
    std::int32_t discreteMax = 0;         ///< largest choice index

    /** Whether a lock of mode (0 relative, 1 absolute) is permitted; discrete rows take only absolute locks. */
    bool allowsMode (std::uint8_t mode) const noexcept;

    /** True on a discrete row whose minimum <= index <= maximum. */
    bool isDiscreteIndexInRange (int index) const noexcept;
};

/** The range a lock, and a route's text, reads a parameter in: an int parameter by whole numbers; a
    linear range without its step unless its row keeps its steps; a skewed range as it is, its skew
    from a centre worked out in double precision. */
juce::NormalisableRange<float> targetRangeOf (const OMBRIX::Parameters::ParameterSpec& spec);

/** The row of id; ids of 296 or more read row 0. */
const NoteDnaTargetInfo& getNoteDnaTarget (int id) noexcept;

/** The row whose parameter id is exactly the text (rows in order, first match), or null. */
const NoteDnaTargetInfo* findNoteDnaTargetByParameterId (const juce::String& parameterId) noexcept;
} // namespace OMBRIX::NoteDNA
