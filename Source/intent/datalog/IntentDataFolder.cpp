/*
 * Prepares the private log folder, keeps its session files within the size limit, and supplies the
 * prompt salt and random ids. Before it writes, the logger calls makePrivateFolder and then
 * makeRoomForDataLog, which deletes in the name order that findDataLogFiles returns.
 */
#include "intent/datalog/IntentDataFolder.h"

#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"

#include <sys/stat.h>

namespace ombrix::intent
{
juce::File getIntentDataFolder()
{
    return OMBRIX::Platform::getPrivateUserFolder (OMBRIX::Platform::UserFolderKind::commonApplicationData,
                                                   "OMBRIX/IntentDatasets");
}

bool makePrivateFolder (const juce::File& folder)
{
    if (folder == juce::File() || OMBRIX::Platform::makeFolder (folder.getParentDirectory()).failed())
        return false;
    ::mkdir (folder.getFullPathName().toRawUTF8(), 0700);
    // mkdir also fails when the folder already exists, so its result is ignored and the folder
    // itself is tested.
    return folder.isDirectory();
}

bool compareByFileName (const juce::File& a, const juce::File& b)
{
    return a.getFileName().compare (b.getFileName()) < 0;
}

juce::Array<juce::File> findDataLogFiles (const juce::File& folder)
{
    auto files = folder.findChildFiles (juce::File::findFiles, false, kDataLogFilePattern, juce::File::FollowSymlinks::no);
    std::sort (files.begin(), files.end(), compareByFileName);
    return files;
}

void makeRoomForDataLog (const juce::File& folder, const juce::File& keep, juce::int64 incomingBytes)
{
    const auto files = findDataLogFiles (folder);
    // Counts the new line in advance. With 250 MiB on disk and 10 MiB incoming the total is 260
    // MiB; dropping an 8 MiB file gives 252, and the loop stops.
    auto total = incomingBytes;

    for (const auto& file : files)
        total += file.getSize();

    for (const auto& file : files)
    {
        if (total <= kMaxDataLogFolderBytes)
            return;

        // Its size still counts towards the total.
        if (file == keep)
            continue;

        // Read before the deletion, as it is gone afterwards. A file that cannot be deleted stays
        // in the total.
        const auto size = file.getSize();
        if (file.deleteFile())
            total -= size;
    }
}

juce::String loadOrCreatePromptSalt (const juce::File& folder)
{
    const auto file = folder.getChildFile ("prompt_salt.txt");
    const auto existing = file.existsAsFile() ? file.loadFileAsString().trim() : juce::String();

    if (existing.isNotEmpty())
        return existing;

    const auto salt = newHexId() + newHexId();
    const auto text = salt + "\n";
    const auto written = OMBRIX::Platform::writeFileStaged (file, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));

    if (! written.succeeded())
        return {};

    ::chmod (file.getFullPathName().toRawUTF8(), 0600);
    return salt;
}

juce::String newHexId()
{
    return juce::Uuid().toString();
}
} // namespace ombrix::intent
