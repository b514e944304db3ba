/*
    Finding the table a saved sound names by its stable id, on this machine
    or another. The id is tried as it is first. A user table's id holds the
    full path of its file, which names another folder on another machine or
    account, so it is also tried as the file at the same place below this
    user library ("User Library/Wavetables/Mine.wav" wherever the library
    now is); ids saved with absolute paths keep working that way.

    Message thread, like the catalogue's other lookups.
*/
#pragma once

#include <juce_core/juce_core.h>

class WavetableCatalogue;

namespace OMBRIX::Catalogue
{
/** The slot whose table the saved id names (loaded or not), 0 when none does. */
int findSlotForSavedTableId (const WavetableCatalogue& catalogue, const juce::String& stableId, const juce::File& userLibrary);

/** What a selection shows while the table its saved id names is missing: the file's name for a file-backed
    table, else the id itself. */
juce::String missingTableName (const juce::String& stableId);
} // namespace OMBRIX::Catalogue
