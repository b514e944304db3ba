// The unison machinery shared by the voice's oscillators: the unison inputs of
// one oscillator, the per-voice layout (detune position, pan, gain, interval,
// start phase) of the seven layouts, and the two-law detune (a fixed beat rate
// in Hz at small detune, a fixed interval in cents at large detune, blended by
// a smoothstep in between).
//
// Everything random in a layout is drawn once, when the note starts
// (UnisonRandomDraws), so recomputing the layout while the note plays never
// re-randomises it.
#pragma once

#include "engine/oscillators/OscillatorConstants.h"

#include <array>
#include <cstdint>
#include <random>

namespace OMBRIX::Oscillators
{
/** The unison inputs of one oscillator. */
struct UnisonSettings
{
    int voices = 1;           ///< unison voice count; the layout uses 1..16
    float detune = 0.0f;      ///< detune amount 0..1
    float spread = 0.0f;      ///< stereo spread 0..1
    float blend = 0.0f;       ///< layout shape 0..1
    float phaseRandom = 0.0f; ///< start-phase randomisation 0..1
    float drift = 0.0f;       ///< analog drift amount 0..1
    int mode = 0;             ///< 0 Classic, 1 Hyper, 2 Diffused, 3 Binaural, 4 Chaos, 5 Shadow, 6 Fifth

    bool operator== (const UnisonSettings& other) const noexcept;
    bool operator!= (const UnisonSettings& other) const noexcept { return ! operator== (other); }
};

/** The layout of one unison voice. */
struct UnisonVoiceLayout
{
    float ratio = 1.0f;           ///< cents-only frequency factor including the interval
    float panLeft = 0.70710678f;  ///< left gain of the pan law (cos of the pan angle)
    float panRight = 0.70710678f; ///< right gain of the pan law (sin of the pan angle)
    float phaseOffset = 0.0f;     ///< random start phase in radians, 0..2π × amount
    float amplitude = 1.0f;       ///< normalised gain; the squares sum to 1 over the voices
    float detunePosition = 0.0f;  ///< detune position, about -1.5..1.5
    float interval = 1.0f;        ///< octave or fifth factor of the voice
};

/** The random values of one note's layout, drawn at note start: three per voice for Chaos, one per voice for the start phase. */
struct UnisonRandomDraws
{
    std::array<std::array<float, 3>, kMaxUnisonVoices> chaos {}; ///< uniform 0..1: detune, pan, gain
    std::array<float, kMaxUnisonVoices> phase {};                ///< uniform 0..1 start phases

    /** Fills every value from the twister (chaos draws first, voice by voice, then the phases). */
    void draw (std::mt19937& twister) noexcept;

    /** Fills every value from a twister freshly seeded with seed. The twister lives on the caller's
        stack for the call: an oscillator that reseeds at every draw keeps no 5 KB of its state. */
    void drawSeeded (std::uint32_t seed) noexcept;
};

/** A fixed-size layout of up to 16 voices; only the first `count` entries are used. */
struct UnisonLayout
{
    std::array<UnisonVoiceLayout, kMaxUnisonVoices> voices {}; ///< per-voice layout
    int count = 1;                                             ///< voices in use, 1..16
};

/** Mode cents of the cents law of the detune (index = mode). */
float unisonDetuneCents (int mode) noexcept;

/** Beat rate in Hz of the fixed-beat law at full detune (index = mode). */
float unisonBeatHz (int mode) noexcept;

/** Computes the layout of the settings from the note's random draws; no allocation, no random state. */
void computeUnisonLayout (const UnisonSettings& settings, const UnisonRandomDraws& draws, UnisonLayout& layout) noexcept;

/** The detune factor of a voice at frequency F in Hz, detune position, detune 0..1, mode and detune^0.65. */
float unisonDetuneRatio (float frequency, float detunePosition, float detune, int mode, float detuneCurve) noexcept;

/** The blend weight between the fixed-beat law (0) and the cents law (1) for a detune 0..1. */
float unisonDetuneLawBlend (float detune) noexcept;
} // namespace OMBRIX::Oscillators
