/*
 * Builds previews, telemetry and summaries for one oscillator from what a WavetableAtlasSource
 * reports. buildFrame makes the telemetry first, then tries fillRealPreview, and turns to
 * buildAnalyticFallback only when that fails and the display frame has at least two samples. A
 * real preview goes through two stages: adoptRealPreview works on a kept copy, renewed when the
 * source shares another record or revision, and stampPreview puts times on the copy handed out.
 * Telemetry compares each call with values stored by the previous one, so its motion figures
 * depend on the order and spacing of calls on the same provider.
 */
#include "processor/wavetables/WavetableAtlasDataProvider.h"

#include "engine/AudibleBand.h"

#include "engine/ChangeHash.h"
#include "processor/wavetables/AtlasRecords.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX::Processor;

namespace ombrix::ui
{
namespace
{
constexpr int kAnalyticFrames = 32;
// Milliseconds since capture; stampPreview still counts a preview of exactly this age as fresh.
constexpr double kFreshAgeMs = 160.0;
// Lies under the 0.6 confidence that atlas eligibility demands, so an estimate cannot qualify on
// this value.
constexpr float kAnalyticConfidence = 0.2f;

// Anything not finite becomes 0, so positive infinity gives 0 rather than 1.
float clamp01 (float v) noexcept
{
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

/** Limits to 0..1 but keeps NaN, so telemetry read from a broken visual state reports itself invalid. */
float limitUnit (float v) noexcept
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

/** A default preview that keeps the storage of its sample and per-frame vectors, so a preview rebuilt on
    every tick does not allocate once its vectors have grown. */
void resetKeepingStorage (WavetablePreview& p)
{
    // The vectors are moved out first because assigning a default preview would otherwise replace
    // them and lose their capacity.
    auto samples = std::move (p.samples);
    auto rms = std::move (p.frameRmsLevels);
    auto deltas = std::move (p.frameDeltas);
    auto centroids = std::move (p.frameCentroids);
    p = WavetablePreview();

    // clear drops the old values but leaves the capacity, which the moves below hand back to the
    // preview.
    for (auto* v : { &samples, &rms, &deltas, &centroids })
        v->clear();

    p.samples = std::move (samples);
    p.frameRmsLevels = std::move (rms);
    p.frameDeltas = std::move (deltas);
    p.frameCentroids = std::move (centroids);
}

// Treats 0 as "not set" and fills in a chain, so the order matters: with revision 7 and the other
// two at 0, contentRevision becomes 7 first and identityRevision then takes that 7.
void fillRevisionDefaults (WavetablePreview& p) noexcept
{
    if (p.contentRevision == 0)
        p.contentRevision = p.revision;

    if (p.identityRevision == 0)
        p.identityRevision = p.contentRevision;

    if (p.sourceTag == 0)
        p.sourceTag = 1;
}

// Replaces the per-frame figures with ones measured inside each frame: level, mean step between
// neighbouring samples, and where along the frame the magnitude is centred. For a frame of 0, 1,
// 0, -1 the level is sqrt(2 / 4) = 0.707, the step 3 / 3 = 1 and the centroid 4 / (3 x 2) = 0.667.
void recomputeFrameMetrics (WavetablePreview& p)
{
    // A valid preview holds exactly frameCount x samplesPerFrame samples, which keeps the pointer
    // arithmetic below inside the vector.
    if (! p.validate())
        return;

    const auto frames = (size_t) p.frameCount;

    if (p.frameRmsLevels.size() != frames)
        p.frameRmsLevels.assign (frames, 0.0f);

    if (p.frameDeltas.size() != frames)
        p.frameDeltas.assign (frames, 0.0f);

    if (p.frameCentroids.size() != frames)
        p.frameCentroids.assign (frames, 0.5f);

    const auto n = p.samplesPerFrame;
    // The number of steps between samples, also the largest sample index; 1 for a single-sample
    // frame so that the divisions below stay defined.
    const auto e = n >= 2 ? (double) (n - 1) : 1.0;

    for (size_t i = 0; i < frames; ++i)
    {
        const auto* x = p.samples.data() + i * (size_t) n;
        double squares = 0.0, slope = 0.0, weighted = 0.0, magnitude = 0.0;

        for (int j = 0; j < n; ++j)
        {
            squares += (double) x[j] * x[j];
            weighted += (double) j * std::abs ((double) x[j]);
            magnitude += std::abs ((double) x[j]);

            if (j >= 1)
                slope += std::abs ((double) x[j] - (double) x[j - 1]);
        }

        p.frameRmsLevels[i] = clamp01 ((float) std::sqrt (squares / (n >= 2 ? n : 1)));
        p.frameDeltas[i] = clamp01 ((float) (slope / e));
        // A practically silent frame has no centre to measure, so it reads as the middle, 0.5,
        // instead of dividing by nearly 0.
        p.frameCentroids[i] = magnitude > 0.000001 ? clamp01 ((float) (weighted / (e * magnitude))) : 0.5f;
    }
}

/** min(|delta| / (dt x scale), 1); 0 for a step too short to measure or anything not finite. */
float motionRate (float delta, double dt, double scale) noexcept
{
    if (! std::isfinite (delta) || ! std::isfinite (dt) || ! std::isfinite (scale) || dt <= 0.0001 || scale <= 0.0)
        return 0.0f;

    return (float) juce::jmin (std::abs ((double) delta) / (dt * scale), 1.0);
}
} // namespace

//==============================================================================
WavetableAtlasDataProvider::WavetableAtlasDataProvider (WavetableAtlasSource& sourceToRead, int index,
                                                        juce::String positionId, AtlasClock clock)
    : source (sourceToRead),
      oscillatorIndex (juce::jlimit (1, 2, index)),
      positionParameterId (std::move (positionId)),
      now (clock ? std::move (clock) : AtlasClock ([]
                                                   { return juce::Time::getMillisecondCounterHiRes(); })),
      analyser (now)
{
}

WavetableAtlasDataProvider::~WavetableAtlasDataProvider() = default;

juce::String WavetableAtlasDataProvider::positionParameterIdFor (int oscillator)
{
    return juce::jlimit (1, 2, oscillator) == 1 ? "OSC1_WT_POSITION" : "OSC2_WT_POSITION";
}

// Runs call on a provider that lives only for this call, sharing source and clock. The constructor
// limits oscillator to 1 or 2 just as the callers do, so a call that passes the same index on
// finds a match there and does not recurse again. The result must not refer to the temporary,
// which is destroyed on return.
template <typename Call>
auto WavetableAtlasDataProvider::throughTemporaryProvider (int oscillator, Call&& call)
{
    // The other oscillator reads its own position parameter, not this one's.
    WavetableAtlasDataProvider other { source, oscillator, positionParameterIdFor (oscillator), now };
    other.setPresentationFlags (presentationFlags);
    return call (other);
}

void WavetableAtlasDataProvider::setPresentationFlags (const OMBRIX::Processor::AtlasPresentationFlags& flags)
{
    presentationFlags = flags;

    // Revision 0 means that no fallback is remembered, so after switching the option back on the
    // next fallback takes a new revision even for the same waveform.
    if (! flags.stableFallbackRevision)
    {
        analyticHash = 0;
        analyticRevision = 0;
    }
}

//==============================================================================
bool WavetableAtlasDataProvider::getPreview (int index, WavetablePreview& preview)
{
    if (juce::jlimit (1, 2, index) != oscillatorIndex)
        return throughTemporaryProvider (index, [&preview] (WavetableAtlasDataProvider& other)
                                         { return other.fillRealPreview (preview); });

    return fillRealPreview (preview);
}

// Also called on a preview used before, so everything from the last table is cleared while its
// vectors keep their storage.
void WavetableAtlasDataProvider::resetToNoPreview (WavetablePreview& p) const
{
    resetKeepingStorage (p);
    p.sourceKind = (int) AtlasPreviewTruth::Empty;
    p.sourceConfidence = 0.0f;
    p.oscillator = oscillatorIndex;
    p.sourceLabel = "No Preview Data";
    p.fresh = p.contextValid = false;
    p.activeFrameMode = 0;
    p.statusReason = "noPreviewData";
    p.structure = makeUnavailableAtlasAnalysis ((int) AtlasAnalysisFailure::NotRealPreview, "noPreviewData");
}

// Fetches the shared record, adopts it if it changed, then copies, stamps and analyses. Returns
// false with an empty, labelled preview when there is no valid record.
bool WavetableAtlasDataProvider::fillRealPreview (WavetablePreview& preview)
{
    const auto shared = source.shareAtlasPreview (oscillatorIndex);

    if (shared == nullptr || ! shared->validate())
    {
        // Forgetting the record makes the next valid one go through adoption again, even if it is
        // the same object.
        adoptedSource.reset();
        resetToNoPreview (preview);
        return false;
    }

    // The processor shares a new record only when its preview was rebuilt: until then the adoption
    // (and its per-frame metrics) made from the last one stands.
    if (shared != adoptedSource || shared->revision != adopted.revision)
    {
        // Comparing pointers is reliable because adoptedSource keeps the old record alive, so a
        // new one cannot appear at its address. The revision is compared as well, in case the same
        // record carries a different number.
        adopted = *shared;
        adoptRealPreview (adopted);
        adoptedSource = shared;
    }

    // Stamping works on the copy, so adopted keeps its original captureTime. If that is 0, each
    // tick's copy is given the current time and an age of 0.
    preview = adopted;
    stampPreview (preview);
    analyser.analyse (preview);
    return true;
}

// Marks a validated copy as a real table and brings its fields into agreement. It reads no clock,
// because its result is reused over many ticks.
void WavetableAtlasDataProvider::adoptRealPreview (WavetablePreview& p) const
{
    p.sourceKind = (int) AtlasPreviewTruth::RealPreview;
    // Validation has already confined the value to 0..1, so in practice this turns an unset 0 into
    // full confidence.
    p.sourceConfidence = p.sourceConfidence > 0.0f ? juce::jmin (p.sourceConfidence, 1.0f) : 1.0f;
    p.isRealTable = true;
    p.isEstimate = false;
    p.oscillator = oscillatorIndex;
    p.frameStackValid = true;
    p.frameStackIncomplete = false;
    p.fresh = p.contextValid = true;
    p.multiFrame = p.multiFrame || p.frameCount > 1;

    // An index is kept only if it names an existing frame; with 64 frames, 63 passes and 64
    // becomes -1. Mode 2 goes with a frame named by the source, mode 0 with none.
    if (p.activeFrameIndex >= 0 && p.activeFrameIndex < p.frameCount)
    {
        p.hasActiveFrame = true;
        p.activeFrameMode = 2;
    }
    else
    {
        p.activeFrameIndex = -1;
        p.hasActiveFrame = false;
        p.activeFrameMode = 0;
    }

    if (p.sourceLabel.isEmpty())
        p.sourceLabel = "Processor Real Wavetable Preview";

    fillRevisionDefaults (p);
    recomputeFrameMetrics (p);
}

// Sets the times and what follows from them. It can run more than once on a preview: captureTime
// stays once it is positive, while updateTime, age and fresh are worked out anew.
void WavetableAtlasDataProvider::stampPreview (WavetablePreview& p) const
{
    const auto t = now();

    // The negated comparison catches zero and negative times; both count as not captured yet.
    if (! std::isfinite (p.captureTime) || ! (p.captureTime > 0.0))
        p.captureTime = t;

    p.updateTime = t;
    // A capture time ahead of the clock gives age 0 rather than a negative age.
    p.age = juce::jmax (t - p.captureTime, 0.0);
    fillRevisionDefaults (p);

    if (p.sourceSlot < 0)
        p.sourceSlot = 0;

    p.oscillator = oscillatorIndex;

    // Freshness needs actual frames: an empty preview is marked neither fresh nor valid in
    // context, however recent it is.
    if (p.sourceKind != (int) AtlasPreviewTruth::Empty && p.frameCount > 0 && p.samplesPerFrame > 0)
    {
        p.contextValid = true;
        p.fresh = std::isfinite (p.age) && p.age <= kFreshAgeMs;
    }
    else
    {
        p.contextValid = p.fresh = false;
    }
}

//==============================================================================
std::uint64_t WavetableAtlasDataProvider::analyticContentHash (int oscillator, const juce::AudioBuffer<float>& frame) noexcept
{
    OMBRIX::ChangeHash hash;
    const auto channels = juce::jmax (frame.getNumChannels(), 0);
    const auto samples = juce::jmax (frame.getNumSamples(), 0);
    // The index and both sizes go in before the samples, so equal waveforms of different
    // oscillators or lengths feed the hash different input.
    hash.addUint64 ((std::uint64_t) (std::int64_t) juce::jlimit (1, 2, oscillator));
    hash.addUint64 ((std::uint64_t) (std::int64_t) channels);
    hash.addUint64 ((std::uint64_t) (std::int64_t) samples);

    if (channels > 0 && samples > 0)
    {
        // Only channel 0 is read, the same channel that the fallback copies into its frames.
        const auto* x = frame.getReadPointer (0);

        for (int j = 0; j < samples; ++j)
        {
            // Rounding to a grid of 1/4095 lets tiny float differences hash the same. -1 becomes
            // 1, 0 becomes 4096, 1 becomes 8191, and 0.5 gives 2047.5, rounded to 2048 and stored
            // as 6144. A non-finite sample counts as 0.
            const auto v = std::isfinite (x[j]) ? juce::jlimit (-1.0f, 1.0f, x[j]) : 0.0f;
            const auto q = (std::int64_t) std::nearbyint ((double) v * 4095.0) + 4096; // ties to even
            hash.addUint64 ((std::uint64_t) q);
        }
    }

    // 0 is kept free because fillRevisionDefaults would take a contentRevision of 0 as missing and
    // overwrite it.
    return hash.get() == 0 ? 1 : hash.get();
}

// Returns false without touching the frame if there are fewer than two samples. displayFrame may
// be the buffer inside frame itself, as in buildFrame, since only frame.preview is written.
bool WavetableAtlasDataProvider::buildAnalyticFallback (const juce::AudioBuffer<float>& displayFrame, AtlasFrame& frame)
{
    if (displayFrame.getNumChannels() < 1 || displayFrame.getNumSamples() < 2)
        return false;

    const auto n = displayFrame.getNumSamples();
    const auto* x = displayFrame.getReadPointer (0);
    auto& p = frame.preview;
    resetKeepingStorage (p);
    p.frameCount = kAnalyticFrames;
    p.sourceFrameSize = p.samplesPerFrame = n;
    p.samples.resize ((size_t) kAnalyticFrames * (size_t) n);

    const auto hash = analyticContentHash (oscillatorIndex, displayFrame);

    if (presentationFlags.stableFallbackRevision)
    {
        // Only the last hash is remembered. Waveforms A, A, B, A on a new provider get revisions
        // 1, 1, 2, 3, so a returning waveform counts as new.
        if (hash != analyticHash || analyticRevision == 0)
        {
            analyticHash = hash;
            analyticRevision = analyticRevisionCounter++;
        }

        p.revision = (std::uint64_t) analyticRevision;
        p.contentRevision = hash;
    }
    else
    {
        // Without the stable option every build counts as new content, even if the waveform did
        // not change.
        p.revision = p.contentRevision = (std::uint64_t) analyticRevisionCounter++;
        analyticHash = 0;
        analyticRevision = 0;
    }

    p.sourceTag = 1;
    p.identityRevision = p.contentRevision;
    p.sourceKind = (int) AtlasPreviewTruth::AnalyticFallback;
    p.sourceConfidence = kAnalyticConfidence;
    p.isRealTable = false;
    p.isEstimate = true;
    p.oscillator = oscillatorIndex;
    p.sourceLabel = "Analytic Legacy Waveform";
    // The 32 frames are copies of one waveform, so they must not pass for a scannable table: the
    // stack is marked invalid and incomplete, and multiFrame stays false despite the frame count.
    p.frameStackValid = false;
    p.hasActiveFrame = false;
    p.frameStackIncomplete = true;
    p.multiFrame = false;
    p.fresh = p.contextValid = true;
    p.activeFrameMode = 0;
    p.statusReason = "noRealFrameStack";

    const auto t = now();
    p.captureTime = p.updateTime = t;
    p.age = 0.0;
    FrameStructureAnalyser::markUnavailable (p, (int) AtlasAnalysisFailure::NotRealPreview, "analyticFallback", t);

    // Measured once, since all copies share the same level and centroid.
    double squares = 0.0, weighted = 0.0, magnitude = 0.0;

    for (int j = 0; j < n; ++j)
    {
        squares += (double) x[j] * x[j];
        weighted += (double) j * std::abs ((double) x[j]);
        magnitude += std::abs ((double) x[j]);
    }

    const auto rms = clamp01 ((float) std::sqrt (squares / n));
    const auto centroid = magnitude > 0.000001 ? clamp01 ((float) (weighted / (juce::jmax (n - 1, 1) * magnitude))) : 0.5f;

    for (int i = 0; i < kAnalyticFrames; ++i)
        std::copy (x, x + n, p.samples.begin() + (std::ptrdiff_t) i * n);

    p.frameRmsLevels.assign ((size_t) kAnalyticFrames, rms);
    // Neighbouring copies are identical, so there is no change from frame to frame.
    p.frameDeltas.assign ((size_t) kAnalyticFrames, 0.0f);
    p.frameCentroids.assign ((size_t) kAnalyticFrames, centroid);

    stampPreview (p);
    return p.validate();
}

// Fills every part of frame for one tick, reusing its buffers. Telemetry is built even when no
// preview can be found, so the motion history moves on regardless.
bool WavetableAtlasDataProvider::buildFrame (const OMBRIX::OscillatorVisualState& state, AtlasFrame& frame)
{
    const auto start = now();
    resetKeepingStorage (frame.preview);
    frame.preview.sourceKind = (int) AtlasPreviewTruth::Empty;
    frame.preview.sourceConfidence = 0.0f;
    frame.preview.structure = makeUnavailableAtlasAnalysis ((int) AtlasAnalysisFailure::NotRealPreview, "noPreviewData");
    frame.telemetry = buildTelemetry (state);

    // The buffer is emptied before the source fills it, so last tick's waveform cannot pass for a
    // new one. The last argument lets JUCE keep the allocated memory.
    if (frame.displayFrame.getNumChannels() != 1 || frame.displayFrame.getNumSamples() != 0)
        frame.displayFrame.setSize (1, 0, false, false, true);

    frame.hasPreview = frame.isAnalyticFallback = false;

    source.copyForgePreviewTable (oscillatorIndex, frame.displayFrame);
    // The same minimum that buildAnalyticFallback demands; anything smaller is emptied again
    // below.
    const auto displayUsable = frame.displayFrame.getNumChannels() >= 1 && frame.displayFrame.getNumSamples() >= 2;

    if (! displayUsable)
        frame.displayFrame.setSize (1, 0, false, false, true);

    frame.hasPreview = fillRealPreview (frame.preview);

    if (! frame.hasPreview && displayUsable)
        frame.hasPreview = buildAnalyticFallback (frame.displayFrame, frame);

    // A second stamp brings updateTime, age and freshness up to date after the analysis;
    // captureTime is already set and stays.
    if (frame.hasPreview)
        stampPreview (frame.preview);

    frame.isAnalyticFallback = frame.hasPreview && frame.preview.sourceKind == (int) AtlasPreviewTruth::AnalyticFallback;
    // Milliseconds for the whole call, telemetry included.
    frame.preview.buildCost = now() - start;
    // Can be true without a preview, so callers must check hasPreview before reading one.
    return frame.hasPreview || displayUsable;
}

//==============================================================================
float WavetableAtlasDataProvider::positionParameterValue() const
{
    // A parameter the source does not know reads as 0.
    const auto value = source.getParameterValue (positionParameterId);
    return value.has_value() ? clamp01 (*value) : 0.0f;
}

float WavetableAtlasDataProvider::livePosition() const
{
    const auto live = source.getLiveWavetablePosition (oscillatorIndex);

    // A non-finite live value means there is none, and the parameter takes over.
    if (std::isfinite (live))
        return juce::jlimit (0.0f, 1.0f, live);

    return positionParameterValue();
}

AtlasTelemetryFrame WavetableAtlasDataProvider::buildTelemetry (const OMBRIX::OscillatorVisualState& s)
{
    AtlasTelemetryFrame t;
    // The plain parameter value, kept to tell below whether the live position has been moved away
    // from it.
    const auto p = positionParameterValue();
    t.position = livePosition();
    t.level = limitUnit (s.level);
    t.warp = limitUnit (s.warpAmount);
    t.mutate = limitUnit (s.mutateAmount);
    t.warpDepth = limitUnit (s.warpDepth);
    t.mutateDepth = limitUnit (s.mutateDepth);
    t.resonance = limitUnit (s.resonance);
    t.cutoffMotion = limitUnit (s.cutoffMotion);
    t.onset = limitUnit (s.onset);
    t.unisonSpread = limitUnit (s.unisonSpread);
    t.auxC = limitUnit (s.unisonStructure);
    t.auxB = limitUnit (s.unisonVerticalSpread);

    for (size_t i = 0; i < t.lfoPhase.size(); ++i)
        t.lfoPhase[i] = limitUnit (s.lfoPhase[i]);

    // A NaN cutoff stays NaN, so the frame reports itself invalid.
    const auto c = std::isnan (s.cutoffHz) ? s.cutoffHz : juce::jlimit (OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, s.cutoffHz);
    // Places the cutoff on a logarithmic scale with 20 Hz at 0 and 20 kHz at 1, so 200 Hz lands at
    // 1/3 and 2000 Hz at 2/3.
    t.cutoff = (float) ((std::log10 ((double) c) - std::log10 (20.0)) / (std::log10 (20000.0) - std::log10 (20.0)));
    t.unisonVoices = s.unisonVoices <= 0 ? 1 : juce::jmin (s.unisonVoices, 16);
    // Direction is dropped and the offset capped at 1200. The exponent lifts small offsets: 120
    // gives 0.1 to the power 0.55, about 0.28.
    t.auxA = limitUnit ((float) std::pow (juce::jmin (std::abs ((double) s.pitchOffset), 1200.0) / 1200.0, 0.55));

    const auto seconds = now() * 0.001;
    // The first call has no earlier time, so dt is 0 and all motion rates are 0. A gap over 0.25 s
    // counts as 0.25 s, and a clock that ran backwards as 0.
    const auto dt = std::isfinite (previousTelemetrySeconds) && previousTelemetrySeconds > 0.0
                        ? juce::jlimit (0.0, 0.25, seconds - previousTelemetrySeconds)
                        : 0.0;

    // The velocity reaches 1 at a full range per second: a move of 0.01 in 0.02 s gives 0.5. It
    // must come before the acceleration, which compares it with the previous velocity.
    t.positionVelocity = motionRate (t.position - previousPosition, dt, 1.0);
    t.positionAcceleration = motionRate (t.positionVelocity - previousPositionVelocity, dt, 4.0);
    t.warpVelocity = motionRate (t.warp - previousWarp, dt, 1.5);
    t.mutateVelocity = motionRate (t.mutate - previousMutate, dt, 1.5);

    // The last activity halves every 0.11 s, so 0.8 falls to 0.4 after that time and the display
    // settles gradually.
    const auto hold = std::isfinite (previousActivity) && previousActivity > 0.0f && std::isfinite (dt) && dt > 0.0
                          ? clamp01 ((float) (std::pow (0.5, dt / 0.11) * previousActivity))
                          : 0.0f;
    // The strongest contribution wins instead of a sum, so several weak motions do not add up to a
    // strong one.
    t.activity = clamp01 (std::max ({ t.mutateVelocity * 0.78f, t.warpVelocity * 0.78f, t.positionAcceleration * 0.55f,
                                      t.positionVelocity * 0.72f, t.warpDepth, t.mutateDepth, t.cutoffMotion, t.onset, hold }));
    t.sequence = ++telemetrySequence;
    // Activity includes the decaying hold, so animation outlasts the motion: from 1 it takes about
    // 0.62 s to fall to the 0.02 threshold.
    t.animating = std::abs (t.position - p) > 0.001f || t.positionVelocity > 0.02f || t.onset > 0.02f
                  || t.cutoffMotion > 0.02f || t.warpDepth > 0.02f || t.mutateDepth > 0.02f || t.activity > 0.02f;

    // Stored last, because the rates and the hold above still need the values of the previous
    // call.
    previousPosition = t.position;
    previousPositionVelocity = t.positionVelocity;
    previousWarp = t.warp;
    previousMutate = t.mutate;
    previousActivity = t.activity;
    previousTelemetrySeconds = seconds;
    return t;
}

// Shares its motion history with buildFrame, so each call is measured against whichever ran
// before. For the other oscillator the temporary provider has no history, and the motion rates
// come out as 0.
bool WavetableAtlasDataProvider::getTelemetry (int index, AtlasTelemetryFrame& frame)
{
    if (juce::jlimit (1, 2, index) != oscillatorIndex)
        return throughTemporaryProvider (index, [&frame, index] (WavetableAtlasDataProvider& other)
                                         { return other.getTelemetry (index, frame); });

    frame = buildTelemetry (source.getPublishedVisualState (oscillatorIndex));
    return frame.isValid();
}

//==============================================================================
bool WavetableAtlasDataProvider::getAnalysisSummary (int index, AtlasPreviewSummary& summary)
{
    if (juce::jlimit (1, 2, index) != oscillatorIndex)
        return throughTemporaryProvider (index, [&summary, index] (WavetableAtlasDataProvider& other)
                                         { return other.getAnalysisSummary (index, summary); });

    summary = AtlasPreviewSummary();

    // The source may have written to summary before failing or giving an invalid result, hence the
    // second clearing below.
    if (source.getAtlasPreviewSummary (oscillatorIndex, summary) && summary.isValid())
    {
        summary.oscillator = oscillatorIndex;
        applyCachedAnalysis (summary);
        applyLivePosition (summary);
        return summary.isValid();
    }

    summary = AtlasPreviewSummary();
    return false;
}

// Overlays the structure figures of an analysis already made; it does not start one. Without a
// usable match the figures from the source remain.
void WavetableAtlasDataProvider::applyCachedAnalysis (AtlasPreviewSummary& s) const
{
    if (! s.isValid())
        return;

    // All three revisions and both dimensions are passed, to tie the profile to this exact
    // content.
    const auto* cached = analyser.findCachedProfile (s.revision, s.contentRevision, s.identityRevision, s.frameCount,
                                                     s.samplesPerFrame);

    if (cached != nullptr && cached->isUsable())
    {
        s.structureClass = cached->structureClass;
        s.continuity = clamp01 (cached->continuity);
        s.roughness = clamp01 (cached->roughness);
        s.flatness = clamp01 (cached->flatness);
        s.frameDelta = clamp01 (cached->frameDelta);
        s.centroidJitter = clamp01 (cached->centroidJitter);
        s.volatility = clamp01 (cached->volatility);
        s.shellWorthiness = clamp01 (cached->shellWorthiness);
        s.structureConfidence = clamp01 (cached->confidence);
    }

    // Worked out again here from the summary's current fields, replacing the source's answer. A
    // single frame, a stale preview or a confidence of 0.59 is enough to rule it out.
    s.atlasEligible = s.sourceKind == (int) AtlasPreviewTruth::RealPreview && s.frameCount > 1 && s.samplesPerFrame > 0
                      && s.frameStackValid && ! s.frameStackIncomplete && s.contextValid && s.fresh
                      && s.sourceConfidence >= 0.6f;
    s.atlasEligibleMultiFrame = s.atlasEligible && s.multiFrame;
}

void WavetableAtlasDataProvider::applyLivePosition (AtlasPreviewSummary& s) const
{
    if (! s.isValid() || s.frameCount <= 0)
        return;

    s.activeFramePosition = clamp01 (livePosition());
    s.hasActiveFrame = true;
    // Spreads 0..1 over the frame indices: with 64 frames, 0.5 gives 31.5, which rounds to the
    // even 32 in the default rounding mode.
    const auto index = s.frameCount > 1 ? (int) std::nearbyint ((double) s.activeFramePosition * (s.frameCount - 1)) : 0;
    s.activeFrameIndex = juce::jlimit (0, s.frameCount - 1, index);

    // Mode 1 marks a frame derived from the position; a summary that tracks live frames keeps its
    // own mode.
    if (! s.liveFrameTracking)
        s.activeFrameMode = 1;
}
} // namespace ombrix::ui
