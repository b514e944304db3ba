/*
 * Checks a state's Note DNA and leaves an empty runtime table, whether it succeeds or fails;
 * success means there were no locks to compile.
 */
#include "engine/notedna/NoteDnaCompiler.h"

namespace
{
bool reject (NoteDnaCompileReport* report, const juce::String& message)
{
    if (report != nullptr)
    {
        report->ok = false;
        report->errors.add (message);
    }

    return false;
}
} // namespace

bool compileNoteDna (const juce::ValueTree& root, NoteDnaRuntimeTable& table, NoteDnaCompileReport* report)
{
    // Reset before any check, so a failure never leaves the caller's earlier table contents in
    // place.
    table = {};

    if (report != nullptr)
        *report = {};

    if (! root.isValid())
        return reject (report, "Note DNA compile: SOUND root is invalid.");

    const auto noteDna = root.getChildWithName ("NoteDNA");

    if (! noteDna.isValid())
        return true;

    // A missing version reads as -1 and is rejected like any other unsupported number.
    const auto version = (int) noteDna.getProperty ("version", -1);

    if (version != 1)
        return reject (report, "Note DNA compile: unsupported schema version " + juce::String (version) + ".");

    if (noteDna.getNumChildren() > 0)
        return reject (report, "Note DNA compile: Note DNA locks cannot be compiled by this version.");

    return true;
}
