/*
    WavetableSelection: how the oscillators choose their tables, and where
    the catalogue's file-backed tables come from.

    Each oscillator selects a slot through its int parameter OSCn_WT_TABLE
    and remembers the selected table's stable id in the state property
    OSCn_WT_STABLE_ID, so a saved sound finds its table again even when the
    slots are numbered differently in a later run (packs and user files take
    slots in the order they register). After a restore the stable ids are
    resolved to slots again; an id that names no usable table leaves the
    selection as it is and is replaced by the id of the slot that plays.

    The sources are the Native Factory packs (the user's folder, then the
    installed read-only ones), the generated tables and the user library.

    Threads. Message thread throughout; decoding a file happens here too,
    outside the oscillator-table lock, when a slot is first selected.
*/
#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

class GeneratedWavetables;
class OscillatorTables;

class WavetableSelection
{
public:
    /** What a selection tells the rest of the processor. */
    struct Hooks
    {
        std::function<void()> announceChange;    ///< the processor's change message
        std::function<void()> updateHostDisplay; ///< the host refreshes its parameter display
    };

    WavetableSelection (juce::AudioProcessorValueTreeState& parameters, OscillatorTables& tables,
                        GeneratedWavetables& generated, Hooks hooks);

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
        that cannot be loaded changes nothing. */
    void selectOscillatorWavetable (int oscillator, int slot);

    /** OSC1_WT_STABLE_ID or OSC2_WT_STABLE_ID; empty when absent or for another oscillator. */
    juce::String getOscillatorWavetableStableId (int oscillator) const;

    /** Sets the oscillator's stable id property, or removes it for an empty id. */
    void setOscillatorWavetableStableId (int oscillator, const juce::String& stableId);

    /** Writes the stable id of the slot oscillator index 0 or 1 now selects, so a saved sound finds the
        same table again whoever moved the selection. */
    void rememberSelectedStableId (int oscillatorIndex);

    /** After a restore: selects each oscillator's slot by its stable id, or writes back the id of the slot
        its parameter names when the id names no usable table. */
    void resolveWavetableSelectionsFromStableIds();

private:
    juce::AudioProcessorValueTreeState& parameters;
    OscillatorTables& tables;
    GeneratedWavetables& generated;
    Hooks hooks;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WavetableSelection)
};
