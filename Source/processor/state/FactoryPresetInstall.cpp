#include "processor/state/FactoryPresetInstall.h"

#include "BinaryData.h"
#include "engine/samples/SampleCache.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetInfo.h"

#include <juce_audio_formats/juce_audio_formats.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace ombrix
{
namespace
{
bool isPresetFileName (const juce::String& name) { return name.endsWith (kPresetFileExtension); }

bool isSideCarFileName (const juce::String& name) { return name.endsWith (kPresetMetadataExtension); }

bool isSampleFileName (const juce::String& name) { return name.endsWithIgnoreCase (".wav"); }

bool isSafeFileName (const juce::String& name)
{
    return name == juce::File::createLegalFileName (name) && ! name.startsWith (".");
}

std::vector<EmbeddedFactoryFile> embeddedFilesWhere (const std::function<bool (const juce::String&)>& wanted)
{
    std::vector<EmbeddedFactoryFile> files;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        const juce::String fileName (BinaryData::originalFilenames[i]);

        if (! wanted (fileName))
            continue;

        int size = 0;

        if (const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size); data != nullptr)
            files.push_back ({ fileName, data, (size_t) size });
    }

    std::sort (files.begin(), files.end(), [] (const auto& a, const auto& b)
               { return a.fileName < b.fileName; });
    return files;
}

// The content hash of a WAV file's audio, the name the sample cache files it under; empty when it does not decode.
juce::String contentHashOfWav (const void* data, size_t size)
{
    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

    if (reader == nullptr || reader->numChannels < 1 || reader->numChannels > 2 || reader->lengthInSamples <= 0
        || reader->lengthInSamples > std::numeric_limits<int>::max())
        return {};

    juce::AudioBuffer<float> buffer ((int) reader->numChannels, (int) reader->lengthInSamples);

    if (! reader->read (&buffer, 0, buffer.getNumSamples(), 0, true, true))
        return {};

    return OMBRIX::Sampling::computeSampleContentHash (buffer, reader->sampleRate);
}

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
    return embeddedFilesWhere ([] (const juce::String& name)
                               { return isPresetFileName (name) || isSideCarFileName (name); });
}

std::vector<EmbeddedFactoryFile> getEmbeddedFactorySampleFiles() { return embeddedFilesWhere (isSampleFileName); }

int installMissingFactorySamples (const juce::File& sampleCacheFolder, const std::vector<EmbeddedFactoryFile>& files,
                                  const std::function<bool()>& shouldStop)
{
    if (sampleCacheFolder == juce::File())
        return 0;

    int written = 0;

    for (const auto& file : files)
    {
        if (shouldStop && shouldStop())
            break;

        if (! isSampleFileName (file.fileName) || ! isSafeFileName (file.fileName) || file.data == nullptr)
            continue;

        const auto hash = contentHashOfWav (file.data, file.size);

        if (hash.isEmpty())
            continue;

        const auto target = sampleCacheFolder.getChildFile (hash).getChildFile (OMBRIX::Sampling::sanitizeSampleFileName (file.fileName));

        // The staged writer makes the hash's folder.
        if (target.exists())
            continue;

        const juce::MemoryBlock bytes (file.data, file.size);
        const auto check = [&hash] (const juce::File& staged)
        {
            juce::MemoryBlock written;
            return staged.loadFileAsData (written) && contentHashOfWav (written.getData(), written.getSize()) == hash
                       ? juce::Result::ok()
                       : juce::Result::fail ("The factory sample " + staged.getFileName() + " does not decode to its sound.");
        };
        const auto outcome = OMBRIX::Platform::writeFileStaged (target, bytes, check);

        if (outcome.failedStep == OMBRIX::Platform::StagedWriteStep::none)
            ++written;
        else
            juce::Logger::writeToLog ("Factory sample " + file.fileName + " was not installed: " + outcome.message);
    }

    return written;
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
        const auto safeName = isSafeFileName (file.fileName);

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
