// Bioformant Tensor Organism: parameters, the lazy table rebuild, frame interpolation and
// mutation. The model itself lives in the bioformant folder.
#include "engine/generators/BioformantTensorOrganism.h"

#include "engine/generators/bioformant/OrganismRebuild.h"

namespace OMBRIX::Generators
{
namespace
{
using namespace Bioformant;

// Ids index values and parameterTable() directly, so the id overloads of the setter and getter
// rely on this test; an unknown id is ignored on set and reads as 0.
bool isKnownId (int id) noexcept
{
    return id >= 0 && id < kNumParameters;
}
} // namespace

BioformantTensorOrganism::BioformantTensorOrganism()
    : values (keyedDefaults (parameterTable()))
{
}

std::unique_ptr<IGenerator> makeBioformantTensorOrganism()
{
    return std::make_unique<BioformantTensorOrganism>();
}

void BioformantTensorOrganism::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    // The channel count is kept, with a minimum of one. The resize may leave arbitrary samples
    // behind, which is harmless because the interpolation below writes every sample of every
    // channel.
    if (buffer.getNumSamples() != kFrameSamples || buffer.getNumChannels() < 1)
        buffer.setSize (std::max (1, buffer.getNumChannels()), kFrameSamples, false, false, false);

    // Must come before the references to the neighbouring frames are taken, since it may rewrite
    // the tables they point into.
    rebuild.rebuildIfNeeded ([this]
                             { buildOrganismTables (values, tables); });

    // NaN would survive std::clamp and then reach a float-to-int conversion that is undefined for
    // it, so it is read as morph 0.
    const auto m = std::isnan (morphPosition) ? 0.0f : std::clamp (morphPosition, 0.0f, 1.0f);
    // The range 0..1 is spread over the 63 gaps between 64 frames. Morph 0.25 gives p = 15.75,
    // which takes a quarter of frame 15 and three quarters of frame 16.
    const auto p = m * 63.0f;
    const auto lowerIndex = std::clamp ((int) std::floor (p), 0, kTableFrames - 1);
    // At morph 1 there is no next frame, so the last one is used for both ends and the fraction is
    // 0.
    const auto upperIndex = lowerIndex == kTableFrames - 1 ? lowerIndex : lowerIndex + 1;
    const auto fraction = p - (float) lowerIndex;
    const auto& lower = tables.frames[(size_t) lowerIndex];
    const auto& upper = tables.frames[(size_t) upperIndex];

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        auto* out = buffer.getWritePointer (channel);
        for (size_t j = 0; j < (size_t) kFrameSamples; ++j)
            out[j] = lower[j] + (upper[j] - lower[j]) * fraction;
    }
}

juce::String BioformantTensorOrganism::getName() const
{
    return "Bioformant Tensor Organism";
}

void BioformantTensorOrganism::storeIfChanged (int id, float value)
{
    auto& stored = values[(size_t) id];
    // NaN on either side counts as a change, so replacing a stored NaN or storing one marks the
    // table dirty.
    if (value != stored || std::isnan (value) || std::isnan (stored))
    {
        stored = value;
        rebuild.markDirty();
    }
}

void BioformantTensorOrganism::mutate (float amount)
{
    // The negated test also turns away a NaN amount, which would otherwise spread into all the
    // values stepped below.
    if (! (amount > 0.0f))
        return;

    const auto A = std::min (amount, 1.0f);
    juce::Random random;

    // The upper limit is 1 for every entry, so only the lower one is listed: -1 for the two
    // parameters that run both ways around zero, 0 for the rest.
    struct Step
    {
        int id;
        float scale;
        float lower;
    };
    static constexpr Step continuousSteps[] = {
        { throatLengthId, 0.14f, 0.0f },
        { apertureId, 0.2f, 0.0f },
        { nasalBranchId, 0.22f, 0.0f },
        { turbulenceId, 0.18f, 0.0f },
        { gritId, 0.18f, 0.0f },
        { breathMixId, 0.15f, 0.0f },
        { brightnessId, 0.16f, 0.0f },
        { zMigrationId, 0.28f, -1.0f },
        { articulationId, 0.2f, 0.0f },
        { mucosaId, 0.18f, 0.0f },
        { formantSpreadId, 0.2f, -1.0f },
    };
    for (const auto& step : continuousSteps)
    {
        const auto r = random.nextFloat();
        const auto current = values[(size_t) step.id];
        // The random term covers -1 to 1, so scale * A is the largest move. With aperture at 0.5
        // and A = 0.5, the result lies between 0.4 and 0.6.
        storeIfChanged (step.id, std::clamp (current + (2.0f * r - 1.0f) * step.scale * A, step.lower, 1.0f));
    }

    // Cavity count and norm mode are never mutated.
    struct Choice
    {
        int id;
        float probability;
    };
    // Each probability is multiplied by A, so the vowel path steps in 10 % of full mutations and
    // in 5 % at A = 0.5.
    static constexpr Choice discreteSteps[] = {
        { vowelPathId, 0.1f }, { speciesId, 0.06f }, { exciterModeId, 0.05f }, { phaseLawId, 0.03f }
    };
    for (const auto& choice : discreteSteps)
    {
        if (! (random.nextFloat() < choice.probability * A))
            continue;

        const auto direction = random.nextBool() ? 1.0f : -1.0f;
        const auto& row = parameterTable()[(size_t) choice.id];
        // The limits come from the parameter's own table row, so a changed range there is followed
        // here. A step outward from either limit is clamped back and leaves the choice as it was.
        storeIfChanged (choice.id, std::round (std::clamp (values[(size_t) choice.id] + direction, row.min, row.max)));
    }

    // Set even if every step was clamped back to its old value, so any positive amount leads to a
    // rebuild on the next render.
    rebuild.markDirty();
}

std::vector<ParamInfo> BioformantTensorOrganism::getParameters() const
{
    return describeKeyedParameters (parameterTable());
}

void BioformantTensorOrganism::setParameter (const juce::String& name, float value)
{
    setParameter (keyedParameterId (parameterTable(), name), value);
}

void BioformantTensorOrganism::setParameter (int id, float value)
{
    // Clamping comes first, so storeIfChanged compares what would really be stored and a value
    // beyond the range does not dirty a parameter already at its limit.
    if (isKnownId (id))
        storeIfChanged (id, clampKeyedValue (parameterTable()[(size_t) id], value));
}

float BioformantTensorOrganism::getParameter (const juce::String& name) const
{
    return getParameter (keyedParameterId (parameterTable(), name));
}

float BioformantTensorOrganism::getParameter (int id) const
{
    return isKnownId (id) ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> BioformantTensorOrganism::getParameterSnapshots() const
{
    return keyedSnapshots (parameterTable(), values);
}

void BioformantTensorOrganism::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applyKeyedSnapshots (*this, snapshots);
    // Forces a rebuild after a restore, whether or not any single value differed.
    rebuild.markDirty();
}
} // namespace OMBRIX::Generators
