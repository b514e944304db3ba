/*
 * Gathers the state of the synthesiser into one frame of normalised values and hands it from the
 * message thread to the renderer. captureFrame resets the caller's frame, fills it group by group,
 * marks each group in validMask and publishes a copy as its last step. publish swaps that copy
 * into a shared pointer, and readLatest copies out whichever frame is newest, so a frame is
 * visible to the renderer only when complete. The display reader is held separately from this
 * path: setReading creates or drops it without touching the last published frame.
 */
#include "ui/performance/genome/PerformanceTelemetry.h"

#include "engine/EngineSettings.h"
#include "engine/fx/modules/Fracture.h"
#include "engine/fx/modules/Parallax.h"
#include "processor/performance/PerformanceState.h"
#include "processor/telemetry/DisplayPublisher.h"

#include <cmath>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

namespace OMBRIX::UI::Genome
{
namespace
{
constexpr float kLowestCutoffHz = 20.0f;
constexpr float kHighestCutoffHz = 20000.0f;
constexpr float kMeterFloorDb = -72.0f;
constexpr int kMaxUnisonVoices = 16;

float clamped (float value) noexcept
{
    return juce::jlimit (0.0f, 1.0f, value);
}

// The finite test has to come first: NaN fails both comparisons of a limit and would come out
// unchanged.
float sanitised (float value) noexcept
{
    return std::isfinite (value) ? clamped (value) : 0.0f;
}

// Uses floor rather than truncation so negative phases wrap upwards as well: 1.25 gives 0.25 and
// -0.25 gives 0.75.
float fractionalPart (float value) noexcept
{
    return value - std::floor (value);
}
} // namespace

void normaliseOscillatorTelemetry (PerformanceOscillatorTelemetry& out, const OscillatorVisualTelemetry::Values& record)
{
    out.envelope = clamped (record.level);
    out.cutoffHz = juce::jlimit (kLowestCutoffHz, kHighestCutoffHz, record.cutoffHz);
    // The logarithm gets its own copy of the cutoff, in which a non-finite value counts as fully
    // open, 20 kHz.
    const auto cutoff = std::isfinite (record.cutoffHz) ? juce::jlimit (kLowestCutoffHz, kHighestCutoffHz, record.cutoffHz) : kHighestCutoffHz;
    // Equal ratios of frequency take equal distances: 20 Hz gives 0, 200 Hz gives 1/3, about 632
    // Hz gives 0.5 and 20 kHz gives 1.
    out.cutoffNorm = clamped ((std::log (cutoff) - std::log (kLowestCutoffHz)) / (std::log (kHighestCutoffHz) - std::log (kLowestCutoffHz)));
    out.voiceValueA = clamped (record.resonance);
    out.voiceValueB = clamped (record.fmDepth);
    out.voiceValueC = clamped (record.warpAmount);
    out.reserved0 = 0.0f;
    out.unisonSpread = clamped (record.unisonSpread);
    // One voice gives 0, four give 3/15 = 0.2 and sixteen give 1; a count of 0 would be negative
    // and is limited to 0.
    out.unisonVoicesNorm = clamped (((float) record.unisonVoices - 1.0f) / (float) (kMaxUnisonVoices - 1));
    out.reserved1 = out.reserved2 = 0.0f;
    for (size_t k = 0; k < out.lfoPhase.size(); ++k)
        out.lfoPhase[k] = fractionalPart (record.lfoPhases[k]);
    out.voiceValueBMotion = clamped (record.fmDepthChange);
    out.voiceValueCMotion = clamped (record.warpAmountChange);
    out.mutateMotion = clamped (record.mutateChange);
    // The change is signed, so its magnitude is taken; a closing filter shows as much motion as an
    // opening one.
    out.cutoffMotion = clamped (std::abs (record.cutoffChange));
    out.onset = clamped (record.onset);
}

float normaliseMeterDecibels (float decibels) noexcept
{
    // -72 dB and below give 0, -36 dB gives 36/72 = 0.5, and 0 dB and above give 1. Silence
    // reported as minus infinity takes the non-finite branch and also gives 0.
    return std::isfinite (decibels) ? clamped ((decibels - kMeterFloorDb) / -kMeterFloorDb) : 0.0f;
}

// The reader is built from the member, since the parameter has been moved from by then. This
// relies on sources being declared before reader, as members are initialised in declaration order.
PerformanceTelemetrySource::PerformanceTelemetrySource (PerformanceTelemetrySources telemetrySources)
    : sources (std::move (telemetrySources)), reader (std::make_unique<DisplayReader> (sources.display))
{
}

// Defined here because the header only forward-declares DisplayReader, and the unique_ptr needs
// the complete type to delete it.
PerformanceTelemetrySource::~PerformanceTelemetrySource() = default;

void PerformanceTelemetrySource::setReading (bool reading)
{
    // Repeated calls with the same argument change nothing: a second true keeps the existing
    // reader, and a second false resets an empty pointer.
    if (! reading)
        reader.reset();
    else if (reader == nullptr)
        reader = std::make_unique<DisplayReader> (sources.display);
}

PerformanceVisualTelemetryFrame& PerformanceTelemetrySource::captureFrame (PerformanceVisualTelemetryFrame& frame)
{
    constexpr auto relaxed = std::memory_order_relaxed;
    // The caller may pass the same frame each tick, so it is reset first; otherwise the values and
    // valid bits of a module that has since gone would linger.
    frame = {};
    // Numbering starts at 1, which leaves 0 to a frame that was never captured.
    frame.sequence = nextSequence++;
    frame.captureTimeMs = juce::Time::getMillisecondCounterHiRes();

    for (int o = 0; o < 2; ++o)
    {
        // A write that overlaps the read leaves the record's defaults for this frame; the next tick reads it.
        OscillatorVisualTelemetry::Values record;
        sources.display.getTelemetry().getOscillatorVisualTelemetry (o).read (record);
        normaliseOscillatorTelemetry (frame.oscillator[(size_t) o], record);
    }
    frame.validMask |= PerformanceVisualTelemetryFrame::oscillator1Valid | PerformanceVisualTelemetryFrame::oscillator2Valid;

    // The ids run from "MACRO1" for n = 0 to "MACRO8". A macro without a parameter keeps the 0 set
    // by the reset.
    for (size_t n = 0; n < frame.macros.size(); ++n)
        if (const auto* value = sources.parameters.getRawParameterValue ("MACRO" + juce::String ((int) n + 1)))
            frame.macros[n] = sanitised (value->load (relaxed));
    frame.validMask |= PerformanceVisualTelemetryFrame::macrosValid;

    frame.pitchWheel = sanitised (sources.performance.pitchWheelPosition.load (relaxed));
    frame.modWheel = sanitised (sources.performance.modWheelPosition.load (relaxed));
    frame.tempoBpm = sources.performance.displayTempo.load (relaxed);
    frame.transportSeconds = sources.performance.displaySeconds.load (relaxed);
    frame.validMask |= PerformanceVisualTelemetryFrame::transportValid;

    const auto& meter = sources.settings;
    // Each channel is converted before the louder is taken, so a non-finite level on one side
    // counts as 0 and does not hide the other side.
    frame.outputRms = juce::jmax (normaliseMeterDecibels (meter.rmsLevelLeftDb.load (relaxed)), normaliseMeterDecibels (meter.rmsLevelRightDb.load (relaxed)));
    frame.outputPeak = juce::jmax (normaliseMeterDecibels (meter.peakLevelLeftDb.load (relaxed)), normaliseMeterDecibels (meter.peakLevelRightDb.load (relaxed)));
    frame.validMask |= PerformanceVisualTelemetryFrame::outputLevelsValid;

    // An empty std::function throws when called, hence the test before the call. Without a module
    // frame, the default values stay and the valid bit is left clear.
    if (ParallaxTelemetryFrame parallax; sources.readParallax != nullptr && sources.readParallax (parallax))
    {
        const float values[] = { parallax.width, parallax.depth, parallax.bloom, parallax.centerLock,
                                 parallax.correlation, parallax.midRatio, parallax.sideRatio, parallax.anchor,
                                 parallax.precedence, parallax.skew, parallax.air, parallax.mix };
        // Index 4 (correlation) and index 9 (skew) have a sign and keep the range -1..1; the other
        // ten are limited to 0..1. The indices depend on the order of the list above.
        for (size_t i = 0; i < frame.parallax.size(); ++i)
            frame.parallax[i] = (i == 4 || i == 9) ? juce::jlimit (-1.0f, 1.0f, values[i]) : sanitised (values[i]);
        frame.parallaxValid = true;
        frame.validMask |= PerformanceVisualTelemetryFrame::parallaxBit;
    }

    if (FractureTelemetryFrame fracture; sources.readFracture != nullptr && sources.readFracture (fracture))
    {
        frame.fractureValid = true;
        frame.fractureStepProgress = sanitised (fracture.stepProgress);
        frame.fractureRepeating = fracture.sliceActive;
        frame.fractureReverse = fracture.reversed;
        frame.fractureSync = fracture.sync;
        frame.fractureHostLocked = fracture.synced;
        frame.fractureHostPlaying = fracture.playing;
        // A negative index is raised to 0 before the cast, as -1 would otherwise wrap to
        // 4294967295. The repeat count below is treated the same way.
        frame.fractureDivisionIndex = (std::uint32_t) juce::jmax (0, fracture.rateIndex);
        frame.fractureSliceMs = fracture.slice;
        frame.fractureCaptureConfidence = sanitised (fracture.quality);
        frame.fractureRepeatCount = (std::uint32_t) juce::jmax (0, fracture.repeats);
        frame.fractureSpread = sanitised (fracture.spread);
        frame.fractureMix = sanitised (fracture.mix);
        frame.fractureCaptureCounter = (std::uint32_t) fracture.captureCount;
        // The loop follows the length of the module's history while the frame's step arrays hold
        // 16, so the history must not be longer than that.
        for (size_t i = 0; i < fracture.history.size(); ++i)
        {
            frame.fractureStepA[i] = sanitised (fracture.history[i].gate);
            frame.fractureStepB[i] = sanitised (fracture.history[i].level);
            frame.fractureStepFlagA[i] = fracture.history[i].active;
            frame.fractureStepFlagB[i] = fracture.history[i].reversed;
        }
        frame.validMask |= PerformanceVisualTelemetryFrame::fractureBit;
    }

    publish (frame);
    return frame;
}

void PerformanceTelemetrySource::publish (const PerformanceVisualTelemetryFrame& frame)
{
    // The copy is allocated and filled before the exchange, so readers see either the whole old
    // frame or the whole new one. A reader still holding the old frame keeps it alive through its
    // reference count.
    auto next = std::make_shared<const PerformanceVisualTelemetryFrame> (frame);
    // The previous frame goes with `next` at the end of this scope, outside the exchange.
    next = std::atomic_exchange (&latest, std::move (next));
}

bool PerformanceTelemetrySource::readLatest (PerformanceVisualTelemetryFrame& frame) const
{
    // The local pointer owns a share of the frame, so a publish during the copy below cannot free
    // it.
    const auto current = std::atomic_load (&latest);
    if (current == nullptr)
        return false;
    frame = *current;
    return true;
}
} // namespace OMBRIX::UI::Genome
