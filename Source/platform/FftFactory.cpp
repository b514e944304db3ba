#include "platform/FftFactory.h"

#include <fftw3.h>

#include <mutex>

namespace OMBRIX::Platform
{
std::unique_ptr<juce::dsp::FFT> makeFft (int order)
{
    static std::once_flag plannerMadeThreadSafe;
    std::call_once (plannerMadeThreadSafe, []
                    { fftwf_make_planner_thread_safe(); });
    return std::make_unique<juce::dsp::FFT> (order);
}
} // namespace OMBRIX::Platform
