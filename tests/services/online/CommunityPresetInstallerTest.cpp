// The Community installer against a real HTTP server on the loopback
// host: a package is downloaded, checked and installed as one folder of
// the Community folder; a server-chosen key never leads outside it; a
// failed or cancelled install leaves no download and no half-made folder;
// neither cancelling nor destroying waits on a server that hangs; nothing
// installs without the catalog's digest, from a package that lies about
// its entries, or from a redirect off the service's origin; and what a
// crash left is swept by the next install.
#include "services/online/CommunityPresetInstaller.h"

#include "processor/state/PresetFolders.h"
#include "services/online/CommunityInstalls.h"
#include "services/online/CommunityPackageCheck.h"
#include "services/online/CommunityPackageFixture.h"
#include "support/GuiHarness.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <regex>

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace ombrix;
using namespace ombrix::online;
using namespace OMBRIX::Testing;

namespace
{
// SetUp empties the Community folder, row builds the catalog's side of an install, installFrom
// drives the installer to its result, and expectNothingInstalled inspects the disk afterwards. The
// downloads folder is not cleared between tests, so a test that leaves a file there must delete
// it, or later checks that the folder is empty will fail.
class CommunityInstallerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A drift-pad folder kept from an earlier test would turn the next install into the
        // "already installed" answer, and that test would no longer exercise a download.
        getCommunityPresetsFolder().deleteRecursively();
        getCommunityPresetsFolder().createDirectory();
    }

    /** The catalog's row for a package, its digest given when the package is. */
    static DetailResponse row (const juce::String& packageId, const juce::MemoryBlock& package = {})
    {
        // The slug holds a space on purpose, so the download address has to be percent-encoded.
        // Called without a package, the digest is that of zero bytes, not an empty string; a test
        // that wants no digest at all must clear delivery.sha256 itself.
        DetailResponse d;
        d.slug = "drift pad";
        d.title = "Drift Pad";
        d.delivery.packageId = packageId;
        d.delivery.available = d.delivery.availableKnown = true;
        d.delivery.sha256 = sha256Hex (package);
        return d;
    }

    /** Runs an install to its result. */
    CommunityInstallResult installFrom (LoopbackHttpServer& server, const DetailResponse& detail, std::vector<int>* states = nullptr)
    {
        CommunityPresetInstaller installer;
        std::optional<CommunityInstallResult> result;
        // The two slashes after the base address are deliberate: the first test expects the target
        // to be "/presets/drift%20pad/download" with a single leading slash, so the installer has
        // to cope with trailing slashes. A null states pointer means the caller does not care
        // about progress.
        installer.install (
            detail, server.baseUrl() + "//", [states] (const CommunityInstallProgress& p)
            { if (states != nullptr) states->push_back (p.state); },
            [&result] (const CommunityInstallResult& r)
            { result = r; });
        // The result arrives through a callback while the message loop is pumped, so blocking here
        // without pumping would not do. EXPECT is used because a googletest ASSERT cannot stand in
        // a function that returns a value; after a timeout the caller gets a default result
        // instead.
        EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                            { return result.has_value(); }));
        return result.value_or (CommunityInstallResult {});
    }

    // This must name the folder the installer really downloads to. Counting the children of a
    // folder that does not exist gives 0, so a wrong path here would let the checks for leftover
    // downloads pass without testing anything.
    static juce::File downloadsFolder() { return juce::File (juce::SystemStats::getEnvironmentVariable ("XDG_CACHE_HOME", {})).getChildFile ("OMBRIX/CommunityDownloads"); }

    /** Nothing of the package is anywhere: no install folder, no staging folder, no download. */
    static void expectNothingInstalled (const juce::String& what)
    {
        const auto community = getCommunityPresetsFolder();
        // The staging folder itself may stay after a refused install, so it is the one name
        // allowed here; the next check then requires it to be empty. Anything else in the
        // Community folder is a failure.
        for (const auto& child : community.findChildFiles (juce::File::findFilesAndDirectories, false))
            EXPECT_EQ (child.getFileName(), kCommunityStagingFolder) << what << ": " << child.getFullPathName();
        EXPECT_EQ (community.getChildFile (kCommunityStagingFolder).getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0) << what;
        EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0) << what;
    }

    static LoopbackHttpServer::Response packageReply (const juce::MemoryBlock& package, const juce::String& headerDigest = {})
    {
        LoopbackHttpServer::Response r;
        r.contentType = "application/zip";
        r.body = package;
        // An empty headerDigest leaves the header out altogether rather than sending it with an
        // empty value, so a reply without the header and a reply with a wrong one remain separate
        // cases.
        if (headerDigest.isNotEmpty())
            r.headers.set ("X-SHA256", headerDigest);
        return r;
    }

    // A member is constructed before SetUp runs and destroyed after the test body, and googletest
    // makes a new fixture object for each test, so the harness covers the whole of every test and
    // is not shared.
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
    const auto result = installFrom (server, row ("drift-pad", package), &states);
    EXPECT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.message, "Community preset installed.");
    // ASSERT, because the next line indexes the first request. That the target carries the slug
    // and not the package id shows which of the two the address is built from.
    ASSERT_EQ (server.requests().size(), 1u);
    EXPECT_EQ (server.requests()[0].target, "/presets/drift%20pad/download");
    EXPECT_EQ (states.front(), installDownloading);
    EXPECT_NE (std::find (states.begin(), states.end(), installVerifying), states.end());

    EXPECT_EQ (result.installFolder, getCommunityPresetsFolder().getChildFile ("drift-pad"));
    // This row is made without the package, so its digest differs from the installed one; the
    // lookup therefore has to succeed on the package id and not on a matching digest.
    EXPECT_TRUE (isCommunityPackageInstalled (row ("drift-pad")));
    EXPECT_EQ (readInstalledPackageSha256 (result.installFolder), result.sha256);
    PresetInfo loaded;
    juce::String error;
    EXPECT_TRUE (loadInstalledCommunityPreset (row ("drift-pad"), loaded, error)) << error;
    // The row's title and the package's metadata both say "Drift Pad", so this shows that a
    // display name was applied but not which of the two supplied it.
    EXPECT_EQ (loaded.name, "Drift Pad");
    EXPECT_EQ (loaded.sourceType, PresetSourceType::Installed);
    EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0) << "the download is deleted";

    // The same row a second time finds the folder in place. That counts as success with a message
    // of its own, so callers cannot take ok to mean that something was newly written.
    const auto again = installFrom (server, row ("drift-pad", package));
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
    auto detail = row ("drift-pad", package);
    // The accented letter and the quotes test the record's encoding: the expected text below has
    // the letter as plain UTF-8, not as an escape, and each quote with a backslash before it.
    detail.title = juce::String::fromUTF8 ("Dérive \"Pad\"");
    detail.delivery.presetId = "preset-1";
    detail.delivery.version = "1.0.2";
    const auto result = installFrom (server, detail);
    ASSERT_TRUE (result.ok) << result.message;

    const auto text = result.installFolder.getChildFile ("install_state.json").loadFileAsString();
    // The time differs on every run, so it is cut out of the record and put back into the expected
    // text. The comparison then fixes everything else to the character, key order and spacing
    // included, and the time is checked for its form alone.
    const auto time = text.fromFirstOccurrenceOf ("\"installedUtc\": \"", false, false).upToFirstOccurrenceOf ("\"", false, false);
    EXPECT_EQ (text, R"({"schemaVersion": 1, "installedUtc": ")" + time
                         + R"(", "packageKey": "drift-pad", "package_id": "drift-pad", "preset_id": "preset-1", "slug": "drift pad", )"
                         + juce::String::fromUTF8 (R"("title": "Dérive \"Pad\"", "sha256": ")") + result.sha256
                         + R"(", "version": "1.0.2", "source": "community"})");
    // Milliseconds and a zone are both required: 2026-01-01T12:00:00.000Z and
    // 2026-01-01T14:00:00.000+02:00 match, while a time without either part does not.
    EXPECT_TRUE (std::regex_match (time.toStdString(), std::regex (R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}(Z|[+-]\d\d:\d\d))"))) << time;
    EXPECT_EQ (result.sha256.length(), 64);
    EXPECT_EQ (readInstalledPackageSha256 (result.installFolder), result.sha256);
}

TEST_F (CommunityInstallerTest, AnInstallRecordThatCannotBeWrittenSaysSoAndLeavesTheOldOne)
{
    const auto folder = getCommunityPresetsFolder().getChildFile ("drift-pad");
    // A directory with the record's name makes the write fail whatever rights the test runs with,
    // whereas a read-only file or folder would not stop a process running as root.
    folder.getChildFile ("install_state.json").createDirectory();
    juce::String error;
    EXPECT_FALSE (writeCommunityInstallState (folder, row ("drift-pad"), "drift-pad", "ab", error));
    EXPECT_EQ (error, "Could not write Community install_state.json.");
    EXPECT_TRUE (folder.getChildFile ("install_state.json").isDirectory());
    // Only files are counted, so the directory standing in the record's place does not show up. A
    // temporary file written before the failed replacement would, and makes the count 1.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles, "*"), 0) << "no staged file is left";

    const auto plain = getCommunityPresetsFolder().getChildFile ("plain");
    // The second way to fail: the install folder's parent is a plain file, so the folder itself
    // cannot be created. The error is cleared first, so that the message checked afterwards cannot
    // be left over from the first call.
    plain.replaceWithText ("a file where the folder should be");
    error = {};
    EXPECT_FALSE (writeCommunityInstallState (plain.getChildFile ("x"), row ("x"), "x", "ab", error));
    EXPECT_EQ (error, "Could not write Community install_state.json.");
}

TEST_F (CommunityInstallerTest, AServerChosenKeyNeverLeadsOutsideTheCommunityFolder)
{
    // The manifest and the catalog row carry the same id, so a mismatch between them cannot be
    // what decides the outcome. The install is expected to succeed, under a folder name made
    // harmless, rather than to be refused.
    const auto package = zipBytes (validPackageEntries ("../../evil"));
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.body = package;
                                   return r; });
    const auto result = installFrom (server, row ("../../evil", package));
    ASSERT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.installFolder.getParentDirectory(), getCommunityPresetsFolder());
    EXPECT_FALSE (result.installFolder.getFileName().containsAnyOf ("/\\"));
    EXPECT_FALSE (result.installFolder.getFileName().startsWithChar ('.'));
    // This is where the raw key would lead: from the Community folder, "../../evil" climbs two
    // levels and names "evil" there.
    EXPECT_FALSE (getCommunityPresetsFolder().getParentDirectory().getParentDirectory().getChildFile ("evil").exists());
    // Here the folder lookup is asked directly. A key it will not map to an install folder gives
    // an empty File, so callers have to check for that before using the path.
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
        // The download's bound, 50 MiB: a file of exactly that size reaches the package check (which finds no
        // zip in it), one a byte larger ends the download.
        { "50 MiB", 200, juce::MemoryBlock (52428800, true), installPackageInvalid, "Downloaded Community package is not a readable .obxshare ZIP file." },
        { "50 MiB and a byte", 200, juce::MemoryBlock (52428801, true), installPackageInvalid, "Downloaded package exceeds the supported size bound." },
    };
    for (const auto& c : cases)
    {
        LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                                   {
                                       LoopbackHttpServer::Response r;
                                       r.status = c.status;
                                       r.body = c.body;
                                       return r; });
        // The row's digest is computed from the very body being served, so the checksum comparison
        // cannot be what refuses these packages, and each case gets as far as the check its
        // message names.
        const auto result = installFrom (server, row ("drift-pad", c.body));
        EXPECT_FALSE (result.ok) << c.what;
        EXPECT_EQ (result.state, c.state) << c.what;
        EXPECT_EQ (result.message, c.message) << c.what;
        EXPECT_FALSE (getCommunityPresetsFolder().getChildFile ("drift-pad").exists()) << c.what;
        // An entry called "../manifest.json" unpacked into the drift-pad folder would land here,
        // one level up.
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
    // Counts what must not arrive: a final result, or progress that reports received bytes.
    // Progress in the downloading state with zero bytes is allowed, since it may be sent before
    // the server is found to hang.
    int delivered = 0;
    auto installer = std::make_unique<CommunityPresetInstaller>();
    installer->install (
        row ("drift-pad", textBytes ("any")), server.baseUrl(), [&] (const CommunityInstallProgress& p)
        { delivered += p.state == installDownloading && p.bytesDone > 0; },
        [&] (const CommunityInstallResult&)
        { ++delivered; });
    // Waiting until the server has the request makes sure the worker is inside the hanging
    // exchange. Cancelling sooner could stop it before it connects, and the abort of an open
    // stream would go untested.
    ASSERT_TRUE (server.waitForRequests ("/presets/", 1));

    const auto start = juce::Time::getMillisecondCounterHiRes();
    installer->cancel();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - start, 20.0) << "cancel only signals";
    EXPECT_TRUE (GuiHarness::pumpUntil ([&]
                                        { return ! installer->isWorking(); },
                                        3000))
        << "the aborted stream lets the worker end";
    // A callback already posted to the message loop when the worker ended would be delivered only
    // now, so the loop runs a little longer before the count is checked.
    GuiHarness::pump (50);
    EXPECT_EQ (delivered, 0);

    // The same installer is used again, so an earlier cancel must not carry over into the next
    // install, and empty callbacks must be accepted. The server's count includes the first
    // request, hence the wait for 2.
    installer->install (row ("drift-pad", textBytes ("any")), server.baseUrl(), {}, {});
    ASSERT_TRUE (server.waitForRequests ("/presets/", 2));
    const auto destroyStart = juce::Time::getMillisecondCounterHiRes();
    installer.reset();
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - destroyStart, 2500.0) << "the destructor's join is bounded by the abort";
    EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (CommunityInstallerTest, OnlyTheCatalogsDigestMakesAPackageInstallableAndAHeaderOnlyCrossChecksIt)
{
    const auto package = zipBytes (validPackageEntries());
    juce::String header;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return packageReply (package, header); });
    const juce::String refusal ("Community package checksum is missing or does not match; nothing was installed.");
    const struct
    {
        const char* what;
        juce::String catalogDigest, headerDigest;
    } refused[] = {
        { "no digest", {}, {} },
        { "only a header digest", {}, sha256Hex (package) },
        { "a header that disagrees", sha256Hex (package), sha256Hex (textBytes ("other")) },
        { "a catalog digest that does not match", sha256Hex (textBytes ("other")), {} },
    };
    for (const auto& c : refused)
    {
        // The server's handler holds header by reference, so setting it here changes the reply to
        // the next request without starting another server.
        header = c.headerDigest;
        auto detail = row ("drift-pad");
        detail.delivery.sha256 = c.catalogDigest;
        const auto result = installFrom (server, detail);
        EXPECT_FALSE (result.ok) << c.what;
        EXPECT_EQ (result.state, installPackageInvalid) << c.what;
        EXPECT_EQ (result.message, refusal) << c.what;
        expectNothingInstalled (c.what);
    }
    // Of the four cases, the two without a catalog digest are refused before any request is made,
    // even when a header could have supplied one. The other two have to download the package to
    // find the mismatch, which makes 2 requests.
    EXPECT_EQ (server.countRequests ("/presets/"), 2) << "without the catalog's digest nothing is downloaded";

    // The header is sent in upper case and the catalog's digest is in lower case, so the
    // comparison must ignore case; the result still reports the lower-case form.
    header = sha256Hex (package).toUpperCase();
    const auto result = installFrom (server, row ("drift-pad", package));
    EXPECT_TRUE (result.ok) << result.message;
    EXPECT_EQ (result.sha256, sha256Hex (package));
}

TEST_F (CommunityInstallerTest, APackageThatLiesAboutItsEntriesInstallsNothing)
{
    const auto valid = zipBytes (validPackageEntries());
    auto doctype = validPackageEntries();
    doctype[1].second = textBytes (R"(<!DOCTYPE x [<!ENTITY a "b">]><PARAMS_V2/>)");
    auto padded = validPackageEntries();
    // With a leading space the name equals the expected one only after trimming. The package must
    // be refused by the name as it stands, and the message shows the name with its space, hence
    // the two spaces in the expected text.
    padded[1].first = " preset.obxpreset";
    const struct
    {
        const char* what;
        juce::MemoryBlock package;
        juce::String packageId;
        const char* message;
    } cases[] = {
        { "inflation bomb", inflationBombPackage(), "drift-pad", "Community package entry preset.obxpreset does not inflate to its declared size and checksum." },
        { "CRC mismatch", withCrc (valid, "preset.obxpreset", 0x12345678), "drift-pad", "Community package entry preset.obxpreset does not inflate to its declared size and checksum." },
        { "preset the hardened reader refuses", zipBytes (doctype), "drift-pad", nullptr },
        { "name that needs trimming", zipBytes (padded), "drift-pad", "Community package contains an unsafe ZIP path:  preset.obxpreset" },
        { "65-character key", zipBytes (validPackageEntries (juce::String::repeatedString ("k", 65))), juce::String::repeatedString ("k", 65),
          "Community package id is longer than 64 characters; nothing was installed." },
    };
    for (const auto& c : cases)
    {
        LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                                   { return packageReply (c.package); });
        // The digest is taken from the altered package, so it matches what is served. A correct
        // digest does not excuse a bad package, and the refusal has to come from the check of its
        // entries.
        const auto result = installFrom (server, row (c.packageId, c.package));
        EXPECT_FALSE (result.ok) << c.what;
        EXPECT_EQ (result.state, installPackageInvalid) << c.what << ": " << result.message;
        // A null message marks the case where the text after the fixed beginning comes from the
        // preset reader, so the test compares that beginning and does not depend on the reader's
        // wording.
        if (c.message != nullptr)
            EXPECT_EQ (result.message, c.message) << c.what;
        else
            EXPECT_TRUE (result.message.startsWith ("Community package preset.obxpreset is not a valid preset")) << result.message;
        expectNothingInstalled (c.what);
    }
    // The zip is built once for the reply and once for the row. The digests agree because zipBytes
    // gives its entries a fixed time; with the current time the two could differ and the install
    // would fail on its checksum.
    auto sixtyFour = validPackageEntries (juce::String::repeatedString ("k", 64));
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return packageReply (zipBytes (sixtyFour)); });
    const auto bound = installFrom (server, row (juce::String::repeatedString ("k", 64), zipBytes (sixtyFour)));
    EXPECT_TRUE (bound.ok) << "64 characters is the bound: " << bound.message;
}

TEST_F (CommunityInstallerTest, RedirectsAreFollowedOnlyOnTheServicesOriginAndAtMostThree)
{
    const auto package = zipBytes (validPackageEntries());
    juce::String location;
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request& request)
                               {
                                   if (request.path().startsWith ("/hop/"))
                                   {
                                       // Each hop points to the next number, so the chain has no
                                       // end of its own and stops only when the installer refuses
                                       // to go on.
                                       const auto n = request.path().fromLastOccurrenceOf ("/", false, false).getIntValue();
                                       return LoopbackHttpServer::Response::redirect (302, "/hop/" + juce::String (n + 1));
                                   }
                                   if (request.path() == "/real")
                                       return packageReply (package);
                                   return LoopbackHttpServer::Response::redirect (302, location); });
    const auto port = server.baseUrl().fromLastOccurrenceOf (":", false, false);
    // The request count includes the first one. In the chain, the download address leads to
    // /hop/1, then /hop/2, then /hop/3, which makes 4 requests; the redirect to /hop/4 would be
    // the fourth and is not followed. A count of 1 means that the very first redirect was refused.
    const struct
    {
        const char* what;
        juce::String location;
        bool installs;
        int requests;
    } cases[] = {
        { "a path on the service", "/real", true, 2 },
        { "the service's full address", server.baseUrl() + "/real", true, 2 },
        { "another host", "https://elsewhere.example/real", false, 1 },
        { "another port", "http://127.0.0.1:1/real", false, 1 },
        { "another scheme", "https://127.0.0.1:" + port + "/real", false, 1 },
        { "a chain of four", "/hop/1", false, 4 },
    };
    for (const auto& c : cases)
    {
        // Without this, the case after a successful one would find drift-pad already installed and
        // report ok without following any redirect. The folder is not created again, so the
        // installer has to do that itself.
        getCommunityPresetsFolder().deleteRecursively();
        location = c.location;
        // The server keeps the requests of all cases, so each case is judged by the difference
        // from this count.
        const auto before = (int) server.requests().size();
        const auto result = installFrom (server, row ("drift-pad", package));
        EXPECT_EQ (result.ok, c.installs) << c.what << ": " << result.message;
        EXPECT_EQ ((int) server.requests().size() - before, c.requests) << c.what;
        if (! c.installs)
        {
            EXPECT_EQ (result.message, "Community package download was redirected away from the service; nothing was installed.") << c.what;
            expectNothingInstalled (c.what);
        }
    }
}

TEST_F (CommunityInstallerTest, WhatACrashedInstallLeftIsSweptByTheNextOne)
{
    const auto staging = getCommunityPresetsFolder().getChildFile (kCommunityStagingFolder);
    const auto oldStage = staging.getChildFile ("drift-pad_1"), freshStage = staging.getChildFile ("drift-pad_2");
    downloadsFolder().createDirectory();
    const auto oldDownload = downloadsFolder().getChildFile ("drift-pad-1.obxshare"), freshDownload = downloadsFolder().getChildFile ("drift-pad-2.obxshare.part");
    for (const auto& folder : { oldStage, freshStage })
        folder.getChildFile ("preset.obxpreset").create();
    for (const auto& file : { oldDownload, freshDownload })
        file.replaceWithText ("partial");
    // The times are set back after the files are written, because creating a file inside a folder
    // renews that folder's modification time and would make the old staging folder look fresh
    // again.
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    oldStage.setLastModificationTime (anHourAgo);
    oldDownload.setLastModificationTime (anHourAgo);

    // Another package id is installed, so the drift-pad leftovers have to be found by sweeping the
    // folders and not by clearing up after the same key.
    const auto package = zipBytes (validPackageEntries ("other"));
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return packageReply (package); });
    EXPECT_TRUE (installFrom (server, row ("other", package)).ok);
    EXPECT_FALSE (oldStage.exists());
    EXPECT_FALSE (oldDownload.exists());
    EXPECT_TRUE (freshStage.exists()) << "a staging folder of an install still running elsewhere stays";
    EXPECT_TRUE (freshDownload.exists());
    // SetUp clears the Community folder, and the fresh staging folder with it, but not the
    // downloads folder. This file has to go by hand, or later tests that expect no downloads would
    // fail.
    freshDownload.deleteFile();
}

TEST_F (CommunityInstallerTest, AnInstallKilledAtAnyMomentLeavesItsFolderWholeOrAbsentAndTheNextOneSweeps)
{
    const auto package = zipBytes (validPackageEntries());
    // These entries are built apart from the ones in the zip, so the comparison further down
    // relies on the test preset coming out with the same bytes each time it is written.
    const auto source = validPackageEntries();
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               {
                                   auto r = packageReply (package);
                                   r.dripBytesPerSecond = (int) package.getSize() * 2; // about half a second of download
                                   r.headAtOnce = true;
                                   return r; });
    const auto folder = getCommunityPresetsFolder().getChildFile ("drift-pad");
    int whole = 0;
    // At twice the package's size per second the download lasts about 500 ms. The times from 480
    // to 600 therefore crowd around its end, where checking and moving into place happen, while 60
    // to 350 hit the download itself and 2500 leaves room for a complete install.
    for (const int killAfterMs : { 60, 200, 350, 480, 520, 560, 600, 700, 2500 })
    {
        SCOPED_TRACE (killAfterMs);
        // Starting without the folder means that whatever is found after the kill was put there by
        // this round's child.
        folder.deleteRecursively();
        const pid_t child = ::fork();
        ASSERT_GE (child, 0);
        if (child == 0)
        {
            // Never returns: the child installs until it is killed.
            CommunityPresetInstaller installer;
            installer.install (row ("drift-pad", package), server.baseUrl(), {}, {});
            for (;;)
                juce::Thread::sleep (5);
        }
        juce::Thread::sleep (killAfterMs);
        // SIGKILL cannot be caught, so no destructor or cleanup runs in the child, as in a real
        // crash. The waitpid that follows makes sure it is gone before the disk is inspected.
        ASSERT_EQ (::kill (child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ (::waitpid (child, &status, 0), child);

        // An absent folder is a valid outcome of an early kill. Once the folder exists under its
        // final name, though, every entry and the install record must be complete, which a folder
        // filled in place could not promise.
        if (! folder.exists())
            continue;
        ++whole;
        for (size_t k = 0; k < source.size(); ++k)
        {
            juce::MemoryBlock bytes;
            EXPECT_TRUE (folder.getChildFile (source[k].first).loadFileAsData (bytes));
            EXPECT_EQ (bytes, source[k].second) << source[k].first << " is whole";
        }
        EXPECT_EQ (readInstalledPackageSha256 (folder), sha256Hex (package));
    }
    // If the folder were absent in every round, the checks inside the loop would be skipped and
    // the test would pass without having shown anything.
    EXPECT_GE (whole, 1) << "the child ran its install to the end at least once";

    // Whatever the kills left is old by the time the user installs again.
    const auto staging = getCommunityPresetsFolder().getChildFile (kCommunityStagingFolder);
    const auto anHourAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);
    for (const auto& left : staging.findChildFiles (juce::File::findDirectories, false))
        left.setLastModificationTime (anHourAgo);
    for (const auto& left : downloadsFolder().findChildFiles (juce::File::findFiles, false))
        left.setLastModificationTime (anHourAgo);
    const auto next = zipBytes (validPackageEntries ("next"));
    LoopbackHttpServer quick ([&] (const LoopbackHttpServer::Request&)
                              { return packageReply (next); });
    EXPECT_TRUE (installFrom (quick, row ("next", next)).ok);
    EXPECT_EQ (staging.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);
    EXPECT_EQ (downloadsFolder().getNumberOfChildFiles (juce::File::findFiles), 0);
}

TEST_F (CommunityInstallerTest, TheInflationBombIsRefusedOnASmallDiskWithoutGrowingIt)
{
    // A child in a mount namespace of its own installs onto 8 MB disks laid over the Community and the
    // download folders, so a package that inflated as it likes would fill them rather than the machine's.
    const auto bomb = inflationBombPackage();
    LoopbackHttpServer server ([&] (const LoopbackHttpServer::Request&)
                               { return packageReply (bomb); });
    const auto community = getCommunityPresetsFolder();
    // A mount needs an existing directory to cover. SetUp has made the Community folder, but
    // nothing has made sure of this one yet.
    ASSERT_TRUE (downloadsFolder().createDirectory());
    // The child is forked from a process with threads (the server's, JUCE's): one of them may hold a lock
    // at the fork that the child then waits on for ever. Such a child is stopped after a minute and run
    // once more; a child that ran to its end answers for the install either way.
    const auto runChild = [&]
    {
        const pid_t child = ::fork();
        // The parent leaves here with the child's id, or with -1 if the fork failed, which the
        // caller checks. The child goes on and ends in _exit on every path, so it does not return
        // into the test or run googletest's reporting a second time.
        if (child != 0)
            return child;
        ::alarm (60);
        const auto smallDisk = [] (const juce::File& folder)
        {
            return ::mount ("tmpfs", folder.getFullPathName().toRawUTF8(), "tmpfs", 0, "size=8m,mode=0700") == 0;
        };
        // The order matters: the child first gets its own mount namespace, then makes all mounts
        // in it private, and only then lays the small disks. Without the private step the new
        // mounts could spread back to the parent's namespace and cover its folders.
        if (::unshare (CLONE_NEWNS) != 0 || ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 || ! smallDisk (community)
            || ! smallDisk (downloadsFolder()))
            ::_exit (77); // no mount namespace here
        const auto used = [] (const juce::File& folder)
        {
            struct statvfs s
            {
            };
            ::statvfs (folder.getFullPathName().toRawUTF8(), &s);
            // Space in use is total blocks less free ones, times the fragment size, which is the
            // unit statvfs counts those blocks in.
            return (juce::int64) (s.f_blocks - s.f_bfree) * (juce::int64) s.f_frsize;
        };
        CommunityInstallResult result;
        {
            // The inner scope destroys the installer before the disks are measured, so its worker
            // has ended and no file is still being written or removed while the space is counted.
            CommunityPresetInstaller installer;
            installer.install (row ("drift-pad", bomb), server.baseUrl(), {}, {});
            // The child passes no callbacks and pumps no messages, so it polls isWorking every 10
            // ms for at most about 20 seconds, well within the 60-second alarm.
            for (int waited = 0; installer.isWorking() && waited < 20000; waited += 10)
                juce::Thread::sleep (10);
        }
        const auto grown = used (community) + used (downloadsFolder());
        const auto installed = community.getChildFile ("drift-pad").exists();
        ::_exit (grown <= 64 * 1024 && ! installed ? 0 : 1);
    };
    int attempts = 0, status = 0;
    // Only a child stopped by its alarm is run again, and only once. A child that exits by itself,
    // or dies from another signal, ends the loop at once, so a crash in the installer is not
    // hidden by a retry.
    do
    {
        const auto child = runChild();
        ASSERT_GE (child, 0);
        ++attempts;
        ASSERT_EQ (::waitpid (child, &status, 0), child);
    } while (attempts < 2 && WIFSIGNALED (status) && WTERMSIG (status) == SIGALRM);
    ASSERT_TRUE (WIFEXITED (status));
    // Code 77 means that the mounts could not be set up, often for lack of privileges, so the test
    // is skipped rather than failed. It must be tested before the comparison with 0 below.
    if (WEXITSTATUS (status) == 77)
        GTEST_SKIP() << "no mount namespace for a small disk here";
    EXPECT_EQ (WEXITSTATUS (status), 0) << "the bomb left more than 64 KB on the small disks, or installed";
    // One request a child that ran (a stopped one may have stalled before or after its own).
    EXPECT_GE (server.countRequests ("/presets/"), 1);
    EXPECT_LE (server.countRequests ("/presets/"), attempts);
}

TEST_F (CommunityInstallerTest, ADownloadHasTenMinutesAndThirtySecondsOfSilenceInMilliseconds)
{
    // The exchange runs the clock; the installer's part is to hand it the right limits, in their unit.
    const auto request = communityDownloadRequest (juce::URL ("https://library.example/presets/drift/download"), juce::File());
    // The limits are in milliseconds: 10 × 60 × 1000 = 600,000 for the whole download and 30 ×
    // 1000 = 30,000 without data. Given in seconds by mistake, 600 would end a download after
    // little more than half a second.
    EXPECT_EQ (request.deadlineMs, 600'000);
    EXPECT_EQ (request.stallTimeoutMs, 30'000);
}
