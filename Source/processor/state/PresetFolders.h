/*
    The folders of the preset library, all under one root: the folder
    "OMBRIX" in the system's common data folder (the folder service's
    commonApplicationData kind):

        FactoryPresets      the factory presets
        Presets             the user's own presets; new presets go here
        Packs               one sub-folder per installed pack
        Community Presets   installed Community presets, one sub-folder each

    Factory presets installed for every user (a package, cmake --install)
    live read-only in the system data folders, each
    "<system data folder>/OMBRIX/FactoryPresets" ($XDG_DATA_DIRS/OMBRIX/OMBRIX/
    FactoryPresets), beside the per-user factory folder.

    Each call asks the folder service afresh, so a test that points the
    folder service elsewhere moves the whole library.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix
{
/** The root of the preset library; an empty path when the folder service cannot make its folder. */
juce::File getPresetLibraryRoot();

/** The factory preset folder. */
juce::File getFactoryPresetsFolder();

/** The read-only factory preset folders of the system data folders that exist, in XDG order. */
juce::Array<juce::File> getSystemFactoryPresetsFolders();

/** The user preset folder. */
juce::File getUserPresetsFolder();

/** The folder that holds one sub-folder per installed pack. */
juce::File getPacksFolder();

/** The folder of installed Community presets. */
juce::File getCommunityPresetsFolder();

/** The pack folders: the direct sub-folders of the packs folder, in the order the file system lists them;
    empty when the packs folder does not exist. */
juce::Array<juce::File> listPackFolders();
} // namespace ombrix
