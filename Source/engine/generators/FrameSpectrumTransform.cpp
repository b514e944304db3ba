/*
 * Turns spectra into frames in a fixed order: fetch the thread's instance, take the cleared
 * buffer, write the bins, then invert. The inverse runs in place and destroys the bins, so each
 * frame needs a freshly cleared and filled buffer.
 */
#include "engine/generators/FrameSpectrumTransform.h"

#include "platform/FftFactory.h"

namespace OMBRIX::Generators
{
FrameSpectrumTransform::FrameSpectrumTransform()
    : fft (Platform::makeFft (kOrder)),
      spectrum ((size_t) (2 * kSize), 0.0f)
{
}

FrameSpectrumTransform& FrameSpectrumTransform::forThisThread()
{
    thread_local FrameSpectrumTransform transform;
    return transform;
}

float* FrameSpectrumTransform::clearedSpectrum() noexcept
{
    std::fill (spectrum.begin(), spectrum.end(), 0.0f);
    return spectrum.data();
}

void FrameSpectrumTransform::inverseInto (float* frame) noexcept
{
    fft->performRealOnlyInverseTransform (spectrum.data());
    std::copy_n (spectrum.data(), kSize, frame);
}
} // namespace OMBRIX::Generators
