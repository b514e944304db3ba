/*
    The words a Zovodev feedback may carry, shared by the data log that
    writes it and the projection that sends it: the stages, the verdicts,
    the 19 tags, and the test for a free-text word that could identify
    someone (an address, an e-mail, a number of four digits or more).
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::intent
{
/** "after_accept", "after_save", "on_candidate". */
const juce::StringArray& feedbackStages();

/** "positive", "negative", "mixed". */
const juce::StringArray& feedbackSentiments();

/** The 19 tags, lower case. */
const juce::StringArray& feedbackTags();

/** Most tags one feedback carries. */
inline constexpr int kMaxFeedbackTags = 6;

/** Most characters of a feedback's free text. */
inline constexpr int kMaxFeedbackTextCharacters = 2048;

/** The text split at every blank, tab, CR and LF, each one separator: two in a row give an empty word. */
juce::StringArray splitFreeTextWords (const juce::String& text);

/** True for a word holding '@', starting with "http://", "https://" or "www." (any case), or holding four or
    more decimal digits. */
bool isSensitiveFreeTextToken (const juce::String& token);
} // namespace ombrix::intent
