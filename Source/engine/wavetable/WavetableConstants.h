/*
    Sizes shared by every wavetable user: the frame length, the band-limited
    mip levels, the factory tables and the frame limit of a table file, with
    the number of catalogue slots from the engine's constants.
*/
#pragma once

#include "engine/EngineConstants.h"

namespace OMBRIX
{
/** Samples in one single-cycle wavetable frame. */
constexpr int kWavetableFrameSize = 2048;

/** Mask that wraps a read index into one frame. */
constexpr int kWavetableFrameMask = kWavetableFrameSize - 1;

/** Band-limited mip levels of a built set. */
constexpr int kWavetableMipLevels = 11;

/** Largest number of frames a table file may hold. */
constexpr int kMaxWavetableFileFrames = 1024;

/** Frames of every factory table. */
constexpr int kFactoryWavetableFrames = 64;

/** Procedural factory tables (slots 2 to 34). */
constexpr int kNumFactoryWavetables = 33;

/** Built-in tables: "Basic Shapes" and the factory tables. */
constexpr int kNumBuiltInWavetables = kNumFactoryWavetables + 1;
} // namespace OMBRIX
