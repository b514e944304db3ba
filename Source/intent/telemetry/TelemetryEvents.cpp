/*
 * Turns parsed data-log lines into the objects of a telemetry upload. A project function reads its
 * line through the tolerant getJson helpers, creates an object, lets buildTelemetryEnvelope write
 * the common members and then adds its own. The preview, accept, refinement and feedback functions
 * first check the line and return a void value to drop it, so a caller must test for void. The
 * context is only read here, to supply the generation id and to look up candidate ids.
 */
#include "intent/telemetry/TelemetryEvents.h"

#include "intent/datalog/FeedbackVocabulary.h"
#include "platform/IsoTimestamp.h"
#include "platform/ProductVersion.h"

#include <algorithm>
#include <cmath>

namespace ombrix::intent
{
namespace
{
// The batch header and the envelope of its events both write these two constants, so the two stay
// in step when a value changes.
constexpr const char* kSchema = "ombrix.intent.telemetry";
constexpr const char* kSchemaVersion = "1.0.0";

// The returned var holds the reference that keeps the object alive, while the raw pointer is only
// for filling it in. Callers must therefore keep the var for as long as they use the pointer.
juce::var newObject (juce::DynamicObject*& object)
{
    object = new juce::DynamicObject();
    return juce::var (object);
}

juce::int64 envelopeTimestamp (const juce::var& line, const juce::String& tsUtc)
{
    const auto stamp = getJsonProperty (line, "timestampMs");
    // An integer is taken as it stands, with no range test; only a double is checked before it is
    // converted.
    if (stamp.isInt() || stamp.isInt64())
        return static_cast<juce::int64> (stamp);
    if (stamp.isDouble())
    {
        const auto value = static_cast<double> (stamp);
        // Converting a double outside the 64-bit range is undefined, so the limit lies just under
        // 2^63. A fraction is cut off: 1500.9 gives 1500.
        if (std::isfinite (value) && value > 0.0 && value < 9.223372036854775e18)
            return static_cast<juce::int64> (value);
    }
    // Text that does not parse gives time zero, which is why a result of zero or less falls
    // through to the current time.
    const auto parsed = juce::Time::fromISO8601 (tsUtc).toMilliseconds();
    return parsed > 0 ? parsed : juce::Time::currentTimeMillis();
}

/** The accepted id, else the candidate id. */
juce::String acceptedOrCandidateId (const juce::var& line)
{
    const auto accepted = getJsonString (line, "acceptedCandidateId");
    return accepted.isNotEmpty() ? accepted : getJsonString (line, "candidateId");
}

void setIndexFromContext (juce::DynamicObject& event, const juce::Identifier& key,
                          const TelemetryProjectionContext& context, const juce::String& id)
{
    // An id that the table does not know leaves the member out of the event instead of writing a
    // made-up index.
    if (const auto found = context.candidateIndexById.find (id); found != context.candidateIndexById.end())
        event.setProperty (key, found->second);
}

} // namespace

juce::var getJsonProperty (const juce::var& object, const juce::Identifier& key)
{
    if (auto* members = object.getDynamicObject())
        return members->getProperty (key);
    return {};
}

juce::String getJsonString (const juce::var& object, const juce::Identifier& key)
{
    return getJsonProperty (object, key).toString();
}

int getJsonInt (const juce::var& object, const juce::Identifier& key, int fallback)
{
    const auto value = getJsonProperty (object, key);
    // The fallback does not cover values of the wrong kind, which are converted: the text "12"
    // gives 12 and "abc" gives 0.
    return value.isVoid() || value.isUndefined() ? fallback : static_cast<int> (value);
}

bool isTruthy (const juce::var& value)
{
    if (value.isBool())
        return static_cast<bool> (value);
    // Negative zero counts as false and NaN as true, since NaN equals nothing.
    if (value.isInt() || value.isInt64() || value.isDouble())
        return ! (static_cast<double> (value) == 0.0);
    const auto text = value.toString();
    return text.equalsIgnoreCase ("true") || text == "1";
}

bool isWellFormedCandidateId (const juce::String& text)
{
    if (! text.startsWith ("candidate_"))
        return false;
    // Ten is the length of "candidate_". Hyphens count towards the length and may stand anywhere,
    // so a 36-character UUID fits.
    const auto rest = text.substring (10);
    const auto length = rest.length();
    return length >= 16 && length <= 64 && rest.containsOnly ("0123456789abcdefABCDEF-");
}

bool hasSensitiveToken (const juce::String& text)
{
    if (text.isEmpty())
        return false;
    const auto words = splitFreeTextWords (text);
    return std::any_of (words.begin(), words.end(), [] (const juce::String& word)
                        { return isSensitiveFreeTextToken (word); });
}

bool isAllowedFeedbackTag (const juce::String& tag)
{
    // The tag is looked up as given, so trimming and lowering are the caller's job, as
    // projectFeedbackEvent does.
    return feedbackTags().contains (tag);
}

juce::String currentIsoTimestamp()
{
    return OMBRIX::Platform::isoTimestamp (juce::Time::getCurrentTime());
}

void setCopyUnlessMissing (juce::DynamicObject& target, const juce::var& source, const juce::Identifier& key)
{
    const auto value = getJsonProperty (source, key);
    if (! value.isVoid() && ! value.isUndefined())
        target.setProperty (key, value);
}

juce::var buildTelemetryBatchHeader (const juce::String& batchId, const juce::String& anonId)
{
    juce::DynamicObject* header = nullptr;
    const auto held = newObject (header);
    header->setProperty ("type", "batch_header");
    header->setProperty ("batchId", batchId);
    header->setProperty ("pluginVersion", OMBRIX::Platform::getProductVersionString());
    header->setProperty ("pluginFormat", "unknown");
    header->setProperty ("platform", "Linux");
    header->setProperty ("osVersion", "Linux");
    header->setProperty ("schema", kSchema);
    header->setProperty ("schemaVersion", kSchemaVersion);
    header->setProperty ("anonId", anonId.isNotEmpty() ? anonId : juce::Uuid().toString());
    header->setProperty ("createdAt", currentIsoTimestamp());
    return held;
}

juce::var buildTelemetryBuildInfo (const juce::var& line)
{
    static const juce::Identifier buildKey ("build"), engineKey ("intentEngine"), compilerKey ("compiler"),
        pluginBuildKey ("pluginBuild"), gitCommitKey ("gitCommit"), engineVersionKey ("intentEngineVersion"),
        compilerVersionKey ("compilerVersion");
    // These members are written as empty text, so their keys are present in the object whatever
    // the line holds.
    static const juce::Identifier alwaysEmpty[] = { "lexiconVersion", "recipePlannerVersion", "parameterCatalogVersion",
                                                    "featureFlagHash" };

    juce::DynamicObject* info = nullptr;
    const auto held = newObject (info);
    const auto build = getJsonProperty (line, buildKey);
    info->setProperty (pluginBuildKey, OMBRIX::Platform::getProductVersionString());
    // The commit is read from the environment of the running process at each call, and is empty
    // when the variable is not set.
    info->setProperty (gitCommitKey, juce::SystemStats::getEnvironmentVariable ("OMBRIX_GIT_COMMIT", {}).trim());
    for (const auto& key : alwaysEmpty)
        info->setProperty (key, juce::String());
    // A missing version is left out here, while the envelope fills in a default. A line without
    // "build" therefore has an intentEngineVersion in its envelope but none in its fingerprint.
    if (const auto engine = getJsonString (build, engineKey); engine.isNotEmpty())
        info->setProperty (engineVersionKey, engine);
    if (const auto compiler = getJsonString (build, compilerKey); compiler.isNotEmpty())
        info->setProperty (compilerVersionKey, compiler);
    return held;
}

void buildTelemetryEnvelope (juce::DynamicObject& event, const juce::var& line, const juce::String& eventType,
                             const TelemetryProjectionContext& context)
{
    // Every event of a batch passes here: its names are made once, not looked up in the string pool each time.
    static const juce::Identifier buildKey ("build"), tsUtcKey ("tsUtc"), engineKey ("intentEngine"), compilerKey ("compiler"),
        eventTypeKey ("eventType"), sessionIdKey ("sessionId"), generationIdKey ("generationId"), seqKey ("seq"),
        schemaKey ("schema"), schemaVersionKey ("schemaVersion"), timestampKey ("timestampMs"), pluginVersionKey ("pluginVersion"),
        engineVersionKey ("intentEngineVersion"), compilerVersionKey ("compilerVersion"), fingerprintKey ("generatorFingerprint");

    const auto build = getJsonProperty (line, buildKey);
    // The text is settled before timestampMs is worked out, because envelopeTimestamp falls back
    // on it. A line with neither time thus gets both from the same current moment.
    auto tsUtc = getJsonString (line, tsUtcKey);
    if (tsUtc.isEmpty())
        tsUtc = currentIsoTimestamp();
    const auto engine = getJsonString (build, engineKey);
    const auto compiler = getJsonString (build, compilerKey);

    // A DynamicObject keeps its members in the order they were first set, so moving one of these
    // calls changes the order in the output.
    event.setProperty (eventTypeKey, eventType);
    event.setProperty (sessionIdKey, getJsonString (line, sessionIdKey));
    event.setProperty (generationIdKey, context.generationId);
    event.setProperty (seqKey, getJsonInt (line, seqKey, 0));
    event.setProperty (schemaKey, kSchema);
    event.setProperty (schemaVersionKey, kSchemaVersion);
    event.setProperty (tsUtcKey, tsUtc);
    event.setProperty (timestampKey, envelopeTimestamp (line, tsUtc));
    event.setProperty (pluginVersionKey, OMBRIX::Platform::getProductVersionString());
    // When "build" is missing or is not an object, both version texts come back empty and these
    // defaults apply.
    event.setProperty (engineVersionKey, engine.isNotEmpty() ? engine : juce::String ("intent-engine-0.5.0"));
    event.setProperty (compilerVersionKey, compiler.isNotEmpty() ? compiler : juce::String ("patch-compiler-0.5.0"));
    event.setProperty (fingerprintKey, buildTelemetryBuildInfo (line));
}

juce::Array<juce::var> buildParameterDeltas (const juce::var& edits)
{
    juce::Array<juce::var> deltas;
    // getArray gives null for anything that is not an array, so a missing "edits" member ends as
    // an empty list.
    const auto* items = edits.getArray();
    if (items == nullptr)
        return deltas;

    // Only missing and null count as absent; a value of 0 or false is a real edit value and is
    // kept.
    const auto present = [] (const juce::var& v)
    { return ! v.isVoid() && ! v.isUndefined(); };

    for (const auto& edit : *items)
    {
        auto id = getJsonString (edit, "id");
        if (id.isEmpty())
            id = getJsonString (edit, "paramId");
        if (id.isEmpty())
            continue;

        // Each side picks its name on its own, with "from" and "to" going first. An edit with
        // "from" 0.25 and "after" 0.75 is therefore complete and gives a delta of 0.5.
        auto before = getJsonProperty (edit, "from");
        if (! present (before))
            before = getJsonProperty (edit, "before");
        auto after = getJsonProperty (edit, "to");
        if (! present (after))
            after = getJsonProperty (edit, "after");
        if (! present (before) || ! present (after))
            continue;

        juce::DynamicObject* entry = nullptr;
        const auto held = newObject (entry);
        entry->setProperty ("paramId", id);
        entry->setProperty ("before", before);
        entry->setProperty ("after", after);
        // before and after keep the type they had in the line, and only the difference is forced
        // to a double. Text that is not a number counts as 0 in it.
        entry->setProperty ("delta", static_cast<double> (after) - static_cast<double> (before));
        deltas.add (held);
    }
    return deltas;
}

juce::var projectPreviewEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    static const juce::Identifier candidateIdKey ("candidateId"), candidateIndexKey ("candidateIndex"),
        previewSourceKey ("previewSource"), successKey ("success"), snapshotKey ("postPreviewSnapshotHash");
    // The copied names are split into two lists because postPreviewSnapshotHash is written between
    // them, and the order of members must hold.
    static const juce::Identifier copiedFirst[] = { "previewApplyAttempted", "previewApplyPassed", "previewApplyVerified",
                                                    "previewApplyFailedParamIds", "verifiedLiveParamValues",
                                                    "candidateMaterializedLiveValueChecks", "postPreviewLiveParamValues",
                                                    "vavavovuzProjectionApplied", "vavavovuzDelayCleared",
                                                    "vavavovuzReverbCleared" };
    static const juce::Identifier copiedLast[] = { "candidatePreviewStateCleared", "failureWasSafeNoMutation", "uiExitedWaitingState" };

    // The id is checked before anything is built, and the void value returned tells the caller
    // that there is no event.
    const auto id = getJsonString (line, candidateIdKey);
    if (! isWellFormedCandidateId (id))
        return {};

    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "preview", context);
    event->setProperty (candidateIdKey, id);
    setIndexFromContext (*event, candidateIndexKey, context, id);
    // The source is a fixed text; a "previewSource" in the line is not consulted.
    event->setProperty (previewSourceKey, "button");
    event->setProperty (successKey, isTruthy (getJsonProperty (line, successKey)));
    // copyOf gives a void value for a missing member and it is set all the same, so these keys are
    // present in each preview event. setCopyUnlessMissing would leave them out.
    for (const auto& key : copiedFirst)
        event->setProperty (key, copyOf (line, key));
    event->setProperty (snapshotKey, getJsonString (line, snapshotKey));
    for (const auto& key : copiedLast)
        event->setProperty (key, copyOf (line, key));
    return held;
}

juce::var projectAcceptEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    // The candidate id steps in only when the accepted id is empty. An accepted id that is present
    // but malformed drops the event, even if candidateId is well formed.
    const auto id = acceptedOrCandidateId (line);
    if (! isWellFormedCandidateId (id))
        return {};

    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "accept", context);
    event->setProperty ("candidateId", id);
    event->setProperty ("acceptedCandidateId", id);
    // The line's own index wins, including 0, and the context's table is asked only when the line
    // has none.
    const auto ownIndex = getJsonProperty (line, "acceptedCandidateIndex");
    if (! ownIndex.isVoid() && ! ownIndex.isUndefined())
        event->setProperty ("acceptedCandidateIndex", ownIndex);
    else
        setIndexFromContext (*event, "acceptedCandidateIndex", context, id);
    event->setProperty ("success", isTruthy (getJsonProperty (line, "success")));
    setCopyUnlessMissing (*event, line, "acceptedBaseParameters");
    setCopyUnlessMissing (*event, line, "acceptedBaseStateHash");
    return held;
}

juce::var projectRefinementDeltaEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    const auto id = acceptedOrCandidateId (line);
    if (! isWellFormedCandidateId (id))
        return {};
    // The deltas are built before the event so that a line whose edits all lack an id or a value
    // is dropped instead of being sent with an empty list.
    const auto deltas = buildParameterDeltas (getJsonProperty (line, "edits"));
    if (deltas.isEmpty())
        return {};

    const auto prompt = getJsonProperty (line, "prompt");
    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "refinement_delta", context);
    event->setProperty ("acceptedCandidateId", id);
    setIndexFromContext (*event, "acceptedCandidateIndex", context, id);
    // The raw prompt never leaves the machine: only its redacted form and salted hash do.
    event->setProperty ("promptHash", getJsonString (prompt, "hash"));
    event->setProperty ("promptRedacted", getJsonString (prompt, "redacted"));
    // This counts the deltas that were kept, not the edits in the line: five edits of which two
    // lack a value give 3.
    event->setProperty ("editCount", deltas.size());
    event->setProperty ("deltas", deltas);
    for (const auto* key : { "acceptedBaseStateHash", "finalStateHash", "finalSavedParameters", "dedupeKey" })
        setCopyUnlessMissing (*event, line, key);
    return held;
}

juce::var projectSaveDialogEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "save_dialog", context);
    const auto outcome = getJsonString (line, "outcome");
    event->setProperty ("outcome", outcome.isNotEmpty() ? outcome : juce::String ("opened"));
    // A malformed id does not drop this event; it only leaves candidateId out.
    if (const auto id = getJsonString (line, "candidateId"); isWellFormedCandidateId (id))
        event->setProperty ("candidateId", id);
    event->setProperty ("success", isTruthy (getJsonProperty (line, "success")));
    return held;
}

juce::var projectSaveOutcomeEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "save_outcome", context);
    // There is no default here as there is in projectSaveDialogEvent, so a missing outcome is
    // written as empty text.
    event->setProperty ("outcome", getJsonString (line, "outcome"));
    if (const auto id = getJsonString (line, "acceptedCandidateId"); isWellFormedCandidateId (id))
        event->setProperty ("acceptedCandidateId", id);
    setCopyUnlessMissing (*event, line, "presetStateHash");
    return held;
}

juce::var projectFeedbackEvent (const juce::var& line, const TelemetryProjectionContext& context)
{
    const auto id = getJsonString (line, "acceptedCandidateId");
    // Sentiment and stage are lowered before the vocabulary lookup, and the lowered form is also
    // what the event carries.
    const auto sentiment = getJsonString (line, "sentiment").toLowerCase();
    const auto stage = getJsonString (line, "stage").toLowerCase();
    // The fallback of 0 fails the test for a positive number below, which makes the referenced
    // generation a required member.
    const auto generationSeq = getJsonInt (line, "referencedGenerationSeq", 0);
    // Trimming comes before the length test and before freeTextPresent is set, so text of spaces
    // alone counts as no text.
    const auto text = getJsonString (line, "text").trim();

    // One failed test drops the whole event; text that is too long is not cut to fit. The token
    // scan stands last, so it runs only on text already known to be within the length limit.
    if (! isWellFormedCandidateId (id) || generationSeq <= 0 || ! feedbackSentiments().contains (sentiment)
        || ! feedbackStages().contains (stage) || text.length() > kMaxFeedbackTextCharacters || hasSensitiveToken (text))
        return {};

    juce::Array<juce::var> tags;
    if (const auto* given = getJsonProperty (line, "tags").getArray())
    {
        for (const auto& tag : *given)
        {
            // The limit counts accepted tags, so unknown ones before them use up no places.
            // Repeated tags are kept, and each takes a place.
            if (tags.size() >= kMaxFeedbackTags)
                break;
            const auto word = tag.toString().trim().toLowerCase();
            if (isAllowedFeedbackTag (word))
                tags.add (word);
        }
    }

    juce::DynamicObject* event = nullptr;
    const auto held = newObject (event);
    buildTelemetryEnvelope (*event, line, "feedback", context);
    // The same number goes out under two names, as does the candidate id below, so a change to one
    // must be made to its twin.
    event->setProperty ("referencedGenerationSeq", generationSeq);
    event->setProperty ("generationSeq", generationSeq);
    event->setProperty ("candidateId", id);
    event->setProperty ("acceptedCandidateId", id);
    setIndexFromContext (*event, "candidateIndex", context, id);
    // Both hashes come from the context by id and are left out when the id is not in the table, as
    // the index is.
    if (const auto found = context.candidatePlanHashById.find (id); found != context.candidatePlanHashById.end())
        event->setProperty ("candidatePlanHash", found->second);
    if (const auto found = context.finalValueSignatureHashById.find (id); found != context.finalValueSignatureHashById.end())
        event->setProperty ("finalValueSignatureHash", found->second);
    event->setProperty ("sentiment", sentiment);
    event->setProperty ("stage", stage);
    // The list is written even when it is empty, for instance when the line's "tags" is missing or
    // is not an array.
    event->setProperty ("tags", tags);
    event->setProperty ("freeTextPresent", text.isNotEmpty());
    if (text.isNotEmpty())
        event->setProperty ("text", text);
    if (const auto hash = getJsonString (line, "currentStateHash"); hash.isNotEmpty())
        event->setProperty ("currentStateHash", hash);
    return held;
}
} // namespace ombrix::intent
