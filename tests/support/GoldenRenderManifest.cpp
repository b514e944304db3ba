/*
 * Reads, checks and rewrites the text manifest that pairs every golden file with a hash and a
 * reason. recordRegeneratedGolden is the writing path: under an inter-process lock it reads the
 * old list, hashes the golden, adds or replaces that one entry and hands the list to
 * writeManifest. That helper writes a temporary file, reads it back through readGoldenManifest and
 * only then moves it over the manifest. Failures come back as false with a message in the error
 * argument.
 */
#include "support/GoldenRenderManifest.h"

#include "support/GoldenRender.h"

#include <juce_cryptography/juce_cryptography.h>

#include <algorithm>

namespace OMBRIX::Testing
{
namespace
{
constexpr int kHashLength = 64;

// Upper-case digits are refused; goldenFileHash lowers its result, so that stored and fresh hashes
// compare equal as plain text.
bool isHash (const juce::String& text)
{
    return text.length() == kHashLength && text.containsOnly ("0123456789abcdef");
}

juce::String manifestText (const std::vector<GoldenManifestEntry>& entries)
{
    // This is the one comment line a rewrite contains: readGoldenManifest skips '#' lines, so
    // others are not carried over.
    juce::String text ("# Golden renders: file, SHA-256 of its bytes, why it last changed (see the README).\n");

    for (const auto& entry : entries)
        text << entry.fileName << ' ' << entry.hash << ' ' << entry.reason << '\n';

    return text;
}

bool writeManifest (const juce::File& manifest, std::vector<GoldenManifestEntry> entries, juce::String& error)
{
    std::sort (entries.begin(), entries.end(), [] (const auto& a, const auto& b)
               { return a.fileName < b.fileName; });
    juce::TemporaryFile temporary (manifest);

    if (! temporary.getFile().replaceWithText (manifestText (entries), false, false, "\n"))
    {
        error = "cannot write " + temporary.getFile().getFullPathName();
        return false;
    }

    std::vector<GoldenManifestEntry> check;

    // The count catches what parsing alone would not, such as a file name starting with '#', which
    // would read back as a comment.
    if (! readGoldenManifest (temporary.getFile(), check, error) || check.size() != entries.size())
    {
        error = "the written manifest does not read back: " + error;
        return false;
    }

    if (! temporary.overwriteTargetFileWithTemporary())
    {
        error = "cannot move the manifest into " + manifest.getFullPathName();
        return false;
    }

    return true;
}
} // namespace

juce::File goldenManifestFile()
{
    return goldenRenderFolder().getSiblingFile ("MANIFEST");
}

juce::String goldenFileHash (const juce::File& file)
{
    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes))
        return {};

    return juce::SHA256 (bytes).toHexString().toLowerCase();
}

bool isExplainedGoldenReason (const juce::String& reason)
{
    // The test is on the prefix alone, so editing the rest of the placeholder does not turn it
    // into an explanation.
    return reason.trim().isNotEmpty() && ! reason.startsWith ("UNEXPLAINED");
}

bool readGoldenManifest (const juce::File& manifest, std::vector<GoldenManifestEntry>& entries, juce::String& error)
{
    entries.clear();

    if (! manifest.existsAsFile())
    {
        error = "no golden manifest " + manifest.getFullPathName();
        return false;
    }

    juce::StringArray lines;
    lines.addLines (manifest.loadFileAsString());

    for (int index = 0; index < lines.size(); ++index)
    {
        const auto line = lines[index].trim();

        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        GoldenManifestEntry entry;
        // The first two spaces split the line, so a reason may contain spaces but a file name may
        // not: "my pad.wav" would give "pad.wav" as the hash and be refused. A line without a
        // reason is accepted here with an empty one, which isExplainedGoldenReason rejects.
        entry.fileName = line.upToFirstOccurrenceOf (" ", false, false);
        const auto rest = line.fromFirstOccurrenceOf (" ", false, false).trimStart();
        entry.hash = rest.upToFirstOccurrenceOf (" ", false, false);
        entry.reason = rest.fromFirstOccurrenceOf (" ", false, false).trim();
        const auto where = manifest.getFileName() + " line " + juce::String (index + 1) + ": ";

        if (entry.fileName.isEmpty() || ! isHash (entry.hash))
        {
            error = where + "not \"<file> <sha256> <reason>\"";
            return false;
        }

        const auto listed = std::any_of (entries.begin(), entries.end(),
                                         [&entry] (const auto& e)
                                         { return e.fileName == entry.fileName; });

        if (listed)
        {
            error = where + entry.fileName + " is listed twice";
            return false;
        }

        entries.push_back (entry);
    }

    return true;
}

bool recordRegeneratedGolden (const juce::File& manifest, const juce::File& golden, juce::String& error)
{
    // ctest runs each golden case in a process of its own, so regenerating cases may meet here at once.
    juce::InterProcessLock lock ("ombrix_golden_manifest");
    // Held until the function returns, across read, change and write: two processes starting from
    // the same list would otherwise each drop the other's entry.
    const juce::InterProcessLock::ScopedLockType hold (lock);

    if (! hold.isLocked())
    {
        error = "cannot take the golden manifest's lock";
        return false;
    }

    std::vector<GoldenManifestEntry> entries;

    // A missing manifest starts an empty list, but a malformed one stops here and is left as it
    // is.
    if (manifest.existsAsFile() && ! readGoldenManifest (manifest, entries, error))
        return false;

    const auto hash = goldenFileHash (golden);

    if (hash.isEmpty())
    {
        error = "cannot read " + golden.getFullPathName();
        return false;
    }

    // An entry whose hash still matches returns before any write, which keeps its hand-written
    // reason.
    auto entry = std::find_if (entries.begin(), entries.end(),
                               [&golden] (const auto& e)
                               { return e.fileName == golden.getFileName(); });

    if (entry == entries.end())
        entries.push_back ({ golden.getFileName(), hash, kUnexplainedGoldenReason });
    else if (entry->hash == hash)
        return true;
    else
        *entry = { golden.getFileName(), hash, kUnexplainedGoldenReason };

    return writeManifest (manifest, std::move (entries), error);
}
} // namespace OMBRIX::Testing
