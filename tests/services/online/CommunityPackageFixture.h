// Share packages for the Community tests: a zip of named entries, by
// default the three files of a valid package, written to a file.
#pragma once

#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <juce_core/juce_core.h>

#include <utility>
#include <vector>

namespace OMBRIX::Testing
{
using PackageEntries = std::vector<std::pair<juce::String, juce::MemoryBlock>>;

inline juce::MemoryBlock textBytes (const juce::String& text)
{
    return juce::MemoryBlock (text.toRawUTF8(), text.getNumBytesAsUTF8());
}

inline juce::MemoryBlock presetFileBytes()
{
    // A folder of its own: a name that is merely free now can be taken by
    // another test process at the same moment, which then deletes it mid-write.
    ScopedTestFolder folder;
    juce::MemoryBlock bytes;
    writeTestPreset (folder.get(), "preset").loadFileAsData (bytes);
    return bytes;
}

inline PackageEntries validPackageEntries (const juce::String& packageId = "drift-pad")
{
    return { { "manifest.json", textBytes (R"({"format": "ombrix.obxshare", "package_id": ")" + packageId
                                           + R"(", "package_schema_version": 1, "asset_class": "pure_synth"})") },
             { "preset.obxpreset", presetFileBytes() },
             { "preset.obxpreset.meta.json", textBytes (R"({"name": "Drift Pad", "author": "Ana"})") } };
}

inline juce::MemoryBlock zipBytes (const PackageEntries& entries)
{
    juce::ZipFile::Builder builder;
    for (const auto& [name, bytes] : entries)
        builder.addEntry (new juce::MemoryInputStream (bytes, true), 9, name, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

inline juce::File writePackage (const juce::File& file, const PackageEntries& entries)
{
    const auto bytes = zipBytes (entries);
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}
} // namespace OMBRIX::Testing
