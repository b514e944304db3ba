/*
    The finishing step that every factory table frame passes through (start at
    a rising zero crossing, a soft loop seam, no DC, peak at -0.1 dBFS), and the
    recursive distortion step of the "Recursive Distortion" table.
*/
#pragma once

#include <vector>

namespace OMBRIX::Wavetable
{
/** Peak of a finished factory frame: -0.1 dBFS. */
constexpr float kFactoryFramePeak = 0.9885531f;

/** Rotates the frame to its first rising zero crossing, blends the loop seam over eight pairs,
    removes DC and normalises the peak to -0.1 dBFS (a silent frame stays silent). */
void finaliseFactoryFrame (std::vector<float>& frame);

/** One step of the recursive distortion: drive, triangle fold and a sine mix, then the peak to 0.95. */
void recursiveDistortStep (std::vector<float>& state, float drive, float fold, float sineMix);
} // namespace OMBRIX::Wavetable
