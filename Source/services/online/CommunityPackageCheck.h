/*
    Whether a downloaded share package may be installed for a catalog item.
    The package comes from a server and is read as untrusted: its size and
    hash are checked, it must be a zip of exactly the three expected files,
    every entry must be a regular file with a safe relative name (no
    traversal, no absolute path, no hidden or doubled segment), the
    declared sizes are bounded before anything is decompressed, the two
    JSON entries are bounded and nest at most 32 deep, and the package's
    identity, schema and asset class must fit the catalog record. Nothing
    is written or extracted here.
*/
#pragma once

#include "services/online/CatalogRecords.h"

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
};

/** The file name rule for a zip entry (backslashes already turned into '/'). */
bool isSafeZipEntryPath (const juce::String& path);

/** SHA-256 of the file as 64 lower-case hex digits; empty when it cannot be read. */
juce::String sha256HexOfFile (const juce::File& file);

CommunityPackageVerification verifyCommunityPackage (const juce::File& packageFile, const DetailResponse& detail,
                                                     const juce::String& expectedSha256);
} // namespace ombrix::online
