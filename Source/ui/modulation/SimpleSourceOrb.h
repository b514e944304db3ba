/*
    SimpleSourceOrb: the orb of a source that has nothing to edit (velocity,
    note, arpeggiator position, mod wheel). It only starts route drags.
*/
#pragma once

#include "ui/modulation/SourceOrb.h"

namespace OMBRIX::UI
{
class SimpleSourceOrb : public SourceOrb
{
public:
    SimpleSourceOrb (juce::AudioProcessorValueTreeState& parameterState, int sourceIndex, juce::Colour colour,
                     const juce::String& label)
        : SourceOrb (parameterState, sourceIndex, colour, label, false)
    {
    }

protected:
    void applyValue (float) override {}
};
} // namespace OMBRIX::UI
