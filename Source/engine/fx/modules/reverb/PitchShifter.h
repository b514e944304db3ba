/*
    PitchShifter: the shimmer of the Prism reverb, a two-tap delay-line pitch
    shifter. Two read taps sweep through a 10..80 ms window at the rate the
    pitch ratio asks for, half a window apart, and a raised-cosine crossfade
    hands over from one to the other before either jumps back, so the output
    carries the input transposed by the ratio. At a ratio of 1 the input
    passes unchanged.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

namespace Vavavovuz
{
class PitchShifter
{
public:
    /** Sizes the buffer for the rate (44100 when it is 1 or less), sets the phase the taps start from
        (its fractional part) and a ratio of 1 that later targets reach in 50 ms. Allocates. */
    void prepare (double sampleRate, float startPhase);

    /** Clears the buffer and rewinds the phase and write position. */
    void reset() noexcept;

    /** The pitch ratio to glide to (2 is an octave up). */
    void setRatioTarget (float target) noexcept { ratio.setTargetValue (target); }

    /** Writes x and returns the shifted signal. */
    float step (float x) noexcept;

private:
    float read (float delaySamples) const noexcept;

    double sampleRate = 44100.0;
    juce::SmoothedValue<float> ratio { 1.0f };
    std::vector<float> buffer;
    int size = 0, writeIndex = 0;
    float phase = 0.0f, startPhase = 0.0f;
    float minimumDelay = 0.0f, maximumDelay = 0.0f; ///< samples
};
} // namespace Vavavovuz
