// What a share package may hold: a preset that plays the user's own audio
// files is refused by name, and a built archive with an audio entry (or
// one that cannot be read) is refused by the scan.
#include "services/online/SharePackageRules.h"

#include "services/online/CommunityPackageFixture.h"
#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

using namespace ombrix::online;
using namespace OMBRIX::Testing;

TEST (SharePackageRules, ASampleWithAPathOfTheUsersOwnRefusesTheExportByItsName)
{
    // A display name is trimmed and preferred to the path's last part, which is found after a
    // backslash too. A blank path counts as none, even beside a display name, and a cached
    // relative path does not make the sample external.
    const struct
    {
        std::vector<std::pair<const char*, const char*>> properties; // of the one sample
        bool free;
        const char* message;
    } cases[] = {
        { { { "originalPath", "/home/me/kick.wav" }, { "displayName", " Kick " } }, false, "External user audio is not exportable in C2 V1: Kick" },
        { { { "sourcePath", "/home/me/Loops/snare.aif" } }, false, "External user audio is not exportable in C2 V1: snare.aif" },
        { { { "originalSourcePath", "C:\\Samples\\hat.flac" } }, false, "External user audio is not exportable in C2 V1: hat.flac" },
        { { { "originalPath", "   " }, { "sourcePath", "" }, { "displayName", "Blank" } }, true, "" },
        { { { "cachedRelativePath", "samples/abc.wav" } }, true, "" },
    };
    for (const auto& c : cases)
    {
        // The check looks for samples two levels down, so the tree is built as state, then
        // SampleAssets, then Sample.
        juce::ValueTree state ("PARAMS_V2"), assets ("SampleAssets"), sample ("Sample");
        for (const auto& [name, value] : c.properties)
            sample.setProperty (name, value, nullptr);
        assets.appendChild (sample, nullptr);
        state.appendChild (assets, nullptr);
        // Starting from a leftover text shows that an accepted preset clears the message instead
        // of leaving it alone.
        juce::String message = "stale";
        EXPECT_EQ (isPresetFreeOfExternalAudio (state, message), c.free) << c.message;
        EXPECT_EQ (message, c.message);
    }

    juce::String message;
    EXPECT_TRUE (isPresetFreeOfExternalAudio (juce::ValueTree ("PARAMS_V2"), message)) << "no SampleAssets child at all";
}

TEST (SharePackageRules, TheScanRefusesAnAudioEntryAndAnArchiveItCannotRead)
{
    ScopedTestFolder folder;
    auto withAudio = validPackageEntries();
    // The backslash and the capitals test the matching: the entry is still recognised as audio,
    // and the message shows it with a forward slash but its own case.
    withAudio.push_back ({ "Samples\\Kick.WAV", textBytes ("RIFF") });
    // In the last case "loop.mp3.txt" passes because the final extension decides, not an audio
    // extension earlier in the name.
    const struct
    {
        PackageEntries entries;
        bool refused;
        const char* message;
    } cases[] = {
        { validPackageEntries(), false, "" },
        { withAudio, true, "Built .obxshare ZIP contains a disallowed audio payload: Samples/Kick.WAV" },
        { { { "notes.txt", textBytes ("no audio, only text") }, { "loop.mp3.txt", textBytes ("text") } }, false, "" },
    };
    for (const auto& c : cases)
    {
        const auto file = writePackage (folder / "package.obxshare", c.entries);
        juce::String message = "stale";
        // True means refused here, the opposite sense of isPresetFreeOfExternalAudio, so a caller
        // must not treat the two results alike.
        EXPECT_EQ (scanSharePackageForAudio (file, message), c.refused) << c.message;
        EXPECT_EQ (message, c.message);
    }

    // An archive that cannot be opened gives true as well: the scan refuses what it could not
    // check rather than letting it through.
    const auto notZip = folder / "not.obxshare";
    notZip.replaceWithText ("plain text");
    juce::String message;
    EXPECT_TRUE (scanSharePackageForAudio (notZip, message));
    EXPECT_EQ (message, "Built .obxshare ZIP could not be scanned.");
}
