/*
    Where an installed Community preset lives and how it is read back: the
    package key of a catalog item, its install folder in the Community
    presets folder (named by the key made safe as one folder name, so that
    nothing a server says can point outside that folder), whether the
    folder holds a complete installation, the install record written into
    it, and the installed preset as a PresetInfo the browser can load.
    Plain functions over the file system; any thread.
*/
#pragma once

#include "processor/state/PresetInfo.h"
#include "services/online/CatalogRecords.h"

namespace ombrix::online
{
inline constexpr const char* kInstallStateFile = "install_state.json";
/** The installer's working folder inside the Community presets folder, and its download folder in the cache. */
inline constexpr const char* kCommunityStagingFolder = "_staging";
inline constexpr const char* kCommunityDownloadsFolder = "CommunityDownloads";

/** delivery.packageId, else package.packageId, else delivery.presetId, else the slug, else the id above 0,
    made one safe folder name; empty when none gives one. */
juce::String communityPackageKey (const DetailResponse& detail);

/** The key's folder directly inside the Community presets folder; an empty File for an empty or unsafe key. */
juce::File communityInstallFolder (const juce::String& key);

/** The key's folder holds "preset.obxpreset", its side-car and "install_state.json". */
bool isCommunityPackageInstalled (const DetailResponse& detail);

/** Writes "install_state.json" into the folder: one line of JSON recording the key, the catalog's ids, slug,
    title and version, the package's hash and the time, staged, read back and moved into place; false with
    "Could not write Community install_state.json." when that fails, the old record then untouched. */
bool writeCommunityInstallState (const juce::File& folder, const DetailResponse& detail, const juce::String& key,
                                 const juce::String& sha256, juce::String& error);

/** The "sha256" of the folder's install record; empty when there is none. */
juce::String readInstalledPackageSha256 (const juce::File& folder);

/** Removes what an install stopped by a crash left: the staging folders in "_staging" and the downloads in
    "CommunityDownloads" last written longer ago than the given age (an install of another instance that is
    still running keeps its files). Returns how many were removed. */
int sweepCommunityInstallLeftovers (juce::RelativeTime minimumAge);

/** The installed preset of the item, or false with "Installed Community preset file is missing." or
    "Installed Community preset metadata is invalid.". */
bool loadInstalledCommunityPreset (const DetailResponse& detail, PresetInfo& out, juce::String& error);
} // namespace ombrix::online
