/*
    BayColours: the nine module-panel colours of a skin, in palette order,
    which the FX bay page copies into its cards. Only the light skin draws
    them; every other skin draws from the look-and-feel.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

namespace OMBRIX::UI
{
struct SkinPalette;
}

namespace Vavavovuz
{
struct BayColours
{
    /** The built-in defaults. */
    BayColours();

    /** The module-panel colours of the skin. */
    explicit BayColours (const OMBRIX::UI::SkinPalette& palette);

    juce::Colour base() const noexcept { return colours[0]; }
    juce::Colour edge() const noexcept { return colours[1]; }
    juce::Colour text() const noexcept { return colours[2]; }
    juce::Colour top() const noexcept { return colours[3]; }
    juce::Colour accent() const noexcept { return colours[4]; }

    std::array<juce::Colour, 9> colours;
};
} // namespace Vavavovuz
