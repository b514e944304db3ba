/*
    The candidate document, format "1.5.0": one line of JSON built from a
    CandidateInfo, stored as the candidateReportJson of the candidate's
    generation record and so saved beside any preset made from it. Its keys,
    their order and nesting, the value types and the number formatting are
    the format; the plan's object is also the text its hash is taken of.

    Pure; any thread.
*/
#pragma once

#include "intent/compiler/CandidateInfo.h"

namespace ombrix::intent
{
/** The document's format version. */
inline constexpr const char* kCandidateInfoSchemaVersion = "1.5.0";

/** The document's 79 members in their fixed order, as a JSON object. */
juce::var candidateInfoToJson (const CandidateInfo& info);

/** The document on one line, without a line break at its end. */
juce::String writeCandidateInfoJson (const CandidateInfo& info);
} // namespace ombrix::intent
