/*
    Global FX parameters, in their fixed host order: the module settings of
    the shared FX table with the delay taps placed between the delay's
    character and the reverb. The global tap feedback defaults to 0.5 on
    every tap. The global taps, and the delay's rhythm, spread and
    character, land in no field: the global delay plays the fixed pattern.
*/
#include "engine/parameters/FxParameters.h"

#include "engine/parameters/FxSettingSpecs.h"

namespace OMBRIX::Parameters
{
namespace
{
void addDelayTaps (ParameterSpecList& list)
{
    for (int tap = 1; tap <= kNumDelayTaps; ++tap)
        for (const auto& spec : kFxDelayTapSpecs)
            addFloatParameter (list, spec.globalIdPrefix + juce::String (tap), spec.namePrefix + juce::String (tap),
                               spec.range, spec.globalDefault);
}
} // namespace

void addFxParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    const FxParameterFactory factory (lists);

    for (const auto& spec : kFxSettingSpecs)
    {
        auto& parameter = factory.add (list, spec, spec.id, spec.name).movedBy (spec.binding.globalDestination);

        if (spec.binding.globalField != nullptr)
            parameter.landsIn (spec.binding.globalField());

        if (juce::String (spec.id) == kFxSettingBeforeDelayTaps)
            addDelayTaps (list);
    }
}
} // namespace OMBRIX::Parameters
