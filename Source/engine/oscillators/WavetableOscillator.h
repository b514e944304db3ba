// The voice's wavetable oscillator: up to 16 unison voices reading a
// WavetableSet's band-limited mip levels, morphing between neighbouring
// frames, bending the read phase with one of seven warps and optionally
// blending a second (DNA Flux) table read at the same phase.
//
// Per unison voice and sample the read frequency is estimated from the true
// phase speed (phase modulation included) and widened by the warp, so the mip
// choice leaves room for the harmonics the warp adds. The unison layout,
// detune law and drift are the shared UnisonVoices state of the voice's
// oscillators. Tables arrive from the message thread through a lock-free
// hand-over; the audio thread never frees a table.
//
// A warp reads the frame unevenly, so the cycle it plays has a mean the frame
// does not (the Bend warp at 0.45 puts a third of the level into DC): from the
// first sample a warp bends the phase to the end of the note, the sum of the
// unison voices passes a DC blocker per side. It stays in for the note once
// in, since taking it out under a sounding wave would step the wave by what
// the blocker holds; a new note starts without it.
#pragma once

#include "engine/dsp/DcBlocker.h"
#include "engine/oscillators/OscillatorConstants.h"
#include "engine/oscillators/UnisonVoices.h"
#include "engine/oscillators/WavetableHandover.h"
#include "engine/oscillators/WavetableOscillatorMath.h"
#include "engine/oscillators/WavetableRun.h"

#include <array>
#include <cstdint>
#include <memory>

namespace OMBRIX::Oscillators
{
class WavetableOscillator
{
public:
    WavetableOscillator();

    //==============================================================================
    /** Message thread: the table to play (empty silences the oscillator); takes effect at the next sample. */
    void setWavetable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { handover.storeTable (std::move (table)); }

    /** Message thread: the DNA Flux target table (empty switches the blend off). */
    void setDnaFluxTable (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table) { handover.storeFluxTable (std::move (table)); }

    /** Message thread: the table in use. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getWavetable() const { return handover.getTableOwner(); }

    /** DNA Flux switch and amount 0..1, written by the voice every sample. */
    void setDnaFlux (bool enabled, float amount) noexcept
    {
        fluxEnabled = enabled;
        fluxAmount = amount;
    }

    //==============================================================================
    /** Note start: seeds phases, drift and the layout's random draws from the 32-bit note seed. */
    void start (uint32_t seed) noexcept;

    /** Renders one stereo sample: frequency in Hz, morph 0..1, phase input in cycles, warp mode 0..7 and amount -1..1,
        quality 1 cubic else linear, internal rate in Hz. */
    void render (float frequency, float morph, float phaseInput, int warpMode, float warpAmount, int quality,
                 float& outLeft, float& outRight, double sampleRate) noexcept;

    /** Renders numSamples stereo samples with the same inputs: exactly the samples of that many render
        calls, with the unison lanes side by side in SIMD registers and each lane's mip levels and
        frames worked out once rather than per sample. The tables stay those of the call's start. */
    void renderBlock (float frequency, float morph, float phaseInput, int warpMode, float warpAmount, int quality,
                      float* outLeft, float* outRight, int numSamples, double sampleRate) noexcept;

    //==============================================================================
    /** Stores all unison inputs at once; the layout is recomputed only when they change. */
    void setUnisonSettings (const UnisonSettings& settings) noexcept { unison.setSettings (settings); }

    /** The shared unison state (layout, detune, drift). */
    UnisonVoices& getUnison() noexcept { return unison; }

    /** Unison voices sounding, 1..16. */
    int getVoiceCount() const noexcept { return unison.getSettings().voices; }

    //==============================================================================
    /** True when unison voice 0 completed a cycle in the last rendered sample. */
    bool hasWrapped() const noexcept { return wrapped; }

    /** Phase of unison voice i in cycles, 0..1. */
    float getPhase (int voice) const noexcept;

    /** Hard sync: sets the phase of every sounding voice to 0. */
    void resetPhases() noexcept;

    /** Soft sync: scales the phase of every sounding voice by (1 - amount), modulo 1. */
    void scalePhases (float amount) noexcept;

private:
    void forgetPhaseInputs() noexcept;

    struct PlanKey;

    // The steps of renderBlock, inlined into it: it runs for every block of every voice.
    /** Keeps, moves or clears the read plans for this call's key; true when the last call's plans hold. The
        flux table is null without DNA Flux. */
    forcedinline bool preparePlans (const PlanKey& key, const OMBRIX::Wavetable::WavetableSet& table, const OMBRIX::Wavetable::WavetableSet* fluxTable, float morph) noexcept;

    /** Renders numSamples through the kernel, run by run between the drift's control points, planning again
        where a lane's headroom leaves its plan. firstDelta is the lanes' phase-input change, null for none. */
    forcedinline void renderRuns (WavetableRunArgs& args, const OMBRIX::Wavetable::WavetableSet& table, const OMBRIX::Wavetable::WavetableSet* fluxTable, float morph, bool held,
                                  const float* firstDelta, int numSamples, float* outLeft, float* outRight) noexcept;

    /** Takes the DC a warp leaves out of numSamples of both sides, in place. */
    void removeWarpDc (float* left, float* right, int numSamples, int warpMode, float warpAmount, double sampleRate) noexcept;

    std::array<WavetableVoice, kMaxUnisonVoices> voices {};
    alignas (16) std::array<float, kMaxUnisonVoices> phases {};
    alignas (16) std::array<float, kMaxUnisonVoices> frequencies {};
    UnisonVoices unison;
    WavetableHandover handover;
    // The read plans of the last block render and what they were made for.
    struct PlanKey
    {
        uint32_t tableStores = 0;
        float morph = -1.0f;
        int lanes = 0;
        bool flux = false;

        bool operator== (const PlanKey& other) const noexcept
        {
            return tableStores == other.tableStores && morph == other.morph && lanes == other.lanes && flux == other.flux;
        }
    };

    WavetableRunPlan plan {};
    WavetableRunPlan fluxPlan {};
    PlanKey plannedFor;
    bool fluxEnabled = false;
    float fluxAmount = 0.0f;
    bool wrapped = false;
    std::array<OMBRIX::DSP::DcBlocker, 2> warpDcBlockers;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableOscillator)
};
} // namespace OMBRIX::Oscillators
