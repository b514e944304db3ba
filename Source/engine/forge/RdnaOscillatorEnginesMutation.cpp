// Mutate and DNA Flux for Diver Uror's material engines: the mutation
// blocks the engines send with an oscillator's controls, and the two
// functions a builder calls on the frames it generates.
#include "engine/forge/RdnaOscillatorEngines.h"

#include "engine/wavetable/MutateEngine.h"

#include <cmath>

namespace obfl
{
namespace
{
// Positions within a mutateParams row. A dnaFluxParams row is laid out differently, with its mode
// at 1 and density, decay and gain at 2 to 4, so dnaFluxBlock indexes it by number.
enum MutationParameter
{
    modeParameter,
    amountParameter,
    densityParameter,
    decayParameter,
    gainParameter
};

constexpr int kMutationModes = 8;

// An SMF parameter (0.5..2) as the engine's 0..1 control; an unbound one counts as 1.0.
float smfControl (const std::atomic<float>* parameter) noexcept
{
    return OMBRIX::Wavetable::smfControlFromParameter (parameter != nullptr ? parameter->load (std::memory_order_relaxed) : 1.0f);
}

// A value that is not finite has no defined conversion to int and becomes mode 0. 7.4 rounds to 7,
// while 7.6 rounds to 8, which the block functions turn down as no mode.
int roundedMode (float value) noexcept
{
    return std::isfinite (value) ? juce::jlimit (0, 31, (int) std::round (value)) : 0;
}

// The result goes to a separate buffer that replaces the frames only on success, so after a
// failure the caller still holds its input. The seed is passed as a local copy, which keeps the
// block's own seed as it was.
bool runPass (std::vector<float>& frames, int frameCount, int frameSize, int mode, float amount, std::uint64_t seed,
              float density, float decay, float gain)
{
    std::vector<float> result;
    auto workingSeed = seed;
    const OMBRIX::Wavetable::MutateSmfSettings smf { density, decay, gain };

    if (! OMBRIX::Wavetable::mutateFrameBuffer (frames, result, frameCount, frameSize, mode, amount, workingSeed, smf))
        return false;

    frames = std::move (result);
    return true;
}
} // namespace

obdna::RdnaMutationBlock RdnaOscillatorEngines::mutateBlock (int oscillatorIndex) const noexcept
{
    obdna::RdnaMutationBlock block {};

    if (oscillatorIndex < 0 || oscillatorIndex > 1)
        return block;

    const auto& p = mutateParams[(size_t) oscillatorIndex];

    // Mode and amount are required; density, decay and gain may be unbound, as smfControl has a
    // fallback for them.
    if (p[modeParameter] == nullptr || p[amountParameter] == nullptr)
        return block;

    const auto rawAmount = p[amountParameter]->load (std::memory_order_relaxed);
    const auto amount = std::isfinite (rawAmount) ? juce::jlimit (0.0f, 1.0f, rawAmount) : 0.0f;
    const auto mode = roundedMode (p[modeParameter]->load (std::memory_order_relaxed));

    // An amount this close to 0 counts as off and yields the empty block.
    if (amount <= 0.0001f || mode >= kMutationModes)
        return block;

    // Set only once every check has passed, so a null apply is the mark of an empty block.
    // dnaFluxBlock relies on it for the nested pass.
    block.apply = &RdnaOscillatorEngines::applyMutateToFrames;
    block.mode = mode;
    block.seed = mutateSeed[(size_t) oscillatorIndex].load (std::memory_order_relaxed);
    block.amount = amount;
    block.density = smfControl (p[densityParameter]);
    block.decay = smfControl (p[decayParameter]);
    block.gain = smfControl (p[gainParameter]);
    return block;
}

obdna::RdnaMutationBlock RdnaOscillatorEngines::dnaFluxBlock (int oscillatorIndex) const noexcept
{
    obdna::RdnaMutationBlock block {};

    if (oscillatorIndex < 0 || oscillatorIndex > 1 || ! dnaFluxWanted (oscillatorIndex))
        return block;

    const auto& p = dnaFluxParams[(size_t) oscillatorIndex];
    // An unbound mode parameter counts as mode 0, whereas mutateBlock gives up without one.
    const auto mode = p[1] != nullptr ? roundedMode (p[1]->load (std::memory_order_relaxed)) : 0;

    if (mode >= kMutationModes)
        return block;

    block.apply = &RdnaOscillatorEngines::applyDnaFluxToFrames;
    block.mode = mode;
    block.seed = dnaFluxSeed[(size_t) oscillatorIndex].load (std::memory_order_relaxed);
    // The DNA Flux pass has no amount of its own and runs at full strength.
    block.amount = 1.0f;
    block.density = smfControl (p[2]);
    block.decay = smfControl (p[3]);
    block.gain = smfControl (p[4]);

    const auto nested = mutateBlock (oscillatorIndex);

    if (nested.apply != nullptr)
    {
        // Stored one higher so that 0 can mean no nested pass while mode 0 stays usable: mode 0
        // becomes 1 and mode 7 becomes 8. applyDnaFluxToFrames subtracts the one again.
        block.mutateModePlusOne = nested.mode + 1;
        block.mutateSeed = nested.seed;
        block.mutateAmount = nested.amount;
        block.mutateDensity = nested.density;
        block.mutateDecay = nested.decay;
        block.mutateGain = nested.gain;
    }

    return block;
}

bool RdnaOscillatorEngines::applyMutateToFrames (float* frames, int frameCount, int frameSize, const obdna::RdnaMutationBlock& block)
{
    if (frames == nullptr || frameCount < 1 || frameSize != 2048)
        return false;

    // Widened before multiplying, so a large frame count does not overflow int.
    const auto total = (size_t) frameCount * (size_t) frameSize;
    // The pass runs on a copy, and the caller's frames are written only when it succeeds. The copy
    // allocates memory, so this must not run on the audio thread.
    std::vector<float> work (frames, frames + total);

    if (! runPass (work, frameCount, frameSize, block.mode, block.amount, block.seed, block.density, block.decay, block.gain))
        return false;

    std::copy (work.begin(), work.end(), frames);
    return true;
}

bool RdnaOscillatorEngines::applyDnaFluxToFrames (float* frames, int frameCount, int frameSize, const obdna::RdnaMutationBlock& block)
{
    if (frames == nullptr || frameCount < 1 || frameSize != 2048)
        return false;

    const auto total = (size_t) frameCount * (size_t) frameSize;
    std::vector<float> work (frames, frames + total);

    // The nested Mutate pass feeds the DNA Flux pass only when it succeeds.
    if (block.mutateModePlusOne > 0)
        runPass (work, frameCount, frameSize, block.mutateModePlusOne - 1, block.mutateAmount, block.mutateSeed,
                 block.mutateDensity, block.mutateDecay, block.mutateGain);

    // If this pass fails, the nested result is dropped with the working copy and the caller's
    // frames stay as they came.
    if (! runPass (work, frameCount, frameSize, block.mode, 1.0f, block.seed, block.density, block.decay, block.gain))
        return false;

    std::copy (work.begin(), work.end(), frames);
    return true;
}
} // namespace obfl
