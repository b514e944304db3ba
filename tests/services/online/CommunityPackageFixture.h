// Share packages for the Community tests: a zip of named entries, by
// default the three files of a valid package, written to a file, and the
// ways a hostile package lies about its entries (declared size, CRC).
#pragma once

#include "processor/state/PresetTestFiles.h"
#include "support/ScopedTestFolder.h"

#include <juce_core/juce_core.h>
#include <juce_cryptography/juce_cryptography.h>

#include <cstring>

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

/** The zip of the entries, the same bytes every time: its entries carry a fixed time, as the digest a
    catalog row gives must match a package built again for the server. */
inline juce::MemoryBlock zipBytes (const PackageEntries& entries)
{
    const juce::Time stamp (2026, 0, 1, 12, 0);
    juce::ZipFile::Builder builder;
    for (const auto& [name, bytes] : entries)
        builder.addEntry (new juce::MemoryInputStream (bytes, true), 9, name, stamp);
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return out.getMemoryBlock();
}

/** Lower-case hex SHA-256, as the catalog's delivery.sha256 gives it. */
inline juce::String sha256Hex (const juce::MemoryBlock& bytes)
{
    return juce::SHA256 (bytes).toHexString().toLowerCase();
}

/** The zip with a 32-bit field of the named entry overwritten in its central directory record and its local
    header: localOffset and centralOffset are the field's places in each (CRC 14/16, uncompressed size 22/24);
    a negative localOffset for a field the local header does not have. */
inline juce::MemoryBlock withEntryField (juce::MemoryBlock zip, const juce::String& name, int localOffset, int centralOffset, juce::uint32 value)
{
    auto* d = static_cast<juce::uint8*> (zip.getData());
    const auto read16 = [d] (size_t at)
    { return (size_t) (d[at] | (d[at + 1] << 8)); };
    const auto write32 = [d] (size_t at, juce::uint32 v)
    {
        for (int i = 0; i < 4; ++i)
            d[at + (size_t) i] = (juce::uint8) (v >> (8 * i));
    };
    for (size_t at = 0; at + 46 < zip.getSize(); ++at)
    {
        const auto signature = (juce::uint32) (d[at] | (d[at + 1] << 8) | (d[at + 2] << 16) | ((juce::uint32) d[at + 3] << 24));
        if (localOffset >= 0 && signature == 0x04034b50 && juce::String::fromUTF8 ((const char*) d + at + 30, (int) read16 (at + 26)) == name)
            write32 (at + (size_t) localOffset, value);
        if (signature == 0x02014b50 && juce::String::fromUTF8 ((const char*) d + at + 46, (int) read16 (at + 28)) == name)
            write32 (at + (size_t) centralOffset, value);
    }
    return zip;
}

inline juce::MemoryBlock withDeclaredSize (juce::MemoryBlock zip, const juce::String& name, juce::uint32 size)
{
    return withEntryField (std::move (zip), name, 22, 24, size);
}

inline juce::MemoryBlock withCrc (juce::MemoryBlock zip, const juce::String& name, juce::uint32 crc)
{
    return withEntryField (std::move (zip), name, 14, 16, crc);
}

/** The zip with the named entry's external attributes (the Unix mode in their upper half) set. */
inline juce::MemoryBlock withExternalAttributes (juce::MemoryBlock zip, const juce::String& name, juce::uint32 attributes)
{
    return withEntryField (std::move (zip), name, -1, 38, attributes);
}

/** Zeros on demand, so a huge entry never sits in memory. */
class ZeroInputStream final : public juce::InputStream
{
public:
    explicit ZeroInputStream (juce::int64 length) : total (length) {}
    juce::int64 getTotalLength() override { return total; }
    bool isExhausted() override { return position >= total; }
    int read (void* dest, int bytes) override
    {
        const auto n = (int) juce::jmin ((juce::int64) bytes, total - position);
        std::memset (dest, 0, (size_t) juce::jmax (0, n));
        position += juce::jmax (0, n);
        return juce::jmax (0, n);
    }
    juce::int64 getPosition() override { return position; }
    bool setPosition (juce::int64 p) override
    {
        position = juce::jlimit ((juce::int64) 0, total, p);
        return true;
    }

private:
    juce::int64 total, position = 0;
};

/** A package of about 204 KB whose preset entry declares 1000 bytes and inflates to 200 MiB of zeros. */
inline juce::MemoryBlock inflationBombPackage()
{
    auto entries = validPackageEntries();
    juce::ZipFile::Builder builder;
    builder.addEntry (new juce::MemoryInputStream (entries[0].second, true), 9, entries[0].first, juce::Time::getCurrentTime());
    builder.addEntry (new ZeroInputStream (209715200), 9, "preset.obxpreset", juce::Time::getCurrentTime());
    builder.addEntry (new juce::MemoryInputStream (entries[2].second, true), 9, entries[2].first, juce::Time::getCurrentTime());
    juce::MemoryOutputStream out;
    builder.writeToStream (out, nullptr);
    return withDeclaredSize (out.getMemoryBlock(), "preset.obxpreset", 1000);
}

inline juce::File writePackage (const juce::File& file, const juce::MemoryBlock& bytes)
{
    file.replaceWithData (bytes.getData(), bytes.getSize());
    return file;
}

inline juce::File writePackage (const juce::File& file, const PackageEntries& entries)
{
    return writePackage (file, zipBytes (entries));
}
} // namespace OMBRIX::Testing
