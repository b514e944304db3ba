// The Forge generator thread with its queues: which requests are rendered and
// in what order, what a restart drops, a cooperative stop in the middle of a
// render, and a thread that cannot start.
#include "engine/forge/ForgeGenerationThread.h"
#include "engine/forge/ForgeTableRender.h"
#include "engine/wavetable/WavetableSet.h"
#include "support/ThreadStartGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace
{
using namespace OMBRIX::Forge;

// A snapshot with default corners. The result carries its snapshot back, so the preset name tells
// which send was rendered.
ForgeSnapshot named (const char* name)
{
    ForgeSnapshot snapshot;
    snapshot.presetName = name;
    return snapshot;
}

// A snapshot whose render takes long enough to be caught in the middle.
ForgeSnapshot slowSnapshot()
{
    ForgeSnapshot snapshot;

    for (auto& corner : snapshot.corners)
        corner.recipe = "Phase Scatter";

    return snapshot;
}

// GoogleTest makes a new fixture for each test, so request ids start at 1 each time and the thread
// does not run until the test starts it. This allows requests to be queued before anything can
// take them.
class ForgeGeneration : public ::testing::Test
{
protected:
    // The results the thread has queued, waiting at most the time-out for `count` of them.
    std::vector<ForgeGenerationResult> waitForResults (size_t count, int timeoutMs = 20000)
    {
        std::vector<ForgeGenerationResult> results;
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

        // Reaching the time-out is not a failure here: the list is just shorter, and the caller
        // checks its size. A test that expects no result passes a short time-out and looks for an
        // empty list.
        while (results.size() < count && juce::Time::getMillisecondCounter() < deadline)
        {
            if (auto result = queues.takeNextResult())
                results.push_back (std::move (*result));
            else
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }

        return results;
    }

    /** Both halves of a restart, as the processor runs them on two threads. */
    juce::Result restart()
    {
        // finishRestart() may only follow a beginRestart() that was accepted; a refused one means
        // another restart is already under way.
        if (! thread.beginRestart())
            return juce::Result::fail ("refused");
        return thread.finishRestart();
    }

    // Returns once the thread has removed the request from the queue, so what follows meets a
    // render in progress and not a waiting request. There is no time limit: the generator must be
    // running and awake.
    void waitUntilTaken()
    {
        while (queues.numWaitingRequests() > 0)
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }

    // The thread refers to the queues, so they are declared first and outlive it.
    ForgeGenerationQueues queues;
    ForgeGenerationThread thread { queues, nullptr };
};

TEST_F (ForgeGeneration, ANewerSendForAnOscillatorReplacesTheWaitingOne)
{
    // Queued before the thread runs, as two sends before it wakes.
    EXPECT_EQ (queues.queueRequest (named ("first"), 1), 1);
    // The id counts accepted sends, not queue entries: the replacement gets 2 although only one
    // request is waiting.
    EXPECT_EQ (queues.queueRequest (named ("second"), 1), 2);
    EXPECT_EQ (queues.numWaitingRequests(), 1u);

    ASSERT_TRUE (thread.startGenerator().wasOk());
    thread.wake();
    const auto results = waitForResults (1);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].requestId, 2);
    EXPECT_EQ (results[0].snapshot.presetName, "second");
    ASSERT_NE (results[0].table, nullptr);
    EXPECT_EQ (results[0].table->name, "Live Forge 1");
    EXPECT_EQ (results[0].table->frames.size(), (size_t) kForgeTableFrames);
    EXPECT_TRUE (results[0].table->mipsBuilt) << "the table is finished on the generator thread";
    EXPECT_EQ (results[0].frames.getNumSamples(), kForgeTableFrames * kForgeFrameSize) << "the result keeps its frames";
    EXPECT_EQ (queues.numWaitingResults(), 0u);
}

TEST_F (ForgeGeneration, SendsSupersedeOnlyTheOscillatorsTheyShare)
{
    const struct
    {
        const char* description;
        // Targets are bit masks: 1 and 2 name one oscillator each and 3 names both. A newer send
        // removes a waiting one when they share a bit. In the last case 3 & 2 = 2, so the whole
        // earlier request goes, its part for oscillator 1 included.
        int firstTarget, secondTarget;
        std::vector<int> renderedIds;
        const char* lastName;
    } cases[] = {
        { "oscillator 1, then 2: both, in order", 1, 2, { 1, 2 }, "Live Forge 2" },
        { "oscillator 1, then both: only both", 1, 3, { 2 }, "Live Forge Both" },
        { "both, then oscillator 2: only 2", 3, 2, { 2 }, "Live Forge 2" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.description);
        // Fresh queues for each case restart the ids at 1, which lets the table list the expected
        // ids literally.
        ForgeGenerationQueues caseQueues;
        ForgeGenerationThread caseThread (caseQueues, nullptr);
        const auto first = caseQueues.queueRequest (named ("a"), c.firstTarget);
        const auto second = caseQueues.queueRequest (named ("b"), c.secondTarget);
        EXPECT_EQ (second, first + 1);
        // No wake() follows: a thread that starts has to find the requests that were queued before
        // it ran.
        ASSERT_TRUE (caseThread.startGenerator().wasOk());

        std::vector<int> rendered;
        juce::String lastName;
        const auto deadline = juce::Time::getMillisecondCounter() + 20000;

        while (rendered.size() < c.renderedIds.size() && juce::Time::getMillisecondCounter() < deadline)
        {
            if (auto result = caseQueues.takeNextResult())
            {
                rendered.push_back (result->requestId);
                lastName = result->table->name;
            }
            else
            {
                std::this_thread::sleep_for (std::chrono::milliseconds (2));
            }
        }

        EXPECT_EQ (rendered, c.renderedIds);
        EXPECT_EQ (lastName, c.lastName);
    }

    const struct
    {
        int a, b;
        // The last two pairs are targets out of range. 5 & 1 is 1, yet no overlap is expected, so
        // a bare bit test would not be enough.
        bool overlap;
    } overlaps[] = { { 1, 1, true }, { 1, 2, false }, { 1, 3, true }, { 2, 3, true }, { 3, 3, true }, { 2, 1, false }, { 0, 3, false }, { 5, 1, false } };

    for (const auto& o : overlaps)
        EXPECT_EQ (forgeTargetsOverlap (o.a, o.b), o.overlap) << o.a << " and " << o.b;
}

TEST_F (ForgeGeneration, ARestartDropsTheRenderInProgressAndQueuesNothingMeanwhile)
{
    ASSERT_TRUE (thread.startGenerator().wasOk());
    EXPECT_EQ (queues.queueRequest (slowSnapshot(), 1), 1);
    thread.wake();
    waitUntilTaken();

    // Read before the restart, so that both later epochs can be checked relative to it.
    const auto epoch = queues.getEpoch();
    EXPECT_TRUE (restart().wasOk());
    EXPECT_EQ (queues.getEpoch(), epoch + 1);
    EXPECT_TRUE (thread.isThreadRunning()) << "a fresh loop runs";
    EXPECT_FALSE (queues.isRestarting());
    // The short time-out is the check itself: nothing may arrive from the render that was under
    // way.
    EXPECT_TRUE (waitForResults (1, 300).empty()) << "the render stopped at its next frame";

    // While a restart runs nothing is queued, and a second restart is refused.
    ASSERT_TRUE (queues.beginRestart());
    // An id of 0 means the send was refused. Refused sends use up no id, which is why the next
    // accepted one below gets 2.
    EXPECT_EQ (queues.queueRequest (named ("during"), 1), 0);
    EXPECT_FALSE (thread.beginRestart());
    // This restart was begun on the queues alone, so the thread kept running and only the queues
    // have to be released.
    queues.endRestart();
    // Target 0 names no oscillator and is refused even with no restart under way.
    EXPECT_EQ (queues.queueRequest (named ("target 0"), 0), 0);
    EXPECT_EQ (queues.numWaitingRequests(), 0u);

    // The restarted thread renders new sends.
    EXPECT_EQ (queues.queueRequest (named ("after"), 2), 2) << "request ids go on counting";
    thread.wake();
    const auto results = waitForResults (1);
    ASSERT_EQ (results.size(), 1u);
    EXPECT_EQ (results[0].snapshot.presetName, "after");
    EXPECT_EQ (results[0].epoch, epoch + 2) << "the restart and the one begun by hand";
}

TEST_F (ForgeGeneration, AStopInTheMiddleOfARenderIsCooperative)
{
    ASSERT_TRUE (thread.startGenerator().wasOk());
    queues.queueRequest (slowSnapshot(), 3);
    thread.wake();
    waitUntilTaken();

    // JUCE 7 kills a thread that misses the time-out; this one leaves within a frame.
    EXPECT_TRUE (thread.stopWorker (ForgeGenerationThread::kStopTimeoutMs));
    EXPECT_FALSE (thread.isThreadRunning());
    EXPECT_EQ (queues.numWaitingResults(), 0u) << "an abandoned render produces nothing";
}

TEST_F (ForgeGeneration, AThreadThatCannotStartReportsIt)
{
    queues.queueRequest (named ("waits"), 1);

    {
        // Refuses thread starts until the end of this block, so the restart further down can
        // succeed.
        const OMBRIX::Testing::ScopedThreadStartRefusal refusal;
        const auto started = thread.startGenerator();
        EXPECT_TRUE (started.failed());
        EXPECT_EQ (started.getErrorMessage(), "The Forge generator thread could not be started; Forge sends are not rendered.");
        EXPECT_TRUE (thread.getStartResult().failed());

        const auto restarted = restart();
        EXPECT_TRUE (restarted.failed()) << "a restart that cannot start the thread says so";
        // At least one refusal for startGenerator() and one for the restart, which shows that the
        // restart really tried to start the thread again.
        EXPECT_GE (refusal.refusals(), 2);
    }

    EXPECT_FALSE (thread.isThreadRunning());
    // A flag left set would make the queues refuse later sends and the next beginRestart().
    EXPECT_FALSE (queues.isRestarting()) << "the failed restart ended";

    // Once threads can start again, a restart brings the generator back.
    EXPECT_TRUE (restart().wasOk());
    EXPECT_TRUE (thread.getStartResult().wasOk());
    queues.queueRequest (named ("later"), 1);
    thread.wake();
    EXPECT_EQ (waitForResults (1).size(), 1u);
}
} // namespace
