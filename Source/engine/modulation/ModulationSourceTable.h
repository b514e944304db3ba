/*
    The modulation sources: the 26 things a route of the modulation matrix can
    read, each with the id that a route's source parameter (MOD1_SRC ...
    MOD32_SRC) holds as its choice index. The engine switches on the ids, the
    parameter layout builds the source choice list from the names, and the
    editor draws each source in its colour. Read-only for the program's life.
*/
#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <cstdint>

namespace OMBRIX::Modulation
{
/** One modulation source. */
struct ModulationSourceInfo
{
    int32_t id;       ///< source id, the choice index of a route's source parameter
    const char* name; ///< display name
    uint32_t colour;  ///< ARGB colour of the source in the editor
    int32_t category; ///< 0 none, 1 LFO, 2 envelope, 3 performance, 4 macro, 5 Delta
};

/** Number of modulation sources, "Off" included. */
constexpr int kNumModulationSources = 26;

/** Colour given to a source id that has no row (opaque magenta). */
constexpr uint32_t kUnknownModulationSourceColour = 0xFFFF00FF;

/** The sources in id order; row i has id i. */
extern const std::array<ModulationSourceInfo, kNumModulationSources> modulationSourceTable;

/** Display name of the source with this id, or an empty string when no row has it. */
juce::String modulationSourceName (int sourceId);

/** ARGB colour of the source with this id, or kUnknownModulationSourceColour when no row has it. */
uint32_t modulationSourceColour (int sourceId);
} // namespace OMBRIX::Modulation
