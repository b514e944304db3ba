/*
    The EQ parameter table: one row per setting of the six-band dynamic EQ
    module (nine per band, then the stereo mode and the output gain). The EQ
    lane parameters, their ids and names, the per-slot EQ destinations and
    the FX chain's EQ parameter map are all derived from these rows, so the
    layout, the module and its panel agree on every setting.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace OMBRIX
{
/** One row of the EQ parameter table. */
struct OeqParamSpec
{
    const char* key;       ///< lane key: "b" + band + "_" + setting, or "mode", "output"
    const char* globalKey; ///< upper-case key of the setting in the EQ's module state (no parameter has it as id)
    int32_t kind;          ///< 0 choice, 1 float, 2 bool
    int32_t scale;         ///< 1 frequency, 2 Q (both logarithmic), 3 gain-like, 4 switch, 0 choice
    float min;             ///< lower end of the range
    float max;             ///< upper end of the range
    float defaultValue;    ///< a choice takes the nearest integer as index; a bool is on at 0.5 or more
};

/** Row kinds. */
constexpr int32_t kOeqKindChoice = 0;
constexpr int32_t kOeqKindFloat = 1;
constexpr int32_t kOeqKindBool = 2;

/** Number of EQ bands. */
constexpr int kNumOeqBands = 6;

/** Number of rows of the table (and of EQ lane parameters per lane). */
constexpr int kNumOeqParamSpecs = 56;

/** The EQ parameter table, band 1's nine rows first, then bands 2 to 6, mode and output. */
extern const std::array<OeqParamSpec, kNumOeqParamSpecs> kOeqParamSpecs;

/** Display name of a row in a lane, e.g. "Vavavovuz 2 OMBRIX EQ B3 Dyn Threshold"; the lane number keeps
    the eight lanes' twins apart in a host's automation list. */
juce::String oeqLaneParameterName (int lane, const OeqParamSpec& spec);

/** The band types: "LowPass", "HighPass", "LowShelf", "HighShelf", "Peak", "Notch", "BandPass". */
juce::StringArray makeOeqBandTypeNames();

/** The band slopes: "12", "24", "36", "48". */
juce::StringArray makeOeqSlopeNames();

/** The stereo modes: "Stereo", "MidOnly", "SideOnly". */
juce::StringArray makeOeqStereoModeNames();

/** The 31-entry EQ destination list: "Off", then "Band b Freq", "Q", "Gain", "Dyn Threshold", "Dyn Amount" per band. */
juce::StringArray makeOeqDestinationNames();
} // namespace OMBRIX
