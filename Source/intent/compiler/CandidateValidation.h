/*
    Validation, the last of a candidate attempt's three stages: it judges a
    compiled candidate once, writes nothing and repairs nothing (the compile
    passes made their repairs), and returns the CandidateInfo with every
    finding under its verdict. The frame runs, in order: the compiled state,
    the compile's errors (diagnostic only for a Transform's zero-change or
    too-few-changes error), the requested capabilities, then the contracts,
    the approved ranges first; every contract runs whatever the others found.
    A candidate passes only when it compiled and no finding is a HardReject.

    After the ranges come the semantic contracts (SemanticContracts.h):
    route ownership, dry, arpeggiator, effect secondary controls, analog
    classics, FILTER CORE and, last, the performance macros.

    Synchronous, one candidate at a time, on candidate generation's thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"
#include "intent/compiler/CandidateRecipe.h"
#include "intent/compiler/GeneratedCapabilityCatalog.h"

namespace ombrix::intent
{
/** Judges the compiled patch; renderValidation only chooses which of the two render notes is recorded. */
CandidateInfo validateCandidate (const CompiledPatch& patch, const CandidateRecipe& recipe, const juce::ValueTree& seedState,
                                 const GeneratedCapabilityCatalog& capabilities, bool renderValidation);

/** A HardReject for each change line whose id is not approved, or whose value in the compiled state is
    missing, not finite, or more than 1e-5 outside the approved range. */
void checkApprovedRanges (const CompiledPatch& patch, CandidateInfo& info);

/** The change line is for the id: it starts with the id and ":" (exact). */
bool isChangeEntryFor (const juce::String& entry, const juce::String& parameterId);

/** Some entry starts with the prefix (an empty prefix matches any entry); false for an empty list. */
bool anyEntryStartsWith (const juce::StringArray& list, const juce::String& prefix);

/** The number of entries that start with the prefix. */
int countEntriesStartingWith (const juce::StringArray& list, const juce::String& prefix);

/** Some entry contains the text (an empty text matches any entry); false for an empty list. */
bool anyEntryContains (const juce::StringArray& list, const juce::String& text);
} // namespace ombrix::intent
