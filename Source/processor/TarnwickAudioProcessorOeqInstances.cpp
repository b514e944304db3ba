/*
    The processor's EQ instances: inserting, moving and removing them keeps
    five things consistent (the chain Slot and ModuleState, the lane
    registry's instance entry, the analyser slot of the lane, the EQ
    module's own analyser binding, and the routes aimed at the EQ's bands),
    and the analyser operations the EQ panel drives. An analyser slot is
    bound to (owner = the instance's registry serial, token = the registry's
    generation), so a rebuild or a move makes every older binding stop
    matching. Message thread.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "engine/fx/OeqInstanceState.h"
#include "engine/fx/VavavovuzEngine.h"
#include "engine/fx/VavavovuzState.h"
#include "engine/fx/modules/OmbrixEQ.h"
#include "processor/ParameterServices.h"

namespace
{
// The state tree holds instance ids as juce::String and the registry takes std::string, so each
// registry call in this file converts through here and both sides compare the same UTF-8 bytes.
std::string utf8Of (const juce::String& text)
{
    return text.toStdString();
}
} // namespace

// Returns the id of the new instance, or an empty string when either the state or the registry
// refuses it.
juce::String TarnwickAudioProcessor::insertOeqInstance (int position, int lane)
{
    // Scoped to the whole function, so it spans the state edit, the registration and the analyser
    // binding, early returns included.
    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    const auto id = Vavavovuz::addOeqInstanceState (parameters.state, position, lane);

    if (id.isEmpty())
        return {};

    // The state is edited first because that step makes the id. If the registry then refuses it,
    // the edit is undone so that the chain does not keep an instance the registry has no entry
    // for.
    if (! fxLaneRegistry.registerInstance (utf8Of (id), lane))
    {
        Vavavovuz::removeOeqInstanceState (parameters.state, id, nullptr);
        return {};
    }

    const auto* entry = fxLaneRegistry.findInstance (utf8Of (id));
    const auto serial = entry != nullptr ? entry->serial : 0;
    const auto generation = fxLaneRegistry.getCurrentGeneration();

    // Zero means "none" for both values, as in resolveOeqAnalyzerSlot. The insert still succeeds
    // without a binding; bindOeqAnalyzerForPanel can make one later.
    if (serial != 0 && generation != 0)
        eqAnalyzer.bindSlot (lane, serial, generation);

    sendChangeMessage();
    return id;
}

bool TarnwickAudioProcessor::removeOeqInstance (const juce::String& instanceId)
{
    Vavavovuz::OeqInstanceStateRef ref;

    if (! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // Noted before any removal step runs, so the reset below works from the routes as they stood,
    // whatever those steps do to the keys.
    std::array<bool, kNumModulationSlots> aimed {};

    for (int i = 0; i < kNumModulationSlots; ++i)
        aimed[(size_t) i] = parameters.state.getProperty (modulationSlotIds.oeqInstanceKeys[(size_t) i]).toString() == instanceId;

    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    eqAnalyzer.releaseSlot (ref.lane);

    // Only routes aimed at this instance are reset; those aimed at another EQ keep their
    // destination.
    for (int i = 0; i < kNumModulationSlots; ++i)
        if (aimed[(size_t) i])
            setParameterValueClamped (parameters, modulationSlotIds.slots[(size_t) i].oeqDestination, 0.0f);

    fxLaneRegistry.unregisterInstance (utf8Of (instanceId));
    int cleared = 0;

    if (! Vavavovuz::removeOeqInstanceState (parameters.state, instanceId, &cleared))
        return false;

    sendChangeMessage();
    return true;
}

bool TarnwickAudioProcessor::moveOeqInstance (const juce::String& instanceId, int position, int newLane)
{
    Vavavovuz::OeqInstanceStateRef ref;

    if (! Vavavovuz::findOeqInstanceState (parameters.state, instanceId, ref))
        return false;

    // Kept from before the move, because the slot of the lane being left must still be released
    // afterwards.
    const auto oldLane = ref.lane;
    const FxLaneRegistry::UpdateHold hold (&fxLaneRegistry);
    int repointed = 0;

    if (! Vavavovuz::moveOeqInstanceState (parameters.state, instanceId, position, newLane, &repointed))
        return false;

    // A refused registry move leaves the state moved: the next routing rebuild brings both together again.
    if (fxLaneRegistry.moveInstance (utf8Of (instanceId), newLane) < 0)
        return false;

    const auto* entry = fxLaneRegistry.findInstance (utf8Of (instanceId));
    const auto serial = entry != nullptr ? entry->serial : 0;
    const auto generation = fxLaneRegistry.getCurrentGeneration();

    // Moving from lane 2 to lane 0 releases slot 2 and binds slot 0. A reorder within lane 1
    // releases nothing and binds slot 1 again with the current generation.
    if (oldLane != newLane)
        eqAnalyzer.releaseSlot (oldLane);

    if (serial != 0 && generation != 0)
        eqAnalyzer.bindSlot (newLane, serial, generation);

    sendChangeMessage();
    return true;
}

// Callers must test the result before using the outputs: an unknown id returns false with slot -1
// and owner 0, yet token may already hold the current generation.
bool TarnwickAudioProcessor::resolveOeqAnalyzerSlot (const juce::String& instanceId, int& slot, std::uint64_t& owner,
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

    return slot >= 0 && slot < kNumFxLanes && owner != 0 && token != 0;
}

// Gives the analyser slot and the EQ module the same slot, owner and token, so the two sides
// match. When the id does not resolve, the module's binding is cleared so it does not go on using
// an earlier slot.
bool TarnwickAudioProcessor::bindOeqAnalyzerForPanel (OMBRIX::DSP::OmbrixEQ& module, const juce::String& instanceId)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token))
    {
        module.clearAnalyserBinding();
        return false;
    }

    eqAnalyzer.bindSlot (slot, owner, token);
    module.bindAnalyser (&eqAnalyzer, slot, owner, token);
    return true;
}

// Never binds by itself: if the slot's binding is not the current one, nothing is changed and the
// result is false. bypassedFlag picks which flag is written, value is what it is set to.
bool TarnwickAudioProcessor::setOeqAnalyzerFlag (const juce::String& instanceId, bool bypassedFlag, bool value)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token))
        return false;

    using Flag = OMBRIX::DSP::OmbrixEQAnalyzerService::SlotFlag;
    return eqAnalyzer.setSlotFlag (slot, bypassedFlag ? Flag::bypassed : Flag::enabled, value);
}

bool TarnwickAudioProcessor::setOeqAnalyzerEnabled (const juce::String& instanceId, bool enabled)
{
    return setOeqAnalyzerFlag (instanceId, false, enabled);
}

bool TarnwickAudioProcessor::setOeqAnalyzerBypassed (const juce::String& instanceId, bool bypassed)
{
    return setOeqAnalyzerFlag (instanceId, true, bypassed);
}

bool TarnwickAudioProcessor::setOeqAnalyzerVisible (const juce::String& instanceId, int visibleCount)
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token))
        return false;

    // A negative count is stored as 0, so -2 becomes 0.
    const auto count = juce::jmax (0, visibleCount);

    // An unchanged count is not written again, but the call still returns true.
    if (count != eqAnalyzer.getSlotVisibleCount (slot))
        eqAnalyzer.setSlotVisibleCount (slot, count);

    return true;
}

// On false the caller's frame is left untouched, so a panel can keep showing the last one it read.
bool TarnwickAudioProcessor::readOeqAnalyzerFrame (const juce::String& instanceId, OMBRIX::DSP::OeqAnalyzerFrame& frame) const
{
    int slot = -1;
    std::uint64_t owner = 0, token = 0;

    if (! resolveOeqAnalyzerSlot (instanceId, slot, owner, token) || ! eqAnalyzer.isSlotBoundTo (slot, owner, token)
        || ! eqAnalyzer.isSlotActive (slot))
        return false;

    OMBRIX::DSP::OeqAnalyzerFrame copy;

    // The frame's own stamp is checked as well as the slot's binding, since a frame can predate
    // that binding: one stamped with token 7 is refused once the generation is 8.
    if (! eqAnalyzer.readLatestFrame (slot, copy) || copy.owner != owner || copy.token != token)
        return false;

    frame = copy;
    return true;
}
