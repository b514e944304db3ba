// Wavetable oscillator with unison; see WavetableOscillator.h.
#include "engine/oscillators/WavetableOscillator.h"

#include "engine/oscillators/OscillatorMath.h"
#include "engine/oscillators/WavetableRunPlanner.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr float fluxThreshold = 0.00001f;

// Wraps a sum of two phases in 0..1 (or a phase moved by less than one cycle) back into 0..1.
float wrapOnce (float phase) noexcept
{
    if (phase >= 1.0f)
        phase -= 1.0f;
    else if (phase < 0.0f)
        phase += 1.0f;

    return phase < 1.0f && phase >= 0.0f ? phase : 0.0f;
}
} // namespace

WavetableOscillator::WavetableOscillator() = default;

//==============================================================================
void WavetableOscillator::start (uint32_t seed) noexcept
{
    unison.start (seed, phases.data());

    for (size_t i = 0; i < voices.size(); ++i)
    {
        voices[i] = {};
        voices[i].phase = phases[i];
    }

    for (auto& blocker : warpDcBlockers)
        blocker.reset();
}

void WavetableOscillator::removeWarpDc (float* left, float* right, int numSamples, int warpMode, float warpAmount,
                                        double sampleRate) noexcept
{
    const auto warping = warpMode >= 1 && warpMode <= 7 && warpAmount != 0.0f;

    if (! warping && warpDcBlockers[0].isSettled() && warpDcBlockers[1].isSettled())
        return;

    for (auto& blocker : warpDcBlockers)
        if (blocker.getSampleRate() != sampleRate)
            blocker.setSampleRate (sampleRate);

    warpDcBlockers[0].process (left, numSamples);
    warpDcBlockers[1].process (right, numSamples);
}

float WavetableOscillator::getPhase (int voice) const noexcept
{
    return voices[(size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1)].phase;
}

void WavetableOscillator::resetPhases() noexcept
{
    for (int i = 0; i < getVoiceCount(); ++i)
        voices[(size_t) i].phase = 0.0f;

    forgetPhaseInputs();
}

void WavetableOscillator::scalePhases (float amount) noexcept
{
    const auto keep = 1.0f - finiteOr (amount, 0.0f);

    for (int i = 0; i < getVoiceCount(); ++i)
        voices[(size_t) i].phase = wrapPhase (keep * voices[(size_t) i].phase);

    forgetPhaseInputs();
}

void WavetableOscillator::forgetPhaseInputs() noexcept
{
    for (auto& voice : voices)
    {
        voice.lastPhaseInput = 0.0f;
        voice.hasLastPhaseInput = false;
    }
}

//==============================================================================
void WavetableOscillator::render (float frequency, float morph, float phaseInput, int warpMode, float warpAmount, int quality,
                                  float& outLeft, float& outRight, double sampleRate) noexcept
{
    outLeft = 0.0f;
    outRight = 0.0f;
    wrapped = false;
    unison.refreshIfNeeded();

    const WavetableHandover::ScopedRead read (handover);
    const auto* table = read.table();

    const auto rate = std::isfinite (sampleRate) && sampleRate > 0.0 ? (float) sampleRate : 44100.0f;

    if (table == nullptr)
    {
        removeWarpDc (&outLeft, &outRight, 1, warpMode, warpAmount, rate);
        return;
    }

    const auto* fluxTable = read.fluxTable();
    const auto fluxActive = fluxEnabled && fluxTable != nullptr && fluxAmount > fluxThreshold;
    const auto fluxWeight = std::clamp (fluxAmount, 0.0f, 1.0f);

    unison.advanceDrift (rate);
    unison.computeFrequencies (finiteOr (frequency, 0.0f), frequencies.data());

    const auto phaseShift = wrapPhase (phaseInput);
    const auto* gainsLeft = unison.getGainsLeft();
    const auto* gainsRight = unison.getGainsRight();
    const auto count = getVoiceCount();
    auto left = 0.0f, right = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        auto& voice = voices[(size_t) i];
        const auto f = frequencies[(size_t) i];
        const auto warped = applyPhaseWarp (wrapOnce (phaseShift + voice.phase), warpMode, warpAmount);
        const auto readFrequency = effectiveReadFrequency (voice, f, f / rate, phaseInput, warpMode, warpAmount, rate);
        // Both reads of a DNA Flux blend take the cubic's weighted form, as the block kernels do.
        auto y = readMorphedFrame (*table, warped, morph, readFrequency, rate, quality, fluxActive);

        if (fluxActive)
            y += (readMorphedFrame (*fluxTable, warped, morph, readFrequency, rate, quality, true) - y) * fluxWeight;

        const auto advanced = voice.phase + phaseIncrement (f, rate);
        voice.wrapped = advanced >= 1.0f;
        voice.phase = wrapOnce (advanced);

        if (i == 0)
            wrapped = voice.wrapped;

        left += y * gainsLeft[i];
        right += y * gainsRight[i];
    }

    if (std::isfinite (left) && std::isfinite (right))
    {
        outLeft = left;
        outRight = right;
    }

    removeWarpDc (&outLeft, &outRight, 1, warpMode, warpAmount, rate);
}

void WavetableOscillator::renderBlock (float frequency, float morph, float phaseInput, int warpMode, float warpAmount,
                                       int quality, float* outLeft, float* outRight, int numSamples, double sampleRate) noexcept
{
    if (numSamples <= 0)
        return;

    wrapped = false;
    unison.refreshIfNeeded();

    const WavetableHandover::ScopedRead read (handover);
    const auto* table = read.table();

    if (table == nullptr)
    {
        std::fill (outLeft, outLeft + numSamples, 0.0f);
        std::fill (outRight, outRight + numSamples, 0.0f);
        removeWarpDc (outLeft, outRight, numSamples, warpMode, warpAmount, std::isfinite (sampleRate) && sampleRate > 0.0 ? (float) sampleRate : 44100.0f);
        return;
    }

    const auto* fluxTable = read.fluxTable();
    const auto fluxActive = fluxEnabled && fluxTable != nullptr && fluxAmount > fluxThreshold;
    const auto rate = std::isfinite (sampleRate) && sampleRate > 0.0 ? (float) sampleRate : 44100.0f;
    const auto count = getVoiceCount();
    const auto input = std::isfinite (phaseInput) ? phaseInput : 0.0f;

    alignas (32) float detuned[kWavetableRunLanes] {}, lanePhases[kWavetableRunLanes] {}, firstDelta[kWavetableRunLanes] {};
    unison.computeDetunedFrequencies (finiteOr (frequency, 0.0f), detuned);

    // Lanes past the voice count keep their zeros: the kernels neither sum nor keep them.
    auto phaseInputMoved = false;

    for (int i = 0; i < count; ++i)
    {
        const auto& voice = voices[(size_t) i];
        lanePhases[i] = voice.phase;
        firstDelta[i] = voice.hasLastPhaseInput ? input - voice.lastPhaseInput : 0.0f;
        phaseInputMoved = phaseInputMoved || firstDelta[i] != 0.0f;
    }

    const auto& drift = unison.getDrift();
    WavetableRunArgs args {};
    args.lanes = count;
    args.rate = rate;
    args.rateInDouble = (double) rate;
    args.halfRate = rate * 0.5f;
    args.bandwidth = warpBandwidthFactor (warpMode, warpAmount);
    args.maxReadFrequency = std::max (0.49f * rate, 1.0f);
    args.quality = quality;
    args.phaseShift = wrapPhase (phaseInput);
    args.warp = phaseWarpConstants (warpMode, warpAmount);
    args.detuned = detuned;
    args.startOffsets = drift.getIntervalStartOffsets();
    args.offsetSteps = drift.getOffsetSteps();
    args.phases = lanePhases;
    args.gainsLeft = unison.getGainsLeft();
    args.gainsRight = unison.getGainsRight();
    args.plan = &plan;
    args.fluxPlan = fluxActive ? &fluxPlan : nullptr;
    args.fluxWeight = std::clamp (fluxAmount, 0.0f, 1.0f);

    const auto* activeFluxTable = fluxActive ? fluxTable : nullptr;
    const auto held = preparePlans ({ read.storeCount(), morph, count, fluxActive }, *table, activeFluxTable, morph);
    renderRuns (args, *table, activeFluxTable, morph, held, phaseInputMoved ? firstDelta : nullptr, numSamples, outLeft, outRight);

    for (int i = 0; i < count; ++i)
    {
        auto& voice = voices[(size_t) i];
        voice.phase = lanePhases[i];
        voice.lastPhaseInput = input;
        voice.hasLastPhaseInput = true;
        voice.wrapped = (args.wrappedLanes >> i) & 1u;
    }

    wrapped = voices[0].wrapped;
    removeWarpDc (outLeft, outRight, numSamples, warpMode, warpAmount, rate);
}

bool WavetableOscillator::preparePlans (const PlanKey& key, const OMBRIX::Wavetable::WavetableSet& table, const OMBRIX::Wavetable::WavetableSet* fluxTable, float morph) noexcept
{
    // The plans of the last call hold while the tables, the morph position
    // and the voice count are the same (the kernel checks every lane's
    // headroom against them). Otherwise no lane fits an empty plan: the
    // first run stops at once with the lanes' headroom, and the plans are
    // worked out from it.
    const auto held = key == plannedFor;

    if (! held)
    {
        // Where only the morph moved, every lane's levels still hold for its
        // headroom: the plans move to the frames around the new position.
        if (key.tableStores == plannedFor.tableStores && key.lanes == plannedFor.lanes && key.flux == plannedFor.flux)
        {
            moveWavetableRunMorph (plan, table, morph);

            if (fluxTable != nullptr)
                moveWavetableRunMorph (fluxPlan, *fluxTable, morph);
        }
        else
        {
            clearWavetableRunPlan (plan);
            clearWavetableRunPlan (fluxPlan);
        }

        plannedFor = key;
    }

    // The levels' blends pay for their making where the morph holds from
    // call to call; under a moving morph the runs blend the frames as they
    // read them.
    if (held)
    {
        blendWavetableRunPlan (plan, table);

        if (fluxTable != nullptr)
            blendWavetableRunPlan (fluxPlan, *fluxTable);
    }

    return held;
}

void WavetableOscillator::renderRuns (WavetableRunArgs& args, const OMBRIX::Wavetable::WavetableSet& table, const OMBRIX::Wavetable::WavetableSet* fluxTable, float morph, bool held,
                                      const float* firstDelta, int numSamples, float* outLeft, float* outRight) noexcept
{
    const auto rate = args.rate;
    const auto count = args.lanes;
    const auto& drift = unison.getDrift();
    auto done = 0;
    auto advanced = false; // whether sample `done` has had its drift step
    auto plannedHere = false;

    while (done < numSamples)
    {
        if (! advanced)
        {
            unison.advanceDrift (rate);
            advanced = true;
        }

        // The samples up to the next drift control point step the drift's
        // ramp only, so the kernel counts them itself.
        const auto stepping = drift.isStepping (rate);
        const auto beforeControl = drift.samplesBeforeControl (rate);
        const auto run = std::min (numSamples - done, beforeControl >= numSamples ? numSamples : 1 + beforeControl);
        args.numSamples = run;
        args.firstStep = drift.getStepCount();
        args.stepsAdvance = stepping;
        // A change of 0 is no change: the kernels then treat the first sample as every other.
        args.firstDelta = done == 0 ? firstDelta : nullptr;
        args.outLeft = outLeft + done;
        args.outRight = outRight + done;

        const auto rendered = renderWavetableRun (args);

        if (rendered > 0)
            plannedHere = false;

        if (rendered < run)
        {
            // A lane's headroom left its plan: plan again for that sample.
            unison.advanceDriftInsideInterval (rendered, rate);
            done += rendered;

            if (plannedHere)
            {
                jassertfalse; // a fresh plan always holds the headroom it was made for
                std::fill (outLeft + done, outLeft + numSamples, 0.0f);
                std::fill (outRight + done, outRight + numSamples, 0.0f);
                break;
            }

            planWavetableRun (plan, table, morph, args.headroom, count, held);

            if (fluxTable != nullptr)
                planWavetableRun (fluxPlan, *fluxTable, morph, args.headroom, count, held);

            plannedHere = true;
            continue;
        }

        unison.advanceDriftInsideInterval (rendered - 1, rate);
        done += rendered;
        advanced = false;
    }
}
} // namespace OMBRIX::Oscillators
