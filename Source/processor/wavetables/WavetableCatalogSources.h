/*
    The catalogue's file sources: Native Factory packs and the user library.

    A Native Factory pack is a folder with a "manifest.json" that names its
    tables; every WAV file in the pack that the manifest does not list
    registers too. Packs are read from the user's own Native Factory folder
    (<common application data>/OMBRIX/Catalog/Wavetables, made when
    missing) and from the same folder in the system data folders when one
    is installed there (only ever read). A pack id that an earlier folder
    already supplied is not loaded again, so one pack installed twice does
    not take turns with itself.

    Manifests come from outside: they are read only up to a size limit,
    parsed with the untrusted-JSON reader, and an item whose file leaves its
    pack folder (".." above the pack, an absolute path) is refused with a
    warning, so no file outside the pack is read. Problems never stop a
    scan: the manifest or item is skipped with one warning in the
    catalogue's warning list.

    The user library is <documents>/User Library: WAV wavetables directly
    in "Wavetables", Forge recipes ("*.ombrixforge") directly in "Forge".

    Folder searches are sorted by path, so the same folder contents always
    register in the same order (and so get the same slots). Message thread.
*/
#pragma once

#include "processor/wavetables/WavetableCatalogue.h"

#include <juce_core/juce_core.h>

namespace OMBRIX::Catalogue
{
/** The user's Native Factory folder; an empty File when the folder service has no common folder. */
juce::File getNativeFactoryFolder();

/** The installed, read-only Native Factory folders of the system data folders that exist. */
juce::Array<juce::File> getSystemNativeFactoryFolders();

/** <documents>/User Library; an empty File when the folder service has no documents folder. */
juce::File getUserLibraryFolder();

/** Clears the warning list, drops stale placeholder entries, scans the Native Factory folders in order
    and registers their tables, then refreshes the slot tables. */
void loadNativeFactoryPacks (OMBRIX::Processor::WavetableCatalogue& catalogue, const juce::Array<juce::File>& folders);

/** Registers every "*.wav" directly in the library's "Wavetables" folder (made, with "Forge", when
    missing) and returns the "*.ombrixforge" files directly in its "Forge" folder. */
juce::Array<juce::File> scanUserLibrary (OMBRIX::Processor::WavetableCatalogue& catalogue, const juce::File& libraryFolder);

/** Registers and decodes one user WAV file; its slot, or -1 when it is not a file, gets no slot or cannot
    be decoded. The file is not copied. */
int addUserWavetable (OMBRIX::Processor::WavetableCatalogue& catalogue, const juce::File& file);

/** Removes the Native Factory entries that are missing and whose name or file name is placeholder text. */
void removeStalePlaceholderNativeEntries (OMBRIX::Processor::WavetableCatalogue& catalogue);
} // namespace OMBRIX::Catalogue
