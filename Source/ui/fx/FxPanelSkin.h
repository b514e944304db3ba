/*
    FxPanelSkin: the colours of a skin that the FX module panels paint with
    in the light skin, under the names the panels use. In every other skin
    the panels draw their own dark colours and read only the light flag.
*/
#pragma once

#include <juce_graphics/juce_graphics.h>

namespace OMBRIX::UI
{
struct SkinPalette;
}

namespace Vavavovuz
{
struct FxPanelSkin
{
    explicit FxPanelSkin (const OMBRIX::UI::SkinPalette& palette);

    bool light = false;
    juce::Colour textPrimary, textSecondary, outline, outlineFaint, shade;
    juce::Colour surfaceRaised, surfaceHighlight, surfaceSunken;
    juce::Colour controlText, controlTextAccent, controlTextMuted, controlFace;
    juce::Colour modulePanelBase, modulePanelEdge, modulePanelTop, modulePanelAccent;
};
} // namespace Vavavovuz
