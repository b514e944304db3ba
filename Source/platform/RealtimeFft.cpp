/*
 * Transforms between two arrays the object owns, in either direction, through plans tied to those
 * arrays when it is constructed. Callers fill one array, execute, and read the other.
 */
#include "platform/RealtimeFft.h"

#include "platform/FftFactory.h"

#include <fftw3.h>

#include <algorithm>

namespace OMBRIX::Platform
{
struct RealtimeFft::Plans
{
    fftwf_plan forward = nullptr;
    fftwf_plan inverse = nullptr;
};

RealtimeFft::RealtimeFft (int order)
    : size (1 << order),
      samples (static_cast<float*> (fftwf_malloc (sizeof (float) * (size_t) size))),
      bins (static_cast<float*> (fftwf_malloc (sizeof (float) * (size_t) (size + 2)))),
      plans (std::make_unique<Plans>())
{
    makeFftwPlannerThreadSafe();
    std::fill (samples, samples + size, 0.0f);
    std::fill (bins, bins + size + 2, 0.0f);

    // Estimated plans leave the arrays alone while planning.
    auto* complexBins = reinterpret_cast<fftwf_complex*> (bins);
    plans->forward = fftwf_plan_dft_r2c_1d (size, samples, complexBins, FFTW_ESTIMATE | FFTW_PRESERVE_INPUT);
    // A complex-to-real plan may destroy its input, so bins needed after inverse() must be copied
    // first.
    plans->inverse = fftwf_plan_dft_c2r_1d (size, complexBins, samples, FFTW_ESTIMATE);
}

RealtimeFft::~RealtimeFft()
{
    fftwf_destroy_plan (plans->forward);
    fftwf_destroy_plan (plans->inverse);
    fftwf_free (samples);
    fftwf_free (bins);
}

void RealtimeFft::forward() noexcept
{
    fftwf_execute (plans->forward);
}

void RealtimeFft::inverse() noexcept
{
    fftwf_execute (plans->inverse);
    // FFTW leaves its transforms unscaled: for 8 samples of 1, bin 0 is 8 and the inverse yields 8
    // per sample until this 1/8 is applied.
    const auto scale = 1.0f / (float) size;

    for (int i = 0; i < size; ++i)
        samples[i] *= scale;
}
} // namespace OMBRIX::Platform
