// The synapse's destination menu: every target the slot can take, built from the current state.
#include "ui/modulation/SynapseComponent.h"

#include "processor/forge/RdnaCoordinator.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"
#include "engine/fx/FxModTarget.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/fx/FxRack.h"
#include "ui/modulation/ModulationRoute.h"

#include <map>

using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

namespace OMBRIX::UI
{
namespace
{
using Kind = ModulationRoute::Kind;

// Sorts the fixed destination table into one submenu per group. An item is ticked when the slot
// holds a plain destination with the same id and no FX lane; a lane of 0 or more belongs to the FX
// items.
void addGlobalDestinations (juce::PopupMenu& menu, SynapseComponent& synapse, const ModulationRoute& route, int dst, int lane)
{
    // The map orders the submenus by group number, while the items inside each keep the table's
    // order.
    std::map<int, juce::PopupMenu> groups;
    for (const auto& row : modulationDestinationTable)
    {
        // Three kinds of row are left out: ids of 0 or below, FX lane ids, which need a lane and
        // are offered by the FX submenu, and the depths of routes 1 to 32, which are set by
        // dropping a source on a card's depth bar.
        if (row.id <= 0 || isFxLaneModulationDestination (row.id) || (row.id >= ModulationDestinations::routeDepth (1) && row.id <= ModulationDestinations::routeDepth (32)))
            continue;
        const auto id = (int) row.id;
        groups[row.group].addItem (row.name, true, route.kind == Kind::Destination && dst == id && lane < 0,
                                   [&synapse, id]
                                   { synapse.setDestination (id, -1, {}, {}); });
    }
    juce::PopupMenu global;
    for (auto& [group, items] : groups)
        global.addSubMenu (modulationDestinationGroupLabel (group), items);
    menu.addSubMenu ("Global", global);
}

void addGrainDestinations (juce::PopupMenu& menu, SynapseComponent& synapse, const ModulationRoute& route,
                           const juce::AudioParameterChoice* grain)
{
    juce::PopupMenu items;
    // Without the parameter g is 0 and the loop below adds nothing. Choice 0 is never listed, so a
    // g of 0 ticks no item.
    const auto g = grain != nullptr ? grain->getIndex() : 0;
    for (int k = 1; grain != nullptr && k < grain->choices.size(); ++k)
    {
        // A dormant choice stays visible but disabled, and it can still carry the tick if the slot
        // already points at it.
        const auto live = synapse.isGrainDestinationLive (k);
        items.addItem (grain->choices[k] + (live ? "" : "  [DORMANT]"), live, route.kind == Kind::Grain && g == k,
                       [&synapse, k]
                       { synapse.setGrainDestination (k); });
    }
    menu.addSubMenu ("Zerozizoda", items);
}

void addFxDestinations (juce::PopupMenu& menu, SynapseComponent& synapse, const FxRack& fxRack,
                        juce::AudioProcessorValueTreeState& parameters, const ModulationRoute& route, int dst, int lane,
                        const juce::String& parameterId)
{
    std::vector<FxModTarget> targets;
    if (const auto* engine = fxRack.getFxEngine())
        targets = collectFxModulationTargets (*engine);

    std::map<juce::String, juce::PopupMenu> groups;
    for (const auto& target : targets)
    {
        // Destination and lane must both match. The stored parameter id narrows the match further
        // only when the slot has one, so a slot without it is still ticked.
        const auto ticked = route.kind == Kind::Destination && dst == target.destinationId && lane == target.lane
                            && (parameterId.isEmpty() || parameterId == target.laneParameterId);
        groups[target.laneName].addItem (target.label, true, ticked, [&synapse, target]
                                         { synapse.setDestination (target.destinationId, target.lane, target.laneParameterId, target.displayText); });
    }

    // Gathered before the check below, because the submenu is left out only when there are neither
    // lane targets nor instances.
    const auto instances = collectOeqInstances (parameters.state);
    if (groups.empty() && instances.empty())
        return;

    juce::PopupMenu fx;
    for (auto& [name, items] : groups)
        fx.addSubMenu (name, items);

    static const char* const bandParameters[] = { "Frequency", "Q", "Gain", "Dyn Threshold", "Dyn Amount" };
    for (const auto& instance : instances)
    {
        juce::PopupMenu bands;
        for (int b = 0; b < 6; ++b)
        {
            juce::PopupMenu band;
            for (int p = 0; p < 5; ++p)
            {
                // Numbers the band parameters from 1 to 30, five to a band: B1 Frequency is 1, B2
                // Gain is 5 * 1 + 2 + 1 = 8, B6 Dyn Amount is 30. The order of bandParameters is
                // therefore part of the numbering.
                const auto v = 5 * b + p + 1;
                const auto ticked = route.kind == Kind::Oeq && route.oeqDestination == v
                                    && route.oeqInstanceId == instance.oeqInstanceId && lane == instance.lane;
                // The id is copied into the callback because the instance list is gone by the time
                // the item is chosen.
                band.addItem (bandParameters[p], true, ticked,
                              [&synapse, id = instance.oeqInstanceId, v]
                              { synapse.setOeqDestination (id, v); });
            }
            bands.addSubMenu ("B" + juce::String (b + 1), band);
        }
        fx.addSubMenu (instance.display, bands);
    }
    menu.addSubMenu ("Vavavovuz", fx);
}

void addDiverUrorDestinations (juce::PopupMenu& menu, SynapseComponent& synapse, const obfl::RdnaCoordinator& coordinator,
                               juce::AudioProcessorValueTreeState& parameters, const ModulationRoute& route,
                               const juce::RangedAudioParameter* source)
{
    // The parameter holds a normalised value, so it is converted back and rounded to the source
    // index; a missing parameter counts as source 0.
    const auto s = source != nullptr ? juce::roundToInt (source->convertFrom0to1 (source->getValue())) : 0;
    // 0 stands for no live target. The items start at 1, so a route of another kind ticks none of
    // them.
    const auto current = route.kind == Kind::ForgeLive ? route.forgeLiveDestination : 0;

    juce::PopupMenu diverUror;
    auto anySide = false;
    for (int side = 0; side < 2; ++side)
    {
        const auto engine = obfl::RdnaCoordinator::getOscRdnaEngineId (parameters.state, side);
        if (engine.isEmpty())
            continue;
        anySide = true;

        juce::PopupMenu controls;
        for (int j = 0; j < 24; ++j)
        {
            // The first missing control ends the list, so a side's controls have to be numbered
            // without gaps.
            const auto* spec = coordinator.getForgeLiveControlSpec (parameters.state, side, j);
            if (spec == nullptr)
                break;
            // Side A takes 1 to 24 and side B 25 to 48; the third control of side B is 24 * 1 + 2
            // + 1 = 27.
            const auto d = 24 * side + j + 1;
            // The answer depends on the route's source as well, so a control can be enabled for
            // one source and disabled for another.
            const auto ok = coordinator.isForgeLiveDestinationModulatable (parameters.state, d, s);
            const auto structural = spec->kind == obdna::kRdnaStructuralControl;
            // The structural tag wins over the other one, and such a control stays disabled
            // whatever ok says.
            const auto tag = structural ? "  [STRUCTURAL]" : (ok ? "" : "  [NOT EFFECTIVE YET]");
            controls.addItem (spec->label + tag, ! structural && ok, d == current,
                              [&synapse, d]
                              { synapse.setForgeLiveDestination (d); });
        }

        // Stays empty when the catalog has no entry for the engine; the submenu then shows only
        // the side.
        juce::String engineName;
        for (const auto& entry : obdna::realtimeDnaEngineCatalog())
            if (entry.id == engine)
                engineName = entry.displayName;
        diverUror.addSubMenu (juce::String ("OSC ") + (side == 0 ? "A / " : "B / ") + engineName, controls);
    }
    if (anySide)
        menu.addSubMenu ("Diver Uror", diverUror);
}
} // namespace

juce::PopupMenu SynapseComponent::buildDestinationMenu()
{
    juce::PopupMenu menu;
    auto* destination = dynamic_cast<juce::AudioParameterChoice*> (own.destination);
    if (! services.has_value() || destination == nullptr)
        return menu;

    const auto dst = destination->getIndex();
    const auto& state = parameters.state;
    // The property is tested first because a missing one would convert to 0, which is a real lane;
    // -1 means no lane.
    const auto lane = state.hasProperty (slotKey ("_LANE")) ? (int) state.getProperty (slotKey ("_LANE")) : -1;
    const auto parameterId = state.getProperty (slotKey ("_PARAM_ID")).toString();
    const auto route = readModulationSlot (parameters, slotIndex);

    // Off writes destination 0, which also clears the other target kinds but leaves the route's
    // source and depth alone.
    menu.addItem ("Off", true, route.isEmpty, [this]
                  { setDestination (0, -1, {}, {}); });
    menu.addSeparator();
    addGlobalDestinations (menu, *this, route, dst, lane);
    addGrainDestinations (menu, *this, route, dynamic_cast<const juce::AudioParameterChoice*> (own.grainDestination));
    addFxDestinations (menu, *this, services->fx, parameters, route, dst, lane, parameterId);
    if (services->routeWriter.diverUror != nullptr)
        addDiverUrorDestinations (menu, *this, *services->routeWriter.diverUror, parameters, route, own.source);
    return menu;
}

void SynapseComponent::showDestinationMenu()
{
    auto menu = buildDestinationMenu();
    // An empty menu means there was nothing to build from, so no popup opens. The call returns at
    // once, and the chosen item's own callback makes the edit later.
    if (menu.getNumItems() > 0)
        menu.showMenuAsync (juce::PopupMenu::Options().withTargetComponent (&destinationSelector));
}
} // namespace OMBRIX::UI
