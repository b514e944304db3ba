/*
    A Note DNA lock whose target the catalogue no longer knows, as a sound
    saved by an older build may hold: written as a Mix lock, then renamed.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Processor
{
class NoteDnaController;
}

namespace OMBRIX::Testing
{
/** Writes the lock on the note through one controller action; false when it could not. */
bool addLegacyNoteDnaLock (OMBRIX::Processor::NoteDnaController& controller, int note, const juce::String& target);
} // namespace OMBRIX::Testing
