/*
 * Fixes the window and each band's bin range in advance, then takes the two sample histories in
 * turn through one shared transform and keeps each band's peak in dB.
 */
#include "engine/fx/modules/dynamics/DynamicsSpectrum.h"

#include "engine/fx/modules/dynamics/DynamicsGainLaw.h"

namespace OMBRIX::Dynamics
{
void DynamicsSpectrumAnalyser::prepare (double sampleRate)
{
    for (int i = 0; i < kSize; ++i)
        window[(size_t) i] = 0.5f - 0.5f * std::cos (juce::MathConstants<float>::twoPi * (float) i / (float) (kSize - 1));

    fft = std::make_unique<OMBRIX::Platform::RealtimeFft> (9);

    const auto binWidth = sampleRate / kSize;
    const auto top = std::max (std::min (sampleRate / 2.0 - binWidth, 20000.0), 20.2);
    const auto ratio = top / 20.0;

    for (int k = 0; k < kNumBands; ++k)
    {
        const auto start = std::clamp ((int) std::floor (20.0 * std::pow (ratio, k / 96.0) / binWidth), 0, 255);
        const auto stop = (int) std::ceil (20.0 * std::pow (ratio, (k + 1) / 96.0) / binWidth);
        bandStart[(size_t) k] = start;
        // Low bands can be narrower than a bin, so each keeps at least one: at 48 kHz bins lie
        // 93.75 Hz apart, and band 0 (20 to 21.5 Hz) reads bin 0 alone.
        bandEnd[(size_t) k] = stop < start + 1 ? start + 1 : std::min (stop, 256);
    }

    for (auto& h : history)
        h.fill (0.0f);

    for (auto& s : spectra)
        s.fill (-120.0f);

    position = counter = samplesToCome = 0;
    // Discards any earlier setInterval, which must be called again after this.
    interval = 256;
}

void DynamicsSpectrumAnalyser::compute() noexcept
{
    if (fft == nullptr)
        return;

    for (size_t which = 0; which < 2; ++which)
    {
        auto* samples = fft->getSamples();

        // pushOutput has already advanced position to the oldest sample, so the copy runs in time
        // order.
        for (int i = 0; i < kSize; ++i)
            samples[i] = history[which][(size_t) ((position + i) % kSize)] * window[(size_t) i];

        fft->forward();
        const auto* bins = fft->getBins();

        for (int k = 0; k < kNumBands; ++k)
        {
            auto largest = 0.0f;

            for (int bin = bandStart[(size_t) k]; bin < bandEnd[(size_t) k]; ++bin)
                largest = std::max (largest, std::hypot (bins[2 * bin], bins[2 * bin + 1]));

            // The Hann window's samples sum to about 256, so this divides out its gain.
            spectra[which][(size_t) k] = levelToDecibels (largest / 256.0f);
        }
    }
}
} // namespace OMBRIX::Dynamics
