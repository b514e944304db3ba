/*
    FX lane parameters. A lane key is its global twin's id in lower case
    (DIST_DRIVE gives dist_drive), except for the taps, whose lane keys carry
    words of their own (delay_tap_time_mult_1, delay_tap_feedback_1). Names
    carry no lane number: the eight twins of a setting share one name. The
    lane taps feed back less and less from tap 1 to tap 8, unlike the global
    taps.
*/
#include "processor/parameters/FxLaneParameters.h"

#include "processor/parameters/FxSettingSpecs.h"
#include "processor/parameters/ParameterConstants.h"

namespace
{
constexpr const char* kLaneNamePrefix = "Vavavovuz ";

juce::String laneName (const char* name)
{
    return kLaneNamePrefix + juce::String (name);
}

/** Calls visit (key, spec, name) for every lane setting in creation order. */
template <typename Visitor>
void forEachLaneSetting (Visitor&& visit)
{
    for (const auto* globalId : kFxLaneSettingOrder)
    {
        const auto* spec = findFxSettingSpec (globalId);
        jassert (spec != nullptr);

        visit (juce::String (globalId).toLowerCase(), *spec, laneName (spec->name));

        if (juce::String (globalId) == kFxSettingBeforeDelayTaps)
        {
            for (int tap = 1; tap <= kNumDelayTaps; ++tap)
            {
                for (const auto& tapSpec : kFxDelayTapSpecs)
                {
                    const bool isFeedback = juce::String (tapSpec.laneKeyPrefix) == "delay_tap_feedback_";
                    const FxSettingSpec laneTap { tapSpec.laneKeyPrefix, tapSpec.namePrefix, FxParameterKind::floating,
                                                  tapSpec.range,
                                                  isFeedback ? kFxLaneTapFeedbackDefaults[(size_t) tap - 1] : tapSpec.globalDefault,
                                                  FxChoiceList::none };

                    visit (tapSpec.laneKeyPrefix + juce::String (tap), laneTap,
                           laneName (tapSpec.namePrefix) + juce::String (tap));
                }
            }
        }
    }

    for (const auto& spec : kFxDynamicsSettingSpecs)
        visit (juce::String (spec.id), spec, laneName (spec.name));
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

    forEachLaneSetting ([&keys] (const juce::String& key, const FxSettingSpec&, const juce::String&)
                        { keys.add (key); });

    jassert (keys.size() == kNumFxLaneParametersPerLane);
    return keys;
}

void addFxLaneParameters (ParameterSpecList& list, const SharedChoiceLists& lists)
{
    const FxParameterFactory factory (lists);

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        forEachLaneSetting ([&] (const juce::String& key, const FxSettingSpec& spec, const juce::String& name)
                            { factory.add (list, spec, fxLaneParameterId (lane, key), name); });
    }
}
