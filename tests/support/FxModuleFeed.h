/*
    Drives a module of the processor's FX chain the way the audio thread
    does, so that a panel test sees the frames that module publishes: one
    block of a loud stereo tone through the module's process. Only while no
    audio thread runs (the processor is prepared but not playing).
*/
#pragma once

#include "engine/fx/VavavovuzEngine.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

namespace OMBRIX::Testing
{
/** Processes one block of numSamples through the module at the chain position. */
inline void feedFxModule (const Vavavovuz::VavavovuzEngine& engine, int position, int numSamples = 512)
{
    juce::AudioBuffer<float> buffer (2, numSamples);
    for (int i = 0; i < numSamples; ++i)
    {
        buffer.setSample (0, i, 0.8f * std::sin ((float) i * 0.05f));
        buffer.setSample (1, i, 0.5f * std::sin ((float) i * 0.071f));
    }
    juce::dsp::AudioBlock<float> block (buffer);
    engine.getSlot (position).module->process (juce::dsp::ProcessContextReplacing<float> (block));
}
} // namespace OMBRIX::Testing
