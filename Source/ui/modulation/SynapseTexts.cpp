// The words a synapse shows for its destination and its depth.
#include "ui/modulation/SynapseComponent.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "engine/modulation/ModulationValueMapping.h"
#include "engine/notedna/NoteDnaTargetCatalog.h"
#include "engine/parameters/ParameterTable.h"
#include "engine/parameters/DiverUrorParameters.h"
#include "ui/modulation/ModulationRoute.h"
#include "ui/modulation/RouteTexts.h"

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

using namespace OMBRIX::Parameters;

using namespace OMBRIX::NoteDNA;

namespace OMBRIX::UI
{
namespace
{
namespace D = OMBRIX::ModulationDestinations;

/** The destinations whose depth text shows the base value and where the route takes it, in the range a
    lock reads the parameter each moves (the parameter table's row for it). */
constexpr D::Id kNamedDestinations[] = {
    D::osc1Pitch,
    D::osc2Pitch,
    D::cutoff1,
    D::reso1,
    D::cutoff2,
    D::reso2,
    D::mix,
    D::pulseWidth1,
    D::pulseWidth2,
    D::ampSus,
    D::filtSus,
    D::mod1Sus,
    D::mod2Sus,
    D::deltaRatio,
    D::fmAToB,
    D::fmDeltaToA,
    D::fmDeltaToB,
    D::fmBToA,
};

// Slot indices count from 0 in the code but from 1 in the state's property names, so slot 0 with
// "_LANE" reads "MOD1_LANE".
juce::String slotKeyOf (int slotIndex, const char* suffix)
{
    return "MOD" + juce::String (slotIndex + 1) + suffix;
}
} // namespace

// Tries three sources in turn: the live lookup through the routes, the display text stored with
// the slot, then the destination table's name. A null routes pointer skips the live lookup.
juce::String routeDisplayName (juce::AudioProcessorValueTreeState& parameters, const ModulationRoutes* routes,
                               int slotIndex, int destination)
{
    const auto& state = parameters.state;
    const auto display = state.getProperty (slotKeyOf (slotIndex, "_DISPLAY")).toString();
    // A missing lane must read as -1: casting an absent property straight to int would give 0,
    // which passes the lane test below.
    const auto lane = state.hasProperty (slotKeyOf (slotIndex, "_LANE")) ? (int) state.getProperty (slotKeyOf (slotIndex, "_LANE")) : -1;
    const auto parameterId = state.getProperty (slotKeyOf (slotIndex, "_PARAM_ID")).toString();

    if (routes != nullptr && lane >= 0)
    {
        FxModTarget target;
        // A failed lookup still yields the table's name, so the stored text is reached only when
        // the name found here is empty.
        const auto name = routes->findModulationDestination (destination, lane, parameterId, target)
                              ? target.displayText
                              : modulationDestinationName (destination);
        if (name.isNotEmpty())
            return name;
    }
    return display.isNotEmpty() ? display : modulationDestinationName (destination);
}

//==============================================================================
juce::String SynapseComponent::grainDestinationText() const
{
    // Choice 0 and anything below it count as no grain destination. The empty result lets
    // destinationText() try the next source.
    const auto g = choiceIndex (own.grainDestination);
    if (g <= 0)
        return {};
    // The size check keeps g a valid index into the choices. A destination that is not live keeps
    // its name and gains " / DORMANT".
    if (auto* grain = dynamic_cast<const juce::AudioParameterChoice*> (own.grainDestination); grain != nullptr && grain->choices.size() > g)
        return isGrainDestinationLive (g) ? grain->choices[g] : grain->choices[g] + " / DORMANT";
    // Reached when a positive index has no matching choice text. The result must not be empty, or
    // destinationText() would go on to describe another destination.
    return "ZEROZIZODA";
}

juce::String SynapseComponent::targetStatusText() const
{
    if (slotIndex < 0)
        return {};

    const auto route = readModulationSlot (parameters, slotIndex);
    switch (route.kind)
    {
        case ModulationRoute::Kind::Oeq:
        {
            OeqTarget target;
            // An unresolved target gives an empty string, which sends destinationText() on to
            // routeDisplayName().
            return resolveOeqTarget (parameters.state, route.oeqInstanceId, route.oeqDestination, target) ? target.display
                                                                                                          : juce::String();
        }
        case ModulationRoute::Kind::ForgeLive:
        {
            if (! services.has_value() || services->routeWriter.diverUror == nullptr)
                return {};
            const auto& coordinator = *services->routeWriter.diverUror;
            auto text = coordinator.forgeLiveDestinationName (parameters.state, route.forgeLiveDestination);
            // A destination the route cannot modulate at present keeps its name, so the user still
            // sees what was chosen.
            if (! coordinator.isForgeLiveDestinationModulatable (parameters.state, route.forgeLiveDestination, route.source))
                text += " / NOT EFFECTIVE YET";
            return text;
        }
        case ModulationRoute::Kind::OeqUnresolved:
            return "Ombrix EQ / Unresolved";
        // These kinds have no status of their own. The empty text lets destinationText() fall back
        // to the display name.
        case ModulationRoute::Kind::None:
        case ModulationRoute::Kind::Destination:
        case ModulationRoute::Kind::Grain:
            break;
    }
    return {};
}

// The order sets the priority: a grain destination hides the slot's status text, and either of
// them hides the ordinary route name.
juce::String SynapseComponent::destinationText() const
{
    if (auto grain = grainDestinationText(); grain.isNotEmpty())
        return grain;
    if (auto status = targetStatusText(); status.isNotEmpty())
        return status;
    return routeDisplayName (parameters, services.has_value() ? &services->routeWriter.routes : nullptr, slotIndex,
                             destinationSelector.getSelectedItemIndex());
}

juce::String SynapseComponent::depthValueText (float amount) const
{
    // The slot stores this destination counted from 1, so subtracting 1 turns a stored 0 into -1,
    // which the range check rejects.
    const auto f = slotIndex >= 0 ? slotForgeLiveDestination (parameters, slotIndex) - 1 : -1;
    // The 48 values are two blocks of 24: f = 30 gives block 1 (30 / 24) and control 6 (30 % 24).
    if (f >= 0 && f < 48)
    {
        const auto t = snapModulationValue (amount);
        // Only the plus sign is added by hand, as a negative number brings its own: 0.25 reads
        // "+25%" and -0.25 reads "-25%".
        auto text = (t >= 0.0f ? "+" : "") + juce::String (juce::roundToInt (t * 100.0f)) + "%";
        if (! services.has_value() || services->routeWriter.diverUror == nullptr)
            return text;
        const auto* spec = services->routeWriter.diverUror->getForgeLiveControlSpec (parameters.state, f / 24, f % 24);
        const auto* parameter = parameters.getParameter (forgeLiveParameterId (f / 24 == 1, f % 24));
        // Controls with a list of choices show the percentage alone, since a converted number
        // would mean little for them.
        if (spec != nullptr && spec->choices.isEmpty() && parameter != nullptr)
        {
            // The depth is applied to the normalised base value first and converted to the
            // control's own units afterwards, so the text shows where the route takes the control.
            const auto w = spec->fromNormalised (applyBipolarModulation (parameter->getValue(), t, { 0.0f, 1.0f }));
            // Larger values get fewer decimals: 12.34 shows as 12.3, 1.5 as 1.50 and 0.5 as 0.500.
            const auto decimals = std::abs (w) >= 10.0f ? 1 : (std::abs (w) >= 1.0f ? 2 : 3);
            text += " / " + juce::String (w, decimals);
            if (spec->unit.isNotEmpty() && spec->unit.length() <= 3)
                text += " " + spec->unit;
        }
        return text;
    }

    const auto destination = choiceIndex (own.destination);
    const auto& state = parameters.state;
    const auto lane = state.hasProperty (slotKey ("_LANE")) ? (int) state.getProperty (slotKey ("_LANE")) : -1;
    // The lane is passed on only for FX lane destinations; others get -1 even if the slot still
    // holds a lane.
    const auto spec = makeRouteDisplaySpec (destination, isFxLaneModulationDestination (destination) ? lane : -1,
                                            state.getProperty (slotKey ("_PARAM_ID")).toString());
    // A listed destination also needs a table row and a float parameter. If either is missing, the
    // loop runs out and the travel text below is used.
    for (const auto named : kNamedDestinations)
        if (named == destination)
            if (const auto* row = findParameterMovedBy (named))
                if (auto* parameter = dynamic_cast<juce::AudioParameterFloat*> (parameters.getParameter (row->id)))
                    return modulationRangeText (spec, amount, parameter->get(), targetRangeOf (*row));
    return modulationTravelText (spec, amount);
}
} // namespace OMBRIX::UI
