/*
    WavetableCatalogEntry: one entry of the wavetable catalogue: which slot it
    occupies, what kind of table it is, where it comes from and how it is
    found again across runs of the program (its stable id). Entries are
    copied by value wherever they are handed out.
*/
#pragma once

#include <juce_core/juce_core.h>

namespace OMBRIX::Wavetable
{
/** Where a catalogue table comes from. */
enum class WavetableSourceKind
{
    BuiltIn = 0,
    FactoryProcedural = 1,
    NativeFactory = 2,
    Generated = 3,
    User = 4
};

struct WavetableCatalogEntry
{
    int slot = 0;                   ///< 1..4096, or 0 when the entry has no slot
    int serial = 0;                 ///< 0, or a number from 500000 on for an entry without a slot or found missing
    juce::String stableId;          ///< identity across runs and restores, compared exactly
    juce::String displayName;       ///< the name the menus show
    int kind = 0;                   ///< a WavetableSourceKind
    juce::StringArray categoryPath; ///< outermost category first
    juce::String filePath;          ///< full path of the WAV file the table is decoded from; empty for tables made in memory
    juce::String version;           ///< the Native Factory version text; empty for other kinds
    juce::String fingerprint;       ///< path, size, modification time and version (getFileFingerprint)
    juce::String contentHash;       ///< SHA-256 of the file a worker decoded the table from; empty when it was not worked out there
    bool loaded = false;            ///< the table list holds this entry's decoded table
    bool missing = false;           ///< the file is not there, or no slot was free when it registered
    bool available = true;          ///< the entry may be selected
};
} // namespace OMBRIX::Wavetable
