#include "processor/wavetables/WavetableCatalogSources.h"

#include "platform/BoundedFileRead.h"
#include "platform/UntrustedDocuments.h"
#include "platform/UserFolders.h"
#include "processor/wavetables/WavetableCatalogText.h"

#include <algorithm>
#include <set>

using namespace OMBRIX::Processor;

using namespace OMBRIX::Wavetable;

namespace OMBRIX::Catalogue
{
namespace
{
/** Largest manifest read; real ones are a few kilobytes. */
constexpr juce::int64 kMaxManifestBytes = 4 * 1024 * 1024;

juce::File nativeFactoryBelow (const juce::File& dataFolder)
{
    return dataFolder == juce::File() ? juce::File() : dataFolder.getChildFile ("OMBRIX/Catalog/Wavetables");
}

/** The files of a folder search, sorted so the same contents always come in the same order. */
juce::Array<juce::File> sortedFiles (const juce::File& folder, bool recursive, const juce::String& pattern)
{
    auto files = folder.findChildFiles (juce::File::findFiles, recursive, pattern, juce::File::FollowSymlinks::noCycles);
    std::sort (files.begin(), files.end(), [] (const juce::File& a, const juce::File& b)
               { return a.getFullPathName().compare (b.getFullPathName()) < 0; });
    return files;
}

juce::StringArray textsOf (const juce::var& array)
{
    juce::StringArray texts;

    if (const auto* values = array.getArray())
        for (const auto& value : *values)
            texts.add (value.toString());

    return texts;
}

/** True when a manifest's file text, before normalisation, is an absolute path in either convention. */
bool isAbsoluteManifestPath (const juce::String& text)
{
    const auto path = text.trim().replaceCharacter ('\\', '/');
    const auto hasDriveLetter = path.length() >= 2 && juce::CharacterFunctions::isLetter (path[0]) && path[1] == ':';
    return path.startsWithChar ('/') || path.startsWithChar ('~') || hasDriveLetter;
}

juce::String fileNameOf (const juce::String& path)
{
    return juce::File::isAbsolutePath (path) ? juce::File (path).getFileName() : path;
}

/** One manifest's pack: its folder, id, version and the relative paths it lists. */
class PackScan
{
public:
    PackScan (WavetableCatalogue& c, const juce::File& m) : catalogue (c), manifest (m), packFolder (m.getParentDirectory()) {}

    /** Reads the manifest; false (with a warning) when it is not a JSON object with a pack id. */
    bool read()
    {
        juce::String text;
        juce::var json;

        if (OMBRIX::Platform::readTextFileWithinLimit (manifest, kMaxManifestBytes, text).failed()
            || OMBRIX::Platform::parseUntrustedJson (text, json).failed() || json.getDynamicObject() == nullptr)
        {
            warn ("Invalid Native Factory manifest JSON: ");
            return false;
        }

        root = json;
        packId = root.getProperty ("packId", {}).toString().trim();
        packVersion = root.getProperty ("version", {}).toString().trim();

        if (packId.isEmpty())
        {
            warn ("Native Factory manifest missing packId: ");
            return false;
        }

        return true;
    }

    const juce::String& getPackId() const noexcept { return packId; }

    void registerTables()
    {
        if (const auto* items = root.getProperty ("items", {}).getArray())
        {
            for (const auto& item : *items)
                if (item.getDynamicObject() != nullptr)
                    registerItem (item);
        }
        else
        {
            warn ("Native Factory manifest has no items array; auto-discovering WAV files in: ");
        }

        for (const auto& file : sortedFiles (packFolder, true, "*.wav"))
        {
            const auto rel = normaliseCatalogRelativePath (file.getRelativePathFrom (packFolder));

            if (listedPaths.contains (rel))
                continue;

            WavetableCatalogEntry entry;
            entry.stableId = "native:" + packId + ":file:" + rel;
            entry.displayName = file.getFileNameWithoutExtension();
            entry.categoryPath = categoryPathFromRelativePath (rel);
            entry.version = packVersion;
            entry.filePath = file.getFullPathName();
            registerEntry (std::move (entry));
        }
    }

private:
    void warn (const juce::String& text) { catalogue.addWarning (text + manifest.getFullPathName()); }

    void registerItem (const juce::var& item)
    {
        const auto rawFile = item.getProperty ("file", {}).toString();
        const auto file = normaliseCatalogRelativePath (rawFile);
        const auto id = item.getProperty ("id", {}).toString().trim();
        const auto name = item.getProperty ("name", {}).toString().trim();

        if (isPlaceholderCatalogText (file) || isPlaceholderCatalogText (id) || isPlaceholderCatalogText (name))
        {
            warn ("Skipping Native Factory scaffold placeholder item in: ");
            return;
        }

        if (file.isEmpty())
        {
            warn ("Skipping Native Factory manifest item without file path in: ");
            return;
        }

        const auto path = packFolder.getChildFile (file);

        if (isAbsoluteManifestPath (rawFile) || ! path.isAChildOf (packFolder))
        {
            warn ("Skipping Native Factory manifest item whose file leaves its pack folder in: ");
            return;
        }

        const auto rel = normaliseCatalogRelativePath (path.getRelativePathFrom (packFolder));

        if (! listedPaths.contains (rel, true))
            listedPaths.add (rel);

        WavetableCatalogEntry entry;
        entry.stableId = "native:" + packId + ":" + (id.isNotEmpty() ? id : "file:" + rel);
        entry.displayName = name.isNotEmpty() ? name : path.getFileNameWithoutExtension();
        entry.filePath = path.getFullPathName();

        const auto* object = item.getDynamicObject();
        entry.version = object->hasProperty ("version") ? item.getProperty ("version", {}).toString().trim() : packVersion;

        if (const auto categoryPath = item.getProperty ("categoryPath", {}); categoryPath.isArray())
            entry.categoryPath = normaliseNativeFactoryCategoryPath (textsOf (categoryPath));
        else if (const auto category = item.getProperty ("category", {}); category.isArray())
            entry.categoryPath = normaliseNativeFactoryCategoryPath (textsOf (category));
        else
            entry.categoryPath = categoryPathFromRelativePath (rel);

        registerEntry (std::move (entry));
    }

    void registerEntry (WavetableCatalogEntry entry)
    {
        entry.kind = (int) WavetableSourceKind::NativeFactory;
        catalogue.registerCatalogWavetable (std::move (entry));
    }

    WavetableCatalogue& catalogue;
    const juce::File manifest;
    const juce::File packFolder;
    juce::var root;
    juce::String packId, packVersion;
    juce::StringArray listedPaths;
};

WavetableCatalogEntry makeUserEntry (const juce::File& file)
{
    WavetableCatalogEntry entry;
    entry.stableId = "user:wavetable:" + file.getFullPathName();
    entry.displayName = file.getFileNameWithoutExtension();
    entry.kind = (int) WavetableSourceKind::User;
    entry.categoryPath = { "User", "Wavetables" };
    entry.filePath = file.getFullPathName();
    return entry;
}
} // namespace

//==============================================================================
juce::File getNativeFactoryFolder()
{
    return nativeFactoryBelow (OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::commonApplicationData));
}

juce::Array<juce::File> getSystemNativeFactoryFolders()
{
    juce::Array<juce::File> folders;

    for (const auto& dataFolder : OMBRIX::Platform::getSystemDataFolders())
        if (const auto folder = nativeFactoryBelow (dataFolder); folder.isDirectory())
            folders.add (folder);

    return folders;
}

juce::File getUserLibraryFolder()
{
    const auto documents = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::documents);
    return documents == juce::File() ? juce::File() : documents.getChildFile ("User Library");
}

void removeStalePlaceholderNativeEntries (WavetableCatalogue& catalogue)
{
    catalogue.removeEntries ([] (const WavetableCatalogEntry& e)
                             { return e.kind == (int) WavetableSourceKind::NativeFactory && e.missing
                                      && (isPlaceholderCatalogText (e.displayName) || isPlaceholderCatalogText (fileNameOf (e.filePath))); });
}

void loadNativeFactoryPacks (WavetableCatalogue& catalogue, const juce::Array<juce::File>& folders)
{
    catalogue.clearWarnings();
    removeStalePlaceholderNativeEntries (catalogue);

    std::set<juce::String> packsOfEarlierFolders;

    for (const auto& folder : folders)
    {
        if (folder == juce::File() || ! folder.isDirectory())
            continue;

        std::set<juce::String> packsOfThisFolder;

        for (const auto& manifest : sortedFiles (folder, true, "manifest.json"))
        {
            PackScan pack (catalogue, manifest);

            if (! pack.read() || packsOfEarlierFolders.count (pack.getPackId()) > 0)
                continue;

            pack.registerTables();
            packsOfThisFolder.insert (pack.getPackId());
        }

        packsOfEarlierFolders.insert (packsOfThisFolder.begin(), packsOfThisFolder.end());
    }

    catalogue.refreshSlotTables();
}

juce::Array<juce::File> scanUserLibrary (WavetableCatalogue& catalogue, const juce::File& libraryFolder)
{
    if (libraryFolder == juce::File())
        return {};

    const auto wavetables = libraryFolder.getChildFile ("Wavetables");
    const auto forge = libraryFolder.getChildFile ("Forge");
    wavetables.createDirectory();
    forge.createDirectory();

    for (const auto& file : sortedFiles (wavetables, false, "*.wav"))
        catalogue.registerCatalogWavetable (makeUserEntry (file));

    return sortedFiles (forge, false, "*.ombrixforge");
}

int addUserWavetable (WavetableCatalogue& catalogue, const juce::File& file)
{
    if (file == juce::File() || ! OMBRIX::Platform::isRegularFile (file))
        return -1;

    if (const auto slot = catalogue.findSlotForStableId ("user:wavetable:" + file.getFullPathName()); slot > 0)
        return catalogue.ensureSlotLoaded (slot) ? slot : -1;

    // A picked file is decoded before it gets an entry: a file that is no wavetable must not leave a
    // dead row in the menu.
    auto entry = makeUserEntry (file);
    auto table = WavetableCatalogue::decodeTableFile (entry);

    if (table == nullptr)
        return -1;

    const auto slot = catalogue.registerCatalogWavetableWithTable (std::move (entry), std::move (table));
    return slot > 0 ? slot : -1;
}
} // namespace OMBRIX::Catalogue
