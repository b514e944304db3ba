/*
    KorrinEngineLink: the session worker's connection to the engine. It
    chooses once how the engine is reached (a fixed address: the
    OMBRIX_KORRIN_ENGINE_URL override or the loopback default; or the
    launcher and its discovery file), runs the launcher when a check or a
    submission may start the engine, forgets a discovered engine that went
    away or was replaced, keeps a client lease with heartbeats and follows
    the engine's health and models on their own schedules.

    Threads: everything runs on the session's worker, except the request
    flags (checkHealthNow, launchRequested, retryLaunchRequested) and
    anyViewVisible, which the message thread sets and the worker takes with
    an atomic exchange, so a request made during a check is served by the
    next one. Times come from one injectable clock, so tests can step the
    15 s health interval, the heartbeat and the 60 s launcher.
*/
#pragma once

#include "services/korrin/KorrinEngineHttpClient.h"
#include "services/korrin/KorrinLauncher.h"
#include "services/korrin/KorrinWorkerEvents.h"

#include <juce_core/juce_core.h>

#include <atomic>
#include <functional>

namespace ombrix::korrin
{
enum class KorrinEndpointMode
{
    unset = 0,
    direct = 1,
    launcher = 2
};

class KorrinEngineLink
{
public:
    /** The loopback address of an engine that has no launcher. */
    static constexpr const char* kDefaultEngineUrl = "http://127.0.0.1:7341";
    /** Time-outs of the calls, in milliseconds. */
    static constexpr int kLeaseTimeoutMs = 2000, kHealthTimeoutMs = 1500, kModelsTimeoutMs = 2000,
                         kReleaseTimeoutMs = 1000;
    /** Health check intervals, in milliseconds: while a view shows or a job runs, else after a request. */
    static constexpr double kBusyHealthIntervalMs = 2000.0, kIdleHealthIntervalMs = 15000.0;
    /** Wait before asking again for a lease that was not granted, in milliseconds. */
    static constexpr double kLeaseRetryMs = 5000.0;

    KorrinEngineLink (KorrinEngineHttpClient& http, KorrinWorkerEvents& events, juce::String engineUrlOverride,
                      juce::String clientId, KorrinClock clock = korrinSteadyNowMs);

    /** "ombrix-" and 12 lower-case hexadecimal digits of a new random UUID. */
    static juce::String makeClientId();

    // ---- Set by the message thread ----------------------------------------------------------------------
    std::atomic<bool> checkHealthNow { false }, launchRequested { false }, retryLaunchRequested { false };
    std::atomic<bool> anyViewVisible { false };

    // ---- Worker ------------------------------------------------------------------------------------------
    /** Chooses the endpoint mode at the first need; later calls return at once. */
    void configureEndpoint();

    /** True when requests can be sent now; may run the launcher when allowed (reporting Starting first). */
    bool resolveEndpoint (bool allowLaunch, const std::function<bool()>& shouldCancel);

    /** Drops a discovered engine and its lease (launcher mode only). */
    void forgetEngine();

    /** The health check when one is due or requested, with the models after the first Ready. */
    void checkHealth (bool jobActive, const std::function<bool()>& shouldExit);

    /** Asks for a lease or sends the heartbeat when one is due. */
    void acquireOrRenewLease();

    /** Releases a lease held on a discovered engine (at shutdown). */
    void releaseLease();

    /** Lets the next resolve try the launcher again (every submission does). */
    void clearLaunchFailure() { launchFailed = false; }

    KorrinEndpointMode getEndpointMode() const noexcept { return endpointMode; }
    bool isEngineKnown() const noexcept { return endpointKnown; }
    const juce::String& getLaunchErrorCode() const noexcept { return launchErrorCode; }
    const juce::String& getLaunchErrorMessage() const noexcept { return launchErrorMessage; }
    const juce::String& getClientId() const noexcept { return clientId; }
    const juce::String& getLeaseId() const noexcept { return leaseId; }
    int getHeartbeatSec() const noexcept { return heartbeatSec; }

    /** Reports an engine state with an optional message (the other fields empty). */
    void postState (KorrinEngineState state, const juce::String& message = {});

    double now() const { return clock(); }

private:
    void dropLease();
    void fetchModels();

    KorrinEngineHttpClient& http;
    KorrinWorkerEvents& events;
    const juce::String engineUrlOverride, clientId;
    const KorrinClock clock;

    KorrinEndpointMode endpointMode = KorrinEndpointMode::unset;
    KorrinLauncherCommand launcherCommand;
    bool endpointKnown = false;
    juce::String engineInstanceId;
    bool launchFailed = false;
    juce::String launchErrorCode, launchErrorMessage;

    juce::String leaseId, leaseSessionToken;
    int heartbeatSec = 15;
    double nextLeaseAttemptMs = 0.0;
    bool leaseUnsupported = false;
    double nextHealthCheckMs = 0.0;
    bool modelsFetched = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KorrinEngineLink)
};
} // namespace ombrix::korrin
