/*
    hmep::HmeEngine: the Harmonic Manifold, Diver Uror's native-voice engine
    "hme". Each voice is a bank of up to 64 sine partials (complex phasors
    rotated once per sample) whose ratios and amplitudes come from a small
    generative model: harmonic ratios bent by a curvature, spread by a
    per-partial sign and pulled towards three clusters, shaped by body,
    brightness, odd/even balance and a position envelope. The model is drawn
    once per block for all voices (setControls) and, when per-voice
    modulation gives a voice controls of its own, once per change of those
    controls for that voice. Every 32 samples a voice retargets its
    amplitudes (ramping over the next 32 samples, fading partials that reach
    0.45 of the sample rate) and renormalises its phasors, so all
    transcendental functions run at the control rate; while neither the
    layout nor the pitch changes, the partial kernel runs on through the
    intervals and starts each ramp itself.

    A per-engine table seeded by "hme.seed" gives every partial the sign of
    its spread offset, a slight gain jitter and a start phase.

    Audio thread: setControls, initVoice and renderVoice allocate nothing;
    the voice state lives in the caller's arena.
*/
#pragma once

#include "engine/forge/HmePartialRun.h"
#include "engine/forge/RdnaEngine.h"

#include <array>
#include <cstdint>

namespace hmep
{
/** Partials of the model's tables. */
constexpr int kHmeMaxPartials = 128;

/** Partials a voice sounds at most, of the shared layout or one of its own: the density's maximum. */
constexpr int kHmeVoiceLayoutPartials = 64;

/** The per-engine random table, made from "hme.seed". */
struct HmePartialTable
{
    std::array<float, kHmeMaxPartials> sign {};  ///< +1 or -1, the direction of each partial's spread
    std::array<float, kHmeMaxPartials> gain {};  ///< 0.98..1.02
    std::array<float, kHmeMaxPartials> phase {}; ///< start phase in radians, 0..2π
    std::uint32_t key = 0;                       ///< the hashed seed the table was made from
    bool valid = false;
};

/** A drawn layout: ratio to the fundamental and linear amplitude of each partial. */
struct HmePartials
{
    std::array<float, kHmeMaxPartials> ratio {};
    std::array<float, kHmeMaxPartials> amplitude {};
    std::int32_t count = 0;
};

/** One voice's state, kept in the voice arena. Partials past the sounding ones keep still; each
    control interval's end renormalises only the sounding phasors, and a partial that sounds again
    first catches up on the renormalisations it missed (idleSince), so it returns to the same bits. */
struct HmeVoiceState
{
    float samplesToUpdate;
    float activePartials;
    float layoutValid;
    std::int32_t layoutCount;
    std::array<std::uint32_t, 2> layoutHash;      ///< low, high half of the controls hash of the layout
    std::uint32_t intervalsEnded;                 ///< control intervals whose end has renormalised the sounding phasors
    std::uint32_t targetLayout;                   ///< the layout the targets were made from (kHmeNoTargets: none)
    float targetFrequency;                        ///< the fundamental the targets and rotations were made for
    float targetRate;                             ///< and the sample rate
    std::array<float, kHmeVoiceLayoutPartials> x; ///< real part of each phasor
    std::array<float, kHmeVoiceLayoutPartials> y; ///< imaginary part; a partial sounds y × amplitude
    std::array<float, kHmeVoiceLayoutPartials> rotCos;
    std::array<float, kHmeVoiceLayoutPartials> rotSin;
    std::array<float, kHmeVoiceLayoutPartials> amplitude;
    std::array<float, kHmeVoiceLayoutPartials> amplitudeStep;
    std::array<float, kHmeVoiceLayoutPartials> target; ///< the amplitude each partial ramps towards
    std::array<float, kHmeVoiceLayoutPartials> voiceRatio;
    std::array<float, kHmeVoiceLayoutPartials> voiceAmplitude;
    std::array<float, kHmeVoiceLayoutPartials> rotationIncrement; ///< radians per sample rotCos and rotSin were made for
    std::array<std::uint32_t, kHmeVoiceLayoutPartials> idleSince; ///< intervalsEnded when the partial stopped sounding
};

/** HmeVoiceState::targetLayout of a voice whose targets must be made afresh. */
constexpr std::uint32_t kHmeNoTargets = 0;

/** HmeVoiceState::targetLayout of targets made from the voice's own layout. */
constexpr std::uint32_t kHmeOwnLayout = 0xffffffffu;

/** Renormalises one phasor as many times as a partial missed while it kept still: the
    renormalisation settles on a fixed point or a pair within a few steps, after which the
    rest follow from the count. */
void catchUpRenormalisation (float& x, float& y, std::uint32_t times) noexcept;

/** The table's key for a seed: (seed × 0x9E3779B9 mod 2^32) XOR 0x050C0B1C. */
std::uint32_t hmeTableKey (std::int64_t seed) noexcept;

/** Fills the table from a seed with the 48-bit linear congruential generator. */
void seedPartialTable (HmePartialTable& table, std::int64_t seed) noexcept;

/** The model's partials for control values and a position, before normalisation. */
HmePartials generatePartials (const obdna::RdnaControlValues& values, float position, const HmePartialTable& table) noexcept;

/** The partials at the values' own position, scaled so their energy is targetRms² ("Flat"), or so that
    position 0's energy would be ("Preserve Decay"); silent when the energy is 1e-12 or less. */
HmePartials buildPartials (const obdna::RdnaControlValues& values, float targetRms, const HmePartialTable& table) noexcept;

class HmeEngine final : public obdna::NativeVoiceEngine
{
public:
    HmeEngine();

    const obdna::RdnaEngineDescriptor& descriptor() const noexcept override { return engineDescriptor; }
    void initVoice (void* voiceState, const obdna::RdnaNoteInfo& note) noexcept override;
    void renderVoice (const obdna::RdnaRenderContext& context, void* voiceState, float* output, int numSamples) noexcept override;
    void setControls (const obdna::RdnaControlValues& values, double sampleRate, int numSamples) noexcept override;

    /** The random table in use. */
    const HmePartialTable& getPartialTable() const noexcept { return table; }

    /** The layout of the last setControls. */
    const HmePartials& getSharedPartials() const noexcept { return shared; }

private:
    /** Sets the ramps (and where they changed the targets and rotations) of the interval from
        sampleIndex on; true when the partials sounding are the layout's, none fading out past it. */
    bool updateControls (const obdna::RdnaRenderContext& context, HmeVoiceState& state, int sampleIndex) const noexcept;

    obdna::RdnaEngineDescriptor engineDescriptor;
    HmePartialTable table;
    HmePartials shared;
    std::uint32_t sharedLayout = 1; ///< changes whenever the shared layout does; never kHmeNoTargets or kHmeOwnLayout

    JUCE_DECLARE_NON_COPYABLE (HmeEngine) // the descriptor cache keeps one until the program ends
};
} // namespace hmep
