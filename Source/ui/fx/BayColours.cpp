/*
 * Fills the nine colours from fixed defaults or from a skin's palette.
 */
#include "ui/fx/BayColours.h"

#include "ui/lookandfeel/SkinPalette.h"

namespace Vavavovuz
{
BayColours::BayColours()
    : colours { juce::Colour (0xff12141a), juce::Colour (0xffd86a00).withAlpha (0.5f), juce::Colour (0xffd86a00).withAlpha (0.85f),
                juce::Colour (0xff161920), juce::Colour (0xffd86a00), juce::Colour (0xffd86a00),
                juce::Colour (0xffd86a00), juce::Colour (0xff20a0e0), juce::Colour (0xffd86a00).withAlpha (0.25f) }
{
}

// The accessors read by index, so the order must match the defaults above: the panel colour, at
// index 3, is what top() returns.
BayColours::BayColours (const OMBRIX::UI::SkinPalette& p)
    : colours { p.surface.background, p.controls.outline, p.controls.text, p.surface.panel, p.controls.accent,
                p.controls.thumb, p.menu.accent, p.visualizer.trace, p.controls.accentWash }
{
}
} // namespace Vavavovuz
