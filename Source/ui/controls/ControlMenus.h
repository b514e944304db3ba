/*
    The sections every readout-aware control's right-click menu shares:
    READOUTS, which switches the process-wide readout mode, and the MIDI
    learn items of the control's parameter, with the handler of a chosen
    MIDI-learn result. Callers build their own PopupMenu from these.
    Message thread only.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::Processor
{
class MidiLearnManager;
}

namespace OMBRIX::UI
{
class NoteDnaInteractionService;

/** Result ids of the MIDI-learn items. */
enum MidiLearnMenuId
{
    midiLearnItemId = 5001,
    midiReLearnItemId = 5002,
    midiRemoveItemId = 5003,
    midiCancelItemId = 5004
};

/** What handleMidiLearnMenuResult did. */
enum MidiLearnMenuOutcome
{
    notMidiLearnResult = 0,
    learnRequested = 1,
    bindingRemoved = 2,
    learnCancelled = 3,
    midiLearnRefused = 4
};

/** True when the readout mode is Native or Off. */
bool isReadoutModeNotLegacy();

/** Appends "READOUTS" with Native, Legacy and Off (ticked as the mode is) and a separator; each
    item sets the mode and repaints the component when it still exists. */
void addReadoutModeItems (juce::PopupMenu& menu, juce::Component* component);

/** Shows a menu holding only the READOUTS section, at the mouse. */
void showReadoutModeMenu (juce::Component* component);

/** Appends the parameter's MIDI-learn items, after a separator when separatorFirst. */
void addMidiLearnItems (juce::PopupMenu& menu, OMBRIX::Processor::MidiLearnManager& midiLearn, const juce::String& parameterId,
                        bool separatorFirst);

/** Acts on a chosen menu result for the parameter's binding; a learn first disarms the Note DNA
    service's WRITE (null for none), restoring a running write. */
int handleMidiLearnMenuResult (int result, OMBRIX::Processor::MidiLearnManager& midiLearn, NoteDnaInteractionService* noteDna,
                               const juce::String& parameterId);
} // namespace OMBRIX::UI
