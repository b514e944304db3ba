// The host state exchange with a message thread that answers and one that
// does not: a host thread's calls run on the message thread, a restore that is
// not answered in time stays queued with the newest blob winning, a save then
// gets the newest blob or the kept snapshot, and a late call does nothing once
// the exchange is gone; a host that restores faster than the message thread
// answers, or several host threads saving and restoring back to back, never
// keep the message loop from returning; a host thread waits two seconds of
// the exchange's clock.
#include <gtest/gtest.h>

#include "processor/state/HostStateExchange.h"

#include <juce_events/juce_events.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace
{
juce::MemoryBlock blobOf (const char* text)
{
    return { text, strlen (text) };
}

void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}

// Runs a host call on its own thread while the message thread pumps (or, with pump false, does not).
template <typename Call>
void onHostThread (Call call, bool pump)
{
    std::atomic<bool> done { false };
    std::thread host ([&]
                      {
                          call();
                          done = true; });

    for (int i = 0; pump && i < 500 && ! done; ++i)
        pumpMessages (5);

    host.join();
}

struct Recorder
{
    ombrix::HostStateExchange::Handlers handlers()
    {
        ombrix::HostStateExchange::Handlers recording;
        recording.save = [this] (juce::MemoryBlock& blob)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            blob = blobOf (live.toRawUTF8());
        };
        recording.restore = [this] (const juce::MemoryBlock& blob)
        {
            EXPECT_TRUE (juce::MessageManager::getInstance()->isThisTheMessageThread());
            live = blob.toString();
            ++restores;
        };
        return recording;
    }

    juce::String live { "live" };
    int restores = 0;
};
} // namespace

TEST (HostStateExchange, AnsweredCallsRunOnTheMessageThread)
{
    Recorder recorder;
    ombrix::HostStateExchange exchange (recorder.handlers(), 2000);

    const auto blob = blobOf ("restored");
    onHostThread ([&]
                  { exchange.restoreFromHostThread (blob.getData(), blob.getSize()); },
                  true);
    EXPECT_EQ (recorder.live, "restored");

    juce::MemoryBlock saved;
    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  true);
    EXPECT_EQ (saved, blobOf ("restored"));
    EXPECT_FALSE (exchange.isMessageThreadOverdue());
}

TEST (HostStateExchange, ABlockedMessageThreadNeverBlocksTheHostForLong)
{
    Recorder recorder;
    ombrix::HostStateExchange exchange (recorder.handlers(), 50);
    exchange.keepSnapshot (blobOf ("kept"));

    // The message thread does not dispatch: the first call waits out its time-out, the next ones do not wait.
    const auto first = blobOf ("host 1");
    const auto second = blobOf ("host 2");
    const auto start = juce::Time::getMillisecondCounter();
    onHostThread ([&]
                  {
                      exchange.restoreFromHostThread (first.getData(), first.getSize());
                      exchange.restoreFromHostThread (second.getData(), second.getSize()); },
                  false);
    EXPECT_LT (juce::Time::getMillisecondCounter() - start, 1000u);
    EXPECT_TRUE (exchange.isMessageThreadOverdue());
    EXPECT_EQ (recorder.restores, 0);

    // A save not answered in time gets the newest blob the host gave.
    juce::MemoryBlock saved;
    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  false);
    EXPECT_EQ (saved, second);

    // When the message thread gets to the calls, only the newest blob is restored.
    pumpMessages (50);
    EXPECT_EQ (recorder.restores, 1);
    EXPECT_EQ (recorder.live, "host 2");
    EXPECT_FALSE (exchange.isMessageThreadOverdue());

    // Until a save follows the restore, a late save still answers with that blob; then with the save.
    exchange.keepSnapshot (blobOf ("saved after"));
    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  false);
    EXPECT_EQ (saved, blobOf ("saved after"));
    pumpMessages (20);
}

TEST (HostStateExchange, APendingSnapshotIsWrittenOnceWhenFirstNeededAndNotAtAllWhenReplaced)
{
    Recorder recorder;
    ombrix::HostStateExchange exchange (recorder.handlers(), 50);
    int writes = 0;
    const auto keepPending = [&] (const char* text)
    {
        exchange.keepPendingSnapshot ([&writes, text] (juce::MemoryBlock& blob)
                                      {
                                          ++writes;
                                          blob = blobOf (text); });
    };
    const auto lateSave = [&]
    {
        juce::MemoryBlock saved;
        onHostThread ([&]
                      { exchange.saveFromHostThread (saved); },
                      false);
        return saved;
    };

    // A save the blocked message thread does not answer needs it: written then, once.
    keepPending ("pending 1");
    EXPECT_EQ (writes, 0);
    EXPECT_EQ (lateSave(), blobOf ("pending 1"));
    EXPECT_EQ (lateSave(), blobOf ("pending 1"));
    EXPECT_EQ (writes, 1);

    // A newer snapshot replaces a pending one unwritten.
    keepPending ("pending 2");
    exchange.keepSnapshot (blobOf ("kept"));
    EXPECT_EQ (lateSave(), blobOf ("kept"));
    EXPECT_EQ (writes, 1);

    // The timer writes it, and a late save then takes what it wrote.
    keepPending ("pending 3");
    exchange.writePendingSnapshot();
    exchange.writePendingSnapshot();
    EXPECT_EQ (writes, 2);
    EXPECT_EQ (lateSave(), blobOf ("pending 3"));
    EXPECT_EQ (writes, 2);
    pumpMessages (20);
}

TEST (HostStateExchange, ARestoreOnTheMessageThreadSupersedesAQueuedOne)
{
    Recorder recorder;
    ombrix::HostStateExchange exchange (recorder.handlers(), 20);
    const auto queued = blobOf ("queued");
    onHostThread ([&]
                  { exchange.restoreFromHostThread (queued.getData(), queued.getSize()); },
                  false);

    exchange.supersedeQueuedRestore();
    pumpMessages (50);
    EXPECT_EQ (recorder.restores, 0);
    EXPECT_EQ (recorder.live, "live");
}

TEST (HostStateExchange, CallsPostedBeforeTheExchangeWentDoNothing)
{
    Recorder recorder;
    {
        ombrix::HostStateExchange exchange (recorder.handlers(), 20);
        const auto blob = blobOf ("late");
        onHostThread ([&]
                      { exchange.restoreFromHostThread (blob.getData(), blob.getSize()); },
                      false);
    }

    pumpMessages (50);
    EXPECT_EQ (recorder.restores, 0);
}

TEST (HostStateExchange, AHostRestoringFasterThanTheMessageThreadAnswersNeverFloodsTheMessageLoop)
{
    // Every restore takes the message thread a while; the host gives a new blob every millisecond and
    // waits only briefly. JUCE's message loop runs everything queued before it returns, so one posted
    // restore per host call would keep the loop below from ever getting back to its own work.
    Recorder recorder;
    auto handlers = recorder.handlers();
    const auto restoreNow = handlers.restore;
    handlers.restore = [restoreNow] (const juce::MemoryBlock& blob)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (20));
        restoreNow (blob);
    };
    ombrix::HostStateExchange exchange (handlers, 5);

    constexpr int kPumpsWanted = 20;
    std::atomic<int> pumps { 0 };
    std::atomic<int> lastGiven { -1 };
    std::atomic<bool> hostDone { false };

    std::thread host ([&]
                      {
                          const auto giveUpAt = juce::Time::getMillisecondCounter() + 20000;
                          for (int i = 0; pumps.load() < kPumpsWanted && juce::Time::getMillisecondCounter() < giveUpAt; ++i)
                          {
                              const auto blob = blobOf (("blob " + juce::String (i)).toRawUTF8());
                              exchange.restoreFromHostThread (blob.getData(), blob.getSize());
                              lastGiven = i;
                              std::this_thread::sleep_for (std::chrono::milliseconds (1));
                          }
                          hostDone = true; });

    while (! hostDone.load())
    {
        pumpMessages (5);
        ++pumps;
    }

    host.join();
    EXPECT_GE (pumps.load(), kPumpsWanted) << "the message loop came back to its caller while the host kept restoring";
    EXPECT_GT (recorder.restores, 0);

    // Whatever came too late for the posted restore is picked up by the timer's call.
    pumpMessages (50);
    exchange.applyQueuedRestore();
    EXPECT_EQ (recorder.live, "blob " + juce::String (lastGiven.load()));
}

TEST (HostStateExchange, HostThreadsSavingAndRestoringBackToBackLeaveTheMessageLoopTimeOfItsOwn)
{
    // Two threads save and one restores, each again a moment after its call returns, and every call
    // takes the message thread a while: one call of each kind at a time still kept a message queued at
    // every moment, and the loop below never came back.
    Recorder recorder;
    auto handlers = recorder.handlers();
    const auto saveNow = handlers.save;
    const auto restoreNow = handlers.restore;
    handlers.save = [saveNow] (juce::MemoryBlock& blob)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (15));
        saveNow (blob);
    };
    handlers.restore = [restoreNow] (const juce::MemoryBlock& blob)
    {
        std::this_thread::sleep_for (std::chrono::milliseconds (15));
        restoreNow (blob);
    };
    ombrix::HostStateExchange exchange (handlers, 2000);

    constexpr int kPumpsWanted = 20;
    std::atomic<int> pumps { 0 };
    std::atomic<int> saves { 0 };
    const auto giveUpAt = juce::Time::getMillisecondCounter() + 10000;
    const auto hostGoesOn = [&]
    { return pumps.load() < kPumpsWanted && juce::Time::getMillisecondCounter() < giveUpAt; };

    std::vector<std::thread> hosts;
    for (int i = 0; i < 2; ++i)
        hosts.emplace_back ([&]
                            {
                                while (hostGoesOn())
                                {
                                    juce::MemoryBlock saved;
                                    exchange.saveFromHostThread (saved);
                                    ++saves;
                                    std::this_thread::sleep_for (std::chrono::milliseconds (1));
                                } });
    hosts.emplace_back ([&]
                        {
                            for (int i = 0; hostGoesOn(); ++i)
                            {
                                const auto blob = blobOf (("blob " + juce::String (i)).toRawUTF8());
                                exchange.restoreFromHostThread (blob.getData(), blob.getSize());
                                std::this_thread::sleep_for (std::chrono::milliseconds (1));
                            } });

    const auto hostsDone = [&]
    { return ! hostGoesOn(); };

    while (! hostsDone())
    {
        pumpMessages (5);
        ++pumps;
    }

    for (auto& host : hosts)
        host.join();

    EXPECT_GE (pumps.load(), kPumpsWanted) << "the message loop came back to its caller while the hosts kept calling";
    EXPECT_GT (recorder.restores, 0);
    EXPECT_GT (saves.load(), 0);
    pumpMessages (50);
}

TEST (HostStateExchange, AHostThreadWaitsTwoSecondsOfTheClockForTheMessageThread)
{
    Recorder recorder;
    std::vector<int> asked;
    bool answer = false;
    ombrix::HostStateExchange::Timing timing;
    timing.clockMs = []
    { return 5000.0; };
    timing.waitForCall = [&] (juce::WaitableEvent& finished, int timeoutMs)
    {
        asked.push_back (timeoutMs);
        return answer && finished.wait (5000);
    };
    ombrix::HostStateExchange exchange (recorder.handlers(), ombrix::HostStateExchange::kHostWaitTimeoutMs, timing);
    exchange.keepSnapshot (blobOf ("kept"));

    // Not answered in the two seconds: the save answers with the kept snapshot, and the next one waits no more.
    juce::MemoryBlock saved;
    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  false);
    EXPECT_EQ (asked, std::vector<int> { 2000 });
    EXPECT_EQ (saved, blobOf ("kept"));
    EXPECT_TRUE (exchange.isMessageThreadOverdue());

    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  false);
    EXPECT_EQ (asked.size(), 1u);
    EXPECT_EQ (saved, blobOf ("kept"));
    pumpMessages (50);
    EXPECT_FALSE (exchange.isMessageThreadOverdue());

    // Answered within them: the save gets the live state.
    answer = true;
    onHostThread ([&]
                  { exchange.saveFromHostThread (saved); },
                  true);
    EXPECT_EQ (asked, (std::vector<int> { 2000, 2000 }));
    EXPECT_EQ (saved, blobOf ("live"));
}
