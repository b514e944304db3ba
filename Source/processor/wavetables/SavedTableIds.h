/*
    Finding the table a saved sound names by its stable id, on this machine
    or another. The id is tried as it is first. A user table's id holds the
    full path of its file, which names another folder on another machine or
    account, so it is also tried as the file at the same place below this
    user library ("User Library/Wavetables/Mine.wav" wherever the library
    now is); ids saved with absolute paths keep working that way. A user
    table moved elsewhere (another subfolder, a renamed folder) is found
    last by its file name together with the content hash saved beside the
    id; a file with the same name and other content is not taken.

    Message thread, like the catalogue's other lookups.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Processor
{
class WavetableCatalogue;
}

namespace OMBRIX::Catalogue
{
/** The slot whose table the saved id names (loaded or not), 0 when none does. contentHash is the one saved
    beside the id (tableContentHash); empty for sounds saved without one, which are then found by path only. */
int findSlotForSavedTableId (const OMBRIX::Processor::WavetableCatalogue& catalogue, const juce::String& stableId, const juce::File& userLibrary,
                             const juce::String& contentHash = {});

/** The SHA-256 of a user table's file, saved beside its id: the one worked out where the table was decoded,
    else read now; empty for other kinds or a file not there. */
juce::String tableContentHash (const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

/** What a selection shows while the table its saved id names is missing: the file's name for a file-backed
    table, else the id itself. */
juce::String missingTableName (const juce::String& stableId);
} // namespace OMBRIX::Catalogue
