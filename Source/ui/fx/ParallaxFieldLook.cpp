/*
 * Settles the colours of a paint: the constructor swaps in palette colours for a light skin, and
 * dimmed applies the shared dim factor to an alpha.
 */
#include "ui/fx/ParallaxFieldLook.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace Vavavovuz
{
ParallaxFieldColours::ParallaxFieldColours (const OMBRIX::UI::SkinPalette& p)
    : light (p.isLight())
{
    // A dark palette keeps the header's default colours; the light-only ones stay transparent
    // black.
    if (! light)
        return;
    const auto& viz = p.visualizer;
    chassisTopLeft = viz.background.darker (0.25f);
    chassisBottomRight = viz.fillBottom.darker (0.1f);
    rim = viz.frame.withAlpha (0.74f);
    primary = viz.trace;
    secondary = viz.marker;
    screenTop = viz.fillTop;
    screenBottom = viz.fillBottom;
    skinAccent = p.compass.primary;
    // Reads skinAccent, so that must be assigned first.
    blend = skinAccent.interpolatedWith (viz.marker, 0.32f);
    text = viz.text;
    shade = p.surface.shade;
    hairline = p.surface.sheenStrong;
    wellCentre = viz.fillTop;
    well = viz.fillBottom;
    valueText = viz.text;
    surfaceRaised = p.surface.panelRaised;
    surfacePanel = p.surface.panel;
    textSecondary = p.surface.textSoft;
    inset = p.surface.shadow;
}

juce::Colour ParallaxFieldLook::dimmed (juce::Colour c, float alpha) const noexcept
{
    // Alpha 0.5 at dim 0.38 gives 0.19.
    return OMBRIX::UI::atAlpha (c, alpha * dim);
}
} // namespace Vavavovuz
