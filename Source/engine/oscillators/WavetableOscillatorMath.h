// The per-sample building blocks of the wavetable and Forge oscillators: the seven
// phase warps, how much each widens the read band, the estimate of the
// instantaneous read frequency that picks the mip level, and the morphed,
// band-limited read of a set. Pure functions (the estimate updates the voice
// record it is given), safe on the audio thread; the Diver Uror voice host
// receives applyPhaseWarp and warpBandwidthFactor too.
#pragma once

#include "engine/oscillators/WavetableRun.h"
#include "engine/wavetable/WavetableSet.h"

namespace OMBRIX::Oscillators
{
/** Phase warp modes 0 (none) .. 7. */
enum class PhaseWarpMode
{
    none = 0,
    bend = 1,
    sync = 2,
    mirror = 3,
    fm = 4,
    quantize = 5,
    formantShift = 6,
    softSync = 7
};

/** The state of one unison voice of a wavetable oscillator. */
struct WavetableVoice
{
    bool wrapped = false;           ///< set during a sample when the voice completed a cycle
    float phase = 0.0f;             ///< cycles, 0..1
    float lastPhaseInput = 0.0f;    ///< phase input of the previous sample, cycles
    bool hasLastPhaseInput = false; ///< lastPhaseInput holds a value
};

/** The warped phase (0..1) of a phase in cycles for warp mode 0..7 and amount -1..1; mode 0 returns the phase as it is.
    "Bend" and "Formant Shift" use polynomial forms of their power and sine, within 4e-7 cycles of the exact warp. */
float applyPhaseWarp (float phase, int mode, float amount) noexcept;

/** What a warp of mode 0..7 needs from its amount (-1..1; non-finite counts as 0), worked out once for many phases. */
PhaseWarpConstants phaseWarpConstants (int mode, float amount) noexcept;

/** How many times wider the spectrum of a warped read is (1 for no warp). */
float warpBandwidthFactor (int mode, float amount) noexcept;

/** Read frequency in Hz for the mip choice: the faster of the true phase speed (including phase-input
    movement) and the played frequency, widened by the warp, limited to 1 .. 0.49 × rate. Updates the voice's last phase input. */
float effectiveReadFrequency (WavetableVoice& voice, float frequency, float phaseStep, float phaseInput,
                              int warpMode, float warpAmount, float sampleRate) noexcept;

/** One band-limited sample of the set at a phase (cycles), morph 0..1 and read frequency in Hz; quality 1 cubic,
    in its weighted form (cubicInterpolateByWeights) where byWeights is set. */
float readMorphedFrame (const OMBRIX::Wavetable::WavetableSet& set, float phase, float morph, float readFrequency, float sampleRate, int quality,
                        bool byWeights) noexcept;
} // namespace OMBRIX::Oscillators
