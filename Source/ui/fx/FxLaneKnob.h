/*
    The lane knob of the FX module panels: a ModulatableKnob for a fixed
    modulation destination of the panel's lane, bound to the lane parameter
    of a global FX parameter id (or to the global id when the module type has
    no lane parameter for it), named "<module word><lane + 1> · <name>".
*/
#pragma once

#include "ui/modulation/ModulatableKnob.h"

#include <memory>

namespace Vavavovuz
{
class VavavovuzFXModuleBase;

/** One lane knob of a panel's table: its caption, its name in the knob's label, the global
    parameter id it binds through the lane and its modulation destination. */
struct LaneKnobSpec
{
    const char* caption;
    const char* name;
    const char* globalId;
    int destination;
};

/** "Delay " + (lane + 1) + " · " + name for the word "Delay ". */
juce::String laneKnobName (const juce::String& moduleWord, int lane, const juce::String& name);

/** A lane knob of the panel (not yet added to it) for the destination and global id. */
std::unique_ptr<OMBRIX::UI::ModulatableKnob> makeLaneKnob (const VavavovuzFXModuleBase& panel, juce::AudioProcessorValueTreeState& state,
                                                           const juce::String& moduleWord, int destination, const juce::String& globalId,
                                                           const juce::String& name);
} // namespace Vavavovuz
