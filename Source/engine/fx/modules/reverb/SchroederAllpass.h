/*
    SchroederAllpass: a delay of a fixed length wrapped in feedforward and
    feedback paths of gain g, flat in magnitude, diffusing what passes it. At
    g = 0 it is a plain delay of its length.
*/
#pragma once

#include <algorithm>
#include <vector>

namespace Vavavovuz
{
struct SchroederAllpass
{
    /** Sizes the buffer (at least one sample) and clears it. Allocates. */
    void prepare (int lengthSamples)
    {
        size = std::max (1, lengthSamples);
        buffer.assign ((size_t) size, 0.0f);
        position = 0;
    }

    void reset() noexcept
    {
        std::fill (buffer.begin(), buffer.end(), 0.0f);
        position = 0;
    }

    float process (float in, float g) noexcept
    {
        auto& slot = buffer[(size_t) position];
        const auto out = slot - g * in;
        slot = in + g * out;
        position = position + 1 == size ? 0 : position + 1;
        return out;
    }

    int size = 1;
    int position = 0;
    std::vector<float> buffer;
};
} // namespace Vavavovuz
