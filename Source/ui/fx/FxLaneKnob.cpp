#include "ui/fx/FxLaneKnob.h"

#include "ui/fx/VavavovuzFXModuleBase.h"

namespace Vavavovuz
{
juce::String laneKnobName (const juce::String& moduleWord, int lane, const juce::String& name)
{
    return moduleWord + juce::String (lane + 1) + juce::String (juce::CharPointer_UTF8 (" \xc2\xb7 ")) + name;
}

std::unique_ptr<OMBRIX::UI::ModulatableKnob> makeLaneKnob (const VavavovuzFXModuleBase& panel, juce::AudioProcessorValueTreeState& state,
                                                           const juce::String& moduleWord, int destination, const juce::String& globalId,
                                                           const juce::String& name)
{
    return std::make_unique<OMBRIX::UI::ModulatableKnob> (state, destination, panel.lane, panel.laneParamId (globalId),
                                                          laneKnobName (moduleWord, panel.lane, name), 0);
}
} // namespace Vavavovuz
