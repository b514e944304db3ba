/*
    The Save Preset dialog both the header and the editor show: a name field
    pre-filled with the current preset's name, "Save" on Return and "Cancel"
    on Escape. The name field takes the keyboard focus when the dialog does,
    with its text selected, so a player types the new name straight away (an
    alert window otherwise gives the focus to its first button).
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OMBRIX::UI
{
/** A new Save Preset dialog, not yet shown; the caller enters its modal state and owns it until then. */
juce::AlertWindow* createSavePresetDialog (const juce::String& currentName);
} // namespace OMBRIX::UI
