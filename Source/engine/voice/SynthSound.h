/*
    SynthSound: the processor's one synthesiser sound. It applies to every note
    on every channel; what a voice plays comes from the engine settings, not
    from the sound.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Voice
{
class SynthSound : public juce::SynthesiserSound
{
public:
    bool appliesToNote (int) override { return true; }
    bool appliesToChannel (int) override { return true; }
};
} // namespace OMBRIX::Voice
