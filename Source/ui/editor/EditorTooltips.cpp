#include "ui/editor/EditorTooltips.h"

namespace OMBRIX::UI
{
EditorTooltips::EditorTooltips (juce::Component& p, ActivityClock& c) : parent (p), clock (c)
{
    clock.onRestChanged = [this] (bool atRest)
    { follow (atRest); };
    follow (clock.isAtRest());
}

EditorTooltips::~EditorTooltips()
{
    clock.onRestChanged = nullptr;
}

void EditorTooltips::follow (bool atRest)
{
    if (atRest)
        window.reset();
    else if (window == nullptr)
        window = std::make_unique<juce::TooltipWindow> (&parent, kDelayMs);
}
} // namespace OMBRIX::UI
