/*
 * Checks preset state trees, reads them from files and writes them to files. validatePresetState
 * runs cheap structural tests before the costly NOTE DNA compile and stops at the first failure.
 * loadPresetStateTree only reads and parses, so a caller that needs a valid state must pass the
 * tree to validatePresetState itself. writePresetStateFile uses both: it validates the tree in
 * memory, then what it reads back from the staged file, then what it reads back from the
 * destination.
 */
#include "processor/state/PresetFile.h"

#include "processor/notedna/NoteDnaCompiler.h"
#include "platform/BoundedFileRead.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/PresetInfo.h"

#include <cmath>
#include <memory>
#include <unordered_set>

using namespace OMBRIX::Processor;

using namespace OMBRIX::NoteDNA;

namespace ombrix
{
namespace
{
// A parameter value is a finite decimal number: "nan", "inf" and numbers
// too large for a double would put a parameter into a state no control can
// show or leave.
bool isFiniteNumberText (const juce::String& text)
{
    // The text is walked by hand because the conversion to double alone would accept text that
    // merely starts with a number. "-1.5e3" passes, while "12abc" stops at the 'a' and fails the
    // end test.
    const auto trimmed = text.trim();
    auto p = trimmed.getCharPointer();

    if (*p == '-' || *p == '+')
        ++p;

    // Digits before and after the point share one count, so "5." and ".5" pass while "." and a
    // lone sign fail.
    int digits = 0;
    while (juce::CharacterFunctions::isDigit (*p))
        ++p, ++digits;

    if (*p == '.')
    {
        ++p;
        while (juce::CharacterFunctions::isDigit (*p))
            ++p, ++digits;
    }

    if (digits == 0)
        return false;

    if (*p == 'e' || *p == 'E')
    {
        ++p;
        if (*p == '-' || *p == '+')
            ++p;
        // An exponent mark needs a digit after it, so "1e" and "1e+" are refused.
        if (! juce::CharacterFunctions::isDigit (*p))
            return false;
        while (juce::CharacterFunctions::isDigit (*p))
            ++p;
    }

    // Form and size are separate tests: "1e999" is well formed but does not fit a double.
    return p.isEmpty() && std::isfinite (trimmed.getDoubleValue());
}

bool isFiniteParameterValue (const juce::var& value)
{
    // A tree parsed from XML holds its values as strings, while a tree built in memory may hold
    // real numbers, so both forms are accepted. A void value, array or object reaches the last
    // line and is refused.
    if (value.isString())
        return isFiniteNumberText (value.toString());
    if (value.isDouble())
        return std::isfinite ((double) value);
    return value.isInt() || value.isInt64() || value.isBool();
}

PresetValidationResult fail (int code, const juce::String& message)
{
    return { code, message };
}
} // namespace

PresetValidationResult validatePresetState (const juce::ValueTree& tree)
{
    if (! tree.isValid())
        return fail (1, "Preset state is not a valid ValueTree.");

    if (tree.getType().toString() != kPresetStateType)
        return fail (2, "Preset state root is '" + tree.getType().toString() + "', expected 'PARAMS_V2'.");

    static const juce::Identifier paramType ("PARAM");
    static const juce::Identifier idKey ("id");
    static const juce::Identifier valueKey ("value");
    struct IdHash
    {
        size_t operator() (const juce::String& s) const noexcept { return (size_t) s.hash(); }
    };
    std::unordered_set<juce::String, IdHash> seenIds;
    seenIds.reserve ((size_t) tree.getNumChildren());

    for (const auto& child : tree)
    {
        // Another child type is no error at this stage; the id and value rules hold for PARAM
        // children alone.
        if (child.getType() != paramType)
            continue;

        const auto id = child.getProperty (idKey).toString();

        if (id.isEmpty())
            return fail (3, "Preset contains a PARAM without an id.");

        // insert reports false for an id that is already in the set, so the second PARAM of a pair
        // is the one that fails.
        if (! seenIds.insert (id).second)
            return fail (3, "Preset contains duplicate PARAM id '" + id + "'.");

        // A PARAM without a value passes; one that has a value must hold a finite number.
        if (child.hasProperty (valueKey) && ! isFiniteParameterValue (child.getProperty (valueKey)))
            return fail (3, "Preset contains PARAM '" + id + "' whose value is not a number.");
    }

    // The table is large; it lives on the heap so the scan thread's stack stays small.
    auto table = std::make_unique<NoteDnaRuntimeTable>();
    NoteDnaCompileReport report;

    if (! compileNoteDna (tree, *table, &report))
    {
        // The fallback sentence keeps a failing verdict from carrying an empty message when the
        // report lists no errors.
        const auto message = report.errors.joinIntoString (" ").trim();
        return fail (4, message.isNotEmpty() ? message : juce::String ("NOTE DNA semantic validation failed."));
    }

    return {};
}

juce::ValueTree loadPresetStateTree (const juce::File& file)
{
    return loadPresetStateTree (file, nullptr);
}

juce::ValueTree loadPresetStateTree (const juce::File& file, juce::String* refusal)
{
    const auto refused = [refusal] (const juce::String& why)
    {
        // Written on a refusal only, so the caller tells success by the tree and not by this
        // string.
        if (refusal != nullptr)
            *refusal = why;
        return juce::ValueTree();
    };

    if (file == juce::File() || ! file.exists())
        return refused ("the file does not exist.");

    if (! OMBRIX::Platform::isRegularFile (file))
        return refused ("it is not a regular file.");

    juce::String text;

    // The reader enforces the limit; the size is asked for after a failure merely to choose the
    // wording. 8388608 / 1048576 gives the "8 MB" in the text.
    if (OMBRIX::Platform::readTextFileWithinLimit (file, kMaxPresetFileBytes, text).failed())
        return refused (file.getSize() > kMaxPresetFileBytes
                            ? "it is larger than " + juce::String (kMaxPresetFileBytes / (1024 * 1024)) + " MB."
                            : juce::String ("the file could not be read."));

    juce::String why;

    // A well-formed document with another root still yields a tree here; it is validatePresetState
    // that turns it down with code 2.
    if (const auto xml = OMBRIX::Platform::parseUntrustedXml (text, &why))
        return juce::ValueTree::fromXml (*xml);

    return refused (why);
}

bool writePresetStateFile (const juce::File& destination, const juce::ValueTree& tree, juce::String* error)
{
    return writePresetStateFile (destination, tree, error, nullptr);
}

bool writePresetStateFile (const juce::File& destination, const juce::ValueTree& tree, juce::String* error,
                           const OMBRIX::Platform::StagedWriteFaults* faults)
{
    using OMBRIX::Platform::StagedWriteStep;

    const auto failWith = [error] (const juce::String& message)
    {
        if (error != nullptr)
            *error = message;
        return false;
    };

    if (error != nullptr)
        error->clear();

    if (destination == juce::File())
        return failWith ("Preset destination path is empty.");

    // Validating first means that a bad tree never reaches the disk.
    if (const auto verdict = validatePresetState (tree); ! verdict.isValid())
        return failWith ("Preset state failed pre-save validation: " + verdict.message);

    const auto xml = tree.createXml();

    if (xml == nullptr)
        return failWith ("Preset state could not be serialized to XML.");

    const auto text = xml->toString();
    // The byte count leaves out the terminating null, so the file ends with the last byte of the
    // XML.
    const juce::MemoryBlock bytes (text.toRawUTF8(), text.getNumBytesAsUTF8());

    // Runs on the staged file before it replaces the destination. It goes through the same reader
    // as a later load, so a preset too large or too deeply nested to be loaded again fails here,
    // while the old file still stands.
    const auto checkStaged = [] (const juce::File& staged)
    {
        const auto readBack = loadPresetStateTree (staged);

        if (! readBack.isValid())
            return juce::Result::fail ("Staged preset did not parse after serialization.");

        if (const auto verdict = validatePresetState (readBack); ! verdict.isValid())
            return juce::Result::fail ("Staged preset failed disk round-trip validation: " + verdict.message);

        return juce::Result::ok();
    };

    const auto outcome = OMBRIX::Platform::writeFileStaged (destination, bytes, checkStaged, faults);

    switch (outcome.failedStep)
    {
        case StagedWriteStep::none: break;
        case StagedWriteStep::createFolder: return failWith ("Could not create preset directory: " + outcome.message);
        case StagedWriteStep::writeStaged: return failWith ("Could not write staged preset state.");
        case StagedWriteStep::verifyStaged: return failWith (outcome.message);
        case StagedWriteStep::replaceTarget: return failWith ("Could not atomically replace the preset state file.");
    }

    // The destination has already been replaced at this point, so a false from here on does not
    // mean that the previous file is still there.
    const auto committed = loadPresetStateTree (destination);

    if (! committed.isValid())
        return failWith ("Committed preset could not be parsed from disk.");

    if (const auto verdict = validatePresetState (committed); ! verdict.isValid())
        return failWith ("Committed preset failed validation: " + verdict.message);

    return true;
}

int sweepStalePresetTemporaries (const juce::File& folder)
{
    // Covers both the preset files and their side-cars, whose names end
    // ".obxpreset.meta.json".
    return OMBRIX::Platform::sweepStaleStagedFiles (folder, kPresetFileExtension)
           + OMBRIX::Platform::sweepStaleStagedFiles (folder, kPresetMetadataExtension);
}
} // namespace ombrix
