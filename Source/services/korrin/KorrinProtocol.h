/*
    The engine's HTTP interface as this client uses it: the request records,
    the limits of a request, the body writers and the reply readers. Every
    endpoint lives under /v1/ on the engine's loopback address; the transport
    is KorrinEngineHttpClient. Replies are untrusted and read leniently
    (KorrinJsonFields.h): a field that is missing or of the wrong type takes
    its empty reading. All functions here are pure and usable on any thread.
*/
#pragma once

#include "services/korrin/KorrinArtifact.h"
#include "services/korrin/KorrinSampleClasses.h"

#include <juce_core/juce_core.h>

#include <cstdint>
#include <vector>

namespace ombrix::korrin
{
/** The source of one job body. */
struct KorrinJobRequest
{
    juce::String requestId; ///< a new random UUID, dashed lower case, per submission
    juce::String prompt;
    std::int32_t variants = 2;
    double lengthSec = 4.0;     ///< one-shot length, seconds
    std::int32_t rootMidi = -1; ///< -1: no note
    juce::String adapterId;
    double strength = 0.0;
    juce::String sampleClass;
    bool loop = false;
    double bpm = 120.0;
    std::int32_t beats = 8; ///< loop length in beats (bars times 4)
    std::int64_t seed = -1; ///< negative: none
    juce::String modelId, trackType;
    bool sendTempo = false;
};

/** The engine state the panels show. */
enum class KorrinEngineState
{
    off = 0,
    resting = 1,
    starting = 2,
    warmingUp = 3,
    ready = 4,
    problem = 5
};

struct KorrinEngineStatus
{
    KorrinEngineState state = KorrinEngineState::off;
    juce::String engineVersion, device, message, adapterId, instanceId;

    bool operator== (const KorrinEngineStatus& other) const
    {
        return state == other.state && engineVersion == other.engineVersion && device == other.device
               && message == other.message && adapterId == other.adapterId && instanceId == other.instanceId;
    }
    bool operator!= (const KorrinEngineStatus& other) const { return ! (*this == other); }
};

struct KorrinModelsInfo
{
    bool known = false;
    bool musicReady = false;
    juce::String musicMessage; ///< why Music cannot be used; empty when it can
};

struct KorrinJobStatus
{
    juce::String jobId, state, stage;
    std::int32_t variantsDone = 0, variantsTotal = 0;
    juce::StringArray artifactIds;
    juce::String errorCode, errorMessage;

    bool isTerminal() const { return state == "succeeded" || state == "failed" || state == "cancelled"; }
};

struct KorrinErrorBody
{
    juce::String code, message;
};

// ---- Limits of a request -------------------------------------------------------------------------------

double clampKorrinStrength (double strength);    ///< 0..2; 0 for anything not finite
double clampKorrinLengthSec (double seconds);    ///< 0.5..120; 4 for anything not finite
double clampKorrinBpm (double bpm);              ///< 40..300; 120 for anything not finite
std::vector<int> allowedLoopBars (double tempo); ///< of 1, 2, 4, 8, 16, 32: those lasting at most 120 s
int nearestAllowedLoopBars (int wishedBars, double tempo);
double effectiveKorrinBpm (double manualTempo, double hostTempo);
std::int64_t parseKorrinSeed (const juce::String& text); ///< digits only, else -1

// ---- Bodies ---------------------------------------------------------------------------------------------

/** Sets modelId, trackType and sendTempo from the make kind (an int as stored); Music also drops the adapter,
    the strength and the class. */
void applyMakeKind (KorrinJobRequest& request, int makeKind);

/** The job body ("tessavo.generation_request.v1"). */
juce::var writeGenerationRequestJson (const KorrinJobRequest& request);

/** The feedback body; "rating" only for 1..5. */
juce::var writeFeedbackJson (const juce::String& decision, const juce::String& note, int rating);

// ---- Replies --------------------------------------------------------------------------------------------

KorrinEngineStatus parseHealthReply (const juce::var& reply);

/** The caller passes an empty value when the status is not 2xx. */
KorrinModelsInfo parseModelsReply (int status, const juce::var& reply);

KorrinJobStatus parseJobStatusReply (const juce::var& reply);

/** The "error" object of a reply body; two empty texts for a body that is not a JSON object. */
KorrinErrorBody parseErrorBody (const juce::String& body);

KorrinArtifact parseArtifactReply (const juce::var& reply);
} // namespace ombrix::korrin
