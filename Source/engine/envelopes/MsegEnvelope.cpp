// MSEG player; see MsegEnvelope.h.
#include "engine/envelopes/MsegEnvelope.h"

#include "platform/NumericHelpers.h"

#include "engine/envelopes/SegmentShape.h"
#include "engine/envelopes/VoiceClock.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Envelopes
{
using Math::finiteOr;

namespace
{
// Points closer together than this count as simultaneous: slopeBetween returns 0 and getNextSample
// jumps to the segment's end, so neither divides by a vanishing time gap.
constexpr double coincidentTime = 1.0e-9;
// The release is a geometric fall that never reaches 0, so this level ends it. From level 1 at the
// default coefficient 0.9995 that takes about 18400 samples.
constexpr float releaseEndThreshold = 0.0001f;
constexpr float defaultReleaseCoefficient = 0.9995f;
constexpr int maxStepGridSteps = 128;

// fmod keeps the sign of value, so a beat position before the song start needs lifting: -0.5 with
// period 4 gives 3.5. A tiny negative remainder can round up to period itself; getNextSample wraps
// that case.
double positiveModulo (double value, double period) noexcept
{
    const auto m = std::fmod (value, period);
    return m < 0.0 ? m + period : m;
}

// The length of 0 makes getNextSample treat the shape as unplayable and hold its last output.
void resetToSinglePoint (MsegShape& shape)
{
    shape.points.clear();
    shape.segmentShapes.clear();
    shape.segmentTensions.clear();
    shape.points.push_back ({});
    shape.length = 0.0;
}

// Rebuilds target from scratch: sort the points, carry each segment's code and tension over to the
// sorted order, then derive the slopes from the sorted neighbours. The slopes must come last
// because they read the finished point list.
void buildShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& segmentCodes,
                 const std::vector<float>& tensions, MsegShape& target)
{
    target.points.clear();
    target.segmentShapes.clear();
    target.segmentTensions.clear();

    const auto n = (int) points.size();

    if (n == 0)
    {
        resetToSinglePoint (target);
        return;
    }

    // Stable insertion sort by time: points with equal times keep their input
    // order, and shapes are small enough that the quadratic worst case is cheap.
    std::vector<int> sortedIndices ((size_t) n);

    for (int i = 0; i < n; ++i)
    {
        // A non-finite time sorts as 0, the same value stored below, so the comparisons stay
        // consistent and the result is truly ascending.
        const auto time = finiteOr (points[(size_t) i].t, 0.0);
        auto j = i;

        while (j > 0 && finiteOr (points[(size_t) sortedIndices[(size_t) j - 1]].t, 0.0) > time)
        {
            sortedIndices[(size_t) j] = sortedIndices[(size_t) j - 1];
            --j;
        }

        sortedIndices[(size_t) j] = i;
    }

    target.points.reserve ((size_t) n);
    target.segmentShapes.reserve ((size_t) n - 1);
    target.segmentTensions.reserve ((size_t) n - 1);

    for (const auto index : sortedIndices)
    {
        const auto& input = points[(size_t) index];
        const auto tension = finiteOr (input.c, 0.0f);
        target.points.push_back ({ finiteOr (input.t, 0.0), finiteOr (input.l, 0.0), tension, 0.0 });
    }

    // Codes count only when there is exactly one per gap; otherwise every segment falls back to
    // code 0 and tension 0. Tensions are read only if the codes match as well.
    const auto codesMatch = (int) segmentCodes.size() == n - 1;
    const auto tensionsMatch = (int) tensions.size() == n - 1;

    for (int s = 0; s + 1 < n; ++s)
    {
        // A segment keeps the code the user gave the gap between the same two
        // points, whichever way round sorting left them.
        const auto e = sortedIndices[(size_t) s];
        const auto g = sortedIndices[(size_t) s + 1];
        auto code = 0;
        auto tension = 0.0f;

        if (codesMatch)
        {
            // k is the input gap whose code is used. With input times 0, 2, 1 the sorted order is
            // 0, 2, 1: the pair (0, 2) is not adjacent and takes gap 0, while the reversed pair
            // (2, 1) takes gap 1. Each branch keeps k within 0..n-2.
            int k;

            if (g == e + 1 && e < n - 1)
                k = e;
            else if (e == g + 1 && g < n - 1)
                k = g;
            else if (e < n - 1)
                k = e;
            else
                k = g > 0 ? g - 1 : 0;

            code = (int) segmentCodes[(size_t) k];
            tension = tensionsMatch && std::isfinite (tensions[(size_t) k]) ? tensions[(size_t) k] : 0.0f;
        }

        target.segmentShapes.push_back (code);
        target.segmentTensions.push_back (tension);
    }

    auto& sorted = target.points;

    const auto slopeBetween = [&sorted] (int from, int to)
    {
        const auto dt = sorted[(size_t) to].t - sorted[(size_t) from].t;
        return dt > coincidentTime ? (sorted[(size_t) to].l - sorted[(size_t) from].l) / dt : 0.0;
    };

    for (int i = 0; i < n; ++i)
    {
        // End points use the slope of their one segment, inner points the slope between both
        // neighbours. A single point keeps 0.
        double slope = 0.0;

        if (n > 1)
            slope = i == 0 ? slopeBetween (0, 1) : (i == n - 1 ? slopeBetween (n - 2, n - 1) : slopeBetween (i - 1, i + 1));

        // The point's c scales its slope by 0..2: a slope of 0.25 becomes 0 at c = 1, stays 0.25
        // at c = 0 and doubles to 0.5 at c = -1.
        sorted[(size_t) i].slope = slope * (1.0 - (double) std::clamp (sorted[(size_t) i].c, -1.0f, 1.0f));
    }

    target.length = sorted.back().t;
}

// The shape of an envelope that was given none: one point at (0, 0).
const MsegShape& singlePointShape()
{
    static const MsegShape shape = []
    {
        MsegShape s;
        resetToSinglePoint (s);
        return s;
    }();
    return shape;
}

// The flat shape played when no shape is published: (0, 0) → (0.001, 0), one Linear segment.
const MsegShape& fallbackShape()
{
    static const MsegShape shape =
        makeMsegShape ({ ModPoint { 0.0, 0.0, 0.0f }, ModPoint { 0.001, 0.0, 0.0f } }, { SegmentShape::linear }, {});
    return shape;
}
} // namespace

MsegEnvelope::MsegEnvelope()
{
    // The fallback is built here, on the thread that makes the envelope, so
    // that the audio thread's setFallbackShape never builds it.
    fallbackShape();
    activeShape = &singlePointShape();
}

int MsegEnvelope::ampMsegPlayMode (int ampModeSwitch, int ampPlayModeChoice) noexcept
{
    if (ampModeSwitch == 1)
        return envelopeMode;

    return std::clamp (ampPlayModeChoice, 0, 2);
}

//==============================================================================
void MsegEnvelope::prepare (double newSampleRate) noexcept
{
    // A non-finite rate is stored as 0, which freezes the time step in getNextSample. Call this
    // before setRateAndRelease, whose coefficient is worked out from the rate held at that moment.
    sampleRate = finiteOr (newSampleRate, 0.0);
}

void MsegEnvelope::setRateAndRelease (float newRate, float releaseSeconds) noexcept
{
    rate = std::isfinite (newRate) ? std::max (newRate, 0.0f) : 1.0f;

    if (! std::isfinite (releaseSeconds))
        releaseCoefficient = defaultReleaseCoefficient;
    else if (sampleRate > 0.0 && releaseSeconds > 0.001f)
        releaseCoefficient = (float) std::exp (-5.0 / ((double) releaseSeconds * sampleRate));
    else
        releaseCoefficient = 0.0f;
}

void MsegEnvelope::setPlayMode (int mode) noexcept
{
    playMode = mode >= envelopeMode && mode <= lfoSync ? mode : envelopeMode;
}

void MsegEnvelope::setTempo (double newBpm) noexcept
{
    bpm = tempoOrDefault (newBpm);
}

void MsegEnvelope::setStepGrid (bool enabled, int steps) noexcept
{
    stepGridEnabled = enabled;
    stepGridSteps = std::clamp (steps, 1, maxStepGridSteps);
}

double MsegEnvelope::getLoopLengthInBeats() const noexcept
{
    return loopLengthInBeats (syncIndex, stepGridEnabled, stepGridSteps);
}

// Maps a beat count to seconds within the loop. Beat 5 of a 4-beat loop lasting 2 s gives 1 / 4 *
// 2 = 0.5 s. loopBeats must be above 0, which the callers check first.
double MsegEnvelope::syncedOffset (double beats, double loopBeats, double duration) const noexcept
{
    return positiveModulo (beats, loopBeats) / loopBeats * duration;
}

void MsegEnvelope::syncToHostPosition (double hostBeatPosition, bool playing) noexcept
{
    if (playMode != lfoSync)
        return;

    transportPlaying = playing;
    const auto loopBeats = getLoopLengthInBeats();

    if (playing && bpm > 0.0 && activeShape->length > 0.0 && loopBeats > 0.0 && std::isfinite (hostBeatPosition))
    {
        beatPosition = hostBeatPosition;
        // The offset is stored as well as the beat, so that playback freezes at this place when
        // the transport stops.
        position = syncedOffset (beatPosition, loopBeats, (60.0 / bpm) * loopBeats);
    }
}

//==============================================================================
void MsegEnvelope::setShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& segmentCodes)
{
    setShape (points, segmentCodes, {});
}

void MsegEnvelope::setFallbackShape() noexcept
{
    activeShape = &fallbackShape();
}

void MsegEnvelope::setShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& segmentCodes,
                             const std::vector<float>& tensions)
{
    // Builds into the record that is not playing, then switches the pointer, so the active shape
    // is never half-built. Position and segment index carry over; getNextSample rechecks the index
    // against the new point count.
    auto& target = activeShape == &shapes[0] ? shapes[1] : shapes[0];
    buildShape (points, segmentCodes, tensions, target);
    activeShape = &target;
}

void MsegEnvelope::playShape (const MsegShape& shape) noexcept
{
    // Keeps just the address, so the caller's shape must outlive its use here.
    activeShape = &shape;
}

MsegShape makeMsegShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& segmentCodes,
                         const std::vector<float>& tensions)
{
    MsegShape shape;
    buildShape (points, segmentCodes, tensions, shape);
    return shape;
}

//==============================================================================
void MsegEnvelope::noteOn() noexcept
{
    gateHeld = true;

    // A synced LFO that is already running follows the song, so a new note must not restart it.
    // The gate is set beforehand because it still has to be recorded.
    if (playMode == lfoSync && state == running)
        return;

    position = 0.0;
    segmentIndex = 0;
    state = running;
}

void MsegEnvelope::noteOff() noexcept
{
    gateHeld = false;

    // The LFO modes keep running after note-off; for them the cleared gate matters only when the
    // shape cannot be played.
    if (playMode == envelopeMode)
        state = releaseFade;
}

float MsegEnvelope::getNextSample() noexcept
{
    if (state == idle)
        return 0.0f;

    if (state == releaseFade)
    {
        auto out = lastOutput * releaseCoefficient;

        if (! (out >= releaseEndThreshold)) // below the threshold, or not finite
        {
            out = 0.0f;
            state = idle;
        }

        lastOutput = out;
        return out;
    }

    if (state != running)
        return lastOutput;

    const auto& shape = *activeShape;
    // Holds the last output while the key is down. Once the gate is up it starts the fade, since
    // noteOff does not do so in the LFO modes and the envelope would otherwise never end.
    const auto unusable = [this]
    {
        if (! gateHeld)
            state = releaseFade;

        return lastOutput;
    };

    if (shape.points.empty() || ! (shape.length > 0.0))
        return unusable();

    const auto lfo = playMode != envelopeMode;
    const auto loopBeats = getLoopLengthInBeats();
    auto duration = shape.length;
    const auto dt = sampleRate > 0.0 ? (double) rate / sampleRate : 0.0;

    // An LFO cycle lasts its loop length at the present tempo: 4 beats at 120 bpm take 2 s.
    // Without a usable tempo or loop the shape's own length in seconds stands.
    if (lfo && bpm > 0.0 && loopBeats > 0.0)
        duration = (60.0 / bpm) * loopBeats;

    const auto followsHost = playMode == lfoSync && transportPlaying && loopBeats > 0.0 && duration > 0.0;
    // While following the host, the time is derived anew from the beat, so a changed tempo or loop
    // length takes effect without drift.
    auto time = followsHost ? syncedOffset (beatPosition, loopBeats, duration) : position;

    if (! (duration > 0.0))
        return unusable();

    if (time >= duration)
    {
        if (! lfo && ! loopEnabled)
        {
            // A one-shot envelope rests on its last point and stays in the running state until
            // note-off.
            lastOutput = (float) shape.points.back().l;
            return lastOutput;
        }

        // Keeping the overshoot instead of restarting at 0 preserves the loop's average period.
        time = std::fmod (time, duration);
        segmentIndex = 0;
    }

    // Scales cycle time to shape time: 0.5 s into a 2 s cycle of a shape of length 1 reads the
    // shape at 0.25.
    const auto u = lfo ? time / duration * shape.length : time;
    const auto pointCount = (int) shape.points.size();
    auto i = segmentIndex < pointCount ? segmentIndex : 0;

    // The search resumes from the last segment, which is valid only while time moves forward;
    // after a jump back it starts over.
    if (u < shape.points[(size_t) i].t)
        i = 0;

    // The >= steps past points that share a time, so the last of them wins and a vertical jump
    // lands on its final level.
    while (i + 1 < pointCount && u >= shape.points[(size_t) i + 1].t)
        ++i;

    segmentIndex = i;
    float value;

    if (i + 1 < pointCount && i < (int) shape.segmentShapes.size())
    {
        const auto& start = shape.points[(size_t) i];
        const auto& end = shape.points[(size_t) i + 1];
        const auto span = end.t - start.t;
        const auto w = span > coincidentTime ? (u - start.t) / span : 1.0;
        const auto code = shape.segmentShapes[(size_t) i];

        if (isCustomCurveCode (code))
        {
            // Turns the stored tension -1..1 into a factor 2..0, with 1 as neutral when none is
            // stored.
            const auto tension = i < (int) shape.segmentTensions.size()
                                     ? 1.0 - (double) std::clamp (shape.segmentTensions[(size_t) i], -1.0f, 1.0f)
                                     : 1.0;
            value = evaluateCustomCurve (start.l, end.l, w, span, start.slope, end.slope, tension);
        }
        else
        {
            value = evaluateSegmentShape (code, start.l, end.l, w);
        }
    }
    else
    {
        value = (float) shape.points.back().l;
    }

    if (playMode != lfoSync)
    {
        // Advances from the wrapped time, so a loop's wrap is carried into the next sample.
        position = time + dt;
    }
    else if (transportPlaying && bpm > 0.0 && sampleRate > 0.0)
    {
        // Moves the beat on between host updates: 120 bpm at 48000 Hz adds about 0.0000417 beats
        // per sample.
        beatPosition += bpm / (60.0 * sampleRate);
        position = loopBeats > 0.0 && duration > 0.0 ? syncedOffset (beatPosition, loopBeats, duration) : time;
    }
    else
    {
        position = time;
    }

    if (! std::isfinite (value) || ! std::isfinite (position))
    {
        // A broken shape value can never fade out; end the envelope instead.
        value = 0.0f;
        position = 0.0;
        state = idle;
    }

    // Remembered because the release fade starts from this value and the early returns above
    // repeat it.
    lastOutput = value;
    return value;
}
} // namespace OMBRIX::Envelopes
