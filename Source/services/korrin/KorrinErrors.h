/*
    The user's sentences for failures of the local sample-generation engine.

    The engine, its launcher and this client name failures by upper-case
    codes, and the engine adds its raw error text. A few well-known raw texts
    (out of memory, missing files) decide the sentence whatever code came
    with them, because they tell the user what to do. All functions here are
    pure and may be called on any thread.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace ombrix::korrin
{
/** The sentence for a failure code and the engine's raw text (codes compare exactly, the text in any case). */
juce::String korrinErrorMessage (const juce::String& code, const juce::String& raw);

/** The sentence for a refused job submission: the error code and message of the reply, its status and whether
    the request asked for the Music model. */
juce::String korrinSubmitRefusalMessage (const juce::String& code, const juce::String& engineMessage, int status,
                                         bool requestedMusic);

/** The sentence for a feedback answer: empty when accepted (any 2xx); status 0 means no answer. */
juce::String korrinFeedbackMessage (int status, const juce::String& errorCode);
} // namespace ombrix::korrin
