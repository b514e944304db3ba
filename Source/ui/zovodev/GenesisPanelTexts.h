/*
    The words of the Zovodev panel's state: the kind of base the live sound
    has and its labels, the names of the three generation modes, and the
    compact form of a status message that the small status strip and the
    Transform interlock show. The kind names travel in the data log's
    "genesisBaseState"; the labels are what the user reads.

    Pure functions; any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** What the live sound is, as far as Zovodev knows it. */
enum class GenesisBaseState : int
{
    none = 0,
    generatedCandidatesNoPreview = 1,
    previewUnaccepted = 2,
    acceptedCurrent = 3,
    acceptedCurrentWithManualEdits = 4,
    savedPresetCurrent = 5,
    restoredPrevious = 6,
    unknown = 7
};

/** "none", "generated_candidates_no_preview", ..., "unknown"; "unknown" for any other value. */
juce::String baseStateName (GenesisBaseState kind);

/** The long base label; index is the previewed candidate's (preview) or the accepted one's (accepted). */
juce::String baseStateLabel (GenesisBaseState kind, int index);

/** The short base label the compact pane shows. */
juce::String baseStateShortLabel (GenesisBaseState kind, int index);

/** "Create", "Transform", "Library Seed" for 0..2; "Create" for any other value. */
juce::String shortModeName (int mode);

/** "Create New Preset", "Variation of Current", "Use Preset Library Seed"; the first for any other value. */
juce::String longModeName (int mode);

/** The short hint of a status message; a message that meets no rule is cut to 69 characters and "...". */
juce::String compactStatusText (const juce::String& message);
} // namespace ombrix::intent
