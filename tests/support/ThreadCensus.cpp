/*
 * Reads the names of this process's threads from the Linux /proc filesystem and waits, by polling,
 * for their number to fall. Each count is a new snapshot.
 */
#include "support/ThreadCensus.h"

namespace OMBRIX::Testing
{
juce::StringArray runningThreadNames()
{
    juce::StringArray names;
    for (const auto& entry : juce::RangedDirectoryIterator (juce::File ("/proc/self/task"), false, "*",
                                                            juce::File::findDirectories))
        names.add (entry.getFile().getChildFile ("comm").loadFileAsString().trim());
    return names;
}

bool waitForThreadCountAtMost (int count, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    // The count is read before the deadline is checked, so a timeout of 0 still succeeds when it
    // is already low enough.
    while (runningThreadNames().size() > count)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}

// Linux keeps at most 15 characters of a thread name, so a longer prefix matches nothing.
int countThreadsNamed (const juce::String& prefix)
{
    int count = 0;
    for (const auto& name : runningThreadNames())
        count += name.startsWith (prefix) ? 1 : 0;
    return count;
}

int waitForThreadsNamedAtMost (const juce::String& prefix, int count, int timeoutMs)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;
    while (countThreadsNamed (prefix) > count && juce::Time::getMillisecondCounter() <= deadline)
        juce::Thread::sleep (5);
    return countThreadsNamed (prefix);
}
} // namespace OMBRIX::Testing
