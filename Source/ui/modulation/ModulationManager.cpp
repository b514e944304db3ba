/*
 * Keeps four maps from a modulation target to the routes that hit it and refills them as a whole
 * from the slot parameters and the state tree. The listener callbacks only set indexStale;
 * rebuildIfStale() takes the flag, rebuilds and broadcasts. ModulationRoute decides what a slot
 * targets, so a slot lands in at most one of the maps. The lookups hand out references into those
 * maps, which the next rebuild empties.
 */
#include "ui/modulation/ModulationManager.h"

#include "engine/modulation/ModulationDestinationTable.h"
#include "ui/modulation/ModulationRoute.h"

using namespace OMBRIX;

using namespace OMBRIX::Processor;

using namespace OMBRIX::Modulation;

namespace OMBRIX::UI
{
namespace
{
constexpr int kNumOeqDestinations = 30;

juce::AudioParameterChoice* findChoice (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    return dynamic_cast<juce::AudioParameterChoice*> (parameters.getParameter (id));
}

bool isSlotPropertyName (const juce::String& name)
{
    return name.endsWith ("_LANE") || name.endsWith ("_PARAM_ID") || name.endsWith ("_DISPLAY")
           || name.endsWith ("_OEQ_INSTANCE_ID");
}

/** The 192 slot parameter ids in slot order, SRC, DST, DEPTH, GRAIN_DST, OEQ_DST, FL_DST within a slot. */
template <typename Visit>
void forEachSlotParameterIdIn (const ModulationSlotIdTable& slotIds, Visit&& visit)
{
    for (const auto& ids : slotIds.slots)
        for (const auto* id : { &ids.source, &ids.destination, &ids.depth, &ids.grainDestination, &ids.oeqDestination,
                                &ids.flDestination })
            visit (*id);
}

template <typename Key, typename Map>
const ModulationManager::RouteList& lookUp (const Map& map, const Key& key, const ModulationManager::RouteList& miss)
{
    // find() leaves the map as it is on a miss, where operator[] would add an empty list. The
    // result is a reference, so the miss list must outlive the call; the callers pass a member.
    const auto found = map.find (key);
    return found != map.end() ? found->second : miss;
}
} // namespace

ModulationManager::ModulationManager (juce::AudioProcessorValueTreeState& parameterState)
    : parameters (parameterState), state (parameterState.state)
{
    // The ids come first: both attaching the listeners and building the index read this table.
    slotIds.build();

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        // Slot names count from 1, so slot 0 reads MOD1_PARAM_ID and MOD1_DISPLAY.
        const auto prefix = "MOD" + juce::String (slot + 1);
        parameterIdKeys[(size_t) slot] = prefix + "_PARAM_ID";
        displayKeys[(size_t) slot] = prefix + "_DISPLAY";
    }

    // Listening starts before the first build, so a parameter change that arrives during the build
    // sets the flag and a later tick picks it up.
    attachListeners();
    rebuildRouteIndex();
    startTimer (kRebuildIntervalMs);
}

ModulationManager::~ModulationManager()
{
    stopTimer();
    detachListeners();
}

int ModulationManager::makeRouteKey (int destination, int lane) noexcept
{
    // The lane sits from bit 16 up, shifted by one so that -1 becomes 0: destination 5 in lane 2
    // gives (3 << 16) | 5 = 196613, and with lane -1 just 5. Destinations must fit in 16 bits, or
    // two would share a key.
    return ((lane + 1) << 16) | (destination & 0xFFFF);
}

juce::String ModulationManager::makeOeqRouteKey (const juce::String& instanceId, int oeqDestination)
{
    return instanceId + "#" + juce::String (oeqDestination);
}

const ModulationManager::RouteList& ModulationManager::findRoutes (int destination, int lane) const
{
    return lookUp (destinationRoutes, makeRouteKey (destination, lane), noRoutes);
}

const ModulationManager::RouteList& ModulationManager::findOeqRoutes (int oeqDestination,
                                                                      const juce::String& instanceId) const
{
    if (oeqDestination < 1 || oeqDestination > kNumOeqDestinations || instanceId.isEmpty())
        return noRoutes;

    return lookUp (oeqRoutes, makeOeqRouteKey (instanceId, oeqDestination), noRoutes);
}

const ModulationManager::RouteList& ModulationManager::findGrainRoutes (int grainDestination) const
{
    return lookUp (grainRoutes, grainDestination, noRoutes);
}

const ModulationManager::RouteList& ModulationManager::findForgeLiveRoutes (int forgeLiveDestination) const
{
    return lookUp (forgeLiveRoutes, forgeLiveDestination, noRoutes);
}

void ModulationManager::rebuildNow()
{
    // Cleared before the rebuild, not after: a parameter change that arrives meanwhile sets the
    // flag again and gets its own rebuild.
    indexStale.store (false);
    rebuildRouteIndex();
    sendChangeMessage();
}

void ModulationManager::parameterChanged (const juce::String&, float)
{
    indexStale.store (true);
}

void ModulationManager::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    // A tree listener also hears about changes in child trees, so the comparison keeps only
    // properties of the root, where the index reads them.
    if (tree == state && isSlotPropertyName (property.toString()))
        indexStale.store (true);
}

void ModulationManager::rebuildIfStale()
{
    // Reads and clears in one atomic step, so a change flagged from another thread can't slip in
    // between and be wiped unseen.
    if (indexStale.exchange (false))
    {
        rebuildRouteIndex();
        sendChangeMessage();
    }
}

void ModulationManager::attachListeners()
{
    // The tree listener belongs to this ValueTree object rather than to the data behind it, so it
    // must be removed through the same member.
    state.addListener (this);
    forEachSlotParameterIdIn (slotIds, [this] (const juce::String& id)
                              { parameters.addParameterListener (id, this); });
}

void ModulationManager::detachListeners()
{
    state.removeListener (this);
    forEachSlotParameterIdIn (slotIds, [this] (const juce::String& id)
                              { parameters.removeParameterListener (id, this); });
}

void ModulationManager::rebuildRouteIndex()
{
    destinationRoutes.clear();
    grainRoutes.clear();
    oeqRoutes.clear();
    forgeLiveRoutes.clear();

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = slotIds.slots[(size_t) slot];
        auto* source = findChoice (parameters, ids.source);
        auto* destination = findChoice (parameters, ids.destination);
        auto* grain = findChoice (parameters, ids.grainDestination);
        auto* oeq = findChoice (parameters, ids.oeqDestination);

        // A slot that lacks one of these parameters is left out whole. The flDestination parameter
        // may be missing and then counts as 0, no target.
        if (source == nullptr || destination == nullptr || grain == nullptr || oeq == nullptr
            || parameters.getParameter (ids.depth) == nullptr)
            continue;

        auto* forgeLive = findChoice (parameters, ids.flDestination);
        const int lane = state.getProperty (slotIds.laneKeys[(size_t) slot], -1);
        const auto instanceId = state.getProperty (slotIds.oeqInstanceKeys[(size_t) slot]).toString();
        const ModulationRoute route (state, source->getIndex(), destination->getIndex(), grain->getIndex(),
                                     oeq->getIndex(), lane, instanceId,
                                     forgeLive != nullptr ? forgeLive->getIndex() : 0);

        if (! route.isActive)
            continue;

        RouteInfo info;
        info.slot = slot;
        info.source = route.source;
        info.depthParamId = ids.depth;
        info.paramId = state.getProperty (parameterIdKeys[(size_t) slot]).toString();
        info.display = state.getProperty (displayKeys[(size_t) slot]).toString();

        switch (route.kind)
        {
            case ModulationRoute::Kind::Destination:
                info.destination = route.destination;
                // A lane left in the state is dropped for a destination outside the FX lanes;
                // otherwise findRoutes() with lane -1 would miss the route.
                info.lane = isFxLaneModulationDestination (route.destination) ? lane : -1;
                destinationRoutes[makeRouteKey (info.destination, info.lane)].push_back (std::move (info));
                break;
            case ModulationRoute::Kind::Grain:
                info.grainDestination = route.grainDestination;
                grainRoutes[info.grainDestination].push_back (std::move (info));
                break;
            case ModulationRoute::Kind::Oeq:
                info.oeqDestination = route.oeqDestination;
                info.lane = lane;
                info.oeqInstanceId = instanceId;
                oeqRoutes[makeOeqRouteKey (instanceId, info.oeqDestination)].push_back (std::move (info));
                break;
            case ModulationRoute::Kind::ForgeLive:
                info.forgeLiveDestination = route.forgeLiveDestination;
                info.display = {};
                forgeLiveRoutes[info.forgeLiveDestination].push_back (std::move (info));
                break;
            case ModulationRoute::Kind::None:
            case ModulationRoute::Kind::OeqUnresolved:
                break;
        }
    }
}
} // namespace OMBRIX::UI
