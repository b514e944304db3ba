// The preview player: approved URLs only, a stale load installing nothing,
// the browser's toggle (fade out, restart), stop-and-forget, the snapshot,
// and the audio side: fades at both ends at -6 dB, a stop fading out within
// 128 samples, and no lock or allocation while mixing.
#include "processor/PresetPreviewEngine.h"
#include "support/AllocationGuard.h"
#include "support/LockGuard.h"

#include <gtest/gtest.h>

using ombrix::online::PresetPreviewEngine;

namespace
{
constexpr const char* kUrl = "https://previews.ombrix.test/glass.mp3";

std::unique_ptr<juce::AudioBuffer<float>> constantPreview (int length, float value = 1.0f)
{
    auto buffer = std::make_unique<juce::AudioBuffer<float>> (2, length);
    for (int c = 0; c < 2; ++c)
        juce::FloatVectorOperations::fill (buffer->getWritePointer (c), value, length);
    return buffer;
}

class PreviewEngine : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine.setApprovedHost ("previews.ombrix.test");
        engine.prepare (48000.0);
    }

    // Plays kUrl and installs a decoded preview for it.
    void playLoaded (int length)
    {
        const auto request = engine.play (kUrl);
        ASSERT_EQ (engine.getStatus(), 1);
        ASSERT_TRUE (engine.installDecodedPreview (request, constantPreview (length)));
    }

    // Mixes one block into silence and returns it.
    juce::AudioBuffer<float> block (int length)
    {
        juce::AudioBuffer<float> out (2, length);
        out.clear();
        engine.mixInto (out, length);
        return out;
    }

    PresetPreviewEngine engine;
};

TEST_F (PreviewEngine, OnlyHttpsOnTheApprovedHostLoads)
{
    struct Case
    {
        const char* url;
        int status;
    };
    for (const auto& c : { Case { kUrl, 1 }, Case { "  https://www.previews.ombrix.test/a.mp3 ", 1 }, Case { "http://previews.ombrix.test/a.mp3", 4 },
                           Case { "https://previews.ombrix.test.evil/a.mp3", 4 }, Case { "https://user@previews.ombrix.test/a.mp3", 4 },
                           Case { "https://previews.ombrix.test:8443/a.mp3", 4 }, Case { "", 4 } })
    {
        engine.play (c.url);
        const auto snapshot = engine.getSnapshot();
        EXPECT_EQ (snapshot.state, c.status) << c.url;
        EXPECT_EQ (snapshot.url, juce::String (c.url).trim());
        EXPECT_EQ (snapshot.message, c.status == 4 ? "Preview URL is not on an approved HTTPS host." : "") << c.url;
    }
}

TEST_F (PreviewEngine, AStaleLoadInstallsNothingAndAFailureNeedsACurrentRequest)
{
    const auto first = engine.play (kUrl);
    const auto second = engine.play ("https://previews.ombrix.test/other.mp3");
    EXPECT_GT (second, first);
    EXPECT_FALSE (engine.installDecodedPreview (first, constantPreview (256)));
    engine.failLoad (first, "Preview download failed (HTTP 404)");
    EXPECT_EQ (engine.getStatus(), 1);
    engine.failLoad (second, "Preview download failed (HTTP 404)");
    EXPECT_EQ (engine.getSnapshot().state, 4);
    EXPECT_EQ (engine.getSnapshot().message, "Preview download failed (HTTP 404)");
}

TEST_F (PreviewEngine, TogglingThePlayingUrlFadesOutThenRestarts)
{
    playLoaded (48000);
    block (4800);
    EXPECT_NEAR (engine.getSnapshot().progress, 0.1, 1.0e-6);

    engine.togglePreview (kUrl);
    EXPECT_EQ (engine.getStatus(), 3);
    const auto faded = block (512);
    EXPECT_GT (faded.getSample (0, 0), 0.4f);
    EXPECT_EQ (faded.getSample (0, 128), 0.0f) << "silent within 128 samples";

    engine.togglePreview (kUrl);
    EXPECT_EQ (engine.getStatus(), 2);
    EXPECT_EQ (engine.getSnapshot().progress, 0.0);
    EXPECT_EQ (block (4).getSample (0, 0), 0.0f) << "restarts from the first, faded-in sample";

    // A different URL starts a new load.
    engine.togglePreview ("https://previews.ombrix.test/next.mp3");
    EXPECT_EQ (engine.getStatus(), 1);
}

TEST_F (PreviewEngine, StopAndForgetLeavesIdleWithNothingShown)
{
    const auto request = engine.play (kUrl);
    engine.stopAndForget();
    const auto snapshot = engine.getSnapshot();
    EXPECT_EQ (snapshot.state, 0);
    EXPECT_TRUE (snapshot.url.isEmpty());
    EXPECT_TRUE (snapshot.message.isEmpty());
    EXPECT_FALSE (engine.installDecodedPreview (request, constantPreview (64))) << "the load was cancelled";
}

TEST_F (PreviewEngine, APreviewFadesAtBothEndsAtMinusSixDecibelsAndFinishes)
{
    playLoaded (1000);
    const auto first = block (512);
    const auto second = block (512);
    EXPECT_EQ (first.getSample (0, 0), 0.0f);
    EXPECT_NEAR (first.getSample (1, 64), 0.5011872f * 0.5f, 1.0e-6f);
    EXPECT_NEAR (first.getSample (0, 300), 0.5011872f, 1.0e-6f);
    EXPECT_NEAR (second.getSample (0, 1000 - 512 - 64), 0.5011872f * 0.5f, 1.0e-6f);
    EXPECT_EQ (second.getSample (0, 1000 - 512), 0.0f);
    EXPECT_EQ (engine.getStatus(), 3);
}

TEST_F (PreviewEngine, MixingTakesNoLockAndAllocatesNothing)
{
    playLoaded (48000);
    juce::AudioBuffer<float> out (2, 512);
    OMBRIX::Testing::ScopedAllocationCounter allocations;
    OMBRIX::Testing::ScopedLockCounter locks;
    for (int i = 0; i < 8; ++i)
        engine.mixInto (out, 512);
    EXPECT_EQ (allocations.count(), 0);
    EXPECT_EQ (locks.count(), 0);
}
} // namespace
