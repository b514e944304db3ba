// The nine grain settings a modulation route can drive, in the order of the
// grain destinations: each with the suffix of its parameter id
// (OSC1_GRAIN_<suffix>), its short label and its modulation span, the
// distance a full-depth route moves the setting in its own units. Grain
// destination g (1..18) is oscillator (g - 1) / 9 + 1 and row (g - 1) % 9.
#pragma once

#include "engine/oscillators/GrainParameters.h"

#include <array>

namespace OMBRIX::Oscillators
{
struct GrainControl
{
    const char* parameterSuffix; ///< the id's tail after "OSC<n>_GRAIN_"
    const char* label;           ///< short name of the setting
    int index;                   ///< row 0..8, the setting's place in GrainModulation
    float modulationSpan;        ///< offset of a full-depth route, in the setting's units
};

inline constexpr std::array<GrainControl, kNumModulatedGrainSettings> grainControlTable { {
    { "POSITION", "Position", 0, 1.0f },
    { "SCAN_RATE", "Scan", 1, 4.0f },     // region passes per second
    { "SIZE_MS", "Size", 2, 495.0f },     // ms, the whole 5..500 range
    { "DENSITY", "Density", 3, 119.75f }, // grains per second, the whole 0.25..120 range
    { "SPRAY", "Spray", 4, 1.0f },
    { "PITCH_SPREAD", "Pitch Spread", 5, 24.0f }, // semitones
    { "COHERENCE", "Coherence", 6, 1.0f },
    { "STEREO_FIELD", "Stereo Field", 7, 1.0f },
    { "ANCHOR", "Anchor", 8, 1.0f },
} };

/** Number of grain destinations: nine per main oscillator. */
constexpr int kNumGrainDestinations = 2 * kNumModulatedGrainSettings;

/** The row grain destination g (1..18) drives, or null outside 1..18. */
constexpr const GrainControl* findGrainControl (int grainDestination) noexcept
{
    if (grainDestination < 1 || grainDestination > kNumGrainDestinations)
        return nullptr;

    return &grainControlTable[(size_t) ((grainDestination - 1) % kNumModulatedGrainSettings)];
}
} // namespace OMBRIX::Oscillators
