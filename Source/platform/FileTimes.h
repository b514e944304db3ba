/*
    File modification times at the file system's own precision. JUCE reads
    and sets them in whole seconds on Linux, which cannot order files
    touched within the same second, as a least-recently-used cache must.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** The file's last modification time in nanoseconds since 1970; 0 when it cannot be read. */
juce::int64 modificationTimeNanos (const juce::File& file);

/** Sets the file's modification time to now; false when the file cannot be touched. */
bool touchModificationTime (const juce::File& file);
} // namespace OMBRIX::Platform
