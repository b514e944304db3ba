// The export of a user preset as a share package: the full manifest and
// the preset's own side-car (or one written for it) in exactly three
// entries that the Community installer's check accepts; the refusals, each
// of which leaves no package, no staged file and no staging folder, and an
// existing file at the chosen path untouched.
#include "ui/presetbrowser/SharePackageExport.h"

#include "platform/JsonWriter.h"
#include "platform/UserFolders.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "services/online/CommunityPackageCheck.h"
#include "platform/ProductVersion.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
using namespace OMBRIX::Testing;

namespace
{
// Gives an empty string both for an entry that is absent and for one that cannot be opened, so a
// caller's comparison fails instead of the test crashing. The stream belongs to the caller, hence
// the unique_ptr.
juce::String entryText (juce::ZipFile& zip, const juce::String& name)
{
    const auto index = zip.getIndexOfFileName (name);
    if (index < 0)
        return {};
    std::unique_ptr<juce::InputStream> stream (zip.createStreamForEntry (index));
    return stream != nullptr ? stream->readEntireStreamAsString() : juce::String();
}

// A missing or unparsable entry comes back as a void value, whose members read as void too, so the
// expectations on them fail one by one.
juce::var entryJson (juce::ZipFile& zip, const juce::String& name)
{
    return juce::JSON::parse (entryText (zip, name));
}

// The names come in the order in which the object holds them, which lets a joined list check the
// order of the members as well as their presence. A value that is no object gives an empty list.
juce::StringArray memberNames (const juce::var& object)
{
    juce::StringArray names;
    if (auto* o = object.getDynamicObject())
        for (const auto& member : o->getProperties())
            names.add (member.name.toString());
    return names;
}

// A value that is no array gives an empty list, so a missing member and an empty array look the
// same here.
juce::StringArray strings (const juce::var& array)
{
    juce::StringArray out;
    if (const auto* a = array.getArray())
        for (const auto& v : *a)
            out.add (v.toString());
    return out;
}

/** The files an export may leave in its private staging area or beside its target. */
int leftovers (const juce::File& targetFolder)
{
    // Counts the direct children of the staging area, so one abandoned staging folder counts as
    // one whatever it holds, and adds the hidden temporary files directly beside the target.
    // Folders below the target's are not searched, so callers pass the very folder that holds the
    // package.
    const auto staging = temporaryUserRoot().getChildFile (".cache/OMBRIX/ShareExport");
    return staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories)
           + targetFolder.findChildFiles (juce::File::findFiles, false, ".*.tmp").size();
}
} // namespace

TEST (SharePackageExport, WritesTheFullManifestBesideThePresetsOwnSideCar)
{
    ScopedTestFolder folder;
    const auto file = writeTestPreset (folder.get(), "Warm Pad");
    // The tags are untidy on purpose: padded, blank and repeated in another case. The "custom"
    // member is not one the manifest has a field for, and shows whether the side-car is carried
    // over whole or rebuilt.
    writeTestSideCar (file, R"({"schemaVersion": 3, "name": "Warm Pad", "author": "Ana", "description": "Soft and wide",
                               "packId": "User", "source": "User", "custom": "kept",
                               "tags": {"type": ["Warm", " Pad "], "genre": [" Ambient ", "", "Bass"], "character": ["warm", "Dark"],
                                        "engine": [], "freeform": ["dark", "  "]}})");
    const auto preset = readPresetMetadata (file);
    const auto target = folder / "out/Warm Pad.obxshare"; // a missing folder is made

    // Two seconds of slack on either side of the export keep the time check below from failing on
    // a stamp that has lost its fraction of a second.
    const auto before = juce::Time::getCurrentTime() - juce::RelativeTime::seconds (2);
    const auto result = writeSharePackage (preset, target);
    // Everything below opens the package, so a failed export ends the test here.
    ASSERT_TRUE (result.ok) << result.code << ": " << result.message;
    EXPECT_EQ (result.code, "");
    EXPECT_EQ (result.message, "Exported .obxshare package.");
    EXPECT_EQ (result.packageFile, target);
    // The id begins with the author and title in lower case, joined by hyphens. What follows that
    // prefix is not pinned; the repeated export at the end checks that the whole id is stable.
    EXPECT_TRUE (result.packageId.startsWith ("community-ana-warm-pad-"));

    juce::ZipFile zip (target);
    ASSERT_EQ (zip.getNumEntries(), 3);
    EXPECT_EQ (zip.getEntry (0)->filename, "manifest.json");
    EXPECT_EQ (zip.getEntry (1)->filename, "preset.obxpreset");
    EXPECT_EQ (zip.getEntry (2)->filename, "preset.obxpreset.meta.json");
    EXPECT_EQ (entryText (zip, "preset.obxpreset"), file.loadFileAsString()) << "the preset travels byte for byte";

    const auto manifest = entryJson (zip, "manifest.json");
    // Pins the full set of manifest members and their order, so adding, dropping or moving one in
    // the writer has to be matched here.
    EXPECT_EQ (memberNames (manifest).joinIntoString (","),
               "package_schema_version,format,asset_class,package_id,preset_id,title,name,creator,author,description,source,"
               "genres,tags,preset_meta_schema_version,ombrix_version_min,exported_by,exported_utc,original_source,original_pack_id,meta");
    EXPECT_EQ ((int) manifest["package_schema_version"], 2);
    EXPECT_EQ (manifest["format"].toString(), "ombrix.obxshare");
    EXPECT_EQ (manifest["asset_class"].toString(), "pure_synth");
    EXPECT_EQ (manifest["package_id"].toString(), result.packageId);
    EXPECT_EQ (manifest["preset_id"].toString(), result.presetId);
    EXPECT_EQ (manifest["title"].toString(), "Warm Pad");
    EXPECT_EQ (manifest["name"].toString(), "Warm Pad");
    EXPECT_EQ (manifest["creator"].toString(), "Ana");
    EXPECT_EQ (manifest["author"].toString(), "Ana");
    EXPECT_EQ (manifest["description"].toString(), "Soft and wide");
    EXPECT_EQ (manifest["source"].toString(), "community");
    // Genres are trimmed and the blank one is dropped: " Ambient ", "" and "Bass" become two
    // entries.
    EXPECT_EQ (strings (manifest["genres"]).joinIntoString ("|"), "Ambient|Bass");
    // The groups are joined in the order type, genre, character, engine, freeform. "warm" is
    // dropped because "Warm" came first, "dark" because "Dark" did, and the blank freeform tag
    // goes as well, which leaves five of the nine.
    EXPECT_EQ (strings (manifest["tags"]).joinIntoString ("|"), "Warm|Pad|Ambient|Bass|Dark") << "once each, first spelling kept";
    EXPECT_EQ ((int) manifest["preset_meta_schema_version"], 3);
    EXPECT_EQ (manifest["ombrix_version_min"].toString(), OMBRIX::Platform::getProductVersionString());
    EXPECT_EQ (manifest["exported_by"].toString(), "OMBRIX C2 client");
    const auto exported = juce::Time::fromISO8601 (manifest["exported_utc"].toString());
    EXPECT_TRUE (exported >= before && exported <= juce::Time::getCurrentTime() + juce::RelativeTime::seconds (2))
        << manifest["exported_utc"].toString();
    EXPECT_EQ (manifest["original_source"].toString(), "User");
    EXPECT_EQ (manifest["original_pack_id"].toString(), "User");

    // The side-car is the preset's own, member for member, and the manifest carries the same object.
    const auto sideCar = entryJson (zip, "preset.obxpreset.meta.json");
    EXPECT_EQ (sideCar["custom"].toString(), "kept");
    // Compared as text because two separately parsed objects are different instances, and
    // comparing the values directly would compare identity, not content.
    EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (manifest["meta"]), OMBRIX::Platform::toSingleLineJson (sideCar));
    EXPECT_EQ (entryText (zip, "manifest.json").indexOfChar ('\n'), -1) << "single-line JSON";

    // What leaves the system is what the installer accepts.
    online::DetailResponse detail;
    // The detail carries just the two ids the export returned, so the package has to pass the
    // installer's check under the ids its caller was given.
    detail.delivery.packageId = result.packageId;
    detail.delivery.presetId = result.presetId;
    const auto verdict = online::verifyCommunityPackage (target, detail, {});
    EXPECT_TRUE (verdict.ok) << verdict.message;
    EXPECT_EQ (verdict.packageSchemaVersion, 2);
    // The package's own folder is passed here, not the test folder, since a temporary file would
    // lie beside the package in "out".
    EXPECT_EQ (leftovers (target.getParentDirectory()), 0);

    // The same preset exported again names the same ids.
    const auto again = writeSharePackage (preset, target);
    // The second export has a later export time and replaces the first file, so equal ids show
    // that they do not depend on the moment of the export.
    EXPECT_EQ (again.packageId, result.packageId);
    EXPECT_EQ (again.presetId, result.presetId);
}

TEST (SharePackageExport, APresetWithoutAUsableSideCarGetsOneWrittenFromItsRecord)
{
    ScopedTestFolder folder;
    // The second text is valid JSON, so it gets past a parser and has to be turned down for its
    // type.
    for (const auto* sideCarText : { "", "[1, 2, 3]" }) // none, and one that is no object
    {
        const auto file = writeTestPreset (folder.get(), "Bare");
        // Clears a side-car left at this path by the round before or by the preset writer, so each
        // round starts from the text it names.
        presetMetadataFileFor (file).deleteFile();
        if (juce::String (sideCarText).isNotEmpty())
            writeTestSideCar (file, sideCarText);
        // The record is filled by hand instead of being read from the file, and its name is left
        // unset: the "Bare" expected below has to come from the preset file.
        PresetInfo preset;
        preset.file = file;
        preset.author = "";
        preset.packId = "";
        const auto target = folder / "Bare.obxshare";
        const auto result = writeSharePackage (preset, target);
        ASSERT_TRUE (result.ok) << sideCarText << ": " << result.message;

        juce::ZipFile zip (target);
        const auto sideCar = entryJson (zip, "preset.obxpreset.meta.json");
        ASSERT_TRUE (sideCar.isObject()) << sideCarText;
        EXPECT_EQ (sideCar["name"].toString(), "Bare");
        EXPECT_EQ (sideCar["author"].toString(), "Unknown");
        EXPECT_EQ (sideCar["packId"].toString(), "User");
        // The manifest must show the same fallbacks as the side-car written for the package, so
        // that the two cannot disagree about the author or the pack.
        const auto manifest = entryJson (zip, "manifest.json");
        EXPECT_EQ (manifest["creator"].toString(), "Unknown");
        EXPECT_EQ (manifest["original_pack_id"].toString(), "User");
        EXPECT_EQ (OMBRIX::Platform::toSingleLineJson (manifest["meta"]), OMBRIX::Platform::toSingleLineJson (sideCar));
        EXPECT_EQ (file.loadFileAsString().isNotEmpty(), true);
        // A side-car made up for the package stays inside it: none appears beside the preset, and
        // the unusable one is neither replaced nor removed.
        EXPECT_EQ (presetMetadataFileFor (file).existsAsFile(), juce::String (sideCarText).isNotEmpty()) << "the preset's files stay as they were";
    }
}

TEST (SharePackageExport, TheChosenNameTakesThePackageExtension)
{
    ScopedTestFolder folder;
    const auto preset = readPresetMetadata (writeTestPreset (folder.get(), "Pad"));
    // A foreign extension is replaced and a missing one added, while the right one in capitals is
    // accepted as it stands and not rewritten to lower case.
    const struct
    {
        const char* chosen;
        const char* written;
    } cases[] = {
        { "Pad.zip", "Pad.obxshare" },
        { "Pad", "Pad.obxshare" },
        { "Loud.OBXSHARE", "Loud.OBXSHARE" },
    };
    for (const auto& c : cases)
    {
        const auto result = writeSharePackage (preset, folder / c.chosen);
        ASSERT_TRUE (result.ok) << c.chosen << ": " << result.message;
        // The result names the file that was really written, which may differ from the chosen one,
        // so callers have to go on with packageFile.
        EXPECT_EQ (result.packageFile.getFileName(), c.written);
        EXPECT_TRUE (result.packageFile.existsAsFile());
    }
}

TEST (SharePackageExport, ARefusedExportLeavesNothingBehindAndTheTargetAsItWas)
{
    ScopedTestFolder folder;
    const auto plain = writeTestPreset (folder.get(), "Plain");

    // A state that refers to a sample outside the preset. The display name, not the path, is what
    // the refusal message ends with.
    auto withSampleState = makePresetState();
    juce::ValueTree assets ("SampleAssets"), sample ("Sample");
    sample.setProperty ("originalPath", "/home/me/kick.wav", nullptr);
    sample.setProperty ("displayName", "Kick", nullptr);
    assets.appendChild (sample, nullptr);
    withSampleState.appendChild (assets, nullptr);
    const auto withSample = writeTestPreset (folder.get(), "Sampled", withSampleState);

    const auto garbage = folder / "Garbage.obxpreset";
    garbage.replaceWithText ("<not a preset");

    // A side-car nested deeper than the installer reads is refused by the read-back, not by the writer.
    const auto deep = writeTestPreset (folder.get(), "Deep");
    // Forty nested arrays inside the object. The side-car is also embedded in the manifest as
    // "meta", which is why the expected message blames manifest.json. This case fails after a
    // package has been staged, so it is the one that tests the clean-up hardest.
    writeTestSideCar (deep, R"({"name": "Deep", "x": )" + juce::String::repeatedString ("[", 40) + juce::String::repeatedString ("]", 40) + "}");

    // One target serves all cases. It lies directly in the test folder, so the leftovers count at
    // the end of each case looks in the right place.
    const auto target = folder / "out.obxshare";
    const struct
    {
        juce::File preset, output;
        const char* code;
        const char* message;
    } cases[] = {
        { folder / "Gone.obxpreset", target, "missing_preset", "Selected preset file is missing." },
        { garbage, target, "invalid_preset_state", "Selected preset state could not be read." },
        { withSample, target, "external_audio_dependency", "External user audio is not exportable in C2 V1: Kick" },
        { plain, juce::File(), "missing_output", "No output file was selected." },
        { deep, target, "local_validation_failed", "Community package manifest.json is not valid JSON." },
    };
    for (const auto& c : cases)
    {
        // Written anew for each case, so every refusal is measured against known content. In the
        // case without an output file it just has to stay as it is.
        target.replaceWithText ("an earlier export");
        // Built by hand because one of the presets does not exist and another cannot be parsed.
        // The export has to find that out from the file, not from the record.
        PresetInfo preset;
        preset.file = c.preset;
        preset.name = c.preset.getFileNameWithoutExtension();
        const auto result = writeSharePackage (preset, c.output);
        EXPECT_FALSE (result.ok) << c.code;
        EXPECT_EQ (result.code, c.code);
        EXPECT_EQ (result.message, c.message);
        // A refusal hands out no file and no ids, so a caller that forgets to look at ok has
        // nothing that resembles a package.
        EXPECT_EQ (result.packageFile, juce::File()) << c.code;
        EXPECT_TRUE (result.packageId.isEmpty() && result.presetId.isEmpty()) << c.code;
        EXPECT_EQ (target.loadFileAsString(), "an earlier export") << c.code;
        EXPECT_EQ (leftovers (folder.get()), 0) << c.code;
    }
}

TEST (SharePackageExport, AnExportKilledAtAnyMomentLeavesThePackageWholeOrAbsent)
{
    ScopedTestFolder folder;
    const auto preset = readPresetMetadata (writeTestPreset (folder.get(), "Warm Pad"));
    const auto target = folder / "out/Warm Pad.obxshare";
    int whole = 0;
    // The short delays aim at different points of an export, and the long one gives even a slow
    // machine time to finish one. The exact moments are not repeatable, so each round accepts
    // either outcome.
    for (const int killAfterMs : { 1, 3, 6, 10, 15, 25, 40, 400 })
    {
        SCOPED_TRACE (killAfterMs);
        // Removed before the fork, so a package found after the kill was written by this round's
        // child.
        target.deleteFile();
        const pid_t child = ::fork();
        // Has to stop the test on failure: fork returns -1 then, and kill with -1 would signal
        // every process the user may signal.
        ASSERT_GE (child, 0);
        // The child must not leave this block, or it would run the rest of the test, and the tests
        // after it, a second time. Because it keeps exporting to the same path, a kill can also
        // land while an existing package is being replaced.
        if (child == 0)
        {
            // Never returns: the child exports until it is killed.
            for (;;)
                writeSharePackage (preset, target);
        }
        juce::Thread::sleep (killAfterMs);
        // SIGKILL cannot be caught, so no destructor or clean-up of the export runs in the child.
        // Whatever lies at the target is what the order of its file operations guarantees.
        ASSERT_EQ (::kill (child, SIGKILL), 0);
        int status = 0;
        // Waits until the child is gone and reaps it, so the target cannot change while it is
        // being checked.
        ASSERT_EQ (::waitpid (child, &status, 0), child);
        // No package is a valid outcome for a kill that came before the first export was complete.
        if (! target.exists())
            continue;
        ++whole;
        // A half-written file would fail this check. The detail is left empty because the child's
        // result, with its ids, is lost with the process.
        const auto verdict = online::verifyCommunityPackage (target, {}, {});
        EXPECT_TRUE (verdict.ok) << verdict.code << ": " << verdict.message;
    }
    // Without this, a run in which no export ever finished would pass without having checked
    // anything.
    EXPECT_GE (whole, 1) << "the child finished an export at least once";
    // The kills' staging folders would otherwise count against the other tests' leftovers.
    for (const auto& left : OMBRIX::Platform::getPrivateCacheFolder ("ShareExport").findChildFiles (juce::File::findFilesAndDirectories, false))
        left.deleteRecursively();
}
