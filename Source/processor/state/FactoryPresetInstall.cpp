#include "processor/state/FactoryPresetInstall.h"

#include "BinaryData.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetInfo.h"

#include <algorithm>
#include <cstring>

namespace ombrix
{
namespace
{
bool isPresetFileName (const juce::String& name) { return name.endsWith (kPresetFileExtension); }

bool isSideCarFileName (const juce::String& name) { return name.endsWith (kPresetMetadataExtension); }

juce::Result checkStagedPreset (const juce::File& staged)
{
    const auto tree = loadPresetStateTree (staged);

    if (! tree.isValid())
        return juce::Result::fail ("The factory preset " + staged.getFileName() + " does not parse.");

    if (const auto verdict = validatePresetState (tree); ! verdict.isValid())
        return juce::Result::fail (verdict.message);

    return juce::Result::ok();
}

juce::Result checkStagedSideCar (const juce::File& staged)
{
    juce::var parsed;
    return OMBRIX::Platform::parseUntrustedJson (staged.loadFileAsString(), parsed);
}
} // namespace

std::vector<EmbeddedFactoryFile> getEmbeddedFactoryPresetFiles()
{
    std::vector<EmbeddedFactoryFile> files;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String fileName (BinaryData::originalFilenames[i]);

        if (! isPresetFileName (fileName) && ! isSideCarFileName (fileName))
            continue;

        int size = 0;

        if (const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size); data != nullptr)
            files.push_back ({ fileName, data, (size_t) size });
    }

    std::sort (files.begin(), files.end(), [] (const auto& a, const auto& b)
               { return a.fileName < b.fileName; });
    return files;
}

bool holdsEmbeddedCopy (const juce::File& file, const EmbeddedFactoryFile& embedded)
{
    if (embedded.data == nullptr || file.getSize() != (juce::int64) embedded.size)
        return false;

    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) && bytes.getSize() == embedded.size
           && std::memcmp (bytes.getData(), embedded.data, embedded.size) == 0;
}

int installMissingFactoryPresets (const juce::File& folder, const std::vector<EmbeddedFactoryFile>& files,
                                  const std::function<bool()>& shouldStop)
{
    if (folder == juce::File())
        return 0;

    int written = 0;

    for (const auto& file : files)
    {
        if (shouldStop && shouldStop())
            break;

        const auto isPreset = isPresetFileName (file.fileName);
        const auto safeName = file.fileName == juce::File::createLegalFileName (file.fileName) && ! file.fileName.startsWith (".");

        if ((! isPreset && ! isSideCarFileName (file.fileName)) || ! safeName || file.data == nullptr)
            continue;

        const auto target = folder.getChildFile (file.fileName);

        if (target.exists())
            continue;

        const juce::MemoryBlock bytes (file.data, file.size);
        const auto outcome = OMBRIX::Platform::writeFileStaged (target, bytes, isPreset ? checkStagedPreset : checkStagedSideCar);

        if (outcome.failedStep == OMBRIX::Platform::StagedWriteStep::none)
            ++written;
        else
            juce::Logger::writeToLog ("Factory preset " + file.fileName + " was not installed: " + outcome.message);
    }

    return written;
}
} // namespace ombrix
