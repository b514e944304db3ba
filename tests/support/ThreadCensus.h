/*
    Counts the threads of the test process (from /proc/self/task), with their
    names, so lifetime tests can tell that a processor left no thread behind.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Testing
{
/** The names of the threads running in this process now. */
juce::StringArray runningThreadNames();

/** Waits up to timeoutMs for the thread count to drop to at most the given number. */
bool waitForThreadCountAtMost (int count, int timeoutMs);

/** The threads running now whose names start with the prefix. */
int countThreadsNamed (const juce::String& prefix);

/** Waits up to timeoutMs for the threads named with the prefix to drop to at most the given number, and
    returns how many run then: a JUCE thread reads as stopped a moment before its system thread exits. */
int waitForThreadsNamedAtMost (const juce::String& prefix, int count, int timeoutMs);
} // namespace OMBRIX::Testing
