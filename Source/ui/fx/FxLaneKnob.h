/*
    The lane knob of the FX module panels: a ModulatableKnob for a fixed
    modulation destination of the panel's lane, bound to the lane parameter
    of a global FX parameter id (or to the global id when the module type has
    no lane parameter for it), named "<module word><number> · <name>" by the
    module's number in the rack (VavavovuzFXModuleBase::setRackNumber).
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

/** The knob's name after the rack number: " · " + name. */
juce::String laneKnobSuffix (const juce::String& name);

/** A lane knob of the panel (not yet added to it) for the destination and global id, named by the panel's
    rack number through every renumbering. */
std::unique_ptr<OMBRIX::UI::ModulatableKnob> makeLaneKnob (VavavovuzFXModuleBase& panel, juce::AudioProcessorValueTreeState& state,
                                                           const juce::String& moduleWord, int destination, const juce::String& globalId,
                                                           const juce::String& name);
} // namespace Vavavovuz
