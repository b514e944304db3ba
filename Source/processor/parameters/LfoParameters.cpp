/*
    LFO parameters. LFO1 was laid out before the others and keeps bipolar
    ahead of rate sync; LFO2 to LFO8 put rate sync first. Host automation is
    bound by position in some hosts, so the difference stays.
*/
#include "processor/parameters/LfoParameters.h"

#include "processor/parameters/ParameterConstants.h"

namespace
{
void addLfo (ParameterSpecList& list, const SharedChoiceLists& lists, int lfo)
{
    const juce::String id = "LFO" + juce::String (lfo) + "_";
    const juce::String name = "LFO" + juce::String (lfo) + " ";

    const auto addBipolar = [&]
    { addBoolParameter (list, id + "BIPOLAR", name + "Bipolar", false); };
    const auto addRateSync = [&]
    { addChoiceParameter (list, id + "RATE_SYNC", name + "Rate Sync", lists.syncChoices, 6); };

    addChoiceParameter (list, id + "SHAPE", name + "Shape", lists.lfoShapeChoices, 0);
    addFloatParameter (list, id + "RATE", name + "Rate", RangeSpec::skewed (0.01f, 30.0f, 0.01f, 0.3f), 0.5f);
    addBoolParameter (list, id + "SYNC", name + "Sync", false);

    if (lfo == 1)
    {
        addBipolar();
        addRateSync();
    }
    else
    {
        addRateSync();
        addBipolar();
    }

    addBoolParameter (list, id + "ENVELOPE", name + "Envelope", false);
}
} // namespace

void addLfoParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int lfo = 1; lfo <= kNumLfos; ++lfo)
        addLfo (list, lists, lfo);
}
