/*
 * Paints the view directly and notes whether it showed, which decides if later repaint requests
 * pass.
 */
#include "ui/fx/ClearViewRepaintGate.h"

namespace Vavavovuz
{
void ClearViewRepaintGate::install (juce::Component& view)
{
    view.setCachedComponentImage (new ClearViewRepaintGate (view));
}

void ClearViewRepaintGate::paint (juce::Graphics& g)
{
    paintedShowing = view.getAlpha() > 0.0f;
    view.paintEntireComponent (g, false);
}
} // namespace Vavavovuz
