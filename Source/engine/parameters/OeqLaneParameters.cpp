/*
    EQ lane parameters, derived row by row from the EQ parameter table:
    frequency and Q rows get a logarithmic range (equal travel per octave),
    every other float row a linear one, and a choice row takes its list from
    the ending of its key.
*/
#include "engine/parameters/OeqLaneParameters.h"

#include "engine/parameters/ModulationSlotParameters.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
// Scales 1 and 2 get the logarithmic range, which divides by min and takes the logarithm of max /
// min, so such a row needs min above zero and max above min. For 20 to 20000, half travel gives 20
// * 1000^0.5, about 632; a linear range would give 10010.
RangeSpec rangeFor (const OeqParamSpec& spec)
{
    if (spec.scale == 1 || spec.scale == 2)
        return RangeSpec::logarithmic (spec.min, spec.max);

    return RangeSpec::continuous (spec.min, spec.max);
}

struct OeqChoiceLists
{
    juce::StringArray bandTypes = makeOeqBandTypeNames();
    juce::StringArray slopes = makeOeqSlopeNames();
    juce::StringArray stereoModes = makeOeqStereoModeNames();

    // Every ending other than the two tested falls through to the stereo modes, so a choice row
    // with a new ending needs its own test here. The returned reference lives only as long as this
    // object.
    const juce::StringArray& listFor (const juce::String& key) const
    {
        if (key.endsWith ("_type"))
            return bandTypes;

        if (key.endsWith ("_slope"))
            return slopes;

        return stereoModes;
    }
};

void addLaneRow (ParameterSpecList& list, const OeqChoiceLists& lists, int lane, const OeqParamSpec& spec)
{
    const auto id = oeqLaneParameterId (lane, spec.key);
    const auto name = oeqLaneParameterName (lane, spec);

    switch (spec.kind)
    {
        case kOeqKindBool:
            addBoolParameter (list, id, name, spec.defaultValue >= 0.5f);
            break;

        case kOeqKindFloat:
            addFloatParameter (list, id, name, rangeFor (spec), spec.defaultValue);
            break;

        default:
            // The table holds defaults as floats, so 2.0 is rounded to the 0-based entry 2.
            addChoiceParameter (list, id, name, lists.listFor (spec.key), juce::roundToInt (spec.defaultValue));
            break;
    }
}
} // namespace

juce::String oeqLaneParameterId (int lane, const juce::String& key)
{
    return "vavavovuz_" + juce::String (lane) + "_oeq_" + key;
}

void addOeqLaneParameters (ParameterSpecList& list)
{
    const OeqChoiceLists lists;

    // Lanes run outside and table rows inside: with 56 rows, row 3 of lane 2 lands 2 * 56 + 3 =
    // 115 places into this block.
    for (int lane = 0; lane < kNumFxLanes; ++lane)
        for (const auto& spec : kOeqParamSpecs)
            addLaneRow (list, lists, lane, spec);

    const auto destinations = makeOeqDestinationNames();

    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        addChoiceParameter (list, modulationSlotParameterId (slot, "OEQ_DST"),
                            "Mod " + juce::String (slot) + " OMBRIX EQ Destination", destinations, 0);
}

// Repeats the loops of addOeqLaneParameters, so a change of order or count there has to be made
// here too.
void appendOeqParameterIds (juce::StringArray& ids)
{
    for (int lane = 0; lane < kNumFxLanes; ++lane)
        for (const auto& spec : kOeqParamSpecs)
            ids.add (oeqLaneParameterId (lane, spec.key));

    for (int slot = 1; slot <= kNumModulationSlots; ++slot)
        ids.add (modulationSlotParameterId (slot, "OEQ_DST"));
}
} // namespace OMBRIX::Parameters
