/*
    The value mapping shared by everything that applies a modulation offset:
    the voices, the FX modules, Diver Uror, the Note DNA locks and the editor.
    Depths snap to their ends and to zero; cutoffs move in the cutoff law's
    0.45-power domain (20 + 19980 * n^(1/0.45) Hz); other values move in their
    range's own normalised space. All pure, callable from any thread.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace OMBRIX::Modulation
{
/** Depth snapping: values beyond +-0.98 become +-1, below 0.0005 in size become 0. */
float snapModulationValue (float value) noexcept;

/** The normalised position 0..1 pushed toward 1 (positive amount -1..1) or 0 (negative) by that
    fraction of the remaining way: how every mapping here moves a value in its normalised space. */
inline float pushNormalised (float normalised, float amount) noexcept
{
    const auto n = juce::jlimit (0.0f, 1.0f, normalised);
    const auto a = juce::jlimit (-1.0f, 1.0f, amount);
    const auto m = a >= 0.0f ? n + (1.0f - n) * a : n + n * a;
    return juce::jlimit (0.0f, 1.0f, m);
}

/** Normalised 0..1 cutoff position to hertz, 20..20000. */
float normalisedToCutoffHz (float normalised) noexcept;

/** The cutoff in hertz moved by amount -1..1 toward 20 kHz (positive) or 20 Hz (negative). */
float modulateCutoffHz (float cutoffHz, float amount) noexcept;

/** modulateCutoffHz from the cutoff's normalised position (cutoffHzToNormalised of the hertz). */
float modulateNormalisedCutoffHz (float normalisedCutoff, float amount) noexcept;

/** The value moved by amount -1..1 toward the end (positive) or start (negative) of its range. */
float applyBipolarModulation (float value, float amount, const juce::NormalisableRange<float>& range) noexcept;
} // namespace OMBRIX::Modulation
