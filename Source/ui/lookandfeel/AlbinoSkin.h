/*
    The light skin of "ombrix.albino", the only light theme. It reads no base
    palette: almost every colour is one of thirteen seeds of its own (paper
    surfaces, ink washes, crimson accents), mostly at a fixed alpha, and it
    marks itself light (surface.tone 1) so that every consumer switches to
    its light handling. The visualisers keep a dark plot area inside light
    frames, and the deck keeps its dark defaults.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"
#include "ui/lookandfeel/ThemeBasePalette.h"

namespace OMBRIX::UI
{
/** The light skin; the base palette is not read. */
SkinPalette buildAlbinoSkin (const ThemeBasePalette& unusedBase);
} // namespace OMBRIX::UI
