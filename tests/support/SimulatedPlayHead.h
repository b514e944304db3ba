/*
    A host transport for tests: it reports a tempo, a sample and a musical
    position and the play state, and moves on by the block a test has just
    rendered, so a processor (in-process or through the VST3 test host) sees
    a host that plays, loops, jumps or stops.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::Testing
{
class SimulatedPlayHead : public juce::AudioPlayHead
{
public:
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setBpm (bpm);
        info.setTimeSignature (TimeSignature { 4, 4 });
        info.setTimeInSamples (samplePosition);
        info.setTimeInSeconds ((double) samplePosition / sampleRate);
        info.setPpqPosition (ppqPosition);
        info.setPpqPositionOfLastBarStart (std::floor (ppqPosition / 4.0) * 4.0);
        info.setIsPlaying (playing);
        return info;
    }

    /** Moves the position on by a rendered block while playing. */
    void advance (int numSamples)
    {
        if (! playing)
            return;

        samplePosition += numSamples;
        ppqPosition += numSamples / sampleRate * bpm / 60.0;
    }

    /** Moves to a musical position, with the sample position the host's timeline gives it at the current tempo. */
    void jumpTo (double ppq)
    {
        ppqPosition = ppq;
        samplePosition = (juce::int64) std::llround (ppq * 60.0 / bpm * sampleRate);
    }

    double sampleRate = 48000.0;
    double bpm = 120.0;
    juce::int64 samplePosition = 0;
    double ppqPosition = 0.0;
    bool playing = true;
};
} // namespace OMBRIX::Testing
