/*
 * Turns samples the caller writes into getInput into bin magnitudes, with planning and allocation
 * kept to the constructor.
 */
#include "platform/RealFft.h"

#include "platform/FftFactory.h"

#include <fftw3.h>

#include <cmath>

namespace OMBRIX::Platform
{
RealFft::RealFft (int order)
    : size (1 << order)
{
    makeFftwPlannerThreadSafe();
    input = fftwf_alloc_real ((size_t) size);
    auto* spectrum = fftwf_alloc_complex ((size_t) size / 2 + 1);
    output = spectrum;
    std::fill (input, input + size, 0.0f);
    // FFTW_DESTROY_INPUT lets an execution overwrite the input, so all samples must be written
    // again before each computeMagnitudes.
    plan = fftwf_plan_dft_r2c_1d (size, input, spectrum, FFTW_ESTIMATE | FFTW_DESTROY_INPUT);
}

RealFft::~RealFft()
{
    fftwf_destroy_plan (static_cast<fftwf_plan> (plan));
    fftwf_free (output);
    fftwf_free (input);
}

void RealFft::computeMagnitudes (float* magnitudes) noexcept
{
    fftwf_execute (static_cast<fftwf_plan> (plan));
    const auto* spectrum = static_cast<const fftwf_complex*> (output);

    // Order 10 gives 1024 samples and 513 magnitudes, unscaled.
    for (int k = 0; k <= size / 2; ++k)
        magnitudes[k] = std::hypot (spectrum[k][0], spectrum[k][1]);
}
} // namespace OMBRIX::Platform
