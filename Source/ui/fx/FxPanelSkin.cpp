/*
 * Copies a palette's colours into the panels' own names once, at construction. No reference to the
 * palette is kept, so after a change of skin a new object is needed to show its colours.
 */
#include "ui/fx/FxPanelSkin.h"

#include "ui/fx/BayColours.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace Vavavovuz
{
FxPanelSkin::FxPanelSkin (const OMBRIX::UI::SkinPalette& p)
    : light (p.isLight()),
      textPrimary (p.surface.textStrong),
      textSecondary (p.surface.textSoft),
      outline (p.surface.sheenStrong),
      outlineFaint (p.surface.sheenFaint),
      shade (p.surface.shade),
      surfaceRaised (p.surface.panel),
      surfaceHighlight (p.surface.panelRaised),
      surfaceSunken (p.surface.backgroundDeep),
      controlText (p.controls.text),
      controlTextAccent (p.controls.textSecondary),
      controlTextMuted (p.controls.textTertiary),
      controlFace (p.controls.fill)
{
    // These four come from BayColours rather than straight from a palette group, and one instance
    // serves them all.
    const BayColours bay (p);
    modulePanelBase = bay.base();
    modulePanelEdge = bay.edge();
    modulePanelTop = bay.top();
    modulePanelAccent = bay.accent();
}
} // namespace Vavavovuz
