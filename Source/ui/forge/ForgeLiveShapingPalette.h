/*
    The Diver Uror shaping section of a skin: the 77 colours its knobs and
    deep controls draw from, with the skin's light flag. They are the skin's
    warm section, the same record the six-band EQ's knobs use, so a theme
    that restyles one restyles both; a default record holds the built-in
    dark values. Each shaping section puts its slot's accent into four
    entries of its own copy.
*/
#pragma once

#include "ui/lookandfeel/OeqColourSet.h"

namespace OMBRIX::UI
{
using ForgeLiveShapingPalette = OeqColourSet;

/** The shaping section of the skin. */
inline ForgeLiveShapingPalette forgeLiveShapingPaletteOf (const SkinPalette& skin) noexcept
{
    return OeqColourSet::of (skin);
}
} // namespace OMBRIX::UI
