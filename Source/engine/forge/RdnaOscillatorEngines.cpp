// The Diver Uror engines' message-thread side: the bound parameters, the
// activation of engines into instances, and the hand-over to and back from
// the audio thread.
#include "engine/forge/RdnaOscillatorEngines.h"
#include "engine/OscillatorNumbering.h"

#include "engine/forge/RdnaHashes.h"
#include "engine/forge/RealtimeDnaEngineCatalog.h"

namespace obfl
{
namespace
{
// Tells an owned heap instance from the two other values a pending slot can hold: null (nothing to
// hand over) and the remove marker. Callers use it before delete, because the marker has static
// storage and must not be freed.
bool isInstance (const RdnaEngineInstance* p) noexcept
{
    return p != nullptr && p != rdnaRemoveMarker();
}

bool isOscillatorIndex (int oscillatorIndex) noexcept
{
    return oscillatorIndex == 0 || oscillatorIndex == 1;
}
} // namespace

//==============================================================================
namespace
{
// Made when the library loads: a marker first made inside a function would
// register its destructor (an allocation) on whichever thread asked first,
// and the audio thread asks when it takes a removal.
RdnaEngineInstance removeMarker;
} // namespace

// Returns the same address on every call, so a removal is recognised by comparing pointers.
RdnaEngineInstance* rdnaRemoveMarker() noexcept
{
    return &removeMarker;
}

// The number is one-based and padded to two digits: index 0 ends in "_P01" and index 9 in "_P10".
juce::String RdnaOscillatorEngines::boundParameterId (int oscillatorIndex, int index)
{
    return juce::String ("FL_") + OMBRIX::oscillatorLetter (OMBRIX::oscillatorAt ((size_t) oscillatorIndex)) + "_P" + juce::String (index + 1).paddedLeft ('0', 2);
}

RdnaOscillatorEngines::RdnaOscillatorEngines() = default;

// Precondition: the audio thread no longer uses this object, since its slots are emptied here
// without any hand-over. The pointers in current own nothing, so they need no release of their
// own.
RdnaOscillatorEngines::~RdnaOscillatorEngines()
{
    deleteRetiredEngines();

    for (auto& p : pending)
    {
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

// Looks up the parameter values once and keeps the pointers, so later reads need no string
// building or search. A pointer may be null; the readers test for that and fall back to a default
// or to off.
void RdnaOscillatorEngines::bind (RdnaParameterAccess& parameters)
{
    parameterAccess = &parameters;
    static const char* const mutateSuffixes[] = { "MUTATE_MODE", "MUTATE_AMOUNT", "MUTATE_SMF_DENSITY", "MUTATE_SMF_DECAY", "MUTATE_SMF_GAIN" };
    static const char* const fluxSuffixes[] = { "DNAFLUX_ENABLE", "DNAFLUX_MODE", "DNAFLUX_SMF_DENSITY", "DNAFLUX_SMF_DECAY", "DNAFLUX_SMF_GAIN" };

    for (int o = 0; o < 2; ++o)
    {
        for (int i = 0; i < kRdnaBoundControls; ++i)
        {
            boundValue[(size_t) o][(size_t) i] = parameters.rawValue (boundParameterId (o, i));
        }

        // Oscillator 0 gets the prefix "OSC1_", so its first name is "OSC1_MUTATE_MODE".
        const auto prefix = "OSC" + juce::String (o + 1) + "_";

        for (size_t k = 0; k < 5; ++k)
        {
            mutateParams[(size_t) o][k] = parameters.rawValue (prefix + mutateSuffixes[k]);
            dnaFluxParams[(size_t) o][k] = parameters.rawValue (prefix + fluxSuffixes[k]);
        }
    }
}

// An instance is built for one sample rate, so every live slot is activated again here. This also
// builds the engines that applySlots could only record while prepared was still false.
void RdnaOscillatorEngines::prepare (double rate, int block)
{
    sampleRate = rate > 0.0 ? rate : 48000.0;
    blockSize = block >= 2 ? block : 1;
    prepared = true;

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
RdnaSlotState RdnaOscillatorEngines::slotStateOf (bool liveMode, const juce::String& engineId)
{
    // An unknown engine id gives a slot that is not live and keeps its default control count,
    // while the id itself is still stored.
    RdnaSlotState s;
    s.engineId = engineId;

    const auto* descriptor = obdna::isKnownRealtimeDnaEngineId (engineId) ? obdna::getRealtimeDnaEngineDescriptor (engineId) : nullptr;

    if (descriptor != nullptr)
        s.controlCount = (std::int32_t) descriptor->controls.size();

    s.live = liveMode && descriptor != nullptr;
    return s;
}

// Flux needs both the enable parameter above 0.5 and a non-zero seed; a seed of 0 means off. The
// index is not checked, so callers must pass 0 or 1.
bool RdnaOscillatorEngines::dnaFluxWanted (int oscillatorIndex) const noexcept
{
    const auto* enable = dnaFluxParams[(size_t) oscillatorIndex][0];
    return enable != nullptr && enable->load (std::memory_order_relaxed) > 0.5f
           && dnaFluxSeed[(size_t) oscillatorIndex].load (std::memory_order_relaxed) != 0;
}

// Compares the wanted slots with the applied ones and activates or removes engines only where they
// differ. A successful activation replaces the old engine without removing it first, and a failed
// one leaves it installed.
void RdnaOscillatorEngines::applySlots (const std::array<RdnaSlotState, 2>& slots)
{
    for (int o = 0; o < 2; ++o)
    {
        auto s = slots[(size_t) o];
        s.dnaFlux = s.live && dnaFluxWanted (o);
        const auto& last = applied[(size_t) o];
        // While a slot stays not live, a new engine id alone is no change, as there is no engine
        // to replace. For a live slot, turning flux on or off counts, because the flux runtime is
        // made only during activation.
        const auto changed = s.live != last.live || (s.live && (s.engineId != last.engineId || s.dnaFlux != last.dnaFlux));

        if (changed && ! s.live)
            removeEngine (o);

        if (changed && s.live && prepared)
        {
            juce::String error;
            auto instance = activateEngine (o, s, error);

            if (instance == nullptr)
            {
                // The old record stays, so the next applySlots tries again.
                activationError[(size_t) o] = error;
                continue;
            }

            activationError[(size_t) o].clear();
            installEngine (o, std::move (instance));
        }

        // Reached also when nothing changed or when prepare has not run yet; in the latter case
        // this record is what prepare builds from.
        applied[(size_t) o] = s;
    }
    stateRevision.fetch_add (1, std::memory_order_acq_rel);
}

// A stored seed of 0 is replaced by the oscillator's default, so the mutate seed does not become 0
// through this call, unlike a flux seed, where 0 has a meaning.
void RdnaOscillatorEngines::setMutateSeed (int oscillatorIndex, std::uint64_t storedSeed) noexcept
{
    if (isOscillatorIndex (oscillatorIndex))
        mutateSeed[(size_t) oscillatorIndex].store (storedSeed != 0 ? storedSeed : kRdnaDefaultMutateSeeds[(size_t) oscillatorIndex],
                                                    std::memory_order_relaxed);
}

// Builds a complete instance on the calling thread, or returns null with the reason in error.
// Nothing is published here; installEngine does that. The local engine is declared before the
// instance, so on an early return the instance goes first and its runtimes stop their workers
// while the engine they use still exists.
std::unique_ptr<RdnaEngineInstance> RdnaOscillatorEngines::activateEngine (int oscillatorIndex, const RdnaSlotState& slot, juce::String& error)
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
    // The count is capped at the size of the value array, so the loop below cannot write past its
    // end.
    initial.count = (std::int32_t) juce::jmin ((int) descriptor.controls.size(), obdna::kRdnaMaxControls);

    for (int i = 0; i < initial.count; ++i)
    {
        const auto& spec = descriptor.controls[(size_t) i];
        const auto* bound = i < kRdnaBoundControls ? boundValue[(size_t) oscillatorIndex][(size_t) i] : nullptr;
        // Parameters hold normalised values, which the spec converts to the control's own range.
        // Controls beyond the bound ones, or without a parameter, start at their default.
        initial.values[(size_t) i] = bound != nullptr ? spec.fromNormalised (bound->load()) : spec.defaultValue;
    }

    if (descriptor.kind == obdna::kRdnaNativeVoiceEngine)
    {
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

        // The flux variant is a second runtime on the same engine, with the same controls and only
        // the mutation block changed. If it fails to start, the whole activation fails, including
        // the runtime already started.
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
    // Moving the pointer leaves the engine object where it is, so the typed pointers and the
    // runtimes' references set above stay valid.
    instance->engine = std::move (engine);
    return instance;
}

void RdnaOscillatorEngines::installEngine (int oscillatorIndex, std::unique_ptr<RdnaEngineInstance> instance)
{
    auto* raw = instance.release();
    // Repointed before the exchange, because the previous instance may be deleted below and
    // current must not be left pointing at it.
    current[(size_t) oscillatorIndex] = raw;

    if (onEngineInstalling)
        onEngineInstalling (oscillatorIndex);

    // The exchange gives the old pointer to exactly one side: either the audio thread has already
    // taken it or it comes back here. Its release half makes the finished instance visible to the
    // thread that takes it.
    auto* previous = pending[(size_t) oscillatorIndex].exchange (raw, std::memory_order_acq_rel);

    // An instance still pending never reached the audio thread.
    if (isInstance (previous))
        delete previous;

    keepCollecting();
}

void RdnaOscillatorEngines::removeEngine (int oscillatorIndex)
{
    current[(size_t) oscillatorIndex] = nullptr;
    // The marker is stored instead of null, because null means that nothing is waiting and would
    // leave the old engine playing.
    auto* previous = pending[(size_t) oscillatorIndex].exchange (rdnaRemoveMarker(), std::memory_order_acq_rel);

    if (isInstance (previous))
        delete previous;

    keepCollecting();
}

void RdnaOscillatorEngines::keepCollecting()
{
    idleTicks = 0;
    if (ticks != nullptr)
        ticks->requestTicks();
}

// Returns false once both arrays have been found empty on kIdleTicksBeforeStop ticks in a row. A
// single filled slot sets the count back to 0.
bool RdnaOscillatorEngines::tick()
{
    deleteRetiredEngines();

    const auto handedOver = [] (const auto& slots)
    {
        for (const auto& slot : slots)
            if (slot.load (std::memory_order_acquire) != nullptr)
                return false;
        return true;
    };
    idleTicks = handedOver (pending) && handedOver (retired) ? idleTicks + 1 : 0;
    return idleTicks < kIdleTicksBeforeStop;
}

void RdnaOscillatorEngines::deleteRetiredEngines()
{
    // Exchanging with null takes each pointer out once, so it cannot be deleted twice; deleting
    // null does nothing.
    for (auto& slot : retired)
        delete slot.exchange (nullptr, std::memory_order_acq_rel);
}

//==============================================================================
void RdnaOscillatorEngines::resetControlsToDefaults (int oscillatorIndex, const juce::String& engineId)
{
    const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (engineId);

    for (int i = 0; i < kRdnaBoundControls; ++i)
    {
        const auto has = descriptor != nullptr && i < (int) descriptor->controls.size();
        // Parameters the engine does not use go to 0. With three controls, indices 0 to 2 get
        // their defaults and the rest 0.
        setBoundParameter (oscillatorIndex, i, has ? descriptor->controls[(size_t) i].toNormalised (descriptor->controls[(size_t) i].defaultValue) : 0.0f);
    }
}

void RdnaOscillatorEngines::setBoundParameter (int oscillatorIndex, int index, float normalised)
{
    if (parameterAccess != nullptr && isOscillatorIndex (oscillatorIndex) && index >= 0 && index < kRdnaBoundControls)
        parameterAccess->setNormalised (boundParameterId (oscillatorIndex, index), normalised);
}

void RdnaOscillatorEngines::clearActivationError (int oscillatorIndex)
{
    if (isOscillatorIndex (oscillatorIndex))
        activationError[(size_t) oscillatorIndex].clear();
}

bool RdnaOscillatorEngines::hasPendingEngineWork (int oscillatorIndex) const
{
    const auto* instance = getCurrentInstance (oscillatorIndex);
    // An engine without a material runtime, such as a native voice engine, reports false.
    return instance != nullptr && instance->runtime != nullptr && instance->runtime->hasPendingWork();
}

juce::String RdnaOscillatorEngines::getActivationError (int oscillatorIndex) const
{
    return isOscillatorIndex (oscillatorIndex) ? activationError[(size_t) oscillatorIndex] : juce::String();
}

const RdnaEngineInstance* RdnaOscillatorEngines::getCurrentInstance (int oscillatorIndex) const noexcept
{
    return isOscillatorIndex (oscillatorIndex) ? current[(size_t) oscillatorIndex] : nullptr;
}

// Returns true when a live slot's flux state no longer matches the applied one, so that the slots
// need applying again. With flux enabled, a seed going from 0 to 5 gives true, but 5 to 9 gives
// false, since flux stays on.
bool RdnaOscillatorEngines::setDnaFluxSeeds (std::uint64_t seedA, std::uint64_t seedB) noexcept
{
    dnaFluxSeed[0].store (seedA, std::memory_order_relaxed);
    dnaFluxSeed[1].store (seedB, std::memory_order_relaxed);

    for (int o = 0; o < 2; ++o)
        if (applied[(size_t) o].live && dnaFluxWanted (o) != applied[(size_t) o].dnaFlux)
            return true;

    return false;
}

// Uses the same conversion as activateEngine and adds the mutation block where the engine supports
// it. A bad index or a missing descriptor gives default-constructed values.
obdna::RdnaControlValues RdnaOscillatorEngines::controlValuesOf (const juce::String& engineId, int oscillatorIndex) const
{
    obdna::RdnaControlValues values;
    const auto* descriptor = isOscillatorIndex (oscillatorIndex) ? obdna::getRealtimeDnaEngineDescriptor (engineId) : nullptr;

    if (descriptor == nullptr)
        return values;

    values.count = (std::int32_t) juce::jmin ((int) descriptor->controls.size(), obdna::kRdnaMaxControls);

    for (int i = 0; i < values.count; ++i)
    {
        const auto& spec = descriptor->controls[(size_t) i];
        const auto* bound = i < kRdnaBoundControls ? boundValue[(size_t) oscillatorIndex][(size_t) i] : nullptr;
        values.values[(size_t) i] = bound != nullptr ? spec.fromNormalised (bound->load()) : spec.defaultValue;
    }

    if (descriptor->supportsMutation)
        values.mutation = mutateBlock (oscillatorIndex);

    return values;
}
} // namespace obfl
