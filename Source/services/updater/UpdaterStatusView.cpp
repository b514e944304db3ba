/*
 * Maps a status kind to what the strip shows and to the wording of its alert. makeStatusView()
 * decides visibility, text, progress and whether an alert is due; makeAlertText() supplies the
 * title and message separately. Both work from their arguments alone, so a new kind needs a case
 * in each switch or it falls to the empty default.
 */
#include "services/updater/UpdaterStatusView.h"

namespace tolvaran::updater
{
StatusView makeStatusView (const UpdaterStatus& status, bool initial)
{
    StatusView view;
    // NaN would pass through jlimit unchanged, so a value that is not finite becomes 0 first. A
    // progress of 1.2 becomes 1.
    view.clampedProgress = juce::jlimit (0.0, 1.0, std::isfinite (status.progress) ? status.progress : 0.0);
    const auto shown = [&view] (const juce::String& text)
    {
        view.visible = true;
        view.text = text;
    };
    switch (status.kind)
    {
        case kindChecking: shown ("Checking for updates..."); break;
        // These two kinds leave the strip hidden and can speak through an alert alone.
        case kindNoApplicableRelease:
        case kindUpToDate: view.showAlert = status.alert; break;
        case kindUpdateAvailable:
        case kindInstalledWithdrawnReplaced:
            shown ("Update " + status.version + " is available.");
            view.showAlert = status.alert;
            break;
        case kindUpdateSkipped:
            shown ("Update " + status.version + " is available (notifications skipped).");
            view.showAlert = status.alert;
            break;
        case kindDownloading:
            // The cast cuts the fraction off: 0.999 shows as 99%, and 100% appears only at a full
            // 1.0.
            shown ("Downloading update... " + juce::String ((int) (view.clampedProgress * 100.0)) + "%");
            view.showProgress = true;
            break;
        case kindInstallerReady:
            shown ("Verified installer ready in Downloads.");
            // The end of a download is announced whatever status.alert says, as is its failure
            // below.
            view.showAlert = true;
            break;
        case kindCheckFailed:
            shown ("Update check failed; audio is unaffected.");
            view.showAlert = status.alert;
            break;
        case kindDownloadFailed:
            shown ("Update download failed; no existing installer was changed.");
            view.showAlert = true;
            break;
        case kindInstalledWithdrawn:
            shown ("This installed version has been withdrawn; no compatible replacement is available.");
            // With initial set, the notice appears at startup even when the status asks for no
            // alert.
            view.showAlert = status.alert || initial;
            break;
        default: break;
    }
    return view;
}

AlertText makeAlertText (const UpdaterStatus& status, const juce::String& n)
{
    switch (status.kind)
    {
        case kindNoApplicableRelease: return { n + " Updates", "No updates are currently available.", false };
        case kindUpToDate: return { n + " Updates", n + " is up to date.", false };
        // A skipped version gets the same alert as a new one; the difference shows in the strip's
        // text alone.
        case kindUpdateAvailable:
        case kindUpdateSkipped:
        case kindInstalledWithdrawnReplaced: return { n + " Update Available", "Version " + status.version + " is available.", false };
        case kindInstallerReady:
            return { n + " Installer Ready",
                     "The verified installer is ready in Downloads:\n" + status.installerPath
                         + "\n" + n + " never opens or runs it: install it yourself.",
                     false };
        case kindCheckFailed:
            return { n + " Update Check Failed", "The update check could not be completed. Audio is not affected.", true };
        case kindDownloadFailed: return { n + " Download Failed", "The installer was not saved. No existing installer was changed.", true };
        case kindInstalledWithdrawn:
            return { n + " Update Notice", "This installed version has been withdrawn. No compatible replacement is currently available.", true };
        default: return {};
    }
}
} // namespace tolvaran::updater
