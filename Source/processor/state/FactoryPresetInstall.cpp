/*
 * Installs the presets, side-cars and WAV samples embedded in the program while keeping what the
 * user changed or deleted. Samples go into cache folders named by the hash of their audio and are
 * written only where absent. Presets and side-cars are compared with the embedded bytes, then by
 * digest with the list of shipped versions, which separates an untouched older version from an
 * edited file. A record of names in the preset folder tells a deleted file from a new one. Each
 * embedded file is written through the staged writer with a content check, and a failed write is
 * logged before the run goes on.
 */
#include "processor/state/FactoryPresetInstall.h"

#include "BinaryData.h"
#include "engine/samples/SampleCache.h"
#include "platform/StagedFileWrite.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/PresetFile.h"
#include "processor/state/PresetInfo.h"
#include "processor/state/PresetMetadata.h"

#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_cryptography/juce_cryptography.h>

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

// A name that createLegalFileName leaves unchanged holds no path separators, so the target stays
// directly inside the chosen folder. Refusing a leading dot also rules out ".." and hidden files.
bool isSafeFileName (const juce::String& name)
{
    return name == juce::File::createLegalFileName (name) && ! name.startsWith (".");
}

std::vector<EmbeddedFactoryFile> embeddedFilesWhere (const std::function<bool (const juce::String&)>& wanted)
{
    std::vector<EmbeddedFactoryFile> files;

    for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
    {
        // The two resource lists run in parallel: originalFilenames gives the real file name,
        // while getNamedResource needs the identifier at the same index.
        const juce::String fileName (BinaryData::originalFilenames[i]);

        if (! wanted (fileName))
            continue;

        int size = 0;

        if (const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size); data != nullptr)
            files.push_back ({ fileName, data, (size_t) size });
    }

    // Sorting makes the installation order independent of the order in which the resources were
    // embedded.
    std::sort (files.begin(), files.end(), [] (const auto& a, const auto& b)
               { return a.fileName < b.fileName; });
    return files;
}

// The content hash of a WAV file's audio, the name the sample cache files it under; empty when it does not decode.
juce::String contentHashOfWav (const void* data, size_t size)
{
    juce::WavAudioFormat wav;
    // The stream does not copy the data, which must therefore outlive the reader. The final true
    // makes createReaderFor delete the stream if it cannot open it.
    std::unique_ptr<juce::AudioFormatReader> reader (
        wav.createReaderFor (new juce::MemoryInputStream (data, size, false), true));

    // Only mono and stereo are accepted. The upper length limit keeps the cast to int below from
    // overflowing, as AudioBuffer counts its samples in int.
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

// A factory file larger than this is not read to be compared: it is not one the program shipped.
constexpr juce::int64 kMaxFactoryFileBytes = 64 * 1024 * 1024;
constexpr juce::int64 kMaxInstallRecordBytes = 1024 * 1024;

/** The preset a side-car describes: the file beside it with the preset extension in place of the side-car's. */
juce::File presetFileOfSideCar (const juce::File& sideCar)
{
    // The name is cut by length alone, so the caller must pass a file whose name really ends with
    // the side-car extension.
    return sideCar.getSiblingFile (sideCar.getFileName().dropLastCharacters (juce::String (kPresetMetadataExtension).length())
                                   + kPresetFileExtension);
}

bool writeFactoryFile (const juce::File& target, const juce::MemoryBlock& bytes, const OMBRIX::Platform::StagedFileCheck& check)
{
    const auto outcome = OMBRIX::Platform::writeFileStaged (target, bytes, check);
    if (outcome.failedStep == OMBRIX::Platform::StagedWriteStep::none)
        return true;
    juce::Logger::writeToLog ("Factory preset " + target.getFileName() + " was not installed: " + outcome.message);
    return false;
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
        // The stop function may be empty. It is asked between files, so a file already begun is
        // finished first.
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
        // The staged file is read back and decoded again, so a damaged or shortened copy fails
        // here because its hash differs.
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
    // Comparing sizes first avoids loading a file that cannot match.
    if (embedded.data == nullptr || file.getSize() != (juce::int64) embedded.size)
        return false;

    juce::MemoryBlock bytes;
    return file.loadFileAsData (bytes) && bytes.getSize() == embedded.size
           && std::memcmp (bytes.getData(), embedded.data, embedded.size) == 0;
}

const FactoryVersions& getShippedFactoryVersions()
{
    // The list is parsed once, on the first call, and C++ makes that initialisation thread-safe.
    // Without the list the map is empty, so no file on disk counts as an earlier shipped version.
    static const auto versions = []
    {
        for (int i = 0; i < BinaryData::namedResourceListSize; ++i)
            if (juce::String (BinaryData::originalFilenames[i]) == "FactoryVersions.list")
            {
                int size = 0;
                const auto* data = BinaryData::getNamedResource (BinaryData::namedResourceList[i], size);
                return parseFactoryVersions (juce::String::fromUTF8 (static_cast<const char*> (data), size));
            }
        return FactoryVersions();
    }();
    return versions;
}

FactoryVersions parseFactoryVersions (const juce::String& text)
{
    FactoryVersions versions;
    for (const auto& line : juce::StringArray::fromLines (text))
    {
        // A line is split at its first space: 64 lower-case hex digits, then the name. Trimming
        // allows several spaces between them, and spaces inside the name survive. Other lines are
        // skipped, and repeated names gather their digests in one set.
        const auto digest = line.upToFirstOccurrenceOf (" ", false, false);
        const auto name = line.fromFirstOccurrenceOf (" ", false, false).trim();
        if (digest.length() == 64 && digest.containsOnly ("0123456789abcdef") && name.isNotEmpty())
            versions[name].insert (digest);
    }
    return versions;
}

juce::String factoryFileDigest (const void* data, size_t size) { return juce::SHA256 (data, size).toHexString(); }

juce::String shippedSideCarDigest (const juce::File& sideCar)
{
    if (! sideCar.existsAsFile() || sideCar.getSize() > kMaxPresetMetadataBytes)
        return {};

    // The side-car is rebuilt as if nobody had marked it: the marks are reset, the modified time
    // goes back to the creation time, and the text is generated again. Any other edit stays in the
    // text and changes the digest. The match relies on shipped side-cars having exactly the form
    // presetMetadataJson writes, so changing that form would stop them from being recognised.
    auto info = readPresetMetadata (presetFileOfSideCar (sideCar));
    info.favorite = false;
    info.rating = 0.0;
    info.usageCount = 0;
    info.modifiedUtc = info.createdUtc;
    const auto text = presetMetadataJson (info);
    return factoryFileDigest (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

FactoryInstallCounts installFactoryPresets (const juce::File& folder, const std::vector<EmbeddedFactoryFile>& files,
                                            const FactoryVersions& shipped, const std::function<bool()>& shouldStop)
{
    FactoryInstallCounts counts;

    if (folder == juce::File())
        return counts;

    const auto recordFile = folder.getChildFile (kFactoryInstallRecordName);
    juce::StringArray installedBefore;
    // A missing or oversized record counts as empty, and every absent file is then treated as new.
    if (recordFile.existsAsFile() && recordFile.getSize() <= kMaxInstallRecordBytes)
        installedBefore = juce::StringArray::fromLines (recordFile.loadFileAsString());
    installedBefore.removeEmptyStrings();
    // The copy collects new names, while installedBefore stays as read, both for the deletion test
    // and for seeing at the end whether anything changed.
    auto record = installedBefore;

    for (const auto& file : files)
    {
        if (shouldStop && shouldStop())
            break;

        const auto isPreset = isPresetFileName (file.fileName);
        const auto isSideCar = isSideCarFileName (file.fileName);

        if ((! isPreset && ! isSideCar) || ! isSafeFileName (file.fileName) || file.data == nullptr)
            continue;

        const auto target = folder.getChildFile (file.fileName);
        const juce::MemoryBlock bytes (file.data, file.size);
        const auto check = isPreset ? checkStagedPreset : checkStagedSideCar;

        if (! target.exists())
        {
            // The name was recorded earlier but the file is gone, so it was deleted since and is
            // not brought back.
            if (installedBefore.contains (file.fileName))
            {
                ++counts.leftDeleted;
                continue;
            }

            // The name is recorded only after a successful write, so a failed file is tried again
            // on the next run.
            if (writeFactoryFile (target, bytes, check))
            {
                ++counts.written;
                record.addIfNotAlreadyThere (file.fileName);
            }
            continue;
        }

        // A file already in place is recorded even if this run did not write it, so deleting it
        // later is respected too.
        record.addIfNotAlreadyThere (file.fileName);

        // Nothing is done when the content is already current, or when something other than a
        // regular file, such as a folder, has that name.
        if (holdsEmbeddedCopy (target, file) || ! target.existsAsFile())
            continue;

        const auto versions = shipped.find (file.fileName);
        const auto shippedBefore = [&versions, &shipped] (const juce::String& digest)
        { return versions != shipped.end() && versions->second.count (digest) > 0; };

        juce::MemoryBlock held;
        // A file too large or unreadable cannot be compared, so it is kept as if edited.
        if (target.getSize() > kMaxFactoryFileBytes || ! target.loadFileAsData (held))
        {
            ++counts.kept;
            continue;
        }

        // The digest proves the file is an untouched shipped version. If the list holds D1 and D2
        // for a name and the program embeds D2, a file with D1 is replaced, while one with an
        // unlisted D3 goes on to the tests below.
        if (shippedBefore (factoryFileDigest (held.getData(), held.getSize())))
        {
            counts.replaced += writeFactoryFile (target, bytes, check) ? 1 : 0;
            continue;
        }

        // A side-car the user only marked (a favourite, a rating, the uses): the new one, with those marks.
        const auto asShipped = isSideCar ? shippedSideCarDigest (target) : juce::String();
        if (asShipped.isNotEmpty() && asShipped == factoryFileDigest (file.data, file.size))
            continue; // this version, marked by the user

        // Presets have no marks to set aside, so asShipped is empty for them and every edited
        // preset is kept here. A side-car is kept when it differs by more than its marks.
        if (asShipped.isEmpty() || ! shippedBefore (asShipped))
        {
            ++counts.kept;
            continue;
        }

        // The marks must be read before the write, which overwrites them. An older side-car with
        // rating 4 and 12 uses becomes the new text with 4 and 12 put back.
        const auto presetFile = presetFileOfSideCar (target);
        const auto marks = readPresetMetadata (presetFile);
        if (! writeFactoryFile (target, bytes, check))
            continue;

        auto updated = readPresetMetadata (presetFile);
        updated.favorite = marks.favorite;
        updated.rating = marks.rating;
        updated.usageCount = marks.usageCount;
        updated.modifiedUtc = marks.modifiedUtc;
        // Without marks the side-car keeps the embedded bytes exactly, so the next run's byte
        // comparison settles it. With marks, the next run recognises it by its digest without
        // them.
        if (updated.favorite != false || updated.rating != 0.0 || updated.usageCount != 0 || updated.modifiedUtc != updated.createdUtc)
            writePresetMetadata (updated);
        ++counts.replaced;
    }

    // This also runs after an early stop, so the files handled so far are remembered. An unchanged
    // record is not rewritten.
    if (record != installedBefore)
    {
        const auto text = record.joinIntoString ("\n") + "\n";
        OMBRIX::Platform::writeFileStaged (recordFile, juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8()));
    }

    return counts;
}
} // namespace ombrix
