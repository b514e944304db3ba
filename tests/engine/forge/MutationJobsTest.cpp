// The mutation jobs and their queues: one waiting DNA Flux job per
// oscillator, dropping an oscillator's jobs and results, what counts as a
// request already on its way, and what a DNA Flux job builds from its raw
// controls.
#include "engine/forge/ForgeGenerationQueues.h"
#include "engine/wavetable/WavetableSet.h"

#include <gtest/gtest.h>

using namespace OMBRIX::Wavetable;

namespace
{
const std::function<bool()> keepGoing = []
{ return false; };

using namespace OMBRIX::Forge;

std::shared_ptr<WavetableSet> basicShapes()
{
    auto set = std::make_shared<WavetableSet>();
    set->makeBasicShapes();
    return set;
}

DnaFluxJob job (int oscillator, juce::int64 seed)
{
    DnaFluxRequest request;
    request.seed = seed;
    return { oscillator, request, basicShapes(), {} };
}

TEST (MutationJobs, EachOscillatorKeepsOneWaitingDnaFluxJob)
{
    ForgeGenerationQueues queues;
    queues.queueDnaFluxJob (job (1, 10));
    queues.queueDnaFluxJob (job (2, 20));
    queues.queueDnaFluxJob (job (1, 11));
    ASSERT_EQ (queues.numWaitingDnaFluxJobs(), 2u);

    // Oscillator 2's job keeps its place ahead of oscillator 1's newer one.
    EXPECT_EQ (queues.takeNextDnaFluxJob()->request.seed, 20);
    EXPECT_EQ (queues.takeNextDnaFluxJob()->request.seed, 11);
    EXPECT_FALSE (queues.takeNextDnaFluxJob().has_value());
}

TEST (MutationJobs, DroppingAnOscillatorClearsItsJobsAndResultsOnly)
{
    ForgeGenerationQueues queues;
    queues.addDnaFluxResult (job (1, 1));
    queues.addDnaFluxResult (job (2, 2));
    queues.addDnaFluxResult (job (1, 3));
    queues.queueDnaFluxJob (job (1, 4));
    queues.queueDnaFluxJob (job (2, 5));

    queues.dropDnaFluxJobs (1);
    EXPECT_EQ (queues.numWaitingDnaFluxJobs(), 1u);
    ASSERT_EQ (queues.numWaitingDnaFluxResults(), 1u);
    EXPECT_EQ (queues.takeNextDnaFluxResult()->request.seed, 2);
    EXPECT_EQ (queues.takeNextDnaFluxJob()->request.seed, 5);
}

TEST (MutationJobs, ARequestIsOnItsWayWhileItWaitsRunsOrAwaitsInstalling)
{
    ForgeGenerationQueues queues;
    const auto request = job (1, 7).request;
    EXPECT_FALSE (queues.isDnaFluxRequestInFlight (1, request));

    queues.queueDnaFluxJob (job (1, 7));
    EXPECT_TRUE (queues.isDnaFluxRequestInFlight (1, request));
    EXPECT_FALSE (queues.isDnaFluxRequestInFlight (2, request));

    auto running = queues.takeNextDnaFluxJob();
    EXPECT_TRUE (queues.isDnaFluxRequestInFlight (1, request)) << "running";

    queues.addDnaFluxResult (std::move (*running));
    EXPECT_TRUE (queues.isDnaFluxRequestInFlight (1, request)) << "built, not installed";

    queues.takeNextDnaFluxResult();
    EXPECT_FALSE (queues.isDnaFluxRequestInFlight (1, request));

    // A controls change within 1e-6 is the same request; a larger one, or another seed or source, is not.
    struct Case
    {
        DnaFluxRequest other;
        bool same;
    };

    auto nudged = request, moved = request, reseeded = request, forge = request, remoded = request;
    nudged.density += 5.0e-7f;
    moved.gain += 1.0e-3f;
    reseeded.seed = 8;
    forge.sourceForge = true;
    remoded.mutateMode = 5;

    for (const auto& c : { Case { nudged, true }, Case { moved, false }, Case { reseeded, false }, Case { forge, false }, Case { remoded, false } })
        EXPECT_EQ (isSameDnaFluxRequest (request, c.other), c.same);
}

TEST (MutationJobs, ADnaFluxJobMutatesWithItsControlsMappedOntoZeroToOne)
{
    auto fluxJob = job (1, 1234);
    fluxJob.request.mutateMode = 5;
    fluxJob.request.density = 2.0f;
    fluxJob.request.decay = 0.5f;
    fluxJob.request.gain = 1.25f;
    runDnaFluxJob (fluxJob, keepGoing);

    ASSERT_NE (fluxJob.result, nullptr);
    EXPECT_EQ (fluxJob.result->name, "Basic Shapes (M)");
    const auto expected = OMBRIX::Wavetable::mutateWavetableSet (*fluxJob.source, 5, 1.0f, 1234, { 1.0f, 0.0f, 0.5f });
    EXPECT_TRUE (fluxJob.result->frames == expected->frames);

    // A seed of 0 is replaced by a drawn one; no source builds nothing.
    auto unseeded = job (2, 0);
    runDnaFluxJob (unseeded, keepGoing);
    EXPECT_NE (unseeded.result, nullptr);

    auto sourceless = job (2, 5);
    sourceless.source.reset();
    runDnaFluxJob (sourceless, keepGoing);
    EXPECT_EQ (sourceless.result, nullptr);
}

TEST (MutationJobs, AStopAskedForBeforeOrDuringAMutationLeavesNoResult)
{
    // The generator's restart waits for the thread to leave: a mutation it is in gives up its result.
    for (const int answersBeforeStop : { 0, 1 })
    {
        int asked = 0;
        const auto stopAfter = [&asked, answersBeforeStop]
        { return asked++ >= answersBeforeStop; };

        auto fluxJob = job (1, 77);
        runDnaFluxJob (fluxJob, stopAfter);
        EXPECT_EQ (fluxJob.result, nullptr) << answersBeforeStop;

        asked = 0;
        MutateJob mutate;
        mutate.source = job (1, 1).source;
        mutate.amount = 0.5f;
        runMutateJob (mutate, stopAfter);
        EXPECT_EQ (mutate.result, nullptr) << answersBeforeStop;
    }
}

TEST (MutationJobs, ANewerMutateReplacesTheOscillatorsWaitingOne)
{
    ForgeGenerationQueues queues;

    for (const auto& [oscillator, serial] : { std::pair { 1, 1u }, std::pair { 2, 2u }, std::pair { 1, 3u } })
    {
        MutateJob mutate;
        mutate.oscillator = oscillator;
        mutate.serial = serial;
        queues.queueMutateJob (std::move (mutate));
    }

    EXPECT_EQ (queues.takeNextMutateJob()->serial, 2u);
    EXPECT_EQ (queues.takeNextMutateJob()->serial, 3u);
    EXPECT_FALSE (queues.takeNextMutateJob().has_value());
}
} // namespace
