/*
    The rows of the modulation source table. The ids are not grouped by kind:
    LFO5 to LFO8 came after the envelopes and "Mod Wheel" after "Delta Mod",
    and stored routes hold these numbers, so the order never changes.
*/
#include "engine/modulation/ModulationSourceTable.h"

namespace OMBRIX::Modulation
{
const std::array<ModulationSourceInfo, kNumModulationSources> modulationSourceTable { {
    { 0, "Off", 0x00000000, 0 },
    { 1, "LFO1", 0xFFFF4500, 1 },
    { 2, "LFO2", 0xFF00BFFF, 1 },
    { 3, "LFO3", 0xFF32CD32, 1 },
    { 4, "LFO4", 0xFFFF1493, 1 },
    { 5, "Amp Env", 0xFF4169E1, 2 },
    { 6, "Filter Env", 0xFFDAA520, 2 },
    { 7, "Mod Env 1", 0xFF9932CC, 2 },
    { 8, "Mod Env 2", 0xFF00CED1, 2 },
    { 9, "LFO5", 0xFFFFD700, 1 },
    { 10, "LFO6", 0xFF00FFFF, 1 },
    { 11, "LFO7", 0xFF8A2BE2, 1 },
    { 12, "LFO8", 0xFFFF0055, 1 },
    { 13, "Velocity", 0xFF00FF00, 3 },
    { 14, "Note", 0xFF00FFFF, 3 },
    { 15, "Arp Pos", 0xFFFFFF00, 3 },
    { 16, "Macro 1", 0xFF00E0FF, 4 },
    { 17, "Macro 2", 0xFF00FF88, 4 },
    { 18, "Macro 3", 0xFFFF4422, 4 },
    { 19, "Macro 4", 0xFFCC00FF, 4 },
    { 20, "Macro 5", 0xFFFFCC00, 4 },
    { 21, "Macro 6", 0xFFFF0066, 4 },
    { 22, "Macro 7", 0xFF2288FF, 4 },
    { 23, "Macro 8", 0xFFEEEEFF, 4 },
    { 24, "Delta Mod", 0xFFFF4500, 5 },
    { 25, "Mod Wheel", 0xFF00AEEF, 3 },
} };

namespace
{
const ModulationSourceInfo* findSource (int sourceId)
{
    for (const auto& row : modulationSourceTable)
        if (row.id == sourceId)
            return &row;

    return nullptr;
}
} // namespace

juce::String modulationSourceName (int sourceId)
{
    if (const auto* row = findSource (sourceId))
        return row->name;

    return {};
}

uint32_t modulationSourceColour (int sourceId)
{
    if (const auto* row = findSource (sourceId))
        return row->colour;

    return kUnknownModulationSourceColour;
}
} // namespace OMBRIX::Modulation
