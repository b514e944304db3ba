// Wavetable oscillator with unison; see WavetableOscillator.h.
#include "engine/oscillators/WavetableOscillator.h"

#include "engine/oscillators/OscillatorMath.h"

#include <algorithm>
#include <cmath>

namespace OMBRIX::Oscillators
{
namespace
{
constexpr float fluxThreshold = 0.00001f;

// Wraps a sum of two phases in 0..1 (or a phase moved by less than one cycle) back into 0..1.
float wrapOnce (float phase) noexcept
{
    if (phase >= 1.0f)
        phase -= 1.0f;
    else if (phase < 0.0f)
        phase += 1.0f;

    return phase < 1.0f && phase >= 0.0f ? phase : 0.0f;
}
} // namespace

WavetableOscillator::WavetableOscillator() = default;

//==============================================================================
void WavetableOscillator::start (uint32_t seed) noexcept
{
    unison.start (seed, phases.data());

    for (size_t i = 0; i < voices.size(); ++i)
    {
        voices[i] = {};
        voices[i].phase = phases[i];
    }
}

float WavetableOscillator::getPhase (int voice) const noexcept
{
    return voices[(size_t) std::clamp (voice, 0, kMaxUnisonVoices - 1)].phase;
}

void WavetableOscillator::resetPhases() noexcept
{
    for (int i = 0; i < getVoiceCount(); ++i)
        voices[(size_t) i].phase = 0.0f;

    forgetPhaseInputs();
}

void WavetableOscillator::scalePhases (float amount) noexcept
{
    const auto keep = 1.0f - finiteOr (amount, 0.0f);

    for (int i = 0; i < getVoiceCount(); ++i)
        voices[(size_t) i].phase = wrapPhase (keep * voices[(size_t) i].phase);

    forgetPhaseInputs();
}

void WavetableOscillator::forgetPhaseInputs() noexcept
{
    for (auto& voice : voices)
    {
        voice.lastPhaseInput = 0.0f;
        voice.hasLastPhaseInput = false;
    }
}

//==============================================================================
void WavetableOscillator::render (float frequency, float morph, float phaseInput, int warpMode, float warpAmount, int quality,
                                  float& outLeft, float& outRight, double sampleRate) noexcept
{
    outLeft = 0.0f;
    outRight = 0.0f;
    wrapped = false;
    unison.refreshIfNeeded();

    const WavetableHandover::ScopedRead read (handover);
    const auto* table = read.table();

    if (table == nullptr)
        return;

    const auto* fluxTable = read.fluxTable();
    const auto fluxActive = fluxEnabled && fluxTable != nullptr && fluxAmount > fluxThreshold;
    const auto fluxWeight = std::clamp (fluxAmount, 0.0f, 1.0f);
    const auto rate = std::isfinite (sampleRate) && sampleRate > 0.0 ? (float) sampleRate : 44100.0f;

    unison.advanceDrift (rate);
    unison.computeFrequencies (finiteOr (frequency, 0.0f), frequencies.data());

    const auto phaseShift = wrapPhase (phaseInput);
    const auto* gainsLeft = unison.getGainsLeft();
    const auto* gainsRight = unison.getGainsRight();
    const auto count = getVoiceCount();
    auto left = 0.0f, right = 0.0f;

    for (int i = 0; i < count; ++i)
    {
        auto& voice = voices[(size_t) i];
        const auto f = frequencies[(size_t) i];
        const auto warped = applyPhaseWarp (wrapOnce (phaseShift + voice.phase), warpMode, warpAmount);
        const auto readFrequency = effectiveReadFrequency (voice, f, f / rate, phaseInput, warpMode, warpAmount, rate);
        auto y = readMorphedFrame (*table, warped, morph, readFrequency, rate, quality);

        if (fluxActive)
            y += (readMorphedFrame (*fluxTable, warped, morph, readFrequency, rate, quality) - y) * fluxWeight;

        const auto advanced = voice.phase + phaseIncrement (f, rate);
        voice.wrapped = advanced >= 1.0f;
        voice.phase = wrapOnce (advanced);

        if (i == 0)
            wrapped = voice.wrapped;

        left += y * gainsLeft[i];
        right += y * gainsRight[i];
    }

    if (std::isfinite (left) && std::isfinite (right))
    {
        outLeft = left;
        outRight = right;
    }
}
} // namespace OMBRIX::Oscillators
