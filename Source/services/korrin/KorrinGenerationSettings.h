/*
    The user's generation settings as the Korrin views edit them and the
    sound saves them, with the normal form every edit ends in, and the make
    kind's text in the saved state. Pure functions; any thread.
*/
#pragma once

#include "services/korrin/KorrinSampleClasses.h"

#include <juce_core/juce_core.h>

#include <cstdint>

namespace ombrix::korrin
{
struct GenerationSettings
{
    juce::String sampleClass;
    double lengthSec = 4.0; ///< one-shot length, seconds
    bool loop = false;
    int bars = 2;             ///< loop length in bars
    double bpmOverride = 0.0; ///< 0: follow the host's tempo
    int variants = 2;
    bool seedLocked = false;
    int make = static_cast<int> (MakeKind::instrument); ///< a MakeKind; any value is kept
    std::int64_t seed = -1;                             ///< negative: none
};

/** Brings every setting into its range, in the order the views rely on (a class not allowed for the make or
    not known is cleared; a negative seed unlocks it). */
void normaliseGenerationSettings (GenerationSettings& settings);

/** "sfx", "instrument", "music", or "legacy" for Auto and any other value. */
juce::String makeKindStateText (int make);

/** The make kind a saved text names; Auto for anything else. */
int makeKindFromStateText (const juce::String& text);
} // namespace ombrix::korrin
