#include "services/updater/UpdateAlert.h"

#include "services/updater/ProductUpdaterCoordinator.h"
#include "services/updater/UpdaterStatusView.h"

namespace tolvaran::updater
{
namespace
{
/** The alerts that are open; each deletes itself when dismissed, which empties its pointer here. */
juce::Array<juce::Component::SafePointer<juce::Component>>& openAlerts()
{
    static juce::Array<juce::Component::SafePointer<juce::Component>> alerts;
    return alerts;
}

juce::Component* remember (juce::Component* alert)
{
    auto& alerts = openAlerts();
    alerts.removeIf ([] (const auto& p)
                     { return p == nullptr; });
    alerts.add (alert);
    return alert;
}
} // namespace

void closeOpenUpdateAlerts()
{
    auto alerts = std::move (openAlerts());
    for (auto& alert : alerts)
        if (alert != nullptr)
            delete alert.getComponent();
}

int countOpenUpdateAlerts()
{
    auto count = 0;
    for (const auto& alert : openAlerts())
        count += alert != nullptr ? 1 : 0;
    return count;
}

ThreeActionUpdateAlert::ThreeActionUpdateAlert (const juce::String& title, const juce::String& message)
    : juce::AlertWindow (title, message, juce::MessageBoxIconType::InfoIcon, nullptr)
{
}

void ThreeActionUpdateAlert::userTriedToCloseWindow()
{
    exitModalState (0);
}

bool ThreeActionUpdateAlert::keyPressed (const juce::KeyPress& key)
{
    if (key == juce::KeyPress::escapeKey)
    {
        exitModalState (0);
        return true;
    }
    return juce::AlertWindow::keyPressed (key);
}

void handleUpdateAlertResult (int result, const std::weak_ptr<ProductUpdaterCoordinator>& weak)
{
    const auto coordinator = weak.lock();
    if (coordinator == nullptr)
        return;
    switch (result)
    {
        case 1: coordinator->startDownload(); break;
        case 2:
            if (coordinator->getStatus().kind == kindUpdateSkipped)
                coordinator->updateState (std::nullopt, juce::String(), std::nullopt);
            else if (const auto version = coordinator->getCurrentReleaseVersion(); version.isNotEmpty())
                coordinator->updateState (std::nullopt, version, std::nullopt);
            break;
        case 3: coordinator->openReleaseNotes(); break;
        default: break;
    }
}

juce::Component* showAlertForStatus (const UpdaterStatus& status, const juce::String& displayName,
                                     const std::weak_ptr<ProductUpdaterCoordinator>& coordinator)
{
    const auto text = makeAlertText (status, displayName);
    if (text.title.isEmpty())
        return nullptr;

    if (status.kind == kindUpdateAvailable || status.kind == kindUpdateSkipped || status.kind == kindInstalledWithdrawnReplaced)
    {
        auto* alert = new ThreeActionUpdateAlert (text.title, text.message);
        alert->addButton ("Download", 1);
        alert->addButton (status.kind == kindUpdateSkipped ? "Resume Notifications" : "Skip This Version", 2);
        alert->addButton ("Release Notes", 3);
        alert->enterModalState (true, juce::ModalCallbackFunction::create ([coordinator] (int result)
                                                                           { handleUpdateAlertResult (result, coordinator); }),
                                true);
        return remember (alert);
    }

    const auto icon = text.warning ? juce::MessageBoxIconType::WarningIcon : juce::MessageBoxIconType::InfoIcon;
    auto* box = new juce::AlertWindow (text.title, text.message, icon, nullptr);
    // The folder is shown, never the file opened: an executable file would run.
    if (status.kind == kindInstallerReady)
        box->addButton ("Show in Folder", 1);
    box->addButton ("OK", 0, juce::KeyPress (juce::KeyPress::returnKey));
    box->enterModalState (true, juce::ModalCallbackFunction::create ([coordinator] (int result)
                                                                     {
                                                                        if (result == 1)
                                                                            if (const auto c = coordinator.lock())
                                                                                c->revealInstaller(); }),
                          true);
    return remember (box);
}
} // namespace tolvaran::updater
