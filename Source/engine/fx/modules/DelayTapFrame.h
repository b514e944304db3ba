/*
    DelayTapFrame: what the delay panel shows of the first Delay of the
    chain, published by the audio callback after the FX chain of every block.

    DelayTapExchange hands the frames over without a lock and without tearing:
    three frames, one the writer fills, one the reader holds, and one in the
    middle that the writer's publish and the reader's take swap atomically,
    so neither ever touches a frame the other is using.
*/
#pragma once

#include <array>
#include <atomic>
#include <cstdint>

namespace Vavavovuz
{
/** One tap of the delay panel's display. */
struct DelayTapEntry
{
    float delaySeconds = 0.0f;
    float meter = 0.0f; ///< 0..1
    float pan = 0.0f;   ///< -1..1
};

struct DelayTapFrame
{
    static constexpr int kMaxTaps = 32;

    std::array<DelayTapEntry, kMaxTaps> taps {}; ///< the module's tap display list
    std::int32_t tapCount = 0;                   ///< entries used, 0..32
    bool sync = false;                           ///< the global DELAY_SYNC value
    double tempo = 120.0;                        ///< host tempo, bpm
    float tone = 0.0f;                           ///< the global DELAY_TONE value
    double maximumDelaySeconds = 0.0;            ///< the delay line's capacity in seconds
    std::int32_t onsetCount = 0;                 ///< the module's onset count
};

class DelayTapExchange
{
public:
    /** The frame the writer fills next; audio thread. */
    DelayTapFrame& frameToFill() noexcept { return frames[(size_t) writing]; }

    /** Publishes the frame just filled; audio thread. */
    void publish() noexcept
    {
        writing = middle.exchange (writing | kFresh, std::memory_order_acq_rel) & kIndexMask;
    }

    /** Copies the latest published frame into destination; false (destination untouched) when none was
        ever published. Message thread; readers must not overlap one another. */
    bool read (DelayTapFrame& destination) noexcept
    {
        if ((middle.load (std::memory_order_relaxed) & kFresh) != 0)
        {
            reading = middle.exchange (reading, std::memory_order_acq_rel) & kIndexMask;
            hasRead = true;
        }

        if (! hasRead)
            return false;

        destination = frames[(size_t) reading];
        return true;
    }

private:
    static constexpr int kFresh = 4;
    static constexpr int kIndexMask = 3;

    std::array<DelayTapFrame, 3> frames {};
    int writing = 0;
    std::atomic<int> middle { 1 };
    int reading = 2;
    bool hasRead = false;
};
} // namespace Vavavovuz
