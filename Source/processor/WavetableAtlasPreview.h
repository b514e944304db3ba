/*
    WavetableAtlasPreview: the wavetable atlas's preview of one oscillator's
    table: a revision number and the frame stack the atlas draws. The
    processor keeps one per oscillator; the atlas's analysis fills it.
*/
#pragma once

#include <cstdint>
#include <vector>

struct WavetableAtlasPreview
{
    std::uint64_t revision = 0;
    std::vector<std::vector<float>> frameStack; ///< one reduced frame per table frame
    bool valid = false;
    bool pending = false;
};
