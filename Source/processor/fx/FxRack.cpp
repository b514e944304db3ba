/*
    FxRack: the chain edits, the EQ instances and the FX steps of saving and
    restoring the sound. An analyser slot is bound to (owner = the
    instance's registry serial, token = the registry's generation), so a
    rebuild or a move makes every older binding stop matching. Message
    thread, but prepareToPlay.
*/
#include "processor/fx/FxRack.h"

#include "processor/fx/VavavovuzChainWriter.h"

#include "engine/fx/FxLaneParamMaps.h"
#include "processor/fx/FxLegacyParameters.h"
#include "processor/fx/OeqInstanceState.h"
#include "processor/fx/OeqLaneState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "processor/fx/VavavovuzState.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "processor/ParameterServices.h"
#include "processor/parameters/ParameterLayoutTables.h"

#include <cmath>
#include <map>

using namespace OMBRIX::Processor;

using namespace Vavavovuz;

using namespace OMBRIX;

namespace
{
std::string utf8Of (const juce::String& text)
{
    return text.toStdString();
}

// Choice values are rounded to the nearest integer, ties to even.
float roundedChoice (float value) noexcept
{
    // Under the default rounding mode 2.5 gives 2 and 3.5 gives 4.
    return std::nearbyint (value);
}
} // namespace

FxRack::FxRack (juce::AudioProcessor& processorToReport, juce::AudioProcessorValueTreeState& parametersToUse,
                juce::ChangeBroadcaster& notifier, std::function<void()> snapshotParametersToUse)
    : processor (processorToReport),
      parameters (parametersToUse),
      editorNotifier (notifier),
      snapshotParameters (std::move (snapshotParametersToUse))
{
}

FxRack::~FxRack() = default;

const ModulationSlotIdTable& FxRack::routeSlotIds() const noexcept
{
    // The routes have to be set before any method that handles route slots runs; the assertion
    // checks this in debug builds only.
    jassert (routes != nullptr);
    return routes->getSlotIds();
}

void FxRack::createEngine()
{
    fxEngineTicks.reset(); // the ticks go before the engine they tick
    fxEngine = std::make_unique<VavavovuzEngine>();
    fxEngineTicks = std::make_unique<OMBRIX::Platform::MessageThreadTicks> (*fxEngine);
    fxEngine->setAudioCallbackLock (&processor.getCallbackLock());
    // attach() also reports at once, so the processor gets the new engine's latency without
    // waiting for a chain edit.
    fxLatencyReporter.attach (*fxEngine);
    Vavavovuz::ensureVavavovuzStateChildren (parameters.state);
    captureFxModuleStates();
}

void FxRack::bindOeqLaneParameters (const ParameterLayoutTables& tables)
{
    for (int lane = 0; lane < kNumFxLanes; ++lane)
    {
        for (int row = 0; row < kNumOeqParamSpecs; ++row)
        {
            const auto& spec = kOeqParamSpecs[(size_t) row];
            auto& binding = oeqLaneBindings.lanes[(size_t) lane][(size_t) row];
            // The ids lie lane by lane in one flat table: row 3 of lane 2 is entry 2 *
            // kNumOeqParamSpecs + 3. The binding keeps the pointer to the raw value, so later
            // reads need no lookup by id.
            binding.value = parameters.getRawParameterValue (tables.oeqLaneIds[lane * kNumOeqParamSpecs + row]);
            binding.kind = spec.kind;
            binding.lastGoodValue = 0.0f;
            // Tells the 0.0 above apart from a value that was really read.
            binding.hasLastGoodValue = false;
        }
    }
}

void FxRack::prepareToPlay (const juce::dsp::ProcessSpec& spec)
{
    // The engine is used without a null check, so createEngine() must have run before.
    fxEngine->prepareToPlay (spec);
    // Reported after the engine is prepared, so a latency that changes there is included, and
    // directly rather than through the async update, so the processor has it before this method
    // returns.
    fxLatencyReporter.report();
    eqAnalyzer.setSampleRate (spec.sampleRate);
}

float FxRack::readParameter (const juce::String& parameterId) const
{
    // A parameter the layout does not have reads as 0 (false for a switch).
    const auto* value = parameters.getRawParameterValue (parameterId);
    return value != nullptr ? value->load() : 0.0f;
}

//==============================================================================
juce::String FxRack::addModule (int position, const juce::String& typeName)
{
    // Stays empty when there is no engine, because editChain() then returns without running the
    // edit. The lambda may capture by reference since editChain() runs it before returning.
    juce::String id;
    editChain ("Add " + typeName, [&] (VavavovuzEngine& engine)
               { id = engine.addModule (position, typeName); });
    return id;
}

juce::String FxRack::addModuleAt (int position, const juce::String& typeName, int preferredLane)
{
    juce::String id;
    editChain ("Add " + typeName, [&] (VavavovuzEngine& engine)
               { id = engine.addModuleAt (position, typeName, preferredLane); });
    return id;
}

void FxRack::removeModule (const juce::String& moduleId)
{
    editChain ("Remove FX module", [&] (VavavovuzEngine& engine)
               { engine.removeModule (moduleId); });
}

void FxRack::moveModule (int fromPosition, int toPosition)
{
    editChain ("Move FX module", [&] (VavavovuzEngine& engine)
               { engine.moveModule (fromPosition, toPosition); });
}

void FxRack::setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed)
{
    editChain (shouldBeBypassed ? "Bypass FX module" : "Enable FX module", [&] (VavavovuzEngine& engine)
               { engine.setModuleBypassed (moduleId, shouldBeBypassed); });
}

// The common path of the chain edits above: the begin hook runs while engine and state still hold
// the old chain, the end hook once both hold the new one. An edit that goes round it would leave
// the saved chain behind the engine's.
void FxRack::editChain (const juce::String& label, const std::function<void (VavavovuzEngine&)>& edit)
{
    if (fxEngine == nullptr)
        return;

    // Both hooks are optional; without them the edit and the state write still take place.
    if (beginChainEdit)
        beginChainEdit (label);

    edit (*fxEngine);
    // Written before the end hook, so whatever the hook reads from the state already includes the
    // edit.
    Vavavovuz::writeChainState (parameters.state, *fxEngine);

    if (endChainEdit)
        endChainEdit();
}

void FxRack::syncChain()
{
    if (fxEngine != nullptr)
        fxEngine->syncChain();
}

//==============================================================================
juce::String FxRack::insertOeqInstance (int position, int lane)
{
    // Held to the end of the method, so the state, registry and analyser changes all fall within
    // one hold.
    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    const auto id = Vavavovuz::addOeqInstanceState (parameters.state, position, lane);

    if (id.isEmpty())
        return {};

    // The state comes first because it supplies the id to register. When the registry refuses, the
    // new state entry is taken out again, so a failed insert leaves no instance known to one side
    // only.
    if (! fxLaneRegistry.registerInstance (utf8Of (id), lane))
    {
        Vavavovuz::removeOeqInstanceState (parameters.state, id, nullptr);
        return {};
    }

    // Serial and generation are read after registering, because resolveOeqAnalyzerSlot() later
    // compares against the registry's current numbers.
    const auto* entry = fxLaneRegistry.findInstance (utf8Of (id));
    const auto serial = entry != nullptr ? entry->serial : 0;
    const auto generation = fxLaneRegistry.getCurrentGeneration();

    // Zero means no serial or no generation. The insert still succeeds then, only without an
    // analyser binding.
    if (serial != 0 && generation != 0)
        eqAnalyzer.bindSlot (lane, serial, generation);

    editorNotifier.sendChangeMessage();
    return id;
}

bool FxRack::removeOeqInstance (const juce::String& instanceId)
{
    Vavavovuz::OeqInstanceStateRef ref;

    if (! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // The routes aimed at this instance are noted before any step below changes the state or a
    // parameter, so the loop further down does not depend on what those steps do to the instance
    // keys.
    std::array<bool, kNumModulationSlots> aimed {};

    for (int i = 0; i < kNumModulationSlots; ++i)
        aimed[(size_t) i] = parameters.state.getProperty (routeSlotIds().oeqInstanceKeys[(size_t) i]).toString() == instanceId;

    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    eqAnalyzer.releaseSlot (ref.lane);

    // Destination 0 is no EQ target: refreshOeqRouteLabels() accepts 1 to 30 only. Routes aimed at
    // other instances keep their destination.
    for (int i = 0; i < kNumModulationSlots; ++i)
        if (aimed[(size_t) i])
            setParameterValueClamped (parameters, routeSlotIds().slots[(size_t) i].oeqDestination, 0.0f);

    fxLaneRegistry.unregisterInstance (utf8Of (instanceId));
    int cleared = 0;

    if (! Vavavovuz::removeOeqInstanceState (parameters.state, instanceId, &cleared))
        return false;

    editorNotifier.sendChangeMessage();
    return true;
}

bool FxRack::moveOeqInstance (const juce::String& instanceId, int position, int newLane)
{
    Vavavovuz::OeqInstanceStateRef ref;

    if (! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // Kept from before the move, since the analyser slot to release belongs to the lane the
    // instance leaves.
    const auto oldLane = ref.lane;
    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    int repointed = 0;

    if (! Vavavovuz::moveOeqInstanceState (parameters.state, instanceId, position, newLane, &repointed))
        return false;

    // A refused registry move leaves the state moved: the next routing rebuild brings both together again.
    if (fxLaneRegistry.moveInstance (utf8Of (instanceId), newLane) < 0)
        return false;

    // Looked up again after the move, because a binding made with the earlier numbers would no
    // longer match.
    const auto* entry = fxLaneRegistry.findInstance (utf8Of (instanceId));
    const auto serial = entry != nullptr ? entry->serial : 0;
    const auto generation = fxLaneRegistry.getCurrentGeneration();

    // A move from lane 1 to lane 4 releases slot 1 and binds slot 4. A change of position within
    // lane 4 releases nothing and only binds slot 4 again with the current numbers.
    if (oldLane != newLane)
        eqAnalyzer.releaseSlot (oldLane);

    if (serial != 0 && generation != 0)
        eqAnalyzer.bindSlot (newLane, serial, generation);

    editorNotifier.sendChangeMessage();
    return true;
}

// Callers must go by the result, not by single outputs: for an id the registry does not know, slot
// is -1 and owner 0, but token still holds the current generation.
bool FxRack::resolveOeqAnalyzerSlot (const juce::String& instanceId, int& slot, std::uint64_t& owner,
                                     std::uint64_t& token) const
{
    slot = -1;
    owner = 0;
    token = 0;

    if (instanceId.isEmpty())
        return false;

    token = fxLaneRegistry.getCurrentGeneration();

    if (const auto* entry = fxLaneRegistry.findInstance (utf8Of (instanceId)))
    {
        slot = entry->lane;
        owner = entry->serial;
    }

    // The range check matters to the callers, which pass the slot straight on to the analyser
    // service.
    return slot >= 0 && slot < kNumFxLanes && owner != 0 && token != 0;
}

bool FxRack::bindOeqAnalyzerForPanel (OMBRIX::DSP::OmbrixEQ& module, const juce::String& instanceId)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token))
    {
        // Drops a binding the module may still have from before, so it does not go on feeding a
        // slot that no longer resolves.
        module.clearAnalyserBinding();
        return false;
    }

    // The service slot and the module get the same slot, owner and token. Unlike the flag,
    // visibility and frame methods below, which refuse a slot bound to something else, this one
    // takes the slot over.
    eqAnalyzer.bindSlot (slot, owner, token);
    module.bindAnalyser (&eqAnalyzer, slot, owner, token);
    return true;
}

bool FxRack::setOeqAnalyzerFlag (const juce::String& instanceId, bool bypassedFlag, bool value)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    // Besides resolving, the slot must be bound to exactly this owner and token; otherwise the
    // flag would land on another instance's binding.
    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token))
        return false;

    using Flag = OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag;
    return eqAnalyzer.setSlotFlag (slot, bypassedFlag ? Flag::bypassed : Flag::enabled, value);
}

bool FxRack::setOeqAnalyzerEnabled (const juce::String& instanceId, bool enabled)
{
    // The middle argument picks which of the two flags is written, the last one is its value.
    return setOeqAnalyzerFlag (instanceId, false, enabled);
}

bool FxRack::setOeqAnalyzerBypassed (const juce::String& instanceId, bool bypassed)
{
    return setOeqAnalyzerFlag (instanceId, true, bypassed);
}

bool FxRack::setOeqAnalyzerVisible (const juce::String& instanceId, int visibleCount)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token))
        return false;

    // A negative count is taken as 0, so -1 hides the slot just as 0 does.
    const auto count = juce::jmax (0, visibleCount);

    if (count != eqAnalyzer.getSlotVisibleCount (slot))
        eqAnalyzer.setSlotVisibleCount (slot, count);

    // True means the slot is this instance's, also when the count was already right and nothing
    // was written.
    return true;
}

bool FxRack::readOeqAnalyzerFrame (const juce::String& instanceId, OMBRIX::DSP::OeqAnalyzerFrame& frame) const
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token)
        || ! eqAnalyzer.isSlotActive (slot))
        return false;

    // Read into a local copy, so the caller's frame stays untouched on every failing path.
    OMBRIX::DSP::OeqAnalyzerFrame copy;

    // The earlier check covers the slot, this one the frame itself: a frame stamped under an older
    // binding is refused although the slot is bound correctly now.
    if (! eqAnalyzer.readLatestFrame (slot, copy) || copy.owner != owner || copy.token != token)
        return false;

    frame = copy;
    return true;
}

//==============================================================================
// Before a save: the module states, and the labels of the routes aimed at an EQ band.

void FxRack::captureFxModuleStates()
{
    Vavavovuz::captureModuleStates (fxModuleStateContext());
}

void FxRack::refreshOeqRouteLabels()
{
    // The state keys count from 1 (MOD1_PARAM_ID) and the id tables from 0, hence the n - 1 in
    // each lookup.
    for (int n = 1; n <= kNumModulationSlots; ++n)
    {
        const auto paramIdKey = juce::Identifier ("MOD" + juce::String (n) + "_PARAM_ID");
        const auto displayKey = juce::Identifier ("MOD" + juce::String (n) + "_DISPLAY");
        const auto v = (int) roundedChoice (readParameter (routeSlotIds().slots[(size_t) n - 1].oeqDestination));
        const auto lane = (int) parameters.state.getProperty (routeSlotIds().laneKeys[(size_t) n - 1], -1);
        const auto id = parameters.state.getProperty (routeSlotIds().oeqInstanceKeys[(size_t) n - 1]).toString();
        const auto* instance = id.isEmpty() ? nullptr : fxLaneRegistry.findInstance (id.toStdString());

        // A label is written only if the route's saved lane agrees with the lane the registry has
        // for the instance. The values 1 to 30 are six bands of five parameters each.
        if (v < 1 || v > 30 || instance == nullptr || instance->lane != lane || lane < 0 || lane >= kNumFxLanes)
        {
            clearStaleOeqRouteLabel (paramIdKey, displayKey);
            continue;
        }

        // Band b, and its frequency, Q, gain, dynamics threshold or dynamics amount.
        const auto band = (v - 1) / 5 + 1;
        constexpr int kRowOfParameter[] = { 1, 2, 3, 7, 8 };
        // Each band takes nine rows, of which five can be aimed at. For v = 8, band is 7 / 5 + 1 =
        // 2 and 7 % 5 = 2 picks row 3, the gain, so the index is 9 * 1 + 3 = 12. The highest, v =
        // 30, gives band 6 and index 53.
        const auto& spec = kOeqParamSpecs[(size_t) (9 * (band - 1) + kRowOfParameter[(v - 1) % 5])];
        parameters.state.setProperty (paramIdKey, Vavavovuz::makeOeqLaneParamId (lane, spec.key), nullptr);
        parameters.state.setProperty (displayKey, "OMBRIX EQ / B" + juce::String (band) + " / " + spec.globalKey, nullptr);
    }
}

void FxRack::clearStaleOeqRouteLabel (const juce::Identifier& paramIdKey, const juce::Identifier& displayKey)
{
    // Only labels that name an EQ target go; a route aimed at another lane parameter keeps its own.
    if (Vavavovuz::isOeqRouteLabel (parameters.state.getProperty (paramIdKey).toString(),
                                    parameters.state.getProperty (displayKey).toString()))
    {
        parameters.state.setProperty (paramIdKey, juce::String(), nullptr);
        parameters.state.setProperty (displayKey, juce::String(), nullptr);
    }
}

//==============================================================================
// Restore: on the incoming tree, before anything live changes.

void FxRack::reconcileOeqLaneParams (juce::ValueTree& state)
{
    Vavavovuz::reconcileOeqLaneParams (state);
}

//==============================================================================
// Restore: bringing the engine in line with the replaced tree.

void FxRack::seedLaneParamsFromLegacy()
{
    // The qualifier is needed: without it the name would find this member function, which takes no
    // argument, instead of the free one.
    Vavavovuz::seedLaneParamsFromLegacy (parameters);
}

void FxRack::installLegacyFxChain()
{
    Vavavovuz::installLegacyFxChain (parameters);
}

bool FxRack::changesChainStructure (const juce::ValueTree& incoming) const
{
    // Without an engine there is no structure to change, so the answer is false.
    return fxEngine != nullptr && fxEngine->changesStructure (Vavavovuz::chainRequestsOf (incoming));
}

void FxRack::rebuildFxChainFromState()
{
    // The rebuild has to come first, because the next step reads the ids of the modules it
    // created.
    Vavavovuz::rebuildFxChainFromState (fxModuleStateContext());
    adoptEngineModuleIds();
}

// Carries the rebuilt modules' ids into the saved tree. Slots and UI cards still name the old ids,
// so an old-to-new map is collected from the Slots, the chain is written anew from the engine, and
// the cards are then renamed through the map.
void FxRack::adoptEngineModuleIds()
{
    static const juce::Identifier chainType ("VavavovuzChain"), uiType ("VavavovuzUI"), slotType ("Slot"), cardType ("Card"),
        typeKey ("type"), idKey ("id");

    const auto chain = parameters.state.getChildWithName (chainType);

    // A state without a chain keeps none: the legacy chain is the engine's alone.
    if (fxEngine == nullptr || ! chain.isValid())
        return;

    // The rebuild adds the Slots it accepts in their order, so the engine's modules pair with the Slots
    // in order, the ones it refused (an unknown type, a ninth module) passed over.
    std::map<juce::String, juce::String> newIdOf;
    int position = 0;

    for (const auto& slot : chain)
    {
        if (position >= fxEngine->getNumModules())
            break;

        // The position stays put on a mismatch. With Slots Distortion, Unknown, Delay and engine
        // modules Distortion, Delay, the second Slot is passed over and the third pairs with
        // module 1.
        if (! slot.hasType (slotType) || slot[typeKey].toString() != fxEngine->getSlot (position).type)
            continue;

        const auto oldId = slot[idKey].toString();

        // Slots without an id are left out, or a card without an id would be tied to one of them.
        if (oldId.isNotEmpty())
            newIdOf[oldId] = fxEngine->getSlot (position).id;

        ++position;
    }

    // Only now, after the map is filled, may the chain be overwritten, since the old ids are read
    // from it.
    Vavavovuz::writeChainState (parameters.state, *fxEngine);

    auto ui = parameters.state.getChildWithName (uiType);

    // Without a UI node the loop runs zero times. A card whose id is not in the map keeps it.
    for (auto card : ui)
        if (card.hasType (cardType))
            if (const auto found = newIdOf.find (card[idKey].toString()); found != newIdOf.end())
                card.setProperty (idKey, found->second, nullptr);
}

std::vector<FxModTarget> FxRack::collectFxModulationTargets() const
{
    return fxEngine != nullptr ? Vavavovuz::collectFxModulationTargets (*fxEngine) : std::vector<FxModTarget>();
}

Vavavovuz::ModuleStateContext FxRack::fxModuleStateContext()
{
    // Built anew for each call, so it carries the engine of that moment, which is null until
    // createEngine() has run. The callback captures this, so the context must not outlive the
    // rack.
    return { parameters, fxEngine.get(), [this]
             { snapshotParameters(); } };
}
