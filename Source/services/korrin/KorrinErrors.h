/*
    The user's sentences for failures of the local sample-generation engine.

    The engine, its launcher and this client name failures by upper-case
    codes, and the engine adds its raw error text; "REPLY_UNREADABLE" is
    the client's own for an answer it could not read, which says nothing of
    whether the engine still runs. A few well-known raw texts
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

/** The code of a generation the engine finished without every variant it promised landing. */
inline constexpr const char* kKorrinVariantsMissingCode = "VARIANTS_MISSING";

/** What such a generation says: how many variants landed, then each reason the rest did not, in the order
    given ("1 of 2 samples arrived. Audio download failed (HTTP 302)."). */
juce::String korrinMissingVariantsMessage (int landed, int promised, const juce::StringArray& reasons);

/** How to bring up an engine at a fixed address that does not answer (the engine state Off): where the
    client looks, and the setting that points it elsewhere; the README's section on KORRIN says more. */
juce::String korrinEngineOffHint();

/** The sentence for a feedback answer: empty when accepted (any 2xx); status 0 means no answer. */
juce::String korrinFeedbackMessage (int status, const juce::String& errorCode);
} // namespace ombrix::korrin
