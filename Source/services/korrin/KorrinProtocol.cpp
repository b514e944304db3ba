/*
 * Translates between this client's records and the engine's JSON. On the way out, a make kind
 * first sets the model, track type and tempo switch of a request, and the body writer then brings
 * the numbers into range and leaves out the parts that do not apply. On the way in, each reader
 * builds a fresh record from a parsed reply through the lenient field helpers, so a malformed
 * reply yields defaults instead of a failure. The functions share no mutable state; the loop
 * helpers and the writer use the same tempo clamp, which keeps bars, beats and seconds in
 * agreement.
 */
#include "services/korrin/KorrinProtocol.h"

#include "platform/UntrustedDocuments.h"
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinJsonFields.h"

#include <cmath>

namespace ombrix::korrin
{
namespace
{
constexpr double kMaxDurationSec = 120.0;
constexpr const char* kMusicModelId = "small-music";
constexpr const char* kNoMusicMessage = "This sound engine has no Music yet. Update KORRIN.";

// A tempo object ("bpm", "beats") is accepted only with a plausible tempo.
bool readArtifactTempo (const juce::var& tempo, int kind, KorrinArtifact& artifact)
{
    // The type test refuses a tempo sent as text, such as "120". On false the artifact is
    // untouched, which lets the caller try a second source.
    const auto bpmValue = korrinMember (tempo, "bpm");
    if (! tempo.isObject() || ! (bpmValue.isInt() || bpmValue.isInt64() || bpmValue.isDouble()))
        return false;
    const auto bpm = korrinNumber (bpmValue);
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (! (bpm > 0.0 && bpm <= 400.0))
        return false;
    artifact.tempoKind = kind;
    artifact.tempoBpm = bpm;
    const auto beats = korrinInt (korrinMember (tempo, "beats"));
    artifact.tempoBeats = beats >= 1 ? beats : 0;
    return true;
}
} // namespace

double clampKorrinStrength (double strength)
{
    // Infinity gives 0 like NaN does, not the upper limit of 2.
    if (! std::isfinite (strength) || strength < 0.0)
        return 0.0;
    return juce::jmin (strength, 2.0);
}

double clampKorrinLengthSec (double seconds)
{
    return std::isfinite (seconds) ? juce::jlimit (0.5, kMaxDurationSec, seconds) : 4.0;
}

double clampKorrinBpm (double bpm)
{
    return std::isfinite (bpm) ? juce::jlimit (40.0, 300.0, bpm) : 120.0;
}

std::vector<int> allowedLoopBars (double tempo)
{
    // A bar is four beats. At 40 BPM 16 bars last 96 s and stay, while 32 would last 192 s and
    // drop out; from 64 BPM up all six fit. The slowest clamped tempo makes one bar 6 s, so the
    // list is never empty.
    const auto bpm = clampKorrinBpm (tempo);
    std::vector<int> bars;
    // 32 bars at 64 BPM last exactly 120 s; the small tolerance keeps rounding from dropping such
    // a case.
    for (const int count : { 1, 2, 4, 8, 16, 32 })
        if (count * 4 * 60.0 / bpm <= 120.000000001)
            bars.push_back (count);
    return bars;
}

int nearestAllowedLoopBars (int wishedBars, double tempo)
{
    const auto allowed = allowedLoopBars (tempo);
    if (allowed.empty())
        return 1;
    // Rounds down, not to the closer count: the list ascends, so the last one not above the wish
    // wins. A wish of 12 at 120 BPM gives 8, a wish of 32 at 40 BPM gives 16, and a wish of 0
    // gives 1.
    int best = allowed.front();
    for (const int count : allowed)
        if (count <= wishedBars)
            best = count;
    return best;
}

double effectiveKorrinBpm (double manualTempo, double hostTempo)
{
    // A manual tempo wins over the host's. Zero, a negative number or NaN means not set and falls
    // through to the next source.
    if (manualTempo > 0.0)
        return clampKorrinBpm (manualTempo);
    if (hostTempo > 0.0)
        return clampKorrinBpm (hostTempo);
    return 120.0;
}

std::int64_t parseKorrinSeed (const juce::String& text)
{
    // Blanks around the number are dropped, but a sign or a point is refused: " 42 " gives 42 and
    // "-5" gives -1.
    const auto trimmed = text.trim();
    // Nineteen digits can overflow a signed 64-bit number; such a seed is no seed.
    if (trimmed.isEmpty() || ! trimmed.containsOnly ("0123456789") || trimmed.length() > 19)
        return -1;
    const auto value = trimmed.getLargeIntValue();
    return value >= 0 ? value : -1;
}

void applyMakeKind (KorrinJobRequest& request, int makeKind)
{
    // Cleared first so that nothing from an earlier kind remains; an unknown kind leaves them
    // empty, and the writer then omits the model and the tags.
    request.modelId = {};
    request.trackType = {};
    request.sendTempo = false;
    switch (makeKind)
    {
        case static_cast<int> (MakeKind::soundEffect):
            request.trackType = "sfx";
            break;
        case static_cast<int> (MakeKind::instrument):
            request.trackType = "instrument";
            request.sendTempo = true;
            break;
        case static_cast<int> (MakeKind::music):
            request.modelId = kMusicModelId;
            request.trackType = "music";
            request.sendTempo = true;
            request.adapterId = {};
            request.strength = 0.0;
            request.sampleClass = {};
            break;
        default:
            break;
    }
}

juce::var writeGenerationRequestJson (const KorrinJobRequest& r)
{
    const auto body = korrinObject();
    const auto bpm = clampKorrinBpm (r.bpm);
    const auto beats = juce::jmax (r.beats, 1);

    korrinPut (body, "schema", "tessavo.generation_request.v1");
    korrinPut (body, "requestId", r.requestId);
    korrinPut (body, "prompt", r.prompt);
    korrinPut (body, "sampleClass", isKnownSampleClass (r.sampleClass) ? juce::var (r.sampleClass) : juce::var());
    // A loop's length follows from its beats, not from lengthSec: 8 beats at 120 BPM give 4 s. The
    // cap shortens only the seconds, never the beats, so the two agree only for loops of at most
    // 120 s, which is what allowedLoopBars offers.
    korrinPut (body, "durationSec", r.loop ? juce::jmin (beats * 60.0 / bpm, kMaxDurationSec) : clampKorrinLengthSec (r.lengthSec));
    korrinPut (body, "loop", r.loop);
    // A one-shot that sends its tempo gets the BPM alone; beats belong to loops.
    if (r.loop || r.sendTempo)
    {
        const auto tempo = korrinObject();
        korrinPut (tempo, "bpm", bpm);
        if (r.loop)
            korrinPut (tempo, "beats", beats);
        korrinPut (body, "tempo", tempo);
    }
    if (r.modelId.isNotEmpty())
        korrinPut (body, "modelId", r.modelId);
    if (r.trackType.isNotEmpty())
    {
        const auto tags = korrinObject();
        korrinPut (tags, "trackType", r.trackType);
        korrinPut (body, "promptTags", tags);
    }
    korrinPut (body, "variants", juce::jlimit (1, 8, r.variants));
    korrinPut (body, "seed", r.seed >= 0 ? juce::var (static_cast<juce::int64> (r.seed)) : juce::var());

    const auto output = korrinObject();
    korrinPut (output, "sampleRate", 44100);
    korrinPut (output, "bitDepth", "f32");
    korrinPut (output, "channels", 2);
    korrinPut (body, "output", output);

    const auto model = korrinObject();
    const auto strength = clampKorrinStrength (r.strength);
    // The adapter counts only with both an id and a strength above 0; otherwise both go out empty,
    // so the body never names an adapter without strength or the reverse. A NaN strength has
    // become 0 by now and turns it off.
    const bool useAdapter = r.adapterId.isNotEmpty() && strength > 0.0;
    korrinPut (model, "adapterId", useAdapter ? juce::var (r.adapterId) : juce::var());
    korrinPut (model, "strength", useAdapter ? strength : 0.0);
    korrinPut (body, "model", model);

    // Only -1 means no note. Other values out of range are clamped, so -5 is sent as 0 and 200 as
    // 127.
    const bool hasRoot = r.rootMidi != -1;
    if (hasRoot)
    {
        const auto root = korrinObject();
        korrinPut (root, "midi", juce::jlimit (0, 127, r.rootMidi));
        korrinPut (body, "root", root);
    }
    if (hasRoot || r.loop)
    {
        const auto post = korrinObject();
        if (hasRoot)
            korrinPut (post, "pitchCorrect", true);
        if (r.loop)
            korrinPut (post, "loopRepair", true);
        korrinPut (body, "postprocess", post);
    }
    return body;
}

juce::var writeFeedbackJson (const juce::String& decision, const juce::String& note, int rating)
{
    const auto body = korrinObject();
    korrinPut (body, "decision", decision);
    korrinPut (body, "note", note);
    if (rating >= 1 && rating <= 5)
        korrinPut (body, "rating", rating);
    return body;
}

KorrinEngineStatus parseHealthReply (const juce::var& reply)
{
    KorrinEngineStatus status;
    const auto state = korrinText (korrinMember (reply, "status"));
    // Any other text, a missing one included, counts as a problem. The off, resting and starting
    // states never come from a reply.
    status.state = state == "ok"        ? KorrinEngineState::ready
                   : state == "loading" ? KorrinEngineState::warmingUp
                                        : KorrinEngineState::problem;
    status.engineVersion = korrinText (korrinMember (reply, "engineVersion"));
    status.instanceId = korrinText (korrinMember (reply, "instanceId"));
    for (const auto& backend : korrinArray (korrinMember (reply, "backends")))
    {
        // There is no break after a match, so with several entries of this name the last one fills
        // the fields.
        if (korrinText (korrinMember (backend, "name")) != "sa3")
            continue;
        status.device = korrinText (korrinMember (backend, "device"));
        status.adapterId = korrinText (korrinMember (backend, "adapterId"));
    }
    if (status.state == KorrinEngineState::problem)
    {
        const auto error = korrinMember (reply, "error");
        // Without an error object the message is still looked up, with an empty code and text.
        status.message = error.isObject() ? korrinErrorMessage (korrinText (korrinMember (error, "code")),
                                                                korrinText (korrinMember (error, "message")))
                                          : korrinErrorMessage ({}, {});
    }
    return status;
}

KorrinModelsInfo parseModelsReply (int status, const juce::var& reply)
{
    KorrinModelsInfo info;
    // Set for a 404 and an empty reply as well: both count as an answer, and the message set next
    // stands unless the model is listed.
    info.known = true;
    info.musicMessage = kNoMusicMessage;
    if (status == 404)
        return info;
    for (const auto& model : korrinArray (korrinMember (reply, "models")))
    {
        if (korrinText (korrinMember (model, "id")) != kMusicModelId)
            continue;
        const bool installed = korrinBool (korrinMember (model, "installed"));
        const bool qualified = korrinBool (korrinMember (model, "qualified"));
        info.musicReady = installed && qualified;
        // Installed is asked before qualified in the text, so a model that is qualified but not
        // installed reads as not installed.
        info.musicMessage = info.musicReady ? juce::String()
                            : installed     ? juce::String ("Music isn't ready for use yet.")
                                            : juce::String ("Music isn't installed yet.");
        break;
    }
    return info;
}

KorrinJobStatus parseJobStatusReply (const juce::var& reply)
{
    KorrinJobStatus job;
    job.jobId = korrinText (korrinMember (reply, "jobId"));
    // Kept as the engine's own text; isTerminal compares it, so an unknown state counts as still
    // running.
    job.state = korrinText (korrinMember (reply, "state"));
    job.stage = korrinText (korrinMember (reply, "stage"));
    job.variantsDone = korrinInt (korrinMember (reply, "variantsDone"));
    job.variantsTotal = korrinInt (korrinMember (reply, "variantsTotal"));
    for (const auto& id : korrinArray (korrinMember (reply, "artifacts")))
        job.artifactIds.add (korrinText (id));
    const auto error = korrinMember (reply, "error");
    if (error.isObject())
    {
        job.errorCode = korrinText (korrinMember (error, "code"));
        job.errorMessage = korrinText (korrinMember (error, "message"));
    }
    return job;
}

KorrinErrorBody parseErrorBody (const juce::String& body)
{
    juce::var parsed;
    if (OMBRIX::Platform::parseUntrustedJson (body, parsed).failed())
        return {};
    const auto error = korrinMember (parsed, "error");
    return { korrinText (korrinMember (error, "code")), korrinText (korrinMember (error, "message")) };
}

KorrinArtifact parseArtifactReply (const juce::var& reply)
{
    KorrinArtifact a;
    a.artifactId = korrinText (korrinMember (reply, "artifactId"));
    a.jobId = korrinText (korrinMember (reply, "jobId"));
    a.prompt = korrinText (korrinMember (reply, "prompt"));
    a.sampleClass = korrinText (korrinMember (reply, "sampleClass"));
    a.variantIndex = korrinInt (korrinMember (reply, "variantIndex"));
    a.suggestedName = korrinText (korrinMember (korrinMember (reply, "naming"), "suggestedName"));
    a.durationSec = korrinNumber (korrinMember (korrinMember (reply, "audio"), "durationSec"));

    const auto measured = korrinMember (reply, "measured");
    const auto root = korrinMember (measured, "root");
    // The note's presence decides: without "midi" the cents and confidence are not read and
    // hasRoot keeps its default.
    if (korrinHasMember (root, "midi"))
    {
        a.hasRoot = true;
        a.rootMidi = juce::jlimit (0, 127, korrinInt (korrinMember (root, "midi")));
        a.rootCents = korrinNumber (korrinMember (root, "cents"));
        a.rootConfidence = korrinNumber (korrinMember (root, "confidence"));
    }
    // The grid tempo (kind 1) is preferred. If it is missing or implausible, say a BPM of 0, the
    // measured tempo (kind 2) is tried; if both fail, the tempo fields keep their defaults.
    if (! readArtifactTempo (korrinMember (measured, "gridTempo"), 1, a))
        readArtifactTempo (korrinMember (measured, "tempo"), 2, a);

    const auto qc = korrinMember (reply, "qc");
    // A reply without a qc object counts as passed; with one, its own "passed" field decides.
    a.qcPassed = qc.isObject() ? korrinBool (korrinMember (qc, "passed")) : true;
    for (const auto& flag : korrinArray (korrinMember (qc, "flags")))
        a.qcFlags.add (korrinText (flag));

    for (const auto& step : korrinArray (korrinMember (korrinMember (reply, "postprocess"), "applied")))
        if (korrinText (korrinMember (step, "op")) == "root_ignored")
            a.rootIgnored = true;

    const auto generation = korrinMember (reply, "generation");
    a.seed = korrinText (korrinMember (generation, "seed"));
    a.adapterId = korrinText (korrinMember (generation, "adapterId"));
    a.adapterStrength = korrinNumber (korrinMember (generation, "adapterStrength"));
    return a;
}
} // namespace ombrix::korrin
