/*
    ModulatedDelayLine: one line of a reverb feedback network. Its length
    glides to each new target, and a slow sine LFO moves the read position by
    a share of that length so the network's modes do not ring as fixed
    resonances. While the network is frozen the length and the LFO stand
    still, so the frozen tail keeps its pitch.
*/
#pragma once

#include "engine/fx/modules/reverb/ReverbDelayLine.h"

#include <juce_audio_basics/juce_audio_basics.h>

namespace Vavavovuz
{
struct ModulatedDelayLine
{
    /** Sizes the line for maximumDelaySamples and sets a length of 1 sample that later targets reach
        in rampSeconds. Allocates. */
    void prepare (double sampleRate, int maximumDelaySamples, double rampSeconds);

    /** Makes lengthSamples the length target (gliding, or at once when the ramp has no steps). */
    void setLengthTarget (float lengthSamples) noexcept;

    /** Makes the current target the length now, without a glide. */
    void adoptLength() noexcept;

    /** Advances the length and the LFO (unless frozen) and returns the line's signal at its modulated
        length, a depth share of the length either side. */
    float read (float depth, bool frozen, double sampleRate) noexcept;

    /** Writes the next sample, after every line of the network has been read. */
    void write (float sample) noexcept
    {
        line.write (0, sample);
        line.advance();
    }

    /** Clears the line; the modulated length restarts from the current length. */
    void reset() noexcept;

    ReverbDelayLine line;
    juce::SmoothedValue<float> length { 1.0f }; ///< samples
    float requestedLength = 1.0f;               ///< samples, the last target
    float modulatedLength = 1.0f;               ///< samples, at least 1
    float lfoPhase = 0.0f;                      ///< radians, 0..2 pi
    float lfoRate = 0.0f;                       ///< Hz
};
} // namespace Vavavovuz
