/*
    FilterResponseComputer: measures the response of the voice's two-filter
    section by running a private copy of it on an impulse. Each curve comes
    from its own pass: the core is reset, settled on 50 ms of silence (so
    models with a start-up transient show their steady response), fed a
    0.01 impulse over 8192 samples and transformed; the gain at 256
    log-spaced frequencies is read by interpolating between bins. Measuring
    the real core shows every model, drive, character and routing as it
    sounds.

    Everything is allocated at construction or when the working rate changes;
    a computation allocates nothing. One thread at a time.
*/
#pragma once

#include "engine/filters/DualFilterUnit.h"
#include "ui/filters/FilterResponseRecords.h"

#include "platform/RealtimeFft.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <utility>
#include <vector>

namespace OMBRIX::UI
{
class FilterResponseComputer
{
public:
    static constexpr int kFftOrder = 13;
    static constexpr int kFftSize = 1 << kFftOrder;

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
    OMBRIX::Platform::RealtimeFft fft { kFftOrder };
    std::vector<float> magnitudesLeft, magnitudesRight; ///< bins 0 .. kFftSize / 2
    juce::AudioBuffer<float> settling, impulse;
    double preparedRate = 0.0;
    int preparedSettlingLength = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FilterResponseComputer)
};
} // namespace OMBRIX::UI
