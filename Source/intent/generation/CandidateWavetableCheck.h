/*
    A generated candidate that plays the wavetable engine is only of use
    when its slot holds a table the user can play now. Each compiled
    candidate is checked against the view of the wavetable catalogue taken
    when its generation began (WavetableDataView.h); a failure rejects the
    candidate with one of the GENESIS_WAVETABLE_* codes.

    A slot counts as usable by the catalogue's own rule (slotted, not
    missing, available), not by whether its table is loaded: built-in and
    file tables stay unloaded until first selected, and selecting the
    candidate's slot loads it.

    Reads only its arguments; any thread.
*/
#pragma once

#include "intent/compiler/CompiledPatch.h"

namespace ombrix::intent
{
struct WavetableSlotCheck
{
    bool ok = true;
    juce::String message; ///< the failing oscillator's code
};

/** Oscillator 1, then, only when it passes, oscillator 2. */
WavetableSlotCheck checkCandidateWavetableSlots (const juce::ValueTree& state, const WavetableDataView* authority);

/** Whether oscillator 1 or 2 passes; on failure its code goes into the check. An oscillator on another engine than
    wavetable passes without looking at the authority. */
bool checkOscillatorWavetableSlot (const juce::ValueTree& state, const WavetableDataView* authority, int oscillator,
                                   WavetableSlotCheck& check);

/** A generation's compile context, its picture at the initial values, over the generation's view. */
PatchCompilerContext makeWavetableChoiceContext (std::shared_ptr<const WavetableDataView> authority);
} // namespace ombrix::intent
