/*
 * Turns lane settings and modulation offsets into one resolved parameter set per piece of audio,
 * and runs the selected reverb engine on a pre-delayed copy of the input. updateParameters stores
 * the bases and picks the engine, applyModulation stores the offsets, and process combines the two
 * at the start of a piece. From there audio goes from dry through a pre-delay line into wet,
 * through one engine or two while a fade lasts, then through ducking, width and mix back to the
 * block. The buffers, smoothers and fade counters are members shared by both paths, so prepare has
 * to run before process.
 */
#include "engine/fx/modules/OmbrixReverb.h"

#include "platform/NumericHelpers.h"
#include "engine/fx/modules/reverb/EventHorizonEngine.h"
#include "engine/fx/modules/reverb/LegacyEngine.h"
#include "engine/fx/modules/reverb/PrismEngine.h"
#include "engine/fx/modules/reverb/SingularityEngine.h"

#include <cmath>

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
using Target = Vavavovuz::FxLaneTarget;
using Global = Vavavovuz::FxGlobalTarget;
using OMBRIX::Math::clampedOr;

/** The modulated values, in the order of their destinations. */
namespace Value
{
// These numbers index the ranges, start values, lane settings, targets, base and offsets alike, so
// the order must be the same in each table. The header spells the size of base and offsets as 7,
// so a new value means a change there too.
enum : size_t
{
    size,
    mix,
    tone,
    preDelay,
    width,
    lowDecay,
    character,
    count
};
} // namespace Value

// Found by position, not by name. The same ranges clamp the lane values in updateParameters and go
// into resolveAll once the offsets are applied.
const std::array<juce::NormalisableRange<float>, Value::count> kRanges {
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, OmbrixReverb::kMaxPreDelayMs },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
    juce::NormalisableRange<float> { 0.0f, 1.0f },
};

/** The values before the first update, and what a setting that is not finite falls back to. */
constexpr std::array<float, Value::count> kStartValues { 0.5f, 0.5f, 0.5f, 0.0f, 1.0f, 0.5f, 0.0f };

// The entries share one type, so two swapped entries would still compile and quietly feed one
// control's setting into another.
constexpr std::array<FXModule::LaneSetting, Value::count> kLanes {
    &EngineSettings::laneReverbSize, &EngineSettings::laneReverbMix, &EngineSettings::laneReverbTone,
    &EngineSettings::laneReverbPreDelay, &EngineSettings::laneReverbWidth, &EngineSettings::laneReverbLowDecay,
    &EngineSettings::laneReverbCharacter
};

constexpr std::array<Target, Value::count> kTargets { Target::reverbSize, Target::reverbMix, Target::reverbTone,
                                                      Target::reverbPreDelay, Target::reverbWidth, Target::reverbLowDecay,
                                                      Target::reverbCharacter };

constexpr std::array<FXModule::GlobalTarget, Value::count> kGlobals { Global::reverbSize, Global::reverbMix, Global::reverbTone,
                                                                      Global::reverbPreDelay, Global::reverbWidth, Global::reverbLowDecay,
                                                                      Global::reverbCharacter };

// Leaves the smoother resting at the start value with its ramp length set: 20 ms at 48 kHz is 960
// steps from one target to the next.
void setUp (juce::SmoothedValue<float>& smoother, double sampleRate, double rampSeconds, float start) noexcept
{
    smoother.reset (sampleRate, rampSeconds);
    smoother.setCurrentAndTargetValue (start);
}
} // namespace

OmbrixReverb::OmbrixReverb()
    : base (kStartValues)
{
    // The array owns the engines for the life of the module; current and outgoing only point into
    // it. Legacy is the starting choice because algorithm starts as legacy too, and the two have
    // to agree.
    engines[legacy] = std::make_unique<Vavavovuz::LegacyEngine>();
    engines[eventHorizon] = std::make_unique<Vavavovuz::EventHorizonEngine>();
    engines[prism] = std::make_unique<Vavavovuz::PrismEngine>();
    engines[singularity] = std::make_unique<Vavavovuz::SingularityEngine>();
    current = engines[legacy].get();
}

OmbrixReverb::~OmbrixReverb() = default;

//==============================================================================
void OmbrixReverb::prepare (const juce::dsp::ProcessSpec& spec)
{
    // The floor of 1 keeps the divisions by the rate in duckCoefficients finite if the host passes
    // a rate of 0.
    sampleRate = std::max (spec.sampleRate, 1.0);
    preparedChannels = (int) spec.numChannels;
    maximumBlockSize = (int) spec.maximumBlockSize;

    // The smoothers start at fixed values rather than the lane's, so the first audio after prepare
    // glides to the lane's settings over 10 or 20 ms.
    setUp (preDelayMs, sampleRate, 0.010, 0.0f);
    setUp (mix, sampleRate, 0.020, 0.5f);
    setUp (width, sampleRate, 0.020, 1.0f);
    setUp (sizeBase, sampleRate, 0.020, 0.5f);
    setUp (toneBase, sampleRate, 0.020, 0.5f);
    setUp (preDelayBase, sampleRate, 0.010, 0.0f);
    setUp (legacyMix, sampleRate, 0.020, 0.3f);
    setUp (legacyWidth, sampleRate, 0.020, 1.0f);

    // Half a second, twice what the pre-delay range allows: 24000 samples at 48 kHz against 12000
    // for 250 ms. Both paths clamp their delay to this length before they read a line.
    maximumPreDelaySamples = (int) (0.5 * sampleRate);
    preDelayLine.prepare (preparedChannels, maximumPreDelaySamples);
    legacyPreDelayLine.prepare (preparedChannels, maximumPreDelaySamples);

    for (auto* buffer : { &dry, &wet, &fade })
    {
        // Sized for the largest piece here, so that processing only ever uses the front part of
        // these buffers and has nothing to allocate. At least one channel and one sample exist
        // even for an empty spec.
        buffer->setSize (std::max (preparedChannels, 1), std::max (maximumBlockSize, 1));
        buffer->clear();
    }

    for (auto& engine : engines)
        engine->prepare (spec);

    // collectTelemetry returns at once while these are empty, which is the case until the first
    // prepare.
    dryAccumulator.assign (2 * ReverbTelemetryFrame::kWindow, 0.0f);
    wetAccumulator.assign (2 * ReverbTelemetryFrame::kWindow, 0.0f);
    telemetryFill = 0;

    // A fade under way is dropped, not finished: the selected engine plays alone from the next
    // block, and getFadeLength reports 0 until the algorithm changes again.
    outgoing = nullptr;
    fadeRemaining = fadeLength = 0;
    bypassEntered = false;
    duckEnvelope = 0.0f;
    duckAttackSeconds = 0.005f;
    duckReleaseSeconds = 0.1f;
    sideBalance.prepare (sampleRate);
}

void OmbrixReverb::updateParameters (const EngineSettings& settings) noexcept
{
    lane = laneOf (settings);
    const auto l = (size_t) lane;

    // Fills base with the raw lane values. The pre-delay smoother takes its target from them
    // before the loop below clamps base, so these steps cannot trade places.
    readLaneValues (settings, kLanes, lane, base);
    // The pre-delay smoother is bounded below only: the resolved value keeps it in range.
    preDelayBase.setTargetValue (std::max (OMBRIX::Math::finiteOr (base[Value::preDelay], 0.0f), 0.0f));

    // Everything else takes each value clamped into its range, and one that is not finite as its start value.
    for (size_t i = 0; i < base.size(); ++i)
        base[i] = clampedOr (base[i], kRanges[i].start, kRanges[i].end, kStartValues[i]);

    // These three have no modulation destination. They go straight into params, and
    // resolveParameters leaves them as they are.
    params.ducking = clampedOr (settings.laneReverbDucking[l], 0.0f, 1.0f, 0.0f);
    params.freeze = settings.laneReverbFreeze[l];
    params.bypass = settings.laneReverbBypass[l];

    sizeBase.setTargetValue (base[Value::size]);
    toneBase.setTargetValue (base[Value::tone]);

    // The number indexes engines, so it is forced into range first: 7 becomes singularity and -1
    // becomes legacy. switchAlgorithm reads the member and therefore comes after it.
    algorithm = juce::jlimit ((int) legacy, (int) singularity, settings.laneReverbAlgorithm[l]);
    switchAlgorithm();
}

void OmbrixReverb::applyModulation (const ModulationOutput& modulation) noexcept
{
    // Only stores the offsets, for the lane of the last updateParameters. They are heard once the
    // next piece calls resolveParameters.
    readLaneAmounts (modulation, kTargets, kGlobals, clampLane (lane), offsets);
}

void OmbrixReverb::switchAlgorithm() noexcept
{
    // Called on every parameter update, so the usual case is that nothing changed and it returns
    // without touching a fade in progress.
    auto* target = engines[(size_t) algorithm].get();

    if (target == current)
        return;

    // A network algorithm fades in from silence; the one still fading out from an earlier change is cut off.
    if (target != engines[legacy].get())
    {
        // Only one engine can fade out at a time. This one is about to lose its place in outgoing,
        // so its contents are dropped now.
        if (outgoing != nullptr)
            outgoing->reset();

        target->reset();
    }

    // The engine heard so far becomes the one fading out, so outgoing must be set before current
    // is overwritten. The two are never the same engine, given the early return above.
    outgoing = current;
    current = target;
    // 80 ms is 3840 samples at 48 kHz. The floor of 1 keeps the fade's divisor above zero at very
    // low rates.
    fadeLength = fadeRemaining = std::max (1, (int) std::lround (fadeTime * sampleRate));
}

//==============================================================================
void OmbrixReverb::process (const juce::dsp::ProcessContextReplacing<float>& context) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    auto& block = context.getOutputBlock();
    const auto numSamples = (int) block.getNumSamples();
    const auto numChannels = (int) block.getNumChannels();

    // Returning leaves the block as it came. More channels than prepared would run past the
    // buffers and lines, and a maximum block size of 0, as before prepare, would keep the loop
    // below from advancing.
    if (numSamples < 1 || numChannels < 1 || numChannels > preparedChannels || maximumBlockSize < 1)
        return;

    // A block longer than prepared is processed in pieces of the prepared size, never passed through dry.
    for (int start = 0; start < numSamples; start += maximumBlockSize)
    {
        // With a prepared size of 512, a block of 1300 samples becomes pieces of 512, 512 and 276.
        // Smoothers, fades and the duck envelope are members, so they run on across the seams.
        auto piece = block.getSubBlock ((size_t) start, (size_t) std::min (maximumBlockSize, numSamples - start));
        processPiece (piece);
    }
}

void OmbrixReverb::processPiece (juce::dsp::AudioBlock<float>& block) noexcept
{
    // The path follows the newly selected algorithm. A fade from Prism to Legacy therefore runs
    // both engines on the Legacy path, with its pre-delay, ducking and mix, from the first sample.
    if (algorithm == legacy)
        processLegacy (block);
    else
        processStandard (block);
}

void OmbrixReverb::resolveParameters (float sizeBaseValue, float toneBaseValue, float preDelayBaseValue) noexcept
{
    // Size, tone and pre-delay start from the bases given (on the Legacy path, smoothed), the rest from the lane's.
    auto values = base;
    // The bases are replaced before resolveAll, so the modulation offsets land on top of whichever
    // base the calling path chose.
    values[Value::size] = sizeBaseValue;
    values[Value::tone] = toneBaseValue;
    values[Value::preDelay] = preDelayBaseValue;
    values = resolveAll (values, offsets, kRanges);

    params.size = values[Value::size];
    params.mix = values[Value::mix];
    params.tone = values[Value::tone];
    params.preDelayMs = values[Value::preDelay];
    params.width = values[Value::width];
    params.lowDecay = values[Value::lowDecay];
    params.character = values[Value::character];
}

void OmbrixReverb::handParametersToEngines() noexcept
{
    // Kept in the telemetry frame, so the next frame to be completed carries the curve of the
    // latest piece.
    frame.curve = decayCurve (algorithm, params.lowDecay, params.tone);

    if (current != nullptr)
        current->setParameters (params);

    // The engine fading out follows the controls as well, so a move during the fade reaches both
    // tails.
    if (outgoing != nullptr)
        outgoing->setParameters (params);
}

void OmbrixReverb::processStandard (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto c = (int) block.getNumChannels();

    // The results are not used here. Skipping keeps these three smoothers in step with the lane,
    // so that processLegacy finds them where they should be.
    sizeBase.skip (n);
    toneBase.skip (n);
    preDelayBase.skip (n);

    resolveParameters (base[Value::size], base[Value::tone], base[Value::preDelay]);
    // The Legacy smoothers follow too, so a later change to Legacy starts where the values are.
    legacyMix.setTargetValue (params.mix);
    legacyWidth.setTargetValue (params.width);
    legacyMix.skip (n);
    legacyWidth.skip (n);

    // Pre-delay, mix and width get targets only; they advance one sample at a time in the loops
    // further down.
    preDelayMs.setTargetValue (params.preDelayMs);
    mix.setTargetValue (params.mix);
    width.setTargetValue (params.width);
    handParametersToEngines();

    copyDry (block);

    if (params.bypass)
    {
        // The clearing is done once, on the first bypassed piece. The block itself is not written,
        // so the input passes, and after the bypass the reverb begins without its old tail.
        if (! bypassEntered)
        {
            for (auto* engine : { current, outgoing })
                if (engine != nullptr)
                    engine->reset();

            // A fade cut short by the bypass does not resume; the current engine plays alone
            // afterwards.
            outgoing = nullptr;
            fadeRemaining = 0;
            preDelayLine.reset();
            duckEnvelope = 0.0f;
            wet.clear();
            fade.clear();
        }

        bypassEntered = true;
        collectTelemetry (dry, dry, n);
        return;
    }

    bypassEntered = false;

    if (current == nullptr)
        return;

    for (int i = 0; i < n; ++i)
    {
        // The delay can be fractional and moves with each sample while the pre-delay glides. The
        // upper limit is the length the line was prepared with.
        const auto d = juce::jlimit (0.0f, (float) maximumPreDelaySamples, millisecondsToSamples (preDelayMs.getNextValue()));

        for (int channel = 0; channel < c; ++channel)
        {
            const auto x = dry.getSample (channel, i);
            // Below one sample the input passes undelayed rather than smeared between two samples.
            wet.setSample (channel, i, d < 1.0f ? x : preDelayLine.read (channel, d));
            // Written even while the delay is below one sample, so the line already holds recent
            // input when the pre-delay is turned up.
            preDelayLine.write (channel, x);
        }

        // Once per sample, after all channels have read and written, because the channels share
        // one position.
        preDelayLine.advance();
    }

    runEngines (n, c, true);
    applyDuckWidthMix (n, c);
    copyWetTo (block);
    collectTelemetry (dry, wet, n);
}

void OmbrixReverb::processLegacy (juce::dsp::AudioBlock<float>& block) noexcept
{
    const auto n = (int) block.getNumSamples();
    const auto c = (int) block.getNumChannels();

    // skip returns the value at the end of the piece, and that one value serves the whole piece.
    // With 512 samples at 48 kHz, a size change has covered 512 of its 960 steps, about 53
    // percent, in the first piece.
    const auto smoothedSize = sizeBase.skip (n);
    const auto smoothedTone = toneBase.skip (n);
    const auto smoothedPreDelay = preDelayBase.skip (n);
    resolveParameters (smoothedSize, smoothedTone, smoothedPreDelay);
    handParametersToEngines();

    copyDry (block);
    bypassEntered = false;

    // The block still holds the input, so returning here passes it through, and the telemetry
    // shows the dry signal as both dry and wet.
    if (params.bypass || current == nullptr)
    {
        collectTelemetry (dry, dry, n);
        return;
    }

    // Worked out once per piece from the resolved value, unlike the per-sample delay of the
    // standard path.
    const auto d = juce::jlimit (0.0f, (float) maximumPreDelaySamples, millisecondsToSamples (params.preDelayMs));

    if (d < 1.0f)
    {
        for (int channel = 0; channel < c; ++channel)
            for (int i = 0; i < n; ++i)
                wet.setSample (channel, i, dry.getSample (channel, i));
    }
    else
    {
        for (int i = 0; i < n; ++i)
        {
            for (int channel = 0; channel < c; ++channel)
            {
                wet.setSample (channel, i, legacyPreDelayLine.read (channel, d));
                legacyPreDelayLine.write (channel, dry.getSample (channel, i));
            }

            legacyPreDelayLine.advance();
        }
    }

    // With false, the engine that has faded out keeps its contents. On this path that is a network
    // algorithm, which switchAlgorithm resets before it next fades in.
    runEngines (n, c, false);
    applyLegacyDuckWidthMix (n, c);
    copyWetTo (block);
    collectTelemetry (dry, wet, n);
}

int OmbrixReverb::getLongestDelaySamples() const noexcept
{
    // At 48 kHz with 250 ms of pre-delay this gives 12000 + 48000 = 60000 samples. It reads the
    // pre-delay of the last resolved piece, so the answer follows the control and its modulation.
    return (int) std::ceil (millisecondsToSamples (params.preDelayMs) + sampleRate);
}

float OmbrixReverb::millisecondsToSamples (float milliseconds) const noexcept
{
    // In double and divided, so whole milliseconds at whole rates give whole samples (250 ms is 12000
    // samples at 48 kHz, not 12000.001, which would smear every sample over two).
    return (float) ((double) milliseconds * sampleRate / 1000.0);
}

void OmbrixReverb::runEngines (int numSamples, int numChannels, bool resetOutgoingWhenDone) noexcept
{
    // A view of the first samples of wet, not a copy: the engines overwrite the pre-delayed input
    // with their output in place.
    juce::dsp::AudioBlock<float> wetBlock (wet.getArrayOfWritePointers(), (size_t) numChannels, (size_t) numSamples);

    if (outgoing == nullptr)
    {
        current->process (juce::dsp::ProcessContextReplacing<float> (wetBlock));
        return;
    }

    juce::dsp::AudioBlock<float> fadeBlock (fade.getArrayOfWritePointers(), (size_t) numChannels, (size_t) numSamples);
    // Copied before either engine runs, since both work in place and both need the same untouched
    // input.
    fadeBlock.copyFrom (wetBlock);
    outgoing->process (juce::dsp::ProcessContextReplacing<float> (fadeBlock));
    current->process (juce::dsp::ProcessContextReplacing<float> (wetBlock));

    for (int i = 0; i < numSamples; ++i)
    {
        // The outgoing share falls in a straight line: with a length of 3840 it is 1 on the first
        // sample and 0.5 after 1920. The counter carries over between pieces, and if it reaches 0
        // inside one, the rest is the new engine alone.
        const auto a = fadeRemaining > 0 ? (float) fadeRemaining / (float) std::max (1, fadeLength) : 0.0f;

        for (int channel = 0; channel < numChannels; ++channel)
            wet.setSample (channel, i, (1.0f - a) * wet.getSample (channel, i) + a * fade.getSample (channel, i));

        fadeRemaining -= fadeRemaining > 0 ? 1 : 0;
    }

    // Tested after the loop, so the outgoing engine is let go only once the piece holding its last
    // faded sample is done.
    if (fadeRemaining == 0)
    {
        if (resetOutgoingWhenDone)
            outgoing->reset();

        outgoing = nullptr;
    }
}

OmbrixReverb::DuckCoefficients OmbrixReverb::duckCoefficients() const noexcept
{
    // One-pole coefficients that cover about 63 percent of a step in the given time. At 48 kHz the
    // 5 ms attack gives exp(-1/240), about 0.9958, and the 100 ms release exp(-1/4800), about
    // 0.9998.
    return { std::exp (-1.0f / ((float) sampleRate * duckAttackSeconds)), std::exp (-1.0f / ((float) sampleRate * duckReleaseSeconds)) };
}

float OmbrixReverb::followDuckEnvelope (float detector, DuckCoefficients coefficients) noexcept
{
    // A detector above the envelope rises with the fast coefficient and anything else falls with
    // the slow one. Must be called once per sample, or both times stretch or shrink.
    const auto coefficient = detector > duckEnvelope ? coefficients.attack : coefficients.release;
    duckEnvelope = (1.0f - coefficient) * detector + coefficient * duckEnvelope;
    return duckEnvelope;
}

void OmbrixReverb::applyDuckWidthMix (int numSamples, int numChannels) noexcept
{
    const auto k = std::min ({ wet.getNumChannels(), dry.getNumChannels(), numChannels });
    const auto ducking = std::clamp (params.ducking, 0.0f, 1.0f);
    const auto coefficients = duckCoefficients();

    for (int i = 0; i < numSamples; ++i)
    {
        const auto dryL = dry.getSample (0, i);
        const auto detector = k >= 2 ? 0.5f * (std::abs (dryL) + std::abs (dry.getSample (1, i))) : std::abs (dryL);
        // The factor of 2 makes an envelope of 0.5 duck fully. With an envelope of 0.25 and
        // ducking at 0.8, the wet gain is 1 - 0.8 * 0.5 = 0.6.
        const auto g = 1.0f - ducking * std::clamp (2.0f * followDuckEnvelope (detector, coefficients), 0.0f, 1.0f);
        const auto w = width.getNextValue();
        const auto m = mix.getNextValue();

        if (k >= 2)
        {
            const auto l = g * wet.getSample (0, i);
            const auto r = g * wet.getSample (1, i);
            // Width scales only the side. A wet pair of 0.6 and 0.2 has mid 0.4 and side 0.2:
            // width 1 gives the pair back, width 0 gives 0.4 on both. The dry share is added
            // afterwards and keeps its own width.
            const auto mid = 0.5f * (l + r);
            const auto side = 0.5f * (l - r) * w;
            wet.setSample (0, i, m * (mid + side) + (1.0f - m) * dryL);
            wet.setSample (1, i, m * (mid - side) + (1.0f - m) * dry.getSample (1, i));
            sideBalance.release (*(wet.getWritePointer (0) + i), *(wet.getWritePointer (1) + i));
        }
        else
        {
            wet.setSample (0, i, m * g * wet.getSample (0, i) + (1.0f - m) * dryL);
        }

        // Channels past the first pair are ducked and mixed but have no width applied.
        for (int channel = 2; channel < k; ++channel)
            wet.setSample (channel, i, m * g * wet.getSample (channel, i) + (1.0f - m) * dry.getSample (channel, i));
    }
}

void OmbrixReverb::applyLegacyDuckWidthMix (int numSamples, int numChannels) noexcept
{
    const auto k = std::min ({ wet.getNumChannels(), dry.getNumChannels(), numChannels });
    legacyMix.setTargetValue (OMBRIX::Math::clampUnit (params.mix));
    legacyWidth.setTargetValue (OMBRIX::Math::clampUnit (params.width));
    const auto ducking = params.ducking;
    const auto coefficients = duckCoefficients();

    for (int i = 0; i < numSamples; ++i)
    {
        if (ducking > 0.0f)
        {
            // The detector is the first channel alone, where the standard path averages the first
            // two.
            const auto g = 1.0f - ducking * std::clamp (2.0f * followDuckEnvelope (std::abs (dry.getSample (0, i)), coefficients), 0.0f, 1.0f);

            for (int channel = 0; channel < k; ++channel)
                wet.setSample (channel, i, g * wet.getSample (channel, i));
        }

        if (k > 1)
        {
            const auto w = legacyWidth.getNextValue();
            const auto l = wet.getSample (0, i);
            const auto r = wet.getSample (1, i);
            const auto mid = 0.5f * (l + r);
            const auto side = 0.5f * (l - r) * w;
            wet.setSample (0, i, mid + side);
            wet.setSample (1, i, mid - side);
        }

        // Taken after width and ducking, so those shape the engine's output only and the dry share
        // enters unchanged.
        const auto m = legacyMix.getNextValue();

        for (int channel = 0; channel < k; ++channel)
            wet.setSample (channel, i, (1.0f - m) * dry.getSample (channel, i) + m * wet.getSample (channel, i));

        if (k > 1)
        {
            auto& left = *(wet.getWritePointer (0) + i);
            auto& right = *(wet.getWritePointer (1) + i);

            // The dry shares are passed along so that they can be told apart from the reverb in
            // the mixed samples. At a mix of 0 the output holds no reverb to balance, hence the
            // other call.
            if (m > 0.0f)
                sideBalance.apply (left, right, (1.0f - m) * dry.getSample (0, i), (1.0f - m) * dry.getSample (1, i));
            else
                sideBalance.release (left, right);
        }
    }
}

void OmbrixReverb::copyDry (const juce::dsp::AudioBlock<float>& block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
    {
        // The input is kept in a buffer of its own because the block is overwritten at the end,
        // while the pre-delay, the duck detector, the mix and the telemetry all read the dry
        // signal.
        const auto* input = block.getChannelPointer (channel);
        auto* copy = dry.getWritePointer ((int) channel);

        // A sample that is not a number counts as silence: in the algorithms' lines it would ring for the
        // whole tail, and through the dry path it would reach the output at any mix.
        for (size_t i = 0; i < block.getNumSamples(); ++i)
            copy[i] = OMBRIX::Math::finiteOrZero (input[i]);
    }
}

void OmbrixReverb::copyWetTo (juce::dsp::AudioBlock<float>& block) noexcept
{
    for (size_t channel = 0; channel < block.getNumChannels(); ++channel)
        juce::FloatVectorOperations::copy (block.getChannelPointer (channel), wet.getReadPointer ((int) channel),
                                           (int) block.getNumSamples());
}

//==============================================================================
void OmbrixReverb::collectTelemetry (const juce::AudioBuffer<float>& dryBuffer, const juce::AudioBuffer<float>& wetBuffer,
                                     int numSamples) noexcept
{
    if (numSamples <= 0 || dryBuffer.getNumChannels() < 1 || wetBuffer.getNumChannels() < 1 || dryAccumulator.empty())
        return;

    constexpr auto window = ReverbTelemetryFrame::kWindow;

    for (int done = 0; done < numSamples;)
    {
        // Frames are filled across pieces of any length. With a window of 1024 and 900 samples
        // already held, a piece of 512 gives 124 to finish this frame and 388 to start the next.
        // Only the first channel is measured.
        const auto chunk = std::min (window - telemetryFill, numSamples - done);
        std::copy_n (dryBuffer.getReadPointer (0, done), chunk, dryAccumulator.data() + telemetryFill);
        std::copy_n (wetBuffer.getReadPointer (0, done), chunk, wetAccumulator.data() + telemetryFill);
        telemetryFill += chunk;
        done += chunk;

        if (telemetryFill < window)
            continue;

        for (size_t k = 0; k < (size_t) ReverbTelemetryFrame::kEnvelopePoints; ++k)
        {
            // Each point is the mean magnitude of two neighbouring samples, so an envelope has
            // half as many points as samples it covers.
            frame.dryEnvelope[k] = 0.5f * (std::abs (dryAccumulator[2 * k]) + std::abs (dryAccumulator[2 * k + 1]));
            frame.wetEnvelope[k] = 0.5f * (std::abs (wetAccumulator[2 * k]) + std::abs (wetAccumulator[2 * k + 1]));
        }

        frame.sampleRate = sampleRate;
        frame.algorithm = algorithm;

        // Without a free slot the frame is dropped and collecting goes on, so a slow reader never
        // holds up the audio.
        if (auto* slot = telemetryRing.reserve())
        {
            *slot = frame;
            telemetryRing.commit();
        }

        telemetryFill = 0;
    }
}

std::array<ReverbCurvePoint, 5> OmbrixReverb::decayCurve (int algorithmNumber, float b, float t) noexcept
{
    // Both factors are relative to the mid band, where 1 means an equal decay. In the exponential
    // cases the low factor is 1 at a low decay of 0.5, and the high factor is 1 at a tone of 0.65
    // or, for Prism, 0.6.
    float lowFactor, highFactor;

    switch (algorithmNumber)
    {
        case eventHorizon:
            lowFactor = std::exp2 ((b - 0.5f) * 1.5f);
            highFactor = std::exp2 ((t - 0.65f) * 1.8f);
            break;
        case prism:
            lowFactor = std::exp2 ((b - 0.5f) * 1.2f);
            highFactor = std::exp2 ((t - 0.6f) * 1.7f);
            break;
        case singularity:
            lowFactor = std::exp2 ((b - 0.5f) * 1.5f);
            highFactor = std::exp2 ((t - 0.65f) * 1.7f);
            break;
        default:
            lowFactor = 0.75f + 0.5f * b;
            highFactor = 0.65f + 0.6f * t;
            break;
    }

    // A logarithmic height: factor 1 sits at 0.5, each doubling adds 0.25, and 4 reaches the top.
    // The floor of 0.125 keeps the logarithm finite and already lies below the visible range.
    const auto height = [] (float factor)
    { return std::clamp (0.5f + 0.25f * std::log2 (std::max (factor, 0.125f)), 0.0f, 1.0f); };

    const auto yLow = height (lowFactor);
    const auto yHigh = height (highFactor);
    // The middle point stays at 0.5 and the inner ones take a small part of the outer bend. For
    // Prism at low decay 1 the low factor is 2^0.6, so the first height is 0.65 and the second 0.5
    // + 0.175 * 0.15, about 0.526.
    return { { { 0.05f, yLow }, { 0.15f, 0.5f + 0.175f * (yLow - 0.5f) }, { 0.4f, 0.5f }, { 0.75f, 0.5f + 0.225f * (yHigh - 0.5f) }, { 0.95f, yHigh } } };
}
