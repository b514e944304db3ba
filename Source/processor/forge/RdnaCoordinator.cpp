// The coordinator's side of the sound's state: the OBFL_RDNA child and its
// SLOTs, the migration of old SLOT children into the bound parameters, and
// what switching an oscillator live, choosing its engine and marking Mutate
// write before the engines follow.
#include "processor/forge/RdnaCoordinator.h"

#include "engine/forge/RealtimeDnaEngineCatalog.h"

namespace obfl
{
namespace
{
// Records each choice about an oscillator in its SLOT first and then makes the engines follow by
// reading the tree back. Switching live and choosing an engine both end in applyState, which folds
// old children into the parameters, passes on both Mutate seeds and submits both slots together;
// marking Mutate passes on its seed alone. A ValueTree is a handle to shared data, so edits made
// through the by-value state arguments land in the caller's tree. The tree writes pass no undo
// manager, so they make no undo steps.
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

bool isOscillatorIndex (int oscillatorIndex) noexcept
{
    return oscillatorIndex == 0 || oscillatorIndex == 1;
}

// The tree stores the seed as a signed 64-bit value, and the casts keep the bits: a seed with all
// 64 bits set is stored as -1 and reads back unchanged. No slot or no seed gives 0.
std::uint64_t storedMutateSeed (const juce::ValueTree& slot)
{
    return slot.isValid() ? (std::uint64_t) (juce::int64) slot.getProperty (mutateSeedKey, (juce::int64) 0) : 0;
}
} // namespace

RdnaCoordinator::RdnaCoordinator() = default;

RdnaCoordinator::~RdnaCoordinator() = default;

void RdnaCoordinator::bindParameters (juce::AudioProcessorValueTreeState& parametersToBind)
{
    // Set before bind, because rawValue answers null and setNormalised does nothing while the
    // pointer is unset.
    parameters = &parametersToBind;
    bind (*this);
}

std::atomic<float>* RdnaCoordinator::rawValue (const juce::String& parameterId)
{
    return parameters != nullptr ? parameters->getRawParameterValue (parameterId) : nullptr;
}

// Takes the 0..1 value the host sees, not the plain one; an unknown id is ignored.
void RdnaCoordinator::setNormalised (const juce::String& parameterId, float normalised)
{
    if (auto* parameter = parameters != nullptr ? parameters->getParameter (parameterId) : nullptr)
        parameter->setValueNotifyingHost (normalised);
}

void RdnaCoordinator::attach (juce::ValueTree& state)
{
    attachedState = state;
    applyState (attachedState);
}

//==============================================================================
juce::ValueTree RdnaCoordinator::getOrCreateOscRdnaSlot (juce::ValueTree state, int oscillatorIndex, bool create)
{
    auto rdna = state.getChildWithName (rdnaType);

    if (! rdna.isValid())
    {
        // An invalid state has nothing to hang a child on, so even a creating call returns an
        // invalid tree here.
        if (! create || ! state.isValid())
            return {};

        rdna = juce::ValueTree (rdnaType);
        rdna.setProperty (schemaVersionKey, 1, nullptr);
        state.appendChild (rdna, nullptr);
    }

    // A SLOT without an index reads as -1 and so matches neither oscillator; of two with the same
    // index the first wins.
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

RdnaSlotState RdnaCoordinator::readSlotState (const juce::ValueTree& state, int oscillatorIndex)
{
    const auto rdna = state.getChildWithName (rdnaType);
    const auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, false);

    // A missing schemaVersion counts as 0, so an unversioned child yields the default slot state
    // even when its SLOT says live.
    if (! rdna.isValid() || (int) rdna.getProperty (schemaVersionKey, 0) < 1 || ! slot.isValid())
        return {};

    return slotStateOf (slot.getProperty (modeKey).toString() == liveMode, slot.getProperty (engineIdKey).toString());
}

void RdnaCoordinator::applyState (juce::ValueTree state)
{
    // Comes first so that values held in old children are already in the parameters when the slots
    // are applied.
    migrateLegacySlotChildren (state);

    // Both seeds are passed on before the slots; an oscillator without a SLOT passes 0, so a seed
    // from the previous state is not simply left standing.
    for (int o = 0; o < 2; ++o)
        setMutateSeed (o, storedMutateSeed (getOrCreateOscRdnaSlot (state, o, false)));

    applySlots ({ readSlotState (state, 0), readSlotState (state, 1) });
}

void RdnaCoordinator::migrateLegacySlotChildren (juce::ValueTree state)
{
    for (int o = 0; o < 2; ++o)
    {
        auto slot = getOrCreateOscRdnaSlot (state, o, false);

        if (! slot.isValid())
            continue;

        // Null for an engine id the catalog doesn't know; the old children are then removed
        // without writing any parameter.
        const auto* descriptor = obdna::getRealtimeDnaEngineDescriptor (slot.getProperty (engineIdKey).toString());

        // Runs backwards because removing child c shifts only the children after it, which have
        // been visited already.
        for (int c = slot.getNumChildren(); --c >= 0;)
        {
            const auto child = slot.getChild (c);

            if (child.hasType (legacyParameterType))
            {
                const auto index = descriptor != nullptr ? descriptor->indexOfControl (child.getProperty (legacyParameterIdKey).toString()) : -1;

                // Only controls with a bound parameter can take a value; an id the engine lacks or
                // an index past the bound range is skipped.
                if (index >= 0 && index < kRdnaBoundControls)
                {
                    const auto& spec = descriptor->controls[(size_t) index];
                    // Old values are plain ones in the control's own range, hence the conversion
                    // below; a child without "v" gives the control's default.
                    const auto plain = child.hasProperty (legacyParameterValueKey) ? (float) child.getProperty (legacyParameterValueKey)
                                                                                   : spec.defaultValue;
                    setBoundParameter (o, index, spec.toNormalised (plain));
                }

                // Removed whether or not it was written: a child left here would overwrite the
                // user's later parameter changes at the next applyState.
                slot.removeChild (c, nullptr);
            }
            else if (child.hasType (legacyModType) || child.hasType (legacyMacroRouteType))
            {
                slot.removeChild (c, nullptr);
            }
        }
    }
}

//==============================================================================
bool RdnaCoordinator::setOscLiveEnabled (juce::ValueTree state, int oscillatorIndex, bool enable)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return false;

    const auto engineId = getOscRdnaEngineId (state, oscillatorIndex);
    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);

    // Only an oscillator with no engine gets the default one and fresh controls. Switching off
    // keeps the engine id, so switching on again returns to the same engine with its parameters as
    // they stand.
    if (enable && engineId.isEmpty())
    {
        slot.setProperty (engineIdKey, kRdnaDefaultEngineId, nullptr);
        resetControlsToDefaults (oscillatorIndex, kRdnaDefaultEngineId);
    }

    slot.setProperty (modeKey, enable ? liveMode : offMode, nullptr);
    applyState (state);
    // The result is the activation error left after applying, so the SLOT keeps the requested mode
    // even when this returns false.
    return getActivationError (oscillatorIndex).isEmpty();
}

bool RdnaCoordinator::selectEngine (juce::ValueTree state, int oscillatorIndex, const juce::String& engineId)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return false;

    clearActivationError (oscillatorIndex);
    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);

    // Choosing the engine already in place keeps its control values; only a different id resets
    // them, since the same parameters then drive other controls.
    if (slot.getProperty (engineIdKey).toString() != engineId)
    {
        slot.setProperty (engineIdKey, engineId, nullptr);
        resetControlsToDefaults (oscillatorIndex, engineId);
    }

    // Fills in a missing mode only: choosing an engine neither switches a silent oscillator live
    // nor takes a live one off.
    if (! slot.hasProperty (modeKey))
        slot.setProperty (modeKey, offMode, nullptr);

    applyState (state);
    return getActivationError (oscillatorIndex).isEmpty();
}

void RdnaCoordinator::setOscMutate (juce::ValueTree state, int oscillatorIndex, std::uint64_t seed)
{
    if (! isOscillatorIndex (oscillatorIndex))
        return;

    auto slot = getOrCreateOscRdnaSlot (state, oscillatorIndex, true);
    slot.setProperty (mutateKey, true, nullptr);

    // Seed 0 means none given, so a stored seed survives and is the one passed on below.
    if (seed != 0)
        slot.setProperty (mutateSeedKey, (juce::int64) seed, nullptr);

    setMutateSeed (oscillatorIndex, storedMutateSeed (slot));
}

void RdnaCoordinator::updateDnaFluxSeeds (juce::ValueTree state, std::uint64_t seedA, std::uint64_t seedB)
{
    // Re-applies only when the engines report a change, so regular calls with unchanged conditions
    // skip the migration and slot work.
    if (setDnaFluxSeeds (seedA, seedB))
        applyState (state);
}
} // namespace obfl
