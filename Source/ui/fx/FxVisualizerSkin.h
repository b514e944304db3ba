/*
    FxVisualizerSkin: the colours of a skin that the reverb and prism views
    draw with in the light skin, under the names those views use for them
    (the skin's visualiser group, its FX module accent and its main surface).
    In every other skin the views draw their own dark colours and read only
    the light flag.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct SkinPalette;
}

namespace Vavavovuz
{
struct FxVisualizerSkin
{
    explicit FxVisualizerSkin (const OMBRIX::UI::SkinPalette& palette);

    bool light = false;
    juce::Colour frameTop, frameBottom, outline, line, wellCentre, well;
    juce::Colour trace, traceAlt, valueText;
    juce::Colour panelAccent, shade, background;
};
} // namespace Vavavovuz
