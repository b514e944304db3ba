/*
    The processor's side of the 32 modulation route slots: writing, finding
    and clearing a route, the path by which every change of a slot parameter
    reaches the route entries the audio thread reads, and the block's
    evaluation of the matrix for the sources that are the same for every
    voice (the LFOs, the mod wheel and the macros).

    A route lives in six automatable parameters per slot (and, for FX-lane
    destinations, in state properties), so it is saved, automated and undone
    like any other parameter. updateModulationSlotFromParameter may run on the
    host's automation thread or on the audio thread itself: it only compares
    ids and writes one field through the registry's busy count and version,
    never allocating and never blocking.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "engine/fx/OeqInstanceState.h"
#include "engine/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzState.h"
#include "engine/fx/modules/OmbrixEQ.h"

#include "engine/fx/VavavovuzEngine.h"
#include "engine/modulation/ModulationDestinationTable.h"
#include "processor/state/ModulationRouteMigration.h"

#include <cmath>

namespace
{
// Positions in the matrix's source values of "Mod Wheel" and "Macro 1".
constexpr size_t kModWheelSourcePosition = 15;
// Macro m, counted from 0, sits at 16 + m, directly behind the mod wheel at 15.
constexpr int kFirstMacroSourcePosition = 16;

// Choice values are rounded to the nearest integer, ties to even.
float roundedChoice (float value) noexcept
{
    // Follows the current floating-point rounding mode, which is to nearest even unless changed:
    // 2.5 gives 2 and 3.5 gives 4. std::lround, used for the free-slot test, takes halves away
    // from zero instead.
    return std::nearbyint (value);
}

// The value is the normalised one from 0 to 1, not the parameter's own unit. An unknown id is
// skipped silently.
void setNormalisedNotifyingHost (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (value);
}
} // namespace

// Returns true when the id belongs to a route slot and its field has been passed on, false when it
// is some other parameter. An id that matches nothing costs six comparisons per slot, 192 for the
// 32 slots.
bool TarnwickAudioProcessor::updateModulationSlotFromParameter (const juce::String& parameterId, float newValue) noexcept
{
    using Field = FxLaneRegistry::RouteField;

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];

        if (parameterId == ids.source)
            fxLaneRegistry.updateRouteField (slot, Field::source, newValue);
        else if (parameterId == ids.destination)
            fxLaneRegistry.updateRouteField (slot, Field::destination, newValue);
        else if (parameterId == ids.grainDestination)
            fxLaneRegistry.updateRouteField (slot, Field::grainDestination, newValue);
        else if (parameterId == ids.oeqDestination)
            fxLaneRegistry.updateRouteField (slot, Field::oeqDestination, newValue);
        else if (parameterId == ids.depth)
            fxLaneRegistry.updateRouteField (slot, Field::depth, newValue);
        else if (parameterId == ids.flDestination)
            fxLaneRegistry.updateRouteField (slot, Field::forgeLiveDestination, newValue);
        else
            continue;

        // Reached only after a match, since the last branch continues with the next slot; one
        // change therefore updates a single field.
        return true;
    }

    return false;
}

// Puts the five choice parameters back to their first choice, which is what setModulationRoute
// looks for in a free slot, and then removes the state properties that describe the target. An
// index outside the slots does nothing.
void TarnwickAudioProcessor::clearModulationRoute (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto& ids = modulationSlotIds.slots[(size_t) slotIndex];
    // Slots count from 0 in the code and from 1 in the property names: slot 0 owns "MOD1_PARAM_ID"
    // and "MOD1_DISPLAY".
    const auto prefix = "MOD" + juce::String (slotIndex + 1);

    for (const auto* id : { &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
        setNormalisedNotifyingHost (parameters, *id, 0.0f);

    // Comes after the EQ destination has been reset, because the sync inside reads that parameter
    // for the registry's entry.
    clearModRouteLaneBinding (slotIndex);

    // The depth's normalised 0 is -1, its default: a cleared route is told
    // apart from a new one, whose depth starts at 0.
    for (const auto* id : { &ids.source, &ids.destination, &ids.depth })
        setNormalisedNotifyingHost (parameters, *id, 0.0f);

    // The lane and the two labels live in the state tree and not in parameters, so resetting the
    // parameters would leave them behind for the next route in this slot.
    parameters.state.removeProperty (modulationSlotIds.laneKeys[(size_t) slotIndex], nullptr);
    parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);
    parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);
    sendChangeMessage();
}

// Forgets which EQ instance the route aims at and passes the now empty id to the registry. The
// stored lane is kept, since it may also serve a route to another lane parameter.
void TarnwickAudioProcessor::clearModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    parameters.state.removeProperty (modulationSlotIds.oeqInstanceKeys[(size_t) slotIndex], nullptr);
    syncModRouteLaneBinding (slotIndex);
}

// Copies a route's lane, EQ instance and EQ destination from the state and the parameters into the
// registry. It has to follow a change of those state properties, because
// updateModulationSlotFromParameter carries parameter changes only.
void TarnwickAudioProcessor::syncModRouteLaneBinding (int slotIndex)
{
    if (slotIndex < 0 || slotIndex >= kNumModulationSlots)
        return;

    const auto storedLane = (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) slotIndex], -1);
    // A missing property and a lane out of range both become -1, meaning no lane, so the registry
    // is never handed an index beyond the lanes from here.
    const auto lane = storedLane >= 0 && storedLane < kNumFxLanes ? storedLane : -1;
    const auto instanceId = parameters.state.getProperty (modulationSlotIds.oeqInstanceKeys[(size_t) slotIndex]).toString();
    const auto oeqDestination = (int) roundedChoice (readParameter (modulationSlotIds.slots[(size_t) slotIndex].oeqDestination));
    fxLaneRegistry.setRouteBinding (slotIndex, instanceId.toStdString(), lane, oeqDestination);
}

// Aims a slot at an EQ instance found in the state. It returns false with nothing changed when the
// slot or the instance does not exist, and otherwise ends with the registry's own answer on the
// binding.
bool TarnwickAudioProcessor::bindModRouteToLaneTarget (int slotIndex, const juce::String& instanceId)
{
    Vavavovuz::OeqInstanceStateRef ref;

    if (slotIndex < 0 || slotIndex >= kNumModulationSlots || ! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // The entry stays busy until the end, so the audio thread sees none of the steps in between.
    const FxLaneRegistry::RouteEditHold hold (fxLaneRegistry, slotIndex);

    // The state is written before the registry, and a failure here leaves the registry's binding
    // alone. The hold ends with the scope, so this early return releases it too.
    if (! Vavavovuz::setModRouteOeqTarget (parameters.state, slotIndex, instanceId))
        return false;

    const auto oeqDestination = (int) roundedChoice (readParameter (modulationSlotIds.slots[(size_t) slotIndex].oeqDestination));
    // The lane is the one where the instance was just found, not the one stored with the slot.
    const auto resolved = fxLaneRegistry.setRouteBinding (slotIndex, instanceId.toStdString(), ref.lane, oeqDestination);
    sendChangeMessage();
    return resolved;
}

//==============================================================================
int TarnwickAudioProcessor::setModulationRoute (int source, int destination, int lane,
                                                const juce::String& parameterId, const juce::String& displayText)
{
    // The route goes into the first free slot, whose index from 0 is returned, or -1 when there is
    // none. No existing route is replaced, and the same source and destination given twice take
    // two slots.
    const auto isFxLaneDestination = isFxLaneModulationDestination (destination);

    // A lane has meaning only for an FX-lane destination, and 7 is the highest accepted; anything
    // else is stored as -1.
    if (! isFxLaneDestination || lane > 7)
        lane = -1;

    auto routeParameterId = parameterId;
    auto routeDisplayText = displayText;

    // Fills in whichever of the two texts the caller left empty and keeps the one that was given.
    // When the lookup finds nothing, the text stays empty and its property is removed further
    // down.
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
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        auto* src = parameters.getParameter (ids.source);
        auto* dst = parameters.getParameter (ids.destination);
        auto* depth = parameters.getParameter (ids.depth);
        auto* grainDst = parameters.getParameter (ids.grainDestination);
        auto* oeqDst = parameters.getParameter (ids.oeqDestination);
        auto* flDst = parameters.getParameter (ids.flDestination);

        // A slot lacking any of its six parameters is passed over, so the writes below need no
        // null checks.
        if (src == nullptr || dst == nullptr || depth == nullptr || grainDst == nullptr || oeqDst == nullptr || flDst == nullptr)
            continue;

        // Free means that all five choices stand at 0. The depth is left out because it says
        // nothing about use: a cleared slot has -1 and a new route 0.
        const auto isFree = [this, &ids]
        {
            for (const auto* id : { &ids.source, &ids.destination, &ids.grainDestination, &ids.oeqDestination, &ids.flDestination })
                if (std::lround (readParameter (*id)) != 0)
                    return false;

            return true;
        };

        if (! isFree())
            continue;

        const auto prefix = "MOD" + juce::String (slot + 1);
        // Normalised 0.5 is a depth of 0 in the range from -1 to 1. It is set before the source
        // and destination, since a cleared slot still holds -1 and the route would otherwise start
        // at full negative depth.
        depth->setValueNotifyingHost (0.5f);
        parameters.state.setProperty (modulationSlotIds.laneKeys[(size_t) slot], lane, nullptr);

        // An empty text removes the property, so a label left by an earlier route in this slot
        // cannot describe the new one.
        if (routeParameterId.isNotEmpty())
            parameters.state.setProperty (prefix + "_PARAM_ID", routeParameterId, nullptr);
        else
            parameters.state.removeProperty (prefix + "_PARAM_ID", nullptr);

        if (routeDisplayText.isNotEmpty())
            parameters.state.setProperty (prefix + "_DISPLAY", routeDisplayText, nullptr);
        else
            parameters.state.removeProperty (prefix + "_DISPLAY", nullptr);

        // Turns a choice index into the normalised value a parameter expects. With 5 choices,
        // index 2 gives 2 / 4 = 0.5, and index 9 is limited to 4 and gives 1. Taking at least 2
        // choices keeps the divisor from being 0.
        const auto setChoice = [] (juce::RangedAudioParameter& parameter, int index)
        {
            const auto numChoices = juce::jmax (2, parameter.getNumSteps());
            parameter.setValueNotifyingHost ((float) juce::jlimit (0, numChoices - 1, index) / (float) (numChoices - 1));
        };

        // Source and destination come last, when depth, lane and labels are already in place, so
        // the route is complete once it takes effect. The other three destinations are known to be
        // 0 from the free test.
        setChoice (*src, source);
        setChoice (*dst, destination);
        sendChangeMessage();
        return slot;
    }

    return -1;
}

// Looks the destination up among the targets the FX engine offers at this moment. The target is
// written only when one is found; without an engine or a match it keeps its content and the result
// is false.
bool TarnwickAudioProcessor::findModulationDestination (int destination, int lane, const juce::String& parameterId,
                                                        FxModTarget& target) const
{
    if (fxEngine == nullptr)
        return false;

    const auto targets = collectFxModulationTargets (*fxEngine);
    const auto* found = ombrix::findFxModTarget (targets, destination, lane, parameterId);

    if (found == nullptr)
        return false;

    target = *found;
    return true;
}

// The ids must exist before the rebuild, which looks up the slots' parameters and state properties
// through them.
void TarnwickAudioProcessor::buildModulationSlotIds()
{
    modulationSlotIds.build();
    rebuildModulationRouting();
}

// Rebuilds the registry from the saved state in one go. It first gathers the EQ instance of each
// lane and the values of each slot, then lets the registry number the instances anew, and last
// ties the analyser and the EQ modules to the new serials and generation.
void TarnwickAudioProcessor::rebuildModulationRouting()
{
    std::array<FxLaneRegistry::OeqInstanceRequest, kNumFxLanes> requests;
    std::array<FxLaneRegistry::FxRouteDescriptor, kNumModulationSlots> routes;

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto moduleState = Vavavovuz::findOeqModuleStateForLane (parameters.state, lane);
        const auto id = moduleState.getProperty ("oeqInstanceId").toString();

        // A lane without an EQ module, or whose module has no instance id, keeps its default
        // request and is passed over in the last loop.
        if (moduleState.isValid() && id.isNotEmpty())
            requests[(size_t) lane] = { true, id.toStdString(), lane };
    }

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        const auto& ids = modulationSlotIds.slots[(size_t) slot];
        const auto choice = [this] (const juce::String& id)
        { return (std::int32_t) roundedChoice (readParameter (id)); };

        auto& route = routes[(size_t) slot];
        route.source = choice (ids.source);
        route.destination = choice (ids.destination);
        route.grainDestination = choice (ids.grainDestination);
        route.oeqDestination = choice (ids.oeqDestination);
        route.forgeLiveDestination = choice (ids.flDestination);
        route.depth = readParameter (ids.depth);
        route.lane = (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) slot], -1);
        route.instanceId = parameters.state.getProperty (modulationSlotIds.oeqInstanceKeys[(size_t) slot]).toString().toStdString();
    }

    // The analyser slots are released before the registry changes, so no lane stays bound to a
    // serial of the previous generation.
    for (int lane = 0; lane < kNumFxLanes; ++lane)
        eqAnalyzer.releaseSlot (lane);

    const auto generation = fxLaneRegistry.rebuildInstances (requests, routes);
    const auto chain = parameters.state.getChildWithName ("VavavovuzChain");

    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        const auto& request = requests[(size_t) lane];
        const auto* entry = request.valid ? fxLaneRegistry.findInstance (request.instanceId) : nullptr;

        // A serial or generation of 0 counts as no instance, and the lane's analyser slot then
        // stays released.
        if (entry == nullptr || entry->serial == 0 || generation == 0)
            continue;

        const auto serial = entry->serial;
        // The analyser slot is bound before the module is told of it, so the module receives a
        // serial and generation the slot already carries. A lane whose module is not in the engine
        // keeps the bound slot and goes no further.
        eqAnalyzer.bindSlot (lane, serial, generation);
        auto* module = fxEngine != nullptr ? fxEngine->findOeqAtLane ("OmbrixEQ", lane) : nullptr;

        if (module == nullptr)
            continue;

        module->bindAnalyser (&eqAnalyzer, lane, serial, generation);

        // Every rebuilt instance starts with its analyser off and unseen; its panel turns it back on.
        if (eqAnalyzer.isSlotBoundTo (lane, serial, generation))
        {
            eqAnalyzer.setSlotFlag (lane, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::enabled, false);

            if (eqAnalyzer.getSlotVisibleCount (lane) != 0)
                eqAnalyzer.setSlotVisibleCount (lane, 0);
        }

        // Bypass is read from the saved chain and counts as off when no entry matches.
        auto bypassed = false;

        for (const auto& slot : chain)
        {
            // Type, lane and instance id must all agree, so another module in the chain, or an EQ
            // on a different lane, cannot lend its bypass to this one.
            if (slot.hasType ("Slot") && slot.getProperty ("type").toString() == "OmbrixEQ"
                && (int) slot.getProperty ("namespaceLane", -1) == lane
                && slot.getProperty ("oeqInstanceId").toString().toStdString() == request.instanceId)
            {
                bypassed = (int) slot.getProperty ("bypass", 0) != 0;
                break;
            }
        }

        // The binding is tested again before the write, so the flag goes only to a slot that still
        // belongs to this serial and generation.
        if (eqAnalyzer.isSlotBoundTo (lane, serial, generation))
            eqAnalyzer.setSlotFlag (lane, OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag::bypassed, bypassed);
    }
}

// Rewrites the stored parameter id and display text of the routes aimed at an EQ band, taking both
// from the slot's EQ destination and lane. It reads the registry's instances, so they must be up
// to date when it runs.
void TarnwickAudioProcessor::refreshOeqRouteLabels()
{
    for (int n = 1; n <= kNumModulationSlots; ++n)
    {
        // n counts from 1 to match the property names; the arrays below are indexed with n - 1.
        const auto paramIdKey = juce::Identifier ("MOD" + juce::String (n) + "_PARAM_ID");
        const auto displayKey = juce::Identifier ("MOD" + juce::String (n) + "_DISPLAY");
        const auto v = (int) roundedChoice (readParameter (modulationSlotIds.slots[(size_t) n - 1].oeqDestination));
        const auto lane = (int) parameters.state.getProperty (modulationSlotIds.laneKeys[(size_t) n - 1], -1);
        const auto id = parameters.state.getProperty (modulationSlotIds.oeqInstanceKeys[(size_t) n - 1]).toString();
        const auto* instance = id.isEmpty() ? nullptr : fxLaneRegistry.findInstance (id.toStdString());

        // The EQ destinations 1 to 30 are six bands of five parameters, and 0 means none. The
        // instance must also still sit on the lane stored with the route, or the label would name
        // the wrong lane.
        if (v < 1 || v > 30 || instance == nullptr || instance->lane != lane || lane < 0 || lane >= kNumFxLanes)
        {
            clearStaleOeqRouteLabel (paramIdKey, displayKey);
            continue;
        }

        // Band b, and its frequency, Q, gain, dynamics threshold or dynamics amount.
        const auto band = (v - 1) / 5 + 1;
        // The spec table has nine rows per band, and these are the five rows a route can reach.
        // Destination 8 gives band 7 / 5 + 1 = 2 and position 7 % 5 = 2, the gain in row 3, so
        // index 9 + 3 = 12. Destination 30 gives the highest index, 45 + 8 = 53.
        constexpr int kRowOfParameter[] = { 1, 2, 3, 7, 8 };
        const auto& spec = kOeqParamSpecs[(size_t) (9 * (band - 1) + kRowOfParameter[(v - 1) % 5])];
        // The id is specific to the lane, while the display text names just the band and the
        // parameter.
        parameters.state.setProperty (paramIdKey, Vavavovuz::makeOeqLaneParamId (lane, spec.key), nullptr);
        parameters.state.setProperty (displayKey, "OMBRIX EQ / B" + juce::String (band) + " / " + spec.globalKey, nullptr);
    }
}

void TarnwickAudioProcessor::clearStaleOeqRouteLabel (const juce::Identifier& paramIdKey, const juce::Identifier& displayKey)
{
    // Only labels that name an EQ target go; a route aimed at another lane parameter keeps its own.
    if (Vavavovuz::isOeqRouteLabel (parameters.state.getProperty (paramIdKey).toString(),
                                    parameters.state.getProperty (displayKey).toString()))
    {
        // The properties are set to an empty text and not removed, unlike in clearModulationRoute;
        // a reader must treat empty and absent alike.
        parameters.state.setProperty (paramIdKey, juce::String(), nullptr);
        parameters.state.setProperty (displayKey, juce::String(), nullptr);
    }
}

//==============================================================================
ModulationSlot TarnwickAudioProcessor::readModulationSlot (int slot) const noexcept
{
    // The audio thread and the constructing (message) thread's own snapshots keep separate last good copies;
    // the thread is told by its id, which takes neither a lock nor an allocation.
    auto& copies = juce::Thread::getCurrentThreadId() == constructingThreadId ? messageRouteCopies : audioRouteCopies;
    // The copies object is passed along so that the read can fall back on the last good values
    // kept for this thread while an entry is being edited.
    const auto view = fxLaneRegistry.readRouteBinding (slot, copies);
    ModulationSlot record;

    // Without an entry the caller gets a default record.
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
    // The values are copied whether or not the lane target is live, so a user of the lane part has
    // to look at this flag first.
    record.laneBindingValid = view.targetLive;
    return record;
}

// Fills the source values for one sample position and runs the matrix on them into result. The
// sources and the matrix input are members reused from call to call, so this must not run on two
// threads at once.
void TarnwickAudioProcessor::evaluateGlobalModulation (int sampleIndex, ModulationOutput& result) noexcept
{
    // Only the sources that are the same for every voice; the per-voice ones stay 0.
    auto& values = globalModulationSources.values;
    // Clears what the previous call left.
    values.fill (0.0f);
    // A negative position reads the first sample of the LFO buffer.
    const auto index = juce::jmax (0, sampleIndex);

    // LFO k has the source position k, so the LFOs fill the front of the array.
    for (int k = 0; k < kNumLfos; ++k)
        values[(size_t) k] = modulationBuffer.getSample (k, index);

    // Relaxed order is enough for a single number that no other data depends on.
    values[kModWheelSourcePosition] = performance.modWheelSourceValue.load (std::memory_order_relaxed);

    for (int m = 0; m < kNumMacros; ++m)
        values[(size_t) (kFirstMacroSourcePosition + m)] = engineSettings.macros[(size_t) m].value;

    // Both grain switches are held off in this pass, whatever the oscillators are set to.
    globalMatrixInput.grainEnabledOsc1 = false;
    globalMatrixInput.grainEnabledOsc2 = false;
    // The slots come from the engine settings and not from the registry, so the pass works on the
    // routes as those settings hold them.
    globalMatrixInput.slots = engineSettings.modSlots;
    evaluateModMatrix (globalMatrixInput, globalModulationSources, result);
}
