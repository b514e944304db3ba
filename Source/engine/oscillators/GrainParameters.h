// The grain settings of one oscillator for one sample of its grain engine,
// and the nine modulation offsets the render core adds to them, in the
// parameters' own units. The defaults are those of the parameter layout.
#pragma once

namespace OMBRIX::Oscillators
{
/** Number of grain settings a modulation route can reach per oscillator. */
constexpr int kNumModulatedGrainSettings = 9;

struct GrainParameters
{
    float position = 0.5f;     ///< 0..1 of the region
    float scanRate = 0.0f;     ///< region passes per second, -4..4
    float sizeMs = 90.0f;      ///< grain length in ms, 5..500
    float density = 12.0f;     ///< grains per second, 0.25..120
    float spray = 0.08f;       ///< 0..1 scatter of the start
    float pitchSpread = 0.0f;  ///< semitones, 0..24
    float coherence = 0.72f;   ///< 0..1: how much of the randomness is held back
    float stereoField = 0.55f; ///< 0..1 random pan width
    float anchor = 0.0f;       ///< 0..1 pull of the scan point towards the nearest transient
    float seed = 0.5f;         ///< 0..1 grain seed of the note
    int direction = 0;         ///< 0 "Forward", 1 "Reverse", 2 "Alternating", 3 "Random"
    int window = 0;            ///< 0 "Hann", 1 "Blackman-Harris", 2 "Tukey"
    bool freeze = false;       ///< holds the scan point still
};

/** The modulation offsets of the first nine grain settings, in their units. */
struct GrainModulation
{
    float position = 0.0f, scanRate = 0.0f, sizeMs = 0.0f, density = 0.0f, spray = 0.0f;
    float pitchSpread = 0.0f, coherence = 0.0f, stereoField = 0.0f, anchor = 0.0f;
};
} // namespace OMBRIX::Oscillators
