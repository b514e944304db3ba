/*
    The processor's immediate reactions to parameter and state-property
    changes, for the few changes the per-block snapshot cannot carry: a route
    value must reach its lock-free route entry, a new wavetable selection
    turns the Forge mode off, a change of table, Forge mode or engine hands
    the voices their tables again (and, outside a state load, the state
    remembers the stable id of the newly selected table), an envelope
    switched to MSEG needs a shape, and a filter type, oversampling or
    Diver Uror change has the voices back the memory of the part it brings
    into reach before the audio thread writes it.

    A host may deliver automation on its own thread, even the audio thread.
    There the listener only does what is lock-free (the route entry, the
    atomic table-index bookkeeping) and records the remaining reactions as
    bits of one atomic word; the processor timer runs them on the message
    thread, where tree edits, parameter writes, locks and change messages
    belong. On the message thread the reactions run at once. Which thread it
    is on the listener tells by the message thread's id the processor kept
    at construction (OMBRIX::Platform::MessageThreadId): the message
    manager's own test takes a lock.
*/
#include "processor/TarnwickAudioProcessor.h"

#include "processor/parameters/ParameterLayoutTables.h"

#include <cmath>

using namespace OMBRIX;

using namespace OMBRIX::Processor;

namespace
{
constexpr int kNumOscillators = 2;

const char* const kModeSwitchIds[OMBRIX::kNumEnvelopes] = { "AMP_MODE_SWITCH", "FILTER_MODE_SWITCH",
                                                            "MOD1_MODE_SWITCH", "MOD2_MODE_SWITCH" };
const char* const kMsegPlayModeIds[OMBRIX::kNumEnvelopes] = { "AMP_MSEG_PLAY_MODE", "FILTER_MSEG_PLAY_MODE",
                                                              "MOD1_MSEG_PLAY_MODE", "MOD2_MSEG_PLAY_MODE" };
const char* const kMsegJsonKeys[OMBRIX::kNumEnvelopes] = { "AMP_MSEG_JSON", "FILTER_MSEG_JSON",
                                                           "MOD1_MSEG_JSON", "MOD2_MSEG_JSON" };
const char* const kTableIds[kNumOscillators] = { "OSC1_WT_TABLE", "OSC2_WT_TABLE" };
const char* const kForgeModeIds[kNumOscillators] = { "osc1_forge_mode", "osc2_forge_mode" };
const char* const kMutatedKeys[kNumOscillators] = { "OSC1_IS_MUTATED", "OSC2_IS_MUTATED" };
const char* const kTableRelatedIds[] = { "OSC1_WT_TABLE", "OSC2_WT_TABLE", "osc1_forge_mode",
                                         "osc2_forge_mode", "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE" };

// One bit per reaction that must run on the message thread.
constexpr std::uint32_t modeSwitchReaction (int envelope) noexcept { return 1u << envelope; }
constexpr std::uint32_t playModeReaction (int envelope) noexcept { return 1u << (4 + envelope); }
constexpr std::uint32_t forgeResetReaction (int oscillator) noexcept { return 1u << (8 + oscillator); }
constexpr std::uint32_t tableApplyReaction = 1u << 10;
constexpr std::uint32_t stableIdReaction (int oscillator) noexcept { return 1u << (11 + oscillator); }
constexpr std::uint32_t voiceMemoryReaction = 1u << 13;

// The parameters that decide which of the voices' parts the sound can play (VoiceMemoryResidency).
const char* const kVoiceMemoryIds[] = { "FILTER1_TYPE", "FILTER2_TYPE", "OVERSAMPLING",
                                        "OSC1_ENGINE_TYPE", "OSC2_ENGINE_TYPE", "osc1_forge_mode",
                                        "osc2_forge_mode", "OSC1_UNISON_VOICES", "OSC2_UNISON_VOICES" };

int indexOf (const juce::String& id, const char* const* ids, int count) noexcept
{
    for (int i = 0; i < count; ++i)
        if (id == ids[i])
            return i;

    return -1;
}

bool isTableRelated (const juce::String& id) noexcept
{
    return indexOf (id, kTableRelatedIds, (int) std::size (kTableRelatedIds)) >= 0;
}
} // namespace

//==============================================================================
juce::AudioProcessorValueTreeState::ParameterLayout TarnwickAudioProcessor::createRelayedParameterLayout()
{
    auto list = createParameters (layoutTables->specs);
    parameterRelay.listenTo (list);
    return { list.begin(), list.end() };
}

void TarnwickAudioProcessor::parameterChanged (const juce::String& parameterId, float newValue)
{
    if (modulationRoutes.updateModulationSlotFromParameter (parameterId, newValue))
        return;

    const auto reachesVoiceMemory = indexOf (parameterId, kVoiceMemoryIds, (int) std::size (kVoiceMemoryIds)) >= 0;
    const auto reactions = reactionsForParameterChange (parameterId, newValue) | (reachesVoiceMemory ? voiceMemoryReaction : 0u);

    if (reactions == 0)
        return;

    if (messageThread.isCurrentThread())
        runParameterReactions (reactions);
    else
        pendingParameterReactions.fetch_or (reactions);
}

void TarnwickAudioProcessor::applyPendingParameterReactions()
{
    if (const auto reactions = pendingParameterReactions.exchange (0))
        runParameterReactions (reactions);
}

std::uint32_t TarnwickAudioProcessor::reactionsForParameterChange (const juce::String& parameterId, float newValue)
{
    // Lock-free and allocation-free: this may run on the audio thread.
    const auto loading = soundState.isStateLoadInProgress();

    // During a state load only the tables are handed over again.
    if (loading && isTableRelated (parameterId))
        return tableApplyReaction;

    if (const auto envelope = indexOf (parameterId, kModeSwitchIds, OMBRIX::kNumEnvelopes); envelope >= 0)
        return modeSwitchReaction (envelope);

    if (const auto envelope = indexOf (parameterId, kMsegPlayModeIds, OMBRIX::kNumEnvelopes); envelope >= 0)
        return playModeReaction (envelope);

    if (! isTableRelated (parameterId))
        return 0;

    const auto oscillator = indexOf (parameterId, kTableIds, kNumOscillators);

    if (oscillator < 0)
        return tableApplyReaction;

    const auto index = (int) std::nearbyint (newValue);
    const auto previous = selectedTableIndex[(size_t) oscillator].exchange (index);

    // Outside a state load the state remembers the selected table by stable id.
    const auto remember = loading ? 0u : stableIdReaction (oscillator);

    // The first notification after construction only records the index for
    // the Forge reset; the voices still need the table it selects.
    if (! tableIndexSeen[(size_t) oscillator].exchange (true))
        return tableApplyReaction | remember;

    return tableApplyReaction | remember | (index != previous && ! loading ? forgeResetReaction (oscillator) : 0u);
}

void TarnwickAudioProcessor::runParameterReactions (std::uint32_t reactions)
{
    for (int envelope = 0; envelope < OMBRIX::kNumEnvelopes; ++envelope)
    {
        if ((reactions & modeSwitchReaction (envelope)) != 0)
        {
            msegShapes.ensureDefaultMseg (envelope, readParameter (kModeSwitchIds[envelope]) > 0.5f);
        }

        // The MSEG text is re-read with the new play mode when the envelope has one.
        if ((reactions & playModeReaction (envelope)) != 0 && parameters.state.hasProperty (kMsegJsonKeys[envelope]))
        {
            msegShapes.applyMsegJson (envelope, parameters.state.getProperty (kMsegJsonKeys[envelope]).toString());
            sendChangeMessage();
        }
    }

    for (int oscillator = 0; oscillator < kNumOscillators; ++oscillator)
    {
        if ((reactions & forgeResetReaction (oscillator)) != 0)
            turnForgeModeOffAfterTableChange (oscillator);

        if ((reactions & stableIdReaction (oscillator)) != 0)
            wavetableSelection.rememberSelectedStableId (oscillator);
    }

    // After the Forge reset, so the voices get the table the oscillator now plays.
    if ((reactions & tableApplyReaction) != 0)
        oscillatorTables.applyOscillatorTablesToVoices();

    // Parameters change while the processor is still being made, before the voices are.
    if ((reactions & voiceMemoryReaction) != 0 && voiceMemory != nullptr)
        voiceMemory->update();
}

void TarnwickAudioProcessor::turnForgeModeOffAfterTableChange (int oscillatorIndex)
{
    if (auto* forgeMode = parameters.getParameter (kForgeModeIds[oscillatorIndex]))
        forgeMode->setValueNotifyingHost (0.0f);

    tableMutation.deactivateMutatedTable ((size_t) oscillatorIndex);
    parameters.state.setProperty (kMutatedKeys[oscillatorIndex], false, nullptr);

    // A Mutate of the slot left behind must not come back when it finishes.
    tableMutation.supersedeWavetableMutate ((size_t) oscillatorIndex);
}

//==============================================================================
void TarnwickAudioProcessor::valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&)
{
    soundState.noteTreeChange();
}

void TarnwickAudioProcessor::valueTreeChildRemoved (juce::ValueTree&, juce::ValueTree&, int)
{
    soundState.noteTreeChange();
}

void TarnwickAudioProcessor::valueTreePropertyChanged (juce::ValueTree& tree, const juce::Identifier& property)
{
    soundState.noteTreeChange();

    const auto& name = property.toString();

    for (int slot = 0; slot < kNumModulationSlots; ++slot)
    {
        if (name == modulationRoutes.getSlotIds().laneKeys[(size_t) slot] || name == modulationRoutes.getSlotIds().oeqInstanceKeys[(size_t) slot])
        {
            modulationRoutes.syncModRouteLaneBinding (slot);
            break;
        }
    }

    if (const auto envelope = indexOf (name, kMsegJsonKeys, OMBRIX::kNumEnvelopes); envelope >= 0)
    {
        msegShapes.applyMsegJson (envelope, tree.getProperty (property).toString());
        sendChangeMessage();
    }
    else if (name == "OSC1_PRISM_UI_JSON" || name == "OSC2_PRISM_UI_JSON")
    {
        sendChangeMessage();
    }
}
