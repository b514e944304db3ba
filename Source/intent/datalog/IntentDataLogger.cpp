/*
 * Writes the local log of intent events, one JSON object per line, into one file per session. The
 * public log methods test the enabled flag, build a payload and pass it to appendEvent, which
 * wraps it in an envelope with a sequence number and lets writeLine store it. The lock guards the
 * numbering, the write, the loading of the salt and the list of refinement keys. A "generate"
 * event has to come before any feedback, because feedback refers to its number. Parameter states
 * are reduced to sorted id and value lists, which also feed the hashes.
 */
#include "intent/datalog/IntentDataLogger.h"

#include "intent/datalog/FeedbackVocabulary.h"
#include "intent/datalog/IntentDataFolder.h"
#include "platform/IsoTimestamp.h"
#include "platform/JsonWriter.h"
#include "platform/StagedFileWrite.h"
#include "platform/UserFolders.h"
#include "processor/intent/IntentStateTree.h"

#include <cmath>
#include <map>

namespace ombrix::intent
{
namespace
{
// A parameter has to move by more than this to count as an edit.
constexpr double kEditThreshold = 0.000001;

// Visits all descendants of the node depth first, but not the node's own properties. When an id
// occurs twice, the value visited last wins.
void collectParameters (const juce::ValueTree& node, std::map<juce::String, double>& map)
{
    for (const auto& child : node)
    {
        // ValueTree property names are case-sensitive, so both spellings are looked up, the
        // lower-case one first.
        auto id = child.getProperty ("id").toString();
        if (id.isEmpty())
            id = child.getProperty ("ID").toString();

        const auto* value = child.getPropertyPointer ("value");
        if (value == nullptr)
            value = child.getPropertyPointer ("Value");

        // A child without an id or a value adds nothing itself, yet its own children are still
        // searched below.
        if (id.isNotEmpty() && value != nullptr)
            map[id] = static_cast<double> (*value);

        collectParameters (child, map);
    }
}

// The map sorts by id, so lists and hashes made from it do not depend on the order of nodes in the
// tree. An invalid tree gives an empty map.
std::map<juce::String, double> parameterMap (const juce::ValueTree& state)
{
    std::map<juce::String, double> map;
    if (state.isValid())
        collectParameters (state, map);
    return map;
}

// The name has to match kDataLogFilePattern, or the file would escape the folder's size limit. The
// time comes before the id so that name order follows session start, which the dropping of the
// oldest files relies on.
juce::String composeFileName (const juce::String& sessionId)
{
    return "intent_session_" + juce::Time::getCurrentTime().formatted ("%Y%m%d_%H%M%S") + "_"
           + sessionId.substring (0, 8) + ".jsonl";
}

/** Where the intent data folder will be, not yet made; empty (a logger that never writes) without a base. */
juce::File defaultLogFolder()
{
    const auto base = OMBRIX::Platform::getUserFolderOrEmpty (OMBRIX::Platform::UserFolderKind::commonApplicationData);
    return base == juce::File() ? juce::File() : base.getChildFile ("OMBRIX/IntentDatasets");
}

} // namespace

// Without a base folder the log folder is an empty File, which makePrivateFolder refuses, so
// writeLine returns before it writes.
IntentDataLogger::IntentDataLogger() : IntentDataLogger (defaultLogFolder())
{
}

// The file name is composed from sessionId, and members are initialised in the order the class
// declares them, so sessionId has to be declared before logFile. Nothing is created on disk here.
IntentDataLogger::IntentDataLogger (const juce::File& logFolder)
    : folder (logFolder), sessionId (newHexId()), logFile (logFolder.getChildFile (composeFileName (sessionId)))
{
}

// The lock is held from the numbering to the end of the write, so the lines of a session stand in
// the file in ascending seq order.
void IntentDataLogger::appendEvent (const juce::String& eventName, juce::var payload)
{
    const juce::ScopedLock scoped (lock);

    // Logging may have been switched off since the caller tested the flag.
    if (! enabled.load())
        return;

    auto* envelope = new juce::DynamicObject();
    const juce::var line (envelope);
    envelope->setProperty ("schema", "ombrix.intent.datalog");
    envelope->setProperty ("schemaVersion", "1.0.0");
    envelope->setProperty ("event", eventName);
    envelope->setProperty ("tsUtc", OMBRIX::Platform::isoTimestamp (juce::Time::getCurrentTime()));
    envelope->setProperty ("timestampMs", juce::Time::currentTimeMillis());
    envelope->setProperty ("sessionId", sessionId);

    // Counted before the write, so a line that writeLine turns down leaves a gap in the numbers.
    ++eventSeq;
    envelope->setProperty ("seq", eventSeq);
    // Kept for logFeedback, which stores it as the generation it refers to.
    if (eventName == "generate")
        lastGenerateSeq = eventSeq;

    auto* build = new juce::DynamicObject();
    build->setProperty ("intentEngine", "intent-engine-0.5.0");
    build->setProperty ("compiler", "patch-compiler-0.5.0");
    envelope->setProperty ("build", juce::var (build));

    // Payload members follow the envelope's own keys at the top level of the line. One named like
    // an envelope key would replace that key's value, so payloads must avoid those names.
    if (auto* members = payload.getDynamicObject())
        for (const auto& member : members->getProperties())
            envelope->setProperty (member.name, member.value);

    payload = juce::var();
    writeLine (OMBRIX::Platform::toSingleLineJson (line) + "\r\n");
}

// Called with the lock held. Reads the whole file, adds the line and writes everything back as one
// staged write.
void IntentDataLogger::writeLine (const juce::String& line)
{
    // The folder is made private the first time anything is written, never before the user takes part.
    if (! makePrivateFolder (folder))
        return;

    const auto lineBytes = static_cast<juce::int64> (line.getNumBytesAsUTF8());
    const auto existing = logFile.existsAsFile() ? logFile.getSize() : juce::int64 { 0 };

    // A line may fill the file exactly: at 33,554,000 bytes one of 432 bytes still fits the
    // 33,554,432 allowed, one of 433 is dropped. A shorter line may still be taken later.
    if (existing + lineBytes > kMaxDataLogFileBytes)
        return;

    // Done after the size test, so that a line which is dropped anyway does not cost an older
    // session its file.
    makeRoomForDataLog (folder, logFile, lineBytes);

    juce::MemoryBlock bytes;
    // Going on with an empty block would replace the earlier lines with this one alone, so a
    // failed read gives up the line instead.
    if (existing > 0 && ! logFile.loadFileAsData (bytes))
        return;

    // A line another writer left unfinished would swallow this one; it is dropped.
    if (bytes.getSize() > 0 && static_cast<const char*> (bytes.getData())[bytes.getSize() - 1] != '\n')
    {
        const auto* data = static_cast<const char*> (bytes.getData());
        auto end = bytes.getSize();
        // Steps back to just behind the last newline: "a\nbc" has 4 bytes and is cut to 2, leaving
        // "a\n". Without any newline nothing is kept.
        while (end > 0 && data[end - 1] != '\n')
            --end;
        bytes.setSize (end);
    }

    bytes.append (line.toRawUTF8(), static_cast<size_t> (lineBytes));
    OMBRIX::Platform::writeFileStaged (logFile, bytes);
}

// Gives the redacted text, a salted hash and, only when includeRawPrompt is set, the raw text. The
// salt is loaded on first need and then kept in memory. Without a salt the hash is left empty.
juce::var IntentDataLogger::buildPromptObject (const juce::String& rawPrompt, const juce::String& redactedPrompt,
                                               const juce::String& promptHash)
{
    {
        const juce::ScopedLock scoped (lock);
        // The flag is tested first, so a disabled logger makes neither the folder nor the salt
        // file.
        if (enabled.load() && promptSalt.isEmpty() && makePrivateFolder (folder))
            promptSalt = loadOrCreatePromptSalt (folder);
    }

    auto* prompt = new juce::DynamicObject();
    prompt->setProperty ("redacted", redactedPrompt);
    // Unsalted, the hash of a short prompt gives the prompt back to anyone who tries the likely ones.
    prompt->setProperty ("hash", promptSalt.isEmpty() ? juce::String() : hashText (promptSalt + ":" + promptHash));
    if (includeRawPrompt.load())
        prompt->setProperty ("raw", rawPrompt);
    return juce::var (prompt);
}

// The general form for events without a method of their own. Extras are set last, so an extra
// named like an earlier member replaces its value.
void IntentDataLogger::logEvent (const juce::String& eventName, const juce::String& candidateId, bool success,
                                 const juce::String& report, const juce::NamedValueSet* extras)
{
    if (! enabled.load())
        return;

    auto* payload = new juce::DynamicObject();
    // Holds a reference while the members are being added, and passes the object on to
    // appendEvent.
    const juce::var held (payload);
    if (candidateId.isNotEmpty())
        payload->setProperty ("candidateId", candidateId);
    if (eventName == "save_dialog")
        payload->setProperty ("outcome", "opened");
    payload->setProperty ("success", success);
    payload->setProperty ("report", report);

    if (extras != nullptr)
        for (const auto& member : *extras)
            payload->setProperty (member.name, member.value);

    appendEvent (eventName, held);
}

// The hash and the parameter list come from the same state, so the hash can be recomputed from the
// list in the line.
void IntentDataLogger::logAccept (const juce::String& candidateId, int candidateIndex, const juce::String& report,
                                  const juce::ValueTree& acceptedBaseState)
{
    if (! enabled.load())
        return;

    auto* payload = new juce::DynamicObject();
    const juce::var held (payload);
    payload->setProperty ("candidateId", candidateId);
    payload->setProperty ("acceptedCandidateId", candidateId);
    payload->setProperty ("acceptedCandidateIndex", candidateIndex);
    payload->setProperty ("success", true);
    payload->setProperty ("report", report);
    payload->setProperty ("acceptedBaseStateHash", hashParameterList (acceptedBaseState));
    payload->setProperty ("acceptedBaseParameters", buildParameterList (acceptedBaseState));
    appendEvent ("accept", held);
}

// Stores only the hash of the saved state, not its parameters; logRefinementDelta writes those
// when there are edits.
void IntentDataLogger::logSaveOutcome (const juce::String& outcome, const juce::String& acceptedCandidateId,
                                       const juce::ValueTree& state)
{
    if (! enabled.load())
        return;

    auto* payload = new juce::DynamicObject();
    const juce::var held (payload);
    payload->setProperty ("outcome", outcome);
    if (acceptedCandidateId.isNotEmpty())
        payload->setProperty ("acceptedCandidateId", acceptedCandidateId);
    payload->setProperty ("presetStateHash", hashParameterList (state));
    appendEvent ("save_outcome", held);
}

// Drops the whole feedback when the stage or sentiment is unknown or no generation has been
// numbered yet. Unknown tags are merely left out, and the free text is redacted before it goes
// into the payload.
void IntentDataLogger::logFeedback (const juce::String& candidateId, const juce::String& stage,
                                    const juce::String& sentiment, const juce::StringArray& tags,
                                    const juce::String& freeText, const juce::ValueTree* state)
{
    if (! enabled.load())
        return;

    const auto normalisedStage = stage.trim().toLowerCase();
    const auto normalisedSentiment = sentiment.trim().toLowerCase();
    if (! feedbackStages().contains (normalisedStage) || ! feedbackSentiments().contains (normalisedSentiment))
        return;

    // Copied under the lock, which is released again before the payload is built.
    int generateSeq = 0;
    {
        const juce::ScopedLock scoped (lock);
        generateSeq = lastGenerateSeq;
    }
    if (generateSeq <= 0)
        return;

    juce::Array<juce::var> keptTags;
    for (const auto& tag : tags)
    {
        const auto word = tag.trim().toLowerCase();
        // Compared after trimming and lower-casing, so " Great_Tone " and "great_tone" give one
        // tag. Unknown and repeated tags do not use up the limit.
        if (feedbackTags().contains (word) && ! keptTags.contains (word))
            keptTags.add (word);
        if (keptTags.size() >= kMaxFeedbackTags)
            break;
    }

    const auto text = redactFreeText (freeText);

    auto* payload = new juce::DynamicObject();
    const juce::var held (payload);
    payload->setProperty ("referencedGenerationSeq", generateSeq);
    payload->setProperty ("generationSeq", generateSeq);
    if (candidateId.isNotEmpty())
    {
        payload->setProperty ("candidateId", candidateId);
        payload->setProperty ("acceptedCandidateId", candidateId);
    }
    payload->setProperty ("stage", normalisedStage);
    payload->setProperty ("sentiment", normalisedSentiment);
    payload->setProperty ("tags", keptTags);
    // Tells of the text after trimming, so one of blanks alone counts as absent.
    payload->setProperty ("freeTextPresent", text.isNotEmpty());
    if (text.isNotEmpty())
        payload->setProperty ("text", text);
    if (state != nullptr)
        payload->setProperty ("currentStateHash", hashParameterList (*state));
    appendEvent ("feedback", held);
}

// Compares the accepted state with the final one and logs the parameters that moved, each with its
// old value, new value and difference. The same change for the same candidate is logged once as
// long as its key is remembered.
void IntentDataLogger::logRefinementDelta (const juce::ValueTree& acceptedBaseState, const juce::ValueTree& finalState,
                                           const juce::String& candidateId, const juce::String& rawPrompt,
                                           const juce::String& redactedPrompt, const juce::String& promptHash)
{
    if (! enabled.load())
        return;

    const auto base = parameterMap (acceptedBaseState);
    const auto final = parameterMap (finalState);

    juce::Array<juce::var> edits;
    for (const auto& [id, to] : final)
    {
        const auto found = base.find (id);
        // Parameters present in only one of the two states are skipped. A move from 0.5 to
        // 0.5000005 is below the threshold, one from 0.5 to 0.6 is an edit. The negated comparison
        // also skips a difference that is not a number, for which every comparison is false.
        if (found == base.end() || ! (std::abs (to - found->second) > kEditThreshold))
            continue;

        auto* edit = new juce::DynamicObject();
        edit->setProperty ("id", id);
        edit->setProperty ("from", found->second);
        edit->setProperty ("to", to);
        edit->setProperty ("delta", to - found->second);
        edits.add (juce::var (edit));
    }

    // Returns before a key is recorded, so an unchanged state takes no place in the list.
    if (edits.isEmpty())
        return;

    const auto baseHash = hashParameterList (acceptedBaseState);
    const auto finalHash = hashParameterList (finalState);
    const auto editsHash = hashText (OMBRIX::Platform::toSingleLineJson (edits));
    // Covers the session, the candidate, the final state and the edits; a difference in any of
    // them makes a new key.
    const auto dedupeKey = hashText (sessionId + ":" + candidateId + ":" + finalHash + ":" + editsHash);

    {
        const juce::ScopedLock scoped (lock);
        if (std::find (seenRefinementKeys.begin(), seenRefinementKeys.end(), dedupeKey) != seenRefinementKeys.end())
            return;
        seenRefinementKeys.push_back (dedupeKey);
        // Drops the oldest keys to bound the memory used. A change whose key has been dropped
        // would be logged again.
        while (seenRefinementKeys.size() > static_cast<size_t> (kMaxRefinementKeys))
            seenRefinementKeys.pop_front();
    }

    auto* payload = new juce::DynamicObject();
    const juce::var held (payload);
    payload->setProperty ("candidateId", candidateId);
    payload->setProperty ("acceptedCandidateId", candidateId);
    payload->setProperty ("prompt", buildPromptObject (rawPrompt, redactedPrompt, promptHash));
    payload->setProperty ("editCount", edits.size());
    payload->setProperty ("edits", edits);
    payload->setProperty ("acceptedBaseStateHash", baseHash);
    payload->setProperty ("finalStateHash", finalHash);
    payload->setProperty ("finalSavedParameters", buildParameterList (finalState));
    payload->setProperty ("dedupeKey", dedupeKey);
    appendEvent ("refinement_delta", held);
}

// Ascending by id, one entry per id, since it is read from the sorted map.
juce::var IntentDataLogger::buildParameterList (const juce::ValueTree& state)
{
    juce::Array<juce::var> list;
    for (const auto& [id, value] : parameterMap (state))
    {
        auto* entry = new juce::DynamicObject();
        entry->setProperty ("id", id);
        entry->setProperty ("value", value);
        list.add (juce::var (entry));
    }
    return list;
}

juce::String IntentDataLogger::hashParameterList (const juce::ValueTree& state)
{
    return hashJsonValue (buildParameterList (state));
}

// Trims and cuts the text to its limit first, then replaces each sensitive word and joins with
// blanks. "call 555-1234\nnow" becomes "call [redacted] now", so line breaks and tabs end up as
// blanks.
juce::String IntentDataLogger::redactFreeText (const juce::String& text)
{
    const auto kept = text.trim().substring (0, kMaxFeedbackTextCharacters);

    auto tokens = splitFreeTextWords (kept);
    // Taken by reference, so the assignment changes the list that is joined below.
    for (auto& t : tokens)
        if (isSensitiveFreeTextToken (t))
            t = "[redacted]";

    return kept.isEmpty() ? juce::String() : tokens.joinIntoString (" ");
}
} // namespace ombrix::intent
