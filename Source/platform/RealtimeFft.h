/*
    RealtimeFft: a real-signal FFT that the audio thread can run. JUCE's FFT
    runs FFTW with in-place plans, and FFTW executes those through buffers it
    allocates and frees on every call. This one owns an aligned sample array
    and an aligned bin array and plans FFTW out of place between them, which
    executes without touching the heap and with FFTW's vector code. The data
    layout and scaling are JUCE's real-only transforms': the bins are size/2
    + 1 complex values interleaved as re, im (bin 0 first), and the inverse
    divides by the size. Plans are made on construction (any non-audio
    thread); forward and inverse are safe on any one thread at a time, the
    audio thread included.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <memory>

namespace OMBRIX::Platform
{
class RealtimeFft
{
public:
    /** Plans transforms of 2^order points. */
    explicit RealtimeFft (int order);
    ~RealtimeFft();

    /** Points of one transform. */
    int getSize() const noexcept { return size; }

    /** The size real samples: the forward transform's input and the inverse transform's output. */
    float* getSamples() noexcept { return samples; }

    /** The size/2 + 1 interleaved complex bins (size + 2 floats): the forward transform's output and the
        inverse transform's input. */
    float* getBins() noexcept { return bins; }

    /** Samples to bins; the samples are kept. */
    void forward() noexcept;

    /** Bins to samples, divided by the size; the bins are used as scratch and overwritten. */
    void inverse() noexcept;

private:
    struct Plans;

    int size;
    float* samples = nullptr;
    float* bins = nullptr;
    std::unique_ptr<Plans> plans;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RealtimeFft)
};
} // namespace OMBRIX::Platform
