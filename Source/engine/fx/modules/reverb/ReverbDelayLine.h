/*
    ReverbDelayLine: the delay line of the reverb algorithms and the reverb's
    pre-delay, with linear interpolation and the read and write behaviour of
    juce::dsp::DelayLine used read-before-write (a delay of d samples returns
    the sample written d writes ago), one write position shared by its
    channels.

    It differs in one way that matters: a reset costs nothing. The line counts
    the samples written since it was last cleared and reads anything older as
    silence, so the old contents are never touched. A reverb holds megabytes
    of lines and clears an algorithm on the audio thread whenever it fades in
    or the bypass is entered; with this line nothing is cleared in bulk there,
    and the reads give exactly what a cleared line would give.
*/
#pragma once

#include <cstddef>
#include <vector>

namespace Vavavovuz
{
class ReverbDelayLine
{
public:
    /** Sizes the line for delays of 0..maximumDelaySamples samples on the channels, clears it and
        rewinds its write position. Allocates: never on the audio thread. */
    void prepare (int numChannels, int maximumDelaySamples);

    /** Forgets every sample written so far: reads give silence until new samples arrive. Constant time. */
    void reset() noexcept { writtenSinceReset = 0; }

    /** True once prepare has sized the line. */
    bool isPrepared() const noexcept { return ! data.empty(); }

    /** The longest delay in samples a read reaches. */
    int getMaximumDelay() const noexcept { return size - 1; }

    /** The channel's signal delaySamples ago (clamped to 0..getMaximumDelay(); not a number counts as 0),
        linearly interpolated between the two neighbouring written samples. */
    float read (int channel, float delaySamples) const noexcept
    {
        const auto delay = delaySamples > 0.0f ? (delaySamples < maximumDelay ? delaySamples : maximumDelay) : 0.0f;
        const auto whole = (int) delay;
        const auto fraction = delay - (float) whole;

        auto first = writeIndex - whole;
        first += first < 0 ? size : 0;
        auto second = first - 1;
        second += second < 0 ? size : 0;

        const auto* samples = data.data() + (std::size_t) channel * (std::size_t) size;
        auto a = samples[first];
        auto b = samples[second];

        if (writtenSinceReset < size)
        {
            // A delay of 0 reads the slot about to be written, the oldest: a whole line ago.
            a = (whole == 0 || whole > writtenSinceReset) ? 0.0f : a;
            b = whole + 1 > writtenSinceReset ? 0.0f : b;
        }

        return a + fraction * (b - a);
    }

    /** Writes the channel's sample at the current position; call advance once every channel is written. */
    void write (int channel, float sample) noexcept { data[(std::size_t) channel * (std::size_t) size + (std::size_t) writeIndex] = sample; }

    /** Moves the write position on by one sample. */
    void advance() noexcept
    {
        writeIndex = writeIndex + 1 == size ? 0 : writeIndex + 1;
        writtenSinceReset += writtenSinceReset < size ? 1 : 0;
    }

private:
    std::vector<float> data;
    int size = 4;              ///< samples per channel
    float maximumDelay = 3.0f; ///< size - 1
    int writeIndex = 0;
    int writtenSinceReset = 0; ///< up to size
};
} // namespace Vavavovuz
