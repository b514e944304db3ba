/*
    ModSourceProvider: what the modulation page asks of its owner to draw a
    small preview of a modulation source. The editor implements it; the page
    holds a non-owning pointer.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::UI
{
class ModSourceProvider
{
public:
    virtual ~ModSourceProvider() = default;

    /** Fills the buffer with a preview of the named source; false when there is none. */
    virtual bool renderSourcePreview (const juce::String& sourceName, juce::AudioBuffer<float>& buffer) = 0;
};
} // namespace OMBRIX::UI
