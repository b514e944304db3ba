/*
    Reading files that come from outside (presets from packs and downloads,
    their side-cars, installation records): only regular files are read, so
    a pipe or a device under a preset's name can neither block a scan nor
    feed it without end, and only up to a size the caller names, so a huge
    file cannot exhaust memory.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
/** True when the path names a regular file, symbolic links followed (not a folder, device, pipe or socket). */
bool isRegularFile (const juce::File& file);

/** True when the path names a regular file of at most maxBytes bytes. */
bool isRegularFileWithin (const juce::File& file, juce::int64 maxBytes);

/** Reads a regular file of at most maxBytes bytes as text (UTF-8, or UTF-16 with a byte-order mark; a UTF-8
    byte-order mark is dropped). Fails with a sentence naming the file when it is missing, not a regular
    file, larger than the limit or unreadable; the text is then empty. */
juce::Result readTextFileWithinLimit (const juce::File& file, juce::int64 maxBytes, juce::String& text);
} // namespace OMBRIX::Platform
