// The golden manifest: every golden file is listed with the hash of its bytes
// and a reason someone wrote by hand, regeneration leaves a changed golden
// unexplained (so the suite stays red until someone says why), and a golden
// kept from old code regenerates only when named.
#include <gtest/gtest.h>

#include "support/GoldenRender.h"
#include "support/GoldenRenderManifest.h"
#include "support/ScopedEnvironment.h"

#include <algorithm>

using namespace OMBRIX::Testing;

namespace
{
// The pointer points into the caller's vector, so it holds only while that vector is unchanged,
// and it is null when the name is not listed. Taking the first match is enough because the reader
// refuses a name listed twice.
const GoldenManifestEntry* find (const std::vector<GoldenManifestEntry>& entries, const juce::String& fileName)
{
    const auto entry = std::find_if (entries.begin(), entries.end(), [&] (const auto& e)
                                     { return e.fileName == fileName; });
    return entry == entries.end() ? nullptr : &*entry;
}
} // namespace

TEST (GoldenManifest, ListsEveryGoldenWithItsHashAndAWrittenReason)
{
    std::vector<GoldenManifestEntry> entries;
    juce::String error;
    ASSERT_TRUE (readGoldenManifest (goldenManifestFile(), entries, error)) << error;

    const auto files = goldenRenderFolder().findChildFiles (juce::File::findFiles, false);
    // With no files the loop below would pass without having checked a single hash.
    ASSERT_FALSE (files.isEmpty());

    for (const auto& file : files)
    {
        const auto* entry = find (entries, file.getFileName());

        // A missing line is reported and the loop goes on, so one run names all the unlisted
        // goldens; the checks below need a non-null entry.
        if (entry == nullptr)
        {
            ADD_FAILURE() << file.getFileName() << " is not in " << goldenManifestFile().getFullPathName();
            continue;
        }

        EXPECT_EQ (entry->hash, goldenFileHash (file))
            << file.getFileName() << " changed without its line in the manifest (regenerate it, then say why)";
        EXPECT_TRUE (isExplainedGoldenReason (entry->reason))
            << file.getFileName() << " was regenerated: write in MANIFEST why it changed, in place of \"" << entry->reason << "\"";
    }

    // The loop above goes from files to lines; this one goes back from lines to files and catches
    // a line whose golden was deleted or renamed.
    for (const auto& entry : entries)
        EXPECT_TRUE (goldenRenderFolder().getChildFile (entry.fileName).existsAsFile())
            << "the manifest lists " << entry.fileName << ", which is gone";
}

TEST (GoldenManifest, RegenerationRecordsANewHashWithoutAReasonAndKeepsTheReasonOfUnchangedBytes)
{
    // The temporary name is made a directory here, so that the manifest and its golden can lie
    // side by side in it.
    juce::TemporaryFile folder;
    ASSERT_TRUE (folder.getFile().createDirectory());
    const auto manifest = folder.getFile().getChildFile ("MANIFEST");
    const auto golden = folder.getFile().getChildFile ("a.wav");
    juce::String error;

    ASSERT_TRUE (golden.replaceWithText ("first"));
    // No manifest exists yet, so this call has to create it as well as add the line.
    ASSERT_TRUE (recordRegeneratedGolden (manifest, golden, error)) << error;
    std::vector<GoldenManifestEntry> entries;
    ASSERT_TRUE (readGoldenManifest (manifest, entries, error)) << error;
    ASSERT_EQ (entries.size(), 1u);
    EXPECT_EQ (entries[0].hash, goldenFileHash (golden));
    EXPECT_FALSE (isExplainedGoldenReason (entries[0].reason)) << "a new golden starts unexplained";

    // Someone explains it; regenerating the same bytes keeps the explanation.
    ASSERT_TRUE (manifest.replaceWithText ("a.wav " + entries[0].hash + " the first render\n"));
    ASSERT_TRUE (recordRegeneratedGolden (manifest, golden, error)) << error;
    // The same vector is read into again, so entries[0] shows the new line only if the reader
    // drops what the vector held before.
    ASSERT_TRUE (readGoldenManifest (manifest, entries, error)) << error;
    EXPECT_EQ (entries[0].reason, "the first render");

    // Changed bytes lose it again.
    ASSERT_TRUE (golden.replaceWithText ("second"));
    ASSERT_TRUE (recordRegeneratedGolden (manifest, golden, error)) << error;
    ASSERT_TRUE (readGoldenManifest (manifest, entries, error)) << error;
    EXPECT_EQ (entries[0].hash, goldenFileHash (golden));
    EXPECT_FALSE (isExplainedGoldenReason (entries[0].reason));

    // The folder still holds two files, and the plain delete in TemporaryFile's destructor does
    // not remove a directory with contents.
    folder.getFile().deleteRecursively();
}

TEST (GoldenManifest, RefusesMalformedLinesAndNamesListedTwice)
{
    juce::TemporaryFile manifest;
    // "0f" 32 times gives 64 lower-case hex digits, a well-formed hash. The rows that use it thus
    // fail only for their own defect: upper case, or a name given twice.
    const juce::String hash (juce::String::repeatedString ("0f", 32));
    const juce::String malformed[] = { "a.wav\n", "a.wav 1234 short hash\n", "a.wav " + hash.toUpperCase() + " upper case\n",
                                       "a.wav " + hash + " one\na.wav " + hash + " two\n" };

    for (const auto& text : malformed)
    {
        ASSERT_TRUE (manifest.getFile().replaceWithText (text));
        // Both are new for each row, so a message left by one row cannot satisfy the check of the
        // next.
        std::vector<GoldenManifestEntry> entries;
        juce::String error;
        EXPECT_FALSE (readGoldenManifest (manifest.getFile(), entries, error)) << text;
        EXPECT_TRUE (error.isNotEmpty());
    }

    EXPECT_FALSE (isExplainedGoldenReason (""));
    // The placeholder that regeneration writes counts as no reason, just like an empty one.
    EXPECT_FALSE (isExplainedGoldenReason (kUnexplainedGoldenReason));
    EXPECT_TRUE (isExplainedGoldenReason ("the ladder's cutoff law moved to the new table"));
}

TEST (GoldenManifest, AGoldenKeptFromOldCodeRegeneratesOnlyWhenNamed)
{
    struct Row
    {
        const char* variable;
        bool plain, kept;
    };

    // "1" regenerates the plain golden but leaves the kept one alone, while "other, kept" reaches
    // the kept one through a comma-separated list with a blank in it. Naming "kept" does not
    // regenerate "plain", and "0" counts as off, like an empty value.
    const Row rows[] = { { "", false, false }, { "0", false, false }, { "1", true, false }, { "plain", true, false }, { "kept", false, true }, { "other, kept", false, true } };

    for (const auto& row : rows)
    {
        const ScopedEnvironment environment ("OMBRIX_REGENERATE_GOLDENS", row.variable);
        EXPECT_EQ (regeneratingGoldenRender ("plain", false), row.plain) << row.variable;
        EXPECT_EQ (regeneratingGoldenRender ("kept", true), row.kept) << row.variable;
    }
}
