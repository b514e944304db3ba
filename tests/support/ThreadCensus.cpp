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
    while (runningThreadNames().size() > count)
    {
        if (juce::Time::getMillisecondCounter() > deadline)
            return false;
        juce::Thread::sleep (10);
    }
    return true;
}
} // namespace OMBRIX::Testing
