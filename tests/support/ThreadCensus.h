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
} // namespace OMBRIX::Testing
