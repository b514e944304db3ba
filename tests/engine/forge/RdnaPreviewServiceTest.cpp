// The Diver Uror preview service: a panel that posts the same controls twice
// posts once, a change of engine posts at once while a change of controls for
// the same engine waits out the throttle, results come with rising versions
// (and a copy already up to date is left alone), a native engine's current
// cycle is the second half of a 4096-sample render, and a material engine's
// terrain comes from its builder's previews.
#include "engine/forge/RdnaPreviewService.h"

#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "engine/forge/DiverUrorEngineHost.h"

#include <gtest/gtest.h>

#include <cmath>

namespace obfl
{
namespace
{
using OMBRIX::Testing::DiverUrorEngineHost;

class RdnaPreviewServiceTest : public ::testing::Test
{
protected:
    /** Waits up to 10 s for a result newer than the copy. */
    bool waitForResult (int oscillator, RdnaPreviewResult& copy)
    {
        for (int i = 0; i < 1000; ++i)
        {
            if (service.takeResultIfNewer (oscillator, copy))
                return true;

            juce::Thread::sleep (10);
        }

        return false;
    }

    /** What a panel posts for the oscillator's slot, with no live values. */
    bool request (int oscillator)
    {
        return service.buildForgeLivePreviewRequest (lastSent, host.engineIdOf (oscillator), host.isLive (oscillator), oscillator, false);
    }

    DiverUrorEngineHost host;
    RdnaPreviewService service { host.engines };
    RdnaPreviewLastSent lastSent;
};

TEST_F (RdnaPreviewServiceTest, PostsOnlyRealChangesAndThrottlesTheSameEngine)
{
    EXPECT_FALSE (request (0)) << "no engine";

    ASSERT_TRUE (host.selectEngine (0, "hme"));
    const auto posted = juce::Time::getMillisecondCounterHiRes();
    EXPECT_TRUE (request (0));
    EXPECT_FALSE (request (0)) << "the same controls again";

    host.set ("FL_A_P01", host.get ("FL_A_P01") + 1.0e-5f);
    EXPECT_FALSE (request (0)) << "below 1e-4 of the range";

    // The throttle compares the engine of the pending request, or else of the last result: while
    // the thread renders a request it has taken there is neither, so wait for the first result.
    RdnaPreviewResult first;
    ASSERT_TRUE (waitForResult (0, first));
    ASSERT_EQ (first.engineId, "hme");

    host.set ("FL_A_P01", 0.9f);
    const auto throttled = ! request (0);

    // The throttle runs from the first post for max (100 ms, 10 renders): only a machine that
    // stalled for most of that since then could see this one pass.
    if (juce::Time::getMillisecondCounterHiRes() - posted < std::fmax (10.0 * first.renderMillis, 100.0) - 50.0)
    {
        EXPECT_TRUE (throttled) << "throttled for max (100 ms, 10 renders)";
    }

    ASSERT_TRUE (host.selectEngine (0, "forge.classic_saw"));
    EXPECT_TRUE (request (0)) << "a new engine posts at once";

    // The throttle follows the render time of the newest result, the saw's.
    RdnaPreviewResult result;
    while (result.engineId != "forge.classic_saw")
        ASSERT_TRUE (waitForResult (0, result));

    host.set ("FL_A_P01", 0.1f);
    juce::Thread::sleep (juce::jmax (120, (int) (10.0 * result.renderMillis) + 20));
    EXPECT_TRUE (request (0)) << "after the throttle";
}

TEST_F (RdnaPreviewServiceTest, ANativeEnginesCycleIsTheSecondHalfOfItsRender)
{
    ASSERT_TRUE (host.selectEngine (1, "hme"));
    ASSERT_TRUE (request (1));

    RdnaPreviewResult result;
    ASSERT_TRUE (waitForResult (1, result));
    EXPECT_GE (result.version, 1u);
    EXPECT_TRUE (result.ok);
    EXPECT_TRUE (result.nativeVoice);
    EXPECT_EQ (result.engineId, "hme");
    ASSERT_EQ (result.frames.size(), 32u * 256u);
    ASSERT_EQ (result.current.size(), 2048u);

    // The same render, made here: 4096 samples, the last 2048 kept.
    juce::String error;
    auto engine = obdna::createRealtimeDnaEngine ("hme", error);
    auto& native = dynamic_cast<obdna::NativeVoiceEngine&> (*engine);
    const auto controls = host.engines.controlValuesOf ("hme", 1);
    obdna::RdnaVoiceArena arena;
    std::vector<float> cycle (2048);
    RdnaPreviewService::renderNativeCycle (native, controls, arena, cycle.data());

    for (size_t i = 0; i < 2048; i += 31)
        EXPECT_FLOAT_EQ (result.current[i], cycle[i]) << i;

    // The terrain sweeps the position: its first and last frames differ.
    auto difference = 0.0f;
    for (size_t i = 0; i < 256; ++i)
        difference += std::abs (result.frames[i] - result.frames[31 * 256 + i]);
    EXPECT_GT (difference, 0.1f);

    // A copy that is up to date is left alone.
    auto copy = result;
    copy.current.clear();
    EXPECT_FALSE (service.takeResultIfNewer (1, copy));
    EXPECT_TRUE (copy.current.empty());
}

TEST_F (RdnaPreviewServiceTest, AMaterialEnginesTerrainComesFromItsBuilder)
{
    ASSERT_TRUE (host.selectEngine (0, "forge.gritty_pwm"));
    host.set ("FL_A_P01", 0.75f);
    ASSERT_TRUE (request (0));

    RdnaPreviewResult result;
    ASSERT_TRUE (waitForResult (0, result));
    EXPECT_TRUE (result.ok);
    EXPECT_FALSE (result.nativeVoice);
    EXPECT_FLOAT_EQ (result.position, 0.75f);

    auto energy = 0.0;
    for (const auto x : result.current)
    {
        ASSERT_TRUE (std::isfinite (x));
        energy += (double) x * x;
    }
    EXPECT_GT (energy / 2048.0, 0.01);
}
} // namespace
} // namespace obfl
