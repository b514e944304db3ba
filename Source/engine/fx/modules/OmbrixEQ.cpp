/*
 * Turns lane settings and modulation amounts into six running filters. updateParameters and
 * applyModulation only set ramp targets, the wanted topology and the amounts; the sound changes in
 * process, where sampleStep runs a control tick every 16 samples and then filters one sample. The
 * tick writes the live values, from which the detectors, the coefficients and the analyser
 * snapshot are all derived. Two filter banks allow a topology change to fade, with both fed the
 * same input. prepare has to come first, since it sets the rates and lengths and resets all state.
 */
#include "engine/fx/modules/OmbrixEQ.h"

#include "engine/AudibleBand.h"

#include "engine/filters/FilterConstants.h"
#include "engine/fx/OeqBandModulation.h"

#include <algorithm>
#include <cmath>

using namespace OMBRIX;

namespace OMBRIX::DSP
{
namespace
{
// Stride of one band in kOeqParamSpecs, whose first row per band is the type: band 2 has its type
// in row 18.
constexpr int kRowsPerBand = 9;

/** The type a band falls back to: the one it has in the lane defaults. */
int32_t defaultBandType (size_t band) noexcept
{
    return (int32_t) std::lround (kOeqParamSpecs[band * kRowsPerBand].defaultValue);
}

// The finite test comes before the clamp because std::clamp lets NaN through. An infinity also
// yields the previous value, not the nearer limit.
float finiteClamped (float value, float low, float high, float previous) noexcept
{
    return std::isfinite (value) ? std::clamp (value, low, high) : previous;
}

// Dynamics work by moving the gain, so updateDynamics keeps them off for any type that is not
// listed here.
bool usesGain (int32_t type) noexcept
{
    return type == OeqBandType::LowShelf || type == OeqBandType::HighShelf || type == OeqBandType::Peak;
}

// Decibels to a linear amplitude factor: 20 dB gives 10, -6 dB about 0.5. Input that is not finite
// gives unity gain.
double gainFactor (double db) noexcept
{
    return std::isfinite (db) ? std::pow (10.0, db / 20.0) : 1.0;
}

bool differs (float live, float designed) noexcept
{
    return std::abs ((double) live - (double) designed) > 1.0e-8;
}
} // namespace

bool OmbrixEQ::AnalyserBinding::isBound() const noexcept
{
    // The unsigned cast turns a negative slot into a huge number, so one comparison rejects both
    // ends of the range.
    return sink != nullptr && (unsigned int) slot < (unsigned int) kNumFxLanes && owner != 0 && token != 0;
}

// Starts from the defaults because sanitiseInto falls back on the stored settings, which must hold
// usable values from the beginning.
OmbrixEQ::OmbrixEQ()
    : settings (makeDefaultOeqSettings())
{
}

//==============================================================================
void OmbrixEQ::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = std::isfinite (spec.sampleRate) && spec.sampleRate > 0.0 ? spec.sampleRate : 44100.0;
    frequencyCeiling = std::min (OMBRIXFilters::kMaxCutoffFractionOfSampleRate * sampleRate, (double) OMBRIXFilters::kMaxCutoffHz);
    numChannels = spec.numChannels < 2 ? 1 : 2;
    // 10 ms and 5 ms in samples: 441 and 221 at 44.1 kHz. The minimum of 1 keeps the crossfade
    // weight from dividing by zero.
    rampSamples = std::max ((int) std::lround (0.01 * sampleRate), 1);
    crossfadeSamples = std::max ((int) std::lround (0.005 * sampleRate), 1);
    // Per-sample decay factors for time constants of 10 ms and 100 ms, about 0.9977 and 0.99977 at
    // 44.1 kHz.
    attackCoefficient = std::exp (-1.0 / (0.01 * sampleRate));
    releaseCoefficient = std::exp (-1.0 / (0.1 * sampleRate));
    // Last, because the control tick inside reset designs filters with the sample rate and ceiling
    // set above.
    reset();
}

// Puts everything in the steady state of the stored settings: ramps sit on their targets, filter
// and detector states are fresh, and no crossfade runs or waits, so playback starts without a
// glide.
void OmbrixEQ::reset() noexcept
{
    sanitiseInto (settings);

    for (auto& band : modulationAmounts)
        band.fill (0.0f);

    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        const auto& band = settings.bands[b];
        ramps[b][logFrequency].settle (std::log ((double) band.frequencyHz));
        ramps[b][logQ].settle (std::log ((double) band.q));
        ramps[b][gain].settle (band.gainDb);
        ramps[b][threshold].settle (band.dynamicsThresholdDb);
        ramps[b][amount].settle (band.dynamicsAmount);
        live[b] = { band.frequencyHz, band.q, band.gainDb, band.dynamicsThresholdDb, band.dynamicsAmount, 0.0f, band.gainDb, -80.0f };
        detectors[b].reset();
    }

    outputRamp.settle (settings.outputGainDb);
    outputGain = gainFactor (outputRamp.current);

    // A new bank rather than a reused one: applyTopology clears only bands that changed, so old
    // filter states could otherwise survive the reset.
    current = OeqFilterBank {};
    current.applyTopology (OeqTopology::of (settings));
    previous = current;

    hasPending = false;
    crossfading = false;
    crossfadePosition = crossfadeRemaining = 0;

    // The countdown stays 0, so the first processed sample runs another tick.
    controlCountdown = 0;
    // With the ramps settled this tick moves nothing; it fills the live values and designs the
    // coefficients of the current bank.
    controlTick (getAnalyserBinding());
}

// Works on a copy and stores it at the end, so the fallbacks read the old settings throughout and
// reset may pass the stored settings themselves as input.
void OmbrixEQ::sanitiseInto (const OeqSettings& incoming) noexcept
{
    auto accepted = settings;

    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        const auto& in = incoming.bands[b];
        const auto& last = settings.bands[b];
        auto& out = accepted.bands[b];
        // Types and slopes out of range take a fixed default, unlike the continuous values below,
        // which keep their last accepted value.
        out.type = (unsigned int) in.type < (unsigned int) OeqBandType::count ? in.type : defaultBandType (b);
        out.slope = (unsigned int) in.slope < (unsigned int) kNumOeqSlopes ? in.slope : 1;
        out.frequencyHz = finiteClamped (in.frequencyHz, OMBRIX::kLowestAudibleHz, OMBRIX::kHighestAudibleHz, last.frequencyHz);
        out.q = finiteClamped (in.q, 0.1f, 18.0f, last.q);
        out.gainDb = finiteClamped (in.gainDb, -24.0f, 24.0f, last.gainDb);
        out.dynamicsThresholdDb = finiteClamped (in.dynamicsThresholdDb, -60.0f, 0.0f, last.dynamicsThresholdDb);
        out.dynamicsAmount = finiteClamped (in.dynamicsAmount, -1.0f, 1.0f, last.dynamicsAmount);
        out.enabled = in.enabled;
        out.dynamicsEnabled = in.dynamicsEnabled;
    }

    accepted.mode = (unsigned int) incoming.mode < (unsigned int) OeqMode::count ? incoming.mode : OeqMode::Stereo;
    accepted.outputGainDb = finiteClamped (incoming.outputGainDb, -24.0f, 24.0f, settings.outputGainDb);
    settings = accepted;
}

//==============================================================================
void OmbrixEQ::updateParameters (const EngineSettings& engineSettings) noexcept
{
    const auto newLane = engineSettings.currentFxLane;

    // Unlike the other modules, a lane outside 0..7 keeps the filter on its previous settings.
    if ((unsigned int) newLane >= (unsigned int) kNumFxLanes)
    {
        // Only the modulation goes; the ramps still run on to their last targets. Lane -1 makes
        // applyModulation clear the amounts as well.
        for (auto& band : modulationAmounts)
            band.fill (0.0f);

        lane = -1;
        return;
    }

    // applyModulation keeps the last amount when an offset is not finite, so amounts of the old
    // lane must not be left for the new one.
    if (newLane != lane)
        for (auto& band : modulationAmounts)
            band.fill (0.0f);

    lane = newLane;
    sanitiseInto (engineSettings.oeqLanes[(size_t) lane]);
    // Can run on every update: a ramp ignores a target it already has, so a glide in progress is
    // not restarted.
    setRampTargets();

    const auto next = OeqTopology::of (settings);

    // During a crossfade, current is already the bank being faded in. If A fades to B while C
    // waits, a return to B drops C, whereas a return to A replaces C as the waiting topology.
    if (! crossfading)
    {
        if (next != current.topology)
            startCrossfade (next);
    }
    else if (next == current.topology)
    {
        hasPending = false;
    }
    else if (! (hasPending && pendingTopology == next))
    {
        pendingTopology = next;
        hasPending = true;
    }
}

// Frequency and Q are stored as natural logarithms, which controlTick undoes with exp. A glide
// from 100 Hz to 10 kHz therefore passes 1 kHz at its midpoint.
void OmbrixEQ::setRampTargets() noexcept
{
    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        const auto& band = settings.bands[b];
        ramps[b][logFrequency].setTarget (std::log ((double) band.frequencyHz), rampSamples);
        ramps[b][logQ].setTarget (std::log ((double) band.q), rampSamples);
        ramps[b][gain].setTarget (band.gainDb, rampSamples);
        ramps[b][threshold].setTarget (band.dynamicsThresholdDb, rampSamples);
        ramps[b][amount].setTarget (band.dynamicsAmount, rampSamples);
    }

    outputRamp.setTarget (settings.outputGainDb, rampSamples);
}

// The copy must come before applyTopology: it carries the old filters with their states, so the
// outgoing sound continues unbroken. In current, bands that did not change keep their states, and
// changed ones get their coefficients from a control tick.
void OmbrixEQ::startCrossfade (const OeqTopology& next) noexcept
{
    previous = current;
    current.applyTopology (next);
    crossfadeRemaining = crossfadeSamples;
    crossfadePosition = 0;
    crossfading = true;
}

void OmbrixEQ::applyModulation (const ModulationOutput& modulation) noexcept
{
    if ((unsigned int) lane >= (unsigned int) kNumFxLanes)
    {
        for (auto& band : modulationAmounts)
            band.fill (0.0f);

        return;
    }

    for (int b = 0; b < kNumOeqBands; ++b)
    {
        for (int v = 0; v < Vavavovuz::kNumOeqBandTargets; ++v)
        {
            // The index v is read back by number in controlTick: 0 frequency, 1 Q, 2 gain, 3
            // threshold, 4 amount. Both places must keep this order.
            const auto value = modulation.offsets[(size_t) Vavavovuz::oeqOffsetIndex (lane, b, v)];

            if (std::isfinite (value))
                modulationAmounts[(size_t) b][(size_t) v] = std::clamp (value, -1.0f, 1.0f);
        }
    }
}

//==============================================================================
void OmbrixEQ::controlTick (const AnalyserBinding& binding) noexcept
{
    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        auto& bandRamps = ramps[b];

        // A 441-sample glide takes 28 ticks: 27 of 16 samples, then one for the last 9 that lands
        // on the target.
        for (auto& ramp : bandRamps)
            ramp.advance (kControlInterval);

        const auto& amounts = modulationAmounts[b];
        auto& values = live[b];
        // Modulation applies to the value after exp, in Hz, and the clamps follow it, so no amount
        // can push a band past the frequency ceiling.
        const auto frequency = modulateOeqFrequency ((float) std::exp (bandRamps[logFrequency].current), amounts[0]);
        const auto q = modulateOeqQ ((float) std::exp (bandRamps[logQ].current), amounts[1]);
        values.frequencyHz = std::clamp (frequency, 20.0f, (float) frequencyCeiling);
        values.q = std::clamp (q, 0.1f, 18.0f);
        values.gainDb = std::clamp (modulateOeqGain ((float) bandRamps[gain].current, amounts[2]), -24.0f, 24.0f);
        values.dynamicsThresholdDb = std::clamp (modulateOeqDynThreshold ((float) bandRamps[threshold].current, amounts[3]), -60.0f, 0.0f);
        values.dynamicsAmount = std::clamp (modulateOeqDynAmount ((float) bandRamps[amount].current, amounts[4]), -1.0f, 1.0f);
    }

    outputRamp.advance (kControlInterval);
    outputGain = gainFactor (outputRamp.current);

    // The order matters: updateDynamics writes effectiveGainDb, which updateCoefficients designs
    // with. Swapped, the filters would lag one tick behind the detectors.
    updateDynamics();
    updateCoefficients (current);

    // Both banks follow the same live values, so the outgoing filters keep gliding while they
    // fade.
    if (crossfading)
        updateCoefficients (previous);

    if (binding.isBound())
        publishSnapshot (binding);
}

void OmbrixEQ::updateDynamics() noexcept
{
    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        auto& detector = detectors[b];
        auto& values = live[b];
        // An amount of practically zero cannot change the gain, so the detector is left off and
        // sampleStep skips it.
        const auto dynamic = current.topology.enabled[b] && settings.bands[b].dynamicsEnabled
                             && usesGain (current.topology.types[b]) && std::abs (values.dynamicsAmount) > 1.0e-9f;

        if (! dynamic)
        {
            if (detector.active || values.dynamicGainDb != 0.0f)
                detector.reset();

            values.dynamicGainDb = 0.0f;
            values.detectorLevelDb = -80.0f;
            values.effectiveGainDb = std::clamp (values.gainDb, -24.0f, 24.0f);
            continue;
        }

        if (! detector.active)
        {
            // Coming from inactive, the detector must not start with states from audio it heard
            // earlier.
            detector.clearStates();
            detector.active = true;
        }

        // Designed anew each tick, so the detector follows the band's glides and modulation.
        detector.design (sampleRate, values.frequencyHz, values.q);

        const auto e = detector.level (current.topology.mode, numChannels == 2);
        // Guards the logarithm against zero and values that are not finite, and holds the level at
        // -80 dB or more.
        const auto levelDb = std::isfinite (e) && e > 0.0 ? std::max (20.0f * (float) std::log10 (e), -80.0f) : -80.0f;
        // Zero below the threshold. With threshold -20, level -8 and amount -0.5, over is 12 and
        // the dynamic gain -6 dB; a band gain of +3 then runs at -3 dB.
        const auto over = std::max (values.dynamicsThresholdDb, levelDb) - values.dynamicsThresholdDb;
        values.detectorLevelDb = levelDb;
        values.dynamicGainDb = std::clamp (over * values.dynamicsAmount, -24.0f, 24.0f);
        values.effectiveGainDb = std::clamp (values.gainDb + values.dynamicGainDb, -24.0f, 24.0f);
    }
}

void OmbrixEQ::updateCoefficients (OeqFilterBank& bank) noexcept
{
    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        auto& chain = bank.bands[b];
        const auto& values = live[b];

        if (! chain.enabled || chain.stageCount < 1)
            continue;

        // Skips the design work while nothing moved. A chain marked for design holds frequency -1,
        // which differs from any live value, so it gets past this test.
        if (! differs (values.frequencyHz, chain.designedFrequency) && ! differs (values.q, chain.designedQ)
            && ! differs (values.effectiveGainDb, chain.designedGain))
            continue;

        OeqBiquadCoefficients section;

        // A failed design keeps the previous coefficients and is tried again next tick.
        if (! designOeqSection (chain.type, sampleRate, values.frequencyHz, values.q, values.effectiveGainDb, section))
            continue;

        // All stages get the same section, even those past stageCount. The designed values below
        // are recorded only after a success, which is what makes a failed design repeat.
        for (auto& stage : chain.stages)
            stage.coefficients = section;

        chain.designedFrequency = values.frequencyHz;
        chain.designedQ = values.q;
        chain.designedGain = values.effectiveGainDb;
    }
}

void OmbrixEQ::publishSnapshot (const AnalyserBinding& binding) noexcept
{
    auto& s = snapshot;
    s.slot = binding.slot;
    s.owner = binding.owner;
    s.token = binding.token;
    s.sampleRate = sampleRate;
    s.sequence = ++publishSequence;
    s.mode = current.topology.mode;
    s.previousMode = previous.topology.mode;
    s.outputGainDb = (float) outputRamp.current;
    s.crossfading = crossfading;
    // The snapshot is taken before the coming sample is mixed, so position + 1 gives the weight
    // that sample will use: 1/221 at the start of a 221-sample fade.
    s.crossfadeProgress = crossfading ? std::min ((float) (crossfadePosition + 1) / (float) std::max (crossfadeSamples, 1), 1.0f) : 1.0f;

    for (size_t b = 0; b < (size_t) kNumOeqBands; ++b)
    {
        const auto& chain = current.bands[b];
        const auto& values = live[b];
        auto& band = s.bands[b];
        band.enabled = chain.enabled;
        band.type = chain.type;
        band.slope = chain.slope;
        band.frequencyHz = values.frequencyHz;
        band.q = values.q;
        band.gainDb = values.gainDb;
        band.dynamicGainDb = values.dynamicGainDb;
        band.effectiveGainDb = values.effectiveGainDb;
        band.dynamicsThresholdDb = values.dynamicsThresholdDb;
        band.dynamicsAmount = values.dynamicsAmount;
        band.current = chain.describe();
        // Outside a crossfade the previous bank is not redesigned, so this shows the coefficients
        // from its last copy.
        band.previous = previous.bands[b].describe();
    }

    binding.sink->publishSettings (s);
}

//==============================================================================
void OmbrixEQ::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    // Decaying filter tails would otherwise reach denormal numbers, which are slow on many
    // processors.
    const juce::ScopedNoDenormals noDenormals;
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();

    if (block.getNumChannels() == 0 || numSamples == 0)
        return;

    // One copy serves the whole block, so its ticks and audio frames go to the same slot even if
    // the binding changes meanwhile.
    const auto binding = getAnalyserBinding();
    const auto bound = binding.isBound();

    if (block.getNumChannels() >= 2)
    {
        auto* left = block.getChannelPointer (0);
        auto* right = block.getChannelPointer (1);

        for (size_t i = 0; i < numSamples; ++i)
        {
            // Cleaned copies for the analyser; sampleStep gets the raw pair and applies the same
            // rule, including left standing in for a right sample that is not finite.
            const auto l = std::isfinite (left[i]) ? left[i] : 0.0f;
            const auto r = std::isfinite (right[i]) ? right[i] : l;
            float outLeft, outRight;
            sampleStep (true, left[i], right[i], outLeft, outRight, binding);
            left[i] = outLeft;
            right[i] = outRight;

            if (bound)
                binding.sink->pushAudioFrame (binding.slot, binding.owner, binding.token, l, r, outLeft, outRight);
        }

        return;
    }

    auto* samples = block.getChannelPointer (0);

    for (size_t i = 0; i < numSamples; ++i)
    {
        const auto x = std::isfinite (samples[i]) ? samples[i] : 0.0f;
        float out, unused;
        sampleStep (false, x, x, out, unused, binding);
        samples[i] = out;

        if (bound)
            binding.sink->pushAudioFrame (binding.slot, binding.owner, binding.token, x, x, out, out);
    }
}

void OmbrixEQ::sampleStep (bool stereo, float left, float right, float& outLeft, float& outRight,
                           const AnalyserBinding& binding) noexcept
{
    // The countdown carries over between blocks, so ticks stay 16 samples apart whatever the block
    // size.
    if (controlCountdown <= 0)
    {
        controlTick (binding);
        controlCountdown = kControlInterval;
    }

    if (! std::isfinite (left))
        left = 0.0f;

    float mid, side;

    if (stereo && std::isfinite (right))
    {
        // Halved so that mid + side gives back left and mid - side right: 0.8 and 0.2 become mid
        // 0.5 and side 0.3.
        mid = (left + right) / 2.0f;
        side = (left - right) / 2.0f;
    }
    else
    {
        right = left;
        mid = left;
        side = 0.0f;
    }

    // The detectors listen to the input, before any band.
    for (auto& detector : detectors)
    {
        if (! detector.active)
            continue;

        if (! stereo)
        {
            detector.feed (oeqMono, left, attackCoefficient, releaseCoefficient);
        }
        else if (current.topology.mode == OeqMode::MidOnly)
        {
            detector.feed (oeqMid, mid, attackCoefficient, releaseCoefficient);
        }
        else if (current.topology.mode == OeqMode::SideOnly)
        {
            detector.feed (oeqSide, side, attackCoefficient, releaseCoefficient);
        }
        else
        {
            detector.feed (oeqLeft, left, attackCoefficient, releaseCoefficient);
            detector.feed (oeqRight, right, attackCoefficient, releaseCoefficient);
        }
    }

    current.filter (stereo, left, right, mid, side, outLeft, outRight);

    if (crossfading)
    {
        float previousLeft, previousRight;
        previous.filter (stereo, left, right, mid, side, previousLeft, previousRight);
        --crossfadeRemaining;
        ++crossfadePosition;
        // The position is raised first, so the weight runs from 1/221 to exactly 1 and the last
        // sample is purely the new bank.
        const auto w = std::min ((double) crossfadePosition / crossfadeSamples, 1.0);
        outLeft = (float) (previousLeft + (outLeft - previousLeft) * w);
        outRight = (float) (previousRight + (outRight - previousRight) * w);

        if (crossfadeRemaining <= 0)
        {
            crossfading = false;
            crossfadePosition = 0;
            // Brings previous level with current. A waiting topology then starts its own fade,
            // first heard on the next sample.
            previous = current;

            if (hasPending)
            {
                hasPending = false;

                if (pendingTopology != current.topology)
                    startCrossfade (pendingTopology);
            }
        }
    }

    // Applied after the mix, so the output gain acts equally on both banks.
    outLeft = (float) (outLeft * outputGain);
    outRight = (float) (outRight * outputGain);

    if (! std::isfinite (outLeft))
        outLeft = 0.0f;

    if (! std::isfinite (outRight))
        outRight = 0.0f;

    --controlCountdown;
}

//==============================================================================
void OmbrixEQ::bindAnalyser (OmbrixEQTelemetrySink* sink, int32_t slot, uint64_t owner, uint64_t token) noexcept
{
    // A relaxed load is enough because only the message thread writes the counter.
    const auto sequence = bindingSequence.load (std::memory_order_relaxed);
    bindingSequence.store (sequence + 1, std::memory_order_relaxed);
    // Keeps the field stores below from becoming visible ahead of the odd counter; the closing
    // release store makes them visible before the even one.
    std::atomic_thread_fence (std::memory_order_release);
    analyserSlot.store (slot, std::memory_order_relaxed);
    analyserOwner.store (owner, std::memory_order_relaxed);
    analyserToken.store (token, std::memory_order_relaxed);
    analyserSink.store (sink, std::memory_order_relaxed);
    bindingSequence.store (sequence + 2, std::memory_order_release);
}

// Follows the same counter protocol as bindAnalyser. A block already running keeps its own copy of
// the binding, so the sink has to outlive that block.
void OmbrixEQ::clearAnalyserBinding() noexcept
{
    const auto sequence = bindingSequence.load (std::memory_order_relaxed);
    bindingSequence.store (sequence + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    analyserSink.store (nullptr, std::memory_order_relaxed);
    analyserSlot.store (-1, std::memory_order_relaxed);
    analyserOwner.store (0, std::memory_order_relaxed);
    analyserToken.store (0, std::memory_order_relaxed);
    bindingSequence.store (sequence + 2, std::memory_order_release);
}

OmbrixEQ::AnalyserBinding OmbrixEQ::getAnalyserBinding() const noexcept
{
    const auto before = bindingSequence.load (std::memory_order_acquire);

    // An odd sequence: a change is being written.
    if ((before & 1u) != 0)
        return {};

    const AnalyserBinding binding { analyserSink.load (std::memory_order_relaxed), analyserSlot.load (std::memory_order_relaxed),
                                    analyserOwner.load (std::memory_order_relaxed), analyserToken.load (std::memory_order_relaxed) };
    // Keeps the field loads ahead of the second counter load. If the counter was 4 and a writer
    // has since made it 5 or 6, the copy may be mixed and is dropped; returning unbound instead of
    // retrying means the audio thread never waits.
    std::atomic_thread_fence (std::memory_order_acquire);

    if (bindingSequence.load (std::memory_order_relaxed) != before)
        return {};

    return binding;
}
} // namespace OMBRIX::DSP
