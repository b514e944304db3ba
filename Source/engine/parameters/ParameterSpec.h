/*
    ParameterSpec: one row of the parameter table, everything the system
    knows of one host parameter, written once. Its id, name, kind, range
    (with step and skew), default and choices make the host parameter; the
    destination says which modulation destination moves it, the Note DNA
    part which target row of the lock catalogue it is and how that row reads
    it, and the settings field where the per-block snapshot puts its value
    for the engine. The families append one spec per parameter through the
    add functions below and say the rest with the chained setters, so a
    parameter is one statement in its family's file.

    Every parameter gets a ParameterID with version hint 0 and JUCE's
    default attributes: no unit label, generic category, automatable, and
    JUCE's own value-to-text conversions, so the text a host shows is
    JUCE's text of the value in the range's unit.
*/
#pragma once

#include "engine/modulation/ModulationDestinationIds.h"
#include "engine/parameters/NoteDnaTargetIds.h"
#include "engine/parameters/ParameterRanges.h"

#include <juce_core/juce_core.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace OMBRIX
{
struct EngineSettings;
}

namespace OMBRIX::Parameters
{
/** Where a parameter's value lands in the engine settings and the reader that puts it there. */
struct SettingsField
{
    enum class Reader : std::uint8_t
    {
        none,           ///< the snapshot does not read the parameter
        floating,       ///< the plain value
        integer,        ///< the value truncated toward zero (0 when not finite)
        clampedInteger, ///< the integer reader, held to the parameter's own range
        boolean         ///< value > 0.5
    };

    Reader reader = Reader::none;
    std::ptrdiff_t offset = 0; ///< bytes from the start of the settings record

    /** The field's place, measured in settingsLayout(); floating, integer or boolean by its type. */
    static SettingsField of (const float& field) noexcept;
    static SettingsField of (const int& field) noexcept;
    static SettingsField of (const bool& field) noexcept;
};

/** The settings record the fields' places are measured in: built once, never written. */
const OMBRIX::EngineSettings& settingsLayout();

/** What a parameter gives Note DNA. */
struct NoteDnaLockSpec
{
    int target = -1; ///< its OMBRIX::NoteDNA::TargetId, the catalogue row; -1 when no note may lock it
    juce::String displayName;
    OMBRIX::NoteDNA::NoteDnaValueKind kind = OMBRIX::NoteDNA::NoteDnaValueKind::Unit;
    OMBRIX::NoteDNA::NoteDnaSection section = OMBRIX::NoteDNA::NoteDnaSection::Osc1;
    OMBRIX::NoteDNA::NoteDnaLockClass lockClass = OMBRIX::NoteDNA::NoteDnaLockClass::Live;
    OMBRIX::NoteDNA::NoteDnaAvailability availability = OMBRIX::NoteDNA::NoteDnaAvailability::Always;
    bool keepsSteps = false; ///< a linear range keeps its step in the target's range (a skewed one always does)
};

/** One parameter of the layout, the same for every instance. */
struct ParameterSpec
{
    enum class Kind
    {
        floating,
        integer,
        choice,
        boolean
    };

    Kind kind = Kind::floating;
    juce::String id;
    juce::String name;
    RangeSpec range = RangeSpec::continuous (0.0f, 1.0f); ///< floating: the range
    float defaultValue = 0.0f;                            ///< floating: the default, in the range's unit
    int minimum = 0;                                      ///< integer: the lowest value
    int maximum = 0;                                      ///< integer: the highest value
    int defaultIndex = 0;                                 ///< integer: the default value; choice: the 0-based default entry
    juce::StringArray choices;                            ///< choice: the entries
    bool defaultOn = false;                               ///< boolean: the default

    /** The destination a route names to move this parameter; off for none. */
    OMBRIX::ModulationDestinations::Id destination = OMBRIX::ModulationDestinations::off;
    NoteDnaLockSpec noteDna;
    SettingsField field;

    /** Moved by this modulation destination. */
    ParameterSpec& movedBy (OMBRIX::ModulationDestinations::Id destinationId) noexcept;

    /** Lockable by a note as this catalogue row, under this label. */
    ParameterSpec& lockable (OMBRIX::NoteDNA::TargetId target, const juce::String& displayName, OMBRIX::NoteDNA::NoteDnaValueKind kind,
                             OMBRIX::NoteDNA::NoteDnaSection section, OMBRIX::NoteDNA::NoteDnaLockClass lockClass = OMBRIX::NoteDNA::NoteDnaLockClass::Live,
                             OMBRIX::NoteDNA::NoteDnaAvailability availability = OMBRIX::NoteDNA::NoteDnaAvailability::Always);

    /** The lock target snaps to the parameter's own steps. */
    ParameterSpec& lockedOnItsSteps() noexcept;

    /** The snapshot puts the value into this field (one of settingsLayout()'s), by the field's type. */
    ParameterSpec& landsIn (const float& target) noexcept;
    ParameterSpec& landsIn (const int& target) noexcept;
    ParameterSpec& landsIn (const bool& target) noexcept;
    ParameterSpec& landsIn (SettingsField target) noexcept;

    /** landsIn for an int field that holds only the parameter's own values. */
    ParameterSpec& landsInClamped (const int& target) noexcept;

    /** The lowest and highest value the clamped integer reader lets through: the choices or the int range. */
    int lowestValue() const noexcept;
    int highestValue() const noexcept;
};

/** The layout's specs under construction, in creation order. */
using ParameterSpecList = std::vector<ParameterSpec>;

/** Appends a float parameter with the given range and default (in the range's unit). */
ParameterSpec& addFloatParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                  const RangeSpec& range, float defaultValue);

/** Appends an int parameter over minimum..maximum in whole numbers. */
ParameterSpec& addIntParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                int minimum, int maximum, int defaultValue);

/** Appends a choice parameter holding its own copy of the entries; the default is a 0-based index. */
ParameterSpec& addChoiceParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name,
                                   const juce::StringArray& choices, int defaultIndex);

/** Appends an on/off parameter. */
ParameterSpec& addBoolParameter (ParameterSpecList& list, const juce::String& id, const juce::String& name, bool defaultOn);
} // namespace OMBRIX::Parameters
