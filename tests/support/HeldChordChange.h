/*
    Measures for a change of sound made while a chord holds: the chord a
    player holds (48, 55, 60 and 64 at velocity 100), a sound's own peak as
    it plays that chord, and how far the change stands out of the sounds on
    either side of it, for the tests of preset changes and Diver Uror
    hand-overs under held notes.
*/
#pragma once

#include "support/RenderHarness.h"

#include <array>
#include <vector>

namespace OMBRIX::Testing
{
/** The held chord's notes. */
constexpr std::array<int, 4> kHeldChord { 48, 55, 60, 64 };

/** The held chord's velocity, 1..127. */
constexpr int kHeldChordVelocity = 100;

/** The sound alone: the loudest block of the held chord over 3 s, longer than any change's render (an
    arpeggio at random reaches its loudest only over its whole pattern). */
float heldChordPeak (RenderHarness& sound);

/** The loudest of the signal's per-sample magnitudes (the louder channel's) that start in
    [windowStart, windowEnd), in stretches of stretchLength samples, each taken against the louder of the
    surroundings samples before it and the surroundings samples after it: how far, in dB, a stretch stands
    out of the sound around it. A step where one sound hands over to another stands out of both. */
float loudestStretchOverItsSurroundingsDb (const std::vector<float>& magnitudes, int windowStart, int windowEnd,
                                           int stretchLength, int surroundings);

/** Appends the per-sample magnitude of the louder channel of a block's first numSamples samples. */
void appendMagnitudes (const juce::AudioBuffer<float>& block, int numSamples, std::vector<float>& magnitudes);

/** A gain as decibels, -200 for silence. */
float decibels (float gain);
} // namespace OMBRIX::Testing
