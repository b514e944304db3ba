// Unison layouts and the two-law detune; see UnisonLayout.h.
#include "engine/oscillators/UnisonLayout.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
// Turns one oscillator's unison settings and a note's stored random draws into per-voice pitch,
// pan, gain and start phase, and supplies the detune curves that blend a beat rate in Hz with an
// interval in cents. The layout is built in two passes: the first shapes each voice by mode, the
// second applies detune, spread and phase amount, and the gains are then scaled to unit energy.
// The functions keep no state between calls, so equal settings and draws give an equal layout.
constexpr std::array<float, kNumUnisonModes> layoutCents { 40.0f, 110.0f, 70.0f, 60.0f, 180.0f, 25.0f, 30.0f };
// Differs from layoutCents only in mode 4, 130 against 180: the two-law functions read this table,
// while the ratio stored in the layout uses the other.
constexpr std::array<float, kNumUnisonModes> detuneCents { 40.0f, 110.0f, 70.0f, 60.0f, 130.0f, 25.0f, 30.0f };
constexpr std::array<float, kNumUnisonModes> beatHz { 2.5f, 4.5f, 3.5f, 3.0f, 6.0f, 1.5f, 1.8f };
constexpr std::array<int, 3> fifthSemitones { 0, 7, 12 };

int clampMode (int mode) noexcept
{
    return std::clamp (mode, 0, kNumUnisonModes - 1);
}

bool sameFloat (float a, float b) noexcept
{
    // NaN never equals itself, so a NaN input always counts as a change.
    return a == b;
}
} // namespace

bool UnisonSettings::operator== (const UnisonSettings& other) const noexcept
{
    return voices == other.voices && mode == other.mode && sameFloat (detune, other.detune)
           && sameFloat (spread, other.spread) && sameFloat (blend, other.blend)
           && sameFloat (phaseRandom, other.phaseRandom) && sameFloat (drift, other.drift);
}

void UnisonRandomDraws::draw (std::mt19937& twister) noexcept
{
    // Every voice gets its values whatever the voice count, so raising the count during a note
    // finds draws already in place. The order of the loops decides which random word lands where;
    // changing it changes the sound of a given seed.
    for (auto& voice : chaos)
        for (auto& value : voice)
            value = uniformFromWord ((uint32_t) twister());

    for (auto& value : phase)
        value = uniformFromWord ((uint32_t) twister());
}

void UnisonRandomDraws::drawSeeded (std::uint32_t seed) noexcept
{
    std::mt19937 twister ((std::mt19937::result_type) seed);
    draw (twister);
}

float unisonDetuneCents (int mode) noexcept { return detuneCents[(size_t) clampMode (mode)]; }
float unisonBeatHz (int mode) noexcept { return beatHz[(size_t) clampMode (mode)]; }

void computeUnisonLayout (const UnisonSettings& settings, const UnisonRandomDraws& draws, UnisonLayout& layout) noexcept
{
    const auto n = std::clamp (settings.voices, 1, kMaxUnisonVoices);
    const auto e = clampUnit (settings.blend);
    const auto pr = clampUnit (settings.phaseRandom);
    const auto detune = clampUnit (settings.detune);
    const auto spread = clampUnit (settings.spread);
    const auto mode = clampMode (settings.mode);
    layout.count = n;

    // A single voice takes the neutral defaults, centred and undetuned. The early return also
    // keeps the division by n - 1 below from dividing by zero.
    if (n == 1)
    {
        layout.voices[0] = UnisonVoiceLayout {};
        return;
    }

    std::array<float, kMaxUnisonVoices> pans {};
    const auto halfCount = (float) (n / 2);

    for (int i = 0; i < n; ++i)
    {
        auto& voice = layout.voices[(size_t) i];
        // Voices are spaced evenly over -1..1: four voices give -1, -1/3, 1/3 and 1.
        const auto m = 2.0f * (float) i / (float) (n - 1) - 1.0f;
        const auto a = std::abs (m);
        const auto s = m < 0.0f ? -1.0f : 1.0f;
        const auto t = (i % 2) == 1 ? 1.0f : -1.0f;
        // Falls once per pair of voices: five voices give 1, 1, 2/3, 2/3, 1/3, while t alternates
        // the side.
        const auto r = std::clamp (1.0f - (float) (i / 2) / (halfCount + 1.0f), 0.0f, 1.0f);
        auto semitones = 0;
        auto shifted = false;
        float pan = 0.0f;
        float amplitude = 1.0f;

        switch (mode)
        {
            case 0:
                // The exponent falls from 1.6 to 0.85 as blend rises, moving inner voices
                // outwards: a = 1/3 gives about 0.17 at blend 0 and 0.39 at blend 1. The outermost
                // voices stay at -1 and 1.
                voice.detunePosition = s * std::pow (a, 1.6f - 0.75f * e);
                pan = m;
                amplitude = (1.1f - 0.4f * e) * (1.0f - a) + (0.7f + 0.4f * e) * a;
                break;

            case 1:
                voice.detunePosition = s * std::pow (a, 2.4f - 1.5f * e) * (0.9f + 0.8f * e);
                pan = (0.55f + 0.45f * e) * m;
                amplitude = (1.15f - 0.5f * e) * (1.0f - a) + (0.65f + 0.5f * e) * a;
                break;

            case 2:
            {
                voice.detunePosition = s * std::sin (a * kPi * 0.5f);
                // A fixed scatter rather than a random draw, so a voice index has the same pan in
                // every note; voice 0 sits in the centre.
                pan = std::sin (132.0f * (float) i);
                const auto z = m / (0.2f + 0.4f * e);
                amplitude = std::exp (-0.5f * z * z);
                break;
            }

            case 3:
            {
                // Position and pan both come from q, so pitch and side go together: voices on the
                // left are flat, those on the right sharp.
                const auto q = (0.6f + 0.4f * e) * t * std::pow (r, 1.6f - 0.8f * e);
                voice.detunePosition = (0.7f + 0.45f * e) * q;
                pan = q;
                amplitude = (1.1f - 0.3f * e) * (1.0f - std::abs (q)) + (0.8f + 0.4f * e) * std::abs (q);
                break;
            }

            case 4:
            {
                const auto& u = draws.chaos[(size_t) i];
                // At blend 1 the outermost voice can be pushed to 1.9, which the clamp holds at
                // 1.5.
                voice.detunePosition = std::clamp (m + (0.15f + 0.75f * e) * (2.0f * u[0] - 1.0f), -1.5f, 1.5f);
                pan = std::clamp (m + (0.2f + 0.8f * e) * (2.0f * u[1] - 1.0f), -1.0f, 1.0f);
                const auto b = 1.0f - 0.2f * a;
                // Crossfades from the fixed taper b at blend 0 to a random gain of 0.7..1.3 at
                // blend 1.
                amplitude = b + e * (0.7f + 0.6f * u[2] - b);
                break;
            }

            case 5:
                if (n == 2)
                    semitones = i == 1 ? 12 : 0;
                else
                    semitones = i == 0 ? -12 : (i == n - 1 ? 12 : 0);

                shifted = semitones != 0;
                voice.detunePosition = (0.35f + 0.35f * e) * m;
                pan = (0.35f + 0.5f * e) * m;
                // Blend is the level of the octave voices, so at 0 only the unshifted ones sound.
                amplitude = shifted ? e : 1.0f;
                break;

            default:
                semitones = fifthSemitones[(size_t) (i % 3)];
                voice.detunePosition = (0.25f + 0.35f * e) * m;
                pan = (0.6f + 0.3f * e) * t;
                amplitude = semitones == 0 ? 1.15f - 0.35f * e : (semitones == 7 ? 0.85f + 0.25f * e : 0.7f + 0.25f * e);
                break;
        }

        voice.interval = std::exp2 ((float) semitones / 12.0f);
        voice.amplitude = std::max (amplitude, 0.0f);
        pans[(size_t) i] = pan;
    }

    const auto cents = layoutCents[(size_t) mode];
    // Mode 4 reaches the full phase range at an amount of 2/3, whereas mode 0 never goes beyond
    // half a cycle.
    const auto phaseAmount = mode == 4 ? std::clamp (1.5f * pr, 0.0f, 1.0f) : (mode == 0 ? 0.5f * pr : pr);
    auto sumOfSquares = 0.0f;

    for (int i = 0; i < n; ++i)
    {
        auto& voice = layout.voices[(size_t) i];
        voice.ratio = std::exp2 (voice.detunePosition * cents * detune / 1200.0f) * voice.interval;
        // Maps pan -1..1 to an angle of 0..π/2, so the squares of the two gains sum to 1: centre
        // gives 0.707 on both sides. Spread 0 puts every voice there.
        const auto angle = (std::clamp (spread * pans[(size_t) i], -1.0f, 1.0f) + 1.0f) * 0.7853982f;
        voice.panLeft = std::cos (angle);
        voice.panRight = std::sin (angle);
        voice.phaseOffset = phaseAmount > kAmountEpsilon ? draws.phase[(size_t) i] * kTwoPi * phaseAmount : 0.0f;
        sumOfSquares += voice.amplitude * voice.amplitude;
    }

    // Guards the division when all gains are almost nothing: two voices in mode 2 at blend 0 both
    // have m = ±1, so each gain is exp(-12.5), about 3.7e-6. The else branch then gives each
    // 0.707.
    if (sumOfSquares > 1.0e-8f)
    {
        const auto scale = 1.0f / std::sqrt (sumOfSquares);

        for (int i = 0; i < n; ++i)
            layout.voices[(size_t) i].amplitude *= scale;
    }
    else
    {
        for (int i = 0; i < n; ++i)
            layout.voices[(size_t) i].amplitude = 1.0f / std::sqrt ((float) n);
    }
}

float unisonDetuneLawBlend (float detune) noexcept
{
    // A smoothstep from detune 0.2 to 0.75: below it only the beat law counts, above it only the
    // cents law, and 0.475 weighs both equally.
    const auto w = std::clamp ((detune - 0.2f) / 0.55f, 0.0f, 1.0f);
    return w * w * (3.0f - 2.0f * w);
}

float unisonDetuneRatio (float frequency, float detunePosition, float detune, int mode, float detuneCurve) noexcept
{
    mode = clampMode (mode);
    auto position = std::clamp (finiteOr (detunePosition, 0.0f), -1.5f, 1.5f);
    const auto centsRatio = fastCentsToRatio (detuneCents[(size_t) mode] * position * detune);

    // Written as a negation so that a NaN frequency also takes the cents law.
    if (! (frequency >= 5.0f))
        return centsRatio;

    const auto beat = beatHz[(size_t) mode] * detuneCurve;

    // Comes after centsRatio on purpose of order: the cents law keeps positions up to 1.5, and
    // only the beat law is held to 1.
    if (mode == 4)
        position = std::clamp (position, -1.0f, 1.0f);

    const auto safeFrequency = std::max (frequency, 0.001f);
    auto offset = std::clamp (beat * position, -beat, beat);
    // Keeps the beat ratio within 0.8..1.2 at low notes: at 5 Hz an offset of 6 Hz is cut to 1 Hz.
    // The voice's interval is not part of the returned factor.
    offset = std::clamp (offset, -0.2f * safeFrequency, 0.2f * safeFrequency);
    const auto beatRatio = std::max (safeFrequency + offset, 0.01f) / safeFrequency;
    return beatRatio + (centsRatio - beatRatio) * unisonDetuneLawBlend (detune);
}
} // namespace OMBRIX::Oscillators
