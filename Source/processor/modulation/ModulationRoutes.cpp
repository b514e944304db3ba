/*
    ModulationRoutes: writing, finding and clearing routes, the path from a
    slot parameter to its route entry, the routing rebuild and the global
    evaluation of the matrix. See the header for the thread rules.
*/
#include "processor/modulation/ModulationRoutes.h"

#include "processor/modulation/SlotParameterWrite.h"

#include "engine/EngineSettings.h"
#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/OeqInstanceState.h"
#include "processor/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzState.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/fx/FxRack.h"
#include "processor/state/ModulationRouteMigration.h"

#include <cmath>

namespace OMBRIX::Processor
{
using namespace OMBRIX::Modulation;

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
// Positions in the matrix's source values of "Mod Wheel" and "Macro 1".
constexpr size_t kModWheelSourcePosition = 15;
// Macro m, counted from 0, sits at 16 + m, directly after the mod wheel at 15, so macro index 3 is
// read from position 19. Both positions have to follow the matrix's source order.
constexpr int kFirstMacroSourcePosition = 16;

// Choice values are rounded to the nearest integer, ties to even.
float roundedChoice (float value) noexcept
{
    // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint (value);
}

} // namespace

// Only references are kept, so every argument has to outlive this object. The slot ids are filled
// later by buildModulationSlotIds; until then no parameter id can be matched to a slot.
ModulationRoutes::ModulationRoutes (juce::AudioProcessorValueTreeState& parametersToUse, juce::ChangeBroadcaster& notifier,
                                    FxRack& fxToUse, const juce::AudioBuffer<float>& buffer,
                                    const std::atomic<float>& modWheel, const EngineSettings& settingsToRead)
    : parameters (parametersToUse),
      editorNotifier (notifier),
      fx (fxToUse),
      modulationBuffer (buffer),
      modWheelSourceValue (modWheel),
      settings (settingsToRead)
{
}

float ModulationRoutes::readParameter (const juce::String& parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    // This is the parameter's plain value, not the normalised 0..1 one, so a choice parameter
    // reads as its index.
    return value != nullptr ? value->load() : 0.0f;
}

bool ModulationRoutes::updateModulationSlotFromParameter (const juce::String& parameterId, float newValue) noexcept
{
    using Field = FxLaneRegistry::RouteField;

    // A linear search by id: "MOD3_DEPTH" fails every comparison for slots 0 and 1, then matches
    // the depth of slot 2. The value is passed on unrounded, and the final else skips the return,
    // so true is reached only after a field was written.
    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = slotIds.slots[(size_t) slot];

        if (parameterId == ids.source)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::source, newValue);
        else if (parameterId == ids.destination)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::destination, newValue);
        else if (parameterId == ids.grainDestination)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::grainDestination, newValue);
        else if (parameterId == ids.oeqDestination)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::oeqDestination, newValue);
        else if (parameterId == ids.depth)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::depth, newValue);
        else if (parameterId == ids.flDestination)
            fx.getFxLaneRegistry().updateRouteField (slot, Field::forgeLiveDestination, newValue);
        else
            continue;

        return true;
    }

    return false;
}

void ModulationRoutes::clearModulationRoute (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto& ids = slotIds.slots[(size_t) slotIndex];
    const auto prefix = "MOD" + juce::String (slotIndex + 1);
    // Lives to the end of the function, so all the parameter writes below fall into one undo step.
    const RouteEdit edit (*this, "Remove Modulation Route");

    // The source goes first: the voices play a slot only while it has one,
    // so none of the writes after it is heard half done.
    writeSlotParameter (parameters, ids.source, 0.0f);

    // These are reset before the lane binding, because the sync inside clearModRouteLaneBinding
    // reads the OEQ destination parameter back and hands it to the registry.
    for (const auto* id : { &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
        writeSlotParameter (parameters, *id, 0.0f);

    clearModRouteLaneBinding (slotIndex);

    // The depth's normalised 0 is -1, its default: a cleared route is told
    // apart from a new one, whose depth starts at 0.
    for (const auto* id : { &ids.destination, &ids.depth })
        writeSlotParameter (parameters, *id, 0.0f);

    parameters.state.removeProperty (slotIds.laneKeys[(size_t) slotIndex], nullptr);
    parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);
    parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);
    // Change messages are delivered later on the message thread, so the editor's listeners run
    // after the whole slot has been cleared.
    editorNotifier.sendChangeMessage();
}

void ModulationRoutes::clearModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    // With this key gone, the sync below reads an empty instance id. The lane key is not touched
    // here.
    parameters.state.removeProperty (slotIds.oeqInstanceKeys[(size_t) slotIndex], nullptr);
    syncModRouteLaneBinding (slotIndex);
}

void ModulationRoutes::syncModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto storedLane = (int) parameters.state.getProperty (slotIds.laneKeys[(size_t) slotIndex], -1);
    // A missing key and any lane outside 0..kNumFxLanes - 1 both become -1, which stands for no
    // lane, so a bad value in a loaded state never reaches the registry through this path.
    const auto lane = storedLane >= 0 && storedLane < kNumFxLanes ? storedLane : -1;
    const auto instanceId = parameters.state.getProperty (slotIds.oeqInstanceKeys[(size_t) slotIndex]).toString();
    const auto oeqDestination = (int) roundedChoice (readParameter (slotIds.slots[(size_t) slotIndex].oeqDestination));
    fx.getFxLaneRegistry().setRouteBinding (slotIndex, instanceId.toStdString(), lane, oeqDestination);
}

bool ModulationRoutes::bindModRouteToLaneTarget (int slotIndex, const juce::String& instanceId)
{
    Vavavovuz::OeqInstanceStateRef ref;

    // Both checks come before the first write, so a failure here leaves the state and the registry
    // as they were. On success ref holds the lane in which the instance was found, and that lane
    // is used for the binding rather than the slot's stored one.
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots || ! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // The entry stays busy until the end, so the audio thread sees none of the steps in between.
    const FxLaneRegistry::RouteEditHold hold (fx.getFxLaneRegistry(), slotIndex);

    if (! Vavavovuz::setModRouteOeqTarget (parameters.state, slotIndex, instanceId))
        return false;

    const auto oeqDestination = (int) roundedChoice (readParameter (slotIds.slots[(size_t) slotIndex].oeqDestination));
    // The state already points at the new instance by now. If the registry cannot resolve the
    // binding, that target stays in the state, the editor is still told, and only the return value
    // reports it.
    const auto resolved = fx.getFxLaneRegistry().setRouteBinding (slotIndex, instanceId.toStdString(), ref.lane, oeqDestination);
    editorNotifier.sendChangeMessage();
    return resolved;
}

//==============================================================================
ModulationRoutes::RouteEdit::RouteEdit (ModulationRoutes& routesToEdit, const juce::String& label)
    : routes (routesToEdit)
{
    // An unset callback is skipped; the edit then still writes its parameters, just without a
    // surrounding undo step.
    if (routes.beginRouteEdit)
        routes.beginRouteEdit (label);
}

ModulationRoutes::RouteEdit::~RouteEdit()
{
    // Runs on every way out of the scope, including early returns, so a begun step is closed after
    // the last write. The routes object must still exist at that point.
    if (routes.endRouteEdit)
        routes.endRouteEdit();
}

void ModulationRoutes::placeNeutralRoute()
{
    const auto& ids = slotIds.slots[0];

    // The 0.5 is normalised: on a range whose bottom is -1 it is the neutral depth 0.
    if (auto* depth = parameters.getParameter (ids.depth))
        depth->setValueNotifyingHost (0.5f);

    // -1 means no lane, the same value the readers of this key fall back on when it is missing.
    parameters.state.setProperty (slotIds.laneKeys[0], -1, nullptr);
}

// Works in three stages: settle the lane, fill in a missing parameter id or display text from the
// FX chain, then write into the first slot that is free. Nothing is written before such a slot is
// found.
int ModulationRoutes::setModulationRoute (int source, int destination, int lane,
                                          const juce::String& parameterId, const juce::String& displayText)
{
    const auto isFxLaneDestination = isFxLaneModulationDestination (destination);

    // A lane only has meaning for FX-lane destinations, and only up to 7. Lane 3 with any other
    // destination becomes -1, and so does lane 9 with an FX-lane destination.
    if (! isFxLaneDestination || lane > 7)
        lane = -1;

    auto routeParameterId = parameterId;
    auto routeDisplayText = displayText;

    // The lookup is needed only when the caller left one of the two texts empty. Text the caller
    // did supply is kept, and if no target matches, the route is still written without the missing
    // text.
    if (isFxLaneDestination && lane >= 0 && (parameterId.isEmpty() || displayText.isEmpty()))
    {
        FxModTarget target;

        if (findModulationDestination (destination, lane, parameterId, target))
        {
            if (routeParameterId.isEmpty())
                routeParameterId = target.laneParameterId;

            if (routeDisplayText.isEmpty())
                routeDisplayText = target.displayText;
        }
    }

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = slotIds.slots[(size_t) slot];
        auto* src = parameters.getParameter (ids.source);
        auto* dst = parameters.getParameter (ids.destination);
        auto* depth = parameters.getParameter (ids.depth);
        auto* grainDst = parameters.getParameter (ids.grainDestination);
        auto* oeqDst = parameters.getParameter (ids.oeqDestination);
        auto* flDst = parameters.getParameter (ids.flDestination);

        // A slot lacking any of its six parameters is passed over, so a route is never written in
        // part.
        if (src == nullptr || dst == nullptr || depth == nullptr || grainDst == nullptr || oeqDst == nullptr || flDst == nullptr)
            continue;

        const auto isFree = [this, &ids]
        {
            // All five choices must be 0. Source 0 with grain destination 3 still counts as taken.
            // The depth is left out on purpose of the test, since a cleared slot holds -1 there
            // and a new one 0.
            for (const auto* id : { &ids.source, &ids.destination, &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
                if (std::lround (readParameter (*id)) != 0)
                    return false;

            return true;
        };

        if (! isFree())
            continue;

        const auto prefix = "MOD" + juce::String (slot + 1);
        // Opened only once a free slot is known, so a full matrix leaves no empty undo step
        // behind.
        const RouteEdit edit (*this, "Add Modulation Route");

        // The source is written first as "Off" and last as the new source,
        // so the voices never play the slot while it is half written.
        writeSlotParameter (*src, 0.0f);
        writeSlotParameter (*depth, 0.5f);
        // Stored even when it is -1, which overwrites a lane left by an earlier route in this
        // slot.
        parameters.state.setProperty (slotIds.laneKeys[(size_t) slot], lane, nullptr);

        // The property is removed when there is no id, since otherwise the new route would carry
        // the id of the slot's previous one. The display text below follows the same rule.
        if (routeParameterId.isNotEmpty())
            parameters.state.setProperty (prefix + "_PARAM_ID", routeParameterId, nullptr);
        else
            parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);

        if (routeDisplayText.isNotEmpty())
            parameters.state.setProperty (prefix + "_DISPLAY", routeDisplayText, nullptr);
        else
            parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);

        writeSlotChoice (*dst, destination);
        writeSlotChoice (*src, source);
        editorNotifier.sendChangeMessage();
        // Slots are searched from 0, so with the first two taken this returns 2, the slot whose
        // ids start with "MOD3".
        return slot;
    }

    return -1;
}

bool ModulationRoutes::findModulationDestination (int destination, int lane, const juce::String& parameterId,
                                                  FxModTarget& target) const
{
    const auto* fxEngine = fx.getFxEngine();

    if (fxEngine == nullptr)
        return false;

    // The targets are collected afresh on each call, so the search sees the FX chain as it is now.
    const auto targets = collectFxModulationTargets (*fxEngine);
    const auto* found = ombrix::findFxModTarget (targets, destination, lane, parameterId);

    if (found == nullptr)
        return false;

    // The match points into the local target list, so it is copied out before that list is
    // destroyed. On a false return target is left unchanged.
    target = *found;
    return true;
}

void ModulationRoutes::buildModulationSlotIds()
{
    // The ids must exist first, because the rebuild reads every slot's parameters and state
    // properties through them.
    slotIds.build();
    rebuildModulationRouting();
}

// Takes a snapshot of the state first (the EQ instance of each lane, then all routes), hands both
// to the registry in one call, and finally ties analyser slots and EQ modules to the serials and
// generation that the registry gives out.
void ModulationRoutes::rebuildModulationRouting()
{
    auto& analyzer = fx.getEqAnalyzer();
    auto* fxEngine = fx.getFxEngine();
    std::array<FxLaneRegistry::OeqInstanceRequest, kNumFxLanes> requests;
    std::array<FxLaneRegistry::FxRouteDescriptor, kNumModulationSlots> routes;

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto moduleState = Vavavovuz::findOeqModuleStateForLane (parameters.state, lane);
        // Reading a property of an invalid tree just gives an empty value, so the validity check
        // can wait until below.
        const auto id = moduleState.getProperty ("oeqInstanceId").toString();

        if (moduleState.isValid() && id.isNotEmpty())
            requests[(size_t) lane] = { true, id.toStdString(), lane };
    }

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = slotIds.slots[(size_t) slot];
        // Choices are rounded to whole indices; the depth further down is continuous and is taken
        // as it is.
        const auto choice = [this] (const juce::String& id)
        { return (std::int32_t) roundedChoice (readParameter (id)); };

        auto& route = routes[(size_t) slot];
        route.source = choice (ids.source);
        route.destination = choice (ids.destination);
        route.grainDestination = choice (ids.grainDestination);
        route.oeqDestination = choice (ids.oeqDestination);
        route.forgeLiveDestination = choice (ids.flDestination);
        route.depth = readParameter (ids.depth);
        route.lane = (int) parameters.state.getProperty (slotIds.laneKeys[(size_t) slot], -1);
        route.instanceId = parameters.state.getProperty (slotIds.oeqInstanceKeys[(size_t) slot]).toString().toStdString();
    }

    // Every lane is released before the registry is rebuilt. A lane that the loop below skips
    // therefore stays unbound instead of keeping its old instance.
    for (int lane = 0; lane < kNumFxLanes; ++lane)
        analyzer.releaseSlot (lane);

    const auto generation = fx.getFxLaneRegistry().rebuildInstances (requests, routes);
    const auto chain = parameters.state.getChildWithName ("VavavovuzChain");

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto& request = requests[(size_t) lane];
        const auto* entry = request.valid ? fx.getFxLaneRegistry().findInstance (request.instanceId) : nullptr;

        // No entry, serial 0 or generation 0 each mean there is nothing to bind in this lane.
        if (entry == nullptr || entry->serial == 0 || generation == 0)
            continue;

        const auto serial = entry->serial;
        analyzer.bindSlot (lane, serial, generation);
        auto* module = fxEngine != nullptr ? fxEngine->findOeqAtLane ("OmbrixEQ", lane) : nullptr;

        if (module == nullptr)
            continue;

        // The module gets the same lane, serial and generation as the analyser slot above; the two
        // must agree for the binding checks below to mean the same instance.
        module->bindAnalyser (&analyzer, lane, serial, generation);

        // Every rebuilt instance starts with its analyser off and unseen; its panel turns it back on.
        if (analyzer.isSlotBoundTo (lane, serial, generation))
        {
            analyzer.setSlotFlag (lane, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::enabled, false);

            if (analyzer.getSlotVisibleCount (lane) != 0)
                analyzer.setSlotVisibleCount (lane, 0);
        }

        auto bypassed = false;

        // Looks up the bypass setting in the chain's state by type, lane and instance id, and the
        // first match decides. A slot without a lane reads as -1 and matches none. With no chain
        // in the state the loop does not run and the EQ counts as not bypassed.
        for (const auto& slot : chain)
        {
            if (slot.hasType ("Slot") && slot.getProperty ("type").toString() == "OmbrixEQ"
                && (int) slot.getProperty ("namespaceLane", -1) == lane
                && slot.getProperty ("oeqInstanceId").toString().toStdString() == request.instanceId)
            {
                bypassed = (int) slot.getProperty ("bypass", 0) != 0;
                break;
            }
        }

        if (analyzer.isSlotBoundTo (lane, serial, generation))
            analyzer.setSlotFlag (lane, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::bypassed, bypassed);
    }
}

//==============================================================================
FxLaneRegistry::ReaderCopies& ModulationRoutes::currentThreadCopies() const noexcept
{
    // The audio thread and the message thread's own snapshots keep separate last good copies; the message
    // thread is told by its id, which takes neither a lock nor an allocation.
    return messageThread.isCurrentThread() ? messageRouteCopies : audioRouteCopies;
}

ModulationSlot ModulationRoutes::slotFromView (const FxLaneRegistry::FxRouteBindingView& view) noexcept
{
    ModulationSlot record;

    // An entry that was not found gives a default slot, not a partly filled one.
    if (! view.found)
        return record;

    const auto& values = view.values;
    record.src = values.source;
    record.dst = values.destination;
    record.grainDst = values.grainDestination;
    record.oeqDst = values.oeqDestination;
    record.flDst = values.forgeLiveDestination;
    record.depth = values.depth;
    record.lane = values.lane;
    record.instanceSerial = values.instanceSerial;
    record.laneGeneration = values.generation;
    // Taken from targetLive, which concerns the route's target. The view's live flag concerns the
    // reading of the entry itself and is used by refreshModulationSlots.
    record.laneBindingValid = view.targetLive;
    return record;
}

ModulationSlot ModulationRoutes::readModulationSlot (int slot) const noexcept
{
    // The copies passed in belong to the calling thread, so a snapshot on the message thread never
    // disturbs the audio thread's last good routes.
    return slotFromView (fx.getFxLaneRegistry().readRouteBinding (slot, currentThreadCopies()));
}

bool ModulationRoutes::refreshModulationSlots (std::array<ModulationSlot, kNumModulationSlots>& slots) noexcept
{
    const auto& registry = fx.getFxLaneRegistry();

    // Taken before the entries: a write that ends during the read moves it, and the next call reads again.
    const auto writes = registry.getWriteCount();

    // On false the array is not touched, so the caller has to keep what the previous read put
    // there. The first call always reads, because refreshSettled starts out false.
    if (refreshSettled && writes == refreshedWriteCount)
        return false;

    auto& copies = currentThreadCopies();
    auto allLive = true;

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto view = registry.readRouteBinding (slot, copies);
        // One entry that is not live makes the whole read unsettled, though its slot is still
        // filled in below.
        allLive = allLive && view.live;
        slots[(size_t) slot] = slotFromView (view);
    }

    // A slot that came from a last good copy (or not at all) stands in for a write still going on.
    refreshedWriteCount = writes;
    // If the count was 7 before the read and all entries were live, calls return false until it
    // leaves 7. If one entry was not live, the next call reads again even at 7.
    refreshSettled = allLive;
    return true;
}

void ModulationRoutes::evaluateGlobalModulation (int sampleIndex, ModulationOutput& result) noexcept
{
    // Only the sources that are the same for every voice; the per-voice ones stay 0.
    auto& values = globalModulationSources.values;
    // The array is a member reused between calls, so it is cleared before the global sources are
    // filled in.
    values.fill (0.0f);
    // Only negative indices are corrected; the caller has to keep the index below the buffer's
    // length.
    const auto index = juce::jmax (0, sampleIndex);

    // LFO k is channel k of the buffer and also source position k, so the buffer needs at least
    // kNumLfos channels.
    for (int k = 0; k < kNumLfos; ++k)
        values[(size_t) k] = modulationBuffer.getSample (k, index);

    values[kModWheelSourcePosition] = modWheelSourceValue.load (std::memory_order_relaxed);

    for (int m = 0; m < kNumMacros; ++m)
        values[(size_t) (kFirstMacroSourcePosition + m)] = settings.macros[(size_t) m].value;

    globalMatrixInput.grainEnabledOsc1 = false;
    globalMatrixInput.grainEnabledOsc2 = false;
    // The routes come from the settings, not from the registry, so a route change counts here only
    // once it has reached settings.modSlots.
    globalMatrixInput.slots = settings.modSlots;
    evaluateModMatrix (globalMatrixInput, globalModulationSources, result);
}
} // namespace OMBRIX::Processor
