/*
 * Runs one mono feedback echo: the input is summed to one channel, read back from the line at a
 * swept position, filtered, shaped and panned to left and right. The eight taps do not read the
 * line separately; process folds their levels, pans and feedback shares into three gains per block
 * and passes their times to the display. updateParameters derives the delay length and the tap
 * data, using the offsets stored by the last applyModulation. Tone, mix, feedback, LFO and
 * character values are resolved in process instead, so new offsets reach them sooner.
 */
#include "engine/fx/modules/Delay.h"

#include <cmath>
#include <limits>

using namespace OMBRIX;

namespace Vavavovuz
{
namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;
using Design = juce::dsp::IIR::ArrayCoefficients<float>;

// The tables share one order, indexed by the same value enum. The last skew, log 0.5 / log 0.65 or
// about 1.61, puts the value 0.65 at the middle of the control's travel.
const std::array<juce::NormalisableRange<float>, Delay::kNumValues> kRanges {
    juce::NormalisableRange<float> { 1.0f, 2000.0f, 1.0f, 0.3f },
    juce::NormalisableRange<float> { 0.0f, 0.99f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.01f, 10.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f, 0.25f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f, 0.0f, (float) (std::log (0.5) / std::log (0.65)) },
};

/** The values before the first update: no echo, no feedback and no modulation, at a neutral tone. */
constexpr std::array<float, Delay::kNumValues> kStartValues { 250.0f, 0.0f, 0.0f, 0.5f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f };

constexpr std::array<FXModule::LaneSetting, Delay::kNumValues> kLanes {
    &EngineSettings::laneDelayTime, &EngineSettings::laneDelayFeedback, &EngineSettings::laneDelayMix,
    &EngineSettings::laneDelayTone, &EngineSettings::laneDelayModRate, &EngineSettings::laneDelayModDepth,
    &EngineSettings::laneDelayRhythm, &EngineSettings::laneDelaySpread, &EngineSettings::laneDelayCharacter
};

constexpr std::array<Target, Delay::kNumValues> kTargets {
    Target::delayTime, Target::delayFeedback, Target::delayMix, Target::delayTone, Target::delayModRate,
    Target::delayModDepth, Target::delayRhythm, Target::delaySpread, Target::delayCharacter
};

// Rhythm, spread and character have lane targets but no global ones.
constexpr std::array<FXModule::GlobalTarget, Delay::kNumValues> kGlobals {
    Global::delayTime, Global::delayFeedback, Global::delayMix, Global::delayTone, Global::delayModRate,
    Global::delayModDepth, std::nullopt, std::nullopt, std::nullopt
};

constexpr std::array<float, Delay::kNumTaps> kDefaultTimeMultipliers { { 0.25f, 0.5f, 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f } };
constexpr std::array<float, Delay::kNumTaps> kDefaultLevels { { 1.0f, 0.8f, 0.65f, 0.5f, 0.4f, 0.3f, 0.22f, 0.16f } };
constexpr std::array<float, Delay::kNumTaps> kDefaultPans { { 0.0f, -0.5f, 0.5f, -1.0f, 1.0f, -0.75f, 0.75f, 0.0f } };
// These shares also serve after the defaults are gone: updateParameters falls back to them when no
// tap feedback is set.
constexpr std::array<float, Delay::kNumTaps> kDefaultFeedbackShares { { 1.0f, 0.85f, 0.72f, 0.61f, 0.52f, 0.44f, 0.37f, 0.31f } };

// Tap time multipliers of the five rhythms: straight, halves, dotted, triplets, swung.
constexpr std::array<std::array<float, Delay::kNumTaps>, 5> kRhythmPatterns { {
    { { 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f } },
    { { 0.5f, 1.0f, 1.5f, 2.0f, 2.5f, 3.0f, 3.5f, 4.0f } },
    { { 0.75f, 1.5f, 2.25f, 3.0f, 3.75f, 4.5f, 5.25f, 6.0f } },
    { { 2.0f / 3.0f, 4.0f / 3.0f, 2.0f, 8.0f / 3.0f, 10.0f / 3.0f, 4.0f, 14.0f / 3.0f, 16.0f / 3.0f } },
    { { 0.5f, 0.8f, 1.5f, 1.8f, 2.5f, 2.8f, 3.5f, 3.8f } },
} };

// Spread positions of taps 1..8 at spread 1.
constexpr std::array<float, Delay::kNumTaps> kSpreadPans { { -1.0f, -5.0f / 7.0f, -3.0f / 7.0f, -1.0f / 7.0f,
                                                             1.0f / 7.0f, 3.0f / 7.0f, 5.0f / 7.0f, 1.0f } };

float clampDelaySamples (double samples) noexcept
{
    return (float) juce::jlimit (1.0, (double) Delay::kMaxReadSamples, samples);
}
} // namespace

Delay::Delay()
    : lastTone (std::numeric_limits<float>::quiet_NaN()),
      base (kStartValues)
{
    lfo.initialise ([] (float x)
                    { return std::sin (x); });
    // The coefficient objects are created here once; updateToneFilters later assigns new values
    // into them.
    toneLowPass.coefficients = new juce::dsp::IIR::Coefficients<float> (Design::makeLowPass (sampleRate, 20000.0f));
    toneHighPass.coefficients = new juce::dsp::IIR::Coefficients<float> (Design::makeHighPass (sampleRate, 20.0f));
    setDefaultTaps();
}

double Delay::divisionBeats (int index) noexcept
{
    constexpr double beats[] = { 16.0, 8.0, 4.0, 2.0, 3.0, 4.0 / 3.0, 1.0, 1.5,
                                 2.0 / 3.0, 0.5, 0.75, 1.0 / 3.0, 0.25, 0.375, 1.0 / 6.0, 0.125 };
    // The unsigned cast turns a negative index into a huge one, so a single comparison catches
    // both ends. An index outside the table gives one beat.
    return (unsigned int) index < (unsigned int) std::size (beats) ? beats[index] : 1.0;
}

//==============================================================================
void Delay::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    // Scales the step with the sample rate to keep it near 1.33 ms: 64 samples at 48 kHz, 128 at
    // 96 kHz. It stays at least 1.
    lfoUpdateInterval = juce::jmax (1, juce::roundToInt (sampleRate / 48000.0 * 64.0));
    lfoCountdown = 0;
    lfoValue = 0.0f;
    // NaN equals nothing, not even itself, so the next updateToneFilters designs the filters for
    // the new rate even if the tone is unchanged.
    lastTone = std::numeric_limits<float>::quiet_NaN();

    const juce::dsp::ProcessSpec mono { spec.sampleRate, spec.maximumBlockSize, 1 };
    line.prepare (mono);
    toneLowPass.prepare (mono);
    toneHighPass.prepare (mono);

    lfo.prepare (mono);

    characterStage.reset();
    // One-pole coefficients with time constants of 2.5 ms for the attack and 50 ms for the
    // release. At 48 kHz the attack is exp(-1/120), about 0.992.
    envelopeAttack = (float) std::exp (-1.0 / (0.0025 * sampleRate));
    envelopeRelease = (float) std::exp (-1.0 / (0.05 * sampleRate));
    inputEnvelope = 0.0f;
    aboveThreshold = false;
    onsetCount = 0;

    setDefaultTaps();
}

void Delay::setDefaultTaps() noexcept
{
    tapTimeMultiplier = kDefaultTimeMultipliers;
    tapLevel = kDefaultLevels;
    tapPan = kDefaultPans;
    tapFeedbackParameter = kDefaultFeedbackShares;
    tapEffectiveFeedback = kDefaultFeedbackShares;
    updateFeedbackNormalisation();

    for (auto& tap : taps)
        tap.meter = 0.0f;

    delaySamples = 4410.0f;
    // Comes last because it derives the tap states from the multipliers, shares and delay length
    // set above.
    updateTapStates();
}

void Delay::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;

    pingPong = settings.laneDelayPingPong[l];
    // Has to precede the resolveValue calls below, which read the base values it fills.
    readLaneValues (settings, kLanes, lane, base);

    const auto tempo = settings.tempoBpm;

    // Without a positive tempo a synced delay falls back to its free time, which also avoids
    // dividing by zero. Synced at 120 BPM, division 10 is 0.75 beats, or 0.375 s: 18000 samples at
    // 48 kHz before the clamp.
    if (settings.laneDelaySync[l] && tempo > 0.0)
        delaySamples = clampDelaySamples ((60.0 / tempo) * divisionBeats (settings.laneDelayRateSync[l]) * sampleRate);
    else
        delaySamples = clampDelaySamples (sampleRate * 0.001 * resolveValue (time, base, offsets, kRanges));

    tapLevel = settings.laneDelayTapLevel[l];
    tapFeedbackParameter = settings.laneDelayTapFeedback[l];

    auto anyFeedbackSet = false;

    for (auto value : tapFeedbackParameter)
        anyFeedbackSet = anyFeedbackSet || std::abs (value) > 0.00001f;

    // With all eight shares at zero the loop gain would be zero and the feedback control would do
    // nothing, so the default shares step in.
    tapEffectiveFeedback = anyFeedbackSet ? tapFeedbackParameter : kDefaultFeedbackShares;
    updateFeedbackNormalisation();

    // Multiplying by 4.999 instead of 5 keeps the top value inside the table: 0.25 gives 1, 0.5
    // gives 2 and 1.0 gives 4.
    const auto pattern = juce::jlimit (0, (int) kRhythmPatterns.size() - 1, (int) std::floor (resolveValue (rhythm, base, offsets, kRanges) * 4.999f));
    tapTimeMultiplier = kRhythmPatterns[(size_t) pattern];

    const auto s = juce::jlimit (0.0f, 1.0f, resolveValue (spread, base, offsets, kRanges));

    for (size_t k = 0; k < (size_t) kNumTaps; ++k)
    {
        // At spread 1 the second tap sits at -5/7, and ping-pong flips it to +5/7. At spread 0
        // every tap stays in the centre, with or without ping-pong.
        const auto pan = s * kSpreadPans[k];
        // With ping-pong, taps 1, 3, 5, 7 go left and 2, 4, 6, 8 right.
        tapPan[k] = ! pingPong ? pan : (k % 2 == 0 ? -std::abs (pan) : std::abs (pan));
    }

    updateTapStates();
}

void Delay::applyModulation (const ModulationOutput& modulation) noexcept
{
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

// Scales the shares down when they add up to more than 1. The defaults sum to 4.82 and get a
// factor of about 0.207, so the loop gain in process equals the feedback value. Shares summing to
// 0.5 keep the factor 1 and halve it.
void Delay::updateFeedbackNormalisation() noexcept
{
    auto sum = 0.0f;

    for (auto share : tapEffectiveFeedback)
        sum += juce::jmax (share, 0.0f);

    feedbackNormalisation = sum > 1.0f ? 1.0f / sum : 1.0f;
}

void Delay::updateTapStates() noexcept
{
    const auto rate = juce::jmax (sampleRate, 1.0);

    for (size_t k = 0; k < (size_t) kNumTaps; ++k)
    {
        auto& tap = taps[k];
        // Clamped after the multiplication, so a late tap of a long delay shows the line's limit
        // rather than its nominal time.
        tap.delaySeconds = (float) (clampDelaySamples (juce::jmax (tapTimeMultiplier[k], 0.01f) * delaySamples) / rate);
        tap.level = juce::jlimit (0.0f, 1.0f, tapLevel[k]);
        tap.pan = juce::jlimit (-1.0f, 1.0f, tapPan[k]);
        tap.feedbackShare = juce::jlimit (0.0f, 1.0f, tapEffectiveFeedback[k]);
    }
}

void Delay::updateToneFilters (float t) noexcept
{
    // Skips the filter design while the tone stands still; process calls this for every block.
    if (t == lastTone)
        return;

    lastTone = t;
    const auto nyquistGuard = (float) (0.49 * sampleRate);
    // Below 0.5 the low-pass closes and the high-pass rests at 20 Hz; from 0.5 up the roles swap.
    // Tone 0.2 gives a 3500 Hz low-pass, tone 1 a 2000 Hz high-pass. Both stay under 0.49 of the
    // sample rate because the designs need a cutoff below half of it.
    const auto lowPassHz = t >= 0.5f ? 20000.0f : 500.0f + 15000.0f * t;
    const auto highPassHz = t >= 0.5f ? 20.0f + 3960.0f * (t - 0.5f) : 20.0f;

    *toneLowPass.coefficients = Design::makeLowPass (sampleRate, juce::jmin (lowPassHz, nyquistGuard));
    *toneHighPass.coefficients = Design::makeHighPass (sampleRate, juce::jmin (highPassHz, nyquistGuard));
}

// Empties everything the echo circulates through. Tap settings, meters and the input envelope are
// kept.
void Delay::clearEcho() noexcept
{
    line.reset();
    toneLowPass.reset();
    toneHighPass.reset();
    characterStage.reset();
}

//==============================================================================
void Delay::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();

    if (numSamples == 0 || block.getNumChannels() == 0)
        return;

    const juce::ScopedNoDenormals noDenormals;

    updateToneFilters (resolveValue (tone, base, offsets, kRanges));
    const auto m = resolveValue (mix, base, offsets, kRanges);
    const auto g = resolveValue (feedback, base, offsets, kRanges);
    const auto rate = resolveValue (modRate, base, offsets, kRanges);
    const auto depth = resolveValue (modDepth, base, offsets, kRanges);
    const auto c = resolveValue (character, base, offsets, kRanges);

    // The LFO advances once per update interval, so its frequency is multiplied by that interval
    // to keep the rate in Hz.
    lfo.setFrequency ((float) lfoUpdateInterval * rate, true);

    // Every tap weights and pans the same echo, so their gains sum once per block.
    auto leftGain = 0.0f, rightGain = 0.0f, feedbackGain = 0.0f;

    for (size_t k = 0; k < (size_t) kNumTaps; ++k)
    {
        // Constant-power panning: -1 gives angle 0 and left only, 0 gives about 0.707 on both
        // sides, 1 gives right only.
        const auto angle = (taps[k].pan * 0.5f + 0.5f) * juce::MathConstants<float>::halfPi;
        leftGain += std::cos (angle) * taps[k].level;
        rightGain += std::sin (angle) * taps[k].level;
        feedbackGain += taps[k].feedbackShare;
    }

    // The normalisation keeps this from exceeding the feedback value, whatever the taps' shares
    // are.
    const auto loopGain = feedbackGain * feedbackNormalisation * g;
    // Full depth swings the read position by 10 ms either way, 480 samples at 48 kHz.
    const auto modulationSamples = depth * 0.01f * (float) sampleRate;
    modulationSwing = std::abs (modulationSamples);

    auto* left = block.getChannelPointer (0);
    auto* right = block.getNumChannels() > 1 ? block.getChannelPointer (1) : nullptr;

    // The taps' meters follow the echo side by side in arrays of their own, which the compiler runs
    // several taps to an instruction.
    std::array<float, kNumTaps> meters {}, levels {};

    for (size_t k = 0; k < (size_t) kNumTaps; ++k)
    {
        meters[k] = taps[k].meter;
        levels[k] = taps[k].level;
    }

    for (size_t n = 0; n < numSamples; ++n)
    {
        const auto l = left[n];
        const auto r = right != nullptr ? right[n] : l;
        const auto monoIn = (l + r) * 0.5f;

        const auto level = std::abs (monoIn);
        const auto coefficient = level > inputEnvelope ? envelopeAttack : envelopeRelease;
        // Rises with the fast coefficient and falls with the slow one. The tiny constant keeps the
        // decay from sinking into denormals.
        inputEnvelope = (1.0f - coefficient) * level + coefficient * inputEnvelope + 1.0e-25f;
        const auto above = inputEnvelope > kOnsetThreshold;

        // Counts upward crossings, so a held note adds one onset until the envelope has dropped to
        // the threshold and risen past it again.
        if (above && ! aboveThreshold)
            ++onsetCount;

        aboveThreshold = above;

        if (lfoCountdown <= 0)
        {
            lfoValue = lfo.processSample (0.0f);
            lfoCountdown = lfoUpdateInterval;
        }

        --lfoCountdown;

        // A swing larger than the delay would ask for samples not yet written, so the position
        // stops at 1.
        const auto readPosition = juce::jlimit (1.0f, kMaxReadSamples, delaySamples + modulationSamples * lfoValue);
        auto echo = characterStage.process (toneHighPass.processSample (toneLowPass.processSample (line.popSample (0, readPosition))), c);

        // A NaN or infinity written back would circulate through the feedback from then on, so the
        // loop is emptied and this sample's echo silenced.
        if (! std::isfinite (echo))
        {
            clearEcho();
            echo = 0.0f;
        }

        const auto echoLevel = std::abs (echo);

        // Each meter moves 5 percent of the way to its tap's level per sample.
        for (size_t k = 0; k < (size_t) kNumTaps; ++k)
            meters[k] = 0.05f * echoLevel * levels[k] + 0.95f * meters[k] + 1.0e-25f;

        // The echo is written back after tone and character, so each repeat passes through them
        // again. The mix affects the output but not what the line stores.
        line.pushSample (0, echo * loopGain + monoIn);

        left[n] = (1.0f - m) * l + m * echo * leftGain;

        if (right != nullptr)
            right[n] = (1.0f - m) * r + m * echo * rightGain;
    }

    for (size_t k = 0; k < (size_t) kNumTaps; ++k)
    {
        // Saving the meters lets the next block continue their smoothing where this one stopped.
        taps[k].meter = meters[k];
        tapDisplay[k] = { taps[k].delaySeconds, juce::jlimit (0.0f, 1.0f, taps[k].meter), juce::jlimit (-1.0f, 1.0f, taps[k].pan) };
    }
}

void Delay::fillTapFrame (const EngineSettings& settings, DelayTapFrame& frame) const noexcept
{
    // The tap values date from the last process call that had samples; sync, tempo and tone come
    // from the settings passed in.
    std::copy (tapDisplay.begin(), tapDisplay.end(), frame.taps.begin());
    frame.tapCount = kNumTaps;
    frame.sync = settings.delaySync;
    frame.tempo = settings.tempoBpm;
    frame.tone = settings.delayTone;
    frame.maximumDelaySeconds = getMaximumDelaySeconds();
    frame.onsetCount = onsetCount;
}
} // namespace Vavavovuz
