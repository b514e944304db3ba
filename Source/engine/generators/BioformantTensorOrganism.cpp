// Bioformant Tensor Organism: parameters, the lazy table rebuild, frame interpolation and
// mutation. The model itself lives in the bioformant folder.
#include "engine/generators/BioformantTensorOrganism.h"

#include "engine/generators/bioformant/OrganismRebuild.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
using namespace Bioformant;

/** The table row of a key, or -1. */
int idOfKey (const juce::String& key) noexcept
{
    for (const auto& row : parameterTable())
        if (key == row.key)
            return row.id;
    return -1;
}

bool isKnownId (int id) noexcept
{
    return id >= 0 && id < kNumParameters;
}

/** Limits a value to its row's range (a NaN gives the maximum) and rounds the discrete rows. */
float clampParamValue (int id, float value) noexcept
{
    const auto& row = parameterTable()[(size_t) id];
    auto v = value < row.min ? row.min : (value < row.max ? value : row.max);
    return row.rounded ? std::round (v) : v;
}
} // namespace

BioformantTensorOrganism::BioformantTensorOrganism()
{
    for (const auto& row : parameterTable())
        values[(size_t) row.id] = row.defaultValue;
}

std::unique_ptr<IGenerator> makeBioformantTensorOrganism()
{
    return std::make_unique<BioformantTensorOrganism>();
}

void BioformantTensorOrganism::prepareFrames()
{
    if (! dirty.load())
        return;

    std::lock_guard<std::mutex> lock (rebuildLock);
    if (! dirty.load())
        return;

    buildOrganismTables (values, tables);
    dirty.store (false);
}

void BioformantTensorOrganism::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    juce::ScopedNoDenormals noDenormals;

    if (buffer.getNumSamples() != kFrameSamples || buffer.getNumChannels() < 1)
        buffer.setSize (std::max (1, buffer.getNumChannels()), kFrameSamples, false, false, false);

    prepareFrames();

    const auto m = std::isnan (morphPosition) ? 0.0f : std::clamp (morphPosition, 0.0f, 1.0f);
    const auto p = m * 63.0f;
    const auto lowerIndex = std::clamp ((int) std::floor (p), 0, kTableFrames - 1);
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
    if (value != stored || std::isnan (value) || std::isnan (stored))
    {
        stored = value;
        dirty.store (true);
    }
}

void BioformantTensorOrganism::mutate (float amount)
{
    if (! (amount > 0.0f))
        return;

    const auto A = std::min (amount, 1.0f);
    juce::Random random;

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
        storeIfChanged (step.id, std::clamp (current + (2.0f * r - 1.0f) * step.scale * A, step.lower, 1.0f));
    }

    struct Choice
    {
        int id;
        float probability;
    };
    static constexpr Choice discreteSteps[] = {
        { vowelPathId, 0.1f }, { speciesId, 0.06f }, { exciterModeId, 0.05f }, { phaseLawId, 0.03f }
    };
    for (const auto& choice : discreteSteps)
    {
        if (! (random.nextFloat() < choice.probability * A))
            continue;

        const auto direction = random.nextBool() ? 1.0f : -1.0f;
        const auto& row = parameterTable()[(size_t) choice.id];
        storeIfChanged (choice.id, std::round (std::clamp (values[(size_t) choice.id] + direction, row.min, row.max)));
    }

    dirty.store (true);
}

std::vector<ParamInfo> BioformantTensorOrganism::getParameters() const
{
    std::vector<ParamInfo> params;
    params.reserve ((size_t) kNumParameters);
    for (const auto& row : parameterTable())
        params.push_back ({ row.id, row.key, row.label, row.min, row.max, row.defaultValue });
    return params;
}

void BioformantTensorOrganism::setParameter (const juce::String& name, float value)
{
    const auto id = idOfKey (name);
    if (id >= 0)
        setParameter (id, value);
}

void BioformantTensorOrganism::setParameter (int id, float value)
{
    if (isKnownId (id))
        storeIfChanged (id, clampParamValue (id, value));
}

float BioformantTensorOrganism::getParameter (const juce::String& name) const
{
    return getParameter (idOfKey (name));
}

float BioformantTensorOrganism::getParameter (int id) const
{
    return isKnownId (id) ? values[(size_t) id] : 0.0f;
}

std::vector<ParameterSnapshot> BioformantTensorOrganism::getParameterSnapshots() const
{
    std::vector<ParameterSnapshot> snapshots;
    snapshots.reserve ((size_t) kNumParameters);
    for (const auto& row : parameterTable())
        snapshots.push_back ({ row.id, row.key, values[(size_t) row.id], kCurrentSnapshotKind });
    return snapshots;
}

void BioformantTensorOrganism::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    // A named snapshot is applied by its key alone; one whose key is unknown is skipped.
    for (const auto& snapshot : snapshots)
    {
        if (snapshot.namePath.isNotEmpty())
            setParameter (snapshot.namePath, snapshot.value);
        else
            setParameter (snapshot.id, snapshot.value);
    }

    dirty.store (true);
}
} // namespace OMBRIX::Generators
