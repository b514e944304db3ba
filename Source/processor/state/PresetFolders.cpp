/*
 * Builds the paths of the preset library from the folder service on each call, keeping no state;
 * nothing here creates the library's own sub-folders.
 */
#include "processor/state/PresetFolders.h"

#include "platform/UserFolders.h"

namespace ombrix
{
namespace
{
// An empty root stays empty, so callers can test for one empty path instead of getting a path made
// of the name alone.
juce::File childOfRoot (const char* name)
{
    const auto root = getPresetLibraryRoot();
    return root == juce::File() ? juce::File() : root.getChildFile (name);
}
} // namespace

juce::File getPresetLibraryRoot()
{
    const auto common = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::commonApplicationData);
    return common == juce::File() ? juce::File() : common.getChildFile ("OMBRIX");
}

juce::File getFactoryPresetsFolder() { return childOfRoot ("FactoryPresets"); }

juce::Array<juce::File> getSystemFactoryPresetsFolders()
{
    juce::Array<juce::File> folders;

    // Folders that do not exist are left out here, and the rest keep the order of the data
    // folders.
    for (const auto& dataFolder : OMBRIX::Platform::getSystemDataFolders())
        if (const auto folder = dataFolder.getChildFile ("OMBRIX/FactoryPresets"); folder.isDirectory())
            folders.add (folder);

    return folders;
}

juce::File getUserPresetsFolder() { return childOfRoot ("Presets"); }

juce::File getPacksFolder() { return childOfRoot ("Packs"); }

juce::File getCommunityPresetsFolder() { return childOfRoot ("Community Presets"); }

juce::Array<juce::File> listPackFolders()
{
    const auto packs = getPacksFolder();

    if (! packs.isDirectory())
        return {};

    // The search is not recursive, so a folder inside a pack is not taken for a pack.
    return packs.findChildFiles (juce::File::findDirectories, false, "*");
}
} // namespace ombrix
