/*
    Which parameters MIDI learn may bind, and how a learned controller
    value reaches them: continuously, or snapped to the parameter's legal
    values. A fixed list of instrument parameters, and the FX lane
    parameters by their suffix ("vavavovuz_<lane>_<suffix>").
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Fx
{
/** MIDI learn kinds: not learnable, continuous, stepped. */
enum MidiLearnKind : int
{
    kNotLearnable = 0,
    kLearnContinuous = 1,
    kLearnStepped = 2
};

/** The MIDI-learn kind of a parameter id. */
int midiLearnSlotForParamId (const juce::String& parameterId);
} // namespace OMBRIX::Fx
