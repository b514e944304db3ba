/*
    How a Transform prompt is read before anything is compiled, and what a
    Transform candidate is judged by afterwards: the one atomic cleanup a
    prompt may name (remove the delay, turn off the arpeggiator, a shorter
    release ...), the kind of Transform task, the contract an atomic cleanup
    must keep, the parameters a Transform was about, and the dedupe of
    repeated writes in a compile report.

    Phrases match whole words of the normalised prompt, so "arp" never
    matches "sharp". Pure functions; any thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"
#include "intent/prompt/PromptIntent.h"

namespace ombrix::intent
{
/** The text before the first ":" of an "ID: old -> new" line, trimmed; empty without one or when it begins the
    line. */
juce::String writeLineParamId (const juce::String& line);

/** The text after the first "->", trimmed; empty without one. */
juce::String writeLineValueText (const juce::String& line);

/** The normalised phrase occurs as whole words in the intent's normalised redacted prompt; an empty phrase never. */
bool promptHasPhrase (const PromptIntent& intent, const juce::String& phrase);
bool promptHasAnyPhrase (const PromptIntent& intent, const juce::StringArray& phrases);

/** An arp sound type, or a prompt naming an arpeggiator or a sequence. */
bool mentionsArpeggiation (const PromptIntent& intent);

/** "remove_arp", "remove_phaser", "remove_ensemble", "remove_chorus", "remove_reverb", "remove_delay",
    "release_shorter", "release_longer", or empty: the first rule that holds. A removal needs both its canonical
    intent and a negation phrase. */
juce::String detectAtomicAction (const PromptIntent& intent);

/** None for a Create; for a Transform, by the first rule that holds: a new-sound cue, a removal action, FX words,
    parameter words, descriptors, any other cue list, else UnknownNoMutation. */
TransformTaskType classifyTransformTask (const juce::String& prompt, bool refineCurrent, SeedMode seedMode,
                                         const PromptIntent& intent, const juce::String& atomicAction);

/** 1 for the actionable Transform tasks, 0 for the two that run no attempt, the target for a Create. */
int minimumPublicCountFor (TransformTaskType taskType, int targetCount);

/** "create", "atomic_transform" or "transform". */
juce::String intentClassName (bool isTransform, TransformTaskType taskType);

bool isParameterOrFxDelta (TransformTaskType taskType);

/** The action begins with "remove_". */
bool isRemovalAction (const juce::String& action);

/** The parameter is one a removal action may write. */
bool removalActionOwnsParameter (const juce::String& action, const juce::String& parameterId);

/** The line begins with the id and ":" and sets it to 0.000000. */
bool writeSetsParameterToZero (const juce::String& line, const juce::String& parameterId);

/** The action's contract holds on the candidate's (deduplicated) parameter changes; never for an empty action. */
bool atomicContractSatisfied (const juce::String& action, const CandidateInfo& info);

/** Fills primaryTransformParamIds, primaryTransformParamValues and atomicCleanupNoUnrelatedSupportEdits. */
void summariseTransformTargets (const PromptIntent& intent, const juce::String& action, bool atomic, CandidateInfo& info);

/** Keeps the last write of each parameter at the place of its first; when any repeated, notes the count in
    appliedActions. Returns the number of writes dropped. */
int dedupeParameterWrites (CompileReport& report);
} // namespace ombrix::intent
