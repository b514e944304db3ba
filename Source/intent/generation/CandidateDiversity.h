/*
    How different the candidates of a set are: the parameters they write,
    the families their plans favour, how far their plans lie apart and how
    far their final values do. Generation picks the shown set from its pool
    by the pairwise figures, then the diversity gate records the set's
    figures in every candidate and, in warning mode, marks a set that misses
    its targets as best effort; it never removes a candidate.

    Pure computations over records the caller owns; any thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"

#include <map>
#include <vector>

namespace ombrix::intent
{
/** Parameter id to the value text of the last line that writes it. */
using FinalValueMap = std::map<juce::String, juce::String>;

/** The distinct ids of the compile report's parameter changes, sorted by character code. */
juce::StringArray writtenParameterIds (const CandidateInfo& info);

/** Each written id's last value text; lines without an id or a value are left out. */
FinalValueMap finalParameterValues (const CandidateInfo& info);

/** hashJsonValue of the plan's JSON object. */
juce::String hashCandidatePlan (const CandidatePlan& plan);

/** hashText of "id=value;" per entry, each value with exactly five decimals: the same final values give the same
    signature whatever the order or repetition of their writes. */
juce::String hashFinalValueSignature (const FinalValueMap& values);

/** Sets the three hashes and deduplicatedWriteCount of the diversity record. */
void computeDiversityHashes (CandidateInfo& info);

/** i / (|A| + |B| - i); 1 when both are empty. */
float jaccardSimilarity (const juce::StringArray& a, const juce::StringArray& b);

/** The plans' discrete differences, widened by a quarter of the room they leave by their structural distance. */
float candidatePlanDistance (const CandidateInfo& a, const CandidateInfo& b);

/** The mean per-key difference over the union of keys, 1 for a key only one map holds; 0 for two empty maps. */
float finalValueMapDistance (const FinalValueMap& a, const FinalValueMap& b);

/** Records the set's diversity figures in every candidate and marks those that miss a target. */
void applyDiversityGate (std::vector<CandidateInfo*>& set);
} // namespace ombrix::intent
