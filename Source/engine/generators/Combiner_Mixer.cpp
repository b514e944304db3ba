// Mixer combiner: renders both children into reused buffers and crossfades them.
#include "engine/generators/Combiner_Mixer.h"

#include "engine/generators/GraphKeyPaths.h"

namespace OMBRIX::Generators
{
namespace
{
const juce::String prefixA { "a" };
const juce::String prefixB { "b" };
} // namespace

// The two mix ends are fixed here: no setter, mutation or snapshot list in this class touches
// them, so only the morph position moves the blend.
Combiner_Mixer::Combiner_Mixer (std::unique_ptr<IGenerator> aToUse,
                                std::unique_ptr<IGenerator> bToUse,
                                float mix0,
                                float mix1)
    : a (std::move (aToUse)),
      b (std::move (bToUse)),
      mixAtMorph0 (mix0),
      mixAtMorph1 (mix1)
{
}

void Combiner_Mixer::renderFrame (float morphPosition, juce::AudioBuffer<float>& buffer)
{
    const auto n = buffer.getNumSamples();
    if (n < 1 || buffer.getNumChannels() < 1)
        return;

    // Old contents are dropped and memory is reused where it suffices. Each child gets its own
    // buffer, because both frames are needed together in the blend.
    bufferA.setSize (1, n, false, false, true);
    bufferB.setSize (1, n, false, false, true);
    a->renderFrame (morphPosition, bufferA);
    b->renderFrame (morphPosition, bufferB);

    // Some generators always render 2048 samples; pad a child's shorter frame with silence.
    bufferA.setSize (1, n, true, true, true);
    // This has to follow both child renders and precede the read pointers, since a child may have
    // changed its buffer's length and resizing can move the samples.
    bufferB.setSize (1, n, true, true, true);

    // The blend is constant over the frame. Ends of 0 and 1 at morph 0.25 give 0.25 of B and 0.75
    // of A. The two weights add up to 1, so identical child frames pass through at their own
    // level.
    const auto mix = mixAtMorph0 + (mixAtMorph1 - mixAtMorph0) * morphPosition;
    const auto* frameA = bufferA.getReadPointer (0);
    const auto* frameB = bufferB.getReadPointer (0);
    auto* out = buffer.getWritePointer (0);

    for (int i = 0; i < n; ++i)
        out[i] = mix * frameB[i] + (1.0f - mix) * frameA[i];
}

juce::String Combiner_Mixer::getName() const
{
    return a->getName() + " + " + b->getName();
}

void Combiner_Mixer::mutate (float amount)
{
    a->mutate (amount);
    b->mutate (amount);
}

std::vector<ParamInfo> Combiner_Mixer::getParameters() const
{
    std::vector<ParamInfo> params;
    GraphKeyPaths::appendChildParameters (params, *a, prefixA, "A ");
    GraphKeyPaths::appendChildParameters (params, *b, prefixB, "B ");
    return params;
}

void Combiner_Mixer::setParameter (const juce::String& name, float value)
{
    // The prefix is stripped and the rest handed to the child's by-name setter, which lets nested
    // combiners resolve deeper paths themselves. An empty rest counts as no match, and an
    // unmatched key changes nothing.
    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, prefixA); rest.isNotEmpty())
        a->setParameter (rest, value);
    else if (const auto restB = GraphKeyPaths::restAfterPrefix (name, prefixB); restB.isNotEmpty())
        b->setParameter (restB, value);
}

void Combiner_Mixer::setParameter (int id, float value)
{
    a->setParameter (id, value);
    b->setParameter (id, value);
}

float Combiner_Mixer::getParameter (const juce::String& name) const
{
    // An unmatched key reads as 0, which a caller cannot tell from a parameter that is really 0.
    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, prefixA); rest.isNotEmpty())
        return a->getParameter (rest);

    if (const auto rest = GraphKeyPaths::restAfterPrefix (name, prefixB); rest.isNotEmpty())
        return b->getParameter (rest);

    return 0.0f;
}

float Combiner_Mixer::getParameter (int id) const
{
    // A's value wins whenever it counts as set. After a by-id write has reached both children, B's
    // own value can still differ, for instance after a key path write, and is then visible only
    // through its key path.
    const auto valueA = a->getParameter (id);
    return GraphKeyPaths::isSetValue (valueA) ? valueA : b->getParameter (id);
}

std::vector<ParameterSnapshot> Combiner_Mixer::getParameterSnapshots() const
{
    std::vector<ParameterSnapshot> snapshots;
    // Each child's entries are added under its own prefix, so two children of the same kind stay
    // distinguishable in one flat list.
    GraphKeyPaths::appendChildSnapshots (snapshots, *a, prefixA);
    GraphKeyPaths::appendChildSnapshots (snapshots, *b, prefixB);
    return snapshots;
}

void Combiner_Mixer::setParametersFromSnapshots (const std::vector<ParameterSnapshot>& snapshots)
{
    applySnapshotsAsGraph (snapshots);
}
} // namespace OMBRIX::Generators
