// The settings a sample player reads for one render call, and the sample
// modulation the render core adds to them. Plain values in the parameters'
// own units; the player clamps and sanitises them itself.
#pragma once

namespace OMBRIX::Oscillators
{
/** The sample settings of one oscillator for one render call. */
struct SampleSettings
{
    int mode = 1;             ///< 0 "One-Shot", 1 "Gate", 2 "Loop"
    float start = 0.0f;       ///< region start, 0..1 of the sample
    float end = 1.0f;         ///< region end, 0..1 of the sample
    float loopStart = 0.0f;   ///< 0..1 of the sample
    float loopEnd = 1.0f;     ///< 0..1 of the sample
    float crossfadeMs = 5.0f; ///< loop crossfade, 0..200 ms
    int rootNote = 60;        ///< 1..127; 0 means the played note
    bool reverse = false;     ///< play backwards
    float startRandom = 0.0f; ///< 0..1 randomisation of the start position
    float gain = 1.0f;        ///< 0..2 linear
};

/** The sample modulation of one oscillator for one render call, added to the settings. */
struct SampleModulation
{
    float start = 0.0f;       ///< added to the region start, 0..1 units
    float gain = 0.0f;        ///< added to the gain
    float crossfadeMs = 0.0f; ///< added to the crossfade in ms
    float startRandom = 0.0f; ///< added to the start randomisation
};
} // namespace OMBRIX::Oscillators
