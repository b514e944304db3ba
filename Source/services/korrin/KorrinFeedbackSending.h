/*
    Sending one keep, reject or preset-save signal for a generated sample to
    the engine, on the session's worker. A signal that was not taken is not
    retried here: the user gives it again. Feedback never starts the engine,
    so without a known engine address no request is made.
*/
#pragma once

#include "services/korrin/KorrinEngineHttpClient.h"

#include <juce_core/juce_core.h>

namespace ombrix::korrin
{
struct KorrinFeedbackOutcome
{
    juce::String artifactId, signal;
    int rating = 0;
    bool sent = false;     ///< the engine took the signal (any 2xx)
    bool retained = false; ///< 409 "ARTIFACT_RETAINED": the engine keeps the artifact and refuses the reject
    juce::String message;  ///< empty when sent, else the sentence shown next to the sample
};

/** Time-out of a feedback request, in milliseconds. */
constexpr int kKorrinFeedbackTimeoutMs = 3000;

/** POSTs the signal ("keep_button", "reject_button" or "preset_save") with its decision ("keep" or "reject")
    and the ledger's rating (sent only for 1..5); worker thread only. An artifact id unfit for a path is never
    sent. */
KorrinFeedbackOutcome sendKorrinFeedback (KorrinEngineHttpClient& http, const juce::String& artifactId,
                                          const juce::String& signal, const juce::String& decision, int rating);
} // namespace ombrix::korrin
