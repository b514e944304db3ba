// The material runtime with a small engine whose material is one number (the
// first control value) and whose builds can be held back: which worker gets
// a job, the pace and limit of submissions, deadlines offline and in real
// time, crossfades, given-up builds, the config's clamps and a worker thread
// that cannot start.
#include "engine/forge/RdnaMaterialRuntime.h"
#include "engine/forge/RdnaRealtimeSection.h"
#include "support/ThreadStartGuard.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace
{
using namespace obdna;

// Both fields start at -1, which no build in these tests writes: builder indices begin at 0 and
// the control values used are not negative.
struct NumberMaterial : Material
{
    float value = -1.0f;
    int builtBy = -1; ///< index of the builder that built it, in creation order
};

// Stand-alone engine for the runtime: its builders report back through shared counters and pass
// through a gate that the test thread closes with hold and opens with release.
class NumberEngine : public MaterialEngine
{
public:
    explicit NumberEngine (std::vector<std::int32_t> kinds)
    {
        info.id = "test.number";
        info.kind = kRdnaMaterialEngine;

        // Adds one control per entry, in order, so the position in the list is the control's
        // index. The kind decides how the runtime treats a change: { 3, 0 } makes the first
        // control structural, { 1, 0 } makes neither so.
        for (const auto kind : kinds)
        {
            RdnaControlSpec spec;
            spec.kind = kind;
            info.controls.push_back (spec);
        }
    }

    const RdnaEngineDescriptor& descriptor() const noexcept override { return info; }
    void initVoice (void*, const RdnaNoteInfo&) noexcept override {}
    void renderVoice (const RdnaRenderContext&, void*, float* output, int numSamples) noexcept override { std::fill (output, output + numSamples, 0.0f); }
    std::unique_ptr<Material> createMaterial() override { return std::make_unique<NumberMaterial>(); }
    std::unique_ptr<MaterialBuilder> createBuilder() override;

    /** Builds of this first value wait until release (any value when holdAll). */
    void hold (float value, bool all = false)
    {
        const std::lock_guard<std::mutex> lock (mutex);
        heldValue = value;
        holdAll = all;
        holding = true;
    }

    void release()
    {
        {
            // The flag changes under the mutex because a builder could otherwise check it, miss
            // the notification and then sleep on. The inner block unlocks before notifying, so
            // woken builders need not wait for this thread.
            const std::lock_guard<std::mutex> lock (mutex);
            holding = false;
        }
        released.notify_all();
    }

    // Runs on whichever thread builds. With hold (1.0f), a build of 2 passes straight through
    // while a build of 1 sleeps until release; with holdAll the value does not matter.
    void waitIfHeld (float value)
    {
        std::unique_lock<std::mutex> lock (mutex);
        // Counted before the wait, which gives up the mutex while sleeping, so waitingBuilds can
        // see this build as soon as it is held.
        ++heldBuilds;
        released.wait (lock, [&]
                       { return ! holding || (! holdAll && value != heldValue); });
        --heldBuilds;
    }

    /** Builds waiting to be released (or passing through the hold). */
    int waitingBuilds()
    {
        const std::lock_guard<std::mutex> lock (mutex);
        return heldBuilds;
    }

    // Atomic because worker threads raise it while the test thread polls it.
    std::atomic<int> builds { 0 };
    std::atomic<int> buildersMade { 0 };

private:
    RdnaEngineDescriptor info;
    // Guards the hold flags, the held value and heldBuilds, which the test thread and the building
    // threads share.
    std::mutex mutex;
    std::condition_variable released;
    bool holding = false, holdAll = false;
    int heldBuilds = 0;
    float heldValue = 0.0f;
};

class NumberBuilder : public MaterialBuilder
{
public:
    NumberBuilder (NumberEngine& e, int i) : engine (e), index (i) {}

    void build (const RdnaControlValues& values, Material& target) override
    {
        // A build attempted inside a realtime section does nothing: the target keeps its former
        // numbers and the build count does not rise, which the tests' value and count checks would
        // reveal.
        if (isRealtimeSection())
            return;

        // The wait comes before any write, so a held build leaves its target untouched. Only the
        // first control value decides whether it is held.
        engine.waitIfHeld (values.values[0]);
        // The cast is valid because createMaterial makes nothing but NumberMaterial objects.
        auto& material = static_cast<NumberMaterial&> (target);
        material.value = values.values[0];
        material.builtBy = index;
        ++engine.builds;
    }

    bool renderPreview (const RdnaControlValues&, const float*, int, int, float*) override { return ! isRealtimeSection(); }

private:
    NumberEngine& engine;
    const int index;
};

// Defined down here because it needs the complete NumberBuilder. The post-increment hands out
// indices from 0 in creation order: the initial build's builder gets 0 and the first worker's gets
// 1.
std::unique_ptr<MaterialBuilder> NumberEngine::createBuilder()
{
    return std::make_unique<NumberBuilder> (*this, buildersMade++);
}

RdnaControlValues controls (float first, float second = 0.0f)
{
    RdnaControlValues v;
    v.count = 2;
    v.values[0] = first;
    v.values[1] = second;
    return v;
}

// Polls every 200 microseconds on the calling thread. The condition is tested before the clock, so
// it is checked at least once and one that already holds returns true at once.
template <typename Condition>
bool waitFor (Condition condition, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (timeoutMs);

    while (! condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;

        std::this_thread::sleep_for (std::chrono::microseconds (200));
    }

    return true;
}

// Needs a runtime that has started, since the pointer is dereferenced unchecked. The reference
// names the material current at this call, so tests ask again after each schedule.
const NumberMaterial& current (const RdnaMaterialRuntime& runtime)
{
    return *static_cast<const NumberMaterial*> (runtime.getCurrentMaterial());
}

// Matches the hop that the 48 kHz config gives. Positions passed to schedule are in samples, so
// tests write them as multiples of this.
constexpr int kHop = 256;

class MaterialRuntime : public ::testing::Test
{
protected:
    // Starts from a first value of 0, which is why the tests' targets begin at 1: the first one is
    // then a real change.
    void start (NumberEngine& engine, RdnaRuntimeConfig config = makeRdnaRuntimeConfig (48000.0))
    {
        ASSERT_TRUE (runtime.start (engine, config, controls (0.0f)).wasOk());
    }

    RdnaMaterialRuntime runtime;
};

TEST_F (MaterialRuntime, StartBuildsTheInitialMaterialAndMakesOneBuilderPerWorker)
{
    NumberEngine engine ({ 1, 0 });
    // A first value of 0.5 shows the initial material comes from the given controls. It is current
    // as soon as start returns, with no schedule call needed.
    runtime.start (engine, makeRdnaRuntimeConfig (48000.0), controls (0.5f));
    EXPECT_TRUE (runtime.isRunning());
    EXPECT_EQ (current (runtime).value, 0.5f);
    EXPECT_EQ (current (runtime).builtBy, 0) << "the initial build's own builder";
    EXPECT_EQ (engine.buildersMade.load(), 3) << "one for the initial build, then one per worker";
    EXPECT_EQ (runtime.getFadingMaterial(), nullptr);
    EXPECT_FALSE (runtime.hasPendingWork());

    runtime.stop();
    EXPECT_FALSE (runtime.isRunning());
}

TEST_F (MaterialRuntime, WithoutStructuralControlsJobNGoesToWorkerNModCount)
{
    NumberEngine engine ({ 1, 0 });
    start (engine);

    for (int n = 1; n <= 6; ++n)
    {
        // Jobs start four hops apart, at 0, 1024, 2048 and so on, which leaves room for the
        // two-hop deadline and for the minimum submission interval.
        const auto position = (std::uint64_t) (n - 1) * 4 * kHop;
        runtime.setTargetControls (controls ((float) n));
        runtime.schedule (position, false);
        // Waiting until the job is ready means that only its deadline can hold back adoption at
        // the next hop.
        ASSERT_TRUE (waitFor ([&]
                              { return runtime.findReadySlot (n) >= 0; }))
            << "job " << n;

        runtime.schedule (position + kHop, false);
        EXPECT_EQ (current (runtime).value, (float) (n - 1)) << "not adopted before its deadline";

        runtime.schedule (position + 2 * kHop, false);
        EXPECT_EQ (current (runtime).value, (float) n) << "adopted at its deadline, two hops on";
        // Job 1 goes to worker 1 and so carries builder index 2; job 2 goes to worker 0 with index
        // 1.
        EXPECT_EQ (current (runtime).builtBy, 1 + n % 2) << "worker n mod 2 (builders 1 and 2 belong to workers 0 and 1)";
        // Runs the whole crossfade in one step, because a fade still in progress would block the
        // next job's adoption.
        runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples());
    }

    EXPECT_EQ (runtime.getCounters().normalSubmitted.load(), 6u);
    EXPECT_EQ (runtime.getCounters().normalAdopted.load(), 6u);
    EXPECT_EQ (runtime.getCounters().urgentSubmitted.load(), 0u);
    EXPECT_FALSE (runtime.hasPendingWork());
}

TEST_F (MaterialRuntime, MovingControlsSubmitEveryTwoHopsAndAtMostFourAtOnce)
{
    NumberEngine engine ({ 1, 0 });
    start (engine);
    // Has to follow start: the initial build would otherwise wait for a release that this same
    // thread gives only later.
    engine.hold (0.0f, true); // every build waits

    std::vector<int> submittedAtHop;

    for (int hop = 0; hop < 24; ++hop)
    {
        const auto before = runtime.getCounters().normalSubmitted.load();
        // The target changes at every hop, so pace and limit alone decide what is submitted. Hops
        // 0, 2, 4 and 6 send the values 1, 3, 5 and 7, and from hop 8 on the four outstanding
        // requests block more.
        runtime.setTargetControls (controls ((float) hop + 1.0f));
        runtime.schedule ((std::uint64_t) hop * kHop, false);

        if (runtime.getCounters().normalSubmitted.load() > before)
            submittedAtHop.push_back (hop);
    }

    EXPECT_EQ (submittedAtHop, (std::vector<int> { 0, 2, 4, 6 })) << "then four are outstanding";
    EXPECT_TRUE (runtime.hasPendingWork());
    EXPECT_EQ (current (runtime).value, 0.0f) << "nothing ready, nothing adopted";

    // Once the builds finish, the newest ready request is adopted and the older ones are done with.
    engine.release();
    // Request 4 is the last one submitted, with the value 7. Waiting for it alone is enough, since
    // adoption does not depend on the older three being finished.
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (4) >= 0; }));
    runtime.schedule (24 * kHop, false);
    EXPECT_EQ (current (runtime).value, 7.0f) << "the request of hop 6";
    EXPECT_EQ (runtime.getCounters().normalAdopted.load(), 1u);

    // Fresh values are submitted again at once, since the last submission is long past.
    runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples());
    runtime.setTargetControls (controls (50.0f));
    runtime.schedule (25 * kHop, false);
    EXPECT_EQ (runtime.getCounters().normalSubmitted.load(), 5u);
}

TEST_F (MaterialRuntime, OfflineRequestsAreAdoptedAtTheirDeadlineEvenWhenLate)
{
    NumberEngine engine ({ 3, 0 }); // control 0 is structural: its changes are urgent
    start (engine);

    // In real time an urgent request is adopted at the first hop at which it is ready.
    runtime.setTargetControls (controls (1.0f));
    runtime.schedule (0, false);
    EXPECT_EQ (runtime.getCounters().urgentSubmitted.load(), 1u);
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (1) >= 0; }));
    runtime.schedule (kHop, false);
    EXPECT_EQ (current (runtime).value, 1.0f);
    runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples());

    // Offline, not before its deadline, ready or not.
    runtime.setTargetControls (controls (2.0f));
    // Submitted at hop 4 and due at hop 6. At hop 5 it is ready, yet the old value stays, so
    // offline the adoption point does not depend on how fast the workers are.
    runtime.schedule (4 * kHop, true);
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (2) >= 0; }));
    runtime.schedule (5 * kHop, true);
    EXPECT_EQ (current (runtime).value, 1.0f);
    runtime.schedule (6 * kHop, true);
    EXPECT_EQ (current (runtime).value, 2.0f);
    runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples());

    // A build still running at its deadline makes the offline schedule wait for it.
    engine.hold (3.0f);
    runtime.setTargetControls (controls (3.0f));
    runtime.schedule (8 * kHop, true);
    std::atomic<bool> releasedLate { false };
    // The release needs its own thread because the schedule call at hop 10 blocks this one until
    // the build is done.
    std::thread releaser ([&]
                          {
        std::this_thread::sleep_for (std::chrono::milliseconds (50));
        // Set before the release: in the other order, schedule could return before the flag was
        // written and the check would fail by chance.
        releasedLate = true;
        engine.release(); });

    runtime.schedule (10 * kHop, true);
    EXPECT_TRUE (releasedLate.load()) << "schedule returned only after the build was let go";
    EXPECT_EQ (current (runtime).value, 3.0f);
    // A std::thread destroyed while still joinable ends the program, and the lambda refers to
    // locals of this test.
    releaser.join();
}

TEST_F (MaterialRuntime, AStructuralChangeGoesToEveryWorker)
{
    NumberEngine engine ({ 3, 0 });
    start (engine);
    // Read straight after start, so the warm-up builds must be complete by then. Later counts are
    // taken relative to this one.
    const auto warmUps = engine.builds.load();
    EXPECT_EQ (warmUps, 3) << "the initial build, then each worker's builder warmed up on the initial structure";

    runtime.setTargetControls (controls (4.0f));
    runtime.schedule (0, false);
    ASSERT_TRUE (waitFor ([&]
                          { return engine.builds.load() == warmUps + 2; }))
        << "both workers built it";

    runtime.schedule (kHop, false);
    EXPECT_EQ (current (runtime).value, 4.0f);
    EXPECT_EQ (runtime.getCounters().urgentAdopted.load(), 1u);

    // The second copy is ready too but no longer wanted: it is freed, not adopted later.
    runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples());
    // With the fade over, nothing but the request's own state could keep the second copy from
    // being adopted, so the missing ready slot shows it was given up.
    runtime.schedule (2 * kHop, false);
    EXPECT_EQ (runtime.findReadySlot (1), -1);

    // A change of a render-time control only is an ordinary job again.
    runtime.setTargetControls (controls (4.0f, 0.5f));
    runtime.schedule (4 * kHop, false);
    EXPECT_EQ (runtime.getCounters().normalSubmitted.load(), 1u);
}

TEST_F (MaterialRuntime, NoSecondAdoptionDuringACrossfade)
{
    NumberEngine engine ({ 1, 0 });
    start (engine);

    runtime.setTargetControls (controls (1.0f));
    runtime.schedule (0, false);
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (1) >= 0; }));

    // Request 1 was submitted at hop 0 and falls due at hop 2, the same call that submits request
    // 2, which is then due at hop 4.
    runtime.setTargetControls (controls (2.0f));
    runtime.schedule (2 * kHop, false); // adopts 1, then submits 2
    EXPECT_EQ (current (runtime).value, 1.0f);
    ASSERT_NE (runtime.getFadingMaterial(), nullptr);
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (2) >= 0; }));

    runtime.schedule (4 * kHop, false);
    EXPECT_EQ (current (runtime).value, 1.0f) << "request 2 is due but the crossfade runs";

    // Checks the fade's last sample: after 511 of 512 the old material is still held, and one more
    // sample lets it go and resets the position to 0.
    runtime.advanceRdnaCrossfade (runtime.getCrossfadeSamples() - 1);
    EXPECT_NE (runtime.getFadingMaterial(), nullptr);
    EXPECT_EQ (runtime.getFadePosition(), runtime.getCrossfadeSamples() - 1);
    runtime.advanceRdnaCrossfade (1);
    EXPECT_EQ (runtime.getFadingMaterial(), nullptr);
    EXPECT_EQ (runtime.getFadePosition(), 0);

    // One hop past its deadline, request 2 is still taken up: a running fade delays a due request
    // but does not drop it.
    runtime.schedule (5 * kHop, false);
    EXPECT_EQ (current (runtime).value, 2.0f);
    EXPECT_NE (runtime.getFadingMaterial(), nullptr);
}

TEST_F (MaterialRuntime, AnOlderBuildOvertakenByANewerOneIsDiscarded)
{
    NumberEngine engine ({ 1, 0 });
    start (engine);
    // Holds only builds of the value 1, so job 2 can pass through the gate on the other worker.
    engine.hold (1.0f);

    runtime.setTargetControls (controls (1.0f));
    runtime.schedule (0, false); // job 1: worker 1, held
    // Makes sure worker 1 is already inside the build. Otherwise job 1 might be overtaken before
    // it began, which is a different case.
    ASSERT_TRUE (waitFor ([&]
                          { return engine.waitingBuilds() == 1; }))
        << "job 1 is being built";
    runtime.setTargetControls (controls (2.0f));
    runtime.schedule (2 * kHop, false); // job 2: worker 0
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.findReadySlot (2) >= 0; }));

    runtime.schedule (4 * kHop, false);
    EXPECT_EQ (current (runtime).value, 2.0f) << "the newer request, while the older still builds";

    engine.release();
    // No schedule call follows the release, so the worker itself has to notice that its result is
    // unwanted and free the slot. That happens on its own thread, hence the polling.
    ASSERT_TRUE (waitFor ([&]
                          { return runtime.getCounters().staleDrops.load() == 1; }))
        << "the older build finished unwanted and freed its slot";
    EXPECT_EQ (runtime.findReadySlot (1), -1);
    EXPECT_FALSE (runtime.hasPendingWork());
    EXPECT_EQ (engine.builds.load(), 3) << "the initial build, job 2 and job 1";
}

TEST_F (MaterialRuntime, TheConfigIsClamped)
{
    NumberEngine engine ({ 1 });
    const struct
    {
        // Worker counts are held to 1 through 4 and crossfades, at this hop size, to 1 through 512
        // samples: 5000 becomes 512 and 0 becomes 1. The last row lies inside both ranges and
        // passes unchanged.
        int workers, crossfade;
        int expectedWorkers, expectedCrossfade;
    } cases[] = { { 7, 0, 4, 1 }, { 0, 512, 1, 512 }, { -3, 5000, 1, 512 }, { 3, 100, 3, 100 } };

    for (const auto& c : cases)
    {
        auto config = makeRdnaRuntimeConfig (48000.0);
        config.workerCount = c.workers;
        config.crossfadeSamples = c.crossfade;
        // From the second row on, this starts a runtime that is already running, without a stop in
        // between, and it must succeed and take the new config.
        start (engine, config);
        EXPECT_EQ (runtime.getConfig().workerCount, c.expectedWorkers);
        EXPECT_EQ (runtime.getConfig().crossfadeSamples, c.expectedCrossfade);
        EXPECT_EQ (runtime.getHopSamples(), 256);
    }
}

TEST_F (MaterialRuntime, AWorkerThatCannotStartIsReportedNotThrown)
{
    NumberEngine engine ({ 1, 0 });
    juce::Result result = juce::Result::ok();

    {
        // The inner block limits the refusal to this one start, so the later start at the end of
        // the test can create its threads.
        const OMBRIX::Testing::ScopedThreadStartRefusal refusal;
        EXPECT_NO_THROW (result = runtime.start (engine, makeRdnaRuntimeConfig (48000.0), controls (0.0f)));
        // Shows that a thread start really was refused; without it, the failed result could have
        // had another cause.
        EXPECT_GE (refusal.refusals(), 1);
    }

    EXPECT_TRUE (result.failed());
    EXPECT_EQ (result.getErrorMessage(), "The engine's material workers could not be started; it was not activated.");
    EXPECT_FALSE (runtime.isRunning());

    runtime.setTargetControls (controls (1.0f));
    runtime.schedule (0, false); // a stopped runtime schedules nothing
    EXPECT_EQ (runtime.getCounters().normalSubmitted.load(), 0u);

    // Uses the same runtime and engine again, so the failed start must leave both fit for another
    // one.
    start (engine);
    EXPECT_TRUE (runtime.isRunning()) << "a later start succeeds";
}
} // namespace
