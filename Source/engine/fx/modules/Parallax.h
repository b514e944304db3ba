/*
    Parallax: the stereo-field module. It widens or narrows the side signal
    above an anchor frequency (keeping a locked share of the side below it),
    diffuses left and right through short allpasses, adds two pairs of
    cross-fed delay taps (precedence and depth) that the skew pulls apart,
    leans the image left or right, adds "air" (a saturated lift above
    4.2 kHz; a DC blocker per side takes out the offset the saturation
    gives an uneven wave) and mixes the result with the input. Its lane binds it to the
    lane parameters vavavovuz_<lane>_parallax_<suffix>; the nine values glide
    over 35 ms.

    Every 512 output samples it closes an analysis window and publishes what
    the panel shows: a scope frame of the output and a telemetry frame of the
    correlation, the mid and side shares and the normalised values. Both
    rings reserve their frame at the window's start; a ring that is full then
    gets nothing from that window.
*/
#pragma once

#include "engine/dsp/DcBlocker.h"
#include "engine/fx/FXModule.h"
#include "engine/fx/TelemetryRing.h"
#include "engine/fx/modules/VisualizerAudioFrame.h"

#include <array>

namespace Vavavovuz
{
/** What the Parallax panel shows of one 512-sample window. */
struct ParallaxTelemetryFrame
{
    float width = 0.0f; ///< normalised 0..1 over 0.5..2
    float depth = 0.0f;
    float bloom = 0.0f;
    float centerLock = 0.0f;
    float correlation = 0.0f; ///< -1..1
    float midRatio = 0.0f;    ///< share of the energy in the mid, 0..1
    float sideRatio = 0.0f;   ///< share in the side, 0..1
    float anchor = 0.0f;      ///< normalised 0..1 over 60..300 Hz
    float precedence = 0.0f;  ///< normalised 0..1 over 0..25 ms
    float skew = 0.0f;        ///< -1..1
    float air = 0.0f;
    float mix = 0.0f;
};

class alignas (64) Parallax : public FXModule
{
public:
    Parallax();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The oldest waiting telemetry frame; false when none waits. Message thread. */
    bool popTelemetry (ParallaxTelemetryFrame& destination) noexcept { return telemetryRing.pop (destination); }

    /** Copies the newest frame without consuming it, for a reader beside the panel that pops the ring;
        the number of frames published so far, 0 (destination untouched) before the first. */
    std::uint32_t readLatestTelemetry (ParallaxTelemetryFrame& destination) const noexcept { return telemetryRing.readLatest (destination); }

    /** The oldest waiting scope frame; false when none waits. Message thread. */
    bool popScope (VisualizerAudioFrame& destination) noexcept { return scopeRing.pop (destination); }

    /** Samples of one analysis window. */
    static constexpr int kWindowSize = VisualizerAudioFrame::kNumSamples;

    /** Length of each delay line in samples. */
    static constexpr int kDelayLineSamples = 8192;

    /** The lines' whole length: their cross-feed can hold what they heard that long. */
    int getLongestDelaySamples() const noexcept override { return kDelayLineSamples; }

    /** The nine values in their parameter order. */
    enum Value
    {
        width,
        depth,
        bloom,
        centerLock,
        skew,
        precedence,
        air,
        anchor,
        mix,
        kNumValues
    };

    /** The fields of a telemetry frame that tell the values, each in the frame's own scale; the measured
        correlation and shares are left at 0. */
    static ParallaxTelemetryFrame describeValues (const std::array<float, kNumValues>& values) noexcept;

private:
    using Line = juce::dsp::DelayLine<float, juce::dsp::DelayLineInterpolationTypes::Linear>;

    /** What the values make of the signal path: its gains, coefficients and tap times (in samples). */
    struct Shape
    {
        float width = 1.0f, mix = 0.0f, centreGain = 1.0f, unlocked = 1.0f;
        float g1 = 0.0f, g2 = 0.0f, g1Right = 0.0f, g2Right = 0.0f; ///< the allpasses of the left and right sides
        std::array<float, 4> taps {};
        float cross = 0.0f, direct = 0.0f, bleed = 0.0f, earlyGain = 0.0f, imageGain = 0.0f;
        float leftGain = 1.0f, rightGain = 1.0f, airLift = 0.0f;
    };

    /** Works out the shape (and the anchor's coefficient) for the values. */
    void updateShape (const std::array<float, kNumValues>& values) noexcept;

    /** Adds one output pair to the window and publishes the window when it is full. */
    void analyse (float outLeft, float outRight, const std::array<float, kNumValues>& values) noexcept;

    int numChannels = 2;
    int lane = 0;

    TelemetryRing<VisualizerAudioFrame> scopeRing;
    TelemetryRing<ParallaxTelemetryFrame> telemetryRing;
    int windowPosition = 0;
    VisualizerAudioFrame* scopeFrame = nullptr;
    ParallaxTelemetryFrame* telemetryFrame = nullptr;

    Line lineA { kDelayLineSamples }, lineB { kDelayLineSamples };
    std::array<OMBRIX::DSP::DcBlocker, 2> dcBlockers;
    std::array<juce::SmoothedValue<float>, kNumValues> smoothers;
    std::array<float, kNumValues> offsets {};

    double airCoefficient = 0.0;
    float anchorCoefficient = 0.0f, anchorForCoefficient = -1.0f; ///< the one-pole of the anchor, and its Hz
    float lowSide = 0.0f, airLowLeft = 0.0f, airLowRight = 0.0f;
    std::array<float, 4> allpass {};

    Shape shape;

    double sumLL = 0.0, sumRR = 0.0, sumLR = 0.0, sumMid = 0.0, sumSide = 0.0;
};
} // namespace Vavavovuz
