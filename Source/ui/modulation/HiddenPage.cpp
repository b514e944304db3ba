/*
 * Walks up the parents until one is hidden; a component without a parent counts as shown.
 */
#include "ui/modulation/HiddenPage.h"

namespace OMBRIX::UI
{
bool isOnHiddenPage (const juce::Component& component)
{
    for (auto* c = &component; c->getParentComponent() != nullptr; c = c->getParentComponent())
        if (! c->isVisible())
            return true;
    return false;
}
} // namespace OMBRIX::UI
