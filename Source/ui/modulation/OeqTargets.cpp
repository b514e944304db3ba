/*
 * Walks the FX chain in the state tree for EQ modules and turns an EQ destination number into a
 * band, a band parameter, a parameter id and display text. collectOeqInstances() lists the modules
 * that can be addressed, and resolveOeqTarget() searches that list, so both agree on names and
 * numbering.
 */
#include "ui/modulation/OeqTargets.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "ui/modulation/ModulationRoute.h"

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumOeqDestinations = 30;
constexpr int kBandParameters = 5;

struct BandParameter
{
    const char* suffix;
    const char* label;
};

// The order is part of the numbering: (destination - 1) % 5 indexes this table, so reordering it
// would point existing routes at other parameters.
constexpr BandParameter kBandParameterNames[kBandParameters] = {
    { "freq", "Frequency" }, { "q", "Q" }, { "gain", "Gain" }, { "dyn_thresh", "Dyn Threshold" }, { "dyn_amt", "Dyn Amount" }
};

bool isOeqDestination (int oeqDestination)
{
    return oeqDestination >= 1 && oeqDestination <= kNumOeqDestinations;
}
} // namespace

std::vector<OeqInstanceInfo> collectOeqInstances (const juce::ValueTree& state)
{
    std::vector<OeqInstanceInfo> instances;
    // Without a chain this is an invalid tree with no children, and the list stays empty.
    const auto chain = state.getChildWithName ("VavavovuzChain");

    for (const auto& child : chain)
    {
        if (! child.hasType ("Slot") || child.getProperty ("type").toString() != "OmbrixEQ")
            continue;

        const auto instanceId = child.getProperty ("oeqInstanceId").toString();
        const int lane = child.getProperty ("namespaceLane", -1);

        if (! resolveOeqBinding (state, instanceId, lane))
            continue;

        // Counts listed modules, not chain slots: if the first of two EQ modules doesn't resolve,
        // the second is named 1.
        const auto number = (int) instances.size() + 1;
        instances.push_back ({ instanceId, lane, "Ombrix EQ " + juce::String (number) + " / L" + juce::String (lane + 1) });
    }

    return instances;
}

juce::String oeqBandParamSuffix (int oeqDestination)
{
    if (! isOeqDestination (oeqDestination))
        return {};

    // Destination 30 gives 29 / 5 = 5 and 29 % 5 = 4, hence b6_dyn_amt.
    const auto band = (oeqDestination - 1) / kBandParameters;
    const auto parameter = (oeqDestination - 1) % kBandParameters;
    return "b" + juce::String (band + 1) + "_" + kBandParameterNames[parameter].suffix;
}

bool resolveOeqTarget (const juce::ValueTree& state, const juce::String& instanceId, int oeqDestination,
                       OeqTarget& target)
{
    if (! isOeqDestination (oeqDestination))
        return false;

    for (const auto& instance : collectOeqInstances (state))
    {
        if (instance.oeqInstanceId != instanceId)
            continue;

        target.oeqInstanceId = instance.oeqInstanceId;
        target.lane = instance.lane;
        target.instanceDisplay = instance.display;
        target.oeqDestination = oeqDestination;
        target.band = (oeqDestination - 1) / kBandParameters;
        target.bandParameter = (oeqDestination - 1) % kBandParameters;
        target.label = kBandParameterNames[target.bandParameter].label;
        target.paramId = Vavavovuz::makeOeqLaneParamId (instance.lane, oeqBandParamSuffix (oeqDestination));
        target.display = instance.display + " / B" + juce::String (target.band + 1) + " " + target.label;
        // By now the target is filled, even when an empty id makes the result false.
        return target.paramId.isNotEmpty();
    }

    return false;
}
} // namespace OMBRIX::UI
