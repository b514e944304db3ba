/*
 * Reduces JUCE's visibility and peer callbacks to one call for each real change of isShowing().
 */
#include "ui/fx/PanelShowingWatch.h"

namespace Vavavovuz
{
// The state at construction is stored but not reported, so the owner must read it itself.
PanelShowingWatch::PanelShowingWatch (juce::Component& v, std::function<void (bool)> callback)
    : juce::ComponentMovementWatcher (&v), view (v), onChange (std::move (callback)), showing (v.isShowing())
{
}

void PanelShowingWatch::update()
{
    const bool now = view.isShowing();
    if (now == showing)
        return;
    // Stored before the callback, so an update triggered from inside it does not report the same
    // change twice.
    showing = now;
    if (onChange)
        onChange (now);
}
} // namespace Vavavovuz
