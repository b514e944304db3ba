/*
    Filter parameters. The cutoff is in Hz on a skewed range (skew 0.45)
    that gives the low and middle frequencies most of a knob's travel, and it
    starts fully open; the envelope amount is in Hz as well, either way.
*/
#include "processor/parameters/FilterParameters.h"

namespace
{
void addFilter (ParameterSpecList& list, const SharedChoiceLists& lists, int filter)
{
    const juce::String id = "FILTER" + juce::String (filter) + "_";
    const juce::String name = "Filt" + juce::String (filter) + " ";
    constexpr auto unit = RangeSpec::stepped (0.0f, 1.0f, 0.01f);

    addChoiceParameter (list, id + "TYPE", name + "Type", lists.filterChoices, 0);
    addFloatParameter (list, id + "CUTOFF", name + "Cutoff", RangeSpec::skewed (20.0f, 20000.0f, 0.01f, 0.45f), 20000.0f);
    addFloatParameter (list, id + "RESONANCE", name + "Reso", unit, 0.0f);
    addFloatParameter (list, id + "ENV_AMOUNT", name + "Env", RangeSpec::stepped (-10000.0f, 10000.0f, 0.01f), 0.0f);
    addFloatParameter (list, id + "DRIVE", name + "Drive", unit, 0.0f);
    addChoiceParameter (list, id + "CHARACTER", name + "Character", lists.filterCharacterChoices, 0);
}
} // namespace

void addFilterParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    addFilter (list, lists, 1);
    addFilter (list, lists, 2);

    addBoolParameter (list, "FILTER_LINK", "Filter Link", false);
    addChoiceParameter (list, "FILTER_ROUTING", "Filt Routing", { "Serial", "Parallel" }, 0);
    addFloatParameter (list, "FILTER_BALANCE", "Filt Balance", RangeSpec::stepped (0.0f, 1.0f, 0.01f), 0.5f);
    addFloatParameter (list, "KEYTRACK", "Keytrack", RangeSpec::stepped (0.0f, 2.0f, 0.01f), 1.0f);
}
