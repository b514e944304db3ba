/*
    VavavovuzEngine: the modular FX rack behind the voices, up to eight
    modules in a chain order, each bound to one of the FX lanes 0..7.

    Two views of one chain. The message thread owns a slot table that every
    edit (add, remove, move, bypass) changes at once, and queues a command for
    each edit in a single-producer single-consumer queue of 64 slots. The
    audio thread owns the cells: at the start of its FX work it applies the
    queued commands in order to its cells and its chain order, and runs the
    modules from there. A chain replaced whole (a restore) travels as one
    command holding every new module, already prepared, so no block ever
    runs a partial chain. A removed module travels back with its cell's strings
    through the retire queue and is deleted on the message thread by the
    owner's 33 ms ticks (TickRequests), so the audio thread never allocates
    or frees; the engine keeps no clock of its own.

    No command is ever dropped. Edits made faster than the audio thread
    drains (or while it is stopped) wait, in order, on the message side until
    the queue has room. When the retire queue is full the audio thread stops
    draining and keeps the rest of the commands, in order, for its next block.
    When no audio block has come for a while (the host is not processing),
    the message thread applies the queued commands itself under the audio
    callback lock, so a chain edit never waits for audio that does not come.

    Nothing here takes a lock on the audio thread; the message thread takes
    the callback lock only with a try-lock, and only once audio has stopped.
    The chain's input is the voices' sum, and a DC blocker per side takes any
    constant offset out of it before the first module. A module whose input
    and output have been silent for longer than its longest delay sleeps
    (see FXModule): the engine then gives exact zeros in its place and skips
    it until its input returns, so a tail ends in true silence and a chain at
    rest costs no more than the few peak scans that tell it so.
    Module ids are the type name, an underscore and a counter that every type
    shares and that never goes back, so an id is never reused within one
    engine. Every successful edit calls onChainChanged.
*/
#pragma once

#include "engine/dsp/DcBlocker.h"
#include "engine/fx/FXModule.h"
#include "engine/fx/FxModuleTypes.h"
#include "engine/fx/ModularFXEngine.h"
#include "engine/fx/VavavovuzChainRecords.h"
#include "platform/TickRequests.h"

#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace OMBRIX::DSP
{
class OmbrixEQ;
}

namespace Vavavovuz
{
class Chorus;
class OmbrixReverb;
class Phaser;

class VavavovuzEngine : public Vavavovuz::ModularFXEngine
{
public:
    /** Creates an empty chain; it asks its owner for ticks from a chain edit until that edit's work is done. */
    VavavovuzEngine();

    /** Deletes every module still held by a cell, a queue slot or the retire queue. */
    ~VavavovuzEngine() override;

    /** Called on the message thread after every successful edit (the processor tells the host of the
        chain's latency from it); a chain that already matches in replaceChain does not call it. */
    std::function<void()> onChainChanged;

    //==============================================================================
    // Chain edits, message thread

    /** addModuleAt (position, type name, no preferred lane). */
    juce::String addModule (int position, const juce::String& typeName) override;

    /** Removes the module with this id; the audio thread stops running it at its next block. */
    void removeModule (const juce::String& moduleId) override;

    /** Moves the module at one chain position to another; positions outside the chain or equal change nothing. */
    void moveModule (int fromPosition, int toPosition) override;

    /** Sets the bypass of the module with this id; an unknown id changes nothing. */
    void setModuleBypassed (const juce::String& moduleId, bool shouldBeBypassed) override;

    /** Does nothing: every edit already reaches the audio side through the command queue. */
    void syncChain() override {}

    /** Creates a module of the type, prepares it when the engine is prepared, inserts it at the position
        (clamped into the chain) on the preferred lane when that lane is free, else on the lowest free lane;
        returns its id, or an empty id when the chain is full or the type is unknown. */
    juce::String addModuleAt (int position, const juce::String& typeName, int preferredLane);

    /** Makes the chain the requested one in a single step the audio thread takes at a block start, so no
        block runs a partial chain. When the requested types are the chain's, in its order, every module
        stays, with its id and its running state (a reverb's tail goes on), and takes the requested lane and
        bypass. Any other chain is built anew, every module created and prepared here: the old chain's tail
        is faded out before it (see SoundChangeFade), and a module kept from it would bring that tail back.
        Requests of a type this build cannot create are skipped, and those past kMaxModules. Lanes go as
        addModuleAt gives them, in chain order. Every type's active instance becomes its first. Returns the
        number of new modules; a chain that already matches queues nothing and calls no onChainChanged. */
    int replaceChain (const std::vector<Vavavovuz::VavavovuzChainRequest>& requests);

    /** Whether replaceChain with these requests would build the chain anew: another number of modules, or
        another type at some position. */
    bool changesStructure (const std::vector<Vavavovuz::VavavovuzChainRequest>& requests) const noexcept;

    //==============================================================================
    // Lookups, message thread

    /** Number of modules in the slot table. */
    int getNumModules() const noexcept { return numSlots; }

    /** The slot at a chain position 0..getNumModules()-1. */
    const Vavavovuz::VavavovuzChainSlot& getSlot (int position) const noexcept { return slots[(size_t) position]; }

    /** Chain position of the module with this id, or -1. */
    int indexOfModule (const juce::String& moduleId) const noexcept;

    /** Makes the module with this id the active instance of its type; an empty id clears the choice. */
    void setActiveModule (const juce::String& typeName, const juce::String& moduleId);

    /** Id of the active instance of the type (the first of the type when none was chosen); empty when none. */
    juce::String getActiveModuleId (const juce::String& typeName) const;

    /** The active instance of the type, or null. */
    Vavavovuz::FXModule* findActiveModule (const juce::String& typeName) const;

    /** The first Chorus of the chain, or null. */
    Vavavovuz::Chorus* findFirstChorus() const noexcept;

    /** The first Phaser of the chain, or null. */
    Vavavovuz::Phaser* findFirstPhaser() const noexcept;

    /** The first module of the type name on the lane that is a six-band EQ, or null. */
    OMBRIX::DSP::OmbrixEQ* findOeqAtLane (const juce::String& typeName, int lane) const noexcept;

    /** Samples by which the chain delays the signal: the sum over the modules that are not bypassed. The
        processor reports it to the host after every onChainChanged. */
    int getLatencySamples() const noexcept;

    /** Engine type number of a type name (Distortion 0 ... OmbrixEQ 10), -1 for any other name. */
    static int typeIndex (const juce::String& typeName) noexcept;

    /** A new module of the type with its defaults, or null for a type this build cannot create. */
    static std::unique_ptr<Vavavovuz::FXModule> createModule (const juce::String& typeName);

    //==============================================================================
    // Host and ticks, message thread

    /** The host's prepareToPlay, while it holds the audio callback stopped: takes the processing layout for new modules,
        marks the engine prepared, applies the pending commands and prepares every audio-side module. */
    void prepareToPlay (const juce::dsp::ProcessSpec& spec);

    /** The lock the host holds around every audio callback. With it, queued commands are applied on
        the message thread once audio has stopped coming; without it, only audio blocks apply them. */
    void setAudioCallbackLock (const juce::CriticalSection* lock) noexcept { audioCallbackLock = lock; }

    /** Deletes every module the audio side has retired. Called by tick and the destructor. */
    void deleteRetiredModules();

    /** Who ticks the engine while an edit is under way (none: the owner calls tick itself). */
    void setTicks (OMBRIX::Platform::TickRequests* owner) noexcept { ticks = owner; }

    /** One round of the edits' message-thread work: deletes what the audio side retired, moves waiting
        commands into the queue and applies them itself when audio has stopped coming. False once
        kIdleTicksBeforeStop rounds in a row found nothing to do: the edit is done and the ticks may stop. */
    bool tick();

    /** Commands not yet applied by the audio side, queued or waiting for room in the queue. */
    int getNumPendingCommands() const noexcept;

    /** How many commands were ever queued, and how many of them the audio side has applied; they wrap
        around together. Any thread. */
    std::uint32_t getQueuedCommandCount() const noexcept { return queuedCommands.load (std::memory_order_acquire); }
    std::uint32_t getAppliedCommandCount() const noexcept { return appliedCommands.load (std::memory_order_acquire); }

    //==============================================================================
    // Audio thread

    /** Applies the queued commands, in order, to the audio-side cells. */
    void processPendingCommands() noexcept;

    /** The FX step of one block, in its fixed order: pending commands; applyModulation on every module of
        the chain; updateParameters on every module with the settings' currentFxLane set to its lane (restored
        afterwards); then, under flush-to-zero, pending commands again, the DC blocker of the chain's input
        (the voices' sum, channels 0 and 1), and process on every module that is not bypassed, in chain order,
        in place over the block. A module that sleeps (see FXModule) and whose input is silent is not run:
        its output is exact zeros. With takeCommands false the block leaves every command queued, so the
        chain that plays stays the one that played (while its tail fades out before a new one). */
    void renderChain (OMBRIX::EngineSettings& settings, const OMBRIX::ModulationOutput& modulation, juce::dsp::AudioBlock<float> block,
                      bool takeCommands = true) noexcept;

    /** True when the last block left the chain exact zeros with nothing of earlier input in its DC blocker:
        the block is silent, and so is the next one if its input is. Audio thread. */
    bool wasOutputSilent() const noexcept { return outputSilent; }

    /** True when every module of the chain that is not bypassed sleeps and the DC blocker holds nothing:
        the chain does no work on silence. Audio thread. */
    bool isChainAsleep() const noexcept;

    /** Number of modules in the audio-side chain. */
    int getNumAudioModules() const noexcept { return audioCount; }

    /** The audio-side cell at a chain position 0..getNumAudioModules()-1. */
    const Vavavovuz::VavavovuzAudioCell& getAudioCell (int position) const noexcept { return cells[(size_t) chainOrder[(size_t) position]]; }

    /** The first module of the audio-side chain of the class, or null. */
    template <typename ModuleClass>
    ModuleClass* findFirstAudioModule() const noexcept
    {
        for (int i = 0; i < audioCount; ++i)
            if (auto* module = dynamic_cast<ModuleClass*> (getAudioCell (i).module.get()))
                return module;

        return nullptr;
    }

    //==============================================================================
    /** Most modules in one chain. */
    static constexpr int kMaxModules = Vavavovuz::kVavavovuzMaxModules;

    /** Slots of the command queue; one always stays free. */
    static constexpr int kCommandQueueSize = 64;

    /** Slots of the retire queue; one always stays free, so two full chain rebuilds fit between ticks. */
    static constexpr int kRetireQueueSize = 32;

    /** Interval of the ticks an edit asks for, in milliseconds. */
    static constexpr int kTimerIntervalMs = 33;

    /** Ticks with no command waiting and no module to delete before tick says the edit is done: the ticks
        run while an edit is under way, and an idle instance takes no timer round for its chain. */
    static constexpr int kIdleTicksBeforeStop = 3;

    /** How long without an audio block before the message thread applies queued commands itself, in ms. */
    static constexpr juce::uint32 kAudioIdleMs = 100;

private:
    /** Tells onChainChanged of a successful edit. */
    void chainChanged();

    /** Queues a command behind any that wait for room; never drops it. */
    void pushCommand (Vavavovuz::VavavovuzCommand&& command);

    /** Moves waiting commands into the queue while it has room. */
    void flushCommandBacklog();

    /** Writes a command into the queue's next slot; the slot's previous contents are freed here. */
    void writeCommand (Vavavovuz::VavavovuzCommand& command);

    /** Applies the queued commands on the message thread when audio has stopped coming. */
    void applyCommandsWhileAudioIsIdle();
    bool audioSideIsIdle() noexcept;

    /** Applies every waiting command on the message thread; only while the audio side cannot run. */
    void applyEveryPendingCommand();

    /** Applies the queued commands in order until one must wait; whoever is the audio side calls it. */
    void applyQueuedCommands() noexcept;

    /** Applies one command to the cells; false when it must wait (retire queue full). */
    bool applyCommand (Vavavovuz::VavavovuzCommand& command) noexcept;

    void insertCell (Vavavovuz::VavavovuzCommand& command) noexcept;
    bool retireCell (const juce::String& moduleId) noexcept;
    void retireCellAt (size_t cellIndex) noexcept;
    bool replaceCells (Vavavovuz::VavavovuzCommand& command) noexcept;
    void moveCell (int from, int to) noexcept;
    void bypassCell (const juce::String& moduleId, bool bypassed) noexcept;

    /** The position among the slots of the same type of the slot at a chain position. */
    int ordinalAmongType (int position) const noexcept;

    /** Takes the DC out of the chain's input in place; the block's peak afterwards (0 for exact zeros). */
    float removeInputDc (juce::dsp::AudioBlock<float>& block) noexcept;

    //==============================================================================
    std::array<Vavavovuz::VavavovuzCommand, kCommandQueueSize> commandQueue;
    juce::AbstractFifo commandFifo { kCommandQueueSize };
    std::deque<Vavavovuz::VavavovuzCommand> commandBacklog; ///< message thread only

    std::array<Vavavovuz::VavavovuzRetiredModule, kRetireQueueSize> retireQueue;
    juce::AbstractFifo retireFifo { kRetireQueueSize };

    std::array<Vavavovuz::VavavovuzAudioCell, kMaxModules> cells;
    std::array<int, kMaxModules> chainOrder;
    int audioCount = 0;

    std::array<Vavavovuz::VavavovuzChainSlot, kMaxModules> slots;
    int numSlots = 0;

    std::array<int, Vavavovuz::kNumFxModuleTypes> activeOrdinal;
    std::atomic<int> moduleIdCounter { 0 };

    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    bool prepared = false;

    std::array<OMBRIX::DSP::DcBlocker, 2> inputDcBlockers; ///< audio side: the voices' sum, left and right
    bool inputDcSettled = true, outputSilent = true;       ///< audio side

    const juce::CriticalSection* audioCallbackLock = nullptr;
    std::atomic<juce::uint32> drainCount { 0 };       ///< blocks in which the audio side drained the commands
    std::atomic<std::uint32_t> queuedCommands { 0 };  ///< message thread writes
    std::atomic<std::uint32_t> appliedCommands { 0 }; ///< whoever is the audio side writes
    juce::uint32 seenDrainCount = 0;                  ///< message thread: the count when it last moved
    juce::uint32 seenDrainMs = 0;                     ///< message thread: when it was seen moving
    int idleTicks = 0;                                ///< message thread: ticks in a row that found nothing to do
    OMBRIX::Platform::TickRequests* ticks = nullptr;  ///< message thread: the owner's clock

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VavavovuzEngine)
};
} // namespace Vavavovuz
