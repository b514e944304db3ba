#include "processor/wavetables/SavedTableIds.h"

#include "processor/wavetables/WavetableCatalogue.h"

namespace OMBRIX::Catalogue
{
namespace
{
const juce::String kUserPrefix = "user:wavetable:";
const juce::String kLibraryFolderName = "User Library/";
} // namespace

int findSlotForSavedTableId (const WavetableCatalogue& catalogue, const juce::String& stableId, const juce::File& userLibrary)
{
    if (const auto slot = catalogue.findSlotForStableId (stableId); slot > 0)
        return slot;

    if (! stableId.startsWith (kUserPrefix) || userLibrary == juce::File())
        return 0;

    // The part of the saved path below its user library, found again below this one.
    const auto savedPath = stableId.substring (kUserPrefix.length()).replaceCharacter ('\\', '/');
    const auto below = savedPath.fromLastOccurrenceOf (kLibraryFolderName, false, false);

    if (below.isEmpty() || below == savedPath || below.contains ("../"))
        return 0;

    return catalogue.findSlotForStableId (kUserPrefix + userLibrary.getChildFile (below).getFullPathName());
}

juce::String missingTableName (const juce::String& stableId)
{
    if (stableId.startsWith (kUserPrefix))
        return stableId.substring (kUserPrefix.length()).replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false);

    return stableId;
}
} // namespace OMBRIX::Catalogue
