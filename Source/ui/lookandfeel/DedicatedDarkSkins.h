/*
    The dedicated dark skins: Arctic Ion, Nocturne Amethyst, Pro and Cobalt
    are hand-tuned rather than derived. The four builders share one shape,
    field for field, and differ only in their table of literal colours; each
    also receives its theme's base palette for the few fields it derives
    (the strip and misc tails, the Forge parents' series colours).
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

namespace OMBRIX::UI
{
SkinPalette buildArcticIonSkin (const ThemeBasePalette& base);
SkinPalette buildNocturneAmethystSkin (const ThemeBasePalette& base);
SkinPalette buildProSkin (const ThemeBasePalette& base);
SkinPalette buildCobaltSkin (const ThemeBasePalette& base);
} // namespace OMBRIX::UI
