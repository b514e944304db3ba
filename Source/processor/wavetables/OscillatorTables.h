/*
    OscillatorTables: the tables the two oscillators play and the register
    they are chosen from. It owns the slot table (table list and slot
    tables), the wavetable catalogue of those slots, the Forge tables and
    the user library's Forge files, all under the oscillator-table lock
    (which its owner keeps, for the table mutation and the displays share
    it), hands each oscillator's current table to every voice and gives the
    displays the tables they preview.

    Thread rules: everything runs on the message thread except
    wavetableSlotFlag (any thread but the audio thread) and findPreviewTable
    and getSelectedSlot, which the audio thread calls for the oscillator
    previews while it holds the lock (it only ever tries it). The catalogue's
    own lock comes before the oscillator-table lock wherever both are held.

    The preview, holding the lock, reads sets through plain pointers: the
    Forge and mutated tables change only under the lock, and a set that
    leaves the slot tables is let go only under it (after waiting a few
    timer ticks in the retire list), so the preview never holds the last
    reference to a set it reads.
*/
#pragma once

#include "engine/EngineConstants.h"
#include "processor/telemetry/DisplayPublisher.h"
#include "processor/wavetables/WavetableCatalogue.h"
#include "processor/wavetables/WavetableFileDecodes.h"
#include "processor/wavetables/WavetableSlotTable.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

namespace OMBRIX::Voice
{
class SynthVoice;
}
namespace OMBRIX::Wavetable
{
class WavetableSet;
}

namespace OMBRIX::Forge
{
class InitialForgeTables;
} // namespace OMBRIX::Forge

namespace OMBRIX::Processor
{
class TableMutation;

class OscillatorTables : public OMBRIX::Processor::DisplayPublisher::PreviewTables
{
public:
    /** Installs and previews the tables under lock, which must outlive it; the voices array is filled after
        construction, and mutation is read only after it. */
    OscillatorTables (juce::AudioProcessorValueTreeState& parameters, juce::CriticalSection& lock,
                      TableMutation& mutation, const std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices>& voices);
    ~OscillatorTables();

    /** Gives both oscillators' Forge tables the shared saw sets a fresh sound starts with. */
    void installInitialForgeTables();

    /** The register of every selectable table; message thread. */
    WavetableCatalogue& getCatalogue() noexcept { return catalogue; }
    /** The register of every selectable table; message thread. */
    const WavetableCatalogue& getCatalogue() const noexcept { return catalogue; }

    /** The lock under which the tables are installed and the preview frames are written and read. */
    juce::CriticalSection& getLock() noexcept { return lock; }
    /** The lock under which the tables are installed and the preview frames are written and read. */
    const juce::CriticalSection& getLock() const noexcept { return lock; }

    /** The number of tables in the table list, at least 1; takes the lock. */
    int getNumTables() const;

    /** The table of slot index 0..4095 (slot 1 is index 0): the published set, else "Basic Shapes" for
        an index above 0; empty outside the range. A built-in table no instance has played yet is built
        first. Any thread but the audio thread, without the lock (the catalogue's lock comes first). */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getWavetableForSlot (int slotIndex);

    /** True when table list entry slot holds a factory table; false for an index outside the list and for
        every other set. Any thread but the audio thread; takes the lock. */
    bool wavetableSlotFlag (int slot) const;

    /** The slot oscillator index 0 or 1's OSCn_WT_TABLE names (0 when the layout lacks it); any thread. */
    int getSelectedSlot (size_t oscillatorIndex) const noexcept;

    /** True when oscillator index 0 or 1 is in Forge mode; any thread. */
    bool isForgeModeOn (size_t oscillatorIndex) const noexcept { return forgeModeValue[oscillatorIndex]->load() > 0.5f; }

    /** The table oscillator index 0 or 1 previews: the Forge table in Forge mode, else the mutated table
        or the selected slot's table; null when there is none. Allocation-free; the caller holds the
        lock, which keeps the set alive while it is read. */
    const OMBRIX::Wavetable::WavetableSet* findPreviewTable (size_t oscillatorIndex) const noexcept override;

    /** Lets go of the sets that have waited their ticks in the slot table's retire list; the timer
        calls it. Message thread. */
    void collectRetiredTables();

    /** Gives every voice each oscillator's current table: the Forge table in Forge mode, else the mutated
        table or the selected slot's table, and its DNA Flux table; message thread, under the lock. A
        selected file-backed slot not decoded yet is decoded on a worker; the oscillator keeps its table
        until this runs again when the decoded one is installed. */
    void applyOscillatorTablesToVoices();

    /** Whether oscillator 1 or 2's selected slot waits for its file to be decoded. */
    bool isTableDecodePending (int oscillator) const;

    /** True when slot 1..4096's table is a file not decoded yet, now being decoded on a worker (started now
        unless it already was); onTableDecoded tells when it is done. False when the slot can be loaded at
        once, or never. */
    bool requestTableDecode (int slot) { return fileDecodes.requestDecode (slot); }

    /** Told on the message thread after each worker decode, whether or not it gave a table, before the
        voices are handed their tables again. */
    std::function<void (int slot)> onTableDecoded;

    /** Installs a Forge table for target 1 (oscillator 1), 2 (oscillator 2) or 3 (both, one shared set) and
        hands it to every voice's Forge oscillator; notes keep their phases. An empty table or another target
        does nothing. Message thread. */
    void installLiveForgeWavetables (std::shared_ptr<OMBRIX::Wavetable::WavetableSet> table, int target);

    /** The table oscillator 1 or 2 plays: its Forge table in Forge mode (even when empty), else its mutated
        table in use, else its selected slot's. Message thread. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getCurrentOscillatorTable (int oscillator) const;

    /** Oscillator 1 or 2's Forge table; empty for other numbers. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getOscillatorForgeTable (int oscillator) const;

    /** The Forge table oscillator index 0 or 1 plays, read without the lock: the message thread, which is
        the only one that replaces it, or a caller holding the lock. */
    std::shared_ptr<OMBRIX::Wavetable::WavetableSet> getPlayedForgeTable (size_t oscillatorIndex) const { return forgeTables[oscillatorIndex * 2]; }

    /** The "*.ombrixforge" files of the user library's Forge folder, as the last rescan found them. */
    const juce::Array<juce::File>& getUserForgeFiles() const noexcept { return userForgeFiles; }

    /** Replaces the list of the user library's Forge files after a rescan; message thread. */
    void setUserForgeFiles (juce::Array<juce::File> files) { userForgeFiles = std::move (files); }

private:
    float readParameter (const juce::String& parameterId) const;

    juce::AudioProcessorValueTreeState& parameters;
    juce::CriticalSection& lock;
    TableMutation& mutation;
    const std::array<OMBRIX::Voice::SynthVoice*, OMBRIX::kNumVoices>& voices;

    OMBRIX::Processor::WavetableSlotTable slotTable;
    /** Holds the process's built-in tables for as long as this instance lives. */
    WavetableCatalogue catalogue;
    OMBRIX::Processor::WavetableFileDecodes fileDecodes; ///< after the catalogue, which it installs into
    juce::Array<juce::File> userForgeFiles;
    /** The shared saw sets the Forge tables start with. */
    std::shared_ptr<const OMBRIX::Forge::InitialForgeTables> initialForgeTables;
    // The preview reads these sets by raw pointer under the lock, so they are
    // replaced only under it: the preview never holds the last reference to a set.
    std::array<std::shared_ptr<OMBRIX::Wavetable::WavetableSet>, 4> forgeTables;
    std::array<const std::atomic<float>*, 2> forgeModeValue {};     ///< osc1_forge_mode, osc2_forge_mode
    std::array<const std::atomic<float>*, 2> selectedTableValue {}; ///< OSC1_WT_TABLE, OSC2_WT_TABLE

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OscillatorTables)
};
} // namespace OMBRIX::Processor
