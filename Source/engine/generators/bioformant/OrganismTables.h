/*
    The tables one Bioformant rebuild fills: 64 frames of 2048 samples and,
    per frame, the amplitudes and phases of harmonics 1..900 (rows of 1025,
    indexed by harmonic number; the rest stay 0). About 1 MB, so it lives
    inside a heap-allocated organism or behind a pointer.
*/
#pragma once

#include <array>
#include <cstddef>

namespace OMBRIX::Generators::Bioformant
{
constexpr int kTableFrames = 64;
constexpr int kFrameSamples = 2048;
constexpr int kHarmonicRowSize = 1025;
constexpr int kTopHarmonic = 900;

using HarmonicRow = std::array<float, kHarmonicRowSize>;
using FrameSamples = std::array<float, kFrameSamples>;

struct OrganismTables
{
    std::array<FrameSamples, kTableFrames> frames {};
    std::array<HarmonicRow, kTableFrames> amplitude {};
    std::array<HarmonicRow, kTableFrames> phase {}; ///< radians; continuous across frames after unwrapping
};
} // namespace OMBRIX::Generators::Bioformant
