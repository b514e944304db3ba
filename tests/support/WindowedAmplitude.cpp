/*
 * Correlates the signal with a cosine and a sine at the wanted frequency; it needs at least three
 * samples, as a shorter window sums to zero.
 */
#include "support/WindowedAmplitude.h"

#include <juce_core/juce_core.h>

#include <cmath>

namespace OMBRIX::Testing
{
double windowedAmplitudeAt (const std::vector<float>& signal, double frequency, double sampleRate)
{
    const auto n = signal.size();
    double re = 0.0, im = 0.0, windowSum = 0.0;

    for (size_t i = 0; i < n; ++i)
    {
        const auto w = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * (double) i / (double) (n - 1));
        const auto angle = juce::MathConstants<double>::twoPi * frequency * (double) i / sampleRate;
        re += w * signal[i] * std::cos (angle);
        im += w * signal[i] * std::sin (angle);
        windowSum += w;
    }

    // A sine of amplitude 0.5 sums to about 0.25 * windowSum, which this scales back to 0.5.
    return 2.0 * std::sqrt (re * re + im * im) / windowSum;
}
} // namespace OMBRIX::Testing
