/*
 * Maps a base state, a mode number or a status message to fixed English wording. The state lookups
 * switch over the enum without a default, so the unknown kind, and an integer that is no
 * enumerator, fall through to the return after the switch. Candidate indices come in zero-based
 * and are shown one-based. Status compaction instead recognises longer messages by their own
 * words, so those messages and the rules here have to change together.
 */
#include "ui/zovodev/GenesisPanelTexts.h"

namespace ombrix::intent
{
juce::String baseStateName (GenesisBaseState kind)
{
    switch (kind)
    {
        case GenesisBaseState::none: return "none";
        case GenesisBaseState::generatedCandidatesNoPreview: return "generated_candidates_no_preview";
        case GenesisBaseState::previewUnaccepted: return "preview_unaccepted";
        case GenesisBaseState::acceptedCurrent: return "accepted_current";
        case GenesisBaseState::acceptedCurrentWithManualEdits: return "accepted_current_with_manual_edits";
        case GenesisBaseState::savedPresetCurrent: return "saved_preset_current";
        case GenesisBaseState::restoredPrevious: return "restored_previous";
        case GenesisBaseState::unknown: break;
    }
    return "unknown";
}

juce::String baseStateLabel (GenesisBaseState kind, int index)
{
    const auto n = juce::String (index + 1);
    switch (kind)
    {
        case GenesisBaseState::none: return "Base: No Zovodev sound yet";
        case GenesisBaseState::generatedCandidatesNoPreview: return "Base: Preview a candidate, then Accept as Current";
        case GenesisBaseState::previewUnaccepted: return "Base: Previewing Candidate " + n + " - not current";
        case GenesisBaseState::acceptedCurrent:
            // A negative index means that no candidate number is known, so the label stays
            // general; index 0 gives "Base: Candidate 1 accepted as Current".
            return index >= 0 ? "Base: Candidate " + n + " accepted as Current" : juce::String ("Base: Current sound");
        case GenesisBaseState::acceptedCurrentWithManualEdits: return "Base: Current sound with manual edits";
        case GenesisBaseState::savedPresetCurrent: return "Base: Saved preset";
        case GenesisBaseState::restoredPrevious: return "Base: Restored previous sound";
        case GenesisBaseState::unknown: break;
    }
    return "Base: Current sound";
}

juce::String baseStateShortLabel (GenesisBaseState kind, int index)
{
    const auto n = juce::String (index + 1);
    switch (kind)
    {
        case GenesisBaseState::none: return "Base: No Zovodev sound";
        case GenesisBaseState::generatedCandidatesNoPreview: return "Base: Preview a candidate";
        case GenesisBaseState::previewUnaccepted:
            // The short form has a wording without a number for a preview as well: index 2 reads
            // "Previewing Candidate 3 - not Current", -1 reads "Previewing - not Current".
            return index >= 0 ? "Previewing Candidate " + n + " - not Current" : juce::String ("Previewing - not Current");
        case GenesisBaseState::acceptedCurrent:
            return index >= 0 ? "Base: Candidate " + n + " is Current" : juce::String ("Base: Current sound");
        case GenesisBaseState::acceptedCurrentWithManualEdits: return "Base: Current sound + edits";
        case GenesisBaseState::savedPresetCurrent: return "Base: Saved preset";
        case GenesisBaseState::restoredPrevious: return "Base: Restored previous";
        case GenesisBaseState::unknown: break;
    }
    return "Base: Current sound";
}

juce::String shortModeName (int mode)
{
    return mode == 1 ? "Transform" : (mode == 2 ? "Library Seed" : "Create");
}

juce::String longModeName (int mode)
{
    return mode == 1 ? "Variation of Current" : (mode == 2 ? "Use Preset Library Seed" : "Create New Preset");
}

juce::String compactStatusText (const juce::String& message)
{
    // Trimmed first, because the startsWith rules would miss a message with leading blanks; a
    // message of blanks alone comes back empty.
    auto t = message.trim();
    if (t.isEmpty())
        return {};

    // One pass for each candidate number the panel can show. The first rule that matches wins, so
    // these numbered hints take precedence over the general ones below.
    for (int i = 1; i <= 4; ++i)
    {
        const auto n = juce::String (i);
        if (t.startsWith ("Previewing " + n) && t.contains ("not Current"))
            return "Preview Candidate " + n + " - not Current";
        if (t.startsWith ("Candidate " + n) && t.contains ("is now Current"))
            return "Candidate " + n + " is Current. Transform or Save.";
        // Matched anywhere in the message, unlike the two rules above, which also need the message
        // to begin with the candidate.
        if (t.contains ("Candidate " + n + " is only previewed"))
            return "Accept Candidate " + n + " as Current before Transforming.";
    }

    if (t.contains ("This candidate is only previewed"))
        return "Accept this preview as Current before Transforming.";
    if (t.startsWith ("Preview a candidate"))
        return "Accept as Current to enable Save Preset.";
    if (t.startsWith ("Opening Save Preset"))
        return "Opening Save Preset dialog.";
    if (t.startsWith ("Transform stopped"))
        return "Transform stopped. Your patch is unchanged.";

    // Removed before the length test, so a message may fit whole once it has lost this note.
    t = t.replace (" Base preserved: Current sound.", {});
    if (t.length() <= 72)
        return t;
    // Up to 72 characters pass unchanged. From 73 on, 69 are kept and the dots bring the result to
    // at most 72; the trim avoids a blank before the dots.
    return t.substring (0, 69).trim() + "...";
}
} // namespace ombrix::intent
