/*
 * Renders a fixed chord to find a sound's own peak, and measures how far short stretches of a
 * signal rise above what lies around them. A test collects its rendered blocks into one list of
 * per-sample magnitudes with appendMagnitudes, then passes the whole list on, since a stretch may
 * be compared with samples from neighbouring blocks. Nothing is kept between calls.
 */
#include "support/HeldChordChange.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Testing
{
float heldChordPeak (RenderHarness& sound)
{
    const auto rate = sound.getSetup().sampleRate;
    const auto block = sound.getSetup().blockSize;
    RenderScore chord;

    // All notes start at sample 0 and no note-off is ever added, so the chord holds to the end of
    // the render. Velocity 100 becomes 100 / 127, about 0.79.
    for (const auto note : kHeldChord)
        chord.noteOn (0, note, (float) kHeldChordVelocity / 127.0f);

    const auto played = sound.render (chord, (int) (3.0 * rate));
    auto peak = 0.0f;

    for (int start = 0; start < played.getNumSamples(); start += block)
    {
        const auto length = juce::jmin (block, played.getNumSamples() - start);

        for (int channel = 0; channel < played.getNumChannels(); ++channel)
            peak = juce::jmax (peak, played.getMagnitude (channel, start, length));
    }

    return peak;
}

// Stretches lie end to end from windowStart, and the last may run past windowEnd. stretchLength
// must be above zero, or the loop would not advance. A stretch peaking at 0.5 beside surroundings
// peaking at 0.25 gives about 6 dB.
float loudestStretchOverItsSurroundingsDb (const std::vector<float>& magnitudes, int windowStart, int windowEnd,
                                           int stretchLength, int surroundings)
{
    const auto size = (int) magnitudes.size();
    // Ranges are clipped to the signal and an empty one counts as silence, so a stretch at either
    // end is judged by its one existing side.
    const auto peakOf = [&magnitudes, size] (int from, int to)
    {
        from = juce::jlimit (0, size, from);
        to = juce::jlimit (from, size, to);
        return from < to ? *std::max_element (magnitudes.begin() + from, magnitudes.begin() + to) : 0.0f;
    };

    auto loudest = -200.0f;

    for (auto start = juce::jmax (0, windowStart); start < juce::jmin (windowEnd, size); start += stretchLength)
    {
        const auto end = start + stretchLength;
        const auto around = juce::jmax (peakOf (start - surroundings, start), peakOf (end, end + surroundings));
        loudest = juce::jmax (loudest, decibels (peakOf (start, end)) - decibels (around));
    }

    return loudest;
}

void appendMagnitudes (const juce::AudioBuffer<float>& block, int numSamples, std::vector<float>& magnitudes)
{
    for (int i = 0; i < juce::jmin (numSamples, block.getNumSamples()); ++i)
    {
        auto magnitude = 0.0f;

        for (int channel = 0; channel < block.getNumChannels(); ++channel)
            magnitude = juce::jmax (magnitude, std::abs (block.getSample (channel, i)));

        magnitudes.push_back (magnitude);
    }
}

float decibels (float gain)
{
    return juce::Decibels::gainToDecibels (gain, -200.0f);
}
} // namespace OMBRIX::Testing
