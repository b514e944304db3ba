/*
    The FX bay's module type numbers, their names and the catalogue rows.
    The page, its cards and its rack slots number the types their own way;
    the FX engine numbers them differently, so the two sides meet only
    through the type names.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace Vavavovuz
{
constexpr int kUnknownModuleType = 10;
constexpr int kOmbrixEqModuleType = 11;
constexpr int kMaxChainModules = 8;

/** The type's name ("Delay" for 2), "Unknown" for 10 and any number outside the table. */
juce::String moduleTypeName (int uiType);

/** The first ten names match ignoring case, "OmbrixEQ" only exactly; anything else gives 10. */
int moduleTypeFromName (const juce::String& name);

/** One card of the catalogue. */
struct CatalogueRow
{
    int uiType;
    const char* category;
    juce::uint32 accent;
};

/** The eleven cards, in catalogue order. */
const std::array<CatalogueRow, 11>& catalogueRows();
} // namespace Vavavovuz
