// The Forge oscillator: plays the Forge table that the Forge engines bred for
// an oscillator. It makes sound exactly as the wavetable oscillator does
// (unison, warp, read-frequency estimate, mip choice, DNA Flux, sync); the
// Forge table may be replaced while a note plays, and the next sample reads
// the new table at the same phases. On the Diver Uror path the voice asks it
// only for the frequencies of its unison voices.
#pragma once

#include "engine/oscillators/WavetableOscillator.h"

namespace OMBRIX::Oscillators
{
class ForgeOscillator
{
public:
    ForgeOscillator() = default;

    //==============================================================================
    /** Message thread: the Forge table (empty silences the oscillator); takes effect at the next sample. */
    void setWavetable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { core.setWavetable (std::move (table)); }

    /** Message thread: the Forge table it plays. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getWavetable() const { return core.getWavetable(); }

    /** Message thread: the DNA Flux target table (empty switches the blend off). */
    void setDnaFluxTable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { core.setDnaFluxTable (std::move (table)); }

    /** DNA Flux switch and amount, already clamped to 0..1 by the voice. */
    void setDnaFlux (bool enabled, float amount) noexcept { core.setDnaFlux (enabled, amount); }

    /** Note start: as the wavetable oscillator. */
    void start (uint32_t seed) noexcept { core.start (seed); }

    /** Renders one stereo sample; arguments as WavetableOscillator::render. */
    void render (float frequency, float morph, float phaseInput, int warpMode, float warpAmount, int quality,
                 float& outLeft, float& outRight, double sampleRate) noexcept
    {
        core.render (frequency, morph, phaseInput, warpMode, warpAmount, quality, outLeft, outRight, sampleRate);
    }

    /** Writes the detuned, drifted frequency in Hz of each unison voice for a voice frequency in Hz
        (advancing the drift one sample, no phase); returns the voice count. */
    int renderFrequencies (float frequency, double sampleRate, float* out) noexcept;

    /** As renderFrequencies, at the drift as it stands (after render has advanced it for the sample). */
    int unisonFrequencies (float frequency, float* out) noexcept;

    /** Advances the shared drift one sample; true when drift is active (amount above 1e-6 and a positive rate). */
    bool advanceDrift (double sampleRate) noexcept;

    //==============================================================================
    /** The wavetable oscillator that makes the sound (unison settings, phases, sync, wrap flag). */
    WavetableOscillator& getCore() noexcept { return core; }

private:
    WavetableOscillator core;
    alignas (16) std::array<float, kMaxUnisonVoices> lanes {};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ForgeOscillator)
};
} // namespace OMBRIX::Oscillators
