// The coordinator's message-thread side: the Diver Uror state in the state
// tree, activation of engines into instances, and the hand-over to and back
// from the audio thread.
#include "engine/forge/RdnaCoordinator.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/RdnaHashes.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"

namespace obfl
{
namespace
{
const juce::Identifier rdnaType { "OBFL_RDNA" };
const juce::Identifier slotType { "SLOT" };
const juce::Identifier schemaVersionKey { "schemaVersion" };
const juce::Identifier indexKey { "index" };
const juce::Identifier modeKey { "mode" };
const juce::Identifier engineIdKey { "engineId" };
const juce::Identifier mutateKey { "mutate" };
const juce::Identifier mutateSeedKey { "mutateSeed" };
const juce::Identifier legacyParameterType { "P" };
const juce::Identifier legacyParameterIdKey { "id" };
const juce::Identifier legacyParameterValueKey { "v" };
const juce::Identifier legacyModType { "MOD" };
const juce::Identifier legacyMacroRouteType { "MACRO_ROUTE" };
const juce::String liveMode { "realtime_dna" };
const juce::String offMode { "off" };

// A pending slot can hold null, the remove marker or a real instance, and only the last may be
// deleted.
bool isInstance (const RdnaEngineInstance* p) noexcept
{
    return p != nullptr && p != rdnaRemoveMarker();
}

bool isOscillatorIndex (int oscillatorIndex) noexcept
{
    return oscillatorIndex == 0 || oscillatorIndex == 1;
}

// Numbers start at 1 and are padded to two digits, so index 0 ends in "_P01" and index 11 in
// "_P12".
juce::String boundParameterId (int oscillatorIndex, int index)
{
    return juce::String ("FL_") + OMBRIX::oscillatorLetter (OMBRIX::oscillatorAt ((size_t) oscillatorIndex)) + "_P" + juce::String (index + 1).paddedLeft ('0', 2);
}
} // namespace

//==============================================================================
RdnaEngineInstance* rdnaRemoveMarker() noexcept
{
    // One static object whose address alone carries the meaning "remove the engine". It is
    // compared by pointer and must never be deleted, which is why owners test isInstance first.
    static RdnaEngineInstance marker;
    return &marker;
}

RdnaCoordinator::RdnaCoordinator() = default;

RdnaCoordinator::~RdnaCoordinator()
{
    // The timer stops first, so that no callback collects engines while the slots are being
    // emptied.
    stopTimer();
    deleteRetiredEngines();

    for (auto& p : pending)
    {
        // An instance still waiting here belongs to nobody else, so it is freed now; the marker is
        // static and is left alone.
        auto* left = p.exchange (nullptr);

        if (isInstance (left))
            delete left;
    }

    // The audio thread has stopped: its instances go with the slots.
    for (auto& slot : audio)
    {
        slot.fadingInstance.reset();
        slot.activeInstance.reset();
    }
}

void RdnaCoordinator::bindParameters (juce::AudioProcessorValueTreeState& parameters)
{
    // The order of these suffixes is the index into the parameter arrays. DNAFLUX_ENABLE must stay
    // first, because dnaFluxWanted reads entry 0 as the switch.
    static const char* const mutateSuffixes[] = { "MUTATE_MODE", "MUTATE_AMOUNT", "MUTATE_SMF_DENSITY", "MUTATE_SMF_DECAY", "MUTATE_SMF_GAIN" };
    static const char* const fluxSuffixes[] = { "DNAFLUX_ENABLE", "DNAFLUX_MODE", "DNAFLUX_SMF_DENSITY", "DNAFLUX_SMF_DECAY", "DNAFLUX_SMF_GAIN" };

    for (int o = 0; o < 2; ++o)
    {
        for (int i = 0; i < kRdnaBoundControls; ++i)
        {
            const auto id = boundParameterId (o, i);
            // Both pointers are borrowed from the parameter tree and are null for an unknown id,
            // so their users test them. The raw value is for reading, the parameter object for
            // changes that the host must hear of.
            boundValue[(size_t) o][(size_t) i] = parameters.getRawParameterValue (id);
            boundParameter[(size_t) o][(size_t) i] = parameters.getParameter (id);
        }

        const auto prefix = "OSC" + juce::String (o + 1) + "_";

        for (size_t k = 0; k < 5; ++k)
        {
            mutateParams[(size_t) o][k] = parameters.getRawParameterValue (prefix + mutateSuffixes[k]);
            dnaFluxParams[(size_t) o][k] = parameters.getRawParameterValue (prefix + fluxSuffixes[k]);
        }
    }
}

void RdnaCoordinator::attach (juce::ValueTree& state)
{
    // A ValueTree is a handle to shared data, so this keeps hold of the caller's own tree rather
    // than a copy.
    attachedState = state;
    applyState (attachedState);
}

void RdnaCoordinator::prepare (double rate, int block)
{
    // Unusable settings get a fallback: a rate of 0 becomes 48000, and a block size of 0 becomes
    // 1.
    sampleRate = rate > 0.0 ? rate : 48000.0;
    blockSize = block >= 2 ? block : 1;
    prepared = true;

    // An engine is started for one sample rate and block size, so each live oscillator gets a new
    // instance here even when its state has not changed. This also builds the engines that
    // applyState could only record before the first prepare.
    for (int o = 0; o < 2; ++o)
    {
        if (! applied[(size_t) o].live)
            continue;

        juce::String error;
        auto instance = activateEngine (o, applied[(size_t) o], error);
        activationError[(size_t) o] = error;

        if (instance != nullptr)
            installEngine (o, std::move (instance));
    }
}

//==============================================================================
juce::ValueTree RdnaCoordinator::getOrCreateOscRdnaSlot (juce::ValueTree state, int oscillatorIndex, bool create)
{
    // The tree passed by value is still the shared one, so nodes created here appear in the
    // caller's state. With create false nothing is added and a missing slot comes back as an
    // invalid tree, which callers must check. The edits bypass undo, as no undo manager is passed.
    auto rdna = state.getChildWithName (rdnaType);

    if (! rdna.isValid())
    {
        if (! create || ! state.isValid())
            return {};

        rdna = juce::ValueTree (rdnaType);
        rdna.setProperty (schemaVersionKey, 1, nullptr);
        state.appendChild (rdna, nullptr);
    }

    // A slot without an index reads as -1 and so never matches oscillator 0 or 1.
    for (const auto& child : rdna)
        if (child.hasType (slotType) && (int) child.getProperty (indexKey, -1) == oscillatorIndex)
            return child;

    if (! create)
        return {};

    juce::ValueTree slot (slotType);
    slot.setProperty (indexKey, oscillatorIndex, nullptr);
    rdna.appendChild (slot, nullptr);
    return slot;
}

// Reads only the stored mode. A slot with an unknown engine id can be active here, while
// readSlotState does not count it as live.
bool RdnaCoordinator::isOscRealtimeDnaActive (const juce::ValueTree& state, int oscillatorIndex)
{
    const auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, false);
    return slot.isValid() && slot.getProperty (modeKey).toString() == liveMode;
}

juce::String RdnaCoordinator::getOscRdnaEngineId (const juce::ValueTree& state, int oscillatorIndex)
{
    const auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, false);
    return slot.isValid() ? slot.getProperty (engineIdKey).toString() : juce::String();
}

RdnaSlotState RdnaCoordinator::readSlotState (const juce::ValueTree& state, int oscillatorIndex) const
{
    RdnaSlotState s;
    const auto rdna = state.getChildWithName (rdnaType);
    const auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, false);

    // A missing schema version reads as 0, so such a tree yields the default slot state, just as a
    // missing slot does.
    if (! rdna.isValid() || (int) rdna.getProperty (schemaVersionKey, 0) < 1 || ! slot.isValid())
        return s;

    s.engineId = slot.getProperty (engineIdKey).toString();

    const auto* descriptor = obdna::isKnownRealtimeDnaEngineId (s.engineId) ? obdna::getRealtimeDnaEngineDescriptor (s.engineId) : nullptr;

    if (descriptor != nullptr)
        s.controlCount = (std::int32_t) descriptor->controls.size();

    // Live needs both the stored mode and a known engine, so a state that names an unknown engine
    // never reaches activateEngine through applyState.
    s.live = slot.getProperty (modeKey).toString() == liveMode && descriptor != nullptr;
    return s;
}

bool RdnaCoordinator::dnaFluxWanted (int oscillatorIndex) const noexcept
{
    // DNA Flux needs the switch on and a seed other than 0; until updateDnaFluxSeeds has supplied
    // one, the switch alone has no effect. The index is not checked and must be 0 or 1.
    const auto* enable = dnaFluxParams[(size_t) oscillatorIndex][0];
    return enable != nullptr && enable->load (std::memory_order_relaxed) > 0.5f
           && dnaFluxSeed[(size_t) oscillatorIndex].load (std::memory_order_relaxed) != 0;
}

void RdnaCoordinator::applyState (juce::ValueTree state)
{
    // Migration comes first because it writes old control values into the bound parameters, and
    // activateEngine reads its starting controls from there.
    migrateLegacySlotChildren (state);

    for (int o = 0; o < 2; ++o)
    {
        const auto slot = getOrCreateOscRdnaSlot (state, o, false);
        // The tree stores signed 64-bit integers, so the seed is cast both ways with its bits
        // unchanged: a seed with all bits set is stored as -1 and comes back whole. A stored 0
        // means no seed and selects the oscillator's default.
        const auto stored = slot.isValid() ? (std::uint64_t) (juce::int64) slot.getProperty (mutateSeedKey, (juce::int64) 0) : 0;
        mutateSeed[(size_t) o].store (stored != 0 ? stored : kRdnaDefaultMutateSeeds[(size_t) o], std::memory_order_relaxed);
    }

    for (int o = 0; o < 2; ++o)
    {
        auto s = readSlotState (state, o);
        s.dnaFlux = s.live && dnaFluxWanted (o);
        const auto& last = applied[(size_t) o];
        // Engine id and DNA Flux count only while the slot is live. A new id on a slot that stays
        // off is no change, whereas on a live slot it replaces the instance. Control values are
        // not compared, so moving a control never rebuilds an engine here.
        const auto changed = s.live != last.live || (s.live && (s.engineId != last.engineId || s.dnaFlux != last.dnaFlux));

        if (changed && ! s.live)
            removeEngine (o);

        // Before prepare there is no sample rate to build for. The slot is then only recorded as
        // live below, and prepare builds its engine from that record.
        if (changed && s.live && prepared)
        {
            juce::String error;
            auto instance = activateEngine (o, s, error);

            if (instance == nullptr)
            {
                // The old record stays, so the next applyState tries again.
                activationError[(size_t) o] = error;
                continue;
            }

            activationError[(size_t) o].clear();
            installEngine (o, std::move (instance));
        }

        applied[(size_t) o] = s;
    }
    // Raised on each pass, even when no engine changed or an activation failed.
    stateRevision.fetch_add (1, std::memory_order_acq_rel);
}

void RdnaCoordinator::migrateLegacySlotChildren (juce::ValueTree state)
{
    for (int o = 0; o < 2; ++o)
    {
        auto slot = getOrCreateOscRdnaSlot (state, o, false);

        if (! slot.isValid())
            continue;

        const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (slot.getProperty (engineIdKey).toString());

        // Runs backwards because children are removed on the way: taking out child 3 leaves the
        // indices 2, 1 and 0 still to visit unchanged.
        for (int c = slot.getNumChildren(); --c >= 0;)
        {
            const auto child = slot.getChild (c);

            if (child.hasType (legacyParameterType))
            {
                // The old format names a control by its id, while the bound parameters go by its
                // position in the descriptor. A value with no matching control, or one beyond the
                // bound range, is dropped together with its child.
                const auto index = descriptor != nullptr ? descriptor->indexOfControl (child.getProperty (legacyParameterIdKey).toString()) : -1;

                if (index >= 0 && index < kRdnaBoundControls)
                {
                    const auto& spec = descriptor->controls[(size_t) index];
                    // The old value is in plain units and the parameter wants 0..1, hence
                    // toNormalised. A child without a value takes the control's default.
                    const auto plain = child.hasProperty (legacyParameterValueKey) ? (float) child.getProperty (legacyParameterValueKey)
                                                                                   : spec.defaultValue;
                    setBoundParameter (o, index, spec.toNormalised (plain));
                }

                slot.removeChild (c, nullptr);
            }
            else if (child.hasType (legacyModType) || child.hasType (legacyMacroRouteType))
            {
                slot.removeChild (c, nullptr);
            }
        }
    }
}

// Builds a complete instance or returns null with the reason in error; nothing is handed to the
// audio thread yet. On a failure after the instance exists, it is destroyed before the engine,
// being declared later, so a runtime goes before the engine it was started on.
std::unique_ptr<RdnaEngineInstance> RdnaCoordinator::activateEngine (int oscillatorIndex, const RdnaSlotState& slot, juce::String& error)
{
    auto engine = obdna::createRealtimeDnaEngine (slot.engineId, error);

    if (engine == nullptr)
        return nullptr;

    const auto& descriptor = engine->descriptor();

    if (! obdna::fitsVoiceArena (descriptor))
    {
        error = "engine voice state exceeds the OMBRIX proof arena (" + juce::String ((juce::int64) descriptor.voiceStateBytes) + " B)";
        return nullptr;
    }

    auto instance = std::make_unique<RdnaEngineInstance>();
    instance->serial = nextSerial++;
    instance->engineId = slot.engineId;
    instance->sampleRate = sampleRate;

    auto& initial = instance->initialControls;
    // The count is capped at the fixed size of the value array, so an engine with more controls
    // cannot write past its end.
    initial.count = (std::int32_t) juce::jmin ((int) descriptor.controls.size(), obdna::kRdnaMaxControls);

    for (int i = 0; i < initial.count; ++i)
    {
        const auto& spec = descriptor.controls[(size_t) i];
        // Only the first kRdnaBoundControls controls have a parameter; later ones, and those whose
        // parameter was not found, start at the descriptor's default.
        const auto* bound = i < kRdnaBoundControls ? boundValue[(size_t) oscillatorIndex][(size_t) i] : nullptr;
        initial.values[(size_t) i] = bound != nullptr ? spec.fromNormalised (bound->load()) : spec.defaultValue;
    }

    if (descriptor.kind == obdna::kRdnaNativeVoiceEngine)
    {
        // The descriptor states the kind and the cast confirms it, so a mismatch ends in an error
        // instead of a null pointer in use. The cast pointer does not own the engine.
        instance->nativeEngine = dynamic_cast<obdna::NativeVoiceEngine*> (engine.get());

        if (instance->nativeEngine == nullptr)
        {
            error = "descriptor says NativeVoice but engine is not a NativeVoiceEngine";
            return nullptr;
        }

        instance->nativeEngine->setControls (initial, sampleRate, blockSize);
    }
    else
    {
        instance->materialEngine = dynamic_cast<obdna::MaterialEngine*> (engine.get());

        if (instance->materialEngine == nullptr)
        {
            error = "descriptor says Material but engine is not a MaterialEngine";
            return nullptr;
        }

        const auto config = obdna::makeRdnaRuntimeConfig (sampleRate);
        instance->runtime = std::make_unique<obdna::RdnaMaterialRuntime>();

        if (const auto started = instance->runtime->start (*instance->materialEngine, config, initial); started.failed())
        {
            error = started.getErrorMessage();
            return nullptr;
        }

        // DNA Flux gets a second runtime on the same engine with the same controls, differing only
        // in its mutation block. Both must start, or the whole activation fails.
        if (slot.dnaFlux && descriptor.supportsMutation)
        {
            auto fluxInitial = initial;
            fluxInitial.mutation = dnaFluxBlock (oscillatorIndex);
            instance->fluxRuntime = std::make_unique<obdna::RdnaMaterialRuntime>();

            if (const auto started = instance->fluxRuntime->start (*instance->materialEngine, config, fluxInitial); started.failed())
            {
                error = started.getErrorMessage();
                return nullptr;
            }
        }
    }

    instance->positionIndex = obdna::findPositionControl (&descriptor);
    instance->idHash = obdna::hashEngineId (slot.engineId);
    // Moving the pointer hands over ownership but leaves the engine where it is, so the cast
    // pointers set above stay valid.
    instance->engine = std::move (engine);
    return instance;
}

void RdnaCoordinator::installEngine (int oscillatorIndex, std::unique_ptr<RdnaEngineInstance> instance)
{
    auto* raw = instance.release();
    // The message thread's view is updated before the exchange, so it no longer points at the
    // previous instance when that is deleted below.
    current[(size_t) oscillatorIndex] = raw;

    if (onEngineInstalling)
        onEngineInstalling (oscillatorIndex);

    // Whoever takes a pointer out by exchange owns it, so an instance can be taken only once. The
    // release half makes the finished instance visible to the thread that acquires it.
    auto* previous = pending[(size_t) oscillatorIndex].exchange (raw, std::memory_order_acq_rel);

    // An instance still pending never reached the audio thread.
    if (isInstance (previous))
        delete previous;

    keepCollecting();
}

void RdnaCoordinator::removeEngine (int oscillatorIndex)
{
    current[(size_t) oscillatorIndex] = nullptr;
    // Null in a pending slot means that nothing is waiting, so a removal needs the marker as a
    // message of its own.
    auto* previous = pending[(size_t) oscillatorIndex].exchange (rdnaRemoveMarker(), std::memory_order_acq_rel);

    if (isInstance (previous))
        delete previous;

    keepCollecting();
}

void RdnaCoordinator::keepCollecting()
{
    idleTicks = 0;
    // Starting a running timer again would restart its countdown, so frequent calls could keep
    // putting off the collection.
    if (! isTimerRunning())
        startTimer (kTimerIntervalMs);
}

void RdnaCoordinator::timerCallback()
{
    deleteRetiredEngines();

    const auto handedOver = [] (const auto& slots)
    {
        for (const auto& slot : slots)
            if (slot.load (std::memory_order_acquire) != nullptr)
                return false;
        return true;
    };
    // Only ticks in a row with all pending and retired slots empty count towards stopping. One
    // occupied slot sets the count back to 0, so the timer outlasts an engine that is still
    // waiting to be handed over.
    idleTicks = handedOver (pending) && handedOver (retired) ? idleTicks + 1 : 0;
    if (idleTicks >= kIdleTicksBeforeStop)
        stopTimer();
}

void RdnaCoordinator::deleteRetiredEngines()
{
    // The exchange empties the slot and takes ownership in one step. Deleting null does nothing,
    // so empty slots need no test.
    for (auto& slot : retired)
        delete slot.exchange (nullptr, std::memory_order_acq_rel);
}

//==============================================================================
bool RdnaCoordinator::setOscLiveEnabled (juce::ValueTree state, int oscillatorIndex, bool enable)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return false;

    const auto engineId = getOscRdnaEngineId (state, oscillatorIndex);
    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);

    // The first switch-on without a chosen engine takes the default one. Its controls are reset
    // before applyState, because activation reads them from the bound parameters.
    if (enable && engineId.isEmpty())
    {
        slot.setProperty (engineIdKey, kRdnaDefaultEngineId, nullptr);
        resetControlsToDefaults (oscillatorIndex, kRdnaDefaultEngineId);
    }

    slot.setProperty (modeKey, enable ? liveMode : offMode, nullptr);
    applyState (state);
    return activationError[(size_t) oscillatorIndex].isEmpty();
}

bool RdnaCoordinator::selectEngine (juce::ValueTree state, int oscillatorIndex, const juce::String& engineId)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return false;

    activationError[(size_t) oscillatorIndex].clear();
    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);

    // Choosing the engine that is already set keeps the user's control values; only a different id
    // resets them.
    if (slot.getProperty (engineIdKey).toString() != engineId)
    {
        slot.setProperty (engineIdKey, engineId, nullptr);
        resetControlsToDefaults (oscillatorIndex, engineId);
    }

    // A slot new to the state starts off. An existing mode is kept, so choosing another engine
    // while live swaps it at once through applyState.
    if (! slot.hasProperty (modeKey))
        slot.setProperty (modeKey, offMode, nullptr);

    applyState (state);
    return activationError[(size_t) oscillatorIndex].isEmpty();
}

void RdnaCoordinator::resetControlsToDefaults (int oscillatorIndex, const juce::String& engineId)
{
    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (engineId);

    for (int i = 0; i < kRdnaBoundControls; ++i)
    {
        // Bound parameters beyond the engine's controls go to 0: for an engine with 3 controls,
        // indices 0 to 2 get their defaults and the rest 0. An id without a descriptor sets them
        // all to 0.
        const auto has = descriptor != nullptr && i < (int) descriptor->controls.size();
        setBoundParameter (oscillatorIndex, i, has ? descriptor->controls[(size_t) i].toNormalised (descriptor->controls[(size_t) i].defaultValue) : 0.0f);
    }
}

void RdnaCoordinator::setBoundParameter (int oscillatorIndex, int index, float normalised)
{
    if (auto* parameter = boundParameter[(size_t) oscillatorIndex][(size_t) index])
        parameter->setValueNotifyingHost (normalised);
}

void RdnaCoordinator::setOscMutate (juce::ValueTree state, int oscillatorIndex, std::uint64_t seed)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return;

    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);
    slot.setProperty (mutateKey, true, nullptr);

    // A seed of 0 keeps the one already stored. The seed is published through the atomic without
    // applyState, so no engine is rebuilt.
    if (seed != 0)
        slot.setProperty (mutateSeedKey, (juce::int64) seed, nullptr);

    const auto stored = (std::uint64_t) (juce::int64) slot.getProperty (mutateSeedKey, (juce::int64) 0);
    mutateSeed[(size_t) oscillatorIndex].store (stored != 0 ? stored : kRdnaDefaultMutateSeeds[(size_t) oscillatorIndex], std::memory_order_relaxed);
}

bool RdnaCoordinator::hasPendingEngineWork (int oscillatorIndex) const
{
    const auto* instance = getCurrentInstance (oscillatorIndex);
    // Only material engines have a runtime, so a native voice engine always answers false.
    return instance != nullptr && instance->runtime != nullptr && instance->runtime->hasPendingWork();
}

juce::String RdnaCoordinator::getActivationError (int oscillatorIndex) const
{
    return isOscillatorIndex (oscillatorIndex) ? activationError[(size_t) oscillatorIndex] : juce::String();
}

// The pointer is borrowed and lasts only until the instance is replaced or removed. It is set at
// installation, so the instance may still be waiting in its pending slot.
const RdnaEngineInstance* RdnaCoordinator::getCurrentInstance (int oscillatorIndex) const noexcept
{
    return isOscillatorIndex (oscillatorIndex) ? current[(size_t) oscillatorIndex] : nullptr;
}

void RdnaCoordinator::updateDnaFluxSeeds (juce::ValueTree state, std::uint64_t seedA, std::uint64_t seedB)
{
    dnaFluxSeed[0].store (seedA, std::memory_order_relaxed);
    dnaFluxSeed[1].store (seedB, std::memory_order_relaxed);

    for (int o = 0; o < 2; ++o)
    {
        // A new seed alone rebuilds nothing; only a change in whether DNA Flux is wanted does,
        // such as the first seed arriving while the switch is on.
        if (applied[(size_t) o].live && dnaFluxWanted (o) != applied[(size_t) o].dnaFlux)
        {
            // One call handles both oscillators, so the loop can end here.
            applyState (state);
            return;
        }
    }
}
} // namespace obfl
