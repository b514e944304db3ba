/*
    Fracture: the slicer and repeater. It records its input continuously
    into a capture buffer of about a second and watches it for onsets. At the
    start of every step (a musical division while synced to a playing host,
    a free rate otherwise, both with swing) it decides by chance whether to
    cut a slice from the recent audio: starting just before a fresh onset
    when there is one, otherwise from the newest audio, jittered and moved to
    the nearest zero crossing. A slice of poor quality (too quiet, or a
    decaying tail) is rejected. An accepted slice plays back repeated, gated
    with short fades, possibly reversed and spread across the stereo field,
    mixed over the dry signal. Its lane binds it to the lane parameters
    vavavovuz_<lane>_fracture_<suffix>; the nine values glide over 20 ms.

    A slice only ever reads audio already written: its start is held far
    enough behind the write head that the slice, its jitter, its zero-
    crossing search and its stereo offset all end before it.

    After every block it publishes a telemetry frame (the step, the slice,
    the last sixteen steps and the slice's waveform) for the panel and the
    performance page. All buffers are sized in prepare.
*/
#pragma once

#include "engine/fx/FXModule.h"
#include "engine/fx/TelemetryRing.h"

#include <array>
#include <cstdint>

namespace Vavavovuz
{
/** One step of the history. */
struct FractureStepEntry
{
    bool active = false;
    bool reversed = false;
    float gate = 0.0f;  ///< 0..1
    float level = 0.0f; ///< 0..1, from the slice's quality
};

/** What the Fracture panel shows after a block. */
struct FractureTelemetryFrame
{
    static constexpr int kHistorySize = 16;
    static constexpr int kPreviewSize = 128;

    float stepProgress = 0.0f; ///< 0..1 through the current step
    bool sliceActive = false;
    bool reversed = false;
    bool sync = false;     ///< the sync setting
    bool synced = false;   ///< sync on and the host playing with a tempo
    bool playing = false;  ///< host transport playing
    bool rejected = false; ///< the last capture was rejected
    int32_t rateIndex = 0; ///< 0..15
    float gate = 0.0f;     ///< 0..1
    float slice = 0.0f;    ///< slice length, ms
    float quality = 0.0f;  ///< 0..1
    int32_t repeats = 0;
    float spread = 0.0f;                                    ///< 0..1
    float mix = 0.0f;                                       ///< 0..1
    std::array<FractureStepEntry, kHistorySize> history {}; ///< newest first
    std::array<float, kPreviewSize> preview {};             ///< the slice's mid signal
    int32_t captureCount = 0;                               ///< slices accepted since prepare
};

class alignas (64) Fracture : public FXModule
{
public:
    Fracture();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;

    /** The capture's length: a slice is cut from no older audio than that. */
    int getLongestDelaySamples() const noexcept override { return captureLength; }
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The oldest waiting telemetry frame; false when none waits. Message thread. */
    bool popTelemetry (FractureTelemetryFrame& destination) noexcept { return telemetryRing.pop (destination); }

    /** The newest telemetry frame, leaving the panel's frames in the ring; the count of frames published
        so far, 0 before the first. Message thread. */
    std::uint32_t readLatestTelemetry (FractureTelemetryFrame& destination) const noexcept { return telemetryRing.readLatest (destination); }

    /** The synced step lengths in quarter-note beats for the rate indices 0..15 (4 bars down to 1/32). */
    static constexpr std::array<double, 16> kRateDivisions { 16.0, 8.0, 4.0, 2.0, 3.0, 4.0 / 3.0, 1.0, 1.5,
                                                             2.0 / 3.0, 0.5, 0.75, 1.0 / 3.0, 0.25, 0.375, 1.0 / 6.0, 0.125 };

    /** The rate division index 0..15 of a rate setting 0..1. */
    static int rateIndexFor (float rateSetting) noexcept;
    /** How often a slice plays for a repeat choice (its index in the choice list): 1 to 8 times. */
    static int repeatsFor (int repeatChoice) noexcept;

    /** The nine values in their parameter order. */
    enum Value
    {
        rate,
        swing,
        slice,
        gate,
        chance,
        jitter,
        reverse,
        spread,
        mix,
        kNumValues
    };

private:
    struct StepPosition
    {
        int64_t index = 0;
        int length = 1;
        int position = 0;
    };

    int freeStepLength() const noexcept;
    double swingAmount() const noexcept;
    int rateIndex() const noexcept;
    StepPosition syncedStepPosition (int sampleOffset) const noexcept;
    void startStep (int length, int position, bool synced) noexcept;
    bool captureSlice (float jitterAmount, float spreadAmount, bool reversed) noexcept;
    float readSlice (int channel, int position) const noexcept;
    float captureMid (int64_t position) const noexcept;
    int wrap (int64_t position) const noexcept;
    void publishTelemetry() noexcept;

    int numChannels = 2;
    int lane = 0;
    double tempo = 120.0;

    juce::AudioBuffer<float> capture, sliceBuffer;
    int writePosition = 0;

    int captureLength = 12288, maximumSliceLength = 32, spreadRange = 1, loopFadeLimit = 24, edgeFadeLimit = 18;

    int loopFade = 8, edgeFade = 8;
    int stepsRemaining = 0, positionInStep = 0, stepLength = 1, gateLength = 1, sliceLength = 8, repeatCount = 3;
    int playbackPosition = 0;
    bool sliceActive = false, sliceReversed = false;
    int64_t syncedStepIndex = 0;
    bool swingToggle = false;

    std::array<juce::SmoothedValue<float>, kNumValues> smoothers;
    std::array<float, kNumValues> current {};
    std::array<float, kNumValues> offsets {};

    bool sync = true;
    int repeatSetting = 3;
    double positionInBeats = 0.0, beatsPerSample = 0.0;
    bool playing = false, restart = false, playingWithTempo = false;

    float fastEnvelope = 0.0f, slowEnvelope = 0.0f;
    int refractoryCountdown = 0;
    int64_t sampleCounter = 0, lastOnset = -1;
    int onsetCapturePosition = 0;

    float lastQuality = 0.0f;
    bool lastRejected = false;

    TelemetryRing<FractureTelemetryFrame> telemetryRing;
    std::array<FractureStepEntry, FractureTelemetryFrame::kHistorySize> history {};
    std::array<float, FractureTelemetryFrame::kPreviewSize> preview {};
    int captureCount = 0;

    juce::Random random;
};
} // namespace Vavavovuz
