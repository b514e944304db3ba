/*
    The popup of the 296 Note DNA targets from which the page adds a lock:
    one submenu per catalogue group, the oscillators split by category, the
    envelopes into DAHDSR and MSEG, and the modulation routes one submenu
    each. Item ids are the target id + 1, so 0 means dismissed. A target the
    note already locks is disabled; one that is dormant on the note is
    marked but stays enabled.
*/
#pragma once

#include "processor/notedna/NoteDnaTreeEdits.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::UI
{
/** "Zerozizoda", "Sample", "Unison" or "Oscillator Core", by the row's parameter id. */
juce::String noteDnaTargetCategory (const OMBRIX::NoteDNA::NoteDnaTargetInfo& row);

/** The registry popup for the note, which holds the given locks. */
juce::PopupMenu buildNoteDnaTargetRegistryMenu (const OMBRIX::Processor::NoteDnaController& controller, int note,
                                                const std::vector<OMBRIX::Processor::NoteDnaLockView>& locks);
} // namespace OMBRIX::UI
