/*
    Voices pinning samples on an audio thread while the message thread keeps
    publishing, for the sanitizer builds: AddressSanitizer reports a pinned
    sample that was freed under its voice, ThreadSanitizer a race in the
    hand-over. Each pinned sample is read again just before it is let go, so
    a sample freed or changed while pinned is caught either way.
*/
#pragma once

#include "engine/wavetable/SamplePublication.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace OMBRIX::Testing
{
inline void runSamplePublicationStress (int pins, int publishes)
{
    struct Counted : OMBRIX::Sampling::SampleAsset
    {
        Counted (std::atomic<int>& c, int v) : counter (c), value (v) { ++counter; }
        ~Counted() { --counter; }
        std::atomic<int>& counter;
        const int value;
    };

    OMBRIX::Wavetable::SamplePublication publication;
    std::atomic<bool> done { false };
    std::atomic<int> changedUnderPin { 0 }, living { 0 }, pinned { 0 };

    std::thread audio ([&]
                       {
                           // Two voices, each holding one pin at a time, as at note starts and ends.
                           const OMBRIX::Wavetable::SampleSourceHolder* held[2] {};
                           int seen[2] {};

                           for (int i = 0; i < pins; ++i)
                           {
                               auto& slot = held[i & 1];

                               if (slot != nullptr && static_cast<const Counted*> (slot->source.get())->value != seen[i & 1])
                                   ++changedUnderPin;

                               OMBRIX::Wavetable::SamplePublication::unpin (slot);
                               slot = publication.pin();

                               if (slot != nullptr)
                               {
                                   seen[i & 1] = static_cast<const Counted*> (slot->source.get())->value;
                                   ++pinned;
                               }
                           }

                           OMBRIX::Wavetable::SamplePublication::unpin (held[0]);
                           OMBRIX::Wavetable::SamplePublication::unpin (held[1]);
                           done = true; });

    int accepted = 0;

    for (int i = 0; i < publishes || ! done.load(); ++i)
    {
        // A refusal (every slot waiting for the reader window to close) leaves the old sample current.
        if (publication.publish (std::make_shared<Counted> (living, i)))
            ++accepted;

        if (i % 64 == 0)
            publication.acquire();
    }

    audio.join();
    EXPECT_EQ (changedUnderPin.load(), 0);
    EXPECT_GT (accepted, 0);
    EXPECT_GT (pinned.load(), 0);

    // Once nobody pins, everything but the current sample is freed, and withdrawing that frees the rest.
    publication.reclaimRetired();
    EXPECT_EQ (publication.getNumRetired(), 0);
    EXPECT_EQ (living.load(), 1);
    EXPECT_TRUE (publication.publish (nullptr));
    EXPECT_EQ (living.load(), 0);
}
} // namespace OMBRIX::Testing
