/*
    The performance page's snapshot of what the synthesiser is doing: the
    oscillators' live records, the macros, wheels, transport and output
    levels and the active Parallax and Fracture modules, each normalised
    for drawing. The page captures one frame per tick of its timer on the
    message thread and publishes it as an immutable shared frame; the
    renderer reads the newest frame on its own thread. The shared pointer's
    atomic exchange is the only synchronisation between them; the
    oscillator records are read under their sequence counters so a frame
    never mixes two blocks of one record. The Parallax and Fracture rings
    are read without consuming them, so their panels miss no frame.
*/
#pragma once

#include "processor/telemetry/AudioTelemetry.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>

namespace OMBRIX::Processor
{
class DisplayPublisher;
class DisplayReader;
class PerformanceState;
} // namespace OMBRIX::Processor
namespace OMBRIX
{
struct EngineSettings;
}
namespace Vavavovuz
{
struct FractureTelemetryFrame;
struct ParallaxTelemetryFrame;
} // namespace Vavavovuz

namespace OMBRIX::UI::Genome
{
/** One oscillator's live record, normalised for drawing. */
struct PerformanceOscillatorTelemetry
{
    float envelope = 0.0f;
    float cutoffHz = 20000.0f; ///< 20..20000
    float cutoffNorm = 1.0f;   ///< logarithmic position of the cutoff between 20 Hz and 20 kHz
    float voiceValueA = 0.0f;  ///< the voice's filter resonance
    float voiceValueB = 0.0f;  ///< the voice's FM depth
    float voiceValueC = 0.0f;  ///< the voice's warp amount
    float reserved0 = 0.0f;
    float unisonSpread = 0.0f;
    float unisonVoicesNorm = 0.0f; ///< (voices - 1) / 15
    float reserved1 = 0.0f;
    float reserved2 = 0.0f;
    std::array<float, 4> lfoPhase {}; ///< LFO 1..4, 0..1
    float voiceValueBMotion = 0.0f;
    float voiceValueCMotion = 0.0f;
    float mutateMotion = 0.0f;
    float cutoffMotion = 0.0f;
    float onset = 0.0f;
};

/** The immutable snapshot the page and the renderer read; a plain record copied by value. */
struct PerformanceVisualTelemetryFrame
{
    /** validMask bits. */
    enum : std::uint32_t
    {
        oscillator1Valid = 1,
        oscillator2Valid = 2,
        macrosValid = 4,
        transportValid = 8,
        parallaxBit = 16,
        fractureBit = 32,
        outputLevelsValid = 64
    };

    std::uint64_t sequence = 0;
    double captureTimeMs = 0.0;
    std::uint32_t validMask = 0;
    std::array<PerformanceOscillatorTelemetry, 2> oscillator {};
    std::array<float, 8> macros {};
    float pitchWheel = 0.5f;
    float modWheel = 0.0f;
    float outputRms = 0.0f;  ///< the louder channel, (dB + 72) / 72
    float outputPeak = 0.0f; ///< the louder channel, (dB + 72) / 72
    double tempoBpm = 120.0;
    double transportSeconds = 0.0;
    bool parallaxValid = false;
    std::array<float, 12> parallax {}; ///< width, depth, bloom, centre lock, correlation, mid, side, anchor, precedence, skew, air, mix
    bool fractureValid = false;
    float fractureStepProgress = 0.0f;
    bool fractureRepeating = false;
    bool fractureReverse = false;
    bool fractureSync = false;
    bool fractureHostLocked = false;
    bool fractureHostPlaying = false;
    bool fractureTailHold = false; ///< the module reports no tail hold; always false
    std::uint32_t fractureDivisionIndex = 0;
    float fractureSlice = 0.0f; ///< the module reports its slice only in ms; always 0
    float fractureSliceMs = 0.0f;
    float fractureCaptureConfidence = 0.0f;
    std::uint32_t fractureRepeatCount = 1;
    float fractureSpread = 0.0f;
    float fractureMix = 0.0f;
    std::uint32_t fractureCaptureCounter = 0;
    std::array<float, 16> fractureStepB {};
    std::array<float, 16> fractureStepA {};
    std::array<bool, 16> fractureStepFlagA {};
    std::array<bool, 16> fractureStepFlagB {};
};

/** The per-oscillator conversion of a live record. */
void normaliseOscillatorTelemetry (PerformanceOscillatorTelemetry& out, const OMBRIX::Processor::OscillatorVisualTelemetry::Values& record);

/** (dB + 72) / 72 limited to 0..1; a non-finite level gives 0. */
float normaliseMeterDecibels (float decibels) noexcept;

/** What the telemetry reads; the editor's factory fills it from the processor's parts. */
struct PerformanceTelemetrySources
{
    OMBRIX::Processor::DisplayPublisher& display;
    const OMBRIX::Processor::PerformanceState& performance;
    const OMBRIX::EngineSettings& settings;
    juce::AudioProcessorValueTreeState& parameters;
    /** The newest frame of the active Parallax, without consuming it; false when there is none. */
    std::function<bool (Vavavovuz::ParallaxTelemetryFrame&)> readParallax;
    /** The newest frame of the active Fracture, without consuming it; false when there is none. */
    std::function<bool (Vavavovuz::FractureTelemetryFrame&)> readFracture;
};

class PerformanceTelemetrySource
{
public:
    /** Announces a display reader, so the audio thread publishes what it captures, until
        setReading (false). */
    explicit PerformanceTelemetrySource (PerformanceTelemetrySources sources);
    ~PerformanceTelemetrySource();

    /** Announces (true) or withdraws (false) its display reader; an owner that captures nothing for a
        while withdraws it, so the audio thread does not publish for nobody. Message thread. */
    void setReading (bool reading);

    /** Fills the frame from the processor, publishes a copy and returns the frame. Message thread. */
    PerformanceVisualTelemetryFrame& captureFrame (PerformanceVisualTelemetryFrame& frame);

    /** Publishes an immutable copy of the frame. Message thread. */
    void publish (const PerformanceVisualTelemetryFrame& frame);

    /** Copies the newest published frame; false (frame untouched) before the first. Any thread; allocates nothing. */
    bool readLatest (PerformanceVisualTelemetryFrame& frame) const;

private:
    PerformanceTelemetrySources sources;
    std::unique_ptr<OMBRIX::Processor::DisplayReader> reader;
    std::uint64_t nextSequence = 1;
    std::shared_ptr<const PerformanceVisualTelemetryFrame> latest;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PerformanceTelemetrySource)
};
} // namespace OMBRIX::UI::Genome
