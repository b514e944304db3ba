/*
    TableMutation: Mutate and DNA Flux, the two ways an oscillator plays a
    mutated copy of a table.

    A Mutate replaces what the oscillator plays (its selected table, or its
    Live Forge table); DNA Flux keeps a second mutated table up to date with
    the oscillator's "OSCn_DNAFLUX_*" settings, which the voices blend in.
    Either table is built on the Forge generator thread (through the
    ForgeHandover's queues); runMutationTimerStep, which the processor
    timer calls, installs at most one finished Mutate and one finished DNA Flux table per
    tick. A Mutate result whose request has been superseded (a newer Mutate,
    another slot, a new Forge snapshot) is dropped. The processor owns one
    and reaches its tables and voices through the hooks.

    Threads. Message thread, except the readers of the tables in use: the
    mutated and DNA Flux tables are replaced only under the oscillator-table
    lock the owner passes in, so the preview (audio thread, holding that
    lock) may read them by plain pointer. The oscillator-table lock and the
    Forge queues' lock are never held together here.
*/
#pragma once

#include "engine/forge/ForgeGenerationQueues.h"
#include "engine/wavetable/MutateEngine.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>

namespace OMBRIX::Processor
{
class ForgeHandover;
}
namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Processor
{
class TableMutation : public OMBRIX::Processor::SoundStateParticipants::MutationSteps
{
public:
    /** What the mutation asks of its owner; each is called on the message thread. */
    struct Hooks
    {
        /** The slot oscillator index 0 or 1 has selected (lock-free). */
        std::function<int (size_t oscillatorIndex)> selectedSlot;

        /** The table of slot index 0..4095, built or decoded first when it is not yet. */
        std::function<std::shared_ptr<OMBRIX::Wavetable::WavetableSet> (int slotIndex)> tableForSlot;

        /** The Forge table oscillator index 0 or 1 plays; called under the oscillator-table lock. */
        std::function<std::shared_ptr<OMBRIX::Wavetable::WavetableSet> (size_t oscillatorIndex)> playedForgeTable;

        /** Installs a Live Forge table for target 1, 2 or 3. */
        std::function<void (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table, int target)> installForgeTable;

        /** Gives every voice each oscillator's current tables. */
        std::function<void()> applyTablesToVoices;

        /** The sound changed outside the parameters. */
        std::function<void()> changed;

        /** The stable id of the table in slot 1..4096; empty when it has none. */
        std::function<juce::String (int slot)> stableIdOfSlot;

        /** The slot a saved stable id names now, its table decoded or being decoded; 0 when the table is
            missing. */
        std::function<int (const juce::String& stableId)> slotOfSavedId;

        /** True when slot 1..4096's table is a file being decoded on a worker (started now unless it already
            was); the owner calls sourceTableDecoded when it is done. */
        std::function<bool (int slot)> decodeStarted;
    };

    /** The tables start empty and inactive; the seeds of fresh Mutates follow the clock. */
    TableMutation (juce::AudioProcessorValueTreeState& parameters, OMBRIX::Processor::ForgeHandover& forge,
                   juce::CriticalSection& oscillatorTableLock, Hooks hooks);

    //==============================================================================
    /** Queues a Mutate of oscillator 1 or 2's selected table with its Mutate settings: a fresh seed, or with
        deterministic the stored mutation's slot and seed (else a seed derived from the slot). Stores the slot,
        the source table's stable id and the seed in "OSCn_IS_MUTATED", "OSCn_MUTATE_SRC_TABLE",
        "OSCn_MUTATE_SRC_STABLE_ID" and "OSCn_MUTATE_SEED"; the oscillator plays the result once the timer
        installs it (a source file not decoded yet is decoded on a worker first, see sourceTableDecoded, and
        isMutatePending says so). A build that fails puts back the recipe of the mutation still playing, or clears the
        entries when none plays, and says which (getMutateMessage). False, changing nothing, for another
        oscillator, no source table, or (deterministic) a slot below 1. */
    bool mutateOscillatorWavetable (int oscillator, bool deterministic);

    /** Queues a Mutate of oscillator 1 or 2's Live Forge material (its stored Forge snapshot, 256 frames),
        installed as its Live Forge table; the seed is fresh, or with deterministic "OSCn_FORGE_MUTATE_SEED"
        (else one derived from "OSCn_FORGE_JSON"), and is stored in "OSCn_FORGE_MUTATE_SEED". False for
        another oscillator. */
    bool mutateOscillatorForgeTable (int oscillator, bool deterministic);

    /** "OSCn_AUTO_MUTATE_ENABLED" of oscillator 1 or 2; false when absent and for other numbers. */
    bool isAutoMutateEnabled (int oscillator) const;

    /** Sets "OSCn_AUTO_MUTATE_ENABLED" of oscillator 1 or 2; other numbers are ignored. */
    void setAutoMutateEnabled (int oscillator, bool enabled);

    /** Brings both oscillators' Mutate tables in line with the live tree and hands the voices their tables:
        an oscillator the tree does not mark mutated leaves its mutated table; Mutates asked for earlier
        are dropped; then syncMutateStateForOscillator. */
    void syncMutateStateFromState() override;

    /** Brings oscillator 1 or 2's Mutate table in line with its "OSC<n>_IS_MUTATED" entries. The source is
        the table its stable id names when it has one (the slot entry is brought in line), else its slot. A
        table built from the same source table, mode, amount, seed and SMF settings is kept and made active;
        any other is rebuilt on the Forge generator thread, and until the timer installs it the oscillator
        plays what it played before. A source file not decoded yet is decoded on a worker first, and the
        Mutate is brought in line when sourceTableDecoded tells it is done. Nothing when the tree does not
        mark the oscillator mutated or its source is missing; false only in the latter case, when the Mutate
        the tree names cannot be made. */
    bool syncMutateStateForOscillator (int oscillator);

    /** A worker finished decoding slot 1..4096 (with or without a table): an oscillator whose Mutate waits
        for that source is brought in line with the live tree now. */
    void sourceTableDecoded (int slot);

    /** Whether oscillator 1 or 2 waits for a Mutate table being built or for its source to be decoded. */
    bool isMutatePending (int oscillator) const noexcept;

    /** What the last failed Mutate of oscillator 1 or 2 did; empty once one succeeds or a restore ran. */
    juce::String getMutateMessage (int oscillator) const;

    //==============================================================================
    /** The timer's step: installs at most one finished Mutate and one finished DNA Flux table, then runs
        the DNA Flux step of both oscillators at one millisecond-counter reading. */
    void runMutationTimerStep();

    /** The timer's DNA Flux step for oscillator 1 or 2 at the millisecond counter nowMs: drops the table
        when DNA Flux is off, schedules a seed when none is stored, and requests a rebuild (at most one per
        40 ms) when the settings differ from the last request and no table for them is built or being built. */
    void updateDnaFlux (int oscillator, juce::uint32 nowMs);

    /** Requests oscillator 1 or 2's DNA Flux table now (a new seed first when forceNewSeed or none is
        stored); the DNA Flux mode used, or -1 when DNA Flux is off or the oscillator unknown. */
    int scheduleDnaFluxRegeneration (int oscillator, bool forceNewSeed);

    /** Queues a DNA Flux job from the oscillator's source (its Forge table, mutated table, selected table or
        slot 1), replacing its waiting job; nothing when there is no table at all. */
    void requestDnaFluxTable (int oscillator, OMBRIX::Forge::DnaFluxRequest request);

    /** Drops oscillator 1 or 2's waiting and built DNA Flux jobs and its DNA Flux table. */
    void clearDnaFluxTable (int oscillator);

    /** Oscillator 1 or 2's DNA Flux table while DNA Flux is active; empty otherwise. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getOscillatorDnaFluxTable (int oscillator) const;

    /** The millisecond counter of oscillator 1 or 2's last DNA Flux request (0 before the first). */
    juce::uint32 getLastDnaFluxRequestTime (int oscillator) const;

    //==============================================================================
    // The tables in use, for the owner's table choice. Oscillator indices are 0 and 1.

    /** Whether oscillator index o plays its mutated table (the flag alone); any thread. */
    bool isMutatedTableActive (size_t o) const noexcept { return mutatedTableActive[o].load(); }

    /** Whether the mutated table is active and there is one; read it under the oscillator-table lock. */
    bool isMutatedTableInUse (size_t o) const noexcept { return mutatedTableActive[o].load() && mutatedTables[o] != nullptr; }

    /** The mutated table in use, or null; the caller holds the oscillator-table lock. Allocation-free. */
    const OMBRIX::Wavetable::WavetableSet* findMutatedTable (size_t o) const noexcept { return isMutatedTableInUse (o) ? mutatedTables[o].get() : nullptr; }

    /** As findMutatedTable, shared; the caller holds the oscillator-table lock. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getMutatedTableInUse (size_t o) const { return isMutatedTableInUse (o) ? mutatedTables[o] : nullptr; }

    /** The DNA Flux table while DNA Flux is active, or null; the caller holds the oscillator-table lock. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getDnaFluxTableInUse (size_t o) const
    {
        return dnaFluxActive[o].load() && dnaFluxTables[o] != nullptr ? dnaFluxTables[o] : nullptr;
    }

    /** Whether DNA Flux is active for oscillator index o; any thread. */
    bool isDnaFluxActive (size_t o) const noexcept { return dnaFluxActive[o].load(); }

    /** The oscillator leaves its mutated table (it stays, for a later Mutate to replace). */
    void deactivateMutatedTable (size_t o) noexcept { mutatedTableActive[o].store (false); }

    /** Both oscillators leave their mutated tables. */
    void deactivateMutatedTables() noexcept
    {
        for (auto& active : mutatedTableActive)
            active.store (false);
    }

    /** A wavetable Mutate still waiting for oscillator index o is stale: its result is dropped, and a
        source being decoded for it starts none. */
    void supersedeWavetableMutate (size_t o) noexcept
    {
        ++mutateSerials[o][kWavetableMutate];
        awaitedSourceSlots[o] = 0;
        playerAwaitsSource[o] = false;
    }

    /** A Forge Mutate still waiting for oscillator index o is stale: its result is dropped. */
    void supersedeForgeMutate (size_t o) noexcept { ++mutateSerials[o][kForgeMutate]; }

private:
    static constexpr size_t kWavetableMutate = 0;
    static constexpr size_t kForgeMutate = 1;

    /** What a wavetable Mutate table is built from. */
    struct MutateRecipe
    {
        std::weak_ptr<OMBRIX::Wavetable::WavetableSet> source;
        int sourceSlot = 0;
        juce::String sourceStableId; ///< names the source wherever the library numbers it
        int mode = 0;
        float amount = 0.0f;
        std::uint64_t seed = 0;
        OMBRIX::Wavetable::MutateSmfSettings controls;
        std::uint32_t serial = 0; ///< the request's count (requestedRecipes)

        bool builds (const MutateRecipe& other) const noexcept;
    };

    void installNextMutateResult();
    void queueWavetableMutate (int oscillator, std::shared_ptr<OMBRIX::Wavetable::WavetableSet> source, MutateRecipe recipe);
    void writeMutateRecipe (int oscillator, const MutateRecipe& recipe);
    void clearMutateRecipe (int oscillator);

    /** A wavetable Mutate of oscillator 1 or 2 gave no table: the stored recipe goes back to what plays (the
        last good Mutate, or none) and the message says so, beginning with failure. */
    void keepWhatPlaysAfterFailedMutate (int oscillator, const juce::String& failure);
    void installNextDnaFluxResult();
    juce::int64 nextMutateSeed();
    float readParameter (const juce::String& parameterId) const;

    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::ForgeHandover& forge;
    juce::CriticalSection& oscillatorTableLock;
    Hooks hooks;

    std::array<std::shared_ptr<OMBRIX::Wavetable::WavetableSet>, 2> mutatedTables; ///< replaced only under oscillatorTableLock
    std::array<MutateRecipe, 2> builtRecipes;                                      ///< what mutatedTables were built from (no source: unknown)
    std::array<MutateRecipe, 2> requestedRecipes;                                  ///< the newest wavetable Mutate asked for
    std::array<std::atomic<bool>, 2> mutatedTableActive {};
    std::array<std::shared_ptr<OMBRIX::Wavetable::WavetableSet>, 2> dnaFluxTables; ///< replaced only under oscillatorTableLock
    std::array<std::atomic<bool>, 2> dnaFluxActive {};
    std::mt19937_64 mutationRandom { 1 };

    /** The last DNA Flux request per oscillator and the millisecond counter it was made at. */
    struct DnaFluxLastRequest
    {
        OMBRIX::Forge::DnaFluxRequest request { -1, 1.0f, 0, 1.0f, 1.0f, 1.0f, false };
        juce::uint32 timeMs = 0;
    };
    std::array<DnaFluxLastRequest, 2> dnaFluxLastRequests;

    /** Per oscillator, the DNA Flux parameters, found once since the heartbeat reads them every tick
        (null for one the layout does not have), and the key of its seed. */
    struct DnaFluxParameters
    {
        const std::atomic<float>* enable = nullptr;
        const std::atomic<float>* mode = nullptr;
        const std::atomic<float>* sourceForge = nullptr;
        const std::atomic<float>* density = nullptr;
        const std::atomic<float>* decay = nullptr;
        const std::atomic<float>* gain = nullptr;
        juce::Identifier seedKey;
    };
    std::array<DnaFluxParameters, 2> dnaFluxParameters;

    /** Per oscillator, the count of wavetable (index 0) and Forge (index 1) Mutate requests; a result is
        installed only while its count is current, so a newer request, a new slot or a new Forge snapshot
        supersedes it. */
    std::array<std::array<std::uint32_t, 2>, 2> mutateSerials {};

    /** Per oscillator, the slot whose file a Mutate waits to have decoded; 0 when none. */
    std::array<int, 2> awaitedSourceSlots {};

    /** Per oscillator, whether the awaited decode is for a player's Mutate (a restore's reports nothing). */
    std::array<bool, 2> playerAwaitsSource {};

    std::array<juce::String, 2> mutateMessages;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TableMutation)
};
} // namespace OMBRIX::Processor

namespace OMBRIX::Wavetable
{
/** Oscillator 1 or 2's spectral settings from "OSC<n>_MUTATE_SMF_DENSITY", "_DECAY" and "_GAIN" (range
    0.5..2, 1 when missing), each mapped onto 0..1. */
MutateSmfSettings readMutateSmfSettings (const juce::AudioProcessorValueTreeState& parameters, int oscillator);
} // namespace OMBRIX::Wavetable
