// The per-voice player of a multi-segment envelope (MSEG): a drawn shape of
// breakpoints joined by segments of selectable shape, played as an envelope in
// seconds ("Envelope", optionally looping, faded out after note-off), as a
// tempo-synced loop restarted by every note ("LFO Retrigger"), or locked to
// the host's beat position ("LFO Sync").
//
// The shape played is either one the envelope builds itself (setShape,
// double-buffered: it builds the spare shape and switches with one pointer
// store; it allocates, so not on the audio thread) or one built once by its
// owner and shared by every voice that plays it (playShape, which only points
// at it). getNextSample never allocates. Non-finite inputs take their
// defaults and a non-finite output ends the envelope.
#pragma once

#include "engine/ModPoint.h"

#include <juce_core/juce_core.h>

#include <vector>

namespace OMBRIX::Envelopes
{
/** One sorted breakpoint of a playable shape. */
struct MsegShapePoint
{
    double t = 0.0;     ///< time on the shape's axis
    double l = 0.0;     ///< level
    float c = 0.0f;     ///< point tension -1..1
    double slope = 0.0; ///< tangent of Custom Curve segments, level per time unit
};

/** One complete playable shape. */
struct MsegShape
{
    std::vector<MsegShapePoint> points; ///< sorted by t
    std::vector<int> segmentShapes;     ///< one code per gap between points
    std::vector<float> segmentTensions; ///< one tension per gap between points
    double length = 0.0;                ///< the last point's t; 0 without points
};

/** The playable shape of points and segment codes, with tensions (empty: 0), as setShape builds it; allocates. */
MsegShape makeMsegShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& segmentCodes,
                         const std::vector<float>& tensions);

class MsegEnvelope
{
public:
    /** Play modes. */
    enum PlayMode
    {
        envelopeMode = 0,
        lfoRetrigger = 1,
        lfoSync = 2
    };

    /** Player states. */
    enum State
    {
        idle = 0,
        running = 1,
        releaseFade = 2
    };

    MsegEnvelope();

    //==============================================================================
    /** Sets the sample rate in Hz; nothing else is reset. */
    void prepare (double sampleRate) noexcept;

    /** Builds the spare shape from points and segment codes (tensions 0) and makes it the one played; allocates. */
    void setShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& shapes);

    /** Builds the spare shape from points, segment codes and segment tensions and makes it the one played. */
    void setShape (const std::vector<ModPoint>& points, const std::vector<SegmentShape>& shapes, const std::vector<float>& tensions);

    /** Plays a shape built by makeMsegShape, which the caller keeps alive and unchanged while it is played. */
    void playShape (const MsegShape& shape) noexcept;

    /** The flat shape played when no shape is published: (0, 0) → (0.001, 0), one Linear segment. */
    void setFallbackShape() noexcept;

    /** Speed factor of the position (non-finite counts as 1, negative as 0) and release-fade time in seconds. */
    void setRateAndRelease (float rate, float releaseSeconds) noexcept;

    /** Play mode 0..2 (outside counts as 0). */
    void setPlayMode (int mode) noexcept;

    /** Envelope mode: wrap at the end instead of holding the last level. */
    void setLoopEnabled (bool shouldLoop) noexcept { loopEnabled = shouldLoop; }

    /** Host tempo in beats per minute (not above 0 or non-finite counts as 120). */
    void setTempo (double bpm) noexcept;

    /** Index 0..15 into the sync-division table (outside counts as one beat). */
    void setSyncIndex (int index) noexcept { syncIndex = index; }

    /** Step grid of the LFO modes: on/off and step count (clamped to 1..128). */
    void setStepGrid (bool enabled, int steps) noexcept;

    /** LFO Sync only: follows the host's beat position while the transport plays. */
    void syncToHostPosition (double beatPosition, bool playing) noexcept;

    //==============================================================================
    /** Starts or (LFO Sync, already running) continues the shape. */
    void noteOn() noexcept;

    /** Envelope mode: starts the release fade; LFO modes keep running. */
    void noteOff() noexcept;

    /** Advances one sample; returns the shape's value. */
    float getNextSample() noexcept;

    /** The value of the last getNextSample, without advancing. */
    float currentValue() const noexcept { return lastOutput; }

    //==============================================================================
    /** Player state: 0 idle, 1 running, 2 release fade. */
    int getState() const noexcept { return state; }

    /** True when not idle. */
    bool isActive() const noexcept { return state != idle; }

    /** Playback time in seconds within the present pass. */
    double getPosition() const noexcept { return position; }

    /** The shape being played. */
    const MsegShape& getActiveShape() const noexcept { return *activeShape; }

    /** Per-sample factor of the release fade. */
    float getReleaseCoefficient() const noexcept { return releaseCoefficient; }

    /** Loop length in beats of the LFO modes for the present division and step grid. */
    double getLoopLengthInBeats() const noexcept;

    /** The play mode the voice gives the Amp MSEG: Envelope whenever the Amp envelope plays its MSEG, else the clamped play mode. */
    static int ampMsegPlayMode (int ampModeSwitch, int ampPlayModeChoice) noexcept;

private:
    double syncedOffset (double beats, double loopBeats, double duration) const noexcept;

    int state = idle;
    double sampleRate = 44100.0;
    bool stepGridEnabled = false;
    int stepGridSteps = 16;
    double position = 0.0;
    int segmentIndex = 0;
    int playMode = envelopeMode;
    double bpm = 120.0;
    int syncIndex = 6;
    float rate = 1.0f;
    bool loopEnabled = false;
    float releaseCoefficient = 0.9995f;
    double beatPosition = 0.0;
    bool transportPlaying = false;
    MsegShape shapes[2];
    const MsegShape* activeShape = nullptr;
    float lastOutput = 0.0f;
    bool gateHeld = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MsegEnvelope)
};
} // namespace OMBRIX::Envelopes
