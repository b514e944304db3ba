// The details pane's SAVE and EXPORT: overwriting the shown user preset
// with the current sound after a confirmation, and exporting it as an
// ".obxshare" package to a file the user picks. The confirmation's first
// button is Overwrite (result 1, Return) and its second Cancel (result 0,
// Escape), and only 1 writes, so no way of dismissing the box overwrites.
// Failures are shown with the save's or the export's own sentence.
#include "ui/presetbrowser/PresetBrowserOverlay.h"

#include "processor/state/PresetManager.h"
#include "ui/presetbrowser/SharePackageExport.h"

using namespace OMBRIX::Processor;

namespace ombrix
{
namespace
{
void showBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showAsync (juce::MessageBoxOptions().withIconType (icon).withTitle (title).withMessage (message).withButton ("OK"),
                                  nullptr);
}
} // namespace

void PresetBrowserOverlay::confirmOverwrite (const PresetInfo& preset)
{
    if (preset.sourceType != PresetSourceType::User)
        return;

    const auto options = juce::MessageBoxOptions()
                             .withIconType (juce::MessageBoxIconType::WarningIcon)
                             .withTitle ("Overwrite Preset")
                             .withMessage ("Are you sure you want to overwrite '" + preset.name + "' with the current synth settings?")
                             .withButton ("Overwrite")
                             .withButton ("Cancel");
    juce::AlertWindow::showAsync (options, [self = juce::WeakReference<PresetBrowserOverlay> (this), copy = preset] (int result)
                                  {
                                      if (result != 1 || self == nullptr)
                                          return;
                                      self->presetManager.overwritePreset (copy, [] (const PresetManager::SaveResult& saved)
                                                                           {
                                                                               if (saved.status != PresetManager::Saved)
                                                                                   showBox (juce::MessageBoxIconType::WarningIcon, "Overwrite Failed",
                                                                                            saved.message.isNotEmpty() ? saved.message : juce::String ("The preset could not be overwritten.")); }); });
}

void PresetBrowserOverlay::exportSharePackage (const PresetInfo& preset)
{
    if (preset.sourceType != PresetSourceType::User)
        return;

    const auto finish = [self = juce::WeakReference<PresetBrowserOverlay> (this), copy = preset] (const juce::File& chosen)
    {
        if (self == nullptr || chosen == juce::File())
            return;
        const auto result = writeSharePackage (copy, chosen);
        if (result.ok)
            showBox (juce::MessageBoxIconType::InfoIcon, "Export Complete",
                     "Created .obxshare package:\n" + result.packageFile.getFullPathName());
        else
            showBox (juce::MessageBoxIconType::WarningIcon, "Export Failed",
                     result.message.isNotEmpty() ? result.message : juce::String ("Could not export this preset."));
    };

    const auto initial = defaultSharePackageFile (preset);
    if (chooseExportFile)
    {
        chooseExportFile (initial, finish);
        return;
    }
    exportChooser = std::make_unique<juce::FileChooser> ("Export OMBRIX share package", initial, "*.obxshare", true);
    exportChooser->launchAsync (juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                                    | juce::FileBrowserComponent::warnAboutOverwriting,
                                [finish] (const juce::FileChooser& chooser)
                                { finish (chooser.getResult()); });
}
} // namespace ombrix
