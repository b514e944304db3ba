/*
    FX lane parameters. A lane key is its global twin's id in lower case
    (DIST_DRIVE gives dist_drive), except for the taps, whose lane keys carry
    words of their own (delay_tap_time_mult_1, delay_tap_feedback_1). Names
    carry no lane number: the eight twins of a setting share one name. The
    lane taps feed back less and less from tap 1 to tap 8, unlike the global
    taps.
*/
#include "engine/parameters/FxLaneParameters.h"

#include "engine/parameters/FxSettingSpecs.h"
#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
juce::String laneName (int lane, const char* name)
{
    return "Vavavovuz " + juce::String (lane) + " " + juce::String (name);
}

/** Calls visit (key, spec, name, field, destination) for every setting of the lane in creation order:
    the lane's field of the setting and the FX-lane destination that moves it (off for none). */
template <typename Visitor>
void forEachLaneSetting (int lane, Visitor&& visit)
{
    for (const auto* globalId : kFxLaneSettingOrder)
    {
        const auto* spec = findFxSettingSpec (globalId);
        jassert (spec != nullptr);

        visit (juce::String (globalId).toLowerCase(), *spec, laneName (lane, spec->name),
               spec->binding.laneField != nullptr ? spec->binding.laneField (lane) : SettingsField {},
               spec->binding.laneDestination);

        if (juce::String (globalId) == kFxSettingBeforeDelayTaps)
        {
            for (int tap = 1; tap <= kNumDelayTaps; ++tap)
            {
                for (const auto& tapSpec : kFxDelayTapSpecs)
                {
                    const bool isFeedback = juce::String (tapSpec.laneKeyPrefix) == "delay_tap_feedback_";
                    const FxSettingSpec laneTap { tapSpec.laneKeyPrefix, tapSpec.namePrefix, FxParameterKind::floating, tapSpec.range, isFeedback ? kFxLaneTapFeedbackDefaults[(size_t) tap - 1] : tapSpec.globalDefault, FxChoiceList::none, {} };

                    visit (tapSpec.laneKeyPrefix + juce::String (tap), laneTap,
                           laneName (lane, tapSpec.namePrefix) + juce::String (tap), tapSpec.laneField (lane, tap),
                           OMBRIX::ModulationDestinations::off);
                }
            }
        }
    }

    for (const auto& spec : kFxDynamicsSettingSpecs)
        visit (juce::String (spec.id), spec, laneName (lane, spec.name), spec.binding.laneField (lane),
               spec.binding.laneDestination);
}
} // namespace

juce::String fxLaneParameterId (int lane, const juce::String& key)
{
    return "vavavovuz_" + juce::String (lane) + "_" + key;
}

juce::StringArray fxLaneParameterKeys()
{
    juce::StringArray keys;
    keys.ensureStorageAllocated (kNumFxLaneParametersPerLane);

    forEachLaneSetting (0, [&keys] (const juce::String& key, const FxSettingSpec&, const juce::String&, SettingsField, auto)
                        { keys.add (key); });

    jassert (keys.size() == kNumFxLaneParametersPerLane);
    return keys;
}

void addFxLaneParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    const FxParameterFactory factory (lists);

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        forEachLaneSetting (lane, [&] (const juce::String& key, const FxSettingSpec& spec, const juce::String& name,
                                       SettingsField field, OMBRIX::ModulationDestinations::Id destination)
                            { factory.add (list, spec, fxLaneParameterId (lane, key), name).landsIn (field).movedBy (destination); });
    }
}
} // namespace OMBRIX::Parameters
