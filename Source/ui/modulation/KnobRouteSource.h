/*
    KnobRouteSource: where a ModulatableKnob finds the modulation manager
    whose index lists the routes that hit it, and the parts of the processor
    it writes routes to and reads sources and MIDI learn from, and the Note
    DNA service its note-local writes go through. The editor is
    one: it owns the manager for its whole life. A knob looks for the
    nearest parent that is a KnobRouteSource whenever it joins or leaves a
    hierarchy, listens to that manager's broadcast and copies its route
    lists; a knob under no such parent has no routes and writes none.
*/
#pragma once

#include "ui/modulation/RoutePublication.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <atomic>

namespace OMBRIX::Processor
{
class DisplayTelemetry;
}
namespace OMBRIX::Modulation
{
class GlobalLfoBank;
}
namespace OMBRIX::Processor
{
class MidiLearnManager;
}

namespace OMBRIX::UI
{
class ActivityClock;
class ModulationManager;
class NoteDnaInteractionService;

/** What the knobs below a source use; every part outlives those knobs. */
struct KnobServices
{
    ModulationManager& manager;
    juce::Component& readoutHost; ///< hosts the knobs' readouts and JUCE's value popup
    RouteWriteTarget routeWriter; ///< the processor's parameters, route slots, change message and Diver Uror coordinator
    OMBRIX::Processor::MidiLearnManager& midiLearn;
    NoteDnaInteractionService* noteDna;                   ///< the editor's Note DNA service; null for none
    const OMBRIX::Modulation::GlobalLfoBank& lfos;        ///< the LFOs' published values
    const std::atomic<float>& modWheel;                   ///< the mod wheel's published value, 0..1
    const OMBRIX::Processor::DisplayTelemetry& telemetry; ///< the envelope levels and macro offsets the audio thread published
    ActivityClock& activity;                              ///< the editor's clock the knobs' rings and readouts move by
};

class KnobRouteSource
{
public:
    virtual ~KnobRouteSource() = default;

    virtual KnobServices getKnobServices() = 0;
};
} // namespace OMBRIX::UI
