/*
    The inverse transform that the table-building generators turn spectra
    into 2048-sample frames with. Each thread gets its own transform object
    and work buffer on its first call and keeps them, so generators rebuilding
    on different worker threads share no scratch, and a rebuild allocates
    nothing after a thread's first one.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>
#include <vector>

namespace OMBRIX::Generators
{
class FrameSpectrumTransform
{
public:
    static constexpr int kOrder = 11;
    static constexpr int kSize = 1 << kOrder; ///< 2048 samples

    /** The calling thread's instance. */
    static FrameSpectrumTransform& forThisThread();

    /** The work buffer zeroed: 2 x 2048 floats, bin k's real part at [2k] and imaginary part at [2k + 1]. */
    float* clearedSpectrum() noexcept;

    /** Runs the real-only inverse transform (which divides by 2048) on the work buffer and copies
        the 2048 samples into frame. Only bins 0..1024 are read; the rest follow by symmetry. */
    void inverseInto (float* frame) noexcept;

private:
    FrameSpectrumTransform();

    std::unique_ptr<juce::dsp::FFT> fft;
    std::vector<float> spectrum;
};
} // namespace OMBRIX::Generators
