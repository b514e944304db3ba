/*
 * Creates FFT objects only after a once-per-process switch of FFTW's planner, so concurrent first
 * callers wait until that switch is done.
 */
#include "platform/FftFactory.h"

#include <fftw3.h>

#include <mutex>

namespace OMBRIX::Platform
{
void makeFftwPlannerThreadSafe()
{
    static std::once_flag plannerMadeThreadSafe;
    std::call_once (plannerMadeThreadSafe, []
                    { fftwf_make_planner_thread_safe(); });
}

std::unique_ptr<juce::dsp::FFT> makeFft (int order)
{
    makeFftwPlannerThreadSafe();
    return std::make_unique<juce::dsp::FFT> (order);
}
} // namespace OMBRIX::Platform
