/*
    OeqTripleBuffer: hands the latest of a stream of records from one writer
    thread to any number of reader threads without locks, as the EQ analyser
    needs it for its spectrum frames (written by the analyser thread) and its
    settings snapshots (written by the audio thread), both read by the
    message thread.

    The writer fills a buffer that is neither the latest nor held by a
    reader, then makes it the latest; when every other buffer is held, the
    record is dropped. A reader marks the latest buffer busy, checks that it
    is still the latest, and copies it; a reader that loses that race tries
    again, at most three times. Every index and busy counter is a
    sequentially consistent atomic, so a writer that sees a buffer free and a
    reader that sees it latest can never both be inside it.
*/
#pragma once

#include <array>
#include <atomic>

namespace OMBRIX::DSP
{
template <typename Record>
class OeqTripleBuffer
{
public:
    /** Copies the record into a free buffer and makes it the latest; false when no buffer was free. One writer. */
    bool write (const Record& record) noexcept
    {
        const auto latestIndex = latest.load();

        for (int i = 1; i <= kNumBuffers; ++i)
        {
            const auto candidate = (latestIndex + i + kNumBuffers) % kNumBuffers;

            if (candidate == latestIndex || busy[(size_t) candidate].load() != 0)
                continue;

            buffers[(size_t) candidate] = record;
            latest.store (candidate);
            return true;
        }

        return false;
    }

    /** Copies the latest record; false when none was ever written or the writer won three races. Any reader. */
    bool read (Record& destination) const noexcept
    {
        for (int attempt = 0; attempt < kReadAttempts; ++attempt)
        {
            const auto latestIndex = latest.load();

            if (latestIndex < 0 || latestIndex >= kNumBuffers)
                return false;

            auto& counter = busy[(size_t) latestIndex];
            ++counter;

            if (latest.load() == latestIndex)
            {
                destination = buffers[(size_t) latestIndex];
                --counter;
                return true;
            }

            --counter;
        }

        return false;
    }

private:
    static constexpr int kNumBuffers = 3;
    static constexpr int kReadAttempts = 3;

    std::array<Record, kNumBuffers> buffers {};
    mutable std::array<std::atomic<int>, kNumBuffers> busy {};
    std::atomic<int> latest { -1 };
};
} // namespace OMBRIX::DSP
