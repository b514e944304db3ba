/*
    RealtimeFft: a real-signal FFT that the audio thread can run. JUCE's FFT
    runs FFTW with in-place plans, and FFTW executes those through buffers it
    allocates and frees on every call; this one plans FFTW out of place, which
    executes without touching the heap. The data layout and scaling are
    JUCE's real-only transforms': the forward result is size/2 + 1 complex
    bins interleaved as re, im (bin 0 first), and the inverse divides by the
    size. Plans are made on construction (any non-audio thread); forward and
    inverse are safe on any thread, the audio thread included.
*/
#pragma once

#include <juce_core/juce_core.h>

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

    /** size real samples to size/2 + 1 interleaved complex bins (size + 2 floats). The arrays must not overlap. */
    void forward (const float* samples, float* bins) const noexcept;

    /** size/2 + 1 interleaved complex bins to size real samples, divided by the size. The bins are used as
        scratch and overwritten; the arrays must not overlap. */
    void inverse (float* bins, float* samples) const noexcept;

private:
    struct Plans;

    int size;
    std::unique_ptr<Plans> plans;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RealtimeFft)
};
} // namespace OMBRIX::Platform
