/*
    Spectral partial tools shared by the frame generators and the wavetable
    Mutate engine: a plain radix-2 transform, peak picking, clustering of peaks
    into partials, seeded reshuffling, per-partial decay tilt and frame-by-frame
    resynthesis of a partial list. Everything here is a pure function of its
    arguments (the shuffle advances the generator state it is handed), so it
    may run on any number of worker threads at once.
*/
#pragma once

#include <complex>
#include <cstdint>
#include <vector>

namespace OMBRIX::Wavetable
{
/** One spectral partial of a frame. */
struct SpectralPartial
{
    int32_t bin = 0;        ///< index into a spectrum of the frame size
    float amplitude = 0.0f; ///< linear amplitude
    float width = 1.5f;     ///< spread half-width in bins
    float phase = 0.0f;     ///< radians
    float decay = 0.999f;   ///< amplitude factor per frame
};

/** Settings of a partial resynthesis; resynthesizePartials reads frameCount, frameSize and dcBlockCoefficient. */
struct SpectralResynthesisSettings
{
    int32_t frameCount = 1;
    int32_t frameSize = 2048;
    int32_t fftOrder = 11;
    int32_t maxPartials = 0;
    int32_t peakRadius = 0;
    float outputPeak = 1.0f;
    float dcBlockCoefficient = 0.995f;
    bool normaliseFrames = true;
    int32_t perFrameSwitch = 0;
};

using ComplexSpectrum = std::vector<std::complex<float>>;

/** In-place radix-2 transform of a power-of-two length; forward uses e^(+2*pi*i*nk/N),
    inverse e^(-2*pi*i*nk/N) and divides by N. */
void fftRadix2InPlace (ComplexSpectrum& spectrum, bool inverse);

/** Indices 2 <= i < n-2 that are strict local maxima, loudest first, at most maxPeaks. */
void findSpectralPeaks (const float* magnitudes, int n, int maxPeaks, std::vector<int>& peaks);

/** Clusters the peaks (in their order) within radius bins into at most maxPartials partials. */
void extractPartials (const float* magnitudes,
                      const std::vector<int>& peaks,
                      int radius,
                      int maxPartials,
                      std::vector<SpectralPartial>& partials);

/** Sorts by bin, applies the seeded edits of the mode (negative: drawn) and draws new phases. */
void shufflePartials (std::vector<SpectralPartial>& partials, uint64_t& state, int frameSize, int mode);

/** Sets each partial's decay so that higher partials die faster; x in 0..1 lengthens all decays. */
void tiltPartials (std::vector<SpectralPartial>& partials, float x, int frameSize);

/** Renders frame l of the partial list into out (frameSize samples) through the spectrum scratch. */
void resynthesizePartials (const std::vector<SpectralPartial>& partials,
                           int frameIndex,
                           const SpectralResynthesisSettings& settings,
                           ComplexSpectrum& spectrum,
                           float* out);
} // namespace OMBRIX::Wavetable
