/*
    IntentDataLogger: the local record of one Zovodev session, one JSON
    object a line (CR LF) in its own file of the intent data folder, which
    the dataset uploader reads and sends while the user takes part.

    The Zovodev panel owns one per session and switches it on only while
    the user takes part; a disabled logger writes nothing, makes no file
    and counts nothing. Every line starts with the same envelope (schema,
    event, two clock readings, the session id, a sequence number from 1 and
    the engine's build) and then the event's own members; the key order
    and the number formatting bind, since another component reads them.

    What is written stays as private as the events allow: raw prompts are
    not written unless the owner asks for them, free text passes through
    redactFreeText, and prompt hashes are salted with the installation's
    own salt, so a short prompt cannot be found again from its hash.

    Each line reaches the disk whole: the file is rewritten through a
    staged file and one rename, so a reader sees the lines before the
    event or the lines after it, never half a line. A file stops taking
    lines at its size cap and the folder keeps under its own (see
    IntentDataFolder.h). A failed write loses that event silently; its
    sequence number is spent.

    Any thread; a lock serialises each whole event write.
*/
#pragma once

#include <juce_data_structures/juce_data_structures.h>

#include <atomic>
#include <deque>

namespace ombrix::intent
{
struct GenerationRequest;
struct GenerationResult;

class IntentDataLogger
{
public:
    /** A logger writing into the intent data folder. */
    IntentDataLogger();

    /** A logger writing into the given folder (made when the first event is written). */
    explicit IntentDataLogger (const juce::File& folder);

    /** Events are written only while set; off at construction. */
    std::atomic<bool> enabled { false };

    /** Whether prompt objects carry the raw prompt text; off at construction. */
    std::atomic<bool> includeRawPrompt { false };

    const juce::String& getSessionId() const noexcept { return sessionId; }
    const juce::File& getLogFile() const noexcept { return logFile; }

    /** Envelope, payload members in order (a member named like an envelope member replaces it in place), one
        line. Consumes the payload. */
    void appendEvent (const juce::String& eventName, juce::var payload);

    /** One generation run: prompt, request, intent, result and candidates (GenerateEvent.h); the feedback events
        refer to its sequence number. */
    void logGenerate (const GenerationRequest& request, const GenerationResult& result);

    /** A generic event; "outcome": "opened" for "save_dialog"; extras set in order. */
    void logEvent (const juce::String& eventName, const juce::String& candidateId, bool success,
                   const juce::String& report, const juce::NamedValueSet* extras = nullptr);

    /** A successful accept with its base state's parameter list and hash. */
    void logAccept (const juce::String& candidateId, int candidateIndex, const juce::String& report,
                    const juce::ValueTree& acceptedBaseState);

    /** A finished save with the saved state's parameter-list hash. */
    void logSaveOutcome (const juce::String& outcome, const juce::String& acceptedCandidateId,
                         const juce::ValueTree& state);

    /** A verdict from the feedback popover; dropped before the first "generate" line and for an unknown stage
        or sentiment. */
    void logFeedback (const juce::String& candidateId, const juce::String& stage, const juce::String& sentiment,
                      const juce::StringArray& tags, const juce::String& freeText,
                      const juce::ValueTree* state = nullptr);

    /** The edits between the accepted base and the saved state; nothing without edits or when the same
        refinement was written before. */
    void logRefinementDelta (const juce::ValueTree& acceptedBaseState, const juce::ValueTree& finalState,
                             const juce::String& candidateId, const juce::String& rawPrompt,
                             const juce::String& redactedPrompt, const juce::String& promptHash);

    /** The tree's parameters as [{"id", "value"}...], ascending by id in code-point order. */
    static juce::var buildParameterList (const juce::ValueTree& state);

    /** hashJsonValue of buildParameterList. */
    static juce::String hashParameterList (const juce::ValueTree& state);

    /** The text trimmed, cut to 2048 characters, each address, e-mail or number of 4 digits or more replaced by
        "[redacted]", separators turned into blanks. */
    static juce::String redactFreeText (const juce::String& text);

    /** Most refinement keys remembered. */
    static constexpr int kMaxRefinementKeys = 512;

    /** The prompt object of an event: "redacted", the hash salted with the installation's salt, and "raw" only
        while includeRawPrompt is set. */
    juce::var buildPromptObject (const juce::String& rawPrompt, const juce::String& redactedPrompt,
                                 const juce::String& promptHash);

private:
    /** Appends the line when the file stays under its cap; any failure loses it. */
    void writeLine (const juce::String& line);

    const juce::File folder;
    const juce::String sessionId;
    const juce::File logFile;
    juce::CriticalSection lock;
    int eventSeq = 0;
    int lastGenerateSeq = 0;
    std::deque<juce::String> seenRefinementKeys;
    juce::String promptSalt;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IntentDataLogger)
};
} // namespace ombrix::intent
