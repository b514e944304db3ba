/*
 * Builds an argument list for a file's parent folder or for a folder itself, then starts it as a
 * child process. An empty list means the path failed its check, and startOpener turns that into
 * false. Reveals and folder opens share the one kept child.
 */
#include "platform/FolderReveal.h"

#include <memory>

namespace OMBRIX::Platform
{
juce::StringArray folderRevealCommand (const juce::File& file, const juce::String& opener)
{
    if (file.getFullPathName().isEmpty() || ! file.existsAsFile())
        return {};
    return { opener, file.getParentDirectory().getFullPathName() };
}

namespace
{
bool startOpener (const juce::StringArray& command)
{
    if (command.isEmpty())
        return false;

    // The last opener is kept so that the next reveal reaps it (isRunning waits for a finished child).
    static std::unique_ptr<juce::ChildProcess> last;
    if (last != nullptr)
        last->isRunning();
    auto child = std::make_unique<juce::ChildProcess>();
    // Flags of 0 capture neither stdout nor stderr, since nothing here reads them.
    if (! child->start (command, 0))
        return false;
    // Replaced only after a successful start, so a failed one leaves the earlier child to be
    // reaped later.
    last = std::move (child);
    return true;
}
} // namespace

bool revealFileInFolder (const juce::File& file, const juce::String& opener)
{
    return startOpener (folderRevealCommand (file, opener));
}

juce::StringArray folderOpenCommand (const juce::File& folder, const juce::String& opener)
{
    if (folder.getFullPathName().isEmpty() || ! folder.isDirectory())
        return {};
    return { opener, folder.getFullPathName() };
}

bool openFolder (const juce::File& folder, const juce::String& opener)
{
    return startOpener (folderOpenCommand (folder, opener));
}
} // namespace OMBRIX::Platform
