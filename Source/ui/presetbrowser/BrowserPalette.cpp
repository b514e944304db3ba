/*
 * Maps an editor skin to the browser's colours. One surface set and its matching controls are
 * picked first, and nearly every light colour is then computed from that pair; with no light set
 * the result is the struct's own initial values.
 */
#include "ui/presetbrowser/BrowserPalette.h"

#include "ui/lookandfeel/SkinDerivation.h"
#include "ui/lookandfeel/ThemeRegistry.h"

namespace ombrix
{
using OMBRIX::UI::atAlpha;

BrowserPalette makeDefaultBrowserPalette()
{
    return {};
}

BrowserPalette deriveBrowserPalette (const OMBRIX::UI::SkinPalette& skin)
{
    // The Forge page's surface set is the alternate one; it carries the alternate text colour.
    const auto& alternate = skin.forge;
    // Surface and controls are always set as a pair from the same set, and the last branch
    // returns, so neither pointer is null below.
    const OMBRIX::UI::SurfaceColours* surface = nullptr;
    const OMBRIX::UI::ControlColours* controls = nullptr;
    if (alternate.surface.tone == 1)
    {
        surface = &alternate.surface;
        controls = &alternate.controls;
    }
    else if (skin.surface.tone == 1)
    {
        surface = &skin.surface;
        controls = &skin.controls;
    }
    else
    {
        return makeDefaultBrowserPalette();
    }

    BrowserPalette p;
    p.scrim = atAlpha (surface->background, 0xc2);
    p.panel = atAlpha (surface->panelRaised, 0xfb);
    p.panelBorder = atAlpha (surface->sheenStrong, 0xe0);
    p.accent = controls->accent;
    p.accentSoft = atAlpha (controls->accentWash, 0x57);
    p.text = controls->text;
    p.textDim = controls->textSecondary;
    p.dimLine = atAlpha (surface->hairline, 0x99);
    p.shadow = atAlpha (surface->shade, 0x33);
    p.surface = atAlpha (surface->panelRaised.darker (0.025f), 0xfb);
    p.surfaceBorder = atAlpha (surface->sheenStrong, 0x9e);
    // Keeps the raised panel's own alpha, whereas panel and surface are given 0xfb.
    p.controlFill = surface->panelRaised.brighter (0.1f).withAlpha (surface->panelRaised.getAlpha());
    p.sheen = atAlpha (surface->hairline, 0x52);
    p.warm = controls->accent;
    p.warmSoft = atAlpha (controls->accent, 0x1f);
    p.textMuted = atAlpha (controls->textSecondary, 0xb8);

    // Read from the alternate set even when the main one supplied the surfaces. A fully
    // transparent entry counts as unset and leaves the controls' text colour.
    const auto altText = alternate.extra[5];
    if (altText.getAlpha() != 0)
        p.text = altText;
    p.isLight = true;
    return p;
}

const OMBRIX::UI::SkinPalette& defaultBrowserSkinPalette()
{
    // Built on the first call, so no palette is needed during static initialisation.
    static const auto skin = OMBRIX::UI::getDefaultSkinPalette();
    return skin;
}
} // namespace ombrix
