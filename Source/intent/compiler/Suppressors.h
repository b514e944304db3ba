/*
    When a prompt asks for a dry, close or effect-free sound, or for the
    arpeggiator to be gone, no pass may bring those effects back. The
    pre-pass runs before every ordinary write and silences the effects the
    prompt rules out; suppressedByIntent is asked by a pass before it writes
    an effect or arpeggiator parameter, and turns that write into the
    silencing value or drops it (with a line saying so).

    Inside one compile, on the compile's thread.
*/
#pragma once

#include "intent/compiler/ApprovedWriteGate.h"
#include "intent/compiler/PromptCueTests.h"

namespace ombrix::intent
{
/** The pre-pass's flags: detectCloseDryIntent's, unless the prompt names an effect that one of its suppress or
    remove tokens also names; then those named ones alone. */
CloseDryFlags settleSuppressionFlags (const PromptIntent& intent);

/** Writes the silencing values of the flagged effects (DELAY_MIX 0; REVERB_MIX 0 and REVERB_BYPASS 1;
    CHORUS_MIX and PHASER_MIX 0, or PHASER_MIX alone; ARP_ON 0) and reports them in one line. Nothing for no
    flags. */
void runSuppressorPrePass (const CloseDryFlags& flags, ApprovedWrites& writes);

/** True when the caller must not write its own value for the id: the effect is flagged, and the id is its mix
    or switch (written silent here, the answer then that write's result) or another of its parameters
    (dropped with a line). False when the caller writes its own value. */
bool suppressedByIntent (const CloseDryFlags& flags, const juce::String& parameterId, ApprovedWrites& writes);
} // namespace ombrix::intent
