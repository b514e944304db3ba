#include "ui/editor/EditorTooltips.h"

namespace OMBRIX::UI
{
EditorTooltips::EditorTooltips (juce::Component& p, ActivityClock& c) : parent (p), clock (c)
{
    follow (clock.isAtRest());
    reviews = c.subscribe (parent, kReviewMs, [this]
                           { review(); });
}

void EditorTooltips::follow (bool atRest)
{
    if (atRest)
        window.reset();
    else if (window == nullptr)
        makeWindow();
}

void EditorTooltips::review()
{
    if (clock.isAtRest())
        return; // follow has dropped the window already
    const auto pointerStill = clock.getWallMs() - clock.getLastPointerMs() > ActivityClock::kSettleDelayMs;
    if (window == nullptr)
    {
        if (! pointerStill)
            makeWindow();
    }
    else if (pointerStill && ! window->isVisible())
    {
        window.reset();
    }
}

void EditorTooltips::makeWindow()
{
    window = std::make_unique<juce::TooltipWindow> (&parent, kDelayMs);
    // A tip lies over the controls near the pointer; a click there is the control's, as it is
    // through a tooltip window on the desktop.
    window->setInterceptsMouseClicks (false, false);
    // A tip over an animated view is painted again with every frame of the view beneath it: drawn
    // once into an image, it is laid from there until its text changes.
    window->setBufferedToImage (true);
}
} // namespace OMBRIX::UI
