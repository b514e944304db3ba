// The preview player under the sanitizer: an audio thread mixing without
// pause while the message side plays (each load reaching a loopback server
// that never answers, so every new request aborts the last one's
// exchange), installs decoded audio, toggles, cancels and stops.
#include "processor/PresetPreviewEngine.h"
#include "support/LoopbackHttpServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using ombrix::online::PresetPreviewEngine;
using OMBRIX::Testing::LoopbackHttpServer;

TEST (PresetPreviewStress, TheAudioLoopRunsAgainstPlayCancelInstallAndToggle)
{
    LoopbackHttpServer silent ([] (const LoopbackHttpServer::Request&)
                               {
                                   LoopbackHttpServer::Response r;
                                   r.hang = true;
                                   return r; });
    PresetPreviewEngine engine;
    engine.setApprovedHost ("127.0.0.1");
    engine.prepare (48000.0);

    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 };
    std::thread audio ([&]
                       {
                           juce::AudioBuffer<float> out (2, 128);
                           while (running)
                           {
                               out.clear();
                               engine.mixInto (out, 128);
                               ++blocks;
                           } });

    int reached = 0;
    for (int round = 0; round < 400; ++round)
    {
        const auto url = silent.baseUrl() + "/preview-" + juce::String (round % 3) + ".mp3";
        switch (round % 5)
        {
            case 0:
            case 1:
            {
                const auto request = engine.play (url);
                auto clip = std::make_unique<juce::AudioBuffer<float>> (2, 256 + round);
                clip->clear();
                engine.installDecodedPreview (request, std::move (clip));
                break;
            }
            case 2: engine.togglePreview (url); break;
            case 3: engine.cancel(); break;
            default: engine.stopAndForget(); break;
        }
        const auto snapshot = engine.getSnapshot();
        EXPECT_GE (snapshot.progress, 0.0);
        EXPECT_LE (snapshot.progress, 1.0);
        // Now and then a load waits at the server until the next request aborts it.
        if (round % 40 == 0)
        {
            engine.play (url);
            EXPECT_TRUE (silent.waitForRequests ("/preview-", ++reached, 5000)) << round;
        }
        std::this_thread::yield();
    }
    running = false;
    audio.join();
    EXPECT_GT (blocks.load(), 0);
}
