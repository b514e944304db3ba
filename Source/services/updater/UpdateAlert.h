/*
    The alerts of the update strip. The three-action alert offers Download,
    skip or resume, and Release Notes; Escape and the window's own close
    control dismiss it with no action. Alerts keep only a weak reference to
    the coordinator, never to the strip, so one answered after the editor
    closed still reaches a live coordinator and does nothing once it is gone.
*/
#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>

namespace tolvaran::updater
{
class ProductUpdaterCoordinator;
struct UpdaterStatus;

class ThreeActionUpdateAlert : public juce::AlertWindow
{
public:
    ThreeActionUpdateAlert (const juce::String& title, const juce::String& message);

    void userTriedToCloseWindow() override;
    bool keyPressed (const juce::KeyPress& key) override;
};

/** Results of the three-action alert: 0 dismissed, 1 Download, 2 skip or resume, 3 Release Notes. */
void handleUpdateAlertResult (int result, const std::weak_ptr<ProductUpdaterCoordinator>& coordinator);

/** Shows the alert of the status (a box, or the three-action alert for kinds 4, 5 and 10); returns the
    window it opened, or nullptr when the kind has none. The window deletes itself when dismissed. */
juce::Component* showAlertForStatus (const UpdaterStatus& status, const juce::String& displayName,
                                     const std::weak_ptr<ProductUpdaterCoordinator>& coordinator);
/** Closes every update alert still open (the plug-in's last instance is going: no window of its code may
    outlive it). Message thread. */
void closeOpenUpdateAlerts();

/** How many update alerts are open. Message thread. */
int countOpenUpdateAlerts();
} // namespace tolvaran::updater
