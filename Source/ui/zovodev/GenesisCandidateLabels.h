/*
    How the Zovodev panel names its candidates: a display name ("Richer
    Body"), a one-word label ("Body"), a description for tooltips, the
    accent colour of the candidate's variation axis and the glyph of its
    card, all read from the last generation's result; and the chips of the
    words a run recognised, humanised from its tags.

    The names come from the candidate's own document (its "variationName"
    and "variationAxis"), else its preset name, cleaned of the engine's
    boilerplate, else the axis. Every slot gets a label, a colour and a
    glyph, also an empty one.

    Pure functions; any thread.
*/
#pragma once

#include "intent/generation/GenerationRecords.h"

#include <juce_graphics/juce_graphics.h>

namespace ombrix::intent
{
/** A string member of a JSON object text, trimmed; empty for anything else. */
juce::String readCandidateInfoText (const juce::String& json, const juce::String& key);

/** The axis 0..5 of a candidate slot; 0 outside the list. */
int candidateVariationAxis (const GenerationResult& result, int index);

/** "Core", "Body", "Motion", "Space", "Play", "Edge" for 0..5; "Variant" for any other value. */
juce::String variationAxisShortLabel (int axis);

/** The accent colour of an axis; cyan for 0 and any value outside 1..5. */
juce::Colour variationAxisColour (int axis);

/** A name with its engine boilerplate removed: a display label when it holds one, else its first two words. */
juce::String cleanCandidateName (const juce::String& text);

/** The display name of a slot; "Candidate N" outside the list. */
juce::String candidateDisplayName (const GenerationResult& result, int index);

/** The one-word label of a slot. */
juce::String candidateShortLabel (const GenerationResult& result, int index);

/** "Candidate N - name (label)", and the preset name on a line of its own when it adds to the name; empty
    outside the list. */
juce::String candidateDescription (const GenerationResult& result, int index);

/** What the status strip says of the card in focus: the hovered card, else the previewed one, as
    "Current N: name" (the accepted one, nothing previewed), "Preview N: name - not Current" or
    "Candidate N: name"; empty when that slot holds no candidate. Slots below 0 mean none. */
juce::String focusBadgeText (const GenerationResult& result, int hoveredSlot, int previewSlot, int currentSlot);

/** The glyph of a card by the run's sound type and the slot. */
int candidateGlyph (SoundType soundType, int slot);

/** Underscores and hyphens to spaces, each word capitalised: "bass_punch" gives "Bass Punch". */
juce::String humaniseTag (const juce::String& text);

/** Appends the humanised tag when it is not empty, not yet listed (ignoring case) and fewer than 6 are listed. */
void addChip (juce::StringArray& chips, const juce::String& tag);

/** The chips of a run: its sound type and tags, its outcome's words, "Ready" or "Describe a sound". */
juce::StringArray heardChipsFor (const GenerationResult& result);
} // namespace ombrix::intent
