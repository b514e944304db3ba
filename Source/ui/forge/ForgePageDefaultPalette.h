/*
    The Forge page's own default palette: the Forge section's defaults with
    the page's surfaces, controls, pads and four corner (parent) colours
    derived from the background #ff12141a, the cyan accent #ff20a0e0, the
    orange accent #ffd05c00 and the text grey #ffc0c0c0. The Forge look, the
    page and its panels each start from a copy; a theme that asks for
    dedicated Forge styling replaces it.
*/
#pragma once

#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
/** The Forge page's default palette, dark (surface.tone 0), by value. */
ForgePagePalette makeForgePagePalette();
} // namespace OMBRIX::UI
