// The sample asset manager's queue: request ids, supersession per
// oscillator, reserved ids, and results that reach the message thread only
// while the manager lives.
#include <gtest/gtest.h>

#include "engine/samples/SampleAssetManager.h"
#include "engine/samples/SampleTestFiles.h"
#include "support/ScopedTestFolder.h"
#include "platform/MessageThreadDelivery.h"

using namespace OMBRIX::Sampling;
using OMBRIX::Testing::ScopedTestFolder;

namespace
{
using Results = std::vector<SampleAssetManager::LoadResult>;

// Runs the message loop in 5 ms slices on the calling thread, which must be the message thread,
// until the condition holds. A timeout returns quietly, so callers must check the results
// themselves. The unsigned subtraction stays correct when the millisecond counter wraps: from
// 0xFFFFFFF0 to 0x10 is 32 ms.
void pumpUntil (const std::function<bool()>& done, int timeoutMs = 20000)
{
    for (auto start = juce::Time::getMillisecondCounter(); ! done() && juce::Time::getMillisecondCounter() - start < (juce::uint32) timeoutMs;)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

// Provides the files but no manager: each test builds its own, with a callback into its local
// variables, and so decides when the manager is destroyed.
class SampleAssetManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tone = OMBRIX::Testing::writeWav (files / "tone.wav", OMBRIX::Testing::makeTone (1, 441)).getFullPathName();
        other = OMBRIX::Testing::writeWav (files / "other.wav", OMBRIX::Testing::makeTone (1, 441, 0.2f)).getFullPathName();
        // About a second of stereo: long enough to keep the worker busy while the test queues more.
        slow = OMBRIX::Testing::writeWav (files / "slow.wav", OMBRIX::Testing::makeTone (2, 4000000), 44100.0, 16).getFullPathName();
    }

    ScopedTestFolder root, files;
    juce::String tone, other, slow;
};
} // namespace

TEST_F (SampleAssetManagerTest, NumbersRequestsAcrossOscillatorsAndRefusesOthers)
{
    // Declared before the manager, because the callback keeps a reference to it and the manager
    // must be destroyed first.
    Results results;
    SampleAssetManager manager (root.get(), OMBRIX::Platform::messageThreadDelivery(), [&results] (const auto& r)
                                { results.push_back (r); });

    // Oscillators 0 and 3 are out of range. They get id 0 and use up no number, so the first
    // accepted request is still 1.
    EXPECT_EQ (manager.requestLoad (0, tone, 1), 0u);
    EXPECT_EQ (manager.requestLoad (3, tone, 1), 0u);
    EXPECT_EQ (manager.requestLoad (1, tone, 1), 1u);
    EXPECT_EQ (manager.requestLocate (2, tone, 1, "ab"), 2u);
    EXPECT_EQ (manager.requestRestore (1, tone, 1, OscSampleRecord(), CachedCopy), 3u);
    EXPECT_EQ (manager.getLatestRequestId (1), 3u);
    EXPECT_EQ (manager.getLatestRequestId (2), 2u);
    // Takes the next number from the same counter without queuing any work, which is why four ids
    // lead to only three results.
    EXPECT_EQ (manager.supersedeRequests (2), 4u);
    EXPECT_EQ (manager.getLatestRequestId (2), 4u);
    EXPECT_EQ (manager.getLatestRequestId (3), 0u);

    pumpUntil ([&]
               { return results.size() >= 3; });
    EXPECT_EQ (results.size(), 3u) << "nothing is posted for a refused oscillator";
}

TEST_F (SampleAssetManagerTest, OnlyTheNewestQueuedRequestOfAnOscillatorIsDecoded)
{
    Results results;
    SampleAssetManager manager (root.get(), OMBRIX::Platform::messageThreadDelivery(), [&results] (const auto& r)
                                { results.push_back (r); });

    const auto busy = manager.requestLoad (2, slow, 0);
    juce::Thread::sleep (50); // the worker has taken the slow load
    const auto first = manager.requestLoad (1, tone, 10);
    const auto second = manager.requestLoad (1, other, 11);
    // This makes the slow load of oscillator 2 out of date, but the worker already has it, so it
    // still finishes as Ok.
    const auto beside = manager.requestLoad (2, tone, 12);

    pumpUntil ([&]
               { return results.size() >= 4; });
    ASSERT_EQ (results.size(), 4u);

    // Results come in the order of the requests. A superseded request is answered too, with its
    // own token and no asset, so four requests give four results.
    EXPECT_EQ (results[0].requestId, busy);
    EXPECT_EQ (results[0].status, Ok) << "a decode already running ends; the processor sees it is stale";
    EXPECT_EQ (results[1].requestId, first);
    EXPECT_EQ (results[1].status, Superseded);
    EXPECT_EQ (results[1].message, "Superseded by a newer sample request.");
    EXPECT_EQ (results[1].callerToken, 10u);
    EXPECT_EQ (results[1].asset, nullptr);
    EXPECT_EQ (results[2].requestId, second);
    EXPECT_EQ (results[2].status, Ok);
    EXPECT_EQ (results[2].asset->displayName, "other.wav");
    EXPECT_EQ (results[3].requestId, beside);
    EXPECT_EQ (results[3].status, Ok) << "a request of the other oscillator is not superseded";
}

TEST_F (SampleAssetManagerTest, ReservedIdsMakeQueuedRequestsStale)
{
    Results results;
    SampleAssetManager manager (root.get(), OMBRIX::Platform::messageThreadDelivery(), [&results] (const auto& r)
                                { results.push_back (r); });

    // Occupies the worker on oscillator 2, so the request for oscillator 1 is still queued when
    // its id is overtaken.
    manager.requestLoad (2, slow, 0);
    juce::Thread::sleep (50);
    const auto queued = manager.requestLoad (1, tone, 0);
    // The queued request has id 2 and this reserves 3. No newer load exists, so the raised id
    // alone makes the queued one stale.
    manager.supersedeRequests (1);

    pumpUntil ([&]
               { return results.size() >= 2; });
    ASSERT_EQ (results.size(), 2u);
    EXPECT_EQ (results[1].requestId, queued);
    EXPECT_EQ (results[1].status, Superseded);
}

TEST_F (SampleAssetManagerTest, DropsResultsPostedBeforeItWasDestroyed)
{
    // Lives outside the block because it is read after the manager is gone.
    int deliveries = 0;

    {
        SampleAssetManager manager (root.get(), OMBRIX::Platform::messageThreadDelivery(), [&deliveries] (const auto&)
                                    { ++deliveries; });
        manager.requestLoad (1, tone, 0);

        // The result is posted but the message loop does not run before the manager goes.
        for (int i = 0; i < 200 && manager.getLatestRequestId (1) != 0 && ! (root / "Samples").isDirectory(); ++i)
            juce::Thread::sleep (10);

        // The loop above waits up to two seconds for the cache folder, a sign that the load is
        // nearly done; this allows time for the result to be posted. Sleeping does not run the
        // message loop, so nothing is delivered yet.
        juce::Thread::sleep (50);
    }

    // Now the loop runs, and a result still waiting in it must not reach the callback.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (100);
    EXPECT_EQ (deliveries, 0);
}
