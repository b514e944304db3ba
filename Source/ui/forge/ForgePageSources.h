/*
    What the Forge page uses of the processor, handed over by the editor's
    root so the page never reaches for the processor itself: the parameter
    state (whose tree keeps the page's view choice) and the editor's
    activity clock its animated views run by.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

namespace OMBRIX::UI
{
class ActivityClock;

struct ForgePageSources
{
    juce::AudioProcessorValueTreeState& parameters;
    ActivityClock& activity;
};
} // namespace OMBRIX::UI
