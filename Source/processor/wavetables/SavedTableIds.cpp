/*
 * Turns the table id stored in a sound back into a slot number through three lookups, from the
 * strictest to the loosest: the exact id, the same place below the current library, then file name
 * plus content hash. Each lookup returns 0 when it finds nothing, which passes control to the next
 * one. The hash and name helpers are shared by the last lookup and by outside callers, so a saved
 * hash and a compared one are worked out the same way.
 */
#include "processor/wavetables/SavedTableIds.h"

#include "engine/samples/SampleCache.h"
#include "processor/wavetables/WavetableCatalogue.h"

#include <juce_cryptography/juce_cryptography.h>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Catalogue
{
namespace
{
const juce::String kUserPrefix = "user:wavetable:";
const juce::String kLibraryFolderName = "User Library/";

/** The slot of the file at the saved path's place below this user library; 0 when there is none. */
int findSlotBelowUserLibrary (const WavetableCatalogue& catalogue, const juce::String& stableId, const juce::File& userLibrary)
{
    if (userLibrary == juce::File())
        return 0;

    // Backslashes become slashes first, so "C:\Music\User Library\Wavetables\Mine.wav" leaves
    // "Wavetables/Mine.wav" below the library.
    const auto savedPath = stableId.substring (kUserPrefix.length()).replaceCharacter ('\\', '/');
    const auto below = savedPath.fromLastOccurrenceOf (kLibraryFolderName, false, false);

    // fromLastOccurrenceOf returns the whole string when the folder name is absent, hence the
    // comparison with savedPath; "../" could lead out of the library.
    if (below.isEmpty() || below == savedPath || below.contains ("../"))
        return 0;

    return catalogue.findSlotForStableId (kUserPrefix + userLibrary.getChildFile (below).getFullPathName());
}

/** The slot of a usable user table with the saved file name and the same content; 0 when there is none. */
int findSlotByNameAndContent (const WavetableCatalogue& catalogue, const juce::String& stableId, const juce::String& contentHash)
{
    if (contentHash.isEmpty())
        return 0;

    const auto fileName = missingTableName (stableId);

    // The hash comes last in the condition because it may read a whole file; the first match in
    // catalogue order wins.
    for (const auto& entry : catalogue.getCatalogEntries())
        if (entry.kind == (int) WavetableSourceKind::User && WavetableCatalogue::isCatalogEntryUsable (entry)
            && juce::File (entry.filePath).getFileName() == fileName
            && OMBRIX::Sampling::contentHashesMatch (contentHash, tableContentHash (entry)))
            return entry.slot;

    return 0;
}
} // namespace

int findSlotForSavedTableId (const WavetableCatalogue& catalogue, const juce::String& stableId, const juce::File& userLibrary,
                             const juce::String& contentHash)
{
    if (const auto slot = catalogue.findSlotForStableId (stableId); slot > 0)
        return slot;

    // Only user ids hold a path, so other kinds are found by exact id or not at all.
    if (! stableId.startsWith (kUserPrefix))
        return 0;

    if (const auto slot = findSlotBelowUserLibrary (catalogue, stableId, userLibrary); slot > 0)
        return slot;

    return findSlotByNameAndContent (catalogue, stableId, contentHash);
}

juce::String tableContentHash (const WavetableCatalogEntry& entry)
{
    if (entry.kind != (int) WavetableSourceKind::User || ! juce::File::isAbsolutePath (entry.filePath))
        return {};

    // A hash already in the entry is returned without looking at the disk.
    if (entry.contentHash.isNotEmpty())
        return entry.contentHash;

    const juce::File file (entry.filePath);

    if (! file.existsAsFile())
        return {};

    return juce::SHA256 (file).toHexString().removeCharacters (" ").toLowerCase();
}

juce::String missingTableName (const juce::String& stableId)
{
    if (stableId.startsWith (kUserPrefix))
        return stableId.substring (kUserPrefix.length()).replaceCharacter ('\\', '/').fromLastOccurrenceOf ("/", false, false);

    return stableId;
}
} // namespace OMBRIX::Catalogue
