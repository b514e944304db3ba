/*
 * Plays a sample through up to sixteen unison voices, each with its own read position, and mixes
 * them to stereo one sample per call. start only arms the voices; the first render that follows
 * triggers them, fixing region, loop and start position from the settings of that moment. From
 * then on renderVoice reads, crossfades at the loop seam and advances each position. Changes to
 * the unison settings only mark the layout dirty, and it is recomputed by the next start or
 * render.
 */
#include "engine/oscillators/SampleOscillator.h"

#include "engine/oscillators/OscillatorMath.h"
#include "engine/oscillators/SampleReads.h"
#include "platform/NumericHelpers.h"

#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
using OMBRIX::Sampling::SampleAsset;

constexpr uint32_t kZeroSeedReplacement = 1831565813u;
constexpr uint32_t kLayoutSalt = 0xA3C59AC3u;
constexpr uint32_t kGolden = 0x9E3779B9u;
constexpr uint32_t kZeroStartState = 0xA341316Cu;
constexpr float kSqrtTwo = 1.4142135f;
constexpr float kQuarterTurn = 1.5707964f;

double sourceRateOf (const SampleAsset& source) noexcept
{
    return std::isfinite (source.sampleRate) && source.sampleRate > 0.0 ? source.sampleRate : 44100.0;
}

// A source a voice can play: one or two channels and a length that agrees with the buffer, at least 2 frames.
bool isPlayable (const SampleAsset* source) noexcept
{
    // The minimum of two frames keeps the last frame index at 1 or more, which trigger divides by.
    return source != nullptr && (source->numChannels == 1 || source->numChannels == 2) && source->lengthSamples >= 2
           && source->lengthSamples == (std::int64_t) source->buffer.getNumSamples();
}

float uniformOf (uint32_t x) noexcept
{
    // Dropping the low 8 bits leaves 24, which a float holds exactly.
    return (float) (x >> 8) * 5.960465e-8f;
}

using OMBRIX::Math::finiteOrZero;
} // namespace

SampleOscillator::SampleOscillator()
    : twister ((std::mt19937::result_type) juce::Time::currentTimeMillis())
{
    // render may compute a layout before any start, so the draws need values from the beginning.
    draws.draw (twister);
}

void SampleOscillator::setSampleRate (double rate) noexcept
{
    sampleRate = rate > 0.0 ? rate : 44100.0;
    // One-pole step for a 5 ms time constant: at 44100 Hz it is 1 - exp (-1 / 220.5), about 0.0045
    // per sample.
    gainCoefficient = (float) (1.0 - std::exp (-1.0 / (sampleRate * 0.005)));
}

void SampleOscillator::setUnisonSettings (const UnisonSettings& settings) noexcept
{
    // The count comes from the block settings alone (setVoiceCount).
    auto incoming = settings;
    incoming.voices = unison.voices;

    // The current count was copied in first, so settings that differ only in their voice count do
    // not dirty the layout.
    if (incoming == unison)
        return;

    unison = incoming;
    layoutDirty = true;
}

void SampleOscillator::setVoiceCount (int count) noexcept
{
    const auto n = juce::jlimit (1, kMaxUnisonVoices, count);

    if (n != unison.voices)
    {
        unison.voices = n;
        layoutDirty = true;
    }
}

void SampleOscillator::refreshLayout() noexcept
{
    if (! layoutDirty)
        return;

    computeUnisonLayout (unison, draws, layout);
    layoutDirty = false;
}

void SampleOscillator::start (const SampleAsset* source, uint32_t seed, int note, double preparedNote) noexcept
{
    const auto b = seed == 0 ? kZeroSeedReplacement : seed;

    // The layout's random values are the note's own when it randomises phases; otherwise they carry on.
    if (unison.phaseRandom > kAmountEpsilon)
    {
        // Seeding from the note makes the same seed give the same draws, whatever was played
        // before.
        twister.seed (seedHash (b ^ kLayoutSalt));
        layoutDirty = true;
    }

    // A settings change that render has already laid out has cleared the flag, so without phase
    // randomisation the old draws are kept.
    if (layoutDirty)
        draws.draw (twister);

    refreshLayout();

    const auto n = juce::jlimit (1, kMaxUnisonVoices, unison.voices);

    // Covers all sixteen voices, so those beyond the count fall silent. Raising the count during a
    // note therefore adds voices that stay silent until the next start.
    for (int i = 0; i < kMaxUnisonVoices; ++i)
    {
        auto& v = voices[(size_t) i];
        v.looped = false;
        v.position = 0.0;
        v.firstPass = true;

        if (i < n)
        {
            v.source = source;
            v.preparedNote = preparedNote;
            v.fallbackRoot = note < 0 ? 0 : juce::jmin (note, 127);
            // The region and loop settings arrive only with render, so the voice is set up there.
            v.needsTrigger = true;
            v.finished = false;
            v.randomState = seedHash (b + (uint32_t) (i + 1) * kGolden);
        }
        else
        {
            v.source = nullptr;
            v.needsTrigger = false;
            v.finished = true;
        }
    }
}

void SampleOscillator::stop() noexcept
{
    for (auto& v : voices)
    {
        v.source = nullptr;
        v.needsTrigger = false;
        v.finished = true;
        v.looped = false;
        v.position = 0.0;
        v.firstPass = true;
    }

    wrapped = false;
}

// Sends sounding voices back to the edge that playback begins from, using the region, loop and
// mode stored by trigger. The random start offset is not applied again, and voices that have
// finished stay finished.
void SampleOscillator::restart() noexcept
{
    const auto n = juce::jlimit (1, kMaxUnisonVoices, unison.voices);

    for (int i = 0; i < n; ++i)
    {
        auto& v = voices[(size_t) i];

        if (v.source == nullptr || v.finished)
            continue;

        if (v.mode == 2)
            v.position = v.reverse ? v.loopEnd : v.loopStart;
        else
            v.position = v.reverse ? v.regionEnd : v.regionStart;

        v.needsTrigger = false;
        v.firstPass = false;
        v.looped = false;
    }
}

void SampleOscillator::trigger (SampleVoice& v, const SampleSettings& s, const SampleModulation& mod) const noexcept
{
    v.needsTrigger = false;
    // Held true until the setup is complete, so the early return for an unplayable source leaves
    // the voice silent.
    v.finished = true;
    v.looped = false;
    v.firstPass = true;

    if (! isPlayable (v.source))
        return;

    // Index of the last frame; positions given as 0..1 are scaled by it, so 1 lands on the final
    // frame.
    const auto m = (double) (v.source->buffer.getNumSamples() - 1);

    // Region. A start at or after the end moves to one frame before it; an end of 0 means the whole sample.
    auto a = (double) Math::clampedOr (s.start + Math::finiteOr (mod.start, 0.0f), 0.0f, 1.0f, 0.0f);
    auto e = (double) Math::clampedOr (s.end, 0.0f, 1.0f, 1.0f);

    if (a >= e)
    {
        if (e <= 0.0)
            e = 1.0;

        // With m = 1000, start 0.6 and end 0.5, the start becomes 0.499 and the region runs over
        // frames 499 to 500.
        if (a >= e)
            a = juce::jmin (juce::jmax (e - 1.0 / m, 0.0), a);
    }

    v.regionStart = a * m;
    v.regionEnd = e * m;

    // A start moved to one frame before the end keeps its frame despite rounding.
    if (v.regionEnd - v.regionStart < 1.0 - 1e-9)
    {
        // A region shorter than one frame falls back to the whole sample: with m = 1000, start 0.5
        // and end 0.5004 span only 0.4 frames.
        v.regionStart = 0.0;
        v.regionEnd = m;
    }

    v.mode = juce::jlimit (0, 2, s.mode);
    // A root setting below 1 means none is set, and the note passed to start is used in its place.
    v.rootNote = s.rootNote >= 1 ? juce::jmin (s.rootNote, 127) : juce::jlimit (0, 127, v.fallbackRoot);

    // Loop, at least 64 frames: widened forwards, or to the region's last 64 frames at its end.
    const auto rs = v.regionStart, re = v.regionEnd;
    // Loop points are fractions of the whole sample, not of the region, and are then clamped into
    // the region.
    auto ls = juce::jlimit (rs, re, (double) Math::finiteOr (s.loopStart, 0.0f) * m);
    auto le = juce::jlimit (rs, re, (double) Math::finiteOr (s.loopEnd, 1.0f) * m);

    // Loop points in reverse order also end up here, since their difference is negative. In a
    // region of 0 to 1000, a loop of 980 to 990 would end at 1044, so it becomes 936 to 1000.
    if (le - ls < kMinLoopFrames)
    {
        le = ls + kMinLoopFrames;

        if (le > re)
        {
            ls = juce::jmax (re - kMinLoopFrames, rs);
            le = re;
        }
    }

    if (ls >= le || le - ls < 1.0 - 1e-9)
    {
        ls = rs;
        le = re;
    }

    // This happens when the region itself is under the minimum loop length; the voice then plays
    // it once instead of looping.
    if (v.mode == 2 && le - ls < kMinLoopFrames)
        v.mode = 1;

    v.reverse = s.reverse;

    // Start, randomised towards the far end of the loop (Loop) or the region.
    v.randomState = Generators::lowbias32 (v.randomState + kGolden);

    if (v.randomState == 0)
        v.randomState = kZeroStartState;

    const auto r = (double) Math::clampUnit (s.startRandom + Math::finiteOr (mod.startRandom, 0.0f)) * (double) uniformOf (v.randomState);

    if (v.mode == 2)
    {
        // For a loop of 1000 to 2000 and r = 0.25, playback starts at 1250 forwards or 1750 in
        // reverse.
        const auto o = (le - ls) * r;
        v.position = juce::jlimit (ls, le, v.reverse ? le - o : ls + o);
    }
    else
    {
        const auto o = (re - rs) * r;
        v.position = juce::jlimit (rs, re, v.reverse ? re - o : rs + o);
    }

    const auto crossfadeMs = juce::jmax (Math::finiteOr (s.crossfadeMs + Math::finiteOr (mod.crossfadeMs, 0.0f), 0.0f), 0.0f);
    // Counted in source frames and capped at half the loop: 10 ms at 44100 Hz is 441 frames, but a
    // 600-frame loop allows 300.
    v.crossfadeFrames = juce::jmin ((le - ls) * 0.5, (double) crossfadeMs * sourceRateOf (*v.source) / 1000.0);
    v.loopStart = ls;
    v.loopEnd = le;
    v.finished = false;

    // A prepared render already sounds at its note; anything else is repitched from the root.
    const auto root = v.preparedNote >= 0.0 ? v.preparedNote : (double) v.rootNote;
    // Note 69 is 440 Hz and each 12 notes double it, so a root of 57 gives 220 Hz.
    v.rootHz = 440.0 * std::pow (2.0, (root - 69.0) / 12.0);
}

void SampleOscillator::renderVoice (SampleVoice& v, float frequency, float& left, float& right, double rate) const noexcept
{
    left = right = 0.0f;

    if (! isPlayable (v.source) || v.finished || ! (rate > 0.0) || ! std::isfinite (frequency) || ! (frequency > 0.0f))
        return;

    if (! std::isfinite (v.rootHz) || ! (v.rootHz > 0.0))
        return;

    // Source frames per output sample: 880 Hz over a 440 Hz root, with a 44100 Hz source at a
    // 48000 Hz output, gives 2 * 0.91875 = 1.8375.
    auto step = (double) frequency / v.rootHz * (sourceRateOf (*v.source) / rate);

    if (v.reverse)
        step = -step;

    if (step == 0.0 || ! std::isfinite (step))
        return;

    // Read at the position, across the loop seam in Loop mode.
    const auto& buffer = v.source->buffer;
    const auto frames = buffer.getNumSamples();
    const auto* dataL = buffer.getReadPointer (0);
    // A mono source shares one pointer for both sides, which the plain read below uses to skip the
    // second interpolation.
    const auto* dataR = buffer.getNumChannels() >= 2 && v.source->numChannels >= 2 ? buffer.getReadPointer (1) : dataL;
    const auto x = v.position;
    const auto loopLength = v.loopEnd - v.loopStart;
    auto seam = false;

    if (v.mode == 2 && v.crossfadeFrames > 1.0)
    {
        const auto g = juce::jmin (loopLength * 0.5, v.crossfadeFrames);

        if (g > 1.0 && loopLength >= kMinLoopFrames)
        {
            auto d = 0.0, partner = 0.0;

            // The partner runs over the g frames that lead into the other end of the loop, so the
            // fade lands exactly where playback goes on after the wrap.
            if (! v.reverse && x >= v.loopEnd - g && x < v.loopEnd)
            {
                // For a loop of 1000 to 2000 and g = 100, position 1950 gives d = 50 and partner
                // 950; as the position nears 2000 the partner nears 1000, where the wrap lands.
                d = x - (v.loopEnd - g);
                partner = v.loopStart - g + d;
                seam = true;
            }
            else if (v.reverse && x > v.loopStart && x <= v.loopStart + g)
            {
                // The mirror image: position 1050 gives d = 50 and partner 2050, which reaches the
                // loop end as the position reaches the loop start.
                d = v.loopStart + g - x;
                partner = v.loopEnd + g - d;
                seam = true;
            }

            if (seam)
            {
                // Equal power into the other end of the loop.
                const auto a = (float) juce::jlimit (0.0, 1.0, d / g) * kQuarterTurn;
                // The squares of the two gains sum to 1; halfway through the fade both are about
                // 0.707.
                const auto out = std::cos (a), in = std::sin (a);
                left = finiteOrZero (out * readSampleCubicAt (dataL, frames, x) + in * readSampleCubicAt (dataL, frames, partner));
                right = finiteOrZero (out * readSampleCubicAt (dataR, frames, x) + in * readSampleCubicAt (dataR, frames, partner));
            }
        }
    }

    if (! seam)
    {
        left = readSampleCubicAt (dataL, frames, x);
        right = dataR == dataL ? left : readSampleCubicAt (dataR, frames, x);
    }

    // Advancing after the read lets the first sample come from the start position itself.
    v.position += step;

    if (v.mode == 2)
    {
        if (! v.reverse && v.position >= v.loopEnd)
        {
            // Keeping the overshoot holds the pitch steady across the wrap: 2001.5 in a loop of
            // 1000 to 2000 becomes 1001.5. fmod also covers a step longer than the loop.
            v.position = v.loopStart + std::fmod (juce::jmax (v.position - v.loopEnd, 0.0), loopLength);
            v.firstPass = false;
            v.looped = true;
        }
        else if (v.reverse && v.position <= v.loopStart)
        {
            v.position = v.loopEnd - std::fmod (juce::jmax (v.loopStart - v.position, 0.0), loopLength);
            v.firstPass = false;
            v.looped = true;
        }
    }
    else if ((! v.reverse && v.position >= v.regionEnd) || (v.reverse && v.position <= v.regionStart))
    {
        // The sample just read still sounds; silence begins with the next call and lasts until
        // start arms the voice again.
        v.finished = true;
    }
}

void SampleOscillator::render (float frequency, const SampleSettings& settings, const SampleModulation& modulation,
                               float& outLeft, float& outRight, double rate) noexcept
{
    outLeft = outRight = 0.0f;
    wrapped = false;

    if (rate > 0.0 && std::abs (rate - sampleRate) > 1e-9)
        setSampleRate (rate);

    refreshLayout();
    const auto n = juce::jlimit (1, kMaxUnisonVoices, unison.voices);

    // A 5 ms one-pole towards the modulated gain.
    const auto target = Math::clampedOr (Math::finiteOr (modulation.gain, 0.0f) + settings.gain, 0.0f, 2.0f, 1.0f);
    // Smoothed ahead of the frequency check, so the gain keeps moving while an unusable frequency
    // mutes the output.
    smoothedGain += (target - smoothedGain) * gainCoefficient;
    const auto gain = std::isfinite (smoothedGain) ? smoothedGain : 0.0f;

    // Voices neither trigger nor advance on this path, so a pending trigger waits for the first
    // usable frequency.
    if (! std::isfinite (frequency) || ! (frequency > 0.0f))
        return;

    for (int i = 0; i < n; ++i)
    {
        auto& v = voices[(size_t) i];
        v.looped = false;

        // Start, end, loop, mode and direction are taken only here; later changes to them leave a
        // sounding voice as it is, while gain is followed on each call.
        if (v.needsTrigger)
            trigger (v, settings, modulation);

        const auto& entry = layout.voices[(size_t) i];
        float l = 0.0f, r = 0.0f;
        renderVoice (v, frequency * entry.ratio, l, r, rate);

        // Detuned voices wrap at different times, so the first one alone decides the wrap flag for
        // this sample.
        if (i == 0 && v.looped)
            wrapped = true;

        // The factor √2 lets one centred voice play at unity.
        outLeft += gain * entry.amplitude * finiteOrZero (l) * entry.panLeft * kSqrtTwo;
        outRight += gain * entry.amplitude * finiteOrZero (r) * entry.panRight * kSqrtTwo;
    }

    outLeft = finiteOrZero (outLeft);
    outRight = finiteOrZero (outRight);
}
} // namespace OMBRIX::Oscillators
