// Saving, overwriting, updating and deleting presets: each outcome with its
// status and message and the callbacks it reaches, a new preset's side-car,
// an overwrite that keeps its metadata, and path safety: no name and no
// record makes the manager write or delete a file outside the user folder.
#include <gtest/gtest.h>

#include "processor/state/PresetFolders.h"
#include "processor/state/PresetManager.h"
#include "processor/state/PresetMetadata.h"
#include "processor/state/PresetTestFiles.h"
#include "processor/state/TreeStateOwner.h"
#include "support/ScopedTestFolder.h"
#include "support/TestEnvironment.h"

#include <set>

using namespace OMBRIX::Processor;

using namespace ombrix;

namespace
{
using Result = PresetManager::SaveResult;

// Every file below a folder, by full path.
std::set<juce::String> filesBelow (const juce::File& folder)
{
    // A set, so the path test can ask with count() whether a file was already there before its
    // saves.
    std::set<juce::String> paths;
    // The true makes the search recursive, so a file written into a new subfolder shows up as
    // well.
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true, "*"))
        paths.insert (file.getFullPathName());
    return paths;
}

// Gives each test an empty user folder and its own manager. One outcome can be seen three ways:
// the completion passed with the call, onSaveFinished collected in finished, and onPresetSaved
// collected in saved.
class PresetSaving : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Emptied before the manager is built, because the constructor creates the folder and
        // starts the first scan. Files left by an earlier test would be indexed, and their names
        // would count as taken.
        user.deleteRecursively();
        manager = std::make_unique<PresetManager> (owner.state);
        manager->onPresetSaved = [this] (const juce::String& name)
        { saved.add (name); };
        manager->onSaveFinished = [this] (const Result& result)
        { finished.push_back (result); };
    }

    void TearDown() override
    {
        // The manager ends first, while saved and finished, which its callbacks write to, still
        // exist. Both are declared after it and would otherwise be destroyed before it.
        manager.reset();
        user.deleteRecursively();
    }

    // Runs a save and returns what its completion received.
    Result save (const std::function<void (PresetManager::SaveCompletion)>& run)
    {
        // A list, not a single result, so that a missing call and a second call are both noticed.
        // The completion holds a reference to it, so it has to run before this function returns.
        std::vector<Result> completed;
        run ([&completed] (const Result& result)
             { completed.push_back (result); });
        EXPECT_EQ (completed.size(), 1u) << "every save completes once, before it returns";
        // The EXPECT above does not stop the test, so an empty list yields a default result here;
        // front() on an empty vector is undefined.
        return completed.empty() ? Result() : completed.front();
    }

    Result saveNew (const juce::String& name)
    {
        return save ([&] (auto done)
                     { manager->saveNewUserPreset (name, done); });
    }

    const juce::File user = getUserPresetsFolder();
    // Declared before the manager, so the tree outlives it when members are destroyed in reverse
    // order.
    OMBRIX::Testing::TreeOwner owner;
    std::unique_ptr<PresetManager> manager;
    juce::StringArray saved;
    std::vector<Result> finished;
};
} // namespace

TEST_F (PresetSaving, ANewPresetGetsItsFileItsSideCarAndBecomesTheCleanCurrentPreset)
{
    // Lower bound for createdUtc, taken before the save. Equality is allowed below, because the
    // save can fall within the same millisecond.
    const auto before = juce::Time::currentTimeMillis();
    const auto result = saveNew ("  Lead 1 ");

    ASSERT_EQ (result.status, PresetManager::Saved) << result.message;
    // The two names part here: trimming turns the input into the display name "Lead 1", while the
    // file name also swaps the space for an underscore.
    EXPECT_EQ (result.presetName, "Lead 1");
    EXPECT_EQ (result.file, user.getChildFile ("Lead_1.obxpreset"));
    EXPECT_TRUE (result.message.isEmpty());
    EXPECT_EQ (saved, juce::StringArray { "Lead 1" });
    ASSERT_EQ (finished.size(), 1u);

    // Read back from disk, so the checks cover what was written and not just what the result
    // reports.
    const auto sideCar = readPresetMetadata (result.file);
    EXPECT_EQ (sideCar.name, "Lead 1");
    // saveNewUserPreset is given just a name, so author and description are the values filled in
    // when the caller supplies none.
    EXPECT_EQ (sideCar.author, "User");
    EXPECT_EQ (sideCar.description, "Created with OMBRIX");
    EXPECT_EQ (sideCar.sourceType, PresetSourceType::User);
    EXPECT_TRUE (sideCar.descriptors.allTags().isEmpty());
    EXPECT_GE (sideCar.createdUtc, before);
    EXPECT_FALSE (sideCar.generated.has_value());

    EXPECT_EQ (manager->getCurrentPresetName(), "Lead 1");
    EXPECT_EQ (manager->getCurrentPreset().file, result.file);
    // Records the live tree again, so isDirty() answers for the sound as it is now and not for an
    // earlier comparison.
    manager->updateDirtyState();
    EXPECT_FALSE (manager->isDirty());
}

TEST_F (PresetSaving, AGeneratedPresetCarriesItsGenerationRecord)
{
    PresetManager::PresetSaveRequest request;
    request.operation = PresetManager::NewGeneratedPreset;
    request.presetName = "Dusty Keys";
    request.author = "Zovodev";
    request.descriptors.character = { "Warm" };
    request.generated.sourcePromptHash = "sha256:abc";
    request.generated.candidateReportJson = R"({"formatVersion": "1.5.0"})";

    const auto result = save ([&] (auto done)
                              { manager->savePreset (request, done); });
    ASSERT_EQ (result.status, PresetManager::Saved) << result.message;
    EXPECT_EQ (result.operation, PresetManager::NewGeneratedPreset);

    const auto sideCar = readPresetMetadata (result.file);
    // An ASSERT, because the lines below dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE (sideCar.generated.has_value());
    // The request sets no system, so this value does not come from the caller.
    EXPECT_EQ (sideCar.generated->system, "OmbrixIntentEngine");
    EXPECT_EQ (sideCar.generated->sourcePromptHash, "sha256:abc");
    EXPECT_EQ (sideCar.descriptors.character, juce::StringArray { "Warm" });
    EXPECT_EQ (sideCar.author, "Zovodev");
}

TEST_F (PresetSaving, ASecondSaveOfTheSameNameNeverReplacesTheFirst)
{
    const auto first = saveNew ("Lead 1");
    const auto firstText = first.file.loadFileAsString();
    // Changes the sound between the saves, so a second save that landed in the first file would
    // also change its text.
    owner.state.getParameter ("MASTER")->setValueNotifyingHost (0.9f);

    const auto second = saveNew ("Lead 1");
    ASSERT_EQ (second.status, PresetManager::Saved);
    // "Lead 1" is taken, so the second save is numbered. The number is part of the display name
    // and is stored in the second side-car, while the first side-car keeps the plain name.
    EXPECT_EQ (second.presetName, "Lead 1 (2)");
    EXPECT_NE (second.file, first.file);
    EXPECT_EQ (first.file.loadFileAsString(), firstText);
    EXPECT_EQ (readPresetMetadata (first.file).name, "Lead 1");
    EXPECT_EQ (readPresetMetadata (second.file).name, "Lead 1 (2)");
}

TEST_F (PresetSaving, FailuresCarryTheirStatusAndSentenceToEveryCallback)
{
    PresetManager::PresetSaveRequest unknown;
    // A number outside the known operations. The name is valid, so the operation alone decides
    // this case.
    unknown.operation = 9;
    unknown.presetName = "Anything";

    PresetInfo factory = presetInfoFromFile (OMBRIX::Testing::writeTestPreset (getFactoryPresetsFolder(), "Factory One"));
    // Marks the record as factory, whatever presetInfoFromFile derived. The text read next shows
    // later that the refused overwrite left the file alone.
    factory.sourceType = PresetSourceType::Factory;
    const auto factoryText = factory.file.loadFileAsString();

    PresetInfo missing;
    missing.name = "Gone";
    missing.file = user.getChildFile ("Gone.obxpreset");

    ombrix::PresetInfo notAPreset;
    notAPreset.name = "Notes";
    // An existing file inside the user folder, so neither a missing target nor a foreign place can
    // explain the refusal; what sets it apart is its extension.
    notAPreset.file = user.getChildFile ("notes.txt");
    user.createDirectory();
    notAPreset.file.replaceWithText ("keep me");

    // Each row holds a call and the outcome it must give. "   " and "..." fail at different
    // points: the first is empty once trimmed and gives EmptyName, the second is a name but leaves
    // nothing for a file name and gives Refused. The lambdas refer to the records above by
    // reference.
    const struct
    {
        const char* what;
        std::function<void (PresetManager::SaveCompletion)> run;
        int status;
        juce::String message;
    } cases[] = {
        { "blank name", [&] (auto done)
          { manager->saveNewUserPreset ("   ", done); },
          PresetManager::EmptyName, "Preset name is empty." },
        { "unknown operation", [&] (auto done)
          { manager->savePreset (unknown, done); },
          PresetManager::UnknownOperation,
          "Unknown preset save operation." },
        { "factory overwrite", [&] (auto done)
          { manager->overwritePreset (factory, done); },
          PresetManager::Refused,
          "Factory presets cannot be overwritten." },
        { "missing target", [&] (auto done)
          { manager->overwritePreset (missing, done); },
          PresetManager::WriteFailed,
          "Target preset file does not exist." },
        { "not a preset file", [&] (auto done)
          { manager->overwritePreset (notAPreset, done); },
          PresetManager::Refused,
          "Only preset files can be overwritten." },
        { "no usable character", [&] (auto done)
          { manager->saveNewUserPreset ("...", done); },
          PresetManager::Refused,
          "The preset name has no characters that can be used in a file name." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Cleared for each row, so the size check below counts the callbacks of this one save.
        finished.clear();
        const auto result = save (c.run);
        EXPECT_EQ (result.status, c.status);
        EXPECT_EQ (result.message, c.message);
        // No file is reported because none was written. An overwrite that fails after writing the
        // preset does report its file, so callers can tell the two kinds of WriteFailed apart.
        EXPECT_EQ (result.file, juce::File());
        ASSERT_EQ (finished.size(), 1u);
        EXPECT_EQ (finished.front().status, c.status);
    }

    EXPECT_TRUE (saved.isEmpty()) << "onPresetSaved hears only of successes";
    EXPECT_EQ (factory.file.loadFileAsString(), factoryText);
    EXPECT_EQ (notAPreset.file.loadFileAsString(), "keep me");
    // No failed call made its target the current preset.
    EXPECT_EQ (manager->getCurrentPresetName(), "Init");
    // TearDown clears just the user folder, so the factory preset written here is removed by the
    // test itself.
    getFactoryPresetsFolder().deleteRecursively();
}

TEST_F (PresetSaving, AStateThatFailsValidationIsNotWrittenAndLeavesTheLiveSoundAsItWas)
{
    // A name that differs from the one to be saved, so a rename made ahead of validation and not
    // taken back would show.
    owner.state.state.setProperty ("uiPresetName", "Before", nullptr);
    owner.state.state.appendChild (juce::ValueTree ("PARAM"), nullptr); // a PARAM without an id
    // A deep copy, taken after both edits. A plain ValueTree copy shares its data with the
    // original, so it would follow any change and the comparison below could not fail.
    const auto before = owner.state.state.createCopy();
    const auto result = saveNew ("Broken");

    EXPECT_EQ (result.status, PresetManager::ValidationFailed);
    // Just the start is compared; the validator's own reason follows it.
    EXPECT_TRUE (result.message.startsWith ("Preset state failed pre-save validation: ")) << result.message;
    EXPECT_FALSE (user.getChildFile ("Broken.obxpreset").exists());
    EXPECT_EQ (owner.state.state.getProperty ("uiPresetName").toString(), "Before") << "a failed save renames nothing";
    // Compares properties and children alike, so the malformed PARAM must still be there too:
    // validation reports it and does not repair the live tree.
    EXPECT_TRUE (owner.state.state.isEquivalentTo (before));
    EXPECT_TRUE (saved.isEmpty());
}

TEST_F (PresetSaving, AnOverwriteKeepsTheMetadataAndReportsAFailedSideCarWithTheWrittenFile)
{
    // The operation stays at its default, which saves a new preset.
    PresetManager::PresetSaveRequest request;
    request.presetName = "Keeper";
    request.author = "Ann";
    request.descriptors.genre = { "Ambient" };
    request.description = "Mine";
    ASSERT_EQ (save ([&] (auto done)
                     { manager->savePreset (request, done); })
                   .status,
               PresetManager::Saved);

    auto info = readPresetMetadata (user.getChildFile ("Keeper.obxpreset"));
    const auto created = info.createdUtc;
    // The times are in milliseconds and modifiedUtc must grow strictly below. Without the pause
    // both saves could fall within the same millisecond.
    juce::Thread::sleep (5);
    owner.state.getParameter ("MASTER")->setValueNotifyingHost (0.1f);

    const auto result = save ([&] (auto done)
                              { manager->overwritePreset (info, done); });
    ASSERT_EQ (result.status, PresetManager::Saved) << result.message;
    const auto after = readPresetMetadata (info.file);
    // The author and genre come through the overwrite, and createdUtc stays while modifiedUtc
    // moves on: the sound is replaced, the preset's identity is not.
    EXPECT_EQ (after.name, "Keeper");
    EXPECT_EQ (after.author, "Ann");
    EXPECT_EQ (after.descriptors.genre, juce::StringArray { "Ambient" });
    EXPECT_EQ (after.createdUtc, created);
    EXPECT_GT (after.modifiedUtc, info.modifiedUtc);
    EXPECT_TRUE (loadPresetStateTree (info.file).isValid());

    // A side-car that cannot be replaced (a folder in its place): the new state is on disk, and the result says so.
    const auto sideCar = presetMetadataFileFor (info.file);
    // The file has to go before a folder can take its path.
    sideCar.deleteFile();
    sideCar.createDirectory();
    const auto partial = save ([&] (auto done)
                               { manager->overwritePreset (info, done); });
    EXPECT_EQ (partial.status, PresetManager::WriteFailed);
    EXPECT_EQ (partial.message, "Could not update preset metadata.");
    // The file is set although the status is WriteFailed: the preset itself was written and just
    // its side-car failed.
    EXPECT_EQ (partial.file, info.file);
}

TEST_F (PresetSaving, NoNameWritesOutsideTheUserFolder)
{
    // The start-up scan writes the factory library into the home first: those files are not the saves'.
    ASSERT_TRUE (OMBRIX::Testing::waitForScanToSettle (manager->getIndex()));
    // The whole temporary root is compared, not just the user folder, so a file that lands beside
    // or above that folder is noticed.
    const auto home = OMBRIX::Testing::temporaryUserRoot();
    const auto outsideBefore = filesBelow (home);

    // Parent steps, absolute and home paths, separators of both styles, an overlong name and
    // control characters. Each of them must still save, under a cleaned file name, and not be
    // refused.
    const juce::String names[] = {
        "../escape",
        "../../../../tmp/escape",
        "/etc/passwd-copy",
        "~/sneaky",
        "a/b/c",
        "..\\windows",
        juce::String::repeatedString ("x", 300),
        juce::String ("bell") + juce::String::charToString (7) + "\n\ttab",
        "C:\\absolute",
    };

    for (const auto& name : names)
    {
        // Shortened so the 300-character name does not flood a failure message.
        SCOPED_TRACE (name.substring (0, 40).toStdString());
        const auto result = saveNew (name);
        ASSERT_EQ (result.status, PresetManager::Saved) << result.message;
        // The parent must be the user folder itself, so "a/b/c" may not create subfolders either.
        EXPECT_EQ (result.file.getParentDirectory(), user);
        EXPECT_LE (result.file.getFileNameWithoutExtension().length(), PresetManager::kMaxPresetFileNameLength);
        EXPECT_EQ (readPresetMetadata (result.file).name, result.presetName) << "the name as typed lives in the side-car";
        // Comparing the first 20 characters leaves open what becomes of the end of the
        // 300-character name.
        EXPECT_TRUE (result.presetName.startsWith (name.trim().substring (0, 20)));
    }

    // Everything new is inside the user folder.
    for (const auto& path : filesBelow (home))
    {
        const auto isNew = outsideBefore.count (path) == 0;
        // Reads as "if new, then inside the user folder"; files from before the saves pass
        // wherever they are.
        EXPECT_TRUE (! isNew || juce::File (path).isAChildOf (user)) << path;
    }
}

TEST_F (PresetSaving, DeleteRemovesOnlyUserPresetsInsideTheUserFolder)
{
    const OMBRIX::Testing::ScopedTestFolder elsewhere;
    const auto outside = OMBRIX::Testing::writeTestPreset (elsewhere.get(), "Outside");
    const auto kept = saveNew ("Kept");
    // Saved last, so this one is the current preset, and "Kept" is the bystander that must survive
    // each call below.
    const auto current = saveNew ("Current");
    ASSERT_EQ (current.status, PresetManager::Saved);

    // Takes the record from the file but forces the source type, so each row can pair a place with
    // a source of its choice.
    const auto recordOf = [] (const juce::File& file, PresetSourceType source)
    {
        auto info = readPresetMetadata (file);
        info.sourceType = source;
        return info;
    };

    auto escaping = recordOf (kept.file, PresetSourceType::User);
    // Starts with the user folder's own path and then climbs out of it, so a mere comparison of
    // the text's beginning would take it for an inside file.
    escaping.file = juce::File (user.getFullPathName() + "/" + outside.getRelativePathFrom (user));
    const auto link = user.getChildFile ("Link.obxpreset");
    // The receiver is the target and the argument is the link to create. The link lies directly in
    // the user folder, so its own path looks permitted while its target is outside.
    outside.createSymbolicLink (link, true);

    // In the first two rows the file does lie in the user folder, so the source type alone causes
    // the refusal. The next three claim to be user presets but lead outside. The last has a
    // permitted path with nothing there.
    const struct
    {
        const char* what;
        PresetInfo info;
        juce::String message;
    } refused[] = {
        { "a factory record", recordOf (kept.file, PresetSourceType::Factory), "Only user presets can be deleted." },
        { "an installed record", recordOf (kept.file, PresetSourceType::Installed), "Only user presets can be deleted." },
        { "a file outside", recordOf (outside, PresetSourceType::User), "Only presets inside the user preset folder can be deleted." },
        { "a path through ..", escaping, "Only presets inside the user preset folder can be deleted." },
        { "a link to outside", recordOf (link, PresetSourceType::User), "Only presets inside the user preset folder can be deleted." },
        { "no file", recordOf (user.getChildFile ("None.obxpreset"), PresetSourceType::User), "The preset file does not exist." },
    };

    for (const auto& c : refused)
    {
        SCOPED_TRACE (c.what);
        const auto result = manager->deleteUserPreset (c.info);
        EXPECT_FALSE (result.deleted);
        EXPECT_EQ (result.message, c.message);
    }

    // A refusal could still have removed something, so the files are checked as well; three rows
    // lead to this one.
    EXPECT_TRUE (outside.existsAsFile());
    EXPECT_TRUE (kept.file.existsAsFile());

    // The current preset: its file and side-car go, and the sound is called Init.
    const auto result = manager->deleteUserPreset (manager->getCurrentPreset());
    EXPECT_TRUE (result.deleted) << result.message;
    EXPECT_FALSE (current.file.exists());
    EXPECT_FALSE (presetMetadataFileFor (current.file).exists());
    EXPECT_EQ (manager->getCurrentPresetName(), "Init");
    // The record is cleared along with the name, so nothing still points at the deleted file.
    EXPECT_EQ (manager->getCurrentPreset().file, juce::File());
    EXPECT_TRUE (kept.file.existsAsFile());
}

TEST_F (PresetSaving, UpdatingMetadataOfAMissingPresetChangesNothing)
{
    const auto result = saveNew ("Fav");
    auto info = readPresetMetadata (result.file);
    info.favorite = true;
    // Writes the side-car and, as this is the current preset, the record in memory too; the two
    // checks below cover one each.
    manager->updatePresetMetadata (info);
    EXPECT_TRUE (readPresetMetadata (result.file).favorite);
    EXPECT_TRUE (manager->getCurrentPreset().favorite);

    // Starts as a copy of the valid record, so the missing file is what stops the update.
    auto gone = info;
    gone.file = user.getChildFile ("Gone.obxpreset");
    gone.name = "Gone";
    manager->updatePresetMetadata (gone);
    // An update for a preset that does not exist must not leave a side-car without its preset.
    EXPECT_FALSE (presetMetadataFileFor (gone.file).exists());
    EXPECT_EQ (manager->getCurrentPreset().name, "Fav");
}
