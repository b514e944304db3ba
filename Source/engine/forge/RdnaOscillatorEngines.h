/*
    RdnaOscillatorEngines: connects oscillators A (0) and B (1) to Diver
    Uror's realtime engines. The processor's RdnaCoordinator is one: it
    reads the oscillators' slots from the sound's state and hands them here.

    Message thread. applySlots takes each oscillator's slot (live or not,
    engine id) and, for an oscillator whose live state or engine changed,
    activates the engine into an RdnaEngineInstance: the engine is created,
    checked against the voice arena, given its initial control values from
    the bound parameters, and (for a material engine) its material runtimes
    are started with their first material built. The finished instance is
    handed to the audio thread through `pending`; the audio thread hands
    replaced instances back through `retired`, and the owner's 50 ms ticks
    (TickRequests) delete them: the engines keep no clock of their own. An
    instance is thus owned by one side at a time and deleted only on the
    message thread. The parameters are the owner's, reached through
    RdnaParameterAccess.

    Audio thread. Every block processControls takes over a pending instance
    (the old one starts fading out), turns the oscillator's 24 Diver Uror
    parameters and the matrix's 48 Diver Uror modulation values into control
    values, feeds them to the engine (or to its material runtimes) and
    publishes the RdnaOscOutput the voices render from. With a material
    engine the processor cuts the block at the runtime's hop boundaries
    (nextSubBlockLength) and calls renderEngines before and finishSubBlock
    after each cut. A replaced instance stays alive for the rest of its
    block plus 128 samples, the voices' crossfade, and is retired at the
    start of the first block after that.

    Shared between the threads only through atomics: `pending` and
    `retired` (one pointer each per oscillator), the live values the panels
    and the preview read, the DNA Flux seeds and the voices' counters.
    Nothing on the audio side allocates, locks or waits.
*/
#pragma once

#include "engine/forge/RdnaEngineInstance.h"
#include "engine/forge/RdnaVoicePositionMarkers.h"
#include "platform/TickRequests.h"

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>

namespace obfl
{
/** Diver Uror parameters of each oscillator (FL_A_P01..P24, FL_B_P01..P24). */
constexpr int kRdnaBoundControls = 24;

/** Diver Uror modulation destinations (24 per oscillator). */
constexpr int kRdnaModulationDestinations = 48;

/** Samples a replaced instance outlives its block: the voices' crossfade at the host rate. */
constexpr int kRdnaVoiceCrossfadeSamples = 128;

/** The engine an oscillator switched live without one plays. */
inline const juce::String kRdnaDefaultEngineId { "forge.classic_saw" };

/** Default Mutate seed of oscillator A and B. */
constexpr std::array<std::uint64_t, 2> kRdnaDefaultMutateSeeds { 0x5a17c0de4f0e1a01ull, 0x5a17c0de4f0e1b02ull };

/** v moved by a bipolar amount m on 0..1: v + (1 − v) × m upwards, v + v × m downwards; v itself when m is 0. */
float applyNormalisedModulation (float value, float amount) noexcept;

/** The parameters the engines read and write, as their owner keeps them (the processor's parameter state). */
class RdnaParameterAccess
{
public:
    virtual ~RdnaParameterAccess() = default;

    /** The atomic plain value the parameter with this id keeps, or null for an id of no parameter; it must
        live as long as the engines. */
    virtual std::atomic<float>* rawValue (const juce::String& parameterId) = 0;

    /** Sets the parameter with this id to a normalised value, telling the host; nothing for an id of no
        parameter. Message thread. */
    virtual void setNormalised (const juce::String& parameterId, float normalised) = 0;
};

class RdnaOscillatorEngines
{
public:
    /** Creates the engines of both oscillators, none live; each hand-over asks the owner for ticks until the
        audio thread has given back what it replaced. */
    RdnaOscillatorEngines();
    virtual ~RdnaOscillatorEngines();

    //==============================================================================
    // Message thread
    /** Binds FL_A_P01..FL_B_P24 and the Mutate and DNA Flux parameters of both oscillators; once. The access
        must outlive the engines. */
    void bind (RdnaParameterAccess& parameters);

    /** The rate (48000 when not above 0) and block size (at least 1); activates every live oscillator. */
    void prepare (double sampleRate, int blockSize);

    /** The slot of an oscillator whose mode is live or not and whose engine id is this: live only for a
        known engine, with that engine's number of controls. */
    static RdnaSlotState slotStateOf (bool liveMode, const juce::String& engineId);

    /** Activates, updates or deactivates both oscillators' engines to match their slots (see the file
        comment) and moves the state revision on. */
    void applySlots (const std::array<RdnaSlotState, 2>& slots);

    /** Takes an oscillator's stored Mutate seed (0: the oscillator's default seed). */
    void setMutateSeed (int oscillatorIndex, std::uint64_t storedSeed) noexcept;

    /** Sets the oscillator's 24 bound parameters to the engine's defaults (0 where it has no control). */
    void resetControlsToDefaults (int oscillatorIndex, const juce::String& engineId);

    /** Sets bound parameter index 0..23 of the oscillator to a normalised value, telling the host. */
    void setBoundParameter (int oscillatorIndex, int index, float normalised);

    /** Forgets the oscillator's last activation error. */
    void clearActivationError (int oscillatorIndex);

    /** True while the oscillator's material runtime has a request in flight. */
    bool hasPendingEngineWork (int oscillatorIndex) const;

    /** The text of the oscillator's last failed activation; empty after a success. */
    juce::String getActivationError (int oscillatorIndex) const;

    /** Keeps the DNA Flux seeds up to date (the processor's timer); true when a live oscillator's DNA Flux
        condition changed, so the owner applies the slots again. */
    bool setDnaFluxSeeds (std::uint64_t seedA, std::uint64_t seedB) noexcept;

    /** The oscillator's control values for the engine from its parameters (no modulation), with its Mutate
        block; none for an unknown engine or an oscillator other than 0 and 1. */
    obdna::RdnaControlValues controlValuesOf (const juce::String& engineId, int oscillatorIndex) const;

    /** The instance last installed for the oscillator (message thread's view), or null. */
    const RdnaEngineInstance* getCurrentInstance (int oscillatorIndex) const noexcept;

    /** Called with the oscillator when a newly installed engine is the current instance but not yet
        handed to the audio thread, so that the voices can back the memory it will write first. */
    std::function<void (int oscillatorIndex)> onEngineInstalling;

    /** Who ticks the hand-over (none: the owner calls tick itself). */
    void setTicks (OMBRIX::Platform::TickRequests* owner) noexcept { ticks = owner; }

    /** One round of the hand-over's message-thread work: deletes what the audio thread retired. False once
        kIdleTicksBeforeStop rounds in a row found nothing pending or retired: the ticks may stop. */
    bool tick();

    /** Deletes the instances the audio thread has retired; tick runs it. */
    void deleteRetiredEngines();

    /** Parameter id of bound control index 0..23 of oscillator 0 or 1: FL_A_P01..FL_B_P24. */
    static juce::String boundParameterId (int oscillatorIndex, int index);

    //==============================================================================
    // Mutation blocks (message and audio thread)
    /** The oscillator's Mutate block from its Mutate parameters, or an empty one. */
    obdna::RdnaMutationBlock mutateBlock (int oscillatorIndex) const noexcept;

    /** The oscillator's DNA Flux block (with its Mutate pass nested), or an empty one. */
    obdna::RdnaMutationBlock dnaFluxBlock (int oscillatorIndex) const noexcept;

    /** The Mutate function of a block: mutates 2048-sample frames in place. */
    static bool applyMutateToFrames (float* frames, int frameCount, int frameSize, const obdna::RdnaMutationBlock& block);

    /** The DNA Flux function of a block: the nested Mutate pass, then the DNA Flux pass. */
    static bool applyDnaFluxToFrames (float* frames, int frameCount, int frameSize, const obdna::RdnaMutationBlock& block);

    //==============================================================================
    // Audio thread
    /** Takes over and retires instances and publishes the block's control values (n samples). With keepSound
        (while the voices fade out of a sound being replaced) the engines play on as they were: a pending
        hand-over waits, and the controls stay those of the block before. */
    void processControls (int numSamples, bool isNonRealtime, const float* modulation, int numModulationValues,
                          bool oscillatorAVoiceModulated, bool oscillatorBVoiceModulated, bool keepSound = false) noexcept;

    /** Schedules the material runtimes at a hop boundary and publishes their materials for the sub-block at offset. */
    void renderEngines (int blockOffset, bool isNonRealtime) noexcept;

    /** Length of the next sub-block of the remaining samples: up to the nearest hop boundary, at least 1. */
    int nextSubBlockLength (int remainingSamples) const noexcept;

    /** Advances the material crossfades and the sample position by a rendered sub-block. */
    void finishSubBlock (int numSamples) noexcept;

    /** Ends a block of n samples: the sample position (without sub-blocks) and the fading countdowns. */
    void finishBlock (int numSamples) noexcept;

    /** True when the block must be rendered in sub-blocks cut at hop boundaries. */
    bool isHopAlignedRendering() const noexcept { return hopAlignedRendering.load (std::memory_order_relaxed); }

    /** What the voices render oscillator 0 or 1 from. */
    const RdnaOscOutput& getOutput (int oscillatorIndex) const noexcept { return output[(size_t) (oscillatorIndex & 1)]; }

    /** Moves by one each time applySlots applies the Diver Uror state (the coordinator's applyState,
        directly or through an engine choice or a live switch); a view compares it to know when to re-read
        the slots. Any thread. */
    std::uint32_t getStateRevision() const noexcept { return stateRevision.load (std::memory_order_acquire); }

    /** The plain (= normalised) value of the oscillator's Diver Uror parameter 0..23, or null. */
    const std::atomic<float>* getBoundValue (int oscillatorIndex, int index) const noexcept;

    /** The audio thread's ownership of oscillator 0 or 1 (tests). */
    const RdnaAudioSlot& getAudioSlot (int oscillatorIndex) const noexcept { return audio[(size_t) (oscillatorIndex & 1)]; }

    /** Samples processed since the coordinator was made; hop boundaries are multiples of the hop. */
    std::uint64_t getSamplePosition() const noexcept { return samplePosition; }

    //==============================================================================
    // Any thread
    /** The live control value i of the oscillator, NaN beyond the live count. */
    float getLiveValue (int oscillatorIndex, int index) const noexcept;

    /** Number of live values of the oscillator; 0 = none. */
    int getLiveCount (int oscillatorIndex) const noexcept;

    /** The engine hash the live values belong to; 0 = none. */
    std::uint64_t getLiveEngineHash (int oscillatorIndex) const noexcept;

    /** Counters the voices increment. */
    struct VoiceCounters
    {
        std::atomic<std::uint64_t> engineRenders { 0 };
        std::atomic<std::uint64_t> crossfadeRenders { 0 };
        std::atomic<std::uint64_t> modulatedBlocks { 0 };
    };

    /** Per oscillator, the counters of the voices' Diver Uror renders. */
    std::array<VoiceCounters, 2> voiceCounters;

    /** Incremented by each voice at note start; the new value is the note's seed. */
    std::atomic<std::uint32_t> noteCounter { 0 };

    /** Each rendering voice's position per oscillator; processControls advances its tick. */
    RdnaVoicePositionMarkers voicePositionMarkers;

    /** Interval of the hand-over's ticks, in milliseconds. */
    static constexpr int kTimerIntervalMs = 50;

    /** Ticks with nothing pending and nothing retired before tick says the hand-over is done: well past the
        replaced instance's fade of a block and the voices' crossfade, which ends in its retirement. */
    static constexpr int kIdleTicksBeforeStop = 10;

private:
    /** Asks the owner for ticks when they do not run. */
    void keepCollecting();

    std::unique_ptr<RdnaEngineInstance> activateEngine (int oscillatorIndex, const RdnaSlotState& slot, juce::String& error);
    void installEngine (int oscillatorIndex, std::unique_ptr<RdnaEngineInstance> instance);
    void removeEngine (int oscillatorIndex);
    bool dnaFluxWanted (int oscillatorIndex) const noexcept;
    float mutateParameter (int oscillatorIndex, int which, float fallback) const noexcept;
    float dnaFluxParameter (int oscillatorIndex, int which, float fallback) const noexcept;
    void publishControls (int oscillatorIndex, int numSamples, const float* modulation, int numModulationValues,
                          bool keepControls) noexcept;

    // Message thread
    double sampleRate = 48000.0;
    int blockSize = 0;
    bool prepared = false;
    std::uint64_t nextSerial = 1;
    std::array<RdnaSlotState, 2> applied;
    std::array<juce::String, 2> activationError;
    std::array<RdnaEngineInstance*, 2> current {};
    RdnaParameterAccess* parameterAccess = nullptr;
    OMBRIX::Platform::TickRequests* ticks = nullptr;

    // Shared with the audio thread
    std::array<std::atomic<RdnaEngineInstance*>, 2> pending {};
    std::array<std::atomic<RdnaEngineInstance*>, 2> retired {};
    int idleTicks = 0; ///< message thread: ticks in a row with nothing pending or retired
    std::array<std::atomic<std::uint64_t>, 2> dnaFluxSeed {};
    std::array<std::atomic<std::uint64_t>, 2> mutateSeed { { kRdnaDefaultMutateSeeds[0], kRdnaDefaultMutateSeeds[1] } };
    std::atomic<std::uint32_t> stateRevision { 0 };

    // Bound parameters (read through their atomic plain values)
    std::array<std::array<std::atomic<float>*, kRdnaBoundControls>, 2> boundValue {};
    std::array<std::array<std::atomic<float>*, 5>, 2> mutateParams {};
    std::array<std::array<std::atomic<float>*, 5>, 2> dnaFluxParams {};

    // Audio thread, with the live values published for the other threads
    std::array<std::array<std::atomic<float>, obdna::kRdnaMaxControls>, 2> liveValues {};
    std::array<std::atomic<std::uint64_t>, 2> liveEngineHash {};
    std::array<std::atomic<std::int32_t>, 2> liveCount {};
    std::array<RdnaAudioSlot, 2> audio;
    std::array<RdnaOscOutput, 2> output;
    std::atomic<bool> hopAlignedRendering { false };
    std::uint64_t samplePosition = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RdnaOscillatorEngines)
};
} // namespace obfl
