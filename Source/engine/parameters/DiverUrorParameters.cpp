/*
    Diver Uror parameters. Control numbers are always written with two
    digits (FL_A_P01) while the selector ids carry the route number as is
    (MOD1_FL_DST). Each destination entry equals the name of the control it
    selects: destination d names slot A control d for d <= 24 and slot B
    control d - 24 above.
*/
#include "engine/parameters/DiverUrorParameters.h"

#include "engine/parameters/ParameterConstants.h"

using namespace OMBRIX;

namespace OMBRIX::Parameters
{
namespace
{
juce::String twoDigits (int number)
{
    return juce::String (number).paddedLeft ('0', 2);
}

juce::String controlName (bool slotB, int controlIndex)
{
    return juce::String ("Diver Uror ") + (slotB ? "B" : "A") + " " + twoDigits (controlIndex + 1);
}
} // namespace

juce::String forgeLiveParameterId (bool slotB, int controlIndex)
{
    return juce::String ("FL_") + (slotB ? "B" : "A") + "_P" + twoDigits (controlIndex + 1);
}

juce::String modRouteForgeLiveDestinationId (int routeNumber)
{
    return "MOD" + juce::String (routeNumber) + "_FL_DST";
}

juce::StringArray makeForgeLiveDestinationNames()
{
    juce::StringArray names { "Off" };

    for (const bool slotB : { false, true })
        for (int control = 0; control < kNumForgeLiveControlsPerSlot; ++control)
            names.add (controlName (slotB, control));

    return names;
}

void addForgeLiveParameters (ParameterSpecList& list)
{
    for (const bool slotB : { false, true })
        for (int control = 0; control < kNumForgeLiveControlsPerSlot; ++control)
            addFloatParameter (list, forgeLiveParameterId (slotB, control), controlName (slotB, control),
                               RangeSpec::continuous (0.0f, 1.0f), 0.0f);

    const auto destinations = makeForgeLiveDestinationNames();

    for (int route = 1; route <= kNumModulationSlots; ++route)
        addChoiceParameter (list, modRouteForgeLiveDestinationId (route),
                            "Mod " + juce::String (route) + " Diver Uror Destination", destinations, 0);
}

void appendForgeLiveParameterIds (juce::StringArray& ids)
{
    for (const bool slotB : { false, true })
        for (int control = 0; control < kNumForgeLiveControlsPerSlot; ++control)
            ids.add (forgeLiveParameterId (slotB, control));

    for (int route = 1; route <= kNumModulationSlots; ++route)
        ids.add (modRouteForgeLiveDestinationId (route));
}
} // namespace OMBRIX::Parameters
