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
/** A new FFT of 2^order points, safe to create on any non-audio thread. */
std::unique_ptr<juce::dsp::FFT> makeFft (int order);

/** Switches FFTW's planner to its thread-safe mode, once per process, before any plan is made. */
void makeFftwPlannerThreadSafe();
} // namespace OMBRIX::Platform
