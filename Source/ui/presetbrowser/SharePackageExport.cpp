#include "ui/presetbrowser/SharePackageExport.h"

#include "platform/StagedFileWrite.h"
#include "services/online/ShareIdentity.h"

namespace ombrix
{
namespace
{
constexpr const char* kPresetEntry = "preset.obxpreset";
constexpr const char* kMetadataEntry = "preset.obxpreset.meta.json";
constexpr const char* kManifestEntry = "manifest.json";

juce::String manifestFor (const PresetInfo& preset, const online::ShareIdentity& ids)
{
    auto* object = new juce::DynamicObject();
    object->setProperty ("schema", kSharePackageSchema);
    object->setProperty ("version", kSharePackageVersion);
    object->setProperty ("package_id", ids.packageId);
    object->setProperty ("preset_id", ids.presetId);
    object->setProperty ("name", preset.name);
    object->setProperty ("author", preset.author);
    return juce::JSON::toString (juce::var (object));
}

juce::Result checkPackage (const juce::File& staged)
{
    juce::ZipFile zip (staged);
    if (zip.getEntry (kPresetEntry) == nullptr || zip.getEntry (kManifestEntry) == nullptr)
        return juce::Result::fail ("The package could not be read back.");
    return juce::Result::ok();
}
} // namespace

juce::File defaultSharePackageFile (const PresetInfo& preset)
{
    auto base = juce::File::createLegalFileName (preset.name).trim();
    if (base.isEmpty())
        base = kSharePackageFallbackName;

    const auto folder = (preset.file == juce::File() || preset.file.isDirectory())
                            ? juce::File::getSpecialLocation (juce::File::userDocumentsDirectory)
                            : preset.file.getParentDirectory();
    // Appended, not swapped in: a dotted name keeps what follows its last dot.
    return folder.getChildFile (base + ".obxshare");
}

SharePackageResult writeSharePackage (const PresetInfo& preset, const juce::File& target)
{
    SharePackageResult result;
    result.packageFile = target;
    if (! preset.isLoadable())
    {
        result.message = "The preset file is missing.";
        return result;
    }

    juce::ZipFile::Builder builder;
    const auto ids = online::makeShareIdentity (preset);
    const auto manifest = manifestFor (preset, ids);
    builder.addEntry (new juce::MemoryInputStream (manifest.toRawUTF8(), manifest.getNumBytesAsUTF8(), true), 9, kManifestEntry,
                      juce::Time::getCurrentTime());
    builder.addFile (preset.file, 9, kPresetEntry);
    const auto sideCar = presetMetadataFileFor (preset.file);
    if (sideCar.existsAsFile())
        builder.addFile (sideCar, 9, kMetadataEntry);

    juce::MemoryOutputStream bytes;
    if (! builder.writeToStream (bytes, nullptr))
    {
        result.message = "The preset could not be packed.";
        return result;
    }

    const auto outcome = OMBRIX::Platform::writeFileStaged (target, bytes.getMemoryBlock(), checkPackage);
    if (! outcome.succeeded())
    {
        result.message = outcome.message.isNotEmpty() ? outcome.message : juce::String ("Could not export this preset.");
        return result;
    }
    result.ok = true;
    result.packageId = ids.packageId;
    result.presetId = ids.presetId;
    result.message = "Exported .obxshare package.";
    return result;
}
} // namespace ombrix
