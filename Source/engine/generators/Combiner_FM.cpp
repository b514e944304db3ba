// FM combiner: renders both children into reused buffers, then reads the carrier at
// modulator-displaced positions with linear interpolation.
#include "engine/generators/Combiner_FM.h"

#include "engine/generators/GraphKeyPaths.h"

#include <cmath>

namespace OMBRIX::Generators
{
namespace
{
// The index key is compared whole and before the prefixes are tried, so this combiner's own index
// takes precedence over a child's parameter.
const juce::String indexKey { "fm.index" };
const juce::String carrierPrefix { "carrier" };
const juce::String modulatorPrefix { "modulator" };
} // namespace

// The morph-0 index also seeds baseIndex, which nothing in this class changes afterwards. It stays
// the centre for mutate and the value getParameters reports.
Combiner_FM::Combiner_FM (std::unique_ptr<IGenerator> carrierToUse,
                          std::unique_ptr<IGenerator> modulatorToUse,
                          float index0,
                          float index1)
    : carrier (std::move (carrierToUse)),
      modulator (std::move (modulatorToUse)),
      indexAtMorph0 (index0),
      indexAtMorph1 (index1),
      baseIndex (index0)
{
}

void Combiner_FM::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    // The contents are neither kept nor cleared here, and memory is reused when it is large
    // enough, so repeated frames of one size need no new allocation.
    carrierBuffer.setSize (1, n, false, false, true);
    modulatorBuffer.setSize (1, n, false, false, true);
    carrier->renderFrame (morphPosition, carrierBuffer);
    modulator->renderFrame (morphPosition, modulatorBuffer);

    // Some generators always render 2048 samples; pad a child's shorter frame with silence.
    carrierBuffer.setSize (1, n, true, true, true);
    // A child may have resized its buffer, so both are brought back to n samples before any
    // pointer is taken. With n = 4096 and a child that renders 2048, the second half becomes
    // zeros; with n = 1024 the surplus is cut off.
    modulatorBuffer.setSize (1, n, true, true, true);

    // One index holds for the whole frame: ends of 2 and 6 at morph 0.25 give 3.
    const auto index = indexAtMorph0 + (indexAtMorph1 - indexAtMorph0) * morphPosition;
    const auto* c = carrierBuffer.getReadPointer (0);
    const auto* mod = modulatorBuffer.getReadPointer (0);
    auto* out = buffer.getWritePointer (0);

    for (int i = 0; i < n; ++i)
    {
        // The read position is counted in frames. Index 5 with a modulator sample of 0.5 moves the
        // read a quarter of the frame ahead.
        auto q = index * mod[i] * 0.1f + (float) i / (float) n;
        // Subtracting the floor wraps negative positions too, so -0.25 becomes 0.75. Scaling by n
        // - 1 keeps q within 0..n - 1, even if rounding brings the fraction up to 1.
        q = (q - std::floor (q)) * (float) (n - 1);

        // A non-finite modulator frame gives no defined read position; read the start.
        if (! std::isfinite (q))
            q = 0.0f;

        // At k = n - 1 the neighbour wraps to sample 0, which keeps the second read inside the
        // frame. For q = 1023.5 the result lies halfway between samples 1023 and 1024.
        const auto k = (int) q;
        const auto f = q - (float) k;
        out[i] = c[k] + (c[(k + 1) % n] - c[k]) * f;
    }
}

juce::String Combiner_FM::getName() const
{
    return carrier->getName() + " (FM)";
}

void Combiner_FM::mutate (float amount)
{
    carrier->mutate (amount);
    modulator->mutate (amount);

    // The new index is drawn around baseIndex, not the current index, so repeated mutations do not
    // drift away. With amount 1, u1 = 0.5 and u2 = 0.75 the spread is 3.15 and the shift 1.575.
    // Both ends get the same value, so morph no longer moves the index afterwards.
    juce::Random random;
    const auto u1 = random.nextFloat();
    const auto u2 = random.nextFloat();
    const auto spread = (1.0f + 0.1f * u1) * 3.0f * amount;
    const auto index = juce::jlimit (0.0f, 16.0f, baseIndex + (2.0f * u2 - 1.0f) * spread);
    indexAtMorph0 = index;
    indexAtMorph1 = index;
}

std::vector<ParamInfo> Combiner_FM::getParameters() const
{
    std::vector<ParamInfo> params;
    GraphKeyPaths::appendChildParameters (params, *carrier, carrierPrefix, "Carrier ");
    GraphKeyPaths::appendChildParameters (params, *modulator, modulatorPrefix, "Modulator ");
    // This entry carries baseIndex and so does not follow the live index, which getParameter
    // returns.
    params.push_back ({ kIndexId, indexKey, "FM Index", 0.0f, 16.0f, baseIndex });
    return params;
}

void Combiner_FM::setParameter (const juce::String& name, float value)
{
    if (name == indexKey)
    {
        setParameter (kIndexId, value);
        return;
    }

    // The remainder of the key goes to the child's own by-name setter, so nested combiners resolve
    // their paths one level per call. A key that matches neither prefix is ignored.
    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, carrierPrefix); rest.isNotEmpty())
        carrier->setParameter (rest, value);
    else if (const auto modRest = GraphKeyPaths::restAfterPrefix (name, modulatorPrefix); modRest.isNotEmpty())
        modulator->setParameter (modRest, value);
}

void Combiner_FM::setParameter (int id, float value)
{
    // The index id stops here, so the index of a nested FM combiner can be reached only through
    // its key path.
    if (id == kIndexId)
    {
        const auto index = juce::jlimit (0.0f, 16.0f, value);
        indexAtMorph0 = index;
        indexAtMorph1 = index;
        return;
    }

    carrier->setParameter (id, value);
    modulator->setParameter (id, value);
}

float Combiner_FM::getParameter (const juce::String& name) const
{
    // This is the morph-0 end. It stands for both ends once setParameter or mutate has run, but
    // the constructor may have set them apart.
    if (name == indexKey)
        return indexAtMorph0;

    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, carrierPrefix); rest.isNotEmpty())
        return carrier->getParameter (rest);

    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, modulatorPrefix); rest.isNotEmpty())
        return modulator->getParameter (rest);

    return 0.0f;
}

float Combiner_FM::getParameter (int id) const
{
    if (id == kIndexId)
        return indexAtMorph0;

    // The carrier answers first; the modulator is asked only when the carrier's value does not
    // count as set.
    const auto carrierValue = carrier->getParameter (id);
    return GraphKeyPaths::isSetValue (carrierValue) ? carrierValue : modulator->getParameter (id);
}

int Combiner_FM::findParameterId (const juce::String& name) const
{
    if (name == indexKey)
        return kIndexId;

    return IGenerator::findParameterId (name);
}

std::vector<ParameterSnapshot> Combiner_FM::getParameterSnapshots() const
{
    std::vector<ParameterSnapshot> snapshots;
    GraphKeyPaths::appendChildSnapshots (snapshots, *carrier, carrierPrefix);
    GraphKeyPaths::appendChildSnapshots (snapshots, *modulator, modulatorPrefix);
    snapshots.push_back ({ kIndexId, indexKey, indexAtMorph0, kCurrentSnapshotKind });
    return snapshots;
}

void Combiner_FM::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applySnapshotsAsGraph (snapshots);
}
} // namespace OMBRIX::Generators
