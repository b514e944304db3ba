/*
 * Completes a tree in place with an entry for each grain id it lacks. fillMissingLegacyParameters
 * first gathers the ids already there into a hash set, then builds the expected ids one by one and
 * appends an entry for those the set does not hold. Entries that exist are never changed, so a
 * second run on the same tree adds nothing.
 */
#include "processor/state/LegacyStateImport.h"

#include <unordered_set>

namespace ombrix
{
namespace
{
struct FillIn
{
    const char* suffix; ///< after "OSC1_" or "OSC2_"
    float value;        ///< as stored since the grain engine exists
};

// The granular engine's parameters with the values a sound from before it plays with.
const FillIn kGrainFillIns[] = { { "ZEROZIZODA_ENABLE", 0.0f }, { "GRAIN_POSITION", 0.5f }, { "GRAIN_SCAN_RATE", 0.0f }, { "GRAIN_SIZE_MS", 90.0f }, { "GRAIN_DENSITY", 12.0f }, { "GRAIN_SPRAY", 0.08f }, { "GRAIN_PITCH_SPREAD", 0.0f }, { "GRAIN_COHERENCE", 0.72f }, { "GRAIN_STEREO_FIELD", 0.55f }, { "GRAIN_ANCHOR", 0.0f }, { "GRAIN_SEED", 0.5f }, { "GRAIN_DIRECTION", 0.0f }, { "GRAIN_WINDOW", 0.0f }, { "GRAIN_FREEZE", 0.0f } };

const juce::Identifier kParamType { "PARAM" };
const juce::Identifier kIdProperty { "id" };
const juce::Identifier kValueProperty { "value" };

struct StringHash
{
    size_t operator() (const juce::String& text) const noexcept { return (size_t) text.hash(); }
};
} // namespace

bool hasParamChild (const juce::ValueTree& tree, const juce::String& parameterId)
{
    for (const auto& child : tree)
        if (child.hasType (kParamType) && child.getProperty (kIdProperty).toString() == parameterId)
            return true;

    return false;
}

void appendParamChild (juce::ValueTree& tree, const juce::String& parameterId, double value)
{
    juce::ValueTree child (kParamType);
    child.setProperty (kIdProperty, parameterId, nullptr);
    child.setProperty (kValueProperty, value, nullptr);
    tree.appendChild (child, nullptr);
}

int fillMissingLegacyParameters (juce::ValueTree& tree)
{
    if (! tree.isValid())
        return 0;

    // One pass over the children rather than one per fill-in: a state holds thousands of entries.
    std::unordered_set<juce::String, StringHash> present;

    // The ids are collected before anything is appended, so the tree does not change under this
    // loop. An entry counts as present by its id alone, whatever its value.
    for (const auto& child : tree)
        if (child.hasType (kParamType))
            present.insert (child.getProperty (kIdProperty).toString());

    int added = 0;

    // The set is not updated after an append, which is enough because the ids built below are all
    // different: 2 oscillators with 14 suffixes each and 32 routes, so at most 60 entries are
    // added.
    const auto fill = [&tree, &added, &present] (const juce::String& id, float value)
    {
        if (present.count (id) == 0)
        {
            appendParamChild (tree, id, (double) value);
            ++added;
        }
    };

    for (const auto* oscillator : { "OSC1_", "OSC2_" })
        for (const auto& fillIn : kGrainFillIns)
            fill (juce::String (oscillator) + fillIn.suffix, fillIn.value);

    for (int route = 1; route <= 32; ++route)
        fill ("MOD" + juce::String (route) + "_GRAIN_DST", 0.0f);

    return added;
}
} // namespace ombrix
