/*
    CombDelayLine: the comb's delay line, JUCE's linearly interpolated delay
    line sample for sample (the same read and write positions, the same
    interpolation), on zero pages. Every voice prepares a comb for each of
    its filter slots, so the line is sized for 100 ms whether or not the comb
    plays: its samples cost memory only once the comb has pushed into them,
    and a reset of a line nothing was pushed into since writes nothing.

    prepare allocates (message thread); everything else is audio-thread safe.
*/
#pragma once

#include "platform/ZeroPageBlock.h"

#include <array>

namespace OMBRIXFilters
{
class CombDelayLine
{
public:
    /** Message thread: room for delays up to maximumDelay samples in 1 or 2 channels; empty, delay 0. */
    void prepare (int numChannels, int maximumDelay);

    /** Empties the line; the delay stays. */
    void reset() noexcept;

    /** The delay in samples, limited to 0..getMaximumDelayInSamples(). */
    void setDelay (float delayInSamples) noexcept;

    /** The longest delay in samples. */
    int getMaximumDelayInSamples() const noexcept { return totalSize - 1; }

    /** The sample the delay ago, interpolated between its two neighbours; moves the read position on. */
    float popSample (int channel) noexcept;

    /** Writes the next sample of a channel. */
    void pushSample (int channel, float sample) noexcept;

    /** Backs the line's samples with pages without writing them (ResidentPages); not on the audio thread. */
    void makeResident() const noexcept;

private:
    OMBRIX::ZeroPageBlock storage;
    std::array<float*, 2> lines {};
    std::array<int, 2> readPos {}, writePos {};
    int numLines = 0;
    int totalSize = 4;
    float delay = 0.0f;
    float delayFrac = 0.0f;
    int delayInt = 0;
    bool pushed = false; // a sample was pushed since the line was last emptied
};
} // namespace OMBRIXFilters
