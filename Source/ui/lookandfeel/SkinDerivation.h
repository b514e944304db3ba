/*
    Skin derivation: turns a theme entry into the SkinPalette the looks and
    panels draw with. Five themes have dedicated skins (DedicatedDarkSkins,
    AlbinoSkin), chosen by exact key; every other theme, including any future
    entry, takes the generic derivation: the built-in defaults with a chosen
    set of fields recoloured from the 26 base colours, at fixed alphas and
    shade factors. The result depends on the key and the base palette alone.
*/
#pragma once

#include "ui/common/ColourHelpers.h"
#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

#include <cmath>

namespace OMBRIX::UI
{
struct ThemeEntry;

/** The skin of an entry: dedicated for "ombrix.albino", "ombrix.arctic_ion", "ombrix.cobalt",
    "ombrix.nocturne_amethyst" and "ombrix.pro" (compared exactly), generic otherwise. */
SkinPalette buildSkinPalette (const ThemeEntry& entry);

/** The generic derivation of a whole skin from a base palette. */
SkinPalette deriveGenericSkin (const ThemeBasePalette& base);

//==============================================================================
// Section derivations, each starting from the section's defaults.
SurfaceColours deriveSurfaceColours (const ThemeBasePalette& base);
ControlColours deriveControlColours (const ThemeBasePalette& base);
VisualizerPalette deriveVisualizerPalette (const ThemeBasePalette& base);
AccentColourSet deriveAccentColourSet (const ThemeBasePalette& base);
PanelColours derivePanelColours (const ThemeBasePalette& base);
GraphColours deriveGraphColours (const ThemeBasePalette& base);

/** Writes strip entries 10 to 28 from the base palette. */
void deriveStripTail (StripColours& strip, const ThemeBasePalette& base);

/** Writes misc entries 12 to 18 from the base palette (18 reads entry 11, so set that first). */
void deriveMiscTail (MiscColours& misc, const ThemeBasePalette& base);

/** The glow colours every generic theme uses: the defaults. */
GlowColours buildGlowColours();

/** The dark blue-black chrome every generic theme shares. */
PanelChromePalette buildChromePalette();

//==============================================================================
/** The colour with alpha 255. */
inline juce::Colour opaque (juce::Colour colour)
{
    return colour.withAlpha ((juce::uint8) 255);
}
} // namespace OMBRIX::UI
