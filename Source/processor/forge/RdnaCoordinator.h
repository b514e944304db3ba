/*
    RdnaCoordinator: Diver Uror as the sound's state keeps it, over the
    engines of oscillators A (0) and B (1) (RdnaOscillatorEngines, whose
    whole interface it offers). The processor owns exactly one.

    Message thread. The Diver Uror state lives in the processor's state tree
    (an OBFL_RDNA child with one SLOT per oscillator: mode, engine id,
    Mutate seed). applyState migrates old SLOT children, reads both slots
    and hands them to the engines, which activate, replace or remove each
    oscillator's engine; switching an oscillator live, choosing its engine
    and marking Mutate write the SLOT first. The engines' parameters are the
    processor's parameter state (bindParameters), and the hand-over's 50 ms
    ticks are this coordinator's message-thread timer, which runs from a
    hand-over until the audio thread has given back what it replaced.
*/
#pragma once

#include "engine/forge/RdnaOscillatorEngines.h"
#include "platform/MessageThreadTicks.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <cstdint>

namespace obfl
{
/** Per-voice modulation sources (Amp Env, Filter Env, Mod Env 1 and 2, Velocity, Note, Arp Pos, Delta Mod). */
bool isPerVoiceModulationSource (int source) noexcept;

class RdnaCoordinator : public RdnaOscillatorEngines,
                        private RdnaParameterAccess
{
public:
    RdnaCoordinator();
    ~RdnaCoordinator() override;

    //==============================================================================
    // Message thread
    /** Binds FL_A_P01..FL_B_P24 and the Mutate and DNA Flux parameters of both oscillators; once. The
        parameter state must outlive the coordinator. */
    void bindParameters (juce::AudioProcessorValueTreeState& parameters);

    /** Applies the Diver Uror state the processor's state tree holds. */
    void attach (juce::ValueTree& state);

    /** Migrates old SLOT children, reads both slots and activates or deactivates their engines. */
    void applyState (juce::ValueTree state);

    /** Switches an oscillator live (choosing "forge.classic_saw" when it has no engine) or off; false for
        an oscillator other than 0 and 1 or while an activation error stands. */
    bool setOscLiveEnabled (juce::ValueTree state, int oscillatorIndex, bool enable);

    /** Chooses an oscillator's engine (resetting its 24 parameters when it changes); false as above. */
    bool selectEngine (juce::ValueTree state, int oscillatorIndex, const juce::String& engineId);

    /** Marks Mutate on an oscillator and takes its seed (0 keeps the stored one or the default). */
    void setOscMutate (juce::ValueTree state, int oscillatorIndex, std::uint64_t seed);

    /** Keeps the DNA Flux seeds up to date (the processor's timer) and re-applies the state when a live
        oscillator's DNA Flux condition changed. */
    void updateDnaFluxSeeds (juce::ValueTree state, std::uint64_t seedA, std::uint64_t seedB);

    /** The oscillator's SLOT (made, with OBFL_RDNA, when create is set), or an invalid tree. */
    static juce::ValueTree getOrCreateOscRdnaSlot (juce::ValueTree state, int oscillatorIndex, bool create);

    /** The SLOT exists and its mode is "realtime_dna". */
    static bool isOscRealtimeDnaActive (const juce::ValueTree& state, int oscillatorIndex);

    /** The SLOT's engine id, or empty. */
    static juce::String getOscRdnaEngineId (const juce::ValueTree& state, int oscillatorIndex);

    /** The oscillator's slot as the engines take it: none without a versioned OBFL_RDNA child and a SLOT. */
    static RdnaSlotState readSlotState (const juce::ValueTree& state, int oscillatorIndex);

    /** The oscillator's control values from its parameters (no modulation), with its Mutate block. */
    obdna::RdnaControlValues getOscControlValues (const juce::ValueTree& state, int oscillatorIndex) const;

    /** Control i (0..23) of the oscillator's engine, or null. */
    const obdna::RdnaControlSpec* getForgeLiveControlSpec (const juce::ValueTree& state, int oscillatorIndex, int index) const;

    /** "DIVER UROR A / " + the label of destination d (1..48), or "P" + nn + " (unused)"; empty outside 1..48. */
    juce::String forgeLiveDestinationName (const juce::ValueTree& state, int destination) const;

    /** Whether a modulation source may drive Diver Uror destination d. */
    bool isForgeLiveDestinationModulatable (const juce::ValueTree& state, int destination, int source) const;

    /** Whether the hand-over's timer runs: from a hand-over until what it replaced is given back. */
    bool isTicking() const noexcept { return ticks.isTicking(); }

private:
    std::atomic<float>* rawValue (const juce::String& parameterId) override;
    void setNormalised (const juce::String& parameterId, float normalised) override;
    void migrateLegacySlotChildren (juce::ValueTree state);

    juce::AudioProcessorValueTreeState* parameters = nullptr;
    juce::ValueTree attachedState;
    OMBRIX::Platform::MessageThreadTicks ticks { *this };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaCoordinator)
};
} // namespace obfl
