#include "ui/editor/EditorTooltips.h"

namespace OMBRIX::UI
{
EditorTooltips::EditorTooltips (juce::Component& p, const ActivityClock& clock) : parent (p)
{
    follow (clock.isAtRest());
}

void EditorTooltips::follow (bool atRest)
{
    if (atRest)
        window.reset();
    else if (window == nullptr)
    {
        window = std::make_unique<juce::TooltipWindow> (&parent, kDelayMs);
        // A tip lies over the controls near the pointer; a click there is the control's, as it is
        // through a tooltip window on the desktop.
        window->setInterceptsMouseClicks (false, false);
        // A tip over an animated view is painted again with every frame of the view beneath it: drawn
        // once into an image, it is laid from there until its text changes.
        window->setBufferedToImage (true);
    }
}
} // namespace OMBRIX::UI
