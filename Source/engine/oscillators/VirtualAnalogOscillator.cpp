// Virtual-analog oscillator with unison; see VirtualAnalogOscillator.h.
#include "engine/oscillators/VirtualAnalogOscillator.h"

#include "engine/oscillators/LaneMath.h"
#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr uint32_t zeroSeedReplacement = 1831565813u;
constexpr uint32_t layoutSalt = 0xA3C59AC3u;

static_assert (kMaxUnisonVoices % kLanesPerRegister == 0, "unison lanes fill whole registers");

float clampUnit (float value) noexcept
{
    return std::clamp (finiteOr (value, 0.0f), 0.0f, 1.0f);
}

using namespace LaneMath;

// sin (2π t) for t in 0..1: reflected into -π/2..π/2, then an odd Taylor
// polynomial to the 11th power (error below 1e-7).
Lane sineOfPhase (Lane t) noexcept
{
    const auto half = Lane::expand (0.5f);
    const auto quarter = Lane::expand (0.25f);
    auto x = half - t; // sin (2π t) = sin (2π (0.5 - t)), x in -0.5..0.5
    const auto upper = Lane::greaterThan (x, quarter);
    const auto lower = Lane::lessThan (x, Lane::expand (-0.25f));
    x = select (upper, half - x, select (lower, Lane::expand (-0.5f) - x, x));
    const auto a = x * Lane::expand (kTwoPi);
    const auto a2 = a * a;
    auto p = Lane::expand (-2.5052108e-8f);
    p = p * a2 + Lane::expand (2.7557319e-6f);
    p = p * a2 + Lane::expand (-1.9841270e-4f);
    p = p * a2 + Lane::expand (8.3333333e-3f);
    p = p * a2 + Lane::expand (-1.6666667e-1f);
    p = p * a2 + Lane::expand (1.0f);
    return a * p;
}
} // namespace

VirtualAnalogOscillator::VirtualAnalogOscillator()
    : twister ((std::mt19937::result_type) juce::Time::currentTimeMillis())
{
    draws.draw (twister);
    refreshLayout();
}

//==============================================================================
void VirtualAnalogOscillator::setVoiceCount (int count) noexcept
{
    count = std::clamp (count, 1, kMaxUnisonVoices);

    if (count != settings.voices)
    {
        settings.voices = count;
        markLayoutDirty();
    }
}

void VirtualAnalogOscillator::setUnisonDetuneSpread (float detune, float spread) noexcept
{
    auto next = settings;
    next.detune = clampUnit (detune);
    next.spread = clampUnit (spread);
    setUnisonSettings (next);
}

void VirtualAnalogOscillator::setUnisonShape (float blend, float phaseRandom, float driftAmount, int mode) noexcept
{
    auto next = settings;
    next.blend = clampUnit (blend);
    next.phaseRandom = clampUnit (phaseRandom);
    next.drift = clampUnit (driftAmount);
    next.mode = std::clamp (mode, 0, kNumUnisonModes - 1);
    setUnisonSettings (next);
}

void VirtualAnalogOscillator::setUnisonSettings (const UnisonSettings& newSettings) noexcept
{
    UnisonSettings next;
    next.voices = std::clamp (newSettings.voices, 1, kMaxUnisonVoices);
    next.detune = clampUnit (newSettings.detune);
    next.spread = clampUnit (newSettings.spread);
    next.blend = clampUnit (newSettings.blend);
    next.phaseRandom = clampUnit (newSettings.phaseRandom);
    next.drift = clampUnit (newSettings.drift);
    next.mode = std::clamp (newSettings.mode, 0, kNumUnisonModes - 1);

    if (next != settings)
    {
        settings = next;
        drift.setAmount (settings.drift);
        markLayoutDirty();
    }
}

const UnisonLayout& VirtualAnalogOscillator::getLayout() noexcept
{
    if (layoutDirty)
        refreshLayout();

    return layout;
}

void VirtualAnalogOscillator::refreshLayout() noexcept
{
    layoutDirty = false;
    computeUnisonLayout (settings, draws, layout);

    const auto detune = settings.detune;
    const auto mode = settings.mode;
    const auto detuneCents = unisonDetuneCents (mode);
    const auto beat = unisonBeatHz (mode) * std::pow (detune, 0.65f);
    lawBlend = unisonDetuneLawBlend (detune);
    activeLanes = (layout.count + kLanesPerRegister - 1) / kLanesPerRegister * kLanesPerRegister;

    for (size_t i = 0; i < (size_t) kMaxUnisonVoices; ++i)
    {
        const auto inUse = (int) i < layout.count;
        const auto& voice = layout.voices[i];
        const auto position = inUse ? std::clamp (voice.detunePosition, -1.5f, 1.5f) : 0.0f;
        const auto beatPosition = mode == 4 ? std::clamp (position, -1.0f, 1.0f) : position;
        intervals[i] = inUse ? voice.interval : 1.0f;
        centsRatios[i] = fastCentsToRatio (detuneCents * position * detune) * intervals[i];
        beatOffsets[i] = std::clamp (beat * beatPosition, -beat, beat);
        gainsLeft[i] = inUse ? voice.amplitude * voice.panLeft : 0.0f;
        gainsRight[i] = inUse ? voice.amplitude * voice.panRight : 0.0f;
    }
}

//==============================================================================
void VirtualAnalogOscillator::start (uint32_t seed) noexcept
{
    const auto base = seed == 0 ? zeroSeedReplacement : seed;
    drift.setAmount (settings.drift);
    drift.start (base);

    // The layout's random values belong to the note: drawn here once, reused by
    // every recomputation until the next note.
    twister.seed (seedHash (base ^ layoutSalt));
    draws.draw (twister);
    refreshLayout();

    for (size_t i = 0; i < (size_t) kMaxUnisonVoices; ++i)
    {
        const auto offset = (int) i < layout.count ? layout.voices[i].phaseOffset : 0.0f;
        phases[i] = wrapPhase (offset);
    }
}

float VirtualAnalogOscillator::getPhase (int voice) const noexcept
{
    return phases[(size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1)];
}

void VirtualAnalogOscillator::resetPhases() noexcept
{
    std::fill (phases.begin(), phases.begin() + settings.voices, 0.0f);
}

void VirtualAnalogOscillator::scalePhases (float amount) noexcept
{
    const auto keep = 1.0f - finiteOr (amount, 0.0f);

    for (int i = 0; i < settings.voices; ++i)
        phases[(size_t) i] = wrapPhase (keep * phases[(size_t) i]);
}

//==============================================================================
void VirtualAnalogOscillator::render (float frequency, float pulseWidth, float phaseInput, double sampleRate,
                                      float& outLeft, float& outRight) noexcept
{
    outLeft = 0.0f;
    outRight = 0.0f;
    wrapped = false;

    if (layoutDirty)
        refreshLayout();

    if (! (sampleRate > 0.0) || ! std::isfinite (sampleRate))
        return;

    drift.advance (sampleRate);

    const auto safeFrequency = finiteOr (frequency, 0.0f);
    const auto width = std::clamp (finiteOr (pulseWidth, 0.5f), 0.05f, 0.95f);
    const auto phaseShift = wrapPhase (finiteOr (phaseInput, 0.0f));
    const auto inverseRate = (float) (1.0 / sampleRate);

    switch (waveform)
    {
        case 0: renderLanes<0> (safeFrequency, width, phaseShift, inverseRate, outLeft, outRight); break;
        case 1: renderLanes<1> (safeFrequency, width, phaseShift, inverseRate, outLeft, outRight); break;
        case 2: renderLanes<2> (safeFrequency, width, phaseShift, inverseRate, outLeft, outRight); break;
        case 3: renderLanes<3> (safeFrequency, width, phaseShift, inverseRate, outLeft, outRight); break;
        default: renderLanes<-1> (safeFrequency, width, phaseShift, inverseRate, outLeft, outRight); break;
    }

    if (! std::isfinite (outLeft) || ! std::isfinite (outRight))
    {
        outLeft = 0.0f;
        outRight = 0.0f;
    }
}

template <int Waveform>
void VirtualAnalogOscillator::renderLanes (float frequency, float pulseWidth, float phaseShift, float inverseRate,
                                           float& outLeft, float& outRight) noexcept
{
    const auto one = Lane::expand (1.0f);
    const auto baseFrequency = Lane::expand (frequency);
    const auto beatLawFloor = Lane::expand (5.0f);
    const auto blend = Lane::expand (lawBlend);
    const auto maxStep = Lane::expand (kMaxPhaseIncrement);
    const auto shift = Lane::expand (phaseShift);
    const auto width = Lane::expand (pulseWidth);
    const auto rate = Lane::expand (inverseRate);
    const auto* driftOffsets = drift.getRatioOffsets();
    auto left = Lane::expand (0.0f);
    auto right = Lane::expand (0.0f);

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        // Two-law detune: a fixed beat offset in Hz (bounded to ±20 % of the
        // voice's frequency) blended with the fixed cents interval; below
        // 5 Hz the cents law alone.
        const auto voiceFrequency = baseFrequency * Lane::fromRawArray (intervals.data() + lane);
        const auto centsFrequency = baseFrequency * Lane::fromRawArray (centsRatios.data() + lane);
        const auto bound = voiceFrequency * Lane::expand (0.2f);
        const auto offset = Lane::min (Lane::max (Lane::fromRawArray (beatOffsets.data() + lane), Lane::expand (0.0f) - bound), bound);
        const auto beatFrequency = Lane::max (voiceFrequency + offset, Lane::expand (0.01f));
        const auto blended = beatFrequency + (centsFrequency - beatFrequency) * blend;
        auto detuned = select (Lane::greaterThanOrEqual (voiceFrequency, beatLawFloor), blended, centsFrequency);
        detuned = detuned + detuned * Lane::fromRawArray (driftOffsets + lane);

        auto dt = detuned * rate;
        dt = Lane::min (Lane::max (dt, Lane::expand (0.0f) - maxStep), maxStep);
        const auto phase = Lane::fromRawArray (phases.data() + lane);
        const auto t = fracLane (phase + shift);
        const auto stepSize = Lane::abs (dt);
        const auto inverseStepSize = inverseStep (stepSize);
        Lane y = Lane::expand (0.0f);

        if constexpr (Waveform == 0)
        {
            y = (t + t) - one - polyBlep (t, stepSize, inverseStepSize);
        }
        else if constexpr (Waveform == 1)
        {
            const auto level = select (Lane::greaterThan (width, t), one, Lane::expand (-1.0f));
            y = polyBlep (t, stepSize, inverseStepSize) + level
                - polyBlep (fracLane (t - width + one), stepSize, inverseStepSize);
        }
        else if constexpr (Waveform == 2)
        {
            y = sineOfPhase (t);
        }
        else if constexpr (Waveform == 3)
        {
            const auto half = Lane::expand (0.5f);
            const auto opposite = fracLane (t + half);
            const auto corner = Lane::expand (8.0f) * stepSize;
            const auto linear = one - Lane::expand (4.0f) * Lane::abs (t - half);
            y = corner * polyBlamp (t, stepSize, inverseStepSize) + linear
                - corner * polyBlamp (opposite, stepSize, inverseStepSize);
        }

        const auto advanced = phase + dt;
        (advanced - floorLane (advanced)).copyToRawArray (phases.data() + lane);

        if (lane == 0)
            wrapped = advanced.get (0) >= 1.0f;

        left = left + y * Lane::fromRawArray (gainsLeft.data() + lane);
        right = right + y * Lane::fromRawArray (gainsRight.data() + lane);
    }

    outLeft = left.sum();
    outRight = right.sum();
}
} // namespace OMBRIX::Oscillators
