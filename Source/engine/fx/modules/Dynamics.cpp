/*
 * Compresses, limits or otherwise levels a block in place and reports what it did to a telemetry
 * ring. Settings and modulation land in two separate records, which computeEffectiveParams merges
 * into one clamped set and passes to the smoothers as targets. process then picks the multiband,
 * oversampled or plain full-band path from that set; both full-band paths share the same compress
 * and finish steps and differ in the rate at which the clip runs. The meters are cleared at the
 * start of a block, gathered per sample and published once at its end. prepare has to run before
 * audio, since it sets the rates and allocates the buffers.
 */
#include "engine/fx/modules/Dynamics.h"

#include "platform/NumericHelpers.h"

#include <cmath>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using namespace OMBRIX::Dynamics;
using Target = Vavavovuz::FxLaneTarget;
using OMBRIX::Math::finiteOr;

float decibelsToGain (float decibels) noexcept
{
    return std::pow (10.0f, decibels / 20.0f);
}

// Sets a 15 ms ramp, 720 steps at 48 kHz, and jumps to the start value so that no old ramp
// continues.
void setUp (juce::SmoothedValue<float>& smoother, double sampleRate, float start) noexcept
{
    smoother.reset (sampleRate, 0.015);
    smoother.setCurrentAndTargetValue (start);
}

/** The float values read from the lane as they are (the modulated ones and the rest). */
const std::pair<float DynamicsParams::*, FXModule::LaneSetting> kFloatLanes[] {
    { &DynamicsParams::drive, &EngineSettings::laneDynDrive },
    { &DynamicsParams::threshold, &EngineSettings::laneDynThreshold },
    { &DynamicsParams::ratio, &EngineSettings::laneDynRatio },
    { &DynamicsParams::amount, &EngineSettings::laneDynAmount },
    { &DynamicsParams::attack, &EngineSettings::laneDynAttack },
    { &DynamicsParams::release, &EngineSettings::laneDynRelease },
    { &DynamicsParams::knee, &EngineSettings::laneDynKnee },
    { &DynamicsParams::makeup, &EngineSettings::laneDynMakeup },
    { &DynamicsParams::output, &EngineSettings::laneDynOutput },
    { &DynamicsParams::ceiling, &EngineSettings::laneDynCeiling },
    { &DynamicsParams::mix, &EngineSettings::laneDynMix },
    { &DynamicsParams::scHpf, &EngineSettings::laneDynScHpf },
    { &DynamicsParams::lowCrossover, &EngineSettings::laneDynLowXover },
    { &DynamicsParams::highCrossover, &EngineSettings::laneDynHighXover },
    { &DynamicsParams::lowTrim, &EngineSettings::laneDynLowTrim },
    { &DynamicsParams::midTrim, &EngineSettings::laneDynMidTrim },
    { &DynamicsParams::highTrim, &EngineSettings::laneDynHighTrim },
    { &DynamicsParams::upDownBalance, &EngineSettings::laneDynUpdownBalance },
};

/** The modulated values: their lane destination and the range modulation moves them over. */
struct Modulated
{
    float DynamicsParams::*field;
    Target target;
    juce::NormalisableRange<float> DynamicsRanges::*range;
};

// Each row ties a field to its modulation target and range. The field pointer addresses the same
// member in base, modulation and effective, so a new modulated value needs a row here as well as
// its lane row above.
const Modulated kModulated[] {
    { &DynamicsParams::drive, Target::dynDrive, &DynamicsRanges::drive },
    { &DynamicsParams::threshold, Target::dynThreshold, &DynamicsRanges::threshold },
    { &DynamicsParams::ratio, Target::dynRatio, &DynamicsRanges::ratio },
    { &DynamicsParams::amount, Target::dynAmount, &DynamicsRanges::amount },
    { &DynamicsParams::attack, Target::dynAttack, &DynamicsRanges::attack },
    { &DynamicsParams::release, Target::dynRelease, &DynamicsRanges::release },
    { &DynamicsParams::knee, Target::dynKnee, &DynamicsRanges::knee },
    { &DynamicsParams::makeup, Target::dynMakeup, &DynamicsRanges::makeup },
    { &DynamicsParams::output, Target::dynOutput, &DynamicsRanges::output },
    { &DynamicsParams::ceiling, Target::dynCeiling, &DynamicsRanges::ceiling },
    { &DynamicsParams::mix, Target::dynMix, &DynamicsRanges::mix },
    { &DynamicsParams::upDownBalance, Target::dynUpDown, &DynamicsRanges::upDownBalance },
    { &DynamicsParams::scHpf, Target::dynScHpf, &DynamicsRanges::scHpf },
};
} // namespace

Dynamics::Dynamics()
{
    // The modulation record holds amounts, not values: all of them start at 0.
    for (const auto& value : kModulated)
        modulation.*value.field = 0.0f;
    effective = base;
    // Gives effective valid values from the start; prepare reads the crossovers, the times and the
    // quality from it, possibly before any settings have arrived.
    computeEffectiveParams();
}

Dynamics::~Dynamics() = default;

//==============================================================================
void Dynamics::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The floor of 1 keeps the rate positive for the time constants and filters derived from it.
    sampleRate = std::max (spec.sampleRate, 1.0);

    // The values start from the defaults and glide to the settings from the next update on.
    setUp (driveGain, sampleRate, 1.0f);
    setUp (outputGain, sampleRate, 1.0f);
    setUp (mix, sampleRate, 1.0f);
    setUp (threshold, sampleRate, -18.0f);
    setUp (ratio, sampleRate, 4.0f);
    setUp (knee, sampleRate, 6.0f);
    setUp (amount, sampleRate, 0.5f);
    setUp (ceilingGain, sampleRate, decibelsToGain (-1.0f));
    setUp (makeupGain, sampleRate, 1.0f);
    setUp (lowCrossover, sampleRate, effective.lowCrossover);
    setUp (highCrossover, sampleRate, effective.highCrossover);

    detector.reset();

    for (auto& section : sections)
        section.reset();

    for (auto& band : bands)
    {
        band.detector.reset();

        band.gainDb = band.blockPeak = 0.0f;
    }

    // Both times are clamped to positive values, so -1 matches neither and forces the two
    // coefficients to be computed again for the new sample rate.
    attackMs = releaseMs = -1.0f;
    updateTimeConstants();
    meters = {};
    blockCounter = 0;
    designedBandMode = -1;
    crossoverDesigns = 0;
    updateCrossoverCoefficients();

    spectrum.prepare (sampleRate);

    numChannels = std::max ((int) spec.numChannels, 1);
    maximumBlockSize = std::max ((int) spec.maximumBlockSize, 1);

    // Allocated here with the work buffers, for the largest block announced. process compares each
    // block with these sizes before it takes the oversampled path.
    oversampler = std::make_unique<juce::dsp::Oversampling<float>> ((size_t) numChannels);
    oversampler->addOversamplingStage (juce::dsp::Oversampling<float>::filterHalfBandPolyphaseIIR, 0.05f, -90.0f, 0.06f, -75.0f);
    oversampler->initProcessing ((size_t) maximumBlockSize);
    oversampler->reset();
    oversamplerQuality = effective.quality;

    work.setSize (numChannels, maximumBlockSize);
    work.clear();
    // Six channels, one for each entry of the Side enum in processFullBandOversampled; another
    // entry there needs another channel here.
    side.setSize (6, maximumBlockSize);
    side.clear();
    prepared = true;
}

//==============================================================================

void Dynamics::updateParameters (const EngineSettings& settings) noexcept
{
    // Store the lane before modulation is applied: applyModulation picks its amounts by this
    // index.
    lane = laneOf (settings);
    const auto l = (size_t) lane;

    base.mode = settings.laneDynMode[l];
    base.detector = settings.laneDynDetector[l];
    base.clip = settings.laneDynClip[l];
    base.autoMakeup = settings.laneDynAutoMakeup[l];
    base.bandMode = settings.laneDynBandMode[l];
    base.quality = settings.laneDynQuality[l];

    // A value that is not finite keeps the last good one.
    for (const auto& [field, laneValues] : kFloatLanes)
        base.*field = finiteOr ((settings.*laneValues)[l], base.*field);

    computeEffectiveParams();
}

void Dynamics::applyModulation (const ModulationOutput& output) noexcept
{
    // No Dynamics value has a lane-less global destination: each offset is the lane amount alone.
    const auto l = clampLane (lane);

    // An amount that is not finite leaves the previous one in place, so a bad modulation value
    // neither spreads nor makes the setting jump back.
    for (const auto& value : kModulated)
        modulation.*value.field = finiteOr (laneAmount (output, value.target, l), modulation.*value.field);

    // The merge runs after either input changes, so effective reflects the newest settings and the
    // newest offsets whichever call came last.
    computeEffectiveParams();
}

void Dynamics::computeEffectiveParams() noexcept
{
    auto& e = effective;
    // base keeps the raw choices and only effective is clamped, so the processing code can switch
    // on these values without checking them again.
    e.mode = juce::jlimit ((int) clean, (int) limit, base.mode);
    e.detector = juce::jlimit ((int) peak, (int) hybrid, base.detector);
    e.clip = juce::jlimit ((int) clipOff, (int) clipHard, base.clip);
    e.autoMakeup = base.autoMakeup;

    for (const auto& value : kModulated)
        e.*value.field = resolve (base.*value.field, modulation.*value.field, ranges.*value.range);

    // Up/Down MB always splits (3-Band unless asked for 2); Limit always works on the full band.
    e.bandMode = juce::jlimit ((int) fullBand, (int) threeBand, base.bandMode);

    if (e.mode == upDownMultiband && e.bandMode == fullBand)
        e.bandMode = threeBand;

    if (e.mode == limit)
        e.bandMode = fullBand;

    e.lowCrossover = std::clamp (base.lowCrossover, 60.0f, 400.0f);
    e.highCrossover = std::clamp (base.highCrossover, 800.0f, 8000.0f);
    e.lowTrim = std::clamp (base.lowTrim, -12.0f, 12.0f);
    e.midTrim = std::clamp (base.midTrim, -12.0f, 12.0f);
    e.highTrim = std::clamp (base.highTrim, -12.0f, 12.0f);

    // An unknown quality falls back to high instead of the nearest end of the range.
    e.quality = (base.quality >= eco && base.quality <= oversampled) ? base.quality : high;

    // Oversampling exists only on the full-band path, so a split signal uses high instead. This
    // has to follow the band mode decisions above, which may turn the split on or off.
    if (e.bandMode != fullBand && e.quality == oversampled)
        e.quality = high;

    // Estimates the level lost to compression from ratio, threshold and amount. Ratio 4, threshold
    // -18 dB and amount 0.5 give 0.75 * 5.4 * 0.5 = 2.0 dB. A ratio of 1 or less gives 0, and the
    // clamp stops low thresholds at 12 dB.
    autoMakeupDb = e.autoMakeup ? std::clamp ((1.0f - 1.0f / std::max (e.ratio, 1.0f)) * (-e.threshold * 0.3f) * e.amount, 0.0f, 12.0f)
                                : 0.0f;

    lowCrossover.setTargetValue (e.lowCrossover);
    highCrossover.setTargetValue (e.highCrossover);
    // The conversion to gain happens once per update, and the smoothers then ramp the linear gain,
    // which spares a pow per sample for these values.
    driveGain.setTargetValue (decibelsToGain (e.drive));
    outputGain.setTargetValue (decibelsToGain (e.output));
    mix.setTargetValue (e.mix);
    threshold.setTargetValue (e.threshold);
    ratio.setTargetValue (e.ratio);
    knee.setTargetValue (e.knee);
    amount.setTargetValue (e.amount);
    ceilingGain.setTargetValue (decibelsToGain (e.ceiling));
    // Automatic and manual makeup add up in dB before the conversion, so they act as one gain.
    makeupGain.setTargetValue (decibelsToGain (autoMakeupDb + e.makeup));
    updateTimeConstants();
}

void Dynamics::updateTimeConstants() noexcept
{
    // One-pole coefficient that leaves 1/e of a difference after the given time: 10 ms at 48 kHz
    // is 480 samples and gives 0.9979. A time of one sample or less returns 0, which means the
    // value follows at once.
    const auto coefficientFor = [this] (float milliseconds)
    {
        const auto n = milliseconds * 0.001 * sampleRate;
        return n > 1.0 ? (float) std::exp (-1.0 / n) : 0.0f;
    };

    const auto a = std::clamp (effective.attack, 0.1f, 250.0f);
    const auto r = std::clamp (effective.release, 5.0f, 4000.0f);

    // This runs on every settings and modulation update, so the exponential is recomputed only
    // when the time has really moved.
    if (std::abs (a - attackMs) > 1.0e-4f)
    {
        attackCoefficient = coefficientFor (a);
        attackMs = a;
    }

    if (std::abs (r - releaseMs) > 1.0e-4f)
    {
        releaseCoefficient = coefficientFor (r);
        releaseMs = r;
    }
}

// Advances every ramp by one sample, so call it exactly once per sample; a second call would make
// the ramps run twice as fast. The order of the values must match the members of Smoothed.
Dynamics::Smoothed Dynamics::nextSmoothed() noexcept
{
    return { driveGain.getNextValue(), outputGain.getNextValue(), mix.getNextValue(), threshold.getNextValue(),
             ratio.getNextValue(), knee.getNextValue(), amount.getNextValue(), ceilingGain.getNextValue(),
             makeupGain.getNextValue() };
}

//==============================================================================
void Dynamics::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();

    if (block.getNumChannels() == 0 || block.getNumSamples() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;
    spectrum.setInterval (effective.quality == eco ? 2048 : 256);
    spectrum.beginBlock ((int) block.getNumSamples());

    // The oversampling filters still hold audio from the last time that path ran. Clearing them on
    // a change of quality keeps that old tail out of the new output.
    if (effective.quality != oversamplerQuality)
    {
        if (oversampler != nullptr)
            oversampler->reset();

        oversamplerQuality = effective.quality;
    }

    meters = {};

    // The oversampled path is taken only when there is a clip to run and the block fits the
    // buffers from prepare. An oversized block, or one with more channels, falls back to the plain
    // path and clips at the normal rate.
    if (effective.bandMode != fullBand)
        processMultiband (block);
    else if (effective.quality == oversampled && effective.clip != clipOff && prepared
             && (int) block.getNumSamples() <= maximumBlockSize && (int) block.getNumChannels() <= numChannels)
        processFullBandOversampled (block);
    else
        processFullBand (block);

    clearBrokenFilterStates();
}

float Dynamics::clipSample (float x) const noexcept
{
    switch (effective.clip)
    {
        case clipSoft: return std::tanh (x);
        case clipHard: return std::clamp (x, -1.0f, 1.0f);
        default: return x;
    }
}

float Dynamics::glueSample (float x, float amountValue) const noexcept
{
    // The tanh branch has a slope of 1.5 * 2/3 = 1 at zero, so quiet signals pass unchanged and
    // only peaks are rounded. At full amount an input of 1 comes out at about 0.94; the saturated
    // share never exceeds 15 percent for amounts up to 1.
    const auto u = 0.15f * amountValue;
    return u * std::tanh (1.5f * x) * (2.0f / 3.0f) + (1.0f - u) * x;
}

float Dynamics::limitDrive (float amountValue) const noexcept
{
    // Pushes the signal towards the ceiling in limit mode: a ceiling of -6 dB gives 5.5 dB at full
    // amount and 2.75 dB at half. Ceilings of -0.5 dB and above add nothing.
    return decibelsToGain (std::clamp (-effective.ceiling - 0.5f, 0.0f, 12.0f) * amountValue);
}

void Dynamics::finishSample (float& left, float& right, float dryLeft, float dryRight, float outputGainValue,
                             float mixValue, float ceiling) noexcept
{
    // The output spectrum is fed from the wet signal before the mix and the ceiling, while the
    // output peak further down is measured after both.
    const auto wetLeft = left * outputGainValue;
    const auto wetRight = right * outputGainValue;
    spectrum.pushOutput (0.5f * (wetLeft + wetRight));

    // The dry part is the untouched input: drive and output gain act on the wet part only.
    auto yL = dryLeft + (wetLeft - dryLeft) * mixValue;
    auto yR = dryRight + (wetRight - dryRight) * mixValue;

    // Returns the gain that brings one side down to the ceiling, or 1 when it already fits. The
    // second test avoids dividing by a value near 0.
    const auto reduction = [&] (float y)
    {
        const auto magnitude = std::abs (y);

        if (magnitude > ceiling && magnitude > 1.0e-9f)
        {
            meters.ceilingEngaged = true;
            return ceiling / magnitude;
        }

        return 1.0f;
    };

    // Both sides take the smaller gain, so the stereo image does not shift. With a ceiling of
    // 0.891, sides of 2.0 and 0.5 share the gain 0.446 and leave at 0.891 and 0.223. The clamp
    // after it catches rounding above the ceiling.
    const auto r = std::min (reduction (yL), reduction (yR));
    yL = std::clamp (yL * r, -ceiling, ceiling);
    yR = std::clamp (yR * r, -ceiling, ceiling);

    // The meter keeps the deepest reduction of the block, and the -180 dB floor avoids the
    // logarithm of a gain at or near 0.
    if (r < 1.0f)
        meters.ceilingReductionDb = std::min (meters.ceilingReductionDb, r <= 1.0e-9f ? -180.0f : 20.0f * std::log10 (r));

    meters.outputPeak = std::max ({ meters.outputPeak, std::abs (yL), std::abs (yR) });
    left = yL;
    right = yR;
}

void Dynamics::compressFullBand (float& xL, float& xR, const Smoothed& v, bool filterSidechain, float alpha) noexcept
{
    // The detector hears the driven signal, so raising the drive also raises the compression. Both
    // sides go into one envelope and receive the same gain.
    const auto envelope = detector.process (xL, xR, filterSidechain, alpha, effective.detector, attackCoefficient, releaseCoefficient);
    const auto g = gainComputer (envelope, v.threshold, v.ratio, v.knee, effective.mode, v.amount);
    meters.gainReductionDb = std::min (meters.gainReductionDb, g);
    const auto gain = decibelsToGain (g);
    xL *= gain;
    xR *= gain;

    if (effective.mode == glue)
    {
        xL = glueSample (xL, v.amount);
        xR = glueSample (xR, v.amount);
    }

    // Makeup and limiter push come before the clip and the ceiling, so the extra level is still
    // caught by both.
    const auto push = v.makeup * (effective.mode == limit ? limitDrive (v.amount) : 1.0f);
    xL *= push;
    xR *= push;
}

void Dynamics::processFullBand (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = block.getNumSamples();
    const auto stereo = block.getNumChannels() > 1;
    auto* leftChannel = block.getChannelPointer (0);
    auto* rightChannel = stereo ? block.getChannelPointer (1) : nullptr;
    // A cutoff of 20.5 Hz or less counts as filter off. Flag and coefficient are worked out once
    // per block, so a cutoff change takes effect at the next block.
    const auto filterSidechain = effective.scHpf > 20.5f;
    const auto alpha = SidechainHighPass::coefficient (effective.scHpf, sampleRate);

    for (size_t i = 0; i < n; ++i)
    {
        const auto v = nextSmoothed();
        const auto dL = finiteOr (leftChannel[i], 0.0f);
        // A mono block runs as two equal sides, which lets the stereo code serve both cases. Input
        // that is not finite becomes 0 here, before it can reach the detector's envelope or the
        // dry path.
        const auto dR = stereo ? finiteOr (rightChannel[i], 0.0f) : dL;
        auto xL = v.drive * dL;
        auto xR = v.drive * dR;
        spectrum.pushInput (0.5f * (xL + xR));
        meters.inputPeak = std::max ({ meters.inputPeak, std::abs (xL), std::abs (xR) });

        // Order matters: the clip follows the makeup gain, and the ceiling in finishSample comes
        // last so that neither the mix nor the output gain can exceed it.
        compressFullBand (xL, xR, v, filterSidechain, alpha);
        xL = clipSample (xL);
        xR = clipSample (xR);
        finishSample (xL, xR, dL, dR, v.output, v.mix, v.ceiling);
        leftChannel[i] = xL;

        if (stereo)
            rightChannel[i] = xR;
    }

    finishBlock (detector.detector.envelope, false);
}

void Dynamics::processFullBandOversampled (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = block.getNumSamples();
    const auto channels = block.getNumChannels();
    const auto stereo = channels > 1;
    const auto filterSidechain = effective.scHpf > 20.5f;
    const auto alpha = SidechainHighPass::coefficient (effective.scHpf, sampleRate);
    auto* leftChannel = block.getChannelPointer (0);
    auto* rightChannel = stereo ? block.getChannelPointer (1) : nullptr;

    // First pass up to the clip; what the second pass needs is kept per sample in the side buffer.
    enum Side
    {
        // These are the channel numbers of the side buffer, 0 to 5.
        dryLeft,
        dryRight,
        outputGainValue,
        mixValue,
        ceilingValue,
        monoInput
    };

    for (size_t i = 0; i < n; ++i)
    {
        const auto v = nextSmoothed();
        const auto dL = finiteOr (leftChannel[i], 0.0f);
        const auto dR = stereo ? finiteOr (rightChannel[i], 0.0f) : dL;
        auto xL = v.drive * dL;
        auto xR = v.drive * dR;
        meters.inputPeak = std::max ({ meters.inputPeak, std::abs (xL), std::abs (xR) });
        const auto s = (int) i;
        // Kept for the second pass, where the input and output spectra are fed in turn for each
        // sample, as on the plain path.
        side.setSample (monoInput, s, 0.5f * (xL + xR));

        compressFullBand (xL, xR, v, filterSidechain, alpha);
        side.setSample (dryLeft, s, dL);
        side.setSample (dryRight, s, dR);
        // The smoothers have already advanced through the whole block when the second pass starts,
        // so their values for each sample must be stored here.
        side.setSample (outputGainValue, s, v.output);
        side.setSample (mixValue, s, v.mix);
        side.setSample (ceilingValue, s, v.ceiling);
        work.setSample (0, s, xL);

        if (stereo)
            work.setSample (1, s, xR);
    }

    // The clip at twice the rate, so what it adds above the old Nyquist frequency is filtered out.
    juce::dsp::AudioBlock<float> workBlock (work.getArrayOfWritePointers(), channels, n);
    // The returned block belongs to the oversampler and holds two samples for each one in
    // workBlock. It is clipped in place, and processSamplesDown then writes the result back over
    // the work buffer.
    auto up = oversampler->processSamplesUp (workBlock);

    for (size_t channel = 0; channel < up.getNumChannels(); ++channel)
    {
        auto* samples = up.getChannelPointer (channel);

        for (size_t i = 0; i < up.getNumSamples(); ++i)
            samples[i] = clipSample (samples[i]);
    }

    oversampler->processSamplesDown (workBlock);

    for (size_t i = 0; i < n; ++i)
    {
        const auto s = (int) i;
        auto xL = work.getSample (0, s);
        auto xR = stereo ? work.getSample (1, s) : xL;
        spectrum.pushInput (side.getSample (monoInput, s));
        finishSample (xL, xR, side.getSample (dryLeft, s), side.getSample (dryRight, s), side.getSample (outputGainValue, s),
                      side.getSample (mixValue, s), side.getSample (ceilingValue, s));
        leftChannel[i] = xL;

        if (stereo)
            rightChannel[i] = xR;
    }

    finishBlock (detector.detector.envelope, false);
}

void Dynamics::finishBlock (float detectorDb, bool multiband) noexcept
{
    // Counts blocks even when no frame can be written, so a jump in the published counter shows
    // the reader that frames were dropped.
    ++blockCounter;

    // Without a free slot the frame is skipped and the audio thread goes on without waiting.
    auto* frame = telemetryRing.reserve();

    if (frame == nullptr)
        return;

    frame->mode = effective.mode;
    frame->detector = effective.detector;
    frame->reserved = 0;
    frame->ceilingEngaged = meters.ceilingEngaged ? 1 : 0;
    frame->multiband = multiband ? 1 : 0;
    frame->inputPeakDb = levelToDecibels (meters.inputPeak);
    frame->outputPeakDb = levelToDecibels (meters.outputPeak);
    frame->detectorDb = detectorDb;
    frame->gainReductionDb = meters.gainReductionDb;
    frame->ceilingGainReductionDb = meters.ceilingReductionDb;
    frame->thresholdDb = effective.threshold;
    frame->ceilingDb = effective.ceiling;
    frame->mix = effective.mix;
    frame->amount = effective.amount;

    const auto twoBands = effective.bandMode == twoBand;

    for (size_t b = 0; b < bands.size(); ++b)
    {
        // With two bands the low and high ones use slots 0 and 2, so the middle slot is reported
        // as 0 instead of showing old values.
        const auto unused = ! multiband || (twoBands && b == 1);
        frame->bandGainDb[b] = unused ? 0.0f : bands[b].gainDb;
        // Maps -60..0 dB to 0..1, so a band peak of -30 dB shows as 0.5.
        frame->bandActivity[b] = unused ? 0.0f : std::clamp ((levelToDecibels (bands[b].blockPeak) + 60.0f) / 60.0f, 0.0f, 1.0f);
    }

    frame->inputSpectrum = spectrum.getInputSpectrum();
    frame->outputSpectrum = spectrum.getOutputSpectrum();
    frame->blockCounter = blockCounter;
    // Must come after the last field is written, since this is the step that hands the frame over.
    telemetryRing.commit();
}
} // namespace Vavavovuz
