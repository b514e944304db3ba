// Shared unison state; see UnisonVoices.h.
#include "engine/oscillators/UnisonVoices.h"

#include "engine/oscillators/LaneMath.h"
#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
// Holds the unison state of an oscillator and turns it into frequencies for groups of lanes.
// Setters clean the inputs and only mark the state dirty; a refresh then rebuilds the layout and
// the per-lane arrays that the frequency methods read. Those methods are const and never refresh,
// so a pending change must be refreshed before they are called. Starting a note reseeds the drift
// and the random draws and refreshes at once.
constexpr uint32_t zeroSeedReplacement = 1831565813u;
// Mixed into the seed of the layout draws so that they do not start from the same seed as the
// drift.
constexpr uint32_t layoutSalt = 0xA3C59AC3u;
constexpr float beatLawMinimumHz = 5.0f;

// The lane loops load whole registers from arrays of this size; with a remainder the last load
// would run past the end.
static_assert (kMaxUnisonVoices % kLanesPerRegister == 0, "unison lanes fill whole registers");
} // namespace

UnisonVoices::UnisonVoices()
{
    // Gives the layout usable draws before the first note; start replaces them with draws from the
    // note's seed.
    draws.drawSeeded ((std::uint32_t) juce::Time::currentTimeMillis());
    refresh();
}

//==============================================================================
void UnisonVoices::setVoiceCount (int count) noexcept
{
    // Each partial setter copies the current settings and goes through setSettings, so clamping
    // and change detection live in one place.
    auto next = settings;
    next.voices = count;
    setSettings (next);
}

void UnisonVoices::setDetuneSpread (float detune, float spread) noexcept
{
    auto next = settings;
    next.detune = detune;
    next.spread = spread;
    setSettings (next);
}

void UnisonVoices::setShape (float blend, float phaseRandom, float driftAmount, int mode) noexcept
{
    auto next = settings;
    next.blend = blend;
    next.phaseRandom = phaseRandom;
    next.drift = driftAmount;
    next.mode = mode;
    setSettings (next);
}

void UnisonVoices::setSettings (const UnisonSettings& newSettings) noexcept
{
    // Inputs are cleaned before the comparison, so a repeated out-of-range value is no change:
    // asking for 40 voices while 16 are stored leaves the state clean.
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
        // The drift takes its amount immediately, while the layout waits for the next refresh.
        drift.setAmount (settings.drift);
        dirty = true;
    }
}

const UnisonLayout& UnisonVoices::getLayout() noexcept
{
    refreshIfNeeded();
    return layout;
}

void UnisonVoices::refresh() noexcept
{
    dirty = false;
    computeUnisonLayout (settings, draws, layout);

    const auto detune = settings.detune;
    const auto mode = settings.mode;
    const auto detuneCents = unisonDetuneCents (mode);
    // The power lifts small detunes: 0.5 becomes about 0.64, so mode 0 beats at 1.6 Hz instead of
    // 1.25 Hz.
    const auto beat = unisonBeatHz (mode) * std::pow (detune, 0.65f);
    lawBlend = unisonDetuneLawBlend (detune);
    // Integer division rounds up to whole registers: with four lanes each, five voices give eight
    // lanes.
    activeLanes = (layout.count + kLanesPerRegister - 1) / kLanesPerRegister * kLanesPerRegister;

    // Runs over all lanes, not just the used ones, so that a lowered voice count overwrites old
    // values and the padding lanes get gain 0.
    for (size_t i = 0; i < (size_t) kMaxUnisonVoices; ++i)
    {
        const auto inUse = (int) i < layout.count;
        const auto& voice = layout.voices[i];
        const auto position = inUse ? std::clamp (voice.detunePosition, -1.5f, 1.5f) : 0.0f;
        const auto beatPosition = mode == 4 ? std::clamp (position, -1.0f, 1.0f) : position;
        intervals[i] = inUse ? voice.interval : 1.0f;
        centsRatios[i] = fastCentsToRatio (detuneCents * position * detune) * intervals[i];
        // Positions beyond 1 add nothing here and widen only the cents law. The offset stays in
        // Hz, without the interval, because detunedLanes adds it to a frequency that already
        // includes it.
        beatOffsets[i] = std::clamp (beat * beatPosition, -beat, beat);
        gainsLeft[i] = inUse ? voice.amplitude * voice.panLeft : 0.0f;
        gainsRight[i] = inUse ? voice.amplitude * voice.panRight : 0.0f;
    }
}

//==============================================================================
void UnisonVoices::start (uint32_t seed, float* startPhases) noexcept
{
    // Seed 0 gets a fixed replacement, so it is as repeatable as any other seed.
    const auto base = seed == 0 ? zeroSeedReplacement : seed;
    drift.setAmount (settings.drift);
    drift.start (base);

    // The layout's random values belong to the note: drawn here once and
    // reused by every recomputation until the next note.
    draws.drawSeeded (seedHash (base ^ layoutSalt));
    // Unconditional, because new draws change the layout even when no setting did and dirty is
    // false.
    refresh();

    // Writes a phase for every possible lane, so startPhases needs room for kMaxUnisonVoices
    // floats.
    for (size_t i = 0; i < (size_t) kMaxUnisonVoices; ++i)
        startPhases[i] = (int) i < layout.count ? wrapPhase (layout.voices[i].phaseOffset) : 0.0f;
}

namespace
{
using namespace LaneMath;

// The detuned frequency of four lanes before drift. Two-law detune: a fixed
// beat offset in Hz (bounded to ±20 % of the voice's frequency) blended with
// the fixed cents interval; below 5 Hz the cents law alone. F × (beat ratio)
// is written as the offset frequency itself, which needs no division.
Lane detunedLanes (Lane base, Lane blend, const float* intervals, const float* centsRatios, const float* beatOffsets) noexcept
{
    // The interval is applied first, so the 20 % bound and the 5 Hz limit are judged per lane: at
    // a base of 8 Hz, a lane one octave down runs at 4 Hz and uses the cents law alone.
    const auto voiceFrequency = base * Lane::fromRawArray (intervals);
    const auto centsFrequency = base * Lane::fromRawArray (centsRatios);
    const auto bound = voiceFrequency * Lane::expand (0.2f);
    const auto offset = Lane::min (Lane::max (Lane::fromRawArray (beatOffsets), Lane::expand (0.0f) - bound), bound);
    const auto beatFrequency = Lane::max (voiceFrequency + offset, Lane::expand (0.01f));
    const auto blended = beatFrequency + (centsFrequency - beatFrequency) * blend;
    return select (Lane::greaterThanOrEqual (voiceFrequency, Lane::expand (beatLawMinimumHz)), blended, centsFrequency);
}
} // namespace

void UnisonVoices::computeDetunedFrequencies (float frequency, float* lanes) const noexcept
{
    const auto base = Lane::expand (frequency);
    const auto blend = Lane::expand (lawBlend);

    // Only the active lanes are written; the rest of the output keeps its old contents.
    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
        detunedLanes (base, blend, intervals.data() + lane, centsRatios.data() + lane, beatOffsets.data() + lane)
            .copyToRawArray (lanes + lane);
}

void UnisonVoices::computeFrequencies (float frequency, float* lanes) const noexcept
{
    const auto base = Lane::expand (frequency);
    const auto blend = Lane::expand (lawBlend);
    const auto* startOffsets = drift.getIntervalStartOffsets();
    const auto* offsetSteps = drift.getOffsetSteps();
    const auto stepsTaken = Lane::expand (drift.getStepsTaken());

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        const auto detuned = detunedLanes (base, blend, intervals.data() + lane, centsRatios.data() + lane, beatOffsets.data() + lane);
        // The drift is a straight line within a control interval: a start of 0.001 and a step of
        // 0.00001 give 0.0011 after ten steps, which moves 440 Hz to about 440.48 Hz.
        const auto offsets = Lane::fromRawArray (startOffsets + lane) + Lane::fromRawArray (offsetSteps + lane) * stepsTaken;
        (detuned + detuned * offsets).copyToRawArray (lanes + lane);
    }
}

void UnisonVoices::computeFrequencySteps (float frequency, float* steps) const noexcept
{
    const auto base = Lane::expand (frequency);
    const auto blend = Lane::expand (lawBlend);
    const auto* driftSteps = drift.getOffsetSteps();

    for (int lane = 0; lane < activeLanes; lane += kLanesPerRegister)
    {
        // The slope of the line in computeFrequencies, so adding it once per sample follows the
        // same path up to rounding while frequency, settings and drift steps stay the same.
        const auto detuned = detunedLanes (base, blend, intervals.data() + lane, centsRatios.data() + lane, beatOffsets.data() + lane);
        (detuned * Lane::fromRawArray (driftSteps + lane)).copyToRawArray (steps + lane);
    }
}
} // namespace OMBRIX::Oscillators
