// AION Morphogenetic Field: parameters, the lazy rebuild of the field Z, its read-out and
// mutation. The pipeline itself lives in the aion folder.
#include "engine/generators/AionMorphogeneticFieldEngine.h"

#include "engine/generators/aion/AionGenome.h"
#include "engine/generators/aion/AionHashes.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
using namespace Aion;

// An id doubles as the index into both state.values and parameterTable(), so the id-based
// accessors test it here before touching either array.
bool isKnownId (int id) noexcept
{
    return id >= 0 && id < kNumParameters;
}
} // namespace

// The order matters: the controls are read from the values, so the defaults must be in place
// first, and the genome and world tables are then derived on the same state. The frames themselves
// are left to the first render.
AionMorphogeneticFieldEngine::AionMorphogeneticFieldEngine()
{
    state.values = keyedDefaults (parameterTable());
    state.in = readControls (state.values);
    deriveGenome (state);
    applyWorldCharacter (state, state.values[worldTypeId]);
}

std::unique_ptr<IGenerator> makeAionMorphogeneticFieldEngine()
{
    return std::make_unique<AionMorphogeneticFieldEngine>();
}

void AionMorphogeneticFieldEngine::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    // A buffer of the wrong shape is resized, keeping its channel count but at least one channel.
    // Old content is neither kept nor cleared, because the loop at the end overwrites every sample
    // of every channel.
    if (buffer.getNumChannels() < 1 || buffer.getNumSamples() != kFrameSamples)
        buffer.setSize (std::max (1, buffer.getNumChannels()), kFrameSamples, false, false, true);

    // This has to run before the frame references below are taken, so that they read a table built
    // from the current values.
    rebuild.rebuildIfNeeded ([this]
                             { rebuildAionTables (state); });

    // std::clamp lets NaN through, since its comparisons are all false, and converting NaN to an
    // int is undefined, so NaN is mapped to the first frame.
    const auto m = std::isnan (morphPosition) ? 0.0f : std::clamp (morphPosition, 0.0f, 1.0f);
    // Morph 0.5 gives x = 31.5, so frames 31 and 32 are mixed with f = 0.5. Morph 1 gives x = 63,
    // where both indices are 63 and f is 0, so nothing past the table is read.
    const auto x = m * 63.0f;
    const auto z0 = std::clamp ((int) std::floor (x), 0, kFrames - 1);
    const auto z1 = std::min (z0 + 1, kFrames - 1);
    const auto f = x - (float) z0;
    const auto& lower = state.frames[(size_t) z0];
    const auto& upper = state.frames[(size_t) z1];

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* out = buffer.getWritePointer (channel);
        for (size_t n = 0; n < (size_t) kFrameSamples; ++n)
            out[n] = lower[n] + (upper[n] - lower[n]) * f;
    }
}

juce::String AionMorphogeneticFieldEngine::getName() const
{
    return "AION Morphogenetic Field";
}

// Storing an equal value leaves the table clean, so a host that keeps sending the same setting
// does not trigger a rebuild.
void AionMorphogeneticFieldEngine::storeIfChanged (int id, float value)
{
    auto& stored = state.values[(size_t) id];
    if (value != stored)
    {
        stored = value;
        rebuild.markDirty();
    }
}

void AionMorphogeneticFieldEngine::mutate (float amount)
{
    // Written as a negated comparison so that NaN returns here too, along with zero and negative
    // amounts.
    if (! (amount > 0.0f))
        return;

    // The amount acts twice: it picks one of three strength tiers (below 0.25, up to 0.65, and
    // above) and also multiplies each step. At 0.5 the scales are 0.82, 0.36 and 0.76.
    const auto a = std::min (amount, 1.0f);
    const auto strong = a >= 0.65f;
    const auto S1 = a < 0.25f ? 0.48f : strong ? 1.18f
                                               : 0.82f;
    const auto S2 = a < 0.25f ? 0.22f : strong ? 0.58f
                                               : 0.36f;
    const auto S3 = a < 0.25f ? 0.36f : strong ? 1.1f
                                               : 0.76f;
    juce::Random random;

    // The largest move of a parameter is step * scale * a, in either direction.
    struct Walk
    {
        int id;
        float step;
        float scale;
    };
    const Walk walks[] = {
        { latentComplexityId, 0.14f, S1 },
        { morphogenesisId, 0.20f, S1 },
        { spectralFertilityId, 0.22f, S1 },
        { brightnessId, 0.10f, S1 },
        { inharmonicPressureId, 0.12f, S1 },
        { bodyResonanceId, 0.12f, S1 },
        { stochasticMatterId, 0.09f, S1 },
        { chaosTemperatureId, 0.10f, S1 },
        { transportTensionId, 0.15f, S3 },
        { phaseTopologyId, 0.17f, S3 },
        { zCoherenceId, 0.08f, S2 },
        { spectralCeilingId, 0.07f, S2 },
        { lowBandAnchorId, 0.055f, S2 },
        { projectionSafetyId, 0.045f, S2 },
        { edgeSurgeryId, 0.09f, S3 },
        { normModeId, 0.055f, S2 },
    };
    for (const auto& walk : walks)
    {
        const auto r = random.nextFloat();
        // With morphogenesis at 0.5, a = 0.5 and r close to 1, the move is 0.20 * 0.82 * 0.5 =
        // 0.082, giving about 0.582.
        storeIfChanged (walk.id, c01 (state.values[(size_t) walk.id] + (2.0f * r - 1.0f) * walk.step * walk.scale * a));
    }

    // Moves a whole-number choice up or down with equal chance. The clamp absorbs steps beyond the
    // ends: world 7 plus 2 stops at 8, and a step down from 0 changes nothing.
    auto stepChoice = [&] (int id, float step, float highest)
    {
        const auto sign = random.nextBool() ? 1.0f : -1.0f;
        storeIfChanged (id, std::round (std::clamp (state.values[(size_t) id] + sign * step, 0.0f, highest)));
    };

    // The chance grows with the amount: 0.035 * 0.5, or 1.75 %, at a = 0.5, and 9 % at full
    // strength. Only strong mutations can jump two worlds.
    if (random.nextFloat() < (strong ? 0.09f : 0.035f) * a)
    {
        const auto step = strong && random.nextFloat() < 0.35f ? 2.0f : 1.0f;
        stepChoice (worldTypeId, step, 8.0f);
    }

    if (random.nextFloat() < (strong ? 0.12f : 0.06f) * a)
        stepChoice (phaseLawId, 1.0f, 5.0f);

    // A mutation can reach transport mode 3, the world's default.
    if (random.nextFloat() < (strong ? 0.10f : 0.045f) * a)
        stepChoice (transportModeId, 1.0f, 3.0f);

    // The genome variant is redrawn outright instead of nudged, so it is kept to nearly full
    // amounts and then to an 18 % chance.
    if (a >= 0.95f && random.nextFloat() < 0.18f)
        setParameter (genomeVariantId, random.nextFloat());

    rebuild.markDirty();
}

std::vector<ParamInfo> AionMorphogeneticFieldEngine::getParameters() const
{
    return describeKeyedParameters (parameterTable());
}

void AionMorphogeneticFieldEngine::setParameter (const juce::String& name, float value)
{
    setParameter (keyedParameterId (parameterTable(), name), value);
}

void AionMorphogeneticFieldEngine::setParameter (int id, float value)
{
    // The value is clamped before it is compared, so an out-of-range value that clamps to the
    // stored one causes no rebuild.
    if (isKnownId (id))
        storeIfChanged (id, clampKeyedValue (parameterTable()[(size_t) id], value));
}

float AionMorphogeneticFieldEngine::getParameter (const juce::String& name) const
{
    return getParameter (keyedParameterId (parameterTable(), name));
}

float AionMorphogeneticFieldEngine::getParameter (int id) const
{
    return isKnownId (id) ? state.values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> AionMorphogeneticFieldEngine::getParameterSnapshots() const
{
    return keyedSnapshots (parameterTable(), state.values);
}

void AionMorphogeneticFieldEngine::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applyKeyedSnapshots (*this, snapshots);
    // Marks the table dirty even when the snapshots matched the stored values, so a restore is
    // always followed by a rebuild.
    rebuild.markDirty();
}
} // namespace OMBRIX::Generators
