/*
 * Translates the FX bay's type numbers to names and back and hands out the catalogue cards. Both
 * directions use one name table in which a name's position is its number, so reordering the table
 * renumbers the types.
 */
#include "ui/fx/FxModuleTypes.h"

namespace Vavavovuz
{
namespace
{
const std::array<const char*, 12> typeNames { "Distortion", "EQ", "Delay", "Reverb", "Chorus", "Phaser",
                                              "Parallax", "Fracture", "Prism", "Dynamics", "Unknown", "OmbrixEQ" };
}

juce::String moduleTypeName (int uiType)
{
    // The check comes before the cast to size_t, where a negative number would wrap to a huge
    // index.
    if (uiType < 0 || uiType >= (int) typeNames.size())
        return typeNames[(size_t) kUnknownModuleType];
    return typeNames[(size_t) uiType];
}

int moduleTypeFromName (const juce::String& name)
{
    // The loop ends before 10, so "Unknown" reaches the last line and gives 10 there; "ombrixeq"
    // gives 10 as well, since 11 needs the exact case.
    for (int type = 0; type < kUnknownModuleType; ++type)
        if (name.equalsIgnoreCase (typeNames[(size_t) type]))
            return type;
    return name == typeNames[(size_t) kOmbrixEqModuleType] ? kOmbrixEqModuleType : kUnknownModuleType;
}

const std::array<CatalogueRow, 11>& catalogueRows()
{
    // Built on the first call and kept, so the returned reference stays valid. Type 10 has no
    // card: the row at index 10 is type 11, so a row index is not a type number.
    static const std::array<CatalogueRow, 11> rows { {
        { 0, "Saturation / Drive", 0xffffa500 },
        { 1, "Tone Shaping", 0xff008000 },
        { 2, "Echo / Rhythms", 0xff00ffff },
        { 3, "Space / Depth", 0xff4169e1 },
        { 4, "Movement / Width", 0xffee82ee },
        { 5, "Phase Motion", 0xffff00ff },
        { 6, "Depth / Width", 0xff5fb7ff },
        { 7, "Glitch / Pulse", 0xffffd24a },
        { 8, "Spectral / Motion", 0xff6e7bff },
        { 9, "Dynamics / Safety", 0xff78d8ff },
        { kOmbrixEqModuleType, "Spectral EQ", 0xffd1d6dc },
    } };
    return rows;
}
} // namespace Vavavovuz
