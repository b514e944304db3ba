/*
 * Holds the fixed list of sample classes and answers questions about a class id. The table gives
 * each id its label and group, while separate id lists decide which make kind may use it and
 * whether it is tonal. Those lists are not derived from the table, so a new class has to be
 * entered in each place that applies.
 */
#include "services/korrin/KorrinSampleClasses.h"

#include <algorithm>
#include <initializer_list>

namespace ombrix::korrin
{
namespace
{
// Compares whole ids with case, so "Kick" does not match "kick".
bool listed (std::initializer_list<const char*> ids, const juce::String& id)
{
    return std::any_of (ids.begin(), ids.end(), [&id] (const char* entry)
                        { return id == entry; });
}

bool isSoundEffectClass (const juce::String& id)
{
    return listed ({ "impact", "riser", "downlifter", "metallic_fx", "alien_fx", "laser_zap", "glitch", "texture",
                     "granular", "atmosphere", "drone", "other" },
                   id);
}

bool isInstrumentClass (const juce::String& id)
{
    return listed ({ "kick", "kick_layer", "sub", "bass_hit", "bass_stab", "tonal_stab", "pluck", "lead_oneshot",
                     "pad", "perc_hit", "loop_rhythmic", "loop_tonal" },
                   id);
}
} // namespace

const std::vector<KorrinSampleClass>& korrinSampleClasses()
{
    // Built once on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<KorrinSampleClass> table {
        { "kick", "Kick", "Drums" },
        { "kick_layer", "Kick layer", "Drums" },
        { "perc_hit", "Perc hit", "Drums" },
        { "sub", "Sub", "Bass" },
        { "bass_hit", "Bass hit", "Bass" },
        { "bass_stab", "Bass stab", "Bass" },
        { "tonal_stab", "Tonal stab", "Tonal" },
        { "pluck", "Pluck", "Tonal" },
        { "lead_oneshot", "Lead one-shot", "Tonal" },
        { "pad", "Pad", "Tonal" },
        { "drone", "Drone", "Tonal" },
        { "riser", "Riser", "FX" },
        { "downlifter", "Downlifter", "FX" },
        { "impact", "Impact", "FX" },
        { "metallic_fx", "Metallic FX", "FX" },
        { "alien_fx", "Alien FX", "FX" },
        { "laser_zap", "Laser / zap", "FX" },
        { "glitch", "Glitch", "FX" },
        { "atmosphere", "Atmosphere", "Texture" },
        { "texture", "Texture", "Texture" },
        { "granular", "Granular", "Texture" },
        { "loop_rhythmic", "Rhythmic loop", "Loops" },
        { "loop_tonal", "Tonal loop", "Loops" },
        { "other", "Other", "Other" },
    };
    return table;
}

bool isKnownSampleClass (const juce::String& id)
{
    const auto& table = korrinSampleClasses();
    return std::any_of (table.begin(), table.end(), [&id] (const KorrinSampleClass& row)
                        { return row.id == id; });
}

bool isSampleClassAllowedForMake (int kind, const juce::String& id)
{
    // The two lists split the table's 24 ids into 12 and 12 with no overlap; an id in neither is
    // refused for both kinds. Music takes no class at all, and an unknown kind accepts any text,
    // even an id the table lacks.
    switch (kind)
    {
        case static_cast<int> (MakeKind::soundEffect):
            return isSoundEffectClass (id);
        case static_cast<int> (MakeKind::instrument):
            return isInstrumentClass (id);
        case static_cast<int> (MakeKind::music):
            return false;
        default:
            return true;
    }
}

bool isTonalSampleClass (const juce::String& id)
{
    // Not the table's "Tonal" group: kicks and basses count here, while "drone", which is in that
    // group, does not.
    return listed ({ "kick", "kick_layer", "sub", "bass_hit", "bass_stab", "tonal_stab", "pluck", "lead_oneshot",
                     "pad", "loop_tonal" },
                   id);
}

bool isLoopSampleClass (const juce::String& id)
{
    return id == "loop_rhythmic" || id == "loop_tonal";
}
} // namespace ombrix::korrin
