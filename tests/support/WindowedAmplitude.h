/*
    The amplitude of one frequency in a signal, read through a Hann window
    (a single bin of a windowed Fourier sum at any frequency), for tests that
    check which harmonics a render holds.
*/
#pragma once

#include <vector>

namespace OMBRIX::Testing
{
/** The Hann-windowed amplitude of a frequency in Hz in a signal at the sample rate. */
double windowedAmplitudeAt (const std::vector<float>& signal, double frequency, double sampleRate);
} // namespace OMBRIX::Testing
