/*
 * Builds a knob for the panel's lane: the panel turns the global parameter id into the lane's id,
 * then names the finished knob, which the caller owns.
 */
#include "ui/fx/FxLaneKnob.h"

#include "ui/fx/VavavovuzFXModuleBase.h"

namespace Vavavovuz
{
juce::String laneKnobSuffix (const juce::String& name)
{
    // The bytes c2 b7 are a middle dot in UTF-8, so "Mix" becomes " · Mix".
    return juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + name;
}

std::unique_ptr<OMBRIX::UI::ModulatableKnob> makeLaneKnob (VavavovuzFXModuleBase& panel, juce::AudioProcessorValueTreeState& state,
                                                           const juce::String& moduleWord, int destination, const juce::String& globalId,
                                                           const juce::String& name)
{
    auto knob = std::make_unique<OMBRIX::UI::ModulatableKnob> (state, destination, panel.lane, panel.laneParamId (globalId), juce::String(), 0);
    panel.nameByRackNumber (*knob, moduleWord, laneKnobSuffix (name));
    return knob;
}
} // namespace Vavavovuz
