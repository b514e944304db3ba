// The Community installer against a real HTTP server on the loopback
// host: a package is downloaded, checked and installed as one folder of
// the Community folder; a server-chosen key never leads outside it; a
// failed or cancelled install leaves no download and no half-made folder;
// and neither cancelling nor destroying waits on a server that hangs.
#include "services/online/CommunityPresetInstaller.h"

#include "processor/state/PresetFolders.h"
#include "services/online/CommunityInstalls.h"
#include "services/online/CommunityPackageCheck.h"
#include "services/online/CommunityPackageFixture.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <regex>

using namespace ombrix;
using namespace ombrix::online;
using namespace OMBRIX::Testing;

namespace
{
class CommunityInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        getCommunityPresetsFolder().deleteRecursively();
        getCommunityPresetsFolder().createDirectory();
    }

    static DetailResponse row (const juce::String& packageId)
    {
        DetailResponse d;
        d.slug = "drift pad";
        d.title = "Drift Pad";
        d.delivery.packageId = packageId;
        d.delivery.available = d.delivery.availableKnown = true;
        return d;
    }

    /** Runs an install to its result. */
    CommunityInstallResult installFrom (LoopbackHttpServer& server, const DetailResponse& detail, std::vector<int>* states = nullptr)
    {
        CommunityPresetInstaller installer;
        std::optional<CommunityInstallResult> result;
        installer.install (
            detail, server.baseUrl() + "//", [states] (const CommunityInstallProgress& p)
            { if (states != nullptr) states->push_back (p.state); },
            [&result] (const CommunityInstallResult& r)
            { result = r; });
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return result.has_value(); }));
        return result.value_or (CommunityInstallResult {});
    }

    static juce::File downloadsFolder() { return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {})).getChildFile ("OMBRIX/CommunityDownloads"); }

    GuiHarness harness;
};
} // namespace

TEST_F (CommunityInstallerTest, AVerifiedPackageInstallsAsOneFolderAndLoads)
{
    const auto package = zipBytes (validPackageEntries());
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.contentType = "application/zip";
                                   r.body = package;
                                   return r; });
    std::vector<int> states;
    const auto result = installFrom (server, row ("drift-pad"), &states);
    EXPECT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.message, "Community preset installed.");
    ASSERT_EQ (server.requests().size(), 1u);
    EXPECT_EQ (server.requests()[0].target, "/presets/drift%20pad/download");
    EXPECT_EQ (states.front(), installDownloading);
    EXPECT_NE (std::find (states.begin(), states.end(), installVerifying), states.end());

    EXPECT_EQ (result.installFolder, getCommunityPresetsFolder().getChildFile ("drift-pad"));
    EXPECT_TRUE (isCommunityPackageInstalled (row ("drift-pad")));
    EXPECT_EQ (readInstalledPackageSha256 (result.installFolder), result.sha256);
    PresetInfo loaded;
    juce::String error;
    EXPECT_TRUE (loadInstalledCommunityPreset (row ("drift-pad"), loaded, error)) << error;
    EXPECT_EQ (loaded.name, "Drift Pad");
    EXPECT_EQ (loaded.sourceType, PresetSourceType::Installed);
    EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0) << "the download is deleted";

    const auto again = installFrom (server, row ("drift-pad"));
    EXPECT_TRUE (again.ok);
    EXPECT_EQ (again.message, "Community preset is already installed.");
}

TEST_F (CommunityInstallerTest, TheInstallRecordIsOneLineOfJsonInItsOrderWithTheHash)
{
    const auto package = zipBytes (validPackageEntries());
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.body = package;
                                   return r; });
    auto detail = row ("drift-pad");
    detail.title = juce::String::fromUTF8 ("Dérive \"Pad\"");
    detail.delivery.presetId = "preset-1";
    detail.delivery.version = "1.0.2";
    const auto result = installFrom (server, detail);
    ASSERT_TRUE (result.ok) << result.message;

    const auto text = result.installFolder.getChildFile ("install_state.json").loadFileAsString();
    const auto time = text.fromFirstOccurrenceOf ("\"installedUtc\": \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    EXPECT_EQ (text, R"({"schemaVersion": 1, "installedUtc": ")" + time
                         + R"(", "packageKey": "drift-pad", "package_id": "drift-pad", "preset_id": "preset-1", "slug": "drift pad", )"
                         + juce::String::fromUTF8 (R"("title": "Dérive \"Pad\"", "sha256": ")") + result.sha256
                         + R"(", "version": "1.0.2", "source": "community"})");
    EXPECT_TRUE (std::regex_match (time.toStdString(), std::regex (R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d))"))) << time;
    EXPECT_EQ (result.sha256.length(), 64);
    EXPECT_EQ (readInstalledPackageSha256 (result.installFolder), result.sha256);
}

TEST_F (CommunityInstallerTest, AnInstallRecordThatCannotBeWrittenSaysSoAndLeavesTheOldOne)
{
    const auto folder = getCommunityPresetsFolder().getChildFile ("drift-pad");
    folder.getChildFile ("install_state.json").createDirectory();
    juce::String error;
    EXPECT_FALSE (writeCommunityInstallState (folder, row ("drift-pad"), "drift-pad", "ab", error));
    EXPECT_EQ (error, "Could not write Community install_state.json.");
    EXPECT_TRUE (folder.getChildFile ("install_state.json").isDirectory());
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 0) << "no staged file is left";

    const auto plain = getCommunityPresetsFolder().getChildFile ("plain");
    plain.replaceWithText ("a file where the folder should be");
    error = {};
    EXPECT_FALSE (writeCommunityInstallState (plain.getChildFile ("x"), row ("x"), "x", "ab", error));
    EXPECT_EQ (error, "Could not write Community install_state.json.");
}

TEST_F (CommunityInstallerTest, AServerChosenKeyNeverLeadsOutsideTheCommunityFolder)
{
    const auto package = zipBytes (validPackageEntries ("../../evil"));
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.body = package;
                                   return r; });
    const auto result = installFrom (server, row ("../../evil"));
    ASSERT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.installFolder.getParentDirectory(), getCommunityPresetsFolder());
    EXPECT_FALSE (result.installFolder.getFileName().containsAnyOf ("/\\"));
    EXPECT_FALSE (result.installFolder.getFileName().startsWithChar ('.'));
    EXPECT_FALSE (getCommunityPresetsFolder().getParentDirectory().getParentDirectory().getChildFile ("evil").exists());
    EXPECT_EQ (communityInstallFolder ("_staging"), juce::File());
    EXPECT_EQ (communityInstallFolder ("a/b"), juce::File());
}

TEST_F (CommunityInstallerTest, FailuresReportTheirStateAndLeaveNothingBehind)
{
    struct Case
    {
        const char* what;
        int status;
        juce::MemoryBlock body;
        int state;
        const char* message;
    };
    auto bad = validPackageEntries();
    bad[0].first = "../manifest.json";
    // JUCE would keep the second id; the first is what a reader of the text sees.
    auto repeated = validPackageEntries();
    repeated[0].second = textBytes (R"({"package_id": "drift-pad", "package_schema_version": 1, "package_id": "../../evil"})");
    const Case cases[] = {
        { "not found", 404, {}, installDownloadFailed, "Community package endpoint returned HTTP 404." },
        { "empty", 200, {}, installDownloadFailed, "Downloaded Community package is empty." },
        { "traversal", 200, zipBytes (bad), installPackageInvalid, "Community package contains an unsafe ZIP path: ../manifest.json" },
        { "repeated key", 200, zipBytes (repeated), installPackageInvalid, "Community package manifest.json is not valid JSON." },
    };
    for (const auto& c : cases)
    {
        LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                                   {
                                       LoopbackHttpServer::Response r;
                                       r.status = c.status;
                                       r.body = c.body;
                                       return r; });
        const auto result = installFrom (server, row ("drift-pad"));
        EXPECT_FALSE (result.ok) << c.what;
        EXPECT_EQ (result.state, c.state) << c.what;
        EXPECT_EQ (result.message, c.message) << c.what;
        EXPECT_FALSE (getCommunityPresetsFolder().getChildFile ("drift-pad").exists()) << c.what;
        EXPECT_FALSE (getCommunityPresetsFolder().getChildFile ("manifest.json").exists()) << c.what;
        EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0) << c.what;
    }
}

TEST_F (CommunityInstallerTest, CancellingAHangingDownloadReturnsAtOnceAndDeliversNothing)
{
    LoopbackHttpServer server ([] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.hang = true;
                                   return r; });
    int delivered = 0;
    auto installer = std::make_unique<CommunityPresetInstaller>();
    installer->install (
        row ("drift-pad"), server.baseUrl(), [&] (const CommunityInstallProgress& p)
        { delivered += p.state == installDownloading && p.bytesDone > 0; },
        [&] (const CommunityInstallResult&)
        { ++delivered; });
    ASSERT_TRUE (server.waitForRequests ("/presets/", 1));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    installer->cancel();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 20.0) << "cancel only signals";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! installer->isWorking(); },
                                        3000))
        << "the aborted stream lets the worker end";
    GuiHarness::pump (50);
    EXPECT_EQ (delivered, 0);

    installer->install (row ("drift-pad"), server.baseUrl(), {}, {});
    ASSERT_TRUE (server.waitForRequests ("/presets/", 2));
    const auto destroyStart = juce::Time::getMillisecondCounterHiRes();
    installer.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - destroyStart, 2500.0) << "the destructor's join is bounded by the abort";
    EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
}
