/*
 * Renders previews of an engine's sound on a low-priority worker thread, keeping the rendering off
 * the thread that asks. buildForgeLivePreviewRequest gathers the control values, drops requests
 * that bring nothing new or come too soon, leaves at most one request per oscillator and wakes the
 * worker. performWork takes each request, renders it without holding the lock and stores the
 * result under a new version, by which takeResultIfNewer tells whether the caller's copy is out of
 * date. Requests, results and request times are guarded by the lock, the engine caches are used by
 * the worker alone, and the record of what was last sent belongs to the caller.
 */
#include "engine/forge/RdnaPreviewService.h"

#include "engine/forge/RdnaHashes.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"

#include <cmath>

namespace obfl
{
namespace
{
constexpr double kPreviewRate = 48000.0;
constexpr float kPreviewFrequency = 23.4375f; // one cycle is exactly 2048 samples at 48 kHz
constexpr int kPreviewChunk = 64;
constexpr double kMinRequestIntervalMs = 100.0;
constexpr float kUnchangedFraction = 1.0e-4f;

bool sameMutation (const obdna::RdnaMutationBlock& a, const obdna::RdnaMutationBlock& b) noexcept
{
    // Only whether a mutation is present is compared here, not which function it is. Two absent
    // mutations are equal whatever their other fields hold.
    if ((a.apply == nullptr) != (b.apply == nullptr))
        return false;

    // A not-a-number compares unequal, so it always counts as a change.
    return a.apply == nullptr
           || (a.mode == b.mode && a.seed == b.seed && a.amount == b.amount && a.density == b.density && a.decay == b.decay
               && a.gain == b.gain && a.mutateAmount == b.mutateAmount && a.mutateDensity == b.mutateDensity
               && a.mutateDecay == b.mutateDecay && a.mutateGain == b.mutateGain);
}

bool unchanged (const RdnaPreviewLastSent& last, const juce::String& engineId, const obdna::RdnaControlValues& controls,
                const obdna::RdnaEngineDescriptor& descriptor)
{
    if (! last.valid || last.engineId != engineId || last.controls.count != controls.count
        || ! sameMutation (last.controls.mutation, controls.mutation))
        return false;

    const auto specs = (int) descriptor.controls.size();

    for (int i = 0; i < controls.count; ++i)
    {
        const auto& spec = descriptor.controls[(size_t) juce::jlimit (0, juce::jmax (0, specs - 1), i)];
        // The tolerance follows the control's range: a span of 20 allows a difference of 0.002.
        // The floor keeps it above 0 for a control whose minimum and maximum coincide.
        const auto tolerance = std::fmax (std::abs (spec.maxValue - spec.minValue), 1.0e-6f) * kUnchangedFraction;

        // Written as a negated comparison so that a NaN on either side counts as a change.
        if (! (std::abs (controls.values[(size_t) i] - last.controls.values[(size_t) i]) <= tolerance))
            return false;
    }

    return true;
}
} // namespace

RdnaPreviewService::RdnaPreviewService (const RdnaOscillatorEngines& enginesToRead)
    : OMBRIX::WorkerThread ("OMBRIX Diver Uror Preview"), engines (enginesToRead)
{
    // Started in the constructor's body, when the members the worker uses have been initialised.
    startThread (juce::Thread::Priority::low);
}

RdnaPreviewService::~RdnaPreviewService()
{
    // The worker has to stop here, before the caches, requests and results it uses are destroyed.
    stopWorker (kStopTimeoutMs);
}

bool RdnaPreviewService::buildForgeLivePreviewRequest (RdnaPreviewLastSent& lastSent, const juce::String& engineId, bool oscillatorLive,
                                                       int oscillator, bool useLive)
{
    if (oscillator < 0 || oscillator > 1)
        return false;

    if (! obdna::isKnownRealtimeDnaEngineId (engineId))
    {
        // Clearing the record means the next request for a known engine cannot be taken for
        // unchanged.
        lastSent = {};
        return false;
    }

    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (engineId);

    if (descriptor == nullptr || engineId.isEmpty())
        return false;

    auto controls = engines.controlValuesOf (engineId, oscillator);
    const auto position = obdna::findPositionControl (descriptor);

    // The live values show the modulated sound; the preview still sweeps its own positions.
    if (useLive && oscillatorLive && engines.getLiveCount (oscillator) >= 1
        && engines.getLiveEngineHash (oscillator) == obdna::hashEngineId (engineId))
    {
        const auto live = juce::jmin ((int) controls.count, engines.getLiveCount (oscillator));

        for (int i = 0; i < live; ++i)
        {
            // The audio thread may lower the live count while this loop runs. getLiveValue then
            // answers NaN, and the control keeps the value from its parameter.
            const auto v = engines.getLiveValue (oscillator, i);

            if (i != position && std::isfinite (v))
                controls.values[(size_t) i] = v;
        }
    }

    if (unchanged (lastSent, engineId, controls, *descriptor))
        return false;

    const auto now = juce::Time::getMillisecondCounterHiRes();
    {
        const std::scoped_lock guard (lock);
        const auto& request = requests[(size_t) oscillator];
        const auto& result = results[(size_t) oscillator];
        // The engine the service is busy with: that of the waiting request, or else that of the
        // last result.
        const auto serviceId = request.pending ? request.engineId : result.engineId;

        // Limits repeats for the same engine to about a tenth of the worker's time: after a 25 ms
        // render the next request waits 250 ms, after a 4 ms one the 100 ms minimum. A different
        // engine passes at once. Since a refusal leaves lastSent alone, the same change is still
        // seen as new on the next call.
        if (serviceId == engineId && now - lastRequestMillis[(size_t) oscillator] < std::fmax (10.0 * result.renderMillis, kMinRequestIntervalMs))
            return false;

        // Overwrites a request the worker has not yet taken, so only the newest settings are
        // rendered.
        requests[(size_t) oscillator] = { true, engineId, controls, position };
        lastRequestMillis[(size_t) oscillator] = now;
    }

    // Called after the lock is released, so the woken worker does not run straight into it.
    wake();
    lastSent = { engineId, controls, true };
    return true;
}

bool RdnaPreviewService::takeResultIfNewer (int oscillator, RdnaPreviewResult& copy) const
{
    if (oscillator < 0 || oscillator > 1)
        return false;

    const std::scoped_lock guard (lock);
    const auto& result = results[(size_t) oscillator];

    if (result.version == copy.version)
        return false;

    // The version is copied along with the result, so the next call with the same copy returns
    // false until another render is stored.
    copy = result;
    return true;
}

bool RdnaPreviewService::performWork()
{
    auto worked = false;

    for (int o = 0; o < 2 && ! threadShouldExit(); ++o)
    {
        RdnaPreviewRequest request;
        {
            const std::scoped_lock guard (lock);

            if (! requests[(size_t) o].pending)
                continue;

            request = requests[(size_t) o];
            // Copying the request and clearing its flag happen under one lock. A request that
            // arrives during the render sets the flag again and is kept for a later pass.
            requests[(size_t) o].pending = false;
        }

        if (! obdna::isKnownRealtimeDnaEngineId (request.engineId))
            continue;

        worked = true;
        RdnaPreviewResult result;
        const auto started = juce::Time::getMillisecondCounterHiRes();
        render (o, request, result);
        result.renderMillis = juce::Time::getMillisecondCounterHiRes() - started;

        const std::scoped_lock guard (lock);
        // Both oscillators draw from one counter, so no two stored results share a version. Failed
        // renders are stored too, with their ok flag telling them apart.
        result.version = nextVersion++;
        results[(size_t) o] = std::move (result);
    }

    return worked;
}

void RdnaPreviewService::render (int oscillator, const RdnaPreviewRequest& request, RdnaPreviewResult& result)
{
    auto& cache = caches[(size_t) oscillator];
    result.engineId = request.engineId;

    // The engine, its builder and its arena are reused while the engine id stays the same. The
    // null test makes a creation that failed be tried again on the next request.
    if (cache.engineId != request.engineId || cache.engine == nullptr)
    {
        cache = {};
        cache.engineId = request.engineId;
        juce::String error;
        cache.engine = obdna::createRealtimeDnaEngine (request.engineId, error);

        if (auto* material = dynamic_cast<obdna::MaterialEngine*> (cache.engine.get()))
            cache.builder = material->createBuilder();

        cache.arena = std::make_unique<obdna::RdnaVoiceArena>();
    }

    const auto& controls = request.controls;
    const auto hasPosition = request.positionIndex >= 0 && request.positionIndex < controls.count;
    result.position = hasPosition ? juce::jlimit (0.0f, 1.0f, controls.values[(size_t) request.positionIndex]) : 0.0f;
    result.frames.assign ((size_t) (kRdnaPreviewFrames * kRdnaPreviewFrameSamples), 0.0f);
    result.current.assign ((size_t) kRdnaPreviewCycleSamples, 0.0f);

    std::array<float, kRdnaPreviewFrames> positions {};
    // Spreads the frames evenly over the whole range, both ends included: the first is at 0 and
    // the last at 1.
    for (int k = 0; k < kRdnaPreviewFrames; ++k)
        positions[(size_t) k] = (float) k / (float) (kRdnaPreviewFrames - 1);

    if (cache.builder != nullptr)
    {
        // The first call sweeps the positions for the frames; the second renders the single cycle
        // at the control's current position and runs only if the first succeeded.
        result.ok = cache.builder->renderPreview (controls, positions.data(), kRdnaPreviewFrames, kRdnaPreviewFrameSamples, result.frames.data())
                    && cache.builder->renderPreview (controls, &result.position, 1, kRdnaPreviewCycleSamples, result.current.data());
        return;
    }

    auto* native = dynamic_cast<obdna::NativeVoiceEngine*> (cache.engine.get());

    // Also reached when the engine could not be created, as the cast of a null pointer gives null.
    // The result then keeps its zeroed frames.
    if (native == nullptr)
        return;

    result.nativeVoice = true;
    std::vector<float> cycle ((size_t) kRdnaPreviewCycleSamples);

    for (int k = 0; k < kRdnaPreviewFrames; ++k)
    {
        if (threadShouldExit())
            return;

        auto framed = controls;

        // Only this copy is moved along the sweep. An engine without a position control renders
        // the same settings for every frame.
        if (hasPosition)
            framed.values[(size_t) request.positionIndex] = positions[(size_t) k];

        renderNativeCycle (*native, framed, *cache.arena, cycle.data());

        // Keeps every eighth sample of the cycle, so entry 3 of a frame comes from sample 24.
        for (int i = 0; i < kRdnaPreviewFrameSamples; ++i)
            result.frames[(size_t) (k * kRdnaPreviewFrameSamples + i)] = cycle[(size_t) (8 * i)];
    }

    renderNativeCycle (*native, controls, *cache.arena, result.current.data());
    result.ok = true;
}

void RdnaPreviewService::renderNativeCycle (obdna::NativeVoiceEngine& engine, const obdna::RdnaControlValues& controls,
                                            obdna::RdnaVoiceArena& state, float* out)
{
    // Each cycle starts from a cleared state with the same note, velocity and seed, so frames
    // differ through their controls and not through what was rendered before. The arena is reused,
    // which makes the clearing necessary.
    state.clear();
    obdna::RdnaNoteInfo note;
    note.midiNote = 60;
    note.velocity = 0.8f;
    note.voiceSeed = 1;
    note.controls = &controls;
    engine.initVoice (state.data(), note);

    std::array<float, kPreviewChunk> frequency {};
    frequency.fill (kPreviewFrequency);
    obdna::RdnaRenderContext context;
    // The context keeps pointers to the frequency array and the controls, so both must outlive the
    // loop below.
    context.frequency = frequency.data();
    context.sampleRate = kPreviewRate;
    context.controls = &controls;
    context.midiNote = 60;
    context.velocity = 0.8f;
    context.voiceSeed = 1;

    // The first 2048 samples let the voice settle; the second are the cycle.
    std::array<float, kPreviewChunk> chunk {};

    for (int start = 0; start < 2 * kRdnaPreviewCycleSamples; start += kPreviewChunk)
    {
        // The engine object is shared by all frames, so this frame's controls have to be set
        // before its voice renders.
        engine.setControls (controls, kPreviewRate, kPreviewChunk);
        engine.renderVoice (context, state.data(), chunk.data(), kPreviewChunk);

        // Chunks starting below 2048 are discarded. The one starting at 2048 lands at out + 0 and
        // the next at out + 64.
        if (start >= kRdnaPreviewCycleSamples)
            std::copy (chunk.begin(), chunk.end(), out + (start - kRdnaPreviewCycleSamples));
    }
}
} // namespace obfl
