/*
 * Holds the closed word lists that feedback is checked against, and the two text functions behind
 * the redaction of free text. The lists are in lower case, so a word has to be lower-cased before
 * it is looked up. splitFreeTextWords cuts a text into words, and isSensitiveFreeTextToken then
 * judges one word at a time.
 */
#include "intent/datalog/FeedbackVocabulary.h"

namespace ombrix::intent
{
const juce::StringArray& feedbackStages()
{
    static const juce::StringArray stages { "after_accept", "after_save", "on_candidate" };
    return stages;
}

const juce::StringArray& feedbackSentiments()
{
    static const juce::StringArray sentiments { "positive", "negative", "mixed" };
    return sentiments;
}

const juce::StringArray& feedbackTags()
{
    static const juce::StringArray tags { "nailed_it", "great_tone", "useful_as_is", "great_start",
                                          "needs_more_movement", "more_variety", "missed_request", "too_static",
                                          "wrong_sound", "other", "exactly_what_i_wanted", "great_starting_point",
                                          "creative_surprising", "sounds_polished", "didnt_match_request",
                                          "generic_uninspiring", "not_usable_as_is", "wrong_kind_of_sound",
                                          "wanted_more_variety" };
    return tags;
}

// Empty text gives one empty word, not an empty list.
juce::StringArray splitFreeTextWords (const juce::String& text)
{
    juce::StringArray words;
    auto start = text.getCharPointer();
    for (auto p = start;; ++p)
    {
        // The terminating zero counts as a separator too, so the last word is added before the
        // return.
        const auto c = *p;
        if (c == 0 || c == ' ' || c == '\t' || c == '\r' || c == '\n')
        {
            words.add (juce::String (start, p));
            if (c == 0)
                return words;
            start = p + 1;
        }
    }
}

bool isSensitiveFreeTextToken (const juce::String& token)
{
    const auto lower = token.toLowerCase();
    if (token.containsChar ('@') || lower.startsWith ("http://") || lower.startsWith ("https://") || lower.startsWith ("www."))
        return true;

    // The digits need not be adjacent: "555-12" holds five and is sensitive, "v123" holds three
    // and is not.
    int digits = 0;
    for (auto p = token.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p >= '0' && *p <= '9')
            ++digits;
    return digits >= 4;
}
} // namespace ombrix::intent
