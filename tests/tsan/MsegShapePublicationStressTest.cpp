// The MSEG shape publication under contention: a reader on another thread
// pins shapes while the message thread publishes new ones and collects the
// old; every pin finds the points and segment shapes of one publication (a
// shape of n points has n - 1 segments). Built with ThreadSanitizer, which
// reports any publication freed or written while the reader holds it.
#include <gtest/gtest.h>

#include "engine/voice/MsegShapePublication.h"

#include <atomic>
#include <thread>
#include <vector>

using OMBRIX::Envelopes::ModPoint;
using OMBRIX::Envelopes::SegmentShape;
using OMBRIX::Voice::MsegShapePublication;

TEST (MsegShapePublicationStress, AReaderNeverSeesPointsAndShapesOfTwoPublications)
{
    MsegShapePublication publication;
    publication.publish (1, std::make_shared<const std::vector<ModPoint>> (2, ModPoint {}),
                         std::make_shared<const std::vector<SegmentShape>> (1, SegmentShape::linear));

    std::atomic<bool> stop { false };
    std::atomic<int> tornReads { 0 }, reads { 0 };

    std::thread reader ([&]
                        {
        const MsegShapePublication::Publication* held = nullptr;

        while (! stop.load())
        {
            const auto* p = publication.pin (1);

            if (p == nullptr || p->points->size() != p->shapes->size() + 1)
                ++tornReads;

            // As a voice does: keep the newest pin, let go of the one before.
            MsegShapePublication::unpin (held);
            held = p;
            ++reads;
        }

        MsegShapePublication::unpin (held); });

    for (int round = 0; round < 3000 || reads.load() < 1000; ++round)
    {
        const auto points = (size_t) (2 + round % 7);
        publication.publish (1, std::make_shared<const std::vector<ModPoint>> (points, ModPoint {}),
                             std::make_shared<const std::vector<SegmentShape>> (points - 1, SegmentShape::linear));
    }

    stop.store (true);
    reader.join();
    publication.collectRetired();

    EXPECT_EQ (tornReads.load(), 0);
    EXPECT_EQ (publication.getNumRetired(), 0) << "every replaced shape was freed once unpinned";
}
