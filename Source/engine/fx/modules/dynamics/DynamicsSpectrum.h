/*
    DynamicsSpectrumAnalyser: the Dynamics panel's before-and-after spectrum,
    96 bands on a logarithmic scale from 20 Hz to 20 kHz (or just below
    Nyquist). Both signals go into 512-sample histories; every interval
    samples (256, or 2048 in Eco quality) the histories are Hann-windowed,
    transformed and each band takes the largest magnitude of its bins in dB.
    It runs on the audio thread, so its transform is one that never
    allocates (RealtimeFft); the transform and its buffers are made in prepare.
*/
#pragma once

#include "platform/RealtimeFft.h"

#include <juce_core/juce_core.h>

#include <algorithm>
#include <array>
#include <memory>

namespace OMBRIX::Dynamics
{
class DynamicsSpectrumAnalyser
{
public:
    static constexpr int kNumBands = 96;
    static constexpr int kSize = 512;

    using Spectrum = std::array<float, kNumBands>; ///< dB

    /** Makes the window, the FFT and the band edges for the rate; clears the histories. Allocates. */
    void prepare (double sampleRate);

    /** Samples between two spectra. */
    void setInterval (int samples) noexcept { interval = samples; }

    /** The number of samples the block about to be pushed holds. The spectra are read once the block
        is through, so a spectrum that a later one of the same block replaces is never computed. */
    void beginBlock (int numSamples) noexcept { samplesToCome = numSamples; }

    /** The next input sample (before processing); pair it with one pushOutput. */
    void pushInput (float sample) noexcept { history[0][(size_t) position] = sample; }

    /** The next output sample; computes the spectra when the interval is reached. */
    void pushOutput (float sample) noexcept
    {
        history[1][(size_t) position] = sample;
        position = (position + 1) % kSize;
        samplesToCome = std::max (samplesToCome - 1, 0);

        if (++counter >= interval)
        {
            counter = 0;

            if (samplesToCome < interval)
                compute();
        }
    }

    const Spectrum& getInputSpectrum() const noexcept { return spectra[0]; }
    const Spectrum& getOutputSpectrum() const noexcept { return spectra[1]; }

private:
    void compute() noexcept;

    std::array<float, kSize> window {};
    std::array<std::array<float, kSize>, 2> history {};
    int position = 0, counter = 0, interval = 256;
    int samplesToCome = 0; ///< of the block being pushed, after the current sample
    std::unique_ptr<OMBRIX::Platform::RealtimeFft> fft;
    std::array<int, kNumBands> bandStart {}, bandEnd {};
    std::array<Spectrum, 2> spectra {};
};
} // namespace OMBRIX::Dynamics
