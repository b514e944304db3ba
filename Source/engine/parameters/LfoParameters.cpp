/*
    LFO parameters. LFO1 was laid out before the others and keeps bipolar
    ahead of rate sync; LFO2 to LFO8 put rate sync first. Host automation is
    bound by position in some hosts, so the difference stays.
*/
#include "engine/parameters/LfoParameters.h"

#include "engine/EngineSettings.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
void addLfo (ParameterSpecList& list, const SharedChoiceLists& lists, int lfo)
{
    const juce::String id = "LFO" + juce::String (lfo) + "_";
    const juce::String name = "LFO" + juce::String (lfo) + " ";
    const auto& f = settingsLayout().lfo[(size_t) lfo - 1];

    const auto addBipolar = [&]
    { addBoolParameter (list, id + "BIPOLAR", name + "Bipolar", false).landsIn (f.bipolar); };
    const auto addRateSync = [&]
    { addChoiceParameter (list, id + "RATE_SYNC", name + "Rate Sync", lists.syncChoices, 6).landsIn (f.rateSync); };

    addChoiceParameter (list, id + "SHAPE", name + "Shape", lists.lfoShapeChoices, 0).landsIn (f.shape);
    addFloatParameter (list, id + "RATE", name + "Rate", RangeSpec::skewed (0.01f, 30.0f, 0.01f, 0.3f), 0.5f)
        .landsIn (f.rateHz)
        .movedBy (OMBRIX::ModulationDestinations::lfoRate (lfo));
    addBoolParameter (list, id + "SYNC", name + "Sync", false).landsIn (f.sync);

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

    addBoolParameter (list, id + "ENVELOPE", name + "Envelope", false).landsIn (f.envelope);
}
} // namespace

void addLfoParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    for (int lfo = 1; lfo <= kNumLfos; ++lfo)
        addLfo (list, lists, lfo);
}
} // namespace OMBRIX::Parameters
