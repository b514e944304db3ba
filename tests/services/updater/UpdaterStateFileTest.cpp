// The state file every process of the product shares: each value read on
// its own, foreign or broken files read as the defaults, and writers in two
// processes with two threads each that never lose the later check time and
// never leave a file a reader cannot parse; another process's lock is waited
// for a second of a stepped clock.
#include <gtest/gtest.h>

#include "services/updater/UpdaterStateFile.h"
#include "support/ScopedTestFolder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace tolvaran::updater;
using namespace OMBRIX::Testing;

TEST (UpdaterStateFile, EachValueIsJudgedOnItsOwn)
{
    ScopedTestFolder folder;
    const auto file = updaterStateFile (folder.get());
    struct Case
    {
        const char* text;
        std::int64_t time;
        const char* skipped;
        const char* notified;
    };
    const Case cases[] = {
        { R"({"schemaVersion":1,"lastSuccessfulAutomaticCheck":1700000000,"skippedVersion":"2.7.0","notifiedVersion":"2.7.0"})", 1700000000,
          "2.7.0", "2.7.0" },
        { R"({"schemaVersion":1,"lastSuccessfulAutomaticCheck":1700000000,"skippedVersion":"v2.7.0","notifiedVersion":"2.7"})", 1700000000,
          "", "" },
        { R"({"schemaVersion":1,"lastSuccessfulAutomaticCheck":-5,"skippedVersion":7,"notifiedVersion":"2.8.0"})", 0, "", "2.8.0" },
        { R"({"schemaVersion":1,"lastSuccessfulAutomaticCheck":1.5e9,"skippedVersion":"2.7.0"})", 0, "2.7.0", "" },
        { R"({"schemaVersion":2,"lastSuccessfulAutomaticCheck":1700000000,"skippedVersion":"2.7.0","notifiedVersion":"2.7.0"})", 0, "", "" },
        { R"([1,2,3])", 0, "", "" },
        { R"({"schemaVersion":1,)", 0, "", "" },
    };
    for (const auto& c : cases)
    {
        ASSERT_TRUE (file.replaceWithText (c.text));
        const auto state = readUpdaterState (folder.get());
        EXPECT_EQ (state.lastSuccessfulAutomaticCheck, c.time) << c.text;
        EXPECT_EQ (state.skippedVersion, c.skipped) << c.text;
        EXPECT_EQ (state.notifiedVersion, c.notified) << c.text;
    }
}

TEST (UpdaterStateFile, AWriteMergesIntoWhatTheFileHoldsNow)
{
    ScopedTestFolder folder;
    const auto stateFolder = folder / "updater";
    EXPECT_EQ (readUpdaterState (stateFolder).lastSuccessfulAutomaticCheck, 0);

    ASSERT_TRUE (writeUpdaterState (stateFolder, 2000, std::nullopt, juce::String ("2.7.0")).has_value());
    // Another process holding an earlier time in memory writes only its skip: the later time survives.
    const auto merged = writeUpdaterState (stateFolder, 1000, juce::String ("2.7.0"), std::nullopt);
    ASSERT_TRUE (merged.has_value());
    EXPECT_EQ (merged->lastSuccessfulAutomaticCheck, 2000);
    const auto read = readUpdaterState (stateFolder);
    EXPECT_EQ (read.lastSuccessfulAutomaticCheck, 2000);
    EXPECT_EQ (read.skippedVersion, "2.7.0");
    EXPECT_EQ (read.notifiedVersion, "2.7.0");
    EXPECT_EQ (updaterStateFile (stateFolder).loadFileAsString(),
               R"({"schemaVersion": 1, "lastSuccessfulAutomaticCheck": 2000, "skippedVersion": "2.7.0", "notifiedVersion": "2.7.0"})");

    // A schema 2 file reads as the defaults and the next write replaces it.
    updaterStateFile (stateFolder).replaceWithText (R"({"schemaVersion":2,"lastSuccessfulAutomaticCheck":9})");
    ASSERT_TRUE (writeUpdaterState (stateFolder, std::nullopt, juce::String(), std::nullopt).has_value());
    EXPECT_EQ (readUpdaterState (stateFolder).lastSuccessfulAutomaticCheck, 0);
}

TEST (UpdaterStateFile, AHeldLockOrAFolderInTheWayWritesNothing)
{
    ScopedTestFolder folder;
    ASSERT_TRUE (writeUpdaterState (folder.get(), 1000, std::nullopt, std::nullopt).has_value());
    const auto before = updaterStateFile (folder.get()).loadFileAsString();

    // Another process holds the writer lock for longer than the writer waits.
    const auto fd = ::open ((folder / ".updater-state-v1.lock").getFullPathName().toRawUTF8(), O_RDWR);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::flock (fd, LOCK_EX), 0);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (writeUpdaterState (folder.get(), 5000, std::nullopt, std::nullopt).has_value());
    EXPECT_LT (juce::Time::getMillisecondCounterHiRes() - started, 1500.0);
    ::close (fd);
    EXPECT_EQ (updaterStateFile (folder.get()).loadFileAsString(), before);

    ScopedTestFolder blocked;
    ASSERT_TRUE (updaterStateFile (blocked.get()).createDirectory());
    EXPECT_EQ (readUpdaterState (blocked.get()).lastSuccessfulAutomaticCheck, 0);
    EXPECT_FALSE (writeUpdaterState (blocked.get(), 5000, std::nullopt, std::nullopt).has_value());
}

TEST (UpdaterStateFile, AnotherProcesssLockIsWaitedForOneSecondOnTheSteppedClock)
{
    // The clock reads 0 when the wait starts and then the row's time; in the row that waits, the other process
    // lets go when the clock reads it. A wait counted in seconds, or a step short, fails the 999 ms row; a
    // longer one reads the clock again in the 1000 ms row.
    const struct
    {
        double secondReadMs;
        bool written;
    } cases[] = { { 999.0, true }, { 1000.0, false } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.secondReadMs);
        ScopedTestFolder folder;
        ASSERT_TRUE (writeUpdaterState (folder.get(), 1000, std::nullopt, std::nullopt).has_value());
        const auto before = updaterStateFile (folder.get()).loadFileAsString();
        auto fd = ::open ((folder / ".updater-state-v1.lock").getFullPathName().toRawUTF8(), O_RDWR);
        ASSERT_GE (fd, 0);
        ASSERT_EQ (::flock (fd, LOCK_EX), 0);

        int reads = 0;
        const auto clock = [&]
        {
            ++reads;
            if (reads == 1)
                return 0.0;
            if (reads == 2 && c.written)
            {
                ::close (fd);
                fd = -1;
            }
            return reads == 2 ? c.secondReadMs : 1.0e9;
        };
        const auto written = writeUpdaterState (folder.get(), 5000, std::nullopt, std::nullopt, clock);

        EXPECT_EQ (written.has_value(), c.written);
        EXPECT_EQ (reads, 2) << "the lock is taken, or given up, at the second reading";
        EXPECT_EQ (readUpdaterState (folder.get()).lastSuccessfulAutomaticCheck, c.written ? 5000 : 1000);
        if (! c.written)
        {
            EXPECT_EQ (updaterStateFile (folder.get()).loadFileAsString(), before);
        }
        if (fd >= 0)
            ::close (fd);
    }
}

TEST (UpdaterStateFile, TwoProcessesWithTwoThreadsEachNeverLoseTheLaterTime)
{
    ScopedTestFolder folder;
    constexpr int kRounds = 40;
    // Each writer writes rising times of its own; the last time of all is the largest.
    const auto writeLoop = [&folder] (int writer)
    {
        for (auto i = 1; i <= kRounds; ++i)
            writeUpdaterState (folder.get(), (std::int64_t) i * 10 + writer, juce::String ("2.7." + juce::String (writer)), std::nullopt);
    };

    const auto child = ::fork();
    ASSERT_GE (child, 0);
    if (child == 0)
    {
        std::thread a (writeLoop, 2);
        std::thread b (writeLoop, 3);
        a.join();
        b.join();
        ::_exit (0);
    }

    std::atomic<bool> writing { true };
    std::atomic<int> unparsable { 0 };
    std::thread reader ([&]
                        {
                            while (writing)
                            {
                                const auto file = updaterStateFile (folder.get());
                                const auto text = file.loadFileAsString();
                                if (text.isNotEmpty() && ! juce::JSON::parse (text).isObject())
                                    ++unparsable;
                            } });
    std::thread a (writeLoop, 0);
    std::thread b (writeLoop, 1);
    a.join();
    b.join();
    int childStatus = 0;
    ASSERT_EQ (::waitpid (child, &childStatus, 0), child);
    writing = false;
    reader.join();

    EXPECT_TRUE (WIFEXITED (childStatus) && WEXITSTATUS (childStatus) == 0);
    EXPECT_EQ (unparsable.load(), 0);
    const auto state = readUpdaterState (folder.get());
    EXPECT_EQ (state.lastSuccessfulAutomaticCheck, kRounds * 10 + 3);
    EXPECT_TRUE (state.skippedVersion.startsWith ("2.7."));
}
