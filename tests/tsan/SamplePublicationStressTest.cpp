// Voices pinning samples on an audio thread while the message thread keeps
// publishing: no pinned sample is ever freed or changed under the voice, and
// every holder is freed once nobody pins it. Run under ThreadSanitizer (and
// the same code under AddressSanitizer through the processor lifetime tests).
#include <gtest/gtest.h>

#include "engine/wavetable/SamplePublication.h"

#include <atomic>
#include <thread>

using OMBRIX::Sampling::SampleAsset;

TEST (SamplePublicationStress, PinsAgainstPublishesNeverLoseAPinnedSample)
{
    constexpr int kPublishes = 100000;
    constexpr int kPins = 1000000;
    SamplePublication publication;
    std::atomic<bool> done { false };
    std::atomic<int> mismatches { 0 };
    std::atomic<int> livingAssets { 0 };

    struct Counted : SampleAsset
    {
        explicit Counted (std::atomic<int>& c, int v) : counter (c), value (v) { ++counter; }
        ~Counted() { --counter; }
        std::atomic<int>& counter;
        const int value;
    };

    std::thread audio ([&]
                       {
                           // A voice holds at most one pin per oscillator; two voices here.
                           const SampleSourceHolder* held[2] {};

                           for (int i = 0; i < kPins; ++i)
                           {
                               auto& slot = held[i & 1];
                               SamplePublication::unpin (slot);
                               slot = publication.pin();

                               if (slot != nullptr)
                               {
                                   const auto* counted = static_cast<const Counted*> (slot->source.get());
                                   if (counted->value != std::stoi (counted->displayName.toStdString()))
                                       ++mismatches;
                               }
                           }

                           SamplePublication::unpin (held[0]);
                           SamplePublication::unpin (held[1]);
                           done = true; });

    int refused = 0;

    for (int i = 0; i < kPublishes || ! done.load(); ++i)
    {
        auto asset = std::make_shared<Counted> (livingAssets, i);
        asset->displayName = juce::String (i);

        if (! publication.publish (std::move (asset)))
            ++refused;

        if (i % 64 == 0)
            publication.acquire();
    }

    audio.join();
    EXPECT_EQ (mismatches.load(), 0);
    EXPECT_EQ (refused, 0) << "two pins can never fill sixteen slots";

    publication.reclaimRetired();
    EXPECT_EQ (publication.getNumRetired(), 0);
    EXPECT_TRUE (publication.publish (nullptr));
    EXPECT_EQ (livingAssets.load(), 0);
}
