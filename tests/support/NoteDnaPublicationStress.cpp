/*
 * Sets a publishing loop on the calling thread against a reader thread over one pool, and counts
 * the tables whose marks disagree. The publisher writes the coming publication number into notes 0
 * and 127, then prepares and commits; the reader pins, compares those marks with both sequence
 * numbers and unpins. Successful commits, not attempts, end the run.
 */
#include "support/NoteDnaPublicationStress.h"

#include "engine/notedna/NoteDnaPublicationPool.h"

#include <atomic>
#include <memory>
#include <thread>

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::Testing
{
NoteDnaPublicationStressResult runNoteDnaPublicationStress (int publications, int blockSamples)
{
    NoteDnaPublicationPool pool;
    NoteDnaPublicationStressResult result;
    std::atomic<bool> stop { false };
    std::atomic<std::int64_t> pins { 0 };
    std::atomic<int> torn { 0 };

    std::thread audio ([&]
                       {
        float sink = 0.0f;

        while (! stop.load())
        {
            const auto* table = pool.pin();

            if (table != nullptr)
            {
                // A block's worth of reads of the whole pinned table: the two
                // marked notes and the sequence belong to one publication.
                for (int sample = 0; sample < blockSamples; ++sample)
                {
                    const auto& notes = table->table.notes;
                    if (notes[0].contentHash != notes[127].contentHash
                        || notes[0].contentHash != (std::uint32_t) table->table.sequence || table->sequence != table->table.sequence)
                        ++torn;

                    // The mask wraps the index, so sample 128 reads note 0 again and a block may
                    // be longer than the table.
                    sink += (float) notes[(size_t) (sample & 127)].count;
                }

                pins.fetch_add (1);
            }

            NoteDnaPublicationPool::unpin (table);
        }

        // Testing the sum gives the reads above a use, so the compiler can't simply drop them.
        if (sink < 0.0f)
            ++torn; });

    auto compiled = std::make_unique<NoteDnaRuntimeTable>();

    while (result.published < publications)
    {
        // Each table is marked with the number its publication will carry.
        const auto next = (std::uint32_t) (pool.getPublicationCount() + 1);
        // The number is worked out anew on each turn: while the count stands at 4, both marks are
        // 5, also after a refused preparation.
        compiled->notes[0].contentHash = next;
        compiled->notes[127].contentHash = next;
        auto prepared = pool.prepare (*compiled);

        if (! prepared.isValid())
        {
            ++result.saturated;
            // Gives the reader a chance to unpin before the next attempt.
            std::this_thread::yield();
            continue;
        }

        if (NoteDnaPublicationPool::commit (prepared))
            ++result.published;
    }

    stop.store (true);
    // The reader may still hold a pin until it ends, so the join comes before the pool is cleared
    // and the counters are read.
    audio.join();
    pool.clear();

    result.pins = pins.load();
    result.tornReads = torn.load();
    return result;
}
} // namespace OMBRIX::Testing
