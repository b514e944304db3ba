/*
 * Looks up the beats of a rate and combines them with a tempo made usable first, so the division
 * never meets 0.
 */
#include "ui/arp/ArpStepClock.h"

#include <juce_core/juce_core.h>

#include <array>
#include <cmath>

namespace OMBRIX::UI
{
float arpRateBeats (int rateIndex) noexcept
{
    // The order is that of the choice indices, not of length.
    static constexpr std::array<float, 16> beats { 16.0f, 8.0f, 4.0f, 2.0f, 3.0f, 4.0f / 3.0f, 1.0f, 1.5f,
                                                   2.0f / 3.0f, 0.5f, 0.75f, 1.0f / 3.0f, 0.25f, 0.375f, 1.0f / 6.0f, 0.125f };
    return rateIndex >= 0 && rateIndex < (int) beats.size() ? beats[(size_t) rateIndex] : 1.0f;
}

double usableArpTempo (double bpm) noexcept
{
    // NaN would pass through jlimit unchanged, so it is caught here.
    if (! std::isfinite (bpm) || bpm <= 0.0)
        return 120.0;
    return juce::jlimit (20.0, 999.0, bpm);
}

double arpStepSeconds (double bpm, int rateIndex) noexcept
{
    return 60.0 / usableArpTempo (bpm) * (double) arpRateBeats (rateIndex);
}
} // namespace OMBRIX::UI
