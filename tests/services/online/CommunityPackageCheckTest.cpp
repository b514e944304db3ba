// The check a downloaded share package passes before anything installs
// it: one table of damaged and hostile packages, each refused with its
// code; entries that lie about their size or CRC, refused by what they
// inflate to; and the identity, schema and hash rules against the catalog.
#include "services/online/CommunityPackageCheck.h"

#include "services/online/CommunityPackageFixture.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <tuple>
#include <unistd.h>

using namespace ombrix::online;
using namespace OMBRIX::Testing;

namespace
{
// The catalog's side of the comparison. Only the delivery record names the package here; its id
// must match the manifest's, or a sound package would be refused with package_id_mismatch.
DetailResponse catalogRow (const juce::String& packageId = "drift-pad")
{
    DetailResponse d;
    d.slug = "drift-pad";
    d.delivery.packageId = packageId;
    d.delivery.available = d.delivery.availableKnown = true;
    return d;
}

// Works on its own copy: swaps the content of the entry with this name, in its place, or appends a
// new entry when none has it. The table uses the first to damage one entry and the second to add a
// fourth.
PackageEntries with (PackageEntries entries, const juce::String& name, const juce::String& text)
{
    for (auto& [n, bytes] : entries)
        if (n == name)
        {
            bytes = textBytes (text);
            return entries;
        }
    entries.push_back ({ name, textBytes (text) });
    return entries;
}

// Changes the name and keeps content and order. A name that matches nothing leaves the package as
// it was, so a mistyped one would test the valid package.
PackageEntries renamed (PackageEntries entries, const juce::String& from, const juce::String& to)
{
    for (auto& [n, bytes] : entries)
        if (n == from)
            n = to;
    return entries;
}
} // namespace

TEST (CommunityPackageCheck, DamagedOrHostilePackagesAreRefusedWithTheirCode)
{
    ScopedTestFolder folder;
    const auto valid = validPackageEntries();
    juce::String deep;
    // 33 arrays, and the manifest's own object around them makes 34 levels, past the limit of 32.
    for (int i = 0; i < 33; ++i)
        deep = "[" + deep + "]";

    // An empty code means the package must be accepted, and goes with state 0. State 9 belongs to
    // the newer schema; the other refusals in the table give 8.
    struct Case
    {
        const char* what;
        PackageEntries entries;
        const char* code;
        int state;
    };
    // Each row after the first changes or adds one entry of the valid package, so its code can be
    // laid to that change. Names are compared exactly: a capital M makes the manifest missing. A
    // key may return in another object but not within the same one. The DRIFT-PAD id in the schema
    // row differs from the catalog's only in case, and the row is refused for its schema, not as a
    // mismatch.
    const Case cases[] = {
        { "valid", valid, "", 0 },
        { "fourth entry", with (valid, "extra.txt", "x"), "zip_entry_count", 8 },
        { "traversal", renamed (valid, "preset.obxpreset", "a/../preset.obxpreset"), "zip_traversal", 8 },
        { "absolute", renamed (valid, "preset.obxpreset", "/preset.obxpreset"), "zip_traversal", 8 },
        { "drive", renamed (valid, "preset.obxpreset", "C:preset.obxpreset"), "zip_traversal", 8 },
        { "hidden", renamed (valid, "preset.obxpreset", "dir/.x"), "zip_traversal", 8 },
        { "backslash traversal", renamed (valid, "preset.obxpreset", "..\\preset.obxpreset"), "zip_traversal", 8 },
        { "capital manifest", renamed (valid, "manifest.json", "Manifest.json"), "missing_manifest", 8 },
        { "manifest not json", with (valid, "manifest.json", "{\"a\": "), "manifest_json_invalid", 8 },
        { "manifest too deep", with (valid, "manifest.json", "{\"a\": " + deep + "}"), "manifest_json_invalid", 8 },
        { "manifest key repeated", with (valid, "manifest.json", R"({"package_id": "drift-pad", "package_id": "other"})"), "manifest_json_invalid", 8 },
        { "metadata key repeated in a nested object", with (valid, "preset.obxpreset.meta.json", R"({"name": "A", "tags": {"x": 1, "x": 2}})"),
          "meta_json_invalid", 8 },
        { "same key in two objects", with (valid, "preset.obxpreset.meta.json", R"({"name": "A", "tags": {"name": "B"}})"), "", 0 },
        { "metadata an array", with (valid, "preset.obxpreset.meta.json", "[]"), "meta_json_invalid", 8 },
        { "other package", with (valid, "manifest.json", R"({"package_id": "someone-else"})"), "package_id_mismatch", 8 },
        { "newer schema", with (valid, "manifest.json", R"({"package_id": "DRIFT-PAD", "package_schema_version": 3})"), "unsupported_schema", 9 },
        { "sample pack", with (valid, "manifest.json", R"({"asset_class": "sample_pack"})"), "unsupported_asset_class", 8 },
        { "name that needs trimming", renamed (valid, "preset.obxpreset", " preset.obxpreset"), "zip_traversal", 8 },
        { "preset declaring a document type", with (valid, "preset.obxpreset", R"(<!DOCTYPE x [<!ENTITY a "b">]><PARAMS_V2/>)"), "preset_invalid", 8 },
        { "preset not XML", with (valid, "preset.obxpreset", "<PARAMS_V2"), "preset_invalid", 8 },
        { "preset of another type", with (valid, "preset.obxpreset", "<SOMETHING_ELSE/>"), "preset_invalid", 8 },
    };
    for (const auto& c : cases)
    {
        const auto file = writePackage (folder / (juce::String (c.what) + ".obxshare"), c.entries);
        const auto v = verifyCommunityPackage (file, catalogRow(), {});
        EXPECT_EQ (v.code, c.code) << c.what << ": " << v.message;
        EXPECT_EQ (v.state, c.state) << c.what;
        EXPECT_EQ (v.ok, juce::String (c.code).isEmpty()) << c.what;
    }

    // What an entry is, by the Unix file type in its attributes: a link or a folder is refused, a plain file
    // with its mode passes.
    for (const auto& [what, attributes, code] : { std::tuple { "a symbolic link", 0120777u << 16, "zip_entry_type" },
                                                  std::tuple { "a folder", 040755u << 16, "zip_entry_type" },
                                                  std::tuple { "a plain file", 0100644u << 16, "" } })
    {
        // The Unix mode sits in the upper 16 bits of a ZIP entry's external attributes, hence the
        // shift: 0100644 is a plain file with mode 0644. The content stays valid, so the type
        // alone decides.
        const auto file = writePackage (folder / "typed.obxshare", withExternalAttributes (zipBytes (valid), "preset.obxpreset", attributes));
        EXPECT_EQ (verifyCommunityPackage (file, catalogRow(), {}).code, code) << what;
    }

    const auto notZip = (folder / "plain.obxshare");
    notZip.replaceWithText ("not a zip");
    EXPECT_EQ (verifyCommunityPackage (notZip, catalogRow(), {}).code, "zip_open_failed");
    EXPECT_EQ (verifyCommunityPackage ((folder / "none.obxshare"), catalogRow(), {}).code, "missing_package");
}

TEST (CommunityPackageCheck, EachBoundTakesItsLimitAndRefusesOnePast)
{
    ScopedTestFolder folder;
    const auto valid = validPackageEntries();
    // JSON nested to a depth, the outer object counted: {"a": [[...]]}.
    const auto nested = [] (const char* head, int depth)
    {
        juce::String inner;
        // Starts at 1 because the outer object is the first level: depth 32 puts 31 arrays inside
        // it.
        for (int i = 1; i < depth; ++i)
            inner = "[" + inner + "]";
        return juce::String (head) + "\"deep\": " + inner + "}";
    };
    // A JSON object of exactly so many bytes, padded with letters that do not compress away (so that the
    // package stays within its expansion bound).
    const auto sized = [] (const char* head, int bytes)
    {
        juce::Random random (7);
        juce::String pad;
        // What is left for the letters once the head and the closing frame are taken off. For the
        // manifest of 1048576 bytes that is 1048576 - 28 - 10 = 1048538.
        const auto room = bytes - (int) std::strlen (head) - (int) std::strlen ("\"pad\": \"\"}");
        for (int i = 0; i < room; ++i)
            pad += (juce::juce_wchar) ('a' + random.nextInt (26));
        const auto text = juce::String (head) + "\"pad\": \"" + pad + "\"}";
        jassert (text.getNumBytesAsUTF8() == (size_t) bytes);
        return text;
    };
    // Both heads end in a comma, so that the deep or pad field can follow. The manifest's keeps
    // the catalog's package id, or the rows at the limit would fail as a mismatch.
    const auto* manifestHead = R"({"package_id": "drift-pad", )";
    const auto* metaHead = R"({"name": "Drift Pad", )";
    constexpr int kDepth = 32, kJsonBytes = 1048576;

    struct Case
    {
        juce::String what;
        PackageEntries entries;
        const char* code;
    };
    // Nesting too deep is refused as invalid JSON, too many bytes as expansion. The last row drops
    // the third entry: too few entries give the same code as too many.
    const Case cases[] = {
        { "manifest nested 32 deep", with (valid, "manifest.json", nested (manifestHead, kDepth)), "" },
        { "manifest nested 33 deep", with (valid, "manifest.json", nested (manifestHead, kDepth + 1)), "manifest_json_invalid" },
        { "metadata nested 32 deep", with (valid, "preset.obxpreset.meta.json", nested (metaHead, kDepth)), "" },
        { "metadata nested 33 deep", with (valid, "preset.obxpreset.meta.json", nested (metaHead, kDepth + 1)), "meta_json_invalid" },
        { "manifest of 1 MiB", with (valid, "manifest.json", sized (manifestHead, kJsonBytes)), "" },
        { "manifest of 1 MiB and a byte", with (valid, "manifest.json", sized (manifestHead, kJsonBytes + 1)), "zip_expansion_bound" },
        { "metadata of 1 MiB", with (valid, "preset.obxpreset.meta.json", sized (metaHead, kJsonBytes)), "" },
        { "metadata of 1 MiB and a byte", with (valid, "preset.obxpreset.meta.json", sized (metaHead, kJsonBytes + 1)), "zip_expansion_bound" },
        { "two entries", PackageEntries (valid.begin(), valid.begin() + 2), "zip_entry_count" },
    };
    for (const auto& c : cases)
    {
        const auto v = verifyCommunityPackage (writePackage (folder / "bound.obxshare", zipBytes (c.entries)), catalogRow(), {});
        EXPECT_EQ (v.code, c.code) << c.what << ": " << v.message;
        EXPECT_EQ (v.ok, juce::String (c.code).isEmpty()) << c.what;
    }

    // The package file itself: 50 MiB is read (and is no zip here), a byte more is not; nor is an empty file.
    const auto sizedFile = [&folder] (juce::int64 bytes)
    {
        const auto file = folder / "sized.obxshare";
        file.replaceWithText ({});
        // The file is emptied and then stretched by the system to the wanted size with zero bytes,
        // so no 50 MiB buffer has to be built.
        EXPECT_EQ (::truncate (file.getFullPathName().toRawUTF8(), (off_t) bytes), 0);
        return file;
    };
    constexpr juce::int64 kPackageBytes = 52428800;
    EXPECT_EQ (verifyCommunityPackage (sizedFile (kPackageBytes), catalogRow(), {}).code, "zip_open_failed");
    EXPECT_EQ (verifyCommunityPackage (sizedFile (kPackageBytes + 1), catalogRow(), {}).code, "package_size_out_of_range");
    EXPECT_EQ (verifyCommunityPackage (sizedFile (0), catalogRow(), {}).code, "package_size_out_of_range");
}

TEST (CommunityPackageCheck, TheExpectedHashIsEnforcedIgnoringCaseAndBlanks)
{
    ScopedTestFolder folder;
    const auto file = writePackage ((folder / "p.obxshare"), validPackageEntries());
    const auto hash = sha256HexOfFile (file);
    ASSERT_EQ (hash.length(), 64);
    EXPECT_TRUE (verifyCommunityPackage (file, catalogRow(), "  " + hash.toUpperCase() + " ").ok);
    EXPECT_EQ (verifyCommunityPackage (file, catalogRow(), juce::String::repeatedString ("0", 64)).code, "hash_mismatch");
}

TEST (CommunityPackageCheck, EntriesAreJudgedByWhatTheyInflateToNotByWhatTheyDeclare)
{
    ScopedTestFolder folder;
    const auto bomb = inflationBombPackage();
    // Far below the 50 MiB limit on the file, so the size of the package cannot be what refuses
    // it.
    EXPECT_LT (bomb.getSize(), 256u * 1024u) << "the fixture is small on the wire";
    const auto start = juce::Time::getMillisecondCounterHiRes();
    const auto refused = verifyCommunityPackage (writePackage (folder / "bomb.obxshare", bomb), catalogRow(), {});
    EXPECT_EQ (refused.code, "zip_entry_corrupt") << refused.message;
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 2000.0) << "inflation stops one byte past the declared 1000";
    // This count holds only here, before the further packages are written to the same folder.
    EXPECT_EQ (folder.get().getNumberOfChildFiles (juce::File::findFiles), 1) << "nothing is written beside the package";

    const auto valid = zipBytes (validPackageEntries());
    // The data is intact and only the recorded CRC is changed, so this refusal comes from
    // comparing the checksum of the inflated bytes.
    const auto badCrc = verifyCommunityPackage (writePackage (folder / "crc.obxshare", withCrc (valid, "preset.obxpreset", 0x12345678)), catalogRow(), {});
    EXPECT_EQ (badCrc.code, "zip_entry_corrupt");
    const auto shortDeclared = withDeclaredSize (valid, "manifest.json", 10);
    EXPECT_EQ (verifyCommunityPackage (writePackage (folder / "short.obxshare", shortDeclared), catalogRow(), {}).code, "zip_entry_corrupt");
    const auto longDeclared = withDeclaredSize (valid, "preset.obxpreset.meta.json", 5000);
    EXPECT_EQ (verifyCommunityPackage (writePackage (folder / "long.obxshare", longDeclared), catalogRow(), {}).code, "zip_entry_corrupt")
        << "an entry that inflates to less than it declares";
    // 9437184 bytes declared against a limit of 8388608. The code differs from the corrupt entries
    // above, although this size is false too: the limit is judged before the content.
    const auto hugeDeclared = withDeclaredSize (valid, "preset.obxpreset", 9 * 1024 * 1024);
    EXPECT_EQ (verifyCommunityPackage (writePackage (folder / "huge.obxshare", hugeDeclared), catalogRow(), {}).code, "zip_expansion_bound")
        << "a preset over 8 MB is refused before it is inflated";

    const auto ok = verifyCommunityPackage (writePackage (folder / "ok.obxshare", valid), catalogRow(), {});
    ASSERT_TRUE (ok.ok) << ok.message;
    const auto source = validPackageEntries();
    // Both lists are read by index, so the fixture has to list its entries in the order of
    // kCommunityPackageEntries.
    for (size_t k = 0; k < ok.entries.size(); ++k)
    {
        EXPECT_EQ (juce::String (kCommunityPackageEntries[k]), source[k].first);
        EXPECT_EQ (ok.entries[k], source[k].second) << source[k].first << ": the checked bytes are the package's";
    }
    // 0xcbf43926 is the well-known check value of the ZIP CRC-32 for the digits 1 to 9; the
    // trailing null is not counted.
    EXPECT_EQ (zipCrc32 ("123456789", 9), 0xcbf43926u);
}

TEST (CommunityPackageCheck, MutatedPackagesAreRefusedOrCheckedWhole)
{
    // The same mutations on every run: bytes flipped in the headers and the data, fields set to extremes,
    // the file cut short. Every verdict comes quickly; one that passes carries entries that are whole.
    ScopedTestFolder folder;
    const auto valid = zipBytes (validPackageEntries());
    const auto file = folder / "m.obxshare";
    // The fixed seed makes a failing round repeatable; the round number is printed with a missing
    // entry.
    juce::Random random (116);
    int passed = 0;
    const auto start = juce::Time::getMillisecondCounterHiRes();
    for (int i = 0; i < 1500; ++i)
    {
        auto bytes = valid;
        auto* d = static_cast<juce::uint8*> (bytes.getData());
        for (int edits = 1 + random.nextInt (4); --edits >= 0;)
        {
            const auto at = (size_t) random.nextInt ((int) bytes.getSize());
            switch (random.nextInt (4))
            {
                // The mask runs from 1 to 255, never 0, so the byte is sure to change: 0x50 with
                // mask 0x01 becomes 0x51.
                case 0: d[at] ^= (juce::uint8) (1 + random.nextInt (255)); break;
                case 1:
                    // Four 0xff bytes can turn a 32-bit size or offset into 4294967295. Near the
                    // end of the file fewer than four are written.
                    for (size_t k = at; k < juce::jmin (bytes.getSize(), at + 4); ++k)
                        d[k] = 0xff;
                    break;
                case 2:
                    // Zeros may land on bytes that were zero already, which leaves the package
                    // unchanged; a passing verdict is therefore allowed.
                    for (size_t k = at; k < juce::jmin (bytes.getSize(), at + 4); ++k)
                        d[k] = 0;
                    break;
                default: bytes.setSize (juce::jmax ((size_t) 1, at)); break;
            }
        }
        const auto verdict = verifyCommunityPackage (writePackage (file, bytes), catalogRow(), {});
        if (! verdict.ok)
            continue;
        ++passed;
        for (size_t k = 0; k < verdict.entries.size(); ++k)
            EXPECT_FALSE (verdict.entries[k].isEmpty()) << i << ": " << kCommunityPackageEntries[k];
        // Entry 1 is the preset, and its 8 MiB limit has to hold for what was really inflated.
        EXPECT_LE (verdict.entries[1].getSize(), (size_t) 8 * 1024 * 1024);
    }
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 20000.0);
    EXPECT_LT (passed, 1500) << "the mutations reach the check's refusals";
}

TEST (CommunityPackageCheck, AnEntryNamedInMalformedUtf8IsRefusedWithoutReadingItAsText)
{
    // JUCE keeps such a name's bytes as they are, and splitting it as text once copied a negative length.
    ScopedTestFolder folder;
    const auto valid = zipBytes (validPackageEntries());
    const std::string meta ("preset.obxpreset.meta.json");
    // The first name has a continuation byte without a lead, the second ends in a lead byte with
    // nothing after it. The third is well-formed UTF-8 outside ASCII, the fourth holds control
    // characters. The third literal is split because the e after \xb9 would be read as another hex
    // digit.
    for (const auto& replacement : { std::string ("preset\xaf\xc8.obxpreset.meta.js"), std::string ("preset.obxpreset.meta.jso\xc3"),
                                     std::string ("\xf0\x9f\x8e\xb9"
                                                  "et.obxpreset.meta.json"),
                                     std::string ("preset.obxpreset.meta.js\n\x01") })
    {
        // Names of equal length keep the recorded name lengths and offsets true, so the archive
        // still opens and the name itself is judged.
        ASSERT_EQ (replacement.size(), meta.size());
        auto bytes = valid;
        auto* d = static_cast<char*> (bytes.getData());
        // A ZIP holds each name twice, in the entry's own header and in the central directory, so
        // the search goes on after a hit until both are replaced.
        for (auto* at = std::search (d, d + bytes.getSize(), meta.begin(), meta.end()); at != d + bytes.getSize();
             at = std::search (at + 1, d + bytes.getSize(), meta.begin(), meta.end()))
            std::copy (replacement.begin(), replacement.end(), at);
        const auto verdict = verifyCommunityPackage (writePackage (folder / "bad-name.obxshare", bytes), catalogRow(), {});
        EXPECT_EQ (verdict.code, "zip_traversal");
        EXPECT_EQ (verdict.message, "Community package contains an unsafe ZIP path.");
    }
    // Well-formed UTF-8 is refused as well: here é is enough to make the name unsafe.
    EXPECT_FALSE (isSafeZipEntryPath (juce::String::fromUTF8 ("pr\xc3\xa9set.obxpreset")));
}
