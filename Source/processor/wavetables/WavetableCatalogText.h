/*
    The catalogue's text rules: how manifest paths are normalised, which
    texts are scaffold placeholders, the category paths of Native Factory
    tables, a file's fingerprint and the order in which the catalogue is
    listed. Pure functions of their arguments, apart from the fingerprint,
    which reads the file's size and modification time.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Catalogue
{
/** The path with every '\' as '/', trimmed, without leading "./" and then without leading '/'. */
juce::String normaliseCatalogRelativePath (const juce::String& path);

/** True when the trimmed, lower-cased text contains "replace with", "wavetable name", "dummy" or "placeholder". */
bool isPlaceholderCatalogText (const juce::String& text);

/** "Factory", "Native Factory", then the parts of the folder of a normalised relative path (the whole
    path when it has no folder); "Uncategorised" when no part is left. */
juce::StringArray categoryPathFromRelativePath (const juce::String& relativePath);

/** A manifest's categories trimmed and without empty ones ("Uncategorised" when none is left), with
    "Factory", "Native Factory" put in front unless they already lead the list. */
juce::StringArray normaliseNativeFactoryCategoryPath (const juce::StringArray& categories);

/** filePath + "|bytes=" + size + "|mtime=" + modification time in ms + "|manifest=" + version; size and
    time are -1 when the path names no file, time 0 when its attributes cannot be read. Empty for an
    entry without a file path. */
juce::String getFileFingerprint (const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

/** The catalogue's listing order: kind, category path, slotted before slotless, slot, serial, then the
    texts; case-sensitive, by code point. */
bool catalogEntryLess (const OMBRIX::Wavetable::WavetableCatalogEntry& a, const OMBRIX::Wavetable::WavetableCatalogEntry& b);

} // namespace OMBRIX::Catalogue
