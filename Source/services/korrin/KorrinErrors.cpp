/*
 * Turns failure codes, raw error text and HTTP statuses into sentences for the user. Each function
 * tests its rules from top to bottom and returns at the first match, so the order of the rules is
 * part of the behaviour. Unknown failures still get a sentence, except in a submit refusal, where
 * the engine's own message is passed through.
 */
#include "services/korrin/KorrinErrors.h"

#include "services/korrin/KorrinEngineLink.h"

namespace ombrix::korrin
{
juce::String korrinErrorMessage (const juce::String& code, const juce::String& raw)
{
    // Only the raw text is lowered, so each part searched for must be written in lower case.
    // "ENGINE_EXITED" with "CUDA Out of Memory" gives the graphics memory sentence, not the one
    // about a stopped engine.
    const auto text = raw.toLowerCase();
    const auto says = [&text] (const char* part)
    { return text.contains (part); };

    // The raw-text rules come first: a memory or missing-file cause is what the user can act on.
    if (code == "GPU_OUT_OF_MEMORY" || says ("out of memory") || says ("outofmemoryerror"))
        return "Not enough graphics memory for the sound engine. Close other graphics-heavy apps, then press Retry.";
    if (says ("paging file") || says ("os error 1455"))
        return "Your computer ran out of memory for the sound engine. Free up disk space or close other programs, then press Retry.";
    if (code == "ENGINE_FILES_MISSING" || says ("filenotfounderror") || says ("no such file"))
        return "Some sound engine files are missing. Repair KORRIN's installation.";
    if (code == "LAUNCHER_NOT_FOUND")
        return "KORRIN's sound engine is not installed. Install or repair KORRIN.";
    if (code == "LAUNCHER_PROTOCOL")
        return "This OMBRIX needs a different version of KORRIN's sound engine. Update KORRIN.";
    if (code == "REPLY_UNREADABLE")
        return "The sound engine sent a reply that could not be read.";
    if (code == "ENGINE_EXITED" || code == "ENGINE_RESTARTED" || code == "ENGINE_OFFLINE")
        return "The sound engine stopped unexpectedly. Press Retry.";
    if (code == "START_TIMEOUT")
        return "The sound engine took too long to start. Press Retry.";
    if (code == "UNAUTHORIZED" || code == "LAUNCHER_REPLY_INVALID" || code == "DISCOVERY_INVALID")
        return "Could not connect to the sound engine. Press Retry.";
    return "The sound engine could not start. Press Retry.";
}

// Known codes are tested before the status, so "QUEUE_FULL" reads as busy even with a 401. The
// last return may be empty, when the engine sent no message.
juce::String korrinSubmitRefusalMessage (const juce::String& code, const juce::String& engineMessage, int status,
                                         bool requestedMusic)
{
    if (code == "QUEUE_FULL")
        return "The sound engine is busy. Try again in a moment.";
    if (code == "MODEL_UNAVAILABLE")
        return requestedMusic ? "Music isn't available in the sound engine yet." : "This sound engine can't make that right now.";
    if (code == "INVALID_REQUEST")
        return "The sound engine didn't accept this request. Update KORRIN.";
    if (status == 401)
        return korrinErrorMessage ("UNAUTHORIZED", {});
    // korrinErrorMessage() has no rule for this code, so the raw text decides: a missing-file text
    // gives the repair advice, and an unknown one the general "could not start" sentence.
    if (code == "BACKEND_UNAVAILABLE")
        return korrinErrorMessage (code, engineMessage);
    return engineMessage;
}

juce::String korrinMissingVariantsMessage (int landed, int promised, const juce::StringArray& reasons)
{
    // The plural follows the promised count, not the landed one: 1 and 2 give "1 of 2 samples
    // arrived.", 0 and 1 give "0 of 1 sample arrived."
    auto text = juce::String (landed) + " of " + juce::String (promised) + (promised == 1 ? " sample" : " samples") + " arrived.";
    for (const auto& reason : reasons)
        text << " " << reason;
    return text;
}

juce::String korrinFeedbackMessage (int status, const juce::String& errorCode)
{
    if (status >= 200 && status <= 299)
        return {};
    if (status == 0)
        return "Sound engine not running; not sent.";
    // Both parts must match; a 409 with another code falls through to the sentence with "(HTTP
    // 409)".
    if (status == 409 && errorCode == "ARTIFACT_RETAINED")
        return "Kept sounds can't be rejected.";
    return "The sound engine did not accept this (HTTP " + juce::String (status) + ").";
}
// The address comes from the constant that configureEndpoint() uses, so the hint names the place
// really tried.
juce::String korrinEngineOffHint()
{
    // Short enough for the overlay's two-line status line, where the longer form ended in an ellipsis.
    return "Start the sound engine on this computer (OMBRIX looks at " + juce::String (KorrinEngineLink::kDefaultEngineUrl)
           + ") or set OMBRIX_KORRIN_ENGINE_URL to its address; the README's KORRIN section says how.";
}
} // namespace ombrix::korrin
