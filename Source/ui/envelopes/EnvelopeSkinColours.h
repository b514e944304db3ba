/*
    The colours the envelope editor, the envelope panel and the LFO panels
    paint with, under the names their drawing uses, mapped in this one place
    onto the SkinPalette record. The graph colours of the envelope editor and
    the first visual section of the LFO display are the skin's visualiser
    section; the LFO panels' surfaces are the skin's surface section, whose
    outline and faint outline are its white sheens.
*/
#pragma once

#include "ui/lookandfeel/CustomLookAndFeel.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace OMBRIX::UI
{
/** The envelope editor's graph colours. A skin whose tone or visualiser style is 1 draws the graph in
    them; the others draw on their surface colour with the look's thumb colour as the accent. */
struct EnvelopeGraphSkin
{
    explicit EnvelopeGraphSkin (const SkinPalette& skin)
        : useGraphColours (skin.surface.tone == 1 || skin.visualizer.style == 1),
          surface (skin.surface.background),
          graphBackground (skin.visualizer.fillBottom),
          gridA (skin.visualizer.gridMajor),
          gridB (skin.visualizer.gridMinor),
          graphAccent (skin.visualizer.trace),
          graphHighlight (skin.visualizer.marker)
    {
    }

    EnvelopeGraphSkin() : EnvelopeGraphSkin (SkinPalette {}) {}

    bool useGraphColours;
    juce::Colour surface, graphBackground, gridA, gridB, graphAccent, graphHighlight;
};

/** The compact envelope panel's background (the skin's first surface colour, or on the light skin its
    second) and the light skin's label text and inactive-control colours. */
struct EnvelopePanelSkin
{
    explicit EnvelopePanelSkin (const SkinPalette& skin)
        : lightSkin (skin.isLight()),
          firstBackground (skin.surface.background),
          secondBackground (skin.surface.panel),
          labelText (skin.surface.textStrong),
          inactiveControl (skin.surface.textSoft)
    {
    }

    EnvelopePanelSkin() : EnvelopePanelSkin (SkinPalette {}) {}

    bool lightSkin;
    juce::Colour firstBackground, secondBackground, labelText, inactiveControl;
};

/** The palette an LFO panel paints with: when a themed look is in effect its palette, which the panel
    keeps, so a theme change shows at the next paint; otherwise the palette the panel was given. */
inline const SkinPalette& takeSkinPaletteInEffect (const juce::Component& component, SkinPalette& own)
{
    if (const auto* look = dynamic_cast<const CustomLookAndFeel*> (&component.getLookAndFeel()))
        own = look->getSkinPalette();

    return own;
}

/** The LFO hub's, the LFO panels' and the LFO display's colours. */
struct LfoPanelSkin
{
    explicit LfoPanelSkin (const SkinPalette& skin)
        : lightSkin (skin.isLight()),
          surface (skin.surface.background),
          surfaceRaised (skin.surface.panel),
          surfaceHighlight (skin.surface.panelRaised),
          surfaceSunken (skin.surface.backgroundDeep),
          textPrimary (skin.surface.textStrong),
          textSecondary (skin.surface.textSoft),
          outline (skin.surface.sheenStrong),
          outlineFaint (skin.surface.sheenFaint),
          visualLightSkin (skin.visualizer.style == 1),
          visualBackground (skin.visualizer.backgroundDeepest),
          visualGridMajor (skin.visualizer.gridMajor),
          visualGridMinor (skin.visualizer.gridMinor),
          visualFillTop (skin.visualizer.traceGlow),
          visualFillBottom (skin.visualizer.traceWash),
          visualTrace (skin.visualizer.trace),
          visualAccent (skin.visualizer.marker),
          secondaryTrace (skin.compass.primary)
    {
    }

    /** The well an LFO panel's controls and shape display lie in. */
    juce::Colour moduleWell() const noexcept { return lightSkin ? surfaceSunken : surface.darker (0.45f); }

    bool lightSkin;
    juce::Colour surface, surfaceRaised, surfaceHighlight, surfaceSunken, textPrimary, textSecondary, outline, outlineFaint;
    bool visualLightSkin;
    juce::Colour visualBackground, visualGridMajor, visualGridMinor, visualFillTop, visualFillBottom, visualTrace, visualAccent;
    juce::Colour secondaryTrace;
};
} // namespace OMBRIX::UI
