/*
    RdnaPreviewService: renders what a live oscillator's engine sounds like
    for the Diver Uror panel and the oscillator panels, on its own thread
    ("OMBRIX Diver Uror Preview") with engines of its own, so the audio
    thread's instances are never touched: a terrain of 32 single-cycle frames
    (256 samples each) across the engine's morph position, and the single
    2048-sample cycle at the current position.

    A panel posts a request when the oscillator's controls have changed
    (buildForgeLivePreviewRequest, which skips movements below 1e-4 of a
    control's range and throttles repeated requests for the same engine to
    one per max (100 ms, 10 × the last render time)) and collects the newest
    result (takeResultIfNewer). A newer request posted before the thread has
    taken the old one replaces it.

    Threads. The panels call from the message thread; `lock` guards the
    requests and the results, and rendering runs outside it. Live values come
    from the engines' lock-free publication; a value of another engine
    or one that is not finite is ignored.
*/
#pragma once

#include "engine/forge/RdnaOscillatorEngines.h"
#include "platform/WorkerThreads.h"

#include <juce_core/juce_core.h>

#include <array>
#include <memory>
#include <mutex>
#include <vector>

namespace obfl
{
/** Frames of a preview terrain. */
constexpr int kRdnaPreviewFrames = 32;

/** Samples of one terrain frame. */
constexpr int kRdnaPreviewFrameSamples = 256;

/** Samples of the current cycle. */
constexpr int kRdnaPreviewCycleSamples = 2048;

/** One oscillator's preview request. */
struct RdnaPreviewRequest
{
    bool pending = false;
    juce::String engineId;
    obdna::RdnaControlValues controls;
    std::int32_t positionIndex = -1; ///< -1: the engine has no position control
};

/** One rendered preview. */
struct RdnaPreviewResult
{
    std::uint64_t version = 0; ///< 0 = nothing rendered yet
    juce::String engineId;
    bool ok = false;
    bool nativeVoice = false;
    float position = 0.0f;      ///< the request's position clamped to 0..1 (0 without one)
    std::vector<float> frames;  ///< 32 × 256, frame k at position k / 31
    std::vector<float> current; ///< 2048: one cycle at position
    double renderMillis = 0.0;
};

/** What a panel last posted for an oscillator. */
struct RdnaPreviewLastSent
{
    juce::String engineId;
    obdna::RdnaControlValues controls;
    bool valid = false;
};

class RdnaPreviewService : private OMBRIX::WorkerThread
{
public:
    /** Creates the service for the oscillators' engines and starts its thread at low priority. */
    explicit RdnaPreviewService (const RdnaOscillatorEngines& engines);
    ~RdnaPreviewService() override;

    /** Message thread: posts a request for the oscillator's current controls for its engine (the live,
        modulated values when useLive is set and the oscillator is live) unless they are unchanged or
        throttled; true when a request was posted. The engine id and whether the oscillator is live are
        its slot's (RdnaCoordinator::getOscRdnaEngineId and isOscRealtimeDnaActive). */
    bool buildForgeLivePreviewRequest (RdnaPreviewLastSent& lastSent, const juce::String& engineId, bool oscillatorLive,
                                       int oscillator, bool useLive);

    /** Message thread: copies the oscillator's result when its version differs from the copy's. */
    bool takeResultIfNewer (int oscillator, RdnaPreviewResult& copy) const;

    /** One native-voice cycle of 2048 samples (the second half of a 4096-sample render at 23.4375 Hz
        and 48 kHz, note 60, velocity 0.8, seed 1); the state is zeroed first. */
    static void renderNativeCycle (obdna::NativeVoiceEngine& engine, const obdna::RdnaControlValues& controls,
                                   obdna::RdnaVoiceArena& state, float* out);

    /** Time the preview thread is given to stop, in milliseconds. */
    static constexpr int kStopTimeoutMs = 2000;

private:
    struct Cache
    {
        juce::String engineId;
        std::unique_ptr<obdna::Engine> engine;
        std::unique_ptr<obdna::MaterialBuilder> builder;
        std::unique_ptr<obdna::RdnaVoiceArena> arena;
    };

    bool performWork() override;
    void render (int oscillator, const RdnaPreviewRequest& request, RdnaPreviewResult& result);

    const RdnaOscillatorEngines& engines;
    mutable std::mutex lock;
    std::array<RdnaPreviewRequest, 2> requests;
    std::array<RdnaPreviewResult, 2> results;
    std::array<Cache, 2> caches;
    std::uint64_t nextVersion = 1;
    std::array<double, 2> lastRequestMillis { { -1.0e9, -1.0e9 } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaPreviewService)
};
} // namespace obfl
