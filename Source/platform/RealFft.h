/*
    RealFft: a forward FFT of 2^order real samples that neither allocates nor
    frees once it is made, so it can run on the audio thread. JUCE's FFT runs
    FFTW in place, and FFTW serves in-place real transforms with plans that
    buffer through memory they allocate and free on every call; this plan is
    out of place, on arrays of its own, which FFTW's planner serves without
    buffers. The magnitudes are those that
    juce::dsp::FFT::performFrequencyOnlyForwardTransform gives.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Platform
{
class RealFft
{
public:
    /** Plans the transform (FFTW's planner, in its thread-safe mode). Allocates: not on the audio thread. */
    explicit RealFft (int order);
    ~RealFft();

    /** Points of the transform. */
    int getSize() const noexcept { return size; }

    /** The input: getSize() samples, written before computeMagnitudes. */
    float* getInput() noexcept { return input; }

    /** Writes the magnitudes of bins 0 .. getSize() / 2 into magnitudes (getSize() / 2 + 1 values). */
    void computeMagnitudes (float* magnitudes) noexcept;

private:
    int size;
    float* input = nullptr;
    void* output = nullptr; ///< fftwf_complex[size / 2 + 1]
    void* plan = nullptr;   ///< fftwf_plan

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RealFft)
};
} // namespace OMBRIX::Platform
