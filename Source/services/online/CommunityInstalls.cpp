/*
 * Ties a catalog item to its folder on disk: communityPackageKey picks the name,
 * communityInstallFolder turns it into a checked path, and the installed check and the loader both
 * go through these two. The install record is written and read by separate functions that take the
 * folder directly, so their caller must pass one that is already checked. No state is kept between
 * calls; the file system is read afresh.
 */
#include "services/online/CommunityInstalls.h"

#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"
#include "processor/state/CommunityPresets.h"
#include "processor/state/PresetFolders.h"
#include "processor/state/PresetMetadata.h"

namespace ombrix::online
{
juce::String communityPackageKey (const DetailResponse& detail)
{
    // The order decides the folder name, so changing it would make existing installations
    // untraceable. A blank candidate counts as absent: with both package ids empty and presetId
    // "p7", the key comes from "p7".
    for (const auto& candidate : { detail.delivery.packageId, detail.package.packageId, detail.delivery.presetId, detail.slug,
                                   detail.id > 0 ? juce::String (detail.id) : juce::String() })
        if (candidate.trim().isNotEmpty())
            return toSafeFolderName (candidate);
    return {};
}

juce::File communityInstallFolder (const juce::String& key)
{
    const auto safe = toSafeFolderName (key);
    // A key must already be in its safe form. One that would be altered is refused, as two
    // different keys could otherwise end in the same folder. The staging name is refused because
    // the installer works there.
    if (safe.isEmpty() || safe != key.trim() || safe == "_staging")
        return {};
    const auto community = getCommunityPresetsFolder();
    const auto folder = community.getChildFile (safe);
    // getChildFile resolves names such as "..", so the parent of the result is compared instead of
    // relying on the name alone.
    return folder.getParentDirectory() == community ? folder : juce::File();
}

bool isCommunityPackageInstalled (const DetailResponse& detail)
{
    const auto folder = communityInstallFolder (communityPackageKey (detail));
    // Presence is enough here; the contents are not read, so an installed item can still fail to
    // load.
    return folder != juce::File() && folder.getChildFile ("preset.obxpreset").existsAsFile()
           && folder.getChildFile ("preset.obxpreset.meta.json").existsAsFile() && folder.getChildFile (kInstallStateFile).existsAsFile();
}

bool writeCommunityInstallState (const juce::File& folder, const DetailResponse& detail, const juce::String& key,
                                 const juce::String& sha256, juce::String& error)
{
    // The object is reference-counted and owned by the var made from it below, so it needs no
    // delete.
    auto* object = new juce::DynamicObject();
    object->setProperty ("schemaVersion", 1);
    object->setProperty ("installedUtc", juce::Time::getCurrentTime().toISO8601 (true));
    object->setProperty ("packageKey", key);
    object->setProperty ("package_id", detail.delivery.packageId.isNotEmpty() ? detail.delivery.packageId : detail.package.packageId);
    object->setProperty ("preset_id", detail.delivery.presetId);
    object->setProperty ("slug", detail.slug);
    object->setProperty ("title", detail.title);
    object->setProperty ("sha256", sha256);
    object->setProperty ("version", detail.delivery.version);
    object->setProperty ("source", "community");
    const auto text = OMBRIX::Platform::toSingleLineJson (juce::var (object));
    // The record is read back before it replaces the old one: the duplicate check trusts its hash.
    const auto readsBack = [&sha256] (const juce::File& staged)
    {
        const auto record = readJsonObjectFile (staged);
        return record.isObject() && jsonPropertyAsString (record, "sha256") == sha256 ? juce::Result::ok()
                                                                                      : juce::Result::fail ("The install record does not read back.");
    };
    const auto outcome = OMBRIX::Platform::writeFileStaged (folder.getChildFile (kInstallStateFile),
                                                            juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()), readsBack);
    if (outcome.succeeded())
        return true;
    // Set only on failure; after a success the caller's text is left as it was.
    error = "Could not write Community install_state.json.";
    return false;
}

juce::String readInstalledPackageSha256 (const juce::File& folder)
{
    return jsonPropertyAsString (readJsonObjectFile (folder.getChildFile (kInstallStateFile)), "sha256");
}

int sweepCommunityInstallLeftovers (juce::RelativeTime minimumAge)
{
    const auto cutOff = juce::Time::getCurrentTime() - minimumAge;
    int removed = 0;
    const auto sweep = [&] (const juce::File& folder, int types)
    {
        // Looks at direct children only and counts each one removed once, however much it held. An
        // entry that cannot be deleted is not counted and is met again by the next sweep.
        for (const auto& child : folder.findChildFiles (types, false, "*", juce::File::FollowSymlinks::no))
            if (child.getLastModificationTime() < cutOff && (child.isDirectory() ? child.deleteRecursively() : child.deleteFile()))
                ++removed;
    };
    sweep (getCommunityPresetsFolder().getChildFile (kCommunityStagingFolder), juce::File::findDirectories);
    const auto downloads = OMBRIX::Platform::getPrivateCacheFolder (kCommunityDownloadsFolder);
    if (downloads != juce::File())
        sweep (downloads, juce::File::findFiles);
    return removed;
}

bool loadInstalledCommunityPreset (const DetailResponse& detail, PresetInfo& out, juce::String& error)
{
    const auto key = communityPackageKey (detail);
    const auto folder = communityInstallFolder (key);
    const auto presetFile = folder.getChildFile ("preset.obxpreset");
    // An empty key gives an empty folder, which is refused here before the path built from it is
    // used. The caller's out is still untouched at this point.
    if (folder == juce::File() || ! presetFile.existsAsFile())
    {
        error = "Installed Community preset file is missing.";
        return false;
    }
    auto info = readPresetMetadata (presetFile);
    info.file = presetFile;
    info.metaFile = folder.getChildFile ("preset.obxpreset.meta.json");
    info.sourceType = PresetSourceType::Installed;
    info.packId = key;
    // The preset's own metadata wins, and the catalog only fills blanks: an empty name becomes the
    // title, or the slug when the title is empty too.
    if (info.name.isEmpty())
        info.name = detail.title.isNotEmpty() ? detail.title : detail.slug;
    if (info.author.isEmpty())
        info.author = detail.creator.isNotEmpty() ? detail.creator : detail.author;
    if (info.description.isEmpty())
        info.description = detail.description.isNotEmpty() ? detail.description : detail.excerpt;
    out = std::move (info);
    // By now out has been replaced, so a false from here on leaves the rejected preset in it;
    // callers must go by the return value.
    if (out.isLoadable())
    {
        error = {};
        return true;
    }
    error = "Installed Community preset metadata is invalid.";
    return false;
}
} // namespace ombrix::online
