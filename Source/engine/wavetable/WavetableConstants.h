/*
    Sizes shared by every wavetable user: the frame length and the number of
    catalogue slots.
*/
#pragma once

namespace OMBRIX
{
/** Samples in one single-cycle wavetable frame. */
constexpr int kWavetableFrameSize = 2048;

/** Number of wavetable catalogue slots. */
constexpr int kMaxWavetableSlots = 4096;
} // namespace OMBRIX
