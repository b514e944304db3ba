/*
    Modulation slot parameters. A source or destination choice index is the
    id in the modulation tables. The depth starts at -1, the bottom of its
    range, which is where stored patches expect a fresh slot.
*/
#include "processor/parameters/ModulationSlotParameters.h"

#include "processor/parameters/ParameterConstants.h"

juce::String modulationSlotParameterId (int slot, const char* suffix)
{
    return "MOD" + juce::String (slot) + "_" + suffix;
}

void addModulationSlotParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
    {
        const juce::String name = "Mod " + juce::String (slot) + " ";

        addChoiceParameter (list, modulationSlotParameterId (slot, "SRC"), name + "Source", lists.modSrcChoices, 0);
        addChoiceParameter (list, modulationSlotParameterId (slot, "DST"), name + "Dest", lists.modDstChoices, 0);
        addFloatParameter (list, modulationSlotParameterId (slot, "DEPTH"), name + "Depth",
                           RangeSpec::stepped (-1.0f, 1.0f, 0.01f), -1.0f);
    }
}
