/*
    GrainWindowRamp: the window of every sample of a grain of one length and
    shape, laid out by the grain's age. While the grain size holds still, the
    field's grains all have one length, and reading their window from the
    ramp costs one load per register where working it out from the window
    table costs a division, a clamp and a blend of two table points per
    sample. Each value is the one the window table's read gives that sample
    (the same operations in the same order), so the samples do not change.

    The ramp is laid out again only once several grains in a row have started
    with a length and shape it does not hold, so a size swept by modulation,
    whose grains each have their own length, does not pay for a layout at
    every start. Fixed storage covers grains of up to kGrainWindowRampPoints
    samples; longer ones work their window out as before. Audio thread only.
*/
#pragma once

#include <memory>

namespace OMBRIX::Oscillators
{
/** The longest grain a ramp holds, in samples: 500 ms at 48 kHz. */
constexpr int kGrainWindowRampPoints = 24000;

/** Grains in a row that start with one length and shape before the ramp is laid out for them. */
constexpr int kGrainStartsBeforeRamp = 4;

class GrainWindowRamp
{
public:
    /** A grain of `length` samples with window 0..2 has started; lays the ramp out for that length and
        shape once kGrainStartsBeforeRamp grains in a row have started with them. */
    void noteGrainStart (int length, int window) noexcept;

    /** The ramp's values, one per age 0..length - 1 of a grain of length() samples; read only. */
    const float* values() const noexcept { return ramp.get(); }

    /** The grain length in samples the ramp holds; 0 while it holds none. */
    int length() const noexcept { return heldLength; }

    /** The window shape the ramp holds. */
    int window() const noexcept { return heldWindow; }

private:
    void layOut (int length, int window) noexcept;

    // Out of line: held in the engine, 96 KB would push the voice's other state apart.
    std::unique_ptr<float[]> ramp = std::make_unique<float[]> ((size_t) kGrainWindowRampPoints);
    int heldLength = 0, heldWindow = 0;
    int startLength = 0, startWindow = 0, startsInARow = 0;
};
} // namespace OMBRIX::Oscillators
