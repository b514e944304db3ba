/*
 * Finds the engine, watches its health and holds a client lease on it. checkHealth() resolves the
 * address, asks for health and, once the engine is ready, for its models; what it learns goes out
 * through the worker events. Due times are kept as members, so checkHealth() and
 * acquireOrRenewLease() can be called at every pass and return early when nothing is due. In
 * launcher mode an engine counts as known from a successful resolveEndpoint() until
 * forgetEngine(), which clears address, lease and models together so that nothing of one engine is
 * used on the next.
 */
#include "services/korrin/KorrinEngineLink.h"

#include "platform/UntrustedDocuments.h"
#include "services/korrin/KorrinErrors.h"
#include "services/korrin/KorrinJsonFields.h"

namespace ombrix::korrin
{
namespace
{
// A body that cannot be parsed gives a void var, which callers tell apart from a real reply with
// isObject().
juce::var parseReply (const KorrinHttpReply& reply)
{
    juce::var parsed;
    if (OMBRIX::Platform::parseUntrustedJson (reply.body, parsed).failed())
        return {};
    return parsed;
}

bool isSuccess (int status)
{
    return status >= 200 && status <= 299;
}

/** A success whose body is no JSON object: the engine answered, with nothing this client can read. */
bool isUnreadable (const KorrinHttpReply& reply, const juce::var& parsed)
{
    return isSuccess (reply.status) && ! parsed.isObject();
}
} // namespace

// The override is trimmed here, so one made of blanks counts as unset in configureEndpoint().
KorrinEngineLink::KorrinEngineLink (KorrinEngineHttpClient& httpToUse, KorrinWorkerEvents& eventsToUse,
                                    juce::String urlOverride, juce::String id, KorrinClock clockToUse)
    : http (httpToUse),
      events (eventsToUse),
      engineUrlOverride (urlOverride.trim()),
      clientId (std::move (id)),
      clock (std::move (clockToUse))
{
}

juce::String KorrinEngineLink::makeClientId()
{
    return "ombrix-" + juce::Uuid().toString().substring (0, 12).toLowerCase();
}

void KorrinEngineLink::postState (KorrinEngineState state, const juce::String& message)
{
    KorrinEngineStatus status;
    status.state = state;
    status.message = message;
    events.engineStatusChanged (status);
}

// The order decides: an override wins over an installed launcher, and the default address is used
// only when neither exists. The mode is never reset, so a launcher installed later is not noticed
// by this object.
void KorrinEngineLink::configureEndpoint()
{
    if (endpointMode != KorrinEndpointMode::unset)
        return;

    if (engineUrlOverride.isNotEmpty())
    {
        endpointMode = KorrinEndpointMode::direct;
        // An address that breaks the loopback rule leaves the endpoint empty: nothing is ever sent to it.
        http.setEndpoint (engineUrlOverride,
                          juce::SystemStats::getEnvironmentVariable ("OMBRIX_KORRIN_ENGINE_TOKEN", {}).trim());
        return;
    }

    launcherCommand = findKorrinLauncherCommand();
    if (! launcherCommand.commandLine.isEmpty())
    {
        endpointMode = KorrinEndpointMode::launcher;
        return;
    }

    endpointMode = KorrinEndpointMode::direct;
    http.setEndpoint (kDefaultEngineUrl, {});
}

// Direct mode returns true without any contact; whether an engine answers there shows only in the
// request that follows. On false the state has already been posted, so callers just return.
bool KorrinEngineLink::resolveEndpoint (bool allowLaunch, const std::function<bool()>& shouldCancel)
{
    configureEndpoint();
    if (endpointMode == KorrinEndpointMode::direct || endpointKnown)
        return true;

    // A failed launch is remembered, and its message is posted again instead of running the
    // launcher at every check. Only a retry request or clearLaunchFailure() lifts this.
    if (! allowLaunch || launchFailed)
    {
        postState (launchFailed ? KorrinEngineState::problem : KorrinEngineState::resting,
                   launchFailed ? launchErrorMessage : juce::String());
        return false;
    }

    postState (KorrinEngineState::starting);
    auto result = runKorrinLauncher (launcherCommand, clientId, shouldCancel, clock);

    KorrinDiscovery discovery;
    if (result.ok)
    {
        juce::String why;
        // A bad discovery file is turned into a launcher failure, so it takes the same path below
        // as a launcher that failed itself.
        if (! readKorrinDiscoveryFile (result.discoveryFile, discovery, why))
        {
            result.ok = false;
            result.code = "DISCOVERY_INVALID";
            result.message = why;
        }
    }

    if (result.ok && http.setEndpoint (discovery.baseUrl, discovery.token))
    {
        engineInstanceId = discovery.instanceId;
        endpointKnown = true;
        // The engine just found may not be the one that granted the old lease. Resetting the
        // attempt time to 0 makes a lease due at once, and the flag makes the next health check
        // run without waiting for its interval.
        dropLease();
        leaseUnsupported = false;
        nextLeaseAttemptMs = 0.0;
        checkHealthNow = true;
        return true;
    }

    // A cancelled launch is no failure: launchFailed stays false, so a later request may start the
    // launcher again.
    if (result.code == "CANCELLED")
    {
        postState (KorrinEngineState::resting);
        return false;
    }

    launchErrorCode = result.code;
    launchErrorMessage = korrinErrorMessage (result.code, result.message);
    launchFailed = true;
    postState (KorrinEngineState::problem, launchErrorMessage);
    return false;
}

// The HTTP client keeps its own copy of the credentials and sends them with requests, so both
// copies must go together.
void KorrinEngineLink::dropLease()
{
    leaseId = {};
    leaseSessionToken = {};
    http.setLeaseCredentials ({}, {});
}

// A fixed address has nothing to rediscover, so direct mode keeps everything. Clearing
// modelsFetched makes the next ready engine report its own models.
void KorrinEngineLink::forgetEngine()
{
    if (endpointMode != KorrinEndpointMode::launcher)
        return;
    endpointKnown = false;
    engineInstanceId = {};
    modelsFetched = false;
    dropLease();
    http.setEndpoint ({}, {});
}

// Without a request, a check needs both an elapsed interval and a visible view or running job. A
// request at 10000 ms with neither sets the next time to 25000, so a view that shows at 16000
// without a new request waits until then; had the view been visible, the next time would be 12000.
void KorrinEngineLink::checkHealth (bool jobActive, const std::function<bool()>& shouldExit)
{
    const auto now = clock();
    const bool requested = checkHealthNow.exchange (false);
    const bool busy = anyViewVisible.load() || jobActive;
    if (! requested && (now < nextHealthCheckMs || ! busy))
        return;
    nextHealthCheckMs = now + (requested && ! busy ? kIdleHealthIntervalMs : kBusyHealthIntervalMs);

    // Taken only after the test above: a launch request alone makes no check due and stays set
    // until one runs.
    bool allowLaunch = launchRequested.exchange (false);
    if (retryLaunchRequested.exchange (false))
    {
        launchFailed = false;
        allowLaunch = true;
    }

    if (! resolveEndpoint (allowLaunch, shouldExit))
        return;

    const auto reply = http.request ("/v1/health", std::nullopt, {}, kHealthTimeoutMs);
    if (reply.failure == OMBRIX::Platform::HttpFailure::cancelled)
        return; // the session is stopping: the engine did not go away
    const bool launcherMode = endpointMode == KorrinEndpointMode::launcher;

    if (reply.status == 0)
    {
        if (! launcherMode)
            return postState (KorrinEngineState::off);
        // The launch permission was already taken from its flag, so it is set again; with the
        // engine now forgotten, the next due check can really run the launcher.
        forgetEngine();
        if (allowLaunch)
            launchRequested = true;
        return postState (allowLaunch ? KorrinEngineState::starting : KorrinEngineState::resting);
    }
    if (reply.status == 401)
    {
        if (! launcherMode)
            return postState (KorrinEngineState::problem, korrinErrorMessage ("UNAUTHORIZED", {}));
        // The token came from the discovery file and is no longer accepted, so the engine must be
        // discovered again to get a new one.
        forgetEngine();
        return postState (KorrinEngineState::resting);
    }
    if (! isSuccess (reply.status))
        return postState (KorrinEngineState::problem, korrinErrorMessage ({}, {}));

    const auto parsed = parseReply (reply);
    if (isUnreadable (reply, parsed))
        return postState (KorrinEngineState::problem, korrinErrorMessage ("REPLY_UNREADABLE", {}));

    const auto status = parseHealthReply (parsed);
    // A different id means another engine now answers at this address, and its status must not be
    // reported as the known one's. If either id is empty there is nothing to compare and the reply
    // is accepted.
    if (launcherMode && engineInstanceId.isNotEmpty() && status.instanceId.isNotEmpty()
        && status.instanceId != engineInstanceId)
    {
        forgetEngine();
        return postState (KorrinEngineState::resting);
    }
    events.engineStatusChanged (status);

    if (status.state == KorrinEngineState::ready && ! modelsFetched)
        fetchModels();
}

void KorrinEngineLink::fetchModels()
{
    const auto reply = http.request ("/v1/models", std::nullopt, {}, kModelsTimeoutMs);
    // No answer leaves modelsFetched false, so the next ready check asks again. Any HTTP answer,
    // even an error, ends the asking until the engine is forgotten.
    if (reply.status == 0)
        return;
    modelsFetched = true;
    const auto parsed = isSuccess (reply.status) ? parseReply (reply) : juce::var();
    auto models = parseModelsReply (reply.status, parsed);
    if (isUnreadable (reply, parsed))
        models.musicMessage = korrinErrorMessage ("REPLY_UNREADABLE", {});
    events.modelsKnown (models);
}

// One call does one step, a heartbeat for a held lease or a request for a new one, and sets when
// the next is due. At a fixed address this needs a bearer token.
void KorrinEngineLink::acquireOrRenewLease()
{
    const bool addressable = endpointMode == KorrinEndpointMode::launcher ? endpointKnown : http.hasBearerToken();
    if (! addressable || leaseUnsupported || nextLeaseAttemptMs > clock())
        return;

    if (leaseId.isNotEmpty())
    {
        const auto reply = http.postJson ("/v1/clients/leases/" + leaseId + "/heartbeat", korrinObject(), kLeaseTimeoutMs);
        // These answers mean the lease is gone, so a new one is due at the next call. Any other
        // result, including no answer, keeps the lease until the next heartbeat.
        if (reply.status == 401 || reply.status == 404 || reply.status == 410)
        {
            dropLease();
            nextLeaseAttemptMs = clock();
        }
        else
            nextLeaseAttemptMs = clock() + heartbeatSec * 1000.0;
        return;
    }

    const auto body = korrinObject();
    korrinPut (body, "clientId", clientId);
    korrinPut (body, "client", "ombrix");
    const auto reply = http.postJson ("/v1/clients/leases", body, kLeaseTimeoutMs);
    if (reply.status == 404 || reply.status == 405)
    {
        // The engine offers no leases. Asking stops until the launcher path finds an engine and
        // clears this.
        leaseUnsupported = true;
        return;
    }
    if (! isSuccess (reply.status))
    {
        nextLeaseAttemptMs = clock() + kLeaseRetryMs;
        return;
    }

    const auto lease = parseReply (reply);
    const auto instanceId = korrinText (korrinMember (lease, "instanceId"));
    const auto grantedId = korrinText (korrinMember (lease, "leaseId"));
    if (instanceId.isNotEmpty() && engineInstanceId.isNotEmpty() && instanceId != engineInstanceId)
    {
        // Another engine answered: asking again at every pass would flood it.
        nextLeaseAttemptMs = clock() + kLeaseRetryMs;
        return;
    }
    // The id becomes part of the heartbeat and release paths, so one that could alter a path is
    // refused; an empty id fails here too.
    if (! isSafeKorrinId (grantedId))
    {
        nextLeaseAttemptMs = clock() + kLeaseRetryMs;
        return;
    }
    if (instanceId.isNotEmpty())
        engineInstanceId = instanceId;

    leaseId = grantedId;
    leaseSessionToken = korrinText (korrinMember (lease, "sessionToken"));
    http.setLeaseCredentials (leaseId, leaseSessionToken);
    // The limits keep a strange reply from causing a flood or an endless wait: 1 becomes 5, 900
    // becomes 300, and a missing value gives 15.
    heartbeatSec = korrinHasMember (lease, "heartbeatSec") ? juce::jlimit (5, 300, korrinInt (korrinMember (lease, "heartbeatSec"))) : 15;
    nextLeaseAttemptMs = clock() + heartbeatSec * 1000.0;
}

// endpointKnown is set only in launcher mode, so a lease at a fixed address is left alone here.
// The answer is ignored and the lease is dropped either way.
void KorrinEngineLink::releaseLease()
{
    if (leaseId.isEmpty() || ! endpointKnown)
        return;
    http.request ("/v1/clients/leases/" + leaseId, std::nullopt, "DELETE", kReleaseTimeoutMs);
    dropLease();
}
} // namespace ombrix::korrin
