// The pitch/time service under ThreadSanitizer: the message thread keeps
// changing both oscillators' samples, notes and modes (so renders are
// cancelled, discarded and restarted) while two audio threads pin and read
// the published sets, and the service is destroyed with renders running.
#include <gtest/gtest.h>

#include "engine/samples/PitchTimePreparationService.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

using namespace OMBRIX::Sampling;

namespace
{
// Builds 400 frames at 8000 Hz, 50 ms of sound, which keeps each render small. The id goes into
// the name, the hash and the sine's phase, so two ids differ in identity as well as in content.
std::shared_ptr<const OMBRIX::Sampling::SampleAsset> tinySample (int id, int channels)
{
    auto s = std::make_shared<OMBRIX::Sampling::SampleAsset>();
    constexpr int frames = 400;
    s->assetId = "stress" + juce::String (id);
    s->contentHash = s->assetId;
    s->sampleRate = 8000.0;
    s->numChannels = channels;
    s->lengthSamples = frames;
    s->buffer.setSize (channels, frames);

    for (int c = 0; c < channels; ++c)
        for (int i = 0; i < frames; ++i)
            s->buffer.setSample (c, i, 0.3f * (float) std::sin (0.05 * (i + id)));

    return s;
}
} // namespace

TEST (PitchTimePreparationStress, ChangesRendersAndReadersNeverRace)
{
    auto service = std::make_unique<PitchTimePreparationService>();
    std::atomic<bool> running { true };
    std::atomic<long> framesSeen { 0 };

    // Runs on both audio threads, one oscillator each, without taking the service's mutex: the pin
    // alone keeps the set in place, so nothing reached through the holder may be used after unpin.
    const auto reader = [&] (int index)
    {
        while (running.load())
        {
            const auto* holder = service->getPublication (index).pin();

            // Nothing may be published yet; the null holder skips the reading and still goes to
            // unpin.
            if (holder != nullptr)
            {
                const auto& set = *holder->source;

                for (int note = set.lowNote; note <= set.highNote; ++note)
                    if (const auto& render = set.noteRenders[(size_t) juce::jlimit (0, 127, note)])
                        framesSeen += (long) render->buffer.getNumSamples();

                if (set.rootRender != nullptr)
                    framesSeen += (long) set.rootRender->lengthSamples;
            }

            PreparedSetPublication::unpin (holder);
        }
    };

    std::thread audio1 (reader, 0), audio2 (reader, 1);

    for (int step = 0; step < 120; ++step)
    {
        {
            // Held across the edits of both oscillators and the calls that act on them, so no
            // other holder of the mutex meets a half-changed oscillator.
            const juce::ScopedLock sl (service->getMutex());

            for (int index = 0; index < 2; ++index)
            {
                auto& o = service->getOscillator (index);

                if (step % 10 == 0)
                    o.sample = tinySample (step / 10 + 100 * index, 1 + index);

                // The settings change with different periods, so their combinations keep shifting:
                // the root moves through 60, 61 and 62 every four steps, the project tempo through
                // 100, 101 and 102 every step.
                o.rootNote = 60 + (step / 4) % 3;
                o.tempo.keepLength = 1;
                o.tempo.fitToProject = step % 7 == 0 ? 1 : 0;
                o.tempo.sourceBpm = 120.0;
                o.projectBpm = 100.0 + step % 3;
                o.status.compareOriginal = step % 11 == 0;
                service->updateOscillator (index, step * 16.0, false);
            }

            service->refitAfterQuietPeriod (step * 16.0);
        }

        (void) service->getStatus (step % 2);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }

    // The readers go on until the renders of the last changes have been published and read.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);
    // Ends at the first frame read; if none comes within 30 seconds, the check at the end fails
    // instead of the test hanging.
    while (framesSeen.load() == 0 && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for (std::chrono::milliseconds (10));
    running.store (false);
    audio1.join();
    audio2.join();
    // Only after both joins, since the readers reach the publications through this pointer.
    service.reset();
    EXPECT_GT (framesSeen.load(), 0) << "the readers never saw a render";
}
