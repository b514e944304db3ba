// The feedback ledger keeps each signal once in the order first recorded,
// replaces a rating only with 1..5, never leaves a half-written or staged
// file, and loses no entry when threads and another process write at once.
#include "services/korrin/KorrinFeedbackLedger.h"

#include "support/ScopedTestFolder.h"

#include <gtest/gtest.h>

#include <sys/file.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

using ombrix::korrin::KorrinFeedbackLedger;
using OMBRIX::Testing::ScopedTestFolder;

// Records several signals for one id and checks after each stage what the ledger answers, then
// reads the stored JSON to see the order and the absence of duplicates.
TEST (KorrinFeedbackLedger, SignalsAndRatings)
{
    ScopedTestFolder folder;
    KorrinFeedbackLedger ledger (folder / "Korrin/feedback_ledger.json");
    EXPECT_FALSE (ledger.hasSignal ("a1", "keep_button"));
    EXPECT_FALSE (ledger.record ("", "keep_button", 3));
    // Neither a lookup nor the refused record with an empty id may create the file.
    EXPECT_FALSE (ledger.getFile().exists());

    // All three calls succeed, but only the first sets a rating: 0 and 9 lie outside 1 to 5, so
    // the 4 stays. The third call also repeats a signal, which is not an error.
    ASSERT_TRUE (ledger.record ("a1", "keep_button", 4));
    ASSERT_TRUE (ledger.record ("a1", "preset_save", 0));
    ASSERT_TRUE (ledger.record ("a1", "keep_button", 9));
    EXPECT_TRUE (ledger.hasSignal ("a1", "keep_button"));
    EXPECT_TRUE (ledger.hasSignal ("a1", "preset_save"));
    EXPECT_FALSE (ledger.hasSignal ("a1", "reject_button"));
    EXPECT_EQ (ledger.ratingFor ("a1"), 4);
    // A repeated signal still updates the rating, so record() must not return early when it finds
    // the signal already listed.
    ASSERT_TRUE (ledger.record ("a1", "keep_button", 2));
    EXPECT_EQ (ledger.ratingFor ("a1"), 2);
    // An id without an entry reads as 0, which is not a valid rating and so can't be confused with
    // a stored one.
    EXPECT_EQ (ledger.ratingFor ("a2"), 0);

    // Four successful records carried two distinct signals, so the list holds two, with
    // keep_button first because it was recorded first.
    const auto signals = ledger.load()["a1"]["signals"];
    ASSERT_TRUE (signals.isArray());
    EXPECT_EQ (signals.size(), 2);
    EXPECT_EQ (signals[0].toString(), "keep_button");
    EXPECT_EQ (signals[1].toString(), "preset_save");

    // Only the ledger and its lock file remain beside it: no staged or ".tmp" file.
    for (const auto& entry : ledger.getFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no))
        EXPECT_TRUE (entry.getFileName() == "feedback_ledger.json" || entry.getFileName() == "feedback_ledger.json.lock")
            << entry.getFileName();
}

TEST (KorrinFeedbackLedger, ADamagedFileReadsEmptyAndUnknownMembersSurvive)
{
    ScopedTestFolder folder;
    const auto file = folder / "feedback_ledger.json";
    KorrinFeedbackLedger ledger (file);

    // Deep nesting, not just bad syntax: a parser that recursed once for each of the 100000
    // brackets could exhaust the stack. The ledger must read this as empty and still accept the
    // next record.
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("[", 100000)));
    EXPECT_EQ (ledger.ratingFor ("a1"), 0);
    ASSERT_TRUE (ledger.record ("a1", "reject_button", 1));
    EXPECT_TRUE (ledger.hasSignal ("a1", "reject_button"));

    // A file that parses but has members of the wrong kind. The stored rating 7 is returned as it
    // is, since the 1 to 5 range is applied when recording and not when reading.
    ASSERT_TRUE (file.replaceWithText (R"({"future": {"x": [1, 2]}, "a1": {"signals": "not a list", "rating": 7, "note": "kept"}})"));
    EXPECT_EQ (ledger.ratingFor ("a1"), 7);
    // The text in "signals" is replaced by a new list holding just keep_button, while the entry's
    // "note" and the unrelated "future" member must come through the rewrite.
    ASSERT_TRUE (ledger.record ("a1", "keep_button", 0));
    const auto loaded = ledger.load();
    EXPECT_EQ (loaded["future"]["x"].size(), 2);
    EXPECT_EQ (loaded["a1"]["note"].toString(), "kept");
    EXPECT_EQ (loaded["a1"]["signals"].size(), 1);
}

// Holds the ledger's lock from outside, so that record() has to run into its time limit and leave
// the file as it was.
TEST (KorrinFeedbackLedger, ALockHeldTooLongMakesRecordFailWithoutWriting)
{
    ScopedTestFolder folder;
    KorrinFeedbackLedger ledger (folder / "feedback_ledger.json");
    // This first record also leaves the lock file behind, which the open() below relies on because
    // it does not pass O_CREAT.
    ASSERT_TRUE (ledger.record ("a1", "keep_button", 0));
    const auto before = ledger.getFile().loadFileAsString();

    const int fd = ::open ((ledger.getFile().getFullPathName() + ".lock").toRawUTF8(), O_RDWR | O_CLOEXEC);
    ASSERT_GE (fd, 0);
    ASSERT_EQ (::flock (fd, LOCK_EX), 0); // another description: it excludes this process's own record()
    const auto started = juce::Time::getMillisecondCounterHiRes();
    EXPECT_FALSE (ledger.record ("a2", "keep_button", 0));
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;
    ::close (fd);
    // The lower bound shows that record() kept trying, with 50 ms allowed for timing differences.
    // The upper bound allows a second for a busy machine. The lock is released only after record()
    // returns, so waiting without a limit would hang the test.
    EXPECT_GE (waited, KorrinFeedbackLedger::kLockTimeoutMs - 50.0);
    EXPECT_LT (waited, KorrinFeedbackLedger::kLockTimeoutMs + 1000.0);
    EXPECT_EQ (ledger.getFile().loadFileAsString(), before);
}

// Three writers, two threads and a forked child, add distinct ids to one file at the same time. An
// update lost between reading and rewriting the file would show as a missing id.
TEST (KorrinFeedbackLedger, TwoInstancesAndAChildProcessLoseNoRecord)
{
    ScopedTestFolder folder;
    const auto file = folder / "Korrin/feedback_ledger.json";
    // The folder is made before any writer starts, so the writers compete only over the ledger
    // itself.
    ASSERT_TRUE (file.getParentDirectory().createDirectory());

    // Each call builds its own ledger object, so the writers have nothing in common but the files
    // on disk. It returns how many records succeeded, and ratings run through 1 to 5 by index.
    const auto writeRange = [file] (const juce::String& prefix, int count)
    {
        KorrinFeedbackLedger ledger (file);
        int written = 0;
        for (int i = 0; i < count; ++i)
            written += ledger.record (prefix + juce::String (i), "keep_button", 1 + i % 5) ? 1 : 0;
        return written;
    };

    // The child starts before the test's threads, so it copies no thread's held lock.
    const pid_t child = ::fork();
    ASSERT_GE (child, 0);
    // _exit() ends the child without returning into the test or running the exit handlers it
    // inherited from the parent. Its exit code is the only result it can report: 0 when all 70
    // records succeeded.
    if (child == 0)
        ::_exit (writeRange ("child-", 70) == 70 ? 0 : 1);

    // Each thread writes its own counter and the test reads them only after join(), so they need
    // no atomics.
    int first = 0, second = 0;
    std::thread a ([&]
                   { first = writeRange ("first-", 65); });
    std::thread b ([&]
                   { second = writeRange ("second-", 65); });
    a.join();
    b.join();
    int status = -1;
    ASSERT_EQ (::waitpid (child, &status, 0), child);
    EXPECT_TRUE (WIFEXITED (status) && WEXITSTATUS (status) == 0);
    EXPECT_EQ (first, 65);
    EXPECT_EQ (second, 65);

    KorrinFeedbackLedger ledger (file);
    const auto loaded = ledger.load();
    // 70 + 65 + 65 ids with different prefixes make 200 entries; a lower number means that one
    // writer overwrote another's work.
    EXPECT_EQ (loaded.getDynamicObject()->getProperties().size(), 200);
    // Index 7 was recorded with the rating 1 + 7 % 5 = 3 by each writer.
    for (const auto& prefix : { "first-", "second-", "child-" })
        EXPECT_EQ (ledger.ratingFor (juce::String (prefix) + "7"), 3) << prefix;
}
