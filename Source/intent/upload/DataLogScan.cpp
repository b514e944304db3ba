/*
 * Reads session files for upload and moves them aside on request. parseDataLogEvents takes the
 * lines that readLines gives and marks which events may be sent, while the freshness test looks
 * only at the file's time.
 */
#include "intent/upload/DataLogScan.h"

#include "intent/datalog/IntentDataFolder.h"
#include "platform/FileTimes.h"
#include "platform/UntrustedDocuments.h"

namespace ombrix::intent
{
namespace
{
// Inclusive limit: an age of 749 ms is still too fresh, 750 ms is not.
constexpr juce::uint64 kFreshForMs = 749;

bool isUploadableType (const juce::String& type)
{
    static const juce::StringArray types { "generate", "preview", "accept", "refinement_delta", "save_dialog", "save_outcome" };
    return types.contains (type);
}
} // namespace

juce::StringArray readLines (const juce::File& file)
{
    auto text = file.existsAsFile() ? file.loadFileAsString() : juce::String();
    // Cuts after the last line end: "a\nb" becomes "a\n", and a text with no line end becomes
    // empty, as -1 + 1 is 0.
    if (text.isNotEmpty() && ! text.endsWithChar ('\n') && ! text.endsWithChar ('\r'))
        text = text.substring (0, juce::jmax (text.lastIndexOfChar ('\n'), text.lastIndexOfChar ('\r')) + 1);

    juce::StringArray lines;
    lines.addLines (text);
    return lines;
}

std::vector<DataLogEvent> parseDataLogEvents (const juce::StringArray& lines, int lowerBound)
{
    std::vector<DataLogEvent> events;
    juce::int64 offset = 0;

    for (const auto& raw : lines)
    {
        auto line = raw.trim();
        if (line.isEmpty())
            continue;

        juce::var parsed;
        if (OMBRIX::Platform::parseUntrustedJson (line, parsed).failed() || ! parsed.isObject())
            continue;

        DataLogEvent event;
        event.seq = static_cast<int> (parsed["seq"]);
        // The extra byte stands for a line end. Lines of 10 and 20 bytes end at offsets 11 and 32;
        // skipped lines and trimmed space add nothing, so this is not a raw file position.
        event.byteCount = static_cast<juce::int64> (line.getNumBytesAsUTF8()) + 1;
        offset += event.byteCount;
        event.endOffset = offset;
        event.uploadable = event.seq > lowerBound && isUploadableType (parsed["event"].toString());
        event.line = std::move (line);
        events.push_back (std::move (event));
    }

    return events;
}

juce::int64 modificationTimeMs (const juce::File& file)
{
    return OMBRIX::Platform::modificationTimeNanos (file) / 1000000;
}

bool isFileTooFresh (const juce::File& file)
{
    const auto written = modificationTimeMs (file);
    // An unreadable time does not hold the file back.
    if (written <= 0)
        return false;
    const auto age = static_cast<juce::uint64> (juce::Time::currentTimeMillis() - written);
    return age <= kFreshForMs;
}

bool archiveDataLogFiles (const juce::File& folder)
{
    const auto files = findDataLogFiles (folder);
    if (files.isEmpty())
        return false;

    const auto stamp = juce::Time::getCurrentTime().formatted ("%Y%m%d_%H%M%S");
    auto archive = folder.getChildFile ("disabled_archive_" + stamp);
    // A second archive within the same second gets the suffix "_2", so archives are never mixed.
    for (int n = 2; archive.exists(); ++n)
        archive = folder.getChildFile ("disabled_archive_" + stamp + "_" + juce::String (n));

    if (! makePrivateFolder (archive))
        return false;

    bool moved = false;
    // A file that fails to move stays where it was, and the others are still tried.
    for (const auto& file : files)
        if (file.existsAsFile() && file.moveFileTo (archive.getChildFile (file.getFileName())))
            moved = true;
    return moved;
}
} // namespace ombrix::intent
