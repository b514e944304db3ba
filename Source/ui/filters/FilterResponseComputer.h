/*
    FilterResponseComputer: measures the response of the voice's two-filter
    section by running a private copy of it on an impulse. Each curve comes
    from its own pass: the core is reset, settled on 50 ms of silence (so
    models with a start-up transient show their steady response) and fed a
    0.01 impulse, whose response is taken until it has died away (below
    1e-8 of the impulse over a whole block) or for 65536 samples, and
    transformed at each of the 256 log-spaced frequencies itself. A
    resonant comb rings for many times 8192 samples, and a response cut
    short there, or read between the bins of a transform, fills in its
    narrow notches. Measuring the real core shows every model, drive,
    character and routing as it sounds.

    Everything is allocated at construction or when the working rate changes;
    a computation allocates nothing. One thread at a time.
*/
#pragma once

#include "engine/filters/DualFilterUnit.h"
#include "ui/filters/FilterResponseRecords.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <utility>

namespace OMBRIX::UI
{
class FilterResponseComputer
{
public:
    static constexpr int kBlockLength = 2048;
    static constexpr int kMaxResponseLength = 32 * kBlockLength;

    FilterResponseComputer();
    ~FilterResponseComputer();

    /** Fills result (cleared first) with the three curves and the markers of the request. */
    void compute (const FilterResponseRequest& request, FilterResponseResult& result);

    /** Rate a request is measured at: at least 8000 Hz. */
    static double getWorkingRate (double sampleRate) noexcept;
    /** Samples of silence each pass settles on: 50 ms, 512..4096. */
    static int getSettlingLength (double sampleRate) noexcept;
    /** Frequency of the last curve point: 0.995 of Nyquist, at most 20 kHz. */
    static double getTopFrequency (double sampleRate) noexcept;
    /** Frequency of curve point k (0..255) at a sample rate. */
    static double getPointFrequency (int k, double sampleRate) noexcept;
    /** Where each filter takes its cutoff once the link rule is applied, clamped to 20..20000 Hz. */
    static std::pair<float, float> computeMarkers (const FilterResponseRequest& request) noexcept;

private:
    void prepareFor (double workingRate, int settlingLength);
    void measureCurve (const FilterResponseRequest& request, int routing, float balance,
                       std::array<float, FilterResponseResult::kNumPoints>& curve);

    OMBRIXFilters::DualFilterUnit core;
    juce::AudioBuffer<float> settling, impulse;
    std::array<double, FilterResponseResult::kNumPoints> coefficients {}; ///< Goertzel's 2 cos (w) at each point
    std::array<double, FilterResponseResult::kNumPoints> magnitudesLeft {}, magnitudesRight {};
    double preparedRate = 0.0;
    int preparedSettlingLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterResponseComputer)
};
} // namespace OMBRIX::UI
