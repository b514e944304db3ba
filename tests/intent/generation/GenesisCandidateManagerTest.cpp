// The candidate manager: its preview bookkeeping, and generations that run
// as one job on the shared workers while the message thread keeps its
// pace, deliver once, and leave nothing behind when cancelled or when the
// manager goes mid-run.
#include <gtest/gtest.h>

#include "GenerationFixtures.h"
#include "intent/generation/GenesisCandidateManager.h"
#include "support/StallProbe.h"
#include "support/ThreadCensus.h"

#include <algorithm>
#include <chrono>

using namespace ombrix::intent;
using namespace OMBRIX::Testing;

namespace
{
GenesisCandidate candidate (const juce::String& id, bool validState = true)
{
    GenesisCandidate c;
    c.id = id;

    if (validState)
        c.state = juce::ValueTree ("PARAMS_V2");

    return c;
}

juce::Array<GenesisCandidate> set (std::initializer_list<GenesisCandidate> candidates)
{
    juce::Array<GenesisCandidate> list;

    for (const auto& c : candidates)
        list.add (c);

    return list;
}

void pumpUntil (const std::function<bool()>& done, int timeoutMs)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMs;

    while (! done() && juce::Time::getMillisecondCounter() < end)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
}

/** The worst prompt: four targets, twelve attempts, the full seed. */
GenerationInputs worstCase()
{
    return createInputs ("huge evolving cinematic pad with wide shimmer reverb, slow motion and a dark filter");
}

} // namespace

TEST (GenesisCandidateManager, PreviewBookkeeping)
{
    GenesisCandidateManager manager;
    juce::ValueTree live ("PARAMS_V2");
    live.setProperty ("mark", 1, nullptr);

    manager.setCandidates (set ({ candidate ("a"), candidate ("b"), candidate ("broken", false) }));
    EXPECT_FALSE (manager.beginPreview (candidate ("z"), live));
    EXPECT_FALSE (manager.beginPreview (candidate ("broken"), live)) << "a listed candidate without a state";
    EXPECT_FALSE (manager.isPreviewOpen());

    ASSERT_TRUE (manager.beginPreview (candidate ("a", false), live)) << "the listed entry's state counts, not the argument's";
    live.setProperty ("mark", 2, nullptr);
    EXPECT_FALSE (manager.beginPreview (candidate ("z"), live));
    EXPECT_EQ (manager.getPreviewedCandidate()->id, "a") << "a failed preview keeps the open one";

    ASSERT_TRUE (manager.acceptPreviewed());
    const auto base = manager.takeBaseState();
    EXPECT_EQ ((int) base.getProperty ("mark"), 1) << "a deep copy taken when the preview began";
    EXPECT_FALSE (manager.takeBaseState().isValid());
    EXPECT_FALSE (manager.getPreviewedCandidate().has_value());
    EXPECT_EQ (manager.getAcceptedCandidate()->id, "a");

    manager.setCandidates (set ({ candidate ("c") }));
    EXPECT_FALSE (manager.getAcceptedCandidate().has_value());
}

TEST (GenesisCandidateManager, GenerationRunsOffTheMessageThreadAndDeliversOnce)
{
    {
        // The stall probe is a JUCE timer, whose thread starts with the first one: not the manager's.
        StallProbe warmUp (2);
        pumpUntil ([]
                   { return false; },
                   20);
    }
    const auto threadsBefore = runningThreadNames();
    GenesisCandidateManager manager;
    EXPECT_EQ (runningThreadNames().size(), threadsBefore.size()) << "an idle manager adds no thread";

    // The pace and the time are the smallest of up to five runs: on a machine busy with other work the
    // message thread itself may be kept waiting. A run on the message thread stalls it for an attempt
    // (tens of ms) at least, every time.
    double longestStall = 1.0e9, shortestRun = 1.0e9;
    for (int run = 0; run < 5 && (longestStall >= 16.0 || shortestRun >= 1.0); ++run)
    {
        StallProbe probe (2);
        int deliveries = 0;
        GenerationResult delivered;
        juce::StringArray threadsDuringRun;
        const auto started = std::chrono::steady_clock::now();

        manager.startGeneration (worstCase(), [&] (const GenerationResult& r)
                                 {
                                     ++deliveries;
                                     delivered = r; });
        pumpUntil ([&]
                   { threadsDuringRun = runningThreadNames(); return true; },
                   50);
        pumpUntil ([&]
                   { return deliveries > 0; },
                   20000);
        const auto elapsed = std::chrono::duration<double> (std::chrono::steady_clock::now() - started).count();
        pumpUntil ([]
                   { return false; },
                   50);

        ASSERT_EQ (deliveries, 1);
        EXPECT_TRUE (delivered.resolved);
        EXPECT_EQ (delivered.attemptedCandidateCount, 12);
        EXPECT_EQ (delivered.candidates.size(), 4) << delivered.developerFailureReason;
        EXPECT_FALSE (manager.isGenerating());
        longestStall = std::min (longestStall, probe.longestGapMs);
        shortestRun = std::min (shortestRun, elapsed);

        for (const auto& name : threadsDuringRun)
        {
            if (! threadsBefore.contains (name))
            {
                EXPECT_TRUE (name.startsWith ("OMBRIX Worker")) << name;
            }
        }
    }
    EXPECT_LT (longestStall, 16.0) << "the message thread kept its pace";
#if defined(NDEBUG)
    EXPECT_LT (shortestRun, 1.0);
#endif
    juce::ignoreUnused (shortestRun);
}

TEST (GenesisCandidateManager, CancelledOrReplacedRunsDeliverNothing)
{
    GenesisCandidateManager manager;
    juce::StringArray seen;

    manager.startGeneration (worstCase(), [&] (const GenerationResult&)
                             { seen.add ("first"); });
    manager.startGeneration (createInputs ("plucky keys"), [&] (const GenerationResult& r)
                             { seen.add (r.intent.redactedPrompt); });
    pumpUntil ([&]
               { return ! manager.isGenerating(); },
               20000);
    pumpUntil ([]
               { return false; },
               50);
    EXPECT_EQ (seen, juce::StringArray ({ "plucky keys" }));

    manager.startGeneration (worstCase(), [&] (const GenerationResult&)
                             { seen.add ("cancelled"); });
    manager.cancelGeneration();
    pumpUntil ([&]
               { return manager.getNumJobs() == 0; },
               5000);
    pumpUntil ([]
               { return false; },
               50);
    EXPECT_EQ (seen.size(), 1);
    EXPECT_EQ (manager.getNumJobs(), 0);
}

TEST (GenesisCandidateManager, DestroyedMidRunReturnsQuicklyAndDeliversNothing)
{
    bool delivered = false;
    auto manager = std::make_unique<GenesisCandidateManager>();
    manager->startGeneration (worstCase(), [&] (const GenerationResult&)
                              { delivered = true; });
    pumpUntil ([&]
               { return manager->getNumJobs() == 1; },
               1000);
    juce::Thread::sleep (30); // mid-run

    const auto started = std::chrono::steady_clock::now();
    manager.reset();
    const auto tookMs = std::chrono::duration<double, std::milli> (std::chrono::steady_clock::now() - started).count();

    pumpUntil ([]
               { return false; },
               300);

    // Under 100 ms also means no job is left: the workers' stop returns early only once nothing runs, and had it
    // run out of time the pool's own destructor would have waited seconds more.
    EXPECT_LT (tookMs, 100.0);
    EXPECT_FALSE (delivered);
}
