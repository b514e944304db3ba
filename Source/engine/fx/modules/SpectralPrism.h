/*
    SpectralPrism: the spectral module. A short-time Fourier transform of
    256-point frames every 64 samples (square-root Hann analysis and
    synthesis windows) works around a focus frequency: it pulls bins toward
    the focus or pushes them away (warp), blurs and phase-scatters them
    (diffuse), smears them over time (memory), tilts the spectrum in dB per
    octave (tilt) and moves mid and side energy across the focus (split).
    The wet signal is saturated gently (a DC blocker per side takes out the
    offset the saturation gives an uneven wave) and mixed with the dry signal delayed
    by the same 192 samples, so the module delays everything by 192 samples
    at every mix and reports that as its latency. Its lane binds it to the
    lane parameters vavavovuz_<lane>_prism_<suffix>; the eight values glide
    over 35 ms.

    Every spectral frame also publishes, for the panel, the input and output
    spectrum in 64 bands and the frame's values (dropped when the ring is
    full). All buffers are sized in prepare; process allocates nothing.
*/
#pragma once

#include "engine/dsp/DcBlocker.h"
#include "engine/fx/FXModule.h"
#include "engine/fx/TelemetryRing.h"
#include "platform/RealtimeFft.h"

#include <array>
#include <vector>

namespace Vavavovuz
{
/** What the Prism panel shows of one spectral frame. */
struct SpectralPrismTelemetryFrame
{
    static constexpr int kNumBands = 64;

    std::array<float, kNumBands> inputBands {};  ///< 0..1
    std::array<float, kNumBands> outputBands {}; ///< 0..1
    float focus = 0.0f;                          ///< Hz
    float span = 0.0f;
    float warp = 0.0f;
    float memory = 0.0f;
    float diffuse = 0.0f;
    float split = 0.0f;
    float energyChange = 0.0f; ///< -1..1, output against input
};

class alignas (64) SpectralPrism : public FXModule
{
public:
    SpectralPrism();

    void prepare (const juce::dsp::ProcessSpec& spec) override;
    void process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept override;
    void updateParameters (const OMBRIX::EngineSettings& settings) noexcept override;
    void applyModulation (const OMBRIX::ModulationOutput& modulation) noexcept override;

    /** The 192 samples by which the dry and the wet signal are late. */
    int getLatencySamples() const noexcept override { return kLatencySamples; }

    /** A whole frame beyond the latency: the last frame that heard the input ends that late. */
    int getLongestDelaySamples() const noexcept override { return kFrameSize + kLatencySamples; }

    /** The oldest waiting telemetry frame; false when none waits. Message thread. */
    bool popTelemetry (SpectralPrismTelemetryFrame& destination) noexcept { return telemetryRing.pop (destination); }

    static constexpr int kFftOrder = 8;
    static constexpr int kFrameSize = 1 << kFftOrder;
    static constexpr int kNumBins = kFrameSize / 2 + 1;
    static constexpr int kHopSize = 64;
    static constexpr int kLatencySamples = 192;

    /** The eight values in their parameter order. */
    enum Value
    {
        focus,
        span,
        warp,
        diffuse,
        memory,
        tilt,
        split,
        mix,
        kNumValues
    };

private:
    struct Spectrum
    {
        std::array<float, kNumBins> re {}, im {};
    };

    /** The values a spectral frame runs with, clamped. */
    struct FrameValues
    {
        float focus, span, warp, diffuse, memory, tilt, split;

        bool operator== (const FrameValues& o) const noexcept
        {
            return focus == o.focus && span == o.span && warp == o.warp && diffuse == o.diffuse && memory == o.memory
                   && tilt == o.tilt && split == o.split;
        }
    };

    /** What a frame does to one bin, given its values: where it reads from, the mid and side scales of the
        split, the tilt and focus gain, and the wet share. */
    struct BinShape
    {
        float source = 0.0f, midScale = 1.0f, sideScale = 1.0f, gain = 1.0f, wet = 0.0f;
    };

    void runSpectralFrame() noexcept;
    void updateBinShapes (const FrameValues& frame) noexcept;
    void publishTelemetry (const std::array<Spectrum, 2>& output) noexcept;

    OMBRIX::Platform::RealtimeFft fft { kFftOrder };
    int numChannels = 2;
    int lane = 0;
    int analysisPosition = 0;
    int hopCountdown = 0;
    int frameCounter = 0;
    int dryPosition = 0;    ///< the sample count modulo the dry ring's size
    int outputPosition = 0; ///< the sample count modulo the output ring's size (a power of two)

    std::array<OMBRIX::DSP::DcBlocker, 2> dcBlockers;
    std::array<float, kFrameSize> window {};
    std::array<std::array<float, kFrameSize>, 2> analysisRings {};
    std::array<Spectrum, 2> input {}, memoryState {};
    std::array<BinShape, kNumBins> binShapes {};
    FrameValues shapeValues {};
    bool shapeIsCurrent = false;

    std::array<std::vector<float>, 2> dryRings, outputRings;
    int dryRingSize = 1, outputRingSize = 1;

    std::array<juce::SmoothedValue<float>, kNumValues> smoothers;
    std::array<float, kNumValues> values {};
    std::array<float, kNumValues> offsets {};
    float outputGainState = 1.0f;

    TelemetryRing<SpectralPrismTelemetryFrame> telemetryRing;
};
} // namespace Vavavovuz
