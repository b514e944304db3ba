// The package download against a real server on 127.0.0.1: a package takes
// its name only when its size and digest match the channel's, is placed
// without replacing anything, is never executable, and every failure leaves
// no file behind. Partial files a crash left are swept once a day old and
// unlocked.
#include <gtest/gtest.h>

#include "services/updater/InstallerFileNames.h"
#include "services/updater/PackageDownload.h"
#include "support/ScopedTestFolder.h"
#include "support/UpdaterFixtures.h"

#include <fcntl.h>
#include <future>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;
using Response = LoopbackHttpServer::Response;

namespace
{
// 204,800 bytes, enough for the cases below to cut the transfer short at 100 bytes or halfway.
constexpr int kPackageBytes = 200 * 1024;

class PackageDownload : public ::testing::Test
{
protected:
    // The manifest is built from `package`, so the release describes exactly the bytes the servers
    // send. This needs `package` to be declared, and so initialised, before `release`.
    PackageDownload()
        : release (*parseReleaseManifest (testManifest ("2.7.0", package)))
    {
        // The download needs this folder to exist: without it the call ends with error 10, as a
        // test below shows.
        downloads.createDirectory();
    }

    // The lambda captures locals by reference, which holds because get() blocks until the worker
    // is done. Each call makes a new environment but shares the folders and the clock, so a second
    // download meets the files left by the first.
    DownloadOutcome download (LoopbackHttpServer& server, const ReleaseManifest& what, std::atomic<bool>* cancel = nullptr)
    {
        auto environment = testUpdaterEnvironment (server, downloads, folder / "state", clock);
        // Both limits are cut down for the tests, with the stall limit well inside the budget.
        environment.limits.downloadStallMs = 1000;
        environment.limits.downloadBudgetMs = 4000;
        // The request helper refuses the message thread: download on a worker, as the coordinator does.
        return std::async (std::launch::async, [&]
                           {
                               std::atomic<bool> noCancel { false };
                               return downloadReleasePackage (testUpdaterConfig(), environment, cancel != nullptr ? *cancel : noCancel,
                                                              what, [this] (double f) { lastProgress = f; }); })
            .get();
    }

    /** Every file in the downloads folder, hidden ones included. */
    juce::StringArray filesInDownloads() const
    {
        juce::StringArray names;
        // Folders are listed too, so anything the download might leave behind shows up.
        for (const auto& f : downloads.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (f.getFileName());
        // The file system gives no fixed order, so the names are sorted to make comparisons
        // repeatable.
        names.sort (false);
        return names;
    }

    const juce::MemoryBlock package = testPackage (kPackageBytes);
    const ReleaseManifest release;
    ScopedTestFolder folder;
    // Built from `folder`, so it has to be declared after it.
    const juce::File downloads = folder / "Downloads";
    // Starts at the real time, in seconds, so that it can be compared with the modification times
    // the file system gives to files made during the test.
    std::shared_ptr<std::atomic<std::int64_t>> clock = std::make_shared<std::atomic<std::int64_t>> (juce::Time::currentTimeMillis() / 1000);
    // Atomic because the progress callback runs on the worker thread while the test reads the
    // value on its own.
    std::atomic<double> lastProgress { 0.0 };
};

Response serving (const juce::MemoryBlock& bytes)
{
    Response r;
    r.contentType = "application/gzip";
    r.body = bytes;
    return r;
}
} // namespace

TEST_F (PackageDownload, AMatchingPackageIsPlacedUnderItsNameAndIsNotExecutable)
{
    LoopbackHttpServer server ([this] (const auto&)
                               { return serving (package); });
    const auto outcome = download (server, release);
    ASSERT_EQ (outcome.error, 0);
    EXPECT_EQ (outcome.package, downloads.getChildFile (release.installerFilename));
    EXPECT_TRUE (verifyInstallerFile (outcome.package, release));
    EXPECT_EQ (filesInDownloads(), juce::StringArray { release.installerFilename }); // no partial file left
    // Progress is a fraction, and it ends at exactly 1.
    EXPECT_DOUBLE_EQ (lastProgress.load(), 1.0);

    struct stat info;
    ASSERT_EQ (::stat (outcome.package.getFullPathName().toRawUTF8(), &info), 0);
    // 0111 covers the execute bits of owner, group and others. The next check, 0077, also rules
    // out every right for group and others: mode 0600 passes both, 0644 fails the second and 0700
    // fails the first.
    EXPECT_EQ (info.st_mode & 0111, 0u);
    EXPECT_EQ (info.st_mode & 0077, 0u);
}

TEST_F (PackageDownload, AWrongSizeOrDigestLeavesNoFile)
{
    // 204,801 bytes that begin with the complete package, so a reader that stopped at the expected
    // size would accept them.
    auto extra = package;
    extra.append ("x", 1);
    auto altered = package;
    // An XOR with a value other than zero always changes the byte, so the size stays right and the
    // digest cannot match.
    static_cast<char*> (altered.getData())[1000] ^= 0x55;
    struct Case
    {
        const char* what;
        Response reply;
        int error;
    };
    // Error 12 stands for a size that does not match, too long or too short, and 13 for a digest
    // that does not. The rows without a declared length make the download find the size by
    // counting, since the head does not tell. The early close ends after 102,400 of 204,800 bytes.
    const Case cases[] = {
        { "one byte more", serving (extra), 12 },
        { "one byte more, undeclared", [&]
          { auto r = serving (extra); r.declareLength = false; return r; }(),
          12 },
        { "closed early", [&]
          { auto r = serving (package); r.cutAfterBytes = kPackageBytes / 2; return r; }(),
          12 },
        { "short, undeclared", [&]
          { auto r = serving (package); r.cutAfterBytes = 100; r.declareLength = false; return r; }(),
          12 },
        { "the right size, a wrong digest", serving (altered), 13 },
        { "a 404", Response::json ("{}", 404), 1 },
        { "a redirect off the base", Response::redirect (302, "https://elsewhere.test/releases/v1/x/ombrix-2.7.0-linux-x86_64.tar.gz"), 7 },
    };
    for (const auto& c : cases)
    {
        LoopbackHttpServer server ([&c] (const auto&)
                                   { return c.reply; });
        EXPECT_EQ (download (server, release).error, c.error) << c.what;
        // The folder is shared by all rows and never emptied between them, so each one has to
        // clean up its own partial file.
        EXPECT_TRUE (filesInDownloads().isEmpty()) << c.what << ": " << filesInDownloads().joinIntoString (", ");
    }
}

TEST_F (PackageDownload, AMatchingPackageAlreadyThereIsReportedWithoutARequest)
{
    // Would serve the package if asked, so zero requests shows that the file on disk was enough.
    LoopbackHttpServer server ([this] (const auto&)
                               { return serving (package); });
    const auto existing = downloads.getChildFile (release.installerFilename);
    ASSERT_TRUE (existing.replaceWithData (package.getData(), package.getSize()));
    const auto outcome = download (server, release);
    EXPECT_EQ (outcome.error, 0);
    EXPECT_EQ (outcome.package, existing);
    EXPECT_EQ (server.requests().size(), 0u);
}

TEST_F (PackageDownload, AFileThatIsNotThePackageIsNeverTakenForItWhereverItLies)
{
    // Files a package of this release could be mistaken for: the right size with other bytes (where a
    // check of the size alone would take it), and a byte short or over.
    const auto changedAt = [this] (size_t at)
    {
        auto bytes = package;
        // Flips one bit, so the byte always differs from the original. Used on the first and the
        // last byte, it shows that the comparison covers the file from end to end.
        static_cast<char*> (bytes.getData())[at] ^= 0x01;
        return bytes;
    };
    // 204,799 and 204,801 bytes. The zero byte appended needs its length given, since as a string
    // it would count as empty.
    juce::MemoryBlock shorter (package.getData(), package.getSize() - 1), longer = package;
    longer.append ("\0", 1);
    const struct
    {
        const char* what;
        juce::MemoryBlock bytes;
    } planted[] = {
        { "the right size, the first byte changed", changedAt (0) },
        { "the right size, the last byte changed", changedAt (package.getSize() - 1) },
        { "a byte short", shorter },
        { "a byte over", longer },
    };
    // The names in the order a download tries them: the plain one, then (1), then (2).
    const auto named = downloads.getChildFile (release.installerFilename);
    const auto next = downloads.getChildFile (numberedFileName (release.installerFilename, 1));
    const auto third = downloads.getChildFile (numberedFileName (release.installerFilename, 2));
    for (const auto& p : planted)
    {
        SCOPED_TRACE (p.what);
        // An ASSERT inside a lambda leaves only the lambda, so a failed plant is reported but the
        // test goes on.
        const auto plant = [&p] (const juce::File& file)
        { ASSERT_TRUE (file.replaceWithData (p.bytes.getData(), p.bytes.getSize())); };
        const auto holds = [] (const juce::File& file, const juce::MemoryBlock& bytes)
        {
            juce::MemoryBlock read;
            return file.loadFileAsData (read) && read == bytes;
        };

        // Checked on its own, as the installer step checks what it is handed.
        downloads.deleteRecursively();
        // The folder is emptied and made again, so that each round starts with only the file it
        // plants. Recreating it matters because a download into a missing folder is refused.
        downloads.createDirectory();
        plant (named);
        EXPECT_FALSE (verifyInstallerFile (named, release));

        // Already in the folder under the package's name: the package is fetched all the same, and
        // placed beside the file, which stays as it was.
        LoopbackHttpServer server ([this] (const auto&)
                                   { return serving (package); });
        // The plain name is taken by a file that fails the check, so the package is requested once
        // and placed as (1).
        const auto first = download (server, release);
        ASSERT_EQ (first.error, 0);
        EXPECT_EQ (server.requests().size(), 1u) << "the file on disk was taken without a request";
        EXPECT_EQ (first.package, next);
        EXPECT_TRUE (holds (first.package, package));
        EXPECT_TRUE (holds (named, p.bytes));

        // Under the next numbered name, met while the download looks for a free one: passed by as well.
        downloads.deleteRecursively();
        downloads.createDirectory();
        // This time the plain name holds unrelated text and the near match sits at (1). Neither is
        // the package, so the search has to go on to (2).
        ASSERT_TRUE (named.replaceWithText ("someone else's file"));
        plant (next);
        const auto second = download (server, release);
        ASSERT_EQ (second.error, 0);
        EXPECT_EQ (second.package, third);
        EXPECT_TRUE (holds (second.package, package));
        EXPECT_TRUE (holds (next, p.bytes));
    }

    // And the package itself, byte for byte, is taken.
    downloads.deleteRecursively();
    downloads.createDirectory();
    ASSERT_TRUE (named.replaceWithData (package.getData(), package.getSize()));
    EXPECT_TRUE (verifyInstallerFile (named, release));
    // The check answers false for things that are no readable file at all: a folder, a missing
    // path and an empty File.
    EXPECT_FALSE (verifyInstallerFile (downloads, release)) << "a folder";
    EXPECT_FALSE (verifyInstallerFile (downloads.getChildFile ("missing.tar.gz"), release));
    EXPECT_FALSE (verifyInstallerFile (juce::File(), release));
}

TEST_F (PackageDownload, ThreeRedirectsAreFollowedAndAFourthIsRefused)
{
    // The release points at mirror 0; each mirror below the last sends on to the next, under the
    // releases' base and with the package's name, and the last one serves the package.
    const auto mirror = [this] (int k)
    { return releaseUrl ("mirror-" + juce::String (k) + "/" + release.installerFilename); };
    // Only the URL changes. Size, digest and file name stay those of the release, so what the last
    // mirror serves still has to match.
    auto viaMirrors = release;
    viaMirrors.url = mirror (0);
    // With 3 redirects, mirrors 0 to 2 pass the request on and mirror 3 serves it: four requests
    // and a placed file. With 4, mirror 3 sends a fourth redirect, which ends the download with
    // error 7, also after four requests.
    for (const auto& [redirects, error] : { std::pair { 3, 0 }, std::pair { 4, 7 } })
    {
        SCOPED_TRACE (juce::String (redirects) + " redirects");
        downloads.deleteRecursively();
        downloads.createDirectory();
        // `redirects` is a structured binding, which a lambda cannot capture by reference before
        // C++20, so it is copied through an initialiser.
        LoopbackHttpServer server ([&, redirects = redirects] (const LoopbackHttpServer::Request& request)
                                   {
                                       for (int k = 0; k < redirects; ++k)
                                           if (request.path().contains ("/mirror-" + juce::String (k) + "/"))
                                               return Response::redirect (302, mirror (k + 1));
                                       return serving (package); });
        const auto outcome = download (server, viaMirrors);
        EXPECT_EQ (outcome.error, error);
        EXPECT_EQ (server.requests().size(), 4u) << "the fourth redirect is not followed";
        EXPECT_EQ (filesInDownloads().isEmpty(), error != 0) << filesInDownloads().joinIntoString (", ");
    }
}

TEST_F (PackageDownload, ATakenNameGivesTheNextNumberedOneAndNothingIsReplaced)
{
    LoopbackHttpServer server ([this] (const auto&)
                               { return serving (package); });
    const auto named = downloads.getChildFile (release.installerFilename);
    ASSERT_TRUE (named.replaceWithText ("someone else's file"));

    const auto first = download (server, release);
    ASSERT_EQ (first.error, 0);
    // The number goes before the last extension only, so a .tar.gz name is split between .tar and
    // .gz.
    EXPECT_EQ (first.package.getFileName(), "ombrix-2.7.0-linux-x86_64.tar (1).gz");
    EXPECT_EQ (named.loadFileAsString(), "someone else's file");

    // The matching package under the numbered name is found again; the second copy is dropped.
    const auto second = download (server, release);
    EXPECT_EQ (second.package, first.package);
    // The unrelated file and one package: downloading twice does not pile up numbered copies.
    EXPECT_EQ (filesInDownloads().size(), 2);
}

TEST_F (PackageDownload, WhenAllHundredAndOneNamesAreTakenNothingIsPlaced)
{
    LoopbackHttpServer server ([this] (const auto&)
                               { return serving (package); });
    // Number 0 is the plain name, so 0 to 100 gives 101 names. The text in them is not the
    // package, so none can be accepted as a match.
    for (auto n = 0; n <= 100; ++n)
        ASSERT_TRUE (downloads.getChildFile (numberedFileName (release.installerFilename, n)).replaceWithText ("taken"));
    EXPECT_EQ (download (server, release).error, 16);
    EXPECT_EQ (filesInDownloads().size(), 101); // and no partial file
}

TEST_F (PackageDownload, PreconditionsFailBeforeAnyRequest)
{
    LoopbackHttpServer server ([this] (const auto&)
                               { return serving (package); });
    // Each copy breaks a single condition and keeps the rest valid, so every refusal has one
    // cause.
    auto withdrawn = release;
    withdrawn.withdrawn = true;
    auto sizeless = release;
    sizeless.hasSizeBytes = false;
    auto noDigest = release;
    noDigest.sha256 = {};
    auto offBase = release;
    // A release whose own URL is off the base gives 10 before any request. A redirect that leaves
    // the base gives 7 instead, after the one request that revealed it.
    offBase.url = "https://elsewhere.test/releases/v1/files/ombrix/2.7.0/" + release.installerFilename;
    for (const auto* what : { &withdrawn, &sizeless, &noDigest, &offBase })
        EXPECT_EQ (download (server, *what).error, 10);

    downloads.deleteRecursively();
    // The release is intact here, and the missing folder alone is the reason.
    EXPECT_EQ (download (server, release).error, 10);
    EXPECT_EQ (server.requests().size(), 0u);
}

TEST_F (PackageDownload, AStallEndsAfterTheStallLimitAndLeavesNoFile)
{
    // The head arrives at once, so the download is under way when the body slows to 1 B/s. At that
    // rate the package would take more than two days.
    LoopbackHttpServer stalled ([this] (const auto&)
                                {
                                    auto r = serving (package);
                                    r.headAtOnce = true;
                                    r.dripBytesPerSecond = 1;
                                    return r; });
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_EQ (download (stalled, release).error, 2);
    // The 4000 ms budget plus 1500 ms of margin, an upper bound that holds whichever of the two
    // limits ends the transfer.
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 4000.0 + 1500.0);
    EXPECT_TRUE (filesInDownloads().isEmpty());
}

TEST_F (PackageDownload, StalePartialFilesGoOnlyWhenADayOldAndUnlocked)
{
    // Read once and used for both the file times and the sweep, so the ages are exact: 25 hours
    // lies past the one-day limit and 23 hours within it.
    const auto now = juce::Time::getCurrentTime();
    const auto make = [this, now] (const juce::String& name, double hoursAgo)
    {
        const auto f = downloads.getChildFile (name);
        f.replaceWithText ("part");
        f.setLastModificationTime (now - juce::RelativeTime::hours (hoursAgo));
        return f;
    };
    const auto old = make (".tolvaran-ombrix-2.7.0-abcdef123456-1.part", 25);
    const auto recent = make (".tolvaran-ombrix-2.7.0-abcdef123456-2.part", 23);
    const auto held = make (".tolvaran-ombrix-2.7.0-abcdef123456-3.part", 25);
    // Just as old as the one that is removed, but with another product in its name, so the sweep
    // for "ombrix" must leave it.
    const auto otherProduct = make (".tolvaran-other-2.7.0-abcdef123456-4.part", 25);
    const auto fd = ::open (held.getFullPathName().toRawUTF8(), O_RDONLY);
    ASSERT_GE (fd, 0);
    // A flock belongs to the open file description, so it also holds against a second open of the
    // file by this same process, as the sweep would make. The descriptor stays open until the
    // checks are done, because closing it releases the lock.
    ASSERT_EQ (::flock (fd, LOCK_EX), 0);

    // The time is passed in seconds, hence the division, and the return value is the number of
    // files removed: only the first of the four.
    EXPECT_EQ (removeStalePartFiles (downloads, "ombrix", now.toMilliseconds() / 1000), 1);
    EXPECT_FALSE (old.exists());
    EXPECT_TRUE (recent.exists());
    EXPECT_TRUE (held.exists());
    EXPECT_TRUE (otherProduct.exists());
    ::close (fd);
}
