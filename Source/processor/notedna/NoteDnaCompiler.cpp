/*
 * Turns the "NoteDNA" child of a state tree into per-note lock records and stops at the first
 * error. compileNoteDna checks the schema version and each Note node, compileLock checks one lock
 * and appends it to the note's record, and reject puts the message in the optional report. Once a
 * note's locks are all in, the record is hashed, so the hash stands for its final content.
 */
#include "processor/notedna/NoteDnaCompiler.h"

#include "engine/notedna/NoteDnaLockModel.h"
#include "engine/notedna/NoteDnaTreeKeys.h"

#include <bitset>
#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX::NoteDNA;

namespace
{
using namespace OMBRIX::NoteDnaTreeKeys;

// Always returns false, so a caller can report and leave in one statement. Without a report the
// message is dropped and only the result tells of the failure.
bool reject (NoteDnaCompileReport* report, const juce::String& message)
{
    if (report != nullptr)
    {
        report->ok = false;
        report->errors.add ("Note DNA compile: " + message);
    }

    return false;
}

juce::String quoted (const juce::String& target)
{
    return "'" + target + "'";
}

/** Compiles one "Lock" child into the note's record; false with the report's text on a rejection. */
bool compileLock (const juce::ValueTree& lock, int note, juce::StringArray& seenTargets, NoteDnaNoteLocks& record,
                  NoteDnaCompileReport* report)
{
    if (lock.getType() != lockType)
        return reject (report, "unexpected child under Note.");

    const auto target = lock.getProperty (targetKey).toString();

    if (target.isEmpty())
        return reject (report, "lock has empty target ID.");

    // Compares the target texts before the catalogue lookup, so a repeated target is rejected even
    // when the catalogue does not know it.
    if (seenTargets.contains (target))
        return reject (report, "duplicate target " + quoted (target) + " on MIDI " + juce::String (note) + ".");

    seenTargets.add (target);

    std::uint8_t mode = 0;

    if (! parseNoteDnaLockMode (lock.getProperty (modeKey).toString(), mode))
        return reject (report, "invalid lock mode for target " + quoted (target) + ".");

    if (! lock.hasProperty (valueKey))
        return reject (report, "lock is missing value for target " + quoted (target) + ".");

    // Narrowed to float before the checks, so the number tested is the very one that gets stored.
    const auto value = (float) (double) lock.getProperty (valueKey);

    if (! isValidNoteDnaLockValue (mode, value))
        return reject (report, "invalid value for target " + quoted (target) + ".");

    const auto* row = findNoteDnaTargetByParameterId (target);

    // An unknown target has still had to pass the mode and value checks above. It takes no place
    // in the record.
    if (row == nullptr)
    {
        if (report != nullptr)
            ++report->unknownTargets;

        return true;
    }

    NoteDnaLock compiled;
    compiled.targetId = row->id;
    compiled.mode = mode;

    if (row->isDiscrete != 0)
    {
        // A discrete target takes only mode 1, the absolute one: a choice index cannot be an
        // offset.
        if (mode != 1 || row->allowsAbsolute == 0)
            return reject (report, "mode is not allowed for target " + quoted (target) + ".");

        // The index is optional. Without it, the choice is worked out from the normalised value.
        if (lock.hasProperty (nativeIndexKey))
        {
            int index = 0;

            if (! readStrictInt (lock.getProperty (nativeIndexKey), index) || ! row->isDiscreteIndexInRange (index))
                return reject (report, "invalid nativeIndex for target " + quoted (target) + ".");

            // Index and value describe the same choice, so they must agree to within 0.0001; a
            // lock that contradicts itself is rejected rather than one side being preferred.
            if (std::abs (noteDnaDiscreteToNormalised (*row, index) - value) > 0.0001f)
                return reject (report, "nativeIndex/value mismatch for target " + quoted (target) + ".");

            compiled.setIndex (index);
        }
        else
        {
            compiled.setIndex (noteDnaDiscreteIndexFromNormalised (*row, value));
        }
    }
    else
    {
        if (! row->allowsMode (mode))
            return reject (report, "mode is not allowed for target " + quoted (target) + ".");

        compiled.setFloat (value);
    }

    if (record.count >= NoteDnaNoteLocks::kMaxLocks)
        return reject (report, "runtime capacity exceeded.");

    // The earlier duplicate test compares texts, this one catalogue ids, so two texts that led to
    // the same row would be caught too.
    if (record.slotOfTarget[row->id] != NoteDnaNoteLocks::kNoSlot)
        return reject (report, "duplicate runtime target " + quoted (target) + ".");

    record.locks[record.count] = compiled;
    // Stores the lock's index before count is raised: the third lock gets slot 2 and leaves count
    // at 3.
    record.slotOfTarget[row->id] = record.count;
    ++record.count;

    if (report != nullptr)
        ++report->locksCompiled;

    return true;
}
} // namespace

// After a false result the table may still hold the notes compiled before the error, so callers
// should use it only when this returns true.
bool compileNoteDna (const juce::ValueTree& root, NoteDnaRuntimeTable& table, NoteDnaCompileReport* report)
{
    // Cleared first, so a reused table keeps nothing from an earlier compile, even when the root
    // is rejected.
    table = {};

    if (report != nullptr)
        *report = {};

    if (! root.isValid())
        return reject (report, "SOUND root is invalid.");

    const auto noteDna = root.getChildWithName (noteDnaType);

    if (! noteDna.isValid())
        return true;

    // A missing version reads as -1 and is rejected like any other unsupported one.
    const auto version = (int) noteDna.getProperty (versionKey, -1);

    if (version != 1)
        return reject (report, "unsupported schema version " + juce::String (version) + ".");

    std::bitset<NoteDnaRuntimeTable::kNumNotes> seenNotes;

    for (const auto& noteTree : noteDna)
    {
        if (noteTree.getType() != noteType)
            return reject (report, "unexpected child under NoteDNA.");

        if (! noteTree.hasProperty (midiKey))
            return reject (report, "Note is missing midi property.");

        const auto note = (int) noteTree.getProperty (midiKey);

        if (note < 0 || note >= NoteDnaRuntimeTable::kNumNotes)
            return reject (report, "MIDI note out of range: " + juce::String (note) + ".");

        // Without this, a second node for the same note would add its locks to the first one's
        // record.
        if (seenNotes[(size_t) note])
            return reject (report, "duplicate Note node for MIDI " + juce::String (note) + ".");

        seenNotes.set ((size_t) note);

        // A Note must have at least one child. One whose locks all name unknown targets passes and
        // leaves an empty record.
        if (noteTree.getNumChildren() == 0)
            return reject (report, "sparse Note node for MIDI " + juce::String (note) + " contains no locks.");

        // Counts every child, including locks whose targets turn out to be unknown.
        if (noteTree.getNumChildren() > NoteDnaNoteLocks::kMaxLocks)
            return reject (report, "MIDI " + juce::String (note) + " exceeds the 16-lock capacity.");

        auto& record = table.notes[(size_t) note];
        juce::StringArray seenTargets;

        for (const auto& lock : noteTree)
            if (! compileLock (lock, note, seenTargets, record, report))
                return false;

        // Must follow the loop: a hash taken earlier would miss the later locks.
        record.contentHash = computeNoteDnaContentHash (record);

        if (report != nullptr)
            ++report->notesCompiled;
    }

    return true;
}
} // namespace OMBRIX::Processor

// The engine's runtime table declares it; the compiler, which fills the table, defines it.
std::uint32_t OMBRIX::NoteDNA::computeNoteDnaContentHash (const NoteDnaNoteLocks& note) noexcept
{
    // The starting value and multiplier of 32-bit FNV-1a, which XORs each byte in before
    // multiplying.
    std::uint32_t hash = 0x811C9DC5u;
    const auto add = [&hash] (std::uint8_t byte)
    {
        hash ^= byte;
        hash *= 0x01000193u;
    };

    add (note.count);

    for (int i = 0; i < note.count && i < NoteDnaNoteLocks::kMaxLocks; ++i)
    {
        const auto& lock = note.locks[(size_t) i];
        // Numbers go in low byte first by shifting, so the result does not depend on the machine's
        // byte order: id 300 adds 44, then 1.
        add ((std::uint8_t) (lock.targetId & 0xFF));
        add ((std::uint8_t) (lock.targetId >> 8));
        add (lock.mode);

        for (int b = 0; b < 4; ++b)
            add ((std::uint8_t) ((lock.value >> (8 * b)) & 0xFF));
    }

    return hash;
}
