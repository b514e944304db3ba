/*
 * Copies a palette's visualiser group, two of its surface colours and the bay accent into plain
 * colours at construction, so a change of skin needs a new object.
 */
#include "ui/fx/FxVisualizerSkin.h"

#include "ui/fx/BayColours.h"
#include "ui/lookandfeel/SkinPalette.h"

namespace Vavavovuz
{
// The BayColours made for the accent lives only within its initialiser.
FxVisualizerSkin::FxVisualizerSkin (const OMBRIX::UI::SkinPalette& p)
    : light (p.isLight()),
      frameTop (p.visualizer.background),
      frameBottom (p.visualizer.backgroundDeep),
      outline (p.visualizer.frame),
      line (p.visualizer.grid),
      wellCentre (p.visualizer.fillTop),
      well (p.visualizer.fillBottom),
      trace (p.visualizer.trace),
      traceAlt (p.visualizer.marker),
      valueText (p.visualizer.text),
      panelAccent (BayColours (p).accent()),
      shade (p.surface.shade),
      background (p.surface.background)
{
}
} // namespace Vavavovuz
