/*
    NoteDnaTargetCatalog: the constant table of the 296 parameters a single
    MIDI note may lock. Every part of Note DNA goes through it: the lock
    compiler and the tree edits find a target by its parameter id and check
    its modes and range, the voices apply a lock with the row's range and
    value kind, the availability rules read the row's context and the
    editor lists and labels the rows by section.

    A row's id is its index and never changes: runtime lock tables name
    targets by id, saved states by parameter id. The table is built once,
    on first use, and is read-only afterwards, so any thread may read it.
*/
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cstdint>

namespace OMBRIX::NoteDNA
{
/** A target's row index 0..295 in the catalogue. */
enum TargetId : std::uint16_t
{
    OSC1_FINE = 0,
    OSC1_SEMITONE = 54,
    OSC2_SEMITONE = 72,
    FILTER1_CUTOFF = 22,
    FILTER2_CUTOFF = 23,
    MOD1_DEPTH = 124,
    MACRO1 = 156,
    OSC1_UNISON_MODE = 165,
    OSC1_WARP_MODE = 166,
    OSC2_UNISON_MODE = 168,
    OSC2_WARP_MODE = 169,
    FILTER1_CHARACTER = 183,
    FILTER2_CHARACTER = 184,
    OSC1_ZEROZIZODA_ENABLE = 173,
    OSC2_ZEROZIZODA_ENABLE = 179,
    AMP_MODE_SWITCH = 187,
    MOD1_SRC = 200,
    MOD1_DST = 232,
    MOD1_GRAIN_DST = 264,
    MOD32_GRAIN_DST = 295
};

/** Number of lockable targets. */
constexpr int kNumTargets = 296;
} // namespace OMBRIX::NoteDNA

/** How a target's value reads and how a relative lock moves it. */
enum class NoteDnaValueKind : std::uint8_t
{
    Unit = 0,
    Bipolar = 1,
    Numeric = 2,
    Frequency = 3,
    Multiplier = 4,
    Time = 5,
    Integer = 6,
    Choice = 7
};

/** The group a target belongs to on the Note DNA page. */
enum class NoteDnaSection : std::uint8_t
{
    Osc1 = 0,
    Osc2,
    VoiceMix,
    Filter,
    Delta,
    AmpEnv,
    FilterEnv,
    ModEnv1,
    ModEnv2,
    MsegGlobal,
    ModRouting,
    Macros
};

/** The label the Note DNA page shows for a section ("OSC 1" ...). */
const char* getNoteDnaSectionLabel (NoteDnaSection section) noexcept;

/** When a lock on the target is heard. */
enum class NoteDnaLockClass : std::uint8_t
{
    Live = 0,       ///< heard while the note sounds
    NextNote = 1,   ///< read when a note starts
    Structural = 2, ///< a choice heard while the note sounds
};

/** The context in which a target is available. */
enum class NoteDnaAvailability : std::uint8_t
{
    Always = 0,
    Osc1DnaFlux,
    Osc2DnaFlux,
    AmpDahdsr,
    FilterDahdsr,
    Mod1Dahdsr,
    Mod2Dahdsr,
    AmpMsegTime,
    FilterMsegTime,
    Mod1MsegTime,
    Mod2MsegTime,
    AnyMsegTime,
    Osc1SampleEngine,
    Osc2SampleEngine,
    Osc1SamplePlayback,
    Osc2SamplePlayback,
    Osc1Granular,
    Osc2Granular,
    ModRouteActive,
    Osc1VirtualAnalog,
    Osc2VirtualAnalog,
    Osc1Wavetable,
    Osc2Wavetable,
    AmpMsegActive = 25,
    FilterMsegActive,
    Mod1MsegActive,
    Mod2MsegActive,
    FilterMsegSynced,
    Mod1MsegSynced,
    Mod2MsegSynced
};

/** One lockable target. */
struct NoteDnaTargetInfo
{
    std::uint16_t id = 0;                 ///< the row's own TargetId, equal to its index
    const char* parameterId = "";         ///< the parameter id in the layout, e.g. "FILTER1_CUTOFF"
    const char* displayName = "";         ///< the target's label, e.g. "Filter 1 Cutoff"
    std::uint8_t valueKind = 0;           ///< NoteDnaValueKind
    std::uint8_t section = 0;             ///< NoteDnaSection
    std::uint8_t lockClass = 0;           ///< NoteDnaLockClass
    std::uint8_t availability = 0;        ///< NoteDnaAvailability
    std::uint8_t allowsRelative = 0;      ///< a relative lock (mode 0) is permitted
    std::uint8_t allowsAbsolute = 1;      ///< an absolute lock (mode 1) is permitted
    juce::NormalisableRange<float> range; ///< the target's own range
    std::uint8_t isDiscrete = 0;          ///< the target takes a choice index
    std::int32_t discreteMin = 0;         ///< smallest choice index
    std::int32_t discreteMax = 0;         ///< largest choice index

    /** Whether a lock of mode (0 relative, 1 absolute) is permitted; discrete rows take only absolute locks. */
    bool allowsMode (std::uint8_t mode) const noexcept;

    /** True on a discrete row whose minimum <= index <= maximum. */
    bool isDiscreteIndexInRange (int index) const noexcept;
};

/** The row of id; ids of 296 or more read row 0. */
const NoteDnaTargetInfo& getNoteDnaTarget (int id) noexcept;

/** The row whose parameter id is exactly the text (rows in order, first match), or null. */
const NoteDnaTargetInfo* findNoteDnaTargetByParameterId (const juce::String& parameterId) noexcept;
