/*
    WavetableSelection: how the oscillators choose their tables, and where
    the catalogue's file-backed tables come from.

    Each oscillator selects a slot through its int parameter OSCn_WT_TABLE
    and remembers the selected table's stable id in the state property
    OSCn_WT_STABLE_ID (a user table's content hash beside it, in
    OSCn_WT_CONTENT_HASH, finds the file again once it has moved), so a saved sound finds its table again even when the
    slots are numbered differently in a later run (packs and user files take
    slots in the order they register). After a restore the stable ids are
    resolved to slots again; while the table an id names is missing the
    oscillator plays the basic shapes, keeps the id and shows the missing
    name, and a rescan that finds the table selects it again.

    The sources are the Native Factory packs (the user's folder, then the
    installed read-only ones), the generated tables and the user library.

    Threads. Message thread throughout, but for decoding a file: a choice or
    a restore of a file not decoded yet leaves its decode to the workers, and
    the voices keep their table until it is installed.
*/
#pragma once

#include "engine/wavetable/WavetableCatalogEntry.h"
#include "processor/state/SoundStateParticipants.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <functional>

namespace OMBRIX::Processor
{
class GeneratedWavetables;
}
namespace OMBRIX::Processor
{
class OscillatorTables;
}

namespace OMBRIX::Processor
{
class WavetableSelection : public SoundStateParticipants::SelectionSteps
{
public:
    /** What a selection tells the rest of the processor. */
    struct Hooks
    {
        std::function<void()> announceChange;    ///< the processor's change message
        std::function<void()> updateHostDisplay; ///< the host refreshes its parameter display
    };

    WavetableSelection (juce::AudioProcessorValueTreeState& parameters, OMBRIX::Processor::OscillatorTables& tables,
                        OMBRIX::Processor::GeneratedWavetables& generated, Hooks hooks);

    //==============================================================================
    /** The user's Native Factory folder, <common application data>/OMBRIX/Catalog/Wavetables. */
    static juce::File getNativeFactoryFolder();

    /** Scans the Native Factory folders (the user's, then the installed read-only ones) and registers their tables. */
    void loadNativeFactoryManifest();

    /** Native Factory, then the user library's WAV files and Forge list, then the slot tables and a change message. */
    void rescanUserLibrary();

    /** Registers and decodes one user WAV file; its slot, or -1 when it cannot be used. */
    int addUserWavetable (const juce::File& file);

    //==============================================================================
    /** Selects slot 1..(number of tables) for oscillator 1 or 2 (others: nothing), loading it first; a slot
        that cannot be loaded changes nothing. A file not decoded yet is selected at once and decoded on a
        worker (isTableDecodePending says so) while the voices keep their table; should it give no table, the
        slot chosen before is chosen again. */
    void selectOscillatorWavetable (int oscillator, int slot);

    /** OSC1_WT_STABLE_ID or OSC2_WT_STABLE_ID; empty when absent or for another oscillator. */
    juce::String getOscillatorWavetableStableId (int oscillator) const;

    /** Sets the oscillator's stable id property, or removes it for an empty id; a new id drops the content
        hash saved for the one before. */
    void setOscillatorWavetableStableId (int oscillator, const juce::String& stableId);

    /** Writes the stable id of the slot oscillator index 0 or 1 now selects, so a saved sound finds the
        same table again whoever moved the selection. */
    void rememberSelectedStableId (int oscillatorIndex);

    /** After a restore: selects each oscillator's slot by its stable id (on another machine too, see
        SavedTableIds); an id whose table is missing is kept while the oscillator plays the basic shapes.
        A state without an id is given the id of the slot its parameter names. */
    void resolveWavetableSelectionsFromStableIds() override;

    /** The name of the table oscillator 1 or 2 keeps the id of while it is missing; empty when none is. */
    juce::String getMissingTableName (int oscillator) const;

    /** A worker finished decoding slot 1..4096: an oscillator a restore gave that slot whose file gave no
        table counts its id as missing (it keeps the slot, the id and the hash); one chosen that slot goes
        back to its slot before; one whose table arrived takes the hash the worker read. Message thread. */
    void settleDecodedSelection (int slot);

private:
    /** Writes the entry's stable id and, for a user table, its content hash (for one not decoded yet, when
        its decode arrives). */
    void rememberTable (int oscillator, const OMBRIX::Wavetable::WavetableCatalogEntry& entry);

    /** Selects the slot a saved id names; false (nothing changes) when its table is missing. A file not
        decoded yet is decoded on a worker and settleDecodedSelection follows. */
    bool selectSlotOfSavedId (int oscillator, const juce::String& stableId);

    /** The content hash a worker read with slot's table, for each oscillator whose id names it and has none. */
    void rememberDecodedHashes (int slot);

    /** Selects a missing table again once a rescan found it. */
    void resolveMissingSelections();

    /** True when the oscillator plays its wavetable bay: the Wavetable engine, Forge mode off. */
    bool isWavetableBayActive (int oscillator) const;

    juce::AudioProcessorValueTreeState& parameters;
    OMBRIX::Processor::OscillatorTables& tables;
    OMBRIX::Processor::GeneratedWavetables& generated;
    Hooks hooks;
    std::array<juce::String, 2> missingStableIds; ///< per oscillator, the id whose table is missing

    /** A slot a restore (by stable id) or a choice (from a previous slot) selected while its file is decoded
        on a worker. */
    struct AwaitedDecode
    {
        int slot = 0;
        juce::String stableId;
        int previousSlot = 0; ///< a choice's slot before, taken again when the file gives no table
    };
    std::array<AwaitedDecode, 2> awaitedDecodes; ///< per oscillator

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableSelection)
};
} // namespace OMBRIX::Processor
