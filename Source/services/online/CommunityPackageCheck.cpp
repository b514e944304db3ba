/*
 * Decides whether a downloaded package matches its catalog record, and hands back its contents as
 * bytes in memory. Control runs through verifyCommunityPackage from cheap tests to costly ones:
 * file size and digest, then entry names and declared sizes, then inflation, and last the meaning
 * of the JSON and the preset. The first failed test ends the run with a code and a message. The
 * zip is read twice, by juce::ZipFile and by a directory reader here, and both must agree before
 * anything is inflated. No state is shared between calls apart from a constant CRC table.
 */
#include "services/online/CommunityPackageCheck.h"

#include "platform/JsonDuplicateKeys.h"
#include "platform/UntrustedDocuments.h"
#include "processor/state/CommunityPresets.h"
#include "processor/state/PresetFile.h"

#include <juce_cryptography/juce_cryptography.h>

#include <set>
#include <vector>

namespace ombrix::online
{
namespace
{
// 50 MiB for the package itself, 100 MiB for the declared sizes of its entries together, and 1 MiB
// for each of the two JSON entries.
constexpr juce::int64 kMaxPackageBytes = 52428800;
constexpr juce::int64 kMaxExtractedBytes = 104857600;
constexpr juce::int64 kMaxJsonEntryBytes = 1048576;
constexpr int kMaxJsonDepth = 32;
const juce::String kManifest ("manifest.json"), kPreset ("preset.obxpreset"), kMeta ("preset.obxpreset.meta.json");

// Builds a refusal: ok stays false and entries stay empty, so a caller gets no bytes from a
// package that failed. State 8 fits all refusals here but the schema one, which passes 9.
CommunityPackageVerification fail (const char* code, const juce::String& message, int state = 8)
{
    CommunityPackageVerification v;
    v.state = state;
    v.code = code;
    v.message = message;
    return v;
}

// Counts brackets without recursion, so that deep nesting is refused before the recursive JSON
// parser sees it. 32 open brackets pass and the 33rd returns false. The kinds of bracket are not
// matched: "[}" counts as balanced here and is left for the parser to refuse.
bool isBalancedJson (const juce::String& text)
{
    int depth = 0;
    bool inString = false, escaped = false;
    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;
        if (inString)
        {
            // Brackets inside a string do not count. The character after a backslash is skipped,
            // so an escaped quote does not end the string, while in a pair of backslashes the
            // second one is used up and a quote after it does.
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

// Gives a void var for every refusal, so callers need only test isObject(). The order inside the
// condition matters: the depth check must come before JSON::parse, which the short-circuit then
// skips. A top-level array, number or string is refused as well.
juce::var parseJsonEntry (const juce::MemoryBlock& bytes)
{
    const auto text = bytes.toString();
    juce::var parsed;
    if (bytes.isEmpty() || ! isBalancedJson (text) || OMBRIX::Platform::jsonHasDuplicateKeys (text)
        || juce::JSON::parse (text, parsed).failed() || parsed.getDynamicObject() == nullptr || parsed.isArray())
        return {};
    return parsed;
}

bool isPrintableAscii (const juce::String& text)
{
    // Compared as unsigned bytes: with a signed char, bytes from 0x80 up would turn negative. An
    // empty text passes, so callers that need a name must test for that themselves.
    for (const auto* p = reinterpret_cast<const unsigned char*> (text.toRawUTF8()); *p != 0; ++p)
        if (*p < 0x20 || *p > 0x7e)
            return false;
    return true;
}

// Takes the highest byte first and shifts, so the bytes 50 4b 05 06 give 0x06054b50. The result
// holds at most 4 bytes, and the caller must have checked that p has that many left.
juce::uint32 readLittleEndian (const juce::uint8* p, int bytes) noexcept
{
    juce::uint32 value = 0;
    for (int i = bytes; --i >= 0;)
        value = (value << 8) | p[i];
    return value;
}

struct CentralEntry
{
    juce::String name;
    juce::uint32 crc = 0;
    juce::int64 uncompressedSize = 0;
};

/** The central directory's entries, found the way juce::ZipFile finds them (the end record searched from the
    end of the file, the offset taken one header early when it points just past one), so that the caller can
    check that both read the same entries; empty when it cannot be read. */
std::vector<CentralEntry> readCentralDirectory (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    const auto total = in.getTotalLength();
    // 22 bytes is the end record without its trailing comment, so the search reaches back 1 MiB
    // from there. In a file shorter than 22 bytes the loop below does not run, count stays -1 and
    // the result is empty.
    const auto tailBytes = juce::jmin (total, (juce::int64) 1048576 + 22);
    juce::MemoryBlock tail;
    in.setPosition (total - tailBytes);
    if ((juce::int64) in.readIntoMemoryBlock (tail, (ssize_t) tailBytes) != tailBytes)
        return {};
    const auto* t = static_cast<const juce::uint8*> (tail.getData());
    int count = -1;
    juce::int64 offset = 0;
    // Runs backwards, so the record nearest the end of the file wins. Starting 22 bytes before the
    // end keeps the field reads, which go up to i + 19, inside the buffer. A count of 0 or more
    // stops the loop.
    for (auto i = tailBytes - 22; i >= 0 && count < 0; --i)
        if (readLittleEndian (t + i, 4) == 0x06054b50)
        {
            // In the end record the total number of entries is at byte 10 and the offset of the
            // central directory at byte 16.
            count = (int) readLittleEndian (t + i + 10, 2);
            offset = (juce::int64) readLittleEndian (t + i + 16, 4);
        }
    // An offset below 4 is refused because the retry below seeks to offset - 4; one at or past the
    // end would leave nothing to read.
    if (count < 0 || offset < 4 || offset >= total)
        return {};
    in.setPosition (offset);
    if ((juce::uint32) in.readInt() != 0x02014b50)
    {
        in.setPosition (offset - 4);
        if ((juce::uint32) in.readInt() == 0x02014b50)
            offset -= 4;
    }
    juce::MemoryBlock directory;
    // At most 1 MiB of directory is read. If the counted entries run past that, the bounds checks
    // in the loop return an empty list rather than a partial one.
    const auto size = juce::jmin (total - offset, (juce::int64) 1048576);
    in.setPosition (offset);
    if ((juce::int64) in.readIntoMemoryBlock (directory, (ssize_t) size) != size)
        return {};
    const auto* d = static_cast<const juce::uint8*> (directory.getData());
    std::vector<CentralEntry> entries;
    juce::int64 pos = 0;
    for (int i = 0; i < count; ++i)
    {
        // The fixed part of a header is 46 bytes and must lie in the buffer before its name length
        // is read; the name itself is checked next, once its length is known.
        if (pos + 46 > size)
            return {};
        const auto nameLength = (juce::int64) readLittleEndian (d + pos + 28, 2);
        if (pos + 46 + nameLength > size)
            return {};
        entries.push_back ({ juce::String::fromUTF8 (reinterpret_cast<const char*> (d + pos + 46), (int) nameLength),
                             readLittleEndian (d + pos + 16, 4), (juce::int64) readLittleEndian (d + pos + 24, 4) });
        // Steps over name, extra field and comment: a 13 byte name with neither of the others
        // moves pos by 59. The sum may pass the end of the buffer, which the check at the top of
        // the next round catches before any read.
        pos += 46 + nameLength + readLittleEndian (d + pos + 30, 2) + readLittleEndian (d + pos + 32, 2);
    }
    return entries;
}

/** Inflates one entry into memory, reading at most one byte past its declared size: true when it gives exactly
    that many bytes with the expected CRC. */
bool inflateEntry (juce::ZipFile& zip, int index, const CentralEntry& expected, juce::MemoryBlock& out)
{
    out.reset();
    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    if (stream == nullptr)
        return false;
    char chunk[16384];
    for (;;)
    {
        // One byte more than declared is allowed in, which is enough to prove that an entry is too
        // long. For a declared size of 100, a longer stream stops at 101 bytes, room becomes 0,
        // and the size comparison at the end fails.
        const auto room = expected.uncompressedSize + 1 - (juce::int64) out.getSize();
        const auto read = room > 0 ? stream->read (chunk, (int) juce::jmin (room, (juce::int64) sizeof (chunk))) : 0;
        if (read <= 0)
            break;
        out.append (chunk, (size_t) read);
    }
    // A shorter stream fails on the size too. An entry declared as 0 bytes passes if it gives
    // nothing and its CRC is 0.
    return (juce::int64) out.getSize() == expected.uncompressedSize && zipCrc32 (out.getData(), out.getSize()) == expected.crc;
}
} // namespace

bool isSafeZipEntryPath (const juce::String& path)
{
    // Must come first, as the tests below walk the name as text.
    if (! isPrintableAscii (path))
        return false;
    if (path.isEmpty() || path.startsWithChar ('/') || path.startsWithChar ('\\') || path.startsWithChar ('.'))
        return false;
    // Two dots are refused anywhere, even inside a name such as "a..b". A colon is refused because
    // on Windows it marks a drive or a stream.
    if (path.contains ("..") || path.containsChar (':') || path.startsWith ("__MACOSX/"))
        return false;
    juce::StringArray segments;
    segments.addTokens (path, "/", {});
    for (const auto& segment : segments)
    {
        // Each segment must be non-empty, free of outer spaces and not start with a dot, so
        // "a//b", "a/ b" and "a/.b" are all refused.
        const auto s = segment.trim();
        if (s.isEmpty() || s != segment || s.startsWithChar ('.'))
            return false;
    }
    return true;
}

juce::uint32 zipCrc32 (const void* data, size_t size) noexcept
{
    // Built once, on the first call; C++ makes that initialisation thread-safe. Each entry is the
    // CRC step of one byte value, worked out bit by bit with the reflected polynomial.
    static const auto table = []
    {
        std::array<juce::uint32, 256> t {};
        for (juce::uint32 i = 0; i < 256; ++i)
        {
            auto c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1u) != 0 ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The register starts with all bits set and is inverted at the end, as the zip format
    // requires. With size 0 the two cancel out and the result is 0; the text "123456789" gives
    // 0xcbf43926.
    juce::uint32 crc = 0xffffffffu;
    const auto* p = static_cast<const juce::uint8*> (data);
    for (size_t i = 0; i < size; ++i)
        crc = table[(crc ^ p[i]) & 0xffu] ^ (crc >> 8);
    return crc ^ 0xffffffffu;
}

juce::String sha256HexOfFile (const juce::File& file)
{
    juce::FileInputStream in (file);
    if (! in.openedOk())
        return {};
    return juce::SHA256 (in).toHexString().toLowerCase();
}

// Each check relies on those before it, so their order must be kept: names are validated before
// they are compared, sizes are bounded before inflation, and the JSON and preset are parsed only
// from bytes whose CRC matched.
CommunityPackageVerification verifyCommunityPackage (const juce::File& packageFile, const DetailResponse& detail,
                                                     const juce::String& expectedSha256)
{
    if (! packageFile.existsAsFile())
        return fail ("missing_package", "Downloaded Community package is missing.");
    const auto size = packageFile.getSize();
    if (size <= 0 || size > kMaxPackageBytes)
        return fail ("package_size_out_of_range", "Downloaded package exceeds the supported size bound.");
    const auto expected = expectedSha256.trim().toLowerCase();
    // An empty expected digest skips this comparison, so a caller that depends on the digest must
    // refuse an empty one itself, as the installer does. An empty actual digest means the file
    // could not be read and counts as a mismatch.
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
        // The file type sits in the top four bits of the Unix mode, here bits 28 to 31. The mask
        // drops the highest, so a regular file (8) and an entry with no type (0) both give 0,
        // while a directory (4) gives 4 and a link (10) gives 2.
        const auto fileType = (entry->externalFileAttributes >> 28) & 0x7u;
        if (entry->isSymbolicLink || fileType != 0)
            return fail ("zip_entry_type", "Community package contains a link or non-regular file.");
        // JUCE keeps a name's bytes as the zip gives them, and walking malformed UTF-8 as text reads past
        // its end: only printable ASCII is looked at as text (the expected names are nothing else).
        if (! isPrintableAscii (entry->filename))
            return fail ("zip_traversal", "Community package contains an unsafe ZIP path.");
        // Backslashes are turned first, so that a Windows style path is split into segments and
        // judged by the same rule.
        const auto name = entry->filename.replaceCharacter ('\\', '/');
        if (! isSafeZipEntryPath (name))
            return fail ("zip_traversal", "Community package contains an unsafe ZIP path: " + entry->filename);
        // Lower-cased because two names that differ only in case are one file on a
        // case-insensitive disk. The comparisons with the expected names below stay
        // case-sensitive.
        if (! seen.insert (name.toLowerCase()).second)
            return fail ("zip_duplicate_path", "Community package contains duplicate ZIP paths.");
        if (entry->uncompressedSize < 0)
            return fail ("zip_size_invalid", "Community package contains an invalid entry size.");
        // Summed in 64 bits and tested after each entry. A package of 1,000,000 bytes may declare
        // 20,000,000 in all; from about 5 MiB upwards the fixed 100 MiB bound is the tighter one.
        total += entry->uncompressedSize;
        if (total > kMaxExtractedBytes || total > 20 * size)
            return fail ("zip_expansion_bound", "Community package exceeds the extraction bound.");
        if ((name == kPreset && entry->uncompressedSize > kMaxPresetFileBytes)
            || ((name == kManifest || name == kMeta) && entry->uncompressedSize > kMaxJsonEntryBytes))
            return fail ("zip_expansion_bound", "Community package exceeds the extraction bound.");
        if (name == kManifest)
            manifestIndex = i;
        else if (name == kPreset)
            presetIndex = i;
        else if (name == kMeta)
            metaIndex = i;
    }
    // With exactly three entries and no duplicates, finding all three names also proves that there
    // is no other entry.
    if (manifestIndex < 0)
        return fail ("missing_manifest", "Community package is missing manifest.json.");
    if (presetIndex < 0)
        return fail ("missing_preset", "Community package is missing preset.obxpreset.");
    if (metaIndex < 0)
        return fail ("missing_meta", "Community package is missing preset.obxpreset.meta.json.");

    // Read separately to get the CRCs that inflateEntry compares with. Fewer or more entries than
    // ZipFile found means the two readers disagree about the file, and the package is refused.
    const auto directory = readCentralDirectory (packageFile);
    if ((int) directory.size() != zip.getNumEntries())
        return fail ("zip_entry_invalid", "Community package contains an unreadable ZIP entry.");
    // Compared position by position, because the same index is used below for ZipFile's stream and
    // for the expected size and CRC.
    for (int i = 0; i < zip.getNumEntries(); ++i)
        if (directory[(size_t) i].name != zip.getEntry (i)->filename || directory[(size_t) i].uncompressedSize != zip.getEntry (i)->uncompressedSize)
            return fail ("zip_entry_invalid", "Community package contains an unreadable ZIP entry.");
    std::array<juce::MemoryBlock, 3> entries;
    // Must follow the order of kCommunityPackageEntries: k picks the name in the message here and,
    // in the installer, the file that the bytes are written to.
    const int indices[] = { manifestIndex, presetIndex, metaIndex };
    for (size_t k = 0; k < entries.size(); ++k)
        if (! inflateEntry (zip, indices[k], directory[(size_t) indices[k]], entries[k]))
            return fail ("zip_entry_corrupt", "Community package entry " + juce::String (kCommunityPackageEntries[k])
                                                  + " does not inflate to its declared size and checksum.");

    const auto manifest = parseJsonEntry (entries[0]);
    if (! manifest.isObject())
        return fail ("manifest_json_invalid", "Community package manifest.json is not valid JSON.");
    // The metadata only has to be a JSON object; none of its fields are compared with the catalog
    // here.
    if (! parseJsonEntry (entries[2]).isObject())
        return fail ("meta_json_invalid", "Community package preset metadata JSON is invalid.");
    juce::String refusal;
    const auto xml = OMBRIX::Platform::parseUntrustedXml (entries[1].toString(), &refusal);
    // When the XML reader refuses the text there is no tree to validate, so its reason is put into
    // a failed result and both cases share one message.
    const auto presetCheck = xml != nullptr ? validatePresetState (juce::ValueTree::fromXml (*xml)) : PresetValidationResult { 1, refusal };
    if (! presetCheck.isValid())
        return fail ("preset_invalid", "Community package preset.obxpreset is not a valid preset: " + presetCheck.message);

    // The manifest's id wins and the catalog's fills in when it is absent. If both exist they must
    // match, ignoring case; the delivery record's id is preferred to the package record's.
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

    // A missing version or one below 1 falls back to the catalog's. Version 3 and up gets state 9
    // instead of 8, so the user is told to update the client and not that the package is broken.
    auto schema = readJsonInt (manifest, "package_schema_version", 0);
    if (schema < 1)
        schema = detail.package.packageSchemaVersion;
    if (schema >= 3)
        return fail ("unsupported_schema", "This Community package requires a newer OMBRIX client.", 9);

    auto assetClass = jsonPropertyAsString (manifest, "asset_class");
    if (assetClass.isEmpty())
        assetClass = detail.assetClass;
    // Normalised before comparison, so " Pure_Synth" is accepted. A class named neither in the
    // manifest nor in the catalog passes.
    assetClass = assetClass.trim().toLowerCase();
    if (assetClass.isNotEmpty() && assetClass != "pure_synth" && assetClass != "factory_reference")
        return fail ("unsupported_asset_class", "This Community package contains unsupported assets for the first install lane.");

    // Reached only after every check. The state has to be set because it defaults to 8, and the
    // code stays empty.
    CommunityPackageVerification ok;
    ok.ok = true;
    ok.state = 0;
    ok.message = "Package verified.";
    ok.packageSchemaVersion = schema;
    ok.packageId = packageId;
    ok.presetId = presetId;
    ok.entries = std::move (entries);
    return ok;
}
} // namespace ombrix::online
