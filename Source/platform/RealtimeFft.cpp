#include "platform/RealtimeFft.h"

#include "platform/FftFactory.h"

#include <fftw3.h>

#include <vector>

namespace OMBRIX::Platform
{
struct RealtimeFft::Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

RealtimeFft::RealtimeFft (int order)
    : size (1 << order),
      plans (std::make_unique<Plans>())
{
    makeFftwPlannerThreadSafe();

    // Planned on scratch arrays; unaligned plans may then run on any arrays of the same shape.
    std::vector<float> samples ((size_t) size);
    std::vector<fftwf_complex> bins ((size_t) (size / 2 + 1));
    constexpr unsigned int flags = FFTW_ESTIMATE | FFTW_UNALIGNED;
    plans->forward = fftwf_plan_dft_r2c_1d (size, samples.data(), bins.data(), flags);
    plans->inverse = fftwf_plan_dft_c2r_1d (size, bins.data(), samples.data(), flags);
}

RealtimeFft::~RealtimeFft()
{
    fftwf_destroy_plan (plans->forward);
    fftwf_destroy_plan (plans->inverse);
}

void RealtimeFft::forward (const float* samples, float* bins) const noexcept
{
    // FFTW's r2c does not write to its input when planned out of place.
    fftwf_execute_dft_r2c (plans->forward, const_cast<float*> (samples), reinterpret_cast<fftwf_complex*> (bins));
}

void RealtimeFft::inverse (float* bins, float* samples) const noexcept
{
    fftwf_execute_dft_c2r (plans->inverse, reinterpret_cast<fftwf_complex*> (bins), samples);
    const auto scale = 1.0f / (float) size;

    for (int i = 0; i < size; ++i)
        samples[i] *= scale;
}
} // namespace OMBRIX::Platform
