/*
    EditorModSourceProvider: the editor's previews of modulation sources for
    the Reredo Rivoze page: two sine cycles for an LFO, an attack, decay and
    sustain shape for an envelope, a flat half level for any other source.
*/
#pragma once

#include "ui/modulation/ModSourceProvider.h"

namespace OMBRIX::UI
{
class EditorModSourceProvider : public ModSourceProvider
{
public:
    /** Clears the buffer and writes channel 0; false (nothing written) for "Off" and an empty name. */
    bool renderSourcePreview (const juce::String& sourceName, juce::AudioBuffer<float>& buffer) override;
};
} // namespace OMBRIX::UI
