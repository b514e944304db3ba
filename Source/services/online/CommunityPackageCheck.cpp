#include "services/online/CommunityPackageCheck.h"

#include "platform/JsonDuplicateKeys.h"
#include "processor/state/CommunityPresets.h"

#include <juce_cryptography/juce_cryptography.h>

#include <set>

namespace ombrix::online
{
namespace
{
constexpr juce::int64 kMaxPackageBytes = 52428800;
constexpr juce::int64 kMaxExtractedBytes = 104857600;
constexpr juce::int64 kMaxJsonEntryBytes = 1048576;
constexpr int kMaxJsonDepth = 32;
const juce::String kManifest ("manifest.json"), kPreset ("preset.obxpreset"), kMeta ("preset.obxpreset.meta.json");

CommunityPackageVerification fail (const char* code, const juce::String& message, int state = 8)
{
    CommunityPackageVerification v;
    v.state = state;
    v.code = code;
    v.message = message;
    return v;
}

bool isBalancedJson (const juce::String& text)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{')
        {
            if (++depth > kMaxJsonDepth)
                return false;
        }
        else if ((c == ']' || c == '}') && --depth < 0)
            return false;
    }
    return ! inString && depth == 0;
}

juce::var readJsonEntry (juce::ZipFile& zip, int index)
{
    const auto* entry = zip.getEntry (index);
    if (entry == nullptr || entry->uncompressedSize < 0 || entry->uncompressedSize > kMaxJsonEntryBytes)
        return {};
    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    if (stream == nullptr)
        return {};
    juce::MemoryBlock bytes;
    char chunk[8192];
    for (;;)
    {
        const auto read = stream->read (chunk, sizeof (chunk));
        if (read <= 0)
            break;
        if ((juce::int64) bytes.getSize() + read > kMaxJsonEntryBytes)
            return {};
        bytes.append (chunk, (size_t) read);
    }
    const auto text = bytes.toString();
    juce::var parsed;
    if (bytes.isEmpty() || ! isBalancedJson (text) || OMBRIX::Platform::jsonHasDuplicateKeys (text)
        || juce::JSON::parse (text, parsed).failed() || parsed.getDynamicObject() == nullptr || parsed.isArray())
        return {};
    return parsed;
}
} // namespace

bool isSafeZipEntryPath (const juce::String& path)
{
    if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('\\') || path.startsWithChar ('.'))
        return false;
    if (path.contains ("..") || path.containsChar (':') || path.startsWith ("__MACOSX/"))
        return false;
    juce::StringArray segments;
    segments.addTokens (path, "/", {});
    for (const auto& segment : segments)
    {
        const auto s = segment.trim();
        if (s.isEmpty() || s.startsWithChar ('.'))
            return false;
    }
    return true;
}

juce::String sha256HexOfFile (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    return juce::SHA256 (in).toHexString().toLowerCase();
}

CommunityPackageVerification verifyCommunityPackage (const juce::File& packageFile, const DetailResponse& detail,
                                                     const juce::String& expectedSha256)
{
    if (! packageFile.existsAsFile())
        return fail ("missing_package", "Downloaded Community package is missing.");
    const auto size = packageFile.getSize();
    if (size <= 0 || size > kMaxPackageBytes)
        return fail ("package_size_out_of_range", "Downloaded package exceeds the supported size bound.");
    const auto expected = expectedSha256.trim().toLowerCase();
    if (expected.isNotEmpty())
        if (const auto actual = sha256HexOfFile (packageFile); actual.isEmpty() || ! actual.equalsIgnoreCase (expected))
            return fail ("hash_mismatch", "Downloaded Community package failed SHA256 verification.");

    juce::ZipFile zip (packageFile);
    if (zip.getNumEntries() < 1)
        return fail ("zip_open_failed", "Downloaded Community package is not a readable .obxshare ZIP file.");
    if (zip.getNumEntries() != 3)
        return fail ("zip_entry_count", "A schema-1 .obxshare package must contain exactly three files.");

    std::set<juce::String> seen;
    juce::int64 total = 0;
    int manifestIndex = -1, presetIndex = -1, metaIndex = -1;
    for (int i = 0; i < zip.getNumEntries(); ++i)
    {
        const auto* entry = zip.getEntry (i);
        if (entry == nullptr)
            return fail ("zip_entry_invalid", "Community package contains an unreadable ZIP entry.");
        const auto fileType = (entry->externalFileAttributes >> 28) & 0x7u;
        if (entry->isSymbolicLink || fileType != 0)
            return fail ("zip_entry_type", "Community package contains a link or non-regular file.");
        const auto name = entry->filename.replaceCharacter ('\\', '/').trim();
        if (! isSafeZipEntryPath (name))
            return fail ("zip_traversal", "Community package contains an unsafe ZIP path: " + entry->filename);
        if (! seen.insert (name.toLowerCase()).second)
            return fail ("zip_duplicate_path", "Community package contains duplicate ZIP paths.");
        if (entry->uncompressedSize < 0)
            return fail ("zip_size_invalid", "Community package contains an invalid entry size.");
        total += entry->uncompressedSize;
        if (total > kMaxExtractedBytes || total > 20 * size)
            return fail ("zip_expansion_bound", "Community package exceeds the extraction bound.");
        if (name == kManifest)
            manifestIndex = i;
        else if (name == kPreset)
            presetIndex = i;
        else if (name == kMeta)
            metaIndex = i;
    }
    if (manifestIndex < 0)
        return fail ("missing_manifest", "Community package is missing manifest.json.");
    if (presetIndex < 0)
        return fail ("missing_preset", "Community package is missing preset.obxpreset.");
    if (metaIndex < 0)
        return fail ("missing_meta", "Community package is missing preset.obxpreset.meta.json.");
    const auto manifest = readJsonEntry (zip, manifestIndex);
    if (! manifest.isObject())
        return fail ("manifest_json_invalid", "Community package manifest.json is not valid JSON.");
    if (! readJsonEntry (zip, metaIndex).isObject())
        return fail ("meta_json_invalid", "Community package preset metadata JSON is invalid.");

    auto packageId = jsonPropertyAsString (manifest, "package_id");
    if (packageId.isEmpty())
        packageId = detail.delivery.packageId.isNotEmpty() ? detail.delivery.packageId : detail.package.packageId;
    const auto catalogPackageId = detail.delivery.packageId.isNotEmpty() ? detail.delivery.packageId : detail.package.packageId;
    if (packageId.isNotEmpty() && catalogPackageId.isNotEmpty() && ! packageId.equalsIgnoreCase (catalogPackageId))
        return fail ("package_id_mismatch", "Downloaded Community package identity does not match the selected catalog row.");
    auto presetId = jsonPropertyAsString (manifest, "preset_id");
    if (presetId.isEmpty())
        presetId = detail.delivery.presetId;
    if (presetId.isNotEmpty() && detail.delivery.presetId.isNotEmpty() && ! presetId.equalsIgnoreCase (detail.delivery.presetId))
        return fail ("preset_id_mismatch", "Downloaded Community preset identity does not match the selected catalog row.");

    auto schema = readJsonInt (manifest, "package_schema_version", 0);
    if (schema < 1)
        schema = detail.package.packageSchemaVersion;
    if (schema >= 3)
        return fail ("unsupported_schema", "This Community package requires a newer OMBRIX client.", 9);

    auto assetClass = jsonPropertyAsString (manifest, "asset_class");
    if (assetClass.isEmpty())
        assetClass = detail.assetClass;
    assetClass = assetClass.trim().toLowerCase();
    if (assetClass.isNotEmpty() && assetClass != "pure_synth" && assetClass != "factory_reference")
        return fail ("unsupported_asset_class", "This Community package contains unsupported assets for the first install lane.");

    CommunityPackageVerification ok;
    ok.ok = true;
    ok.state = 0;
    ok.message = "Package verified.";
    ok.packageSchemaVersion = schema;
    ok.packageId = packageId;
    ok.presetId = presetId;
    return ok;
}
} // namespace ombrix::online
