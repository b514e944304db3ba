/*
    The address map: for every automatable parameter its region, display
    name and control type, which the genome takes from here rather than from
    the live parameters. The build generates the map from the parameter
    layout and embeds it as "ADDRESSING_MAP_json"; a developer build may
    load a replacement named by OMBRIX_ADDRESSING_MAP_JSON or found under
    OMBRIX_LIVING_GENOME_DIR. Message thread only.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <unordered_map>

namespace OMBRIX::UI::Genome
{
/** One record of the map, held by value in the address table. */
struct AddressingMapEntry
{
    juce::String display;        ///< display name; may be empty
    juce::String region;         ///< region name such as "OSC" or "VAVAVOVUZ"
    juce::String controlType;    ///< "toggle", "stepped_enum", "stepped_int", "bipolar", "level_db" or "unipolar"
    juce::String rangeOrChoices; ///< the range or choice list as text, for display only
    juce::String defaultText;    ///< the default as text, for display only
    bool used = false;           ///< set by the genome build when a live parameter has this id
};

/** Records by their exact, case-sensitive id. */
using AddressingMapTable = std::unordered_map<juce::String, AddressingMapEntry>;

/** The largest replacement map file read, in bytes; the embedded map is well below it. */
inline constexpr juce::int64 kAddressingMapFileLimit = 32 * 1024 * 1024;

/** The override file to load, or an empty path when none applies. Overrides are honoured only when
    developerOverrides is true (a developer build); then the first regular file among
    OMBRIX_ADDRESSING_MAP_JSON and OMBRIX_LIVING_GENOME_DIR (a directory's
    01_PROGRAM_current_spine/contracts/ADDRESSING_MAP.json, or the value itself) is taken. */
juce::File resolveAddressingMapPath (bool developerOverrides);

/** What one load of the map gives. */
struct AddressingMapLoad
{
    AddressingMapTable table;
    juce::File mapFile;     ///< the override file used, or an empty path for the embedded map
    juce::String mapSource; ///< the file's full path, or "BinaryData::" and the resource name
    juce::String error;     ///< why the load failed; empty on success
};

/** Loads the map from mapFile when it names an existing file, else from the embedded resource.
    Fails (with a non-empty error) for missing text, text that is not a JSON object, a
    validation.PASS that is the boolean false, no parameters array or no record with an id. */
AddressingMapLoad loadAddressingMap (const juce::File& mapFile);
} // namespace OMBRIX::UI::Genome
