// The words of the Zovodev panel's state: base kinds and labels, and the
// compact status hints with their cut.
#include <gtest/gtest.h>

#include "ui/zovodev/GenesisPanelTexts.h"

using namespace ombrix::intent;

// The index is a zero-based slot while the labels count from one, so slot 1 reads "Candidate 2".
// With -1 the long preview label still counts up and reads "Candidate 0", whereas the short one
// leaves the number out. Kinds that name no candidate, such as a saved preset, ignore the index,
// and the value 42, which is no listed kind, reads like unknown.
TEST (GenesisPanelTexts, BaseKindsNameAndLabel)
{
    const struct
    {
        GenesisBaseState kind;
        int index;
        const char* name;
        const char* label;
        const char* shortLabel;
    } cases[] = {
        { GenesisBaseState::none, -1, "none", "Base: No Zovodev sound yet", "Base: No Zovodev sound" },
        { GenesisBaseState::generatedCandidatesNoPreview, -1, "generated_candidates_no_preview", "Base: Preview a candidate, then Accept as Current", "Base: Preview a candidate" },
        { GenesisBaseState::previewUnaccepted, 1, "preview_unaccepted", "Base: Previewing Candidate 2 - not current", "Previewing Candidate 2 - not Current" },
        { GenesisBaseState::previewUnaccepted, -1, "preview_unaccepted", "Base: Previewing Candidate 0 - not current", "Previewing - not Current" },
        { GenesisBaseState::acceptedCurrent, 2, "accepted_current", "Base: Candidate 3 accepted as Current", "Base: Candidate 3 is Current" },
        { GenesisBaseState::acceptedCurrent, -1, "accepted_current", "Base: Current sound", "Base: Current sound" },
        { GenesisBaseState::acceptedCurrentWithManualEdits, 2, "accepted_current_with_manual_edits", "Base: Current sound with manual edits", "Base: Current sound + edits" },
        { GenesisBaseState::savedPresetCurrent, 0, "saved_preset_current", "Base: Saved preset", "Base: Saved preset" },
        { GenesisBaseState::restoredPrevious, -1, "restored_previous", "Base: Restored previous sound", "Base: Restored previous" },
        { GenesisBaseState::unknown, -1, "unknown", "Base: Current sound", "Base: Current sound" },
        { (GenesisBaseState) 42, -1, "unknown", "Base: Current sound", "Base: Current sound" },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (baseStateName (c.kind), c.name);
        EXPECT_EQ (baseStateLabel (c.kind, c.index), c.label);
        EXPECT_EQ (baseStateShortLabel (c.kind, c.index), c.shortLabel);
    }
}

// Indices outside the known modes, 7 and -1 here, fall back to the names for Create.
TEST (GenesisPanelTexts, ModeNames)
{
    EXPECT_EQ (shortModeName (1), "Transform");
    EXPECT_EQ (shortModeName (2), "Library Seed");
    EXPECT_EQ (shortModeName (7), "Create");
    EXPECT_EQ (longModeName (2), "Use Preset Library Seed");
    EXPECT_EQ (longModeName (-1), "Create New Preset");
}

TEST (GenesisPanelTexts, CompactStatusHints)
{
    // Ten times ten characters, well over the 72 a hint may have. The cut keeps the first 69,
    // which end on a whole "abcdefghi", and adds three dots: 69 + 3 = 72.
    const juce::String hundred = juce::String::repeatedString ("abcdefghi ", 10);
    // Messages with a known wording are swapped for a shorter one, and a candidate's number is
    // carried over from the message. Others pass through unchanged up to 72 characters, the limit
    // included. A trailing "Base preserved" sentence is dropped, and an empty message gives an
    // empty hint.
    const struct
    {
        juce::String message, hint;
    } cases[] = {
        { "", "" },
        { "Previewing 3 now, not Current yet", "Preview Candidate 3 - not Current" },
        { "Candidate 1 is now Current.", "Candidate 1 is Current. Transform or Save." },
        { "Candidate 2 is only previewed. Accept it as Current before Transforming.", "Accept Candidate 2 as Current before Transforming." },
        { "This candidate is only previewed. Accept it as Current before Transforming.", "Accept this preview as Current before Transforming." },
        { "Preview a candidate, then Accept as Current to enable Save Preset.", "Accept as Current to enable Save Preset." },
        { "Opening Save Preset dialog now", "Opening Save Preset dialog." },
        { "Transform stopped: the previous preview could not be restored safely.", "Transform stopped. Your patch is unchanged." },
        { "Nothing matched. Base preserved: Current sound.", "Nothing matched." },
        { juce::String::repeatedString ("x", 72), juce::String::repeatedString ("x", 72) },
        { hundred, hundred.substring (0, 69).trim() + "..." },
        { "preview a candidate", "preview a candidate" }, // case-sensitive
    };

    for (const auto& c : cases)
        EXPECT_EQ (compactStatusText (c.message), c.hint) << c.message;

    // A text without a space to break at is cut to the same total length, dots included.
    EXPECT_EQ (compactStatusText (juce::String::repeatedString ("y", 100)).length(), 72);
}
