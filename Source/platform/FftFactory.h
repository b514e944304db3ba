/*
    One place that creates JUCE FFT objects. JUCE runs its FFT on FFTW here,
    and FFTW's planner is not thread-safe by default: generators and table
    builders plan transforms on several worker threads at once, so the planner
    is switched to its thread-safe mode before the first plan is made.
*/
#pragma once

#include <juce_dsp/juce_dsp.h>

#include <memory>

namespace OMBRIX::Platform
{
/** Switches FFTW's planner to its thread-safe mode, once for the process. */
void makeFftwPlannerThreadSafe();

/** A new FFT of 2^order points, safe to create on any non-audio thread. */
std::unique_ptr<juce::dsp::FFT> makeFft (int order);
} // namespace OMBRIX::Platform
