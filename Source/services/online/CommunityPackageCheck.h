/*
    Whether a downloaded share package may be installed for a catalog item.
    The package comes from a server and is read as untrusted: its size and
    hash are checked, it must be a zip of exactly the three expected files,
    every entry must be a regular file with a safe relative name (no
    traversal, no absolute path, no hidden or doubled segment), the
    declared sizes are bounded before anything is decompressed, the two
    JSON entries are bounded and nest at most 32 deep, and the package's
    identity, schema and asset class must fit the catalog record.

    JUCE's inflater reads a deflate stream to its end whatever size an
    entry declares, so each entry is inflated here into memory, cut off one
    byte past its declared size (an entry that inflates to more or less is
    refused) and checked against the CRC-32 of the zip's central directory;
    the preset must also pass the hardened preset reader and the state
    check. The verdict carries the three entries as checked, so whoever
    installs them writes exactly these bytes and never inflates the
    package again. Nothing is written here.
*/
#pragma once

#include "services/online/CatalogRecords.h"

#include <array>

namespace ombrix::online
{
struct CommunityPackageVerification
{
    bool ok = false;
    int state = 8;        ///< 0 when ok, 9 for a schema this client cannot read, 8 otherwise
    juce::String code;    ///< lower_snake failure code; empty when ok
    juce::String message; ///< "Package verified." when ok
    int packageSchemaVersion = 0;
    juce::String packageId, presetId; ///< the ids the package goes by (the manifest's, else the catalog's)
    /** The inflated, checked bytes of the entries, in the order of kCommunityPackageEntries; empty unless ok. */
    std::array<juce::MemoryBlock, 3> entries;
};

/** The three entries of a package, in the order of CommunityPackageVerification::entries. */
inline constexpr std::array<const char*, 3> kCommunityPackageEntries { "manifest.json", "preset.obxpreset", "preset.obxpreset.meta.json" };

/** The CRC-32 of zip and gzip. */
juce::uint32 zipCrc32 (const void* data, size_t size) noexcept;

/** The file name rule for a zip entry (backslashes already turned into '/'). */
bool isSafeZipEntryPath (const juce::String& path);

/** SHA-256 of the file as 64 lower-case hex digits; empty when it cannot be read. */
juce::String sha256HexOfFile (const juce::File& file);

CommunityPackageVerification verifyCommunityPackage (const juce::File& packageFile, const DetailResponse& detail,
                                                     const juce::String& expectedSha256);
} // namespace ombrix::online
